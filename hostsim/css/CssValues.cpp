// CSS values: whether the renderer takes a declaration's value (colours, paints, lengths, keywords), the
// text a value is written as, and what a value is of a property: placing, a CSS-wide keyword, unread.
#include "css/CssTokens.h"
#include "svg/SvgColors.h"

#include <algorithm>
#include <unordered_set>

namespace hostsim {

namespace hostsimCssSyntax_detail {

bool oneOf(std::string_view word, std::initializer_list<const char*> lower)
{
  return std::any_of(lower.begin(), lower.end(), [&](const char* w) { return lowerEquals(word, w); });
}

// The arguments of rgb() or hsl() after its "(": three of the kinds first allows, then an alpha, with
// commas between all or none (the alpha then after "/").
bool colorArguments(Cursor& c, bool hsl)
{
  auto first = [&](const Token& t) {
    if (hsl)
      return t.kind == Tok::Number ||
             (t.kind == Tok::Dimension && oneOf(c.in().nameOf(t), {"deg", "rad", "grad", "turn"}));
    return t.kind == Tok::Number || t.kind == Tok::Percentage;
  };
  if (c.atEnd() || !first(c.peek()))
    return false;
  const Tok kind = hsl ? Tok::Percentage : c.peek().kind;
  c.take();
  const bool commas = c.is(Tok::Comma);
  for (int i = 0; i < 2; ++i) {
    if (commas && !c.is(Tok::Comma))
      return false;
    if (commas)
      c.take();
    if (!c.is(kind))
      return false;
    c.take();
  }
  if ((commas && c.is(Tok::Comma)) || (!commas && c.delim('/'))) {
    c.take();
    if (!c.is(Tok::Number) && !c.is(Tok::Percentage))
      return false;
    c.take();
  }
  return c.close();
}

// The host's own device colours, as its saves write them after an sRGB colour: device-gray(l),
// device-cmyk(c, m, y, k).
bool deviceColor(Cursor& c)
{
  if (!c.is(Tok::Function) || !oneOf(c.in().nameOf(c.peek()), {"device-gray", "device-cmyk"}))
    return false;
  const size_t count = lowerEquals(c.in().nameOf(c.peek()), "device-gray") ? 1 : 4;
  c.take();
  for (size_t i = 0; i < count; ++i) {
    if (i && c.is(Tok::Comma))
      c.take();
    if (!c.is(Tok::Number))
      return false;
    c.take();
  }
  return c.close();
}

bool srgbColor(Cursor& c)
{
  if (c.atEnd())
    return false;
  const Token t = c.peek();
  if (t.kind == Tok::Hash) {
    const std::string hex = c.in().nameOf(t);
    const size_t n = hex.size();
    if ((n != 3 && n != 4 && n != 6 && n != 8) || !std::all_of(hex.begin(), hex.end(), hexDigit))
      return false;
    c.take();
    return true;
  }
  if (t.kind == Tok::Ident) {
    const std::string name = c.in().nameOf(t);
    unsigned rgb = 0;
    if (!lowerEquals(name, "transparent") && !svgColorKeyword(name, rgb))
      return false;
    c.take();
    return true;
  }
  if (t.kind == Tok::Function) {
    const std::string name = c.in().nameOf(t);
    const bool rgb = oneOf(name, {"rgb", "rgba"}), hsl = oneOf(name, {"hsl", "hsla"});
    if (!rgb && !hsl)
      return false;
    c.take();
    return colorArguments(c, hsl);
  }
  return false;
}

// A colour; the host's device colour after it, or alone, is part of it.
bool color(Cursor& c)
{
  if (deviceColor(c))
    return true;
  if (!srgbColor(c))
    return false;
  return !c.is(Tok::Function) || !oneOf(c.in().nameOf(c.peek()), {"device-gray", "device-cmyk"}) ||
         deviceColor(c);
}

// A reference to a paint server: url(...) with or without quotes.
bool url(Cursor& c)
{
  if (c.is(Tok::Url)) {
    c.take();
    return true;
  }
  if (!c.is(Tok::Function) || !lowerEquals(c.in().nameOf(c.peek()), "url"))
    return false;
  c.take();
  if (!c.is(Tok::String))
    return false;
  c.take();
  return c.close();
}

bool lengthUnit(std::string_view unit)
{
  return oneOf(unit, {"px", "pt", "pc", "mm", "cm", "in", "em", "ex"});
}

// Whether the renderer takes the value (tokens [from, to)) for the property. Only the properties whose
// values decide what a drawing shows are judged; any other value is taken, as is "inherit". The other
// keywords every property takes in CSS ("initial", "unset", "revert") the renderer passes over. A
// browser takes them, and so they are taken where they decide where an element is drawn: for a property
// that places it, for path data ("d") and for "all", which sets every property. "revert-layer" goes back
// to the presentation attributes in a browser, as if the declaration were not there, and is taken only
// for a placing property's own name (CairoSVG reads the word as a transform it cannot make out). The
// host's own device colours are taken too: its saves write them, and it reads them back.
bool taken(const std::string& property, const Tokenizer& in, const std::vector<Token>& tokens, size_t from,
           size_t to)
{
  Cursor c(in, tokens, from, to);
  if (c.is(Tok::Ident)) {
    Cursor alone = c;
    const std::string word = in.nameOf(alone.take());
    if (alone.atEnd()) {
      if (lowerEquals(word, "inherit"))
        return true;
      const bool placing = !CssSyntax::placing(property).empty();
      if (lowerEquals(word, "revert-layer"))
        return placing && property[0] != '-';
      if (oneOf(word, {"initial", "unset", "revert"}))
        return placing || lowerEquals(property, "d") || lowerEquals(property, "all");
    }
  }
  auto single = [&](auto&& test) {
    if (c.atEnd() || !test(c.peek()))
      return false;
    c.take();
    return c.atEnd();
  };
  auto keywords = [&](std::initializer_list<const char*> words) {
    return single([&](const Token& t) { return t.kind == Tok::Ident && oneOf(in.nameOf(t), words); });
  };
  if (property == "fill" || property == "stroke") {
    if (c.ident("none") || c.ident("currentcolor") || c.ident("context-fill") || c.ident("context-stroke"))
      return c.atEnd();
    if (url(c)) {
      if (c.atEnd() || c.ident("none") || c.ident("currentcolor"))
        return c.atEnd();
      return color(c) && c.atEnd();
    }
    return color(c) && c.atEnd();
  }
  if (property == "color" || property == "stop-color" || property == "flood-color" ||
      property == "lighting-color")
    return (c.ident("currentcolor") || color(c)) && c.atEnd();
  if (property == "opacity" || property == "fill-opacity" || property == "stroke-opacity" ||
      property == "stop-opacity" || property == "flood-opacity")
    return single([&](const Token& t) {
      return t.kind == Tok::Number || t.kind == Tok::Percentage ||
             (t.kind == Tok::Dimension && lengthUnit(in.nameOf(t)));
    });
  if (property == "stroke-width" || property == "stroke-dashoffset")
    return single([&](const Token& t) {
      return t.kind == Tok::Number || t.kind == Tok::Percentage ||
             (t.kind == Tok::Dimension && lengthUnit(in.nameOf(t)));
    });
  if (property == "stroke-linecap")
    return keywords({"butt", "round", "square"});
  if (property == "stroke-linejoin")
    return keywords({"miter", "miter-clip", "round", "bevel", "arcs"});
  if (property == "fill-rule" || property == "clip-rule")
    return keywords({"nonzero", "evenodd"});
  if (property == "visibility")
    return keywords({"visible", "hidden", "collapse"});
  if (property == "display")
    return keywords({"inline", "block", "list-item", "run-in", "compact", "marker", "table", "inline-table",
                     "table-row-group", "table-header-group", "table-footer-group", "table-row",
                     "table-column-group", "table-column", "table-cell", "table-caption", "none"});
  return true;
}

// The text of a name that spells itself: one whose every character is part of a name, and that starts as
// a name starts (a number or a dimension's unit excepted).
bool plainName(const std::string& name, bool start)
{
  if (name.empty() || !std::all_of(name.begin(), name.end(), nameChar))
    return false;
  if (!start)
    return true;
  if (name[0] == '-')
    return name.size() > 1 && (nameStart(name[1]) || name[1] == '-');
  return nameStart(name[0]);
}

// A string holding value, in double quotes.
void appendString(std::string& out, std::string_view value)
{
  out += '"';
  for (char c : value) {
    if (c == '"' || c == '\\')
      out += '\\';
    if (c == '\n' || c == '\r' || c == '\f')
      out += c == '\n' ? "\\a " : c == '\r' ? "\\d " : "\\c ";
    else
      out += c;
  }
  out += '"';
}

// A url() of address: unquoted where the address allows it.
void appendUrl(std::string& out, std::string_view address)
{
  const bool plain = std::none_of(address.begin(), address.end(), [](char c) {
    return white(c) || c == '"' || c == '\'' || c == '(' || c == ')' || c == '\\' ||
           static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  out += "url(";
  if (plain)
    out += address;
  else
    appendString(out, address);
  out += ')';
}

// The text of a value's tokens [from, to): as written, but with comments as white space, names with
// escapes that need none written plainly, strings and urls with escapes as what they hold, and what is
// left open at the text's end (a string, a url, a function or a bracket) closed, so that more may follow
// it. Empty for a value that cannot be a value
// (a broken string or url in it).
std::string valueText(const Tokenizer& in, const std::vector<Token>& tokens, size_t from, size_t to)
{
  std::string out;
  std::vector<char> closers;
  const std::string_view s = in.text();
  for (size_t i = from; i < to; ++i) {
    const Token& t = tokens[i];
    const std::string_view raw = s.substr(t.from, t.to - t.from);
    switch (t.kind) {
    case Tok::Space:
      out += ' ';
      continue;
    case Tok::BadString:
    case Tok::BadUrl:
      return {};
    case Tok::Ident:
    case Tok::Function:
    case Tok::AtKeyword:
    case Tok::Hash:
    case Tok::Dimension: {
      if (raw.find('\\') == std::string_view::npos) {
        out += raw;
      } else {
        const std::string name = in.nameOf(t);
        if (!plainName(name, t.kind != Tok::Hash && t.kind != Tok::Dimension)) {
          out += raw;
        } else {
          if (t.kind == Tok::AtKeyword)
            out += '@';
          else if (t.kind == Tok::Hash)
            out += '#';
          else if (t.kind == Tok::Dimension)
            out += raw.substr(0, in.numberEnd(t.from) - t.from);
          out += name;
          if (t.kind == Tok::Function)
            out += '(';
        }
      }
      if (t.kind == Tok::Function)
        closers.push_back(')');
      continue;
    }
    case Tok::String:
    case Tok::Url:
      if (raw.find('\\') != std::string_view::npos) {
        // What it holds, escapes read (as those who read the value take it), with only the escapes a
        // string needs.
        if (t.kind == Tok::String)
          appendString(out, in.stringValue(t));
        else
          appendUrl(out, in.urlValue(t));
      } else {
        out += raw;
        if (t.unclosed)
          out += t.kind == Tok::String ? raw[0] : ')';
      }
      continue;
    case Tok::OpenParen:
    case Tok::OpenSquare:
    case Tok::OpenCurly:
      closers.push_back(t.kind == Tok::OpenParen ? ')' : t.kind == Tok::OpenSquare ? ']' : '}');
      break;
    case Tok::CloseParen:
    case Tok::CloseSquare:
    case Tok::CloseCurly:
      if (!closers.empty() && closers.back() == raw[0])
        closers.pop_back();
      break;
    default:
      break;
    }
    out += raw;
  }
  for (auto it = closers.rbegin(); it != closers.rend(); ++it)
    out += *it;
  const size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

// The functions whose values the reader computes: colours, references, path data, transforms, and what
// fonts and timing take. Any other (var(), calc(), env(), attr(), a colour function of CSS's later
// levels) a browser computes and the reader does not.
bool computedFunction(std::string_view name)
{
  return oneOf(name, {"url",         "rgb",       "rgba",   "hsl",          "hsla",      "device-gray",
                      "device-cmyk", "icc-color", "path",   "matrix",       "translate", "translatex",
                      "translatey",  "scale",     "scalex", "scaley",       "rotate",    "skewx",
                      "skewy",       "format",    "local",  "cubic-bezier", "steps"});
}

} // namespace hostsimCssSyntax_detail

void CssSyntax::append(std::string& out, const std::string& name, const std::string& value, bool important)
{
  using namespace hostsimCssSyntax_detail;
  if (!out.empty())
    out += ';';
  if (plainName(name, true)) {
    out += name;
  } else {
    // Each character that is not part of a name as an escape of its code.
    for (size_t i = 0; i < name.size(); ++i) {
      const char c = name[i];
      if (nameChar(c) && !(i == 0 && (digit(c) || (c == '-' && name.size() > 1 && digit(name[1]))))) {
        out += c;
      } else {
        static const char hex[] = "0123456789abcdef";
        const unsigned char u = static_cast<unsigned char>(c);
        out += '\\';
        if (u >= 16)
          out += hex[u >> 4];
        out += hex[u & 15];
        out += ' ';
      }
    }
  }
  out += ':';
  out += value;
  if (!important)
    return;
  // The renderer's library drops a paint of a reference alone before "!important" (it reads the "!" as
  // the start of a fallback colour); an explicit fallback of none means what no fallback means.
  if (name == "fill" || name == "stroke") {
    Tokenizer in(value);
    std::vector<Token> tokens;
    for (Token t = in.next(); t.kind != Tok::End; t = in.next())
      tokens.push_back(t);
    Cursor c(in, tokens, 0, tokens.size());
    if (url(c) && c.atEnd())
      out += " none";
  }
  out += " !important";
}
std::string CssSyntax::placing(std::string_view property)
{
  static const std::unordered_set<std::string_view> names = {
      "transform",     "translate",       "rotate",      "scale",           "transform-origin",
      "transform-box", "offset",          "offset-path", "offset-distance", "offset-rotate",
      "offset-anchor", "offset-position", "animation",   "animation-name"};
  std::string name(property);
  for (char& c : name)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // The older prefixed names ("-webkit-transform", "-webkit-transform-origin-x").
  if (name.compare(0, 8, "-webkit-") == 0)
    name.erase(0, 8);
  return names.count(name) || name.compare(0, 17, "transform-origin-") == 0 ? name : std::string();
}

std::string CssSyntax::wideKeyword(std::string_view value)
{
  using namespace hostsimCssSyntax_detail;
  for (const char* word : {"initial", "inherit", "unset", "revert", "revert-layer"})
    if (lowerEquals(value, word))
      return word;
  return std::string();
}

std::string CssSyntax::unread(const Declaration& d)
{
  using namespace hostsimCssSyntax_detail;
  if (d.read)
    return std::string();
  Tokenizer in(d.value);
  for (Token t = in.next(); t.kind != Tok::End; t = in.next())
    if (t.kind == Tok::Function && !computedFunction(in.nameOf(t)))
      return in.nameOf(t) + "()";
  return "a function"; // not reached: the value was read so
}

std::string CssSyntax::quotedString(std::string_view value)
{
  std::string out;
  hostsimCssSyntax_detail::appendString(out, value);
  return out;
}

} // namespace hostsim
