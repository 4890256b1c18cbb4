#include "svg/CssSyntax.h"

#include "svg/SvgColors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

namespace hostsim {

namespace hostsimCssSyntax_detail {

using Declaration = CssSyntax::Declaration;

enum class Tok
{
  End,
  Space, // white space, or comments between tokens
  Ident,
  Function, // a name and its "("
  AtKeyword,
  Hash,
  String,
  BadString, // a string that a line's end broke off
  Url,       // url( without quotes, with its ")"
  BadUrl,
  Delim,
  Number,
  Percentage,
  Dimension,
  Cdo,
  Cdc,
  Colon,
  Semicolon,
  Comma,
  OpenSquare,
  CloseSquare,
  OpenParen,
  CloseParen,
  OpenCurly,
  CloseCurly,
};

struct Token
{
  Tok kind = Tok::End;
  size_t from = 0, to = 0;
  // A string, url or comment the text ended in; white space that is only comments.
  bool unclosed = false, comment = false;
};

bool newline(char c)
{
  return c == '\n' || c == '\r' || c == '\f';
}

bool white(char c)
{
  return c == ' ' || c == '\t' || newline(c);
}

bool digit(char c)
{
  return c >= '0' && c <= '9';
}

bool hexDigit(char c)
{
  return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool nameStart(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool nameChar(char c)
{
  return nameStart(c) || digit(c) || c == '-';
}

bool lowerEquals(std::string_view a, const char* lower)
{
  const size_t n = std::strlen(lower);
  if (a.size() != n)
    return false;
  for (size_t i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i])
      return false;
  }
  return true;
}

void appendUtf8(std::string& out, uint32_t cp)
{
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The tokens of CSS text, one at a time, as CSS splits them.
class Tokenizer
{
public:
  explicit Tokenizer(std::string_view s) : s_(s) {}

  std::string_view text() const { return s_; }

  Token next()
  {
    Token t;
    t.from = p_;
    if (p_ >= s_.size())
      return t;
    const char c = s_[p_];
    if (white(c) || comment(p_)) {
      bool onlyComments = true;
      while (p_ < s_.size()) {
        if (white(s_[p_])) {
          onlyComments = false;
          ++p_;
        } else if (comment(p_)) {
          const size_t end = s_.find("*/", p_ + 2);
          t.unclosed = end == std::string_view::npos;
          p_ = t.unclosed ? s_.size() : end + 2;
        } else {
          break;
        }
      }
      return done(t, Tok::Space, onlyComments);
    }
    if (c == '"' || c == '\'')
      return string(t, c);
    if (c == '#') {
      if (p_ + 1 < s_.size() && (nameChar(s_[p_ + 1]) || escapeAt(p_ + 1))) {
        ++p_;
        name();
        return done(t, Tok::Hash);
      }
      ++p_;
      return done(t, Tok::Delim);
    }
    if (c == '+' || c == '.') {
      if (startsNumber(p_))
        return numeric(t);
      ++p_;
      return done(t, Tok::Delim);
    }
    if (c == '-') {
      if (startsNumber(p_))
        return numeric(t);
      if (s_.compare(p_, 3, "-->") == 0) {
        p_ += 3;
        return done(t, Tok::Cdc);
      }
      if (startsIdent(p_))
        return identLike(t);
      ++p_;
      return done(t, Tok::Delim);
    }
    if (c == '<' && s_.compare(p_, 4, "<!--") == 0) {
      p_ += 4;
      return done(t, Tok::Cdo);
    }
    if (c == '@') {
      ++p_;
      if (startsIdent(p_)) {
        name();
        return done(t, Tok::AtKeyword);
      }
      return done(t, Tok::Delim);
    }
    if (c == '\\') {
      if (escapeAt(p_))
        return identLike(t);
      ++p_;
      return done(t, Tok::Delim);
    }
    if (digit(c))
      return numeric(t);
    if (nameStart(c))
      return identLike(t);
    ++p_;
    switch (c) {
    case '(':
      return done(t, Tok::OpenParen);
    case ')':
      return done(t, Tok::CloseParen);
    case '[':
      return done(t, Tok::OpenSquare);
    case ']':
      return done(t, Tok::CloseSquare);
    case '{':
      return done(t, Tok::OpenCurly);
    case '}':
      return done(t, Tok::CloseCurly);
    case ',':
      return done(t, Tok::Comma);
    case ':':
      return done(t, Tok::Colon);
    case ';':
      return done(t, Tok::Semicolon);
    default:
      return done(t, Tok::Delim);
    }
  }

  // The name a token's text spells, escapes read: an ident, the name of a function (without its "("),
  // of an at-keyword or a hash (without "@" or "#"), the unit of a dimension.
  std::string nameOf(const Token& t) const
  {
    size_t from = t.from, to = t.to;
    if (t.kind == Tok::Function)
      --to;
    else if (t.kind == Tok::AtKeyword || t.kind == Tok::Hash)
      ++from;
    else if (t.kind == Tok::Dimension)
      from = numberEnd(from);
    return unescaped(from, to);
  }

  // Where the number that starts at i ends.
  size_t numberEnd(size_t i) const
  {
    if (i < s_.size() && (s_[i] == '+' || s_[i] == '-'))
      ++i;
    while (i < s_.size() && digit(s_[i]))
      ++i;
    if (i + 1 < s_.size() && s_[i] == '.' && digit(s_[i + 1]))
      for (++i; i < s_.size() && digit(s_[i]);)
        ++i;
    if (i + 1 < s_.size() && (s_[i] == 'e' || s_[i] == 'E')) {
      size_t j = i + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-'))
        ++j;
      if (j < s_.size() && digit(s_[j]))
        for (i = j; i < s_.size() && digit(s_[i]);)
          ++i;
    }
    return i;
  }

  // The text of [from, to) with every escape read.
  std::string unescaped(size_t from, size_t to) const
  {
    std::string out;
    for (size_t i = from; i < to;) {
      if (s_[i] == '\\')
        i = unescape(i, to, out);
      else
        out += s_[i++];
    }
    return out;
  }

  // What a string token holds, escapes read: an escaped line break is no character, an escape at the text's
  // end none either.
  std::string stringValue(const Token& t) const
  {
    const size_t from = t.from + 1;
    size_t to = t.to;
    if (t.kind == Tok::String && !t.unclosed)
      --to;
    std::string out;
    for (size_t i = from; i < to;) {
      if (s_[i] != '\\') {
        out += s_[i++];
        continue;
      }
      if (i + 1 >= to)
        break;
      if (s_.compare(i + 1, 2, "\r\n") == 0)
        i += 3;
      else if (newline(s_[i + 1]))
        i += 2;
      else
        i = unescape(i, to, out);
    }
    return out;
  }

  // The address an unquoted url token holds, escapes read.
  std::string urlValue(const Token& t) const
  {
    size_t from = s_.find('(', t.from) + 1, to = t.to;
    if (!t.unclosed)
      --to;
    while (from < to && white(s_[from]))
      ++from;
    // White space at the end is no part of the address, but one an escape makes part of it ("url(#b\ )").
    auto escaped = [&](size_t i) {
      size_t backslashes = 0;
      while (i > from + backslashes && s_[i - 1 - backslashes] == '\\')
        ++backslashes;
      return backslashes % 2 == 1;
    };
    while (to > from && white(s_[to - 1]) && !escaped(to - 1))
      --to;
    return unescaped(from, to);
  }

  // Whether the text at i would start a name: a hash token's name then makes an id selector.
  bool startsIdent(size_t i) const
  {
    if (i >= s_.size())
      return false;
    if (s_[i] == '-')
      return i + 1 < s_.size() && (nameStart(s_[i + 1]) || s_[i + 1] == '-' || escapeAt(i + 1));
    return nameStart(s_[i]) || escapeAt(i);
  }

  // The escape whose backslash is at i (within to), read into out; where it ends.
  size_t unescapeAt(size_t i, size_t to, std::string& out) const { return unescape(i, to, out); }

private:
  // The escape whose backslash is at i (within to), read into out; where it ends.
  size_t unescape(size_t i, size_t to, std::string& out) const
  {
    ++i;
    if (i >= to) {
      appendUtf8(out, 0xFFFD);
      return i;
    }
    if (!hexDigit(s_[i])) {
      out += s_[i];
      return i + 1;
    }
    uint32_t cp = 0;
    for (int n = 0; n < 6 && i < to && hexDigit(s_[i]); ++n, ++i)
      cp = cp * 16 + static_cast<uint32_t>(digit(s_[i]) ? s_[i] - '0' : (s_[i] | 0x20) - 'a' + 10);
    if (i + 1 < to && s_[i] == '\r' && s_[i + 1] == '\n')
      i += 2;
    else if (i < to && white(s_[i]))
      ++i;
    appendUtf8(out, cp);
    return i;
  }
  Token done(Token& t, Tok kind, bool onlyComments = false)
  {
    t.kind = kind;
    t.to = p_;
    t.comment = onlyComments;
    return t;
  }
  bool comment(size_t i) const { return s_.compare(i, 2, "/*") == 0; }
  // A backslash that starts an escape: not one before a line's end.
  bool escapeAt(size_t i) const
  {
    return i < s_.size() && s_[i] == '\\' && !(i + 1 < s_.size() && newline(s_[i + 1]));
  }
  bool startsNumber(size_t i) const
  {
    auto d = [&](size_t k) { return k < s_.size() && digit(s_[k]); };
    if (s_[i] == '+' || s_[i] == '-')
      return d(i + 1) || (i + 1 < s_.size() && s_[i + 1] == '.' && d(i + 2));
    if (s_[i] == '.')
      return d(i + 1);
    return d(i);
  }
  void escape()
  {
    ++p_; // the backslash
    if (p_ >= s_.size())
      return;
    if (hexDigit(s_[p_])) {
      for (int n = 0; n < 6 && p_ < s_.size() && hexDigit(s_[p_]); ++n)
        ++p_;
      if (s_.compare(p_, 2, "\r\n") == 0)
        p_ += 2;
      else if (p_ < s_.size() && white(s_[p_]))
        ++p_;
    } else {
      ++p_;
    }
  }
  void name()
  {
    while (p_ < s_.size()) {
      if (nameChar(s_[p_]))
        ++p_;
      else if (escapeAt(p_))
        escape();
      else
        break;
    }
  }
  Token numeric(Token& t)
  {
    p_ = numberEnd(p_);
    if (startsIdent(p_)) {
      name();
      return done(t, Tok::Dimension);
    }
    if (p_ < s_.size() && s_[p_] == '%') {
      ++p_;
      return done(t, Tok::Percentage);
    }
    return done(t, Tok::Number);
  }
  Token identLike(Token& t)
  {
    name();
    if (p_ < s_.size() && s_[p_] == '(') {
      const bool url = lowerEquals(unescaped(t.from, p_), "url");
      ++p_;
      if (url) {
        size_t q = p_;
        while (q < s_.size() && white(s_[q]))
          ++q;
        if (q < s_.size() && (s_[q] == '"' || s_[q] == '\''))
          return done(t, Tok::Function);
        p_ = q;
        return urlRest(t);
      }
      return done(t, Tok::Function);
    }
    return done(t, Tok::Ident);
  }
  Token urlRest(Token& t)
  {
    while (true) {
      if (p_ >= s_.size()) {
        t.unclosed = true;
        return done(t, Tok::Url);
      }
      const char c = s_[p_];
      if (c == ')') {
        ++p_;
        return done(t, Tok::Url);
      }
      if (white(c)) {
        while (p_ < s_.size() && white(s_[p_]))
          ++p_;
        if (p_ >= s_.size()) {
          t.unclosed = true;
          return done(t, Tok::Url);
        }
        if (s_[p_] == ')') {
          ++p_;
          return done(t, Tok::Url);
        }
        return badUrl(t);
      }
      if (c == '"' || c == '\'' || c == '(' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return badUrl(t);
      if (c == '\\') {
        if (!escapeAt(p_))
          return badUrl(t);
        escape();
        continue;
      }
      ++p_;
    }
  }
  Token badUrl(Token& t)
  {
    while (p_ < s_.size() && s_[p_] != ')') {
      if (escapeAt(p_))
        escape();
      else
        ++p_;
    }
    if (p_ < s_.size())
      ++p_;
    return done(t, Tok::BadUrl);
  }
  Token string(Token& t, char quote)
  {
    ++p_;
    while (true) {
      if (p_ >= s_.size()) {
        t.unclosed = true;
        return done(t, Tok::String);
      }
      const char c = s_[p_];
      if (c == quote) {
        ++p_;
        return done(t, Tok::String);
      }
      if (newline(c))
        return done(t, Tok::BadString); // the line's end is not part of it
      if (c == '\\') {
        if (p_ + 1 >= s_.size())
          ++p_;
        else if (s_.compare(p_ + 1, 2, "\r\n") == 0)
          p_ += 3;
        else if (newline(s_[p_ + 1]))
          p_ += 2;
        else
          escape();
        continue;
      }
      ++p_;
    }
  }

  std::string_view s_;
  size_t p_ = 0;
};

bool opens(Tok k)
{
  return k == Tok::Function || k == Tok::OpenParen || k == Tok::OpenSquare || k == Tok::OpenCurly;
}

Tok closerOf(Tok k)
{
  return k == Tok::OpenSquare ? Tok::CloseSquare : k == Tok::OpenCurly ? Tok::CloseCurly : Tok::CloseParen;
}

// Takes the tokens of the block that opener opened, up to its closer, into out (when given); false when
// the text ends first. closerAt, when given, is where the closer starts (or the text's end). Blocks nest
// without recursion: a sheet may open thousands.
bool skipBlock(Tokenizer& in, const Token& opener, std::vector<Token>* out, size_t* closerAt = nullptr)
{
  std::vector<Tok> closers{closerOf(opener.kind)};
  while (true) {
    Token t = in.next();
    if (closerAt)
      *closerAt = t.from;
    if (t.kind == Tok::End)
      return false;
    if (out)
      out->push_back(t);
    if (opens(t.kind))
      closers.push_back(closerOf(t.kind));
    else if (t.kind == closers.back()) {
      closers.pop_back();
      if (closers.empty())
        return true;
    }
  }
}

// A value's tokens, white space passed over.
class Cursor
{
public:
  Cursor(const Tokenizer& in, const std::vector<Token>& tokens, size_t from, size_t to)
      : in_(in), t_(tokens), i_(from), end_(to)
  {
    skip();
  }
  bool atEnd() const { return i_ >= end_; }
  const Token& peek() const { return t_[i_]; }
  Token take()
  {
    Token t = t_[i_++];
    skip();
    return t;
  }
  bool ident(const char* lower)
  {
    if (atEnd() || peek().kind != Tok::Ident || !lowerEquals(in_.nameOf(peek()), lower))
      return false;
    take();
    return true;
  }
  bool is(Tok kind) const { return !atEnd() && peek().kind == kind; }
  bool delim(char c) const { return is(Tok::Delim) && in_.text()[peek().from] == c; }
  // The arguments of a function just taken end here: at its ")" or where the text ended it.
  bool close()
  {
    if (atEnd())
      return true;
    if (peek().kind != Tok::CloseParen)
      return false;
    take();
    return true;
  }
  const Tokenizer& in() const { return in_; }

private:
  void skip()
  {
    while (i_ < end_ && t_[i_].kind == Tok::Space)
      ++i_;
  }
  const Tokenizer& in_;
  const std::vector<Token>& t_;
  size_t i_, end_;
};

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
  return oneOf(name, {"url", "rgb", "rgba", "hsl", "hsla", "device-gray", "device-cmyk", "icc-color", "path",
                      "matrix", "translate", "translatex", "translatey", "scale", "scalex", "scaley", "rotate",
                      "skewx", "skewy", "format", "local", "cubic-bezier", "steps"});
}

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

// A rule or at-rule in the block of a rule: its prelude and the text of its own block, in the block's text.
struct Nested
{
  bool atRule = false;
  size_t from = 0, open = 0, inside = 0, close = 0; // prelude from, its "{", the block's text [inside, close)
};

// The declarations of a block. With nested, the block is a rule's, which may hold rules of its own: an item
// that holds a block in braces, but a custom property's, is a rule ending at that block, listed there.
std::vector<Declaration> declarationsOf(std::string_view block, std::vector<Nested>* nested = nullptr)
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

// A name of a selector as the selector parser reads it: each character that is not part of a name
// escaped by a backslash before it, and so a digit it starts with (after a "-"), which only an escape
// makes part of a name: "\34" is a name, not the number 4 (in :nth-child() too).
void appendSelectorName(std::string& out, std::string_view name)
{
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!nameChar(c) || (digit(c) && (i == 0 || (i == 1 && name[0] == '-'))))
      out += '\\';
    out += c;
  }
}

// The selectors of a rule's prelude, split at its commas outside brackets: each as its tokens' text,
// white space as one space and comments as nothing, names and strings with their escapes read and
// written again in the plain form the selector parser reads (a name's characters that are not part of
// a name after a backslash, a string in double quotes with its quotes and backslashes escaped so). ""
// for one that cannot be a selector: a broken string or url in it, an id that does not start as a name
// does ("#1a"), a number outside the arguments of :nth-child() and its kin (".1a", "[x=1]").
std::vector<std::string> selectorTexts(const Tokenizer& in, const std::vector<Token>& prelude)
{
  std::vector<std::string> out(1);
  bool broken = false;
  // The blocks open, each with its closer and whether numbers may stand in it.
  std::vector<std::pair<Tok, bool>> open;
  for (const Token& t : prelude) {
    if (t.kind == Tok::Comma && open.empty()) {
      if (broken)
        out.back().clear();
      out.emplace_back();
      broken = false;
      continue;
    }
    std::string& text = out.back();
    switch (t.kind) {
    case Tok::Space:
      text += t.comment ? "" : " ";
      continue;
    case Tok::BadString:
    case Tok::BadUrl:
      broken = true;
      break;
    case Tok::Number:
    case Tok::Percentage:
    case Tok::Dimension:
      broken = broken || open.empty() || !open.back().second;
      if (t.kind == Tok::Dimension) {
        text += in.text().substr(t.from, in.numberEnd(t.from) - t.from);
        appendSelectorName(text, in.nameOf(t));
        continue;
      }
      break;
    case Tok::Hash:
      broken = broken || !in.startsIdent(t.from + 1);
      text += '#';
      appendSelectorName(text, in.nameOf(t));
      continue;
    case Tok::Ident:
      appendSelectorName(text, in.nameOf(t));
      continue;
    case Tok::Function: {
      const std::string name = in.nameOf(t);
      appendSelectorName(text, name);
      text += '(';
      open.emplace_back(Tok::CloseParen, lowerEquals(std::string_view(name).substr(0, 4), "nth-"));
      continue;
    }
    case Tok::String:
      appendString(text, in.stringValue(t));
      continue;
    case Tok::OpenParen:
    case Tok::OpenSquare:
    case Tok::OpenCurly:
      open.emplace_back(closerOf(t.kind), false);
      break;
    case Tok::CloseParen:
    case Tok::CloseSquare:
    case Tok::CloseCurly:
      if (!open.empty() && open.back().first == t.kind)
        open.pop_back();
      break;
    default:
      break;
    }
    text += in.text().substr(t.from, t.to - t.from);
  }
  if (broken)
    out.back().clear();
  for (std::string& s : out) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }
  return out;
}

// The at-rules whose blocks hold style rules.
bool ofStyleRules(std::string_view name)
{
  return oneOf(name, {"media", "supports", "layer", "container", "scope", "document", "-moz-document",
                      "starting-style"});
}

// The selectors of a rule nested in the block of a rule of the selectors around, written out in full.
// False when they would be too many to list.
bool nestedSelectors(const std::vector<std::string>& around, const std::vector<std::string>& own,
                     std::vector<std::string>& out)
{
  constexpr size_t kMaxWritten = 256;
  out.clear();
  for (const std::string& p : around)
    for (const std::string& n : own) {
      if (out.size() >= kMaxWritten)
        return false;
      if (p.empty() || n.empty()) {
        out.emplace_back();
        continue;
      }
      if (n.find('&') == std::string::npos) {
        out.push_back(p + " " + n);
        continue;
      }
      std::string s;
      for (char c : n)
        s += c == '&' ? ":is(" + p + ")" : std::string(1, c);
      out.push_back(std::move(s));
    }
  return true;
}

// The rules of a sheet, or of a block inside one (within the at-rule named, or nested in the rules of the
// selectors around), into out.
void rulesOf(std::string_view sheet, const std::string& within, const std::vector<std::string>* around, int depth,
             std::vector<CssSyntax::Rule>& out)
{
  using Rule = CssSyntax::Rule;
  if (depth > CssSyntax::kMaxNesting) {
    Rule r;
    r.selectors.emplace_back();
    r.within = within;
    r.unknown = true;
    out.push_back(std::move(r));
    return;
  }
  Tokenizer in(sheet);
  std::vector<Token> prelude;
  std::vector<Nested> nested;
  while (true) {
    Token t = in.next();
    if (t.kind == Tok::End)
      break;
    if (t.kind == Tok::Space || t.kind == Tok::Cdo || t.kind == Tok::Cdc)
      continue;
    if (t.kind == Tok::AtKeyword) {
      // Up to its ";" or through its block; the rules of a block of style rules are read.
      const std::string name = in.nameOf(t);
      // A sheet brought in from elsewhere, which is never read: its rules may reach any element.
      if (oneOf(name, {"import"})) {
        Rule r;
        r.selectors.emplace_back();
        r.within = "@import";
        r.unknown = true;
        out.push_back(std::move(r));
      }
      for (Token u = in.next(); u.kind != Tok::End && u.kind != Tok::Semicolon; u = in.next()) {
        if (!opens(u.kind))
          continue;
        size_t end = u.to;
        const bool closed = skipBlock(in, u, nullptr, &end);
        if (u.kind == Tok::OpenCurly) {
          if (ofStyleRules(name))
            rulesOf(sheet.substr(u.to, end - u.to), within.empty() ? "@" + name : within, around, depth + 1, out);
          break;
        }
        if (!closed)
          break;
      }
      continue;
    }
    // A rule: its prelude up to a "{" outside blocks, then that block.
    prelude.clear();
    bool complete = false;
    for (Token u = t; u.kind != Tok::End; u = in.next()) {
      if (u.kind == Tok::OpenCurly) {
        // The block's text ends before its "}", or where the sheet ends.
        const size_t start = u.to;
        size_t end = start;
        skipBlock(in, u, nullptr, &end);
        Rule r;
        r.selectors = selectorTexts(in, prelude);
        r.within = within.empty() && around ? "nesting" : within;
        if (around && !nestedSelectors(*around, std::vector<std::string>(r.selectors), r.selectors)) {
          r.selectors.assign(1, "");
          r.unknown = true;
        }
        const std::string_view block = sheet.substr(start, end - start);
        nested.clear();
        r.declarations = declarationsOf(block, &nested);
        const std::string inner = r.within.empty() ? "nesting" : r.within;
        const std::vector<std::string> selectors = r.selectors;
        const bool unknown = r.unknown;
        out.push_back(std::move(r));
        for (const Nested& n : nested) {
          if (unknown)
            break;
          if (!n.atRule) {
            rulesOf(block.substr(n.from, std::min(block.size(), n.close + 1) - n.from), inner, &selectors,
                    depth + 1, out);
            continue;
          }
          Tokenizer at(block.substr(n.from));
          if (ofStyleRules(at.nameOf(at.next())))
            rulesOf(block.substr(n.inside, n.close - n.inside), inner, &selectors, depth + 1, out);
        }
        complete = true;
        break;
      }
      prelude.push_back(u);
      if (opens(u.kind) && !skipBlock(in, u, &prelude))
        break;
    }
    if (!complete)
      break;
  }
}

} // namespace hostsimCssSyntax_detail

std::vector<CssSyntax::Rule> CssSyntax::rules(std::string_view sheet)
{
  std::vector<Rule> out;
  hostsimCssSyntax_detail::rulesOf(sheet, "", nullptr, 0, out);
  return out;
}

std::vector<CssSyntax::Declaration> CssSyntax::declarations(std::string_view block)
{
  // The styles of a large drawing's elements repeat a few texts, each asked for several times: the last
  // few short ones read are kept.
  struct Read
  {
    std::string text;
    std::vector<Declaration> list;
  };
  constexpr size_t kKept = 8, kShort = 256;
  thread_local std::array<Read, kKept> kept;
  thread_local size_t next = 0;
  if (block.size() > kShort)
    return hostsimCssSyntax_detail::declarationsOf(block);
  for (const Read& r : kept)
    if (r.text == block)
      return r.list;
  Read& r = kept[next];
  next = (next + 1) % kKept;
  r.text = block;
  r.list = hostsimCssSyntax_detail::declarationsOf(block);
  return r.list;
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
