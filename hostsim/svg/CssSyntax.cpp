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

std::vector<std::string> CssSyntax::namings(std::string_view text)
{
  using namespace hostsimCssSyntax_detail;
  std::vector<std::string> out;
  Tokenizer in(text);
  // Inside brackets: whether they compare an id with a value ("[id=b]", "[id~='b']"), and whether the
  // name is next.
  bool brackets = false, id = false, first = false, url = false;
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
    if (t.kind == Tok::Space)
      continue;
    const bool naming = first && t.kind == Tok::Ident;
    if (naming) {
      const std::string name = in.nameOf(t);
      id = name == "id" || name == "xml:id";
    }
    // A start, end or part of an id ("[id^=b]") names no element.
    if (brackets && !naming && t.kind == Tok::Delim && std::strchr("^$*", in.text()[t.from]) && !first)
      id = false;
    first = t.kind == Tok::OpenSquare || (first && t.kind == Tok::Delim); // "[*|id=b]"
    switch (t.kind) {
    case Tok::Hash:
      out.push_back(in.nameOf(t));
      break;
    case Tok::Url:
      out.push_back(in.urlValue(t));
      break;
    case Tok::String:
    case Tok::BadString:
      if (url || (brackets && id))
        out.push_back(in.stringValue(t));
      break;
    case Tok::Ident:
      if (brackets && id && !naming)
        out.push_back(in.nameOf(t));
      break;
    case Tok::OpenSquare:
      brackets = true;
      id = false;
      break;
    case Tok::CloseSquare:
      brackets = false;
      break;
    default:
      break;
    }
    url = t.kind == Tok::Function && lowerEquals(in.nameOf(t), "url");
  }
  return out;
}

} // namespace hostsim
