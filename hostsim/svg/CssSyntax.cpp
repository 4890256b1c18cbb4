// What CSS text spells and names: its escapes read, and what it may name an element by. The tokenizer is in
// CssTokens.h; values, declarations and rules in CssValues.cpp, CssDeclarations.cpp and CssRules.cpp.
#include "svg/CssTokens.h"

namespace hostsim {

std::string CssSyntax::unescaped(std::string_view text)
{
  using namespace hostsimCssSyntax_detail;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out += text[i++];
    } else if (text.compare(i + 1, 2, "\r\n") == 0) {
      i += 3;
    } else if (i + 1 < text.size() && newline(text[i + 1])) {
      i += 2;
    } else {
      Tokenizer in(text);
      i = in.unescapeAt(i, text.size(), out);
    }
  }
  return out;
}

namespace hostsimCssSyntax_detail {

namespace {

// The attribute selector whose "[" is tokens[at], read by CSS's grammar into out (its type left as it
// was); where it ends (past its "]"), or npos where the tokens from there are not one.
size_t attributeSelector(const Tokenizer& in, const std::vector<Token>& tokens, size_t at,
                         CssSyntax::AttributeSelector& out)
{
  size_t i = at + 1;
  auto kind = [&](size_t k) { return k < tokens.size() ? tokens[k].kind : Tok::End; };
  auto delim = [&](size_t k, char c) { return kind(k) == Tok::Delim && in.text()[tokens[k].from] == c; };
  auto space = [&] {
    while (kind(i) == Tok::Space)
      ++i;
  };
  space();
  // The name, its namespace prefix joined to it: "id", "ns|id", "*|id", "|id".
  out.prefix.clear();
  if ((kind(i) == Tok::Ident || delim(i, '*')) && delim(i + 1, '|') && kind(i + 2) == Tok::Ident) {
    out.prefix = kind(i) == Tok::Ident ? in.nameOf(tokens[i]) : "*";
    i += 2;
  } else if (delim(i, '|') && kind(i + 1) == Tok::Ident) {
    out.prefix = "|";
    ++i;
  }
  if (kind(i) != Tok::Ident)
    return std::string::npos;
  out.name = in.nameOf(tokens[i++]);
  space();
  out.op = 0;
  out.value.clear();
  out.foldCase = false;
  if (kind(i) == Tok::CloseSquare)
    return i + 1;
  if (delim(i, '=')) {
    out.op = '=';
    ++i;
  } else if (kind(i) == Tok::Delim && std::strchr("~|^$*", in.text()[tokens[i].from]) && delim(i + 1, '=')) {
    out.op = in.text()[tokens[i].from];
    i += 2;
  } else {
    return std::string::npos;
  }
  space();
  if (kind(i) == Tok::Ident)
    out.value = in.nameOf(tokens[i]);
  else if (kind(i) == Tok::String)
    out.value = in.stringValue(tokens[i]);
  else
    return std::string::npos;
  ++i;
  space();
  if (kind(i) == Tok::Ident) {
    const std::string flag = in.nameOf(tokens[i]);
    if (!lowerEquals(flag, "i") && !lowerEquals(flag, "s"))
      return std::string::npos;
    out.foldCase = lowerEquals(flag, "i");
    ++i;
    space();
  }
  return kind(i) == Tok::CloseSquare ? i + 1 : std::string::npos;
}

// Whether an attribute selector compares an element's id: its name "id" in any namespace, or "xml:id".
bool ofId(const CssSyntax::AttributeSelector& a)
{
  return a.name == "id" || (a.name == "xml:id" && a.prefix.empty());
}

} // namespace

} // namespace hostsimCssSyntax_detail

std::vector<std::string> CssSyntax::namings(std::string_view text)
{
  using namespace hostsimCssSyntax_detail;
  std::vector<std::string> out;
  Tokenizer in(text);
  std::vector<Token> tokens;
  for (Token t = in.next(); t.kind != Tok::End; t = in.next())
    tokens.push_back(t);
  AttributeSelector a;
  bool url = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Tok::Space)
      continue;
    switch (t.kind) {
    case Tok::Hash:
      out.push_back(in.nameOf(t));
      break;
    case Tok::Url:
      out.push_back(in.urlValue(t));
      break;
    case Tok::String:
    case Tok::BadString:
      if (url)
        out.push_back(in.stringValue(t));
      break;
    case Tok::OpenSquare:
      // An id compared whole, as written ("[id=b]"); read past the brackets.
      if (const size_t end = attributeSelector(in, tokens, i, a); end != std::string::npos) {
        if (ofId(a) && a.op == '=' && !a.foldCase)
          out.push_back(a.value);
        i = end - 1;
      }
      break;
    default:
      break;
    }
    url = t.kind == Tok::Function && lowerEquals(in.nameOf(t), "url");
  }
  return out;
}

std::vector<CssSyntax::AttributeSelector> CssSyntax::attributeSelectors(std::string_view text)
{
  using namespace hostsimCssSyntax_detail;
  std::vector<AttributeSelector> out;
  if (text.find('[') == std::string_view::npos)
    return out;
  Tokenizer in(text);
  std::vector<Token> tokens;
  for (Token t = in.next(); t.kind != Tok::End; t = in.next())
    tokens.push_back(t);
  // The type of the compound being read, and whether the next token starts one: white space, a
  // combinator, a comma or a block ends one. The arguments of a pseudo-class are selectors of their own,
  // after which the compound around them goes on.
  std::string type;
  bool start = true;
  std::vector<std::string> around;
  auto delim = [&](size_t k, char c) {
    return k < tokens.size() && tokens[k].kind == Tok::Delim && in.text()[tokens[k].from] == c;
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.kind) {
    case Tok::Space:
    case Tok::Comma:
    case Tok::Semicolon:
    case Tok::OpenCurly:
    case Tok::CloseCurly:
      type.clear();
      start = true;
      continue;
    case Tok::Function:
    case Tok::OpenParen:
      around.push_back(type);
      type.clear();
      start = true;
      continue;
    case Tok::CloseParen:
      if (!around.empty()) {
        type = around.back();
        around.pop_back();
      }
      start = false;
      continue;
    case Tok::OpenSquare: {
      AttributeSelector a;
      if (const size_t end = attributeSelector(in, tokens, i, a); end != std::string::npos) {
        a.type = type;
        out.push_back(std::move(a));
        i = end - 1;
      }
      start = false;
      continue;
    }
    case Tok::Ident:
    case Tok::Delim:
      if (delim(i, '>') || delim(i, '+') || delim(i, '~')) {
        type.clear();
        start = true;
        continue;
      }
      if (start) {
        // A type, after its namespace prefix where it has one ("svg|path", "*|path", "|path").
        size_t k = i;
        if ((t.kind == Tok::Ident || delim(k, '*')) && delim(k + 1, '|'))
          k += 2;
        else if (delim(k, '|'))
          ++k;
        if (k < tokens.size() && tokens[k].kind == Tok::Ident) {
          type = in.nameOf(tokens[k]);
          i = k;
        } else {
          type.clear();
          i = delim(k, '*') ? k : i;
        }
      }
      start = false;
      continue;
    default:
      start = false;
      continue;
    }
  }
  return out;
}

} // namespace hostsim
