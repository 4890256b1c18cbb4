#pragma once
// The tokens of CSS text as CSS splits them, and what the pieces of CssSyntax share of reading them: the
// tokenizer, blocks, a cursor over a value's tokens, and the readers of values and blocks each piece
// uses (CssValues.cpp, CssDeclarations.cpp, CssRules.cpp).
#include "css/CssSyntax.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

namespace hostsimCssSyntax_detail {

// The last N texts read, each with what reading it gave: a text asked for again is not read again.
template <class T, size_t N> class LastRead
{
public:
  template <class Read> const T& of(std::string_view text, Read&& read)
  {
    for (const Kept& k : kept_)
      if (k.read && k.text == text)
        return k.value;
    Kept& k = kept_[next_];
    next_ = (next_ + 1) % N;
    k.read = false;
    k.text = text;
    k.value = read(text);
    k.read = true;
    return k.value;
  }

private:
  struct Kept
  {
    bool read = false; // a slot not yet filled holds no text's value, not the empty text's
    std::string text;
    T value;
  };
  std::array<Kept, N> kept_;
  size_t next_ = 0;
};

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

inline bool newline(char c)
{
  return c == '\n' || c == '\r' || c == '\f';
}

inline bool white(char c)
{
  return c == ' ' || c == '\t' || newline(c);
}

inline bool digit(char c)
{
  return c >= '0' && c <= '9';
}

inline bool hexDigit(char c)
{
  return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline bool nameStart(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

inline bool nameChar(char c)
{
  return nameStart(c) || digit(c) || c == '-';
}

inline bool lowerEquals(std::string_view a, const char* lower)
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

inline void appendUtf8(std::string& out, uint32_t cp)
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

inline bool opens(Tok k)
{
  return k == Tok::Function || k == Tok::OpenParen || k == Tok::OpenSquare || k == Tok::OpenCurly;
}

inline Tok closerOf(Tok k)
{
  return k == Tok::OpenSquare ? Tok::CloseSquare : k == Tok::OpenCurly ? Tok::CloseCurly : Tok::CloseParen;
}

// Takes the tokens of the block that opener opened, up to its closer, into out (when given); false when
// the text ends first. closerAt, when given, is where the closer starts (or the text's end). Blocks nest
// without recursion: a sheet may open thousands.
inline bool skipBlock(Tokenizer& in, const Token& opener, std::vector<Token>* out, size_t* closerAt = nullptr)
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

// Of values (CssValues.cpp).
bool oneOf(std::string_view word, std::initializer_list<const char*> lower);
// A reference to a paint server: url(...) with or without quotes.
bool url(Cursor& c);
// Whether the renderer takes the value (tokens [from, to)) for the property.
bool taken(const std::string& property, const Tokenizer& in, const std::vector<Token>& tokens, size_t from,
           size_t to);
// The text of a name that spells itself: one whose every character is part of a name, and that starts as
// a name starts (a number or a dimension's unit excepted).
bool plainName(const std::string& name, bool start);
// A string holding value, in double quotes.
void appendString(std::string& out, std::string_view value);
// The text of a value's tokens [from, to), written so that more may follow it; empty for a value that
// cannot be a value.
std::string valueText(const Tokenizer& in, const std::vector<Token>& tokens, size_t from, size_t to);
// Whether the reader computes the values of a function of this name.
bool computedFunction(std::string_view name);

// Of blocks (CssDeclarations.cpp).
// A rule or at-rule in the block of a rule: its prelude and the text of its own block, in the block's text.
struct Nested
{
  bool atRule = false;
  size_t from = 0, open = 0, inside = 0, close = 0; // prelude from, its "{", the block's text [inside, close)
};
// The declarations of a block. With nested, the block is a rule's, which may hold rules of its own: an item
// that holds a block in braces, but a custom property's, is a rule ending at that block, listed there.
std::vector<CssSyntax::Declaration> declarationsOf(std::string_view block,
                                                   std::vector<Nested>* nested = nullptr);

} // namespace hostsimCssSyntax_detail

} // namespace hostsim
