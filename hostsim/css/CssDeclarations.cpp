// The declarations of a block or a style attribute, and what lets more follow a text of them.
#include "css/CssTokens.h"

namespace hostsim {

namespace hostsimCssSyntax_detail {

// One declaration of the tokens [from, to) that start with its name, or false when they are none.
bool declaration(const Tokenizer& in, const std::vector<Token>& tokens, size_t from, size_t to,
                 Declaration& d)
{
  d.name = in.nameOf(tokens[from]);
  size_t i = from + 1;
  while (i < to && tokens[i].kind == Tok::Space)
    ++i;
  if (i >= to || tokens[i].kind != Tok::Colon)
    return false;
  ++i;
  // "!important" at the end, white space allowed around the "!".
  size_t end = to;
  auto back = [&](size_t e) {
    while (e > i && tokens[e - 1].kind == Tok::Space)
      --e;
    return e;
  };
  end = back(end);
  d.important = false;
  if (end > i && tokens[end - 1].kind == Tok::Ident && lowerEquals(in.nameOf(tokens[end - 1]), "important")) {
    const size_t bang = back(end - 1);
    if (bang > i && tokens[bang - 1].kind == Tok::Delim && in.text()[tokens[bang - 1].from] == '!') {
      d.important = true;
      end = bang - 1;
    }
  }
  d.value = valueText(in, tokens, i, end);
  if (d.value.empty())
    return false;
  d.taken = taken(d.name, in, tokens, i, end);
  d.read = true;
  if (d.name.compare(0, 2, "--") == 0)
    return true;
  for (size_t k = i; k < end && d.read; ++k)
    d.read = tokens[k].kind != Tok::Function || computedFunction(in.nameOf(tokens[k]));
  return true;
}

std::vector<Declaration> declarationsOf(std::string_view block, std::vector<Nested>* nested)
{
  std::vector<Declaration> out;
  Tokenizer in(block);
  std::vector<Token> tokens;
  while (true) {
    Token t = in.next();
    if (t.kind == Tok::End)
      break;
    if (t.kind == Tok::Space || t.kind == Tok::Semicolon)
      continue;
    // Up to the next ";" outside blocks: a declaration when it starts with a name; an at-rule ends at
    // its block too, and so does a rule nested in a rule's block.
    tokens.clear();
    tokens.push_back(t);
    const bool atRule = t.kind == Tok::AtKeyword;
    const bool custom = t.kind == Tok::Ident && in.nameOf(t).compare(0, 2, "--") == 0;
    const bool rule = nested && !custom;
    size_t end = block.size();
    size_t curly = std::string_view::npos; // the item's own block, when it has one
    bool closed = false;
    if (opens(t.kind)) {
      if (t.kind == Tok::OpenCurly)
        curly = 0;
      closed = skipBlock(in, t, &tokens);
      end = tokens.back().to;
    }
    for (bool ended = opens(t.kind) && (!closed || (rule && t.kind == Tok::OpenCurly)); !ended;) {
      Token u = in.next();
      if (u.kind == Tok::Semicolon)
        end = u.to;
      if (u.kind == Tok::End || u.kind == Tok::Semicolon)
        break;
      tokens.push_back(u);
      if (opens(u.kind)) {
        if (u.kind == Tok::OpenCurly && curly == std::string_view::npos)
          curly = tokens.size() - 1;
        closed = skipBlock(in, u, &tokens);
        ended = !closed || ((atRule || rule) && u.kind == Tok::OpenCurly);
        end = tokens.back().to;
      }
    }
    if (rule && curly != std::string_view::npos) {
      const Token& open = tokens[curly];
      const bool shut = closed && tokens.back().kind == Tok::CloseCurly && tokens.size() - 1 > curly;
      nested->push_back({atRule, t.from, open.from, open.to, shut ? tokens.back().from : block.size()});
      continue;
    }
    Declaration d;
    if (t.kind == Tok::Ident && declaration(in, tokens, 0, tokens.size(), d)) {
      d.from = t.from;
      d.to = end;
      out.push_back(std::move(d));
    }
  }
  return out;
}

} // namespace hostsimCssSyntax_detail

std::vector<CssSyntax::Declaration> CssSyntax::declarations(std::string_view block)
{
  // The styles of a large drawing's elements repeat a few texts, each asked for several times: the last
  // few short ones read are kept.
  constexpr size_t kShort = 256;
  thread_local hostsimCssSyntax_detail::LastRead<std::vector<Declaration>, 8> kept;
  if (block.size() > kShort)
    return hostsimCssSyntax_detail::declarationsOf(block);
  return kept.of(block, [](std::string_view b) { return hostsimCssSyntax_detail::declarationsOf(b); });
}

std::string CssSyntax::continuation(std::string_view text)
{
  using namespace hostsimCssSyntax_detail;
  Tokenizer in(text);
  std::vector<Tok> closers;
  Token last, lastSolid;
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
    if (opens(t.kind))
      closers.push_back(closerOf(t.kind));
    else if (!closers.empty() && t.kind == closers.back())
      closers.pop_back();
    last = t;
    if (t.kind != Tok::Space)
      lastSolid = t;
  }
  std::string out;
  if (last.kind == Tok::Space && last.unclosed) {
    out += "*/";
  } else {
    // A backslash at the very end escapes what comes next: in a string, a line's end, which CSS reads as
    // nothing there; elsewhere the replacement character, which CSS reads for it at the end.
    size_t backslashes = 0;
    while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\')
      ++backslashes;
    const bool string = last.kind == Tok::String && last.unclosed;
    if (backslashes % 2)
      out += string ? "\n" : "FFFD ";
    if (string)
      out += text[last.from];
    else if (last.kind == Tok::Url && last.unclosed)
      out += ')';
  }
  for (auto it = closers.rbegin(); it != closers.rend(); ++it)
    out += *it == Tok::CloseParen ? ')' : *it == Tok::CloseSquare ? ']' : '}';
  if (lastSolid.kind != Tok::End && (!out.empty() || lastSolid.kind != Tok::Semicolon))
    out += ';';
  return out;
}

} // namespace hostsim
