// What CSS text spells and names: its escapes read, and what it may name an element by. The tokenizer is in
// CssTokens.h; values, declarations and rules in CssValues.cpp, CssDeclarations.cpp and CssRules.cpp.
#include "css/CssTokens.h"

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

// The tokens after a "[" up to its "]" (which is read), into inside; false where the text ends first.
bool bracketTokens(Tokenizer& in, std::vector<Token>& inside)
{
  inside.clear();
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
    if (t.kind == Tok::CloseSquare)
      return true;
    inside.push_back(t);
  }
  return false;
}

// The attribute selector of the tokens inside its brackets, read by CSS's grammar into out (its type left
// as it was); false where they are not one.
bool attributeSelector(const Tokenizer& in, const std::vector<Token>& tokens,
                       CssSyntax::AttributeSelector& out)
{
  size_t i = 0;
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
    return false;
  out.name = in.nameOf(tokens[i++]);
  space();
  out.op = 0;
  out.value.clear();
  out.foldCase = false;
  if (i == tokens.size())
    return true;
  if (delim(i, '=')) {
    out.op = '=';
    ++i;
  } else if (kind(i) == Tok::Delim && std::strchr("~|^$*", in.text()[tokens[i].from]) && delim(i + 1, '=')) {
    out.op = in.text()[tokens[i].from];
    i += 2;
  } else {
    return false;
  }
  space();
  if (kind(i) == Tok::Ident)
    out.value = in.nameOf(tokens[i]);
  else if (kind(i) == Tok::String && !tokens[i].unclosed)
    out.value = in.stringValue(tokens[i]);
  else
    return false;
  ++i;
  space();
  if (kind(i) == Tok::Ident) {
    const std::string flag = in.nameOf(tokens[i]);
    if (!lowerEquals(flag, "i") && !lowerEquals(flag, "s"))
      return false;
    out.foldCase = lowerEquals(flag, "i");
    ++i;
    space();
  }
  return i == tokens.size();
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
  std::vector<Token> inside;
  AttributeSelector a;
  bool url = false;
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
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
      // An id compared whole, as written ("[id=b]").
      if (bracketTokens(in, inside) && attributeSelector(in, inside, a) && ofId(a) && a.op == '=' &&
          !a.foldCase)
        out.push_back(a.value);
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
  std::vector<Token> inside;
  // The type of the compound being read, and whether the next token starts one: white space, a
  // combinator, a comma or a block ends one. The arguments of a pseudo-class are selectors of their own,
  // after which the compound around them goes on.
  std::string type;
  bool start = true;
  std::vector<std::string> around;
  auto delim = [&](const Token& t, char c) { return t.kind == Tok::Delim && in.text()[t.from] == c; };
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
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
      if (bracketTokens(in, inside) && attributeSelector(in, inside, a)) {
        a.type = type;
        out.push_back(std::move(a));
      }
      start = false;
      continue;
    }
    case Tok::Ident:
    case Tok::Delim:
      if (delim(t, '>') || delim(t, '+') || delim(t, '~')) {
        type.clear();
        start = true;
        continue;
      }
      if (start) {
        // A type, after its namespace prefix where it has one ("svg|path", "*|path", "|path"): the
        // tokens after this one are looked at ahead.
        Tokenizer ahead = in;
        Token name = t;
        if ((t.kind == Tok::Ident || delim(t, '*')) && delim(ahead.next(), '|')) {
          name = ahead.next();
        } else if (delim(t, '|')) {
          ahead = in;
          name = ahead.next();
        } else {
          ahead = in;
        }
        type = name.kind == Tok::Ident ? in.nameOf(name) : std::string();
        if (name.from != t.from && (name.kind == Tok::Ident || delim(name, '*')))
          in = ahead;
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
