#include "svg/XmlChars.h"

#include "app/Encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>

namespace hostsim {

namespace hostsimXmlChars_detail {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD
constexpr char kReplacementRef[] = "&#xFFFD;";

bool isChar(uint32_t c)
{
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a UTF-8 sequence at s (n bytes left) starts with, and its length; 0 when the bytes are
// no UTF-8 (a stray or missing continuation, an overlong form, a surrogate, beyond U+10FFFF).
size_t utf8At(const unsigned char* s, size_t n, uint32_t& c)
{
  const unsigned char b = s[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  size_t len;
  uint32_t min;
  if (b >= 0xC2 && b <= 0xDF)
    len = 2, c = b & 0x1F, min = 0x80;
  else if (b >= 0xE0 && b <= 0xEF)
    len = 3, c = b & 0x0F, min = 0x800;
  else if (b >= 0xF0 && b <= 0xF4)
    len = 4, c = b & 0x07, min = 0x10000;
  else
    return 0;
  if (n < len)
    return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80)
      return 0;
    c = (c << 6) | (s[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return len;
}

// The value of a character reference "&#...;" at s (n bytes left) and its length; 0 when there is none
// (a value too large to hold counts as 0x110000, which is no character).
size_t charRefAt(const char* s, size_t n, uint32_t& c)
{
  if (n < 4 || s[0] != '&' || s[1] != '#')
    return 0;
  size_t i = 2;
  const bool hex = s[i] == 'x';
  if (hex)
    ++i;
  const size_t digits = i;
  uint64_t v = 0;
  for (; i < n; ++i) {
    const char d = s[i];
    int value;
    if (d >= '0' && d <= '9')
      value = d - '0';
    else if (hex && d >= 'a' && d <= 'f')
      value = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F')
      value = d - 'A' + 10;
    else
      break;
    v = std::min<uint64_t>(v * (hex ? 16 : 10) + static_cast<uint64_t>(value), 0x110000);
  }
  if (i == digits || i >= n || s[i] != ';')
    return 0;
  c = static_cast<uint32_t>(v);
  return i + 1;
}

bool isNameStart(uint32_t c)
{
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(uint32_t c)
{
  return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// How many bytes at s (n left) one U+FFFD stands for when they are no UTF-8: the lead byte and the
// continuation bytes of the sequence it starts, as far as they could still have made a character.
size_t invalidLength(const unsigned char* s, size_t n)
{
  const unsigned char b = s[0];
  size_t len = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
  size_t i = 1;
  for (; i < len && i < n; ++i) {
    const unsigned char c = s[i];
    unsigned char low = 0x80, high = 0xBF;
    if (i == 1) {
      if (b == 0xE0)
        low = 0xA0;
      else if (b == 0xED)
        high = 0x9F;
      else if (b == 0xF0)
        low = 0x90;
      else if (b == 0xF4)
        high = 0x8F;
    }
    if (c < low || c > high)
      break;
  }
  return i;
}

using State = XmlChars::Repair::State;

// Whether the meaning of the byte rest starts with, where the scan stops, may depend on bytes after rest:
// a UTF-8 sequence, the end of a literal, a character reference or the opening of a comment, CDATA
// section or processing instruction that may go on.
bool cutShort(std::string_view rest, const State& state)
{
  const unsigned char b = static_cast<unsigned char>(rest[0]);
  if (b >= 0x80)
    return rest.size() < 4;
  if (b < 0x20)
    return false;
  if (state.within == State::kLiteral)
    return rest.size() < std::strlen(state.literalEnd);
  if (b == '&') {
    if (rest.size() < 2 || rest[1] != '#')
      return rest.size() < 2;
    size_t i = 2;
    const bool hex = i < rest.size() && rest[i] == 'x';
    i += hex;
    while (i < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[i]))
                                   : std::isdigit(static_cast<unsigned char>(rest[i]))))
      ++i;
    return i == rest.size();
  }
  return b == '<' && state.within == State::kText && rest.size() < 9;
}

// Runs over text from where state stands. With out, the first fault clears out, which from then on holds
// the repaired text; without, the scan ends at the first fault. Unless last, the scan stops before the
// first byte whose meaning the bytes after text may change, and taken says where. True when there was a
// fault.
bool scan(std::string_view text, std::string* out, State& state, bool last = true, size_t* taken = nullptr)
{
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  bool faulted = false;
  size_t run = 0; // start of the bytes not yet copied
  auto replace = [&](size_t at, size_t len, const char* with) {
    if (!faulted) {
      out->clear();
      out->reserve(n + 64);
      faulted = true;
    }
    out->append(text.data() + run, at - run);
    *out += with;
    run = at + len;
  };
  // The bytes each state must look at; runs of others (most of any text) are passed over at once.
  struct Stops
  {
    bool at[3][256] = {};
    Stops()
    {
      for (auto& state : at)
        for (int b = 0; b < 256; ++b)
          state[b] = (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b >= 0x80;
      for (unsigned char c : {'&', '<'})
        at[State::kText][c] = true;
      for (unsigned char c : {'&', '"', '\'', '>'})
        at[State::kTag][c] = true;
      for (unsigned char c : {'-', ']', '?'})
        at[State::kLiteral][c] = true;
    }
  };
  static const Stops stops;
  size_t i = 0;
  while (i < n) {
    const bool* stop = stops.at[state.within];
    while (i < n && !stop[s[i]])
      ++i;
    if (i == n || (!last && cutShort(text.substr(i), state)))
      break;
    const unsigned char b = s[i];
    if (b >= 0x20 && b < 0x80) {
      const char ch = static_cast<char>(b);
      if (state.within == State::kLiteral) {
        if (text.compare(i, std::strlen(state.literalEnd), state.literalEnd) == 0) {
          i += std::strlen(state.literalEnd);
          state.within = State::kText;
          continue;
        }
      } else if (ch == '&' && i + 1 < n && s[i + 1] == '#') {
        uint32_t c;
        if (size_t len = charRefAt(text.data() + i, n - i, c); len && !isChar(c)) {
          if (!out)
            return true;
          replace(i, len, kReplacementRef);
          i += len;
          continue;
        }
      } else if (state.within == State::kTag) {
        if (state.quote ? ch == state.quote : ch == '"' || ch == '\'')
          state.quote = state.quote ? 0 : ch;
        else if (!state.quote && ch == '>')
          state.within = State::kText;
      } else if (ch == '<') {
        if (text.compare(i, 4, "<!--") == 0)
          state.within = State::kLiteral, state.literalEnd = "-->", i += 4;
        else if (text.compare(i, 9, "<![CDATA[") == 0)
          state.within = State::kLiteral, state.literalEnd = "]]>", i += 9;
        else if (text.compare(i, 2, "<?") == 0)
          state.within = State::kLiteral, state.literalEnd = "?>", i += 2;
        else
          state.within = State::kTag, state.quote = 0, ++i;
        continue;
      }
      ++i;
      continue;
    }
    uint32_t c = 0;
    size_t len = utf8At(s + i, n - i, c);
    if (len && isChar(c)) {
      i += len;
      continue;
    }
    if (!out)
      return true;
    if (!len)
      len = invalidLength(s + i, n - i);
    replace(i, len, kReplacement);
    i += len;
  }
  if (taken)
    *taken = i;
  if (faulted)
    out->append(text.data() + run, i - run);
  return faulted;
}

// The encoding the XML declaration names, lower case; empty when there is none.
std::string declaredEncoding(std::string_view text)
{
  if (text.compare(0, 5, "<?xml") != 0)
    return {};
  std::string_view decl = text.substr(0, text.find("?>"));
  size_t at = decl.find("encoding");
  if (at == std::string_view::npos)
    return {};
  at = decl.find_first_of("\"'", at);
  if (at == std::string_view::npos)
    return {};
  size_t end = decl.find(decl[at], at + 1);
  if (end == std::string_view::npos)
    return {};
  std::string name(decl.substr(at + 1, end - at - 1));
  for (char& ch : name)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

// Units of 2 or 4 bytes, either order, decoded; a surrogate without its pair becomes U+FFFD.
void decodeUnits(std::string_view text, size_t width, bool bigEndian, std::string& out)
{
  out.clear();
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t units = text.size() / width;
  auto unit = [&](size_t i) {
    uint32_t v = 0;
    for (size_t k = 0; k < width; ++k)
      v |= static_cast<uint32_t>(s[i * width + k]) << (8 * (bigEndian ? width - 1 - k : k));
    return v;
  };
  for (size_t i = 0; i < units; ++i) {
    uint32_t c = unit(i);
    if (width == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
    else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
      c = 0xFFFD;
    appendUtf8(out, c);
  }
  if (text.size() % width)
    out += kReplacement; // a unit cut short
}

// The grammar of a document type declaration, over the text after "<!DOCTYPE".
class Doctype
{
public:
  // With lists, element, attribute-list and notation declarations are checked too; without, they are
  // not vouched for.
  explicit Doctype(std::string_view t, bool lists = false) : t_(t), lists_(lists) {}

  bool check()
  {
    if (!name())
      return false;
    bool spaced = space();
    if (spaced && (word("SYSTEM") || word("PUBLIC"))) {
      if (!externalId(t_.substr(at_ - 6, 6) == "PUBLIC"))
        return false;
      space();
    }
    if (at_ < t_.size() && t_[at_] == '[') {
      ++at_;
      if (!subset())
        return false;
      space();
    }
    return at_ == t_.size();
  }

private:
  bool space()
  {
    size_t from = at_;
    while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\t' || t_[at_] == '\r' || t_[at_] == '\n'))
      ++at_;
    return at_ > from;
  }
  bool word(const char* w)
  {
    size_t len = std::strlen(w);
    if (t_.compare(at_, len, w) != 0)
      return false;
    at_ += len;
    return true;
  }
  bool name(std::string* out = nullptr)
  {
    size_t from = at_;
    const auto* s = reinterpret_cast<const unsigned char*>(t_.data());
    while (at_ < t_.size()) {
      uint32_t c;
      size_t len = utf8At(s + at_, t_.size() - at_, c);
      if (!len || !(at_ == from ? isNameStart(c) : isNameChar(c)))
        break;
      at_ += len;
    }
    if (out)
      out->assign(t_.substr(from, at_ - from));
    return at_ > from;
  }
  // A quoted literal; its content is checked by ok.
  template <class F> bool literal(F&& ok)
  {
    if (at_ >= t_.size() || (t_[at_] != '"' && t_[at_] != '\''))
      return false;
    const char q = t_[at_];
    size_t end = t_.find(q, at_ + 1);
    if (end == std::string_view::npos || !ok(t_.substr(at_ + 1, end - at_ - 1)))
      return false;
    at_ = end + 1;
    return true;
  }
  bool publicLiteral()
  {
    return literal([](std::string_view v) {
      return std::all_of(v.begin(), v.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) ||
               (ch && std::strchr(" \r\n-'()+,./:=?;!*#@$_%", ch));
      });
    });
  }
  bool externalId(bool isPublic)
  {
    if (!space())
      return false;
    if (isPublic && (!publicLiteral() || !space()))
      return false;
    return literal([](std::string_view) { return true; });
  }
  // The references of a literal: each '&' a reference to a character or to an entity declared before
  // it, one that is neither external nor unparsed where the literal is an attribute's value.
  bool references(std::string_view v, bool attribute)
  {
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == (attribute ? '<' : '%'))
        return false; // no '<' in an attribute's value; no parameter entity references in the subset's
      if (v[i] != '&')
        continue;
      uint32_t c;
      if (size_t len = charRefAt(v.data() + i, v.size() - i, c)) {
        if (!isChar(c))
          return false;
        i += len - 1;
        continue;
      }
      Doctype ref(v.substr(i + 1));
      std::string referenced;
      if (!ref.name(&referenced) || ref.at_ >= ref.t_.size() || ref.t_[ref.at_] != ';' ||
          !(predefined(referenced) || (declared_.count(referenced) && !(attribute && external_.count(referenced)))))
        return false;
      i += ref.at_ + 1;
    }
    return true;
  }
  bool entityValue()
  {
    return literal([this](std::string_view v) { return references(v, false); });
  }
  static bool predefined(const std::string& n)
  {
    return n == "lt" || n == "gt" || n == "amp" || n == "apos" || n == "quot";
  }
  bool entityDecl()
  {
    if (!space())
      return false;
    bool parameter = false;
    if (at_ < t_.size() && t_[at_] == '%') {
      ++at_;
      parameter = true;
      if (!space())
        return false;
    }
    std::string n;
    if (!name(&n) || predefined(n) || !space())
      return false;
    const bool internal = entityValue();
    if (!internal) {
      bool isPublic = word("PUBLIC");
      if (!isPublic && !word("SYSTEM"))
        return false;
      if (!externalId(isPublic))
        return false;
      size_t before = at_;
      if (!parameter && space() && word("NDATA")) {
        if (!space() || !name())
          return false;
      } else {
        at_ = before;
      }
    }
    // The first declaration of a name is the one that counts.
    if (!parameter && declared_.insert(n).second && !internal)
      external_.insert(n);
    space();
    return word(">");
  }
  // "<!ATTLIST" name, then each attribute: its name, type and default.
  bool attlistDecl()
  {
    if (!space() || !name())
      return false;
    for (;;) {
      const bool spaced = space();
      if (word(">"))
        return true;
      if (!spaced || !name() || !space() || !attType() || !space() || !defaultDecl())
        return false;
    }
  }
  bool attType()
  {
    if (word("NOTATION"))
      return space() && group([this] { return name(); });
    if (at_ < t_.size() && t_[at_] == '(')
      return group([this] { return nmtoken(); });
    // A longer type before the one it starts with.
    for (const char* type : {"CDATA", "IDREFS", "IDREF", "ID", "ENTITY", "ENTITIES", "NMTOKENS", "NMTOKEN"})
      if (word(type))
        return true;
    return false;
  }
  // '(' item ('|' item)* ')', spaces allowed around each.
  template <class F> bool group(F&& item)
  {
    if (!word("("))
      return false;
    do {
      space();
      if (!item())
        return false;
      space();
    } while (word("|"));
    return word(")");
  }
  bool nmtoken()
  {
    const size_t from = at_;
    const auto* s = reinterpret_cast<const unsigned char*>(t_.data());
    while (at_ < t_.size()) {
      uint32_t c;
      const size_t len = utf8At(s + at_, t_.size() - at_, c);
      if (!len || !isNameChar(c))
        break;
      at_ += len;
    }
    return at_ > from;
  }
  bool defaultDecl()
  {
    if (word("#REQUIRED") || word("#IMPLIED"))
      return true;
    if (word("#FIXED") && !space())
      return false;
    return literal([this](std::string_view v) { return references(v, true); });
  }
  // "<!ELEMENT" name, then what it may hold: EMPTY, ANY, text mixed with elements, or a choice or
  // sequence of elements.
  bool elementDecl()
  {
    if (!space() || !name() || !space())
      return false;
    if (!word("EMPTY") && !word("ANY")) {
      const size_t open = at_;
      if (!word("("))
        return false;
      space();
      if (word("#PCDATA")) {
        bool names = false;
        for (space(); word("|"); space()) {
          space();
          if (!name())
            return false;
          names = true;
        }
        if (!word(")") || (!word("*") && names))
          return false;
      } else {
        at_ = open;
        if (!particles(0))
          return false;
      }
    }
    space();
    return word(">");
  }
  // A choice ('|') or sequence (',') of names and groups, each maybe followed by '?', '*' or '+', and
  // so the group itself. Groups nested deeper than any drawing needs are not vouched for.
  bool particles(int depth)
  {
    if (depth > 64 || !word("("))
      return false;
    char separator = 0;
    for (;;) {
      space();
      if (at_ < t_.size() && t_[at_] == '(') {
        if (!particles(depth + 1))
          return false;
      } else if (!name()) {
        return false;
      } else {
        occurrence();
      }
      space();
      if (word(")"))
        break;
      const char s = at_ < t_.size() ? t_[at_] : 0;
      if ((s != '|' && s != ',') || (separator && s != separator))
        return false;
      separator = s;
      ++at_;
    }
    occurrence();
    return true;
  }
  void occurrence()
  {
    if (at_ < t_.size() && t_[at_] && std::strchr("?*+", t_[at_]))
      ++at_;
  }
  // "<!NOTATION" name, then an external id or a public id alone.
  bool notationDecl()
  {
    if (!space() || !name() || !space())
      return false;
    const bool isPublic = word("PUBLIC");
    if ((!isPublic && !word("SYSTEM")) || !space())
      return false;
    if (!isPublic) {
      if (!literal([](std::string_view) { return true; }))
        return false;
    } else if (!publicLiteral()) {
      return false;
    } else if (const size_t before = at_; !space() || !literal([](std::string_view) { return true; })) {
      at_ = before;
    }
    space();
    return word(">");
  }
  bool subset()
  {
    for (;;) {
      space();
      if (at_ >= t_.size())
        return false;
      if (t_[at_] == ']') {
        ++at_;
        return true;
      }
      if (word("<!ENTITY")) {
        if (!entityDecl())
          return false;
      } else if (word("<!--")) {
        size_t end = t_.find("--", at_);
        if (end == std::string_view::npos || t_.compare(end, 3, "-->") != 0)
          return false;
        at_ = end + 3;
      } else if (word("<?")) {
        std::string target;
        auto isXml = [](const std::string& t) {
          return t.size() == 3 && std::equal(t.begin(), t.end(), "xml", [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
                 });
        };
        if (!name(&target) || isXml(target))
          return false;
        size_t end = t_.find("?>", at_);
        if (end == std::string_view::npos || (end > at_ && !space()))
          return false;
        at_ = end + 2;
      } else if (word("%")) {
        if (!name() || !word(";"))
          return false;
      } else if (lists_ && word("<!ATTLIST")) {
        if (!attlistDecl())
          return false;
      } else if (lists_ && word("<!ELEMENT")) {
        if (!elementDecl())
          return false;
      } else if (lists_ && word("<!NOTATION")) {
        if (!notationDecl())
          return false;
      } else {
        return false;
      }
    }
  }

  std::string_view t_;
  bool lists_;
  size_t at_ = 0;
  // The general entities declared so far, and those of them declared external.
  std::set<std::string> declared_, external_;
};

} // namespace hostsimXmlChars_detail

using namespace hostsimXmlChars_detail;

bool XmlChars::decode(std::string_view text, std::string& out)
{
  auto starts = [&](const char* bytes, size_t n) {
    return text.size() >= n && std::memcmp(text.data(), bytes, n) == 0;
  };
  if (starts("\x00\x00\xFE\xFF", 4) || starts("\xFF\xFE\x00\x00", 4)) {
    decodeUnits(text.substr(4), 4, text[0] == 0, out);
    return true;
  }
  if (starts("\xFE\xFF", 2) || starts("\xFF\xFE", 2)) {
    decodeUnits(text.substr(2), 2, text[0] == '\xFE', out);
    return true;
  }
  // UTF-16 without a mark, recognised by its first '<'.
  if (text.size() >= 4 && ((text[0] == '<' && !text[1] && text[2] && !text[3]) ||
                           (!text[0] && text[1] == '<' && !text[2] && text[3]))) {
    decodeUnits(text, 2, text[0] == 0, out);
    return true;
  }
  const std::string encoding = declaredEncoding(text);
  if (encoding == "iso-8859-1" || encoding == "latin1") {
    out.clear();
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text)
      appendUtf8(out, static_cast<unsigned char>(ch));
    return true;
  }
  return false;
}

bool XmlChars::repair(std::string_view text, std::string& out)
{
  State state;
  return scan(text, &out, state);
}

bool XmlChars::Repair::piece(std::string_view text, bool last, std::string& out, size_t& taken)
{
  return scan(text, &out, state_, last, &taken);
}

bool XmlChars::repairName(std::string& name)
{
  if (std::all_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
    return false; // the XML reader takes ASCII names only where they may stand
  std::string out;
  bool changed = false;
  const auto* s = reinterpret_cast<const unsigned char*>(name.data());
  for (size_t i = 0; i < name.size();) {
    uint32_t c;
    size_t len = utf8At(s + i, name.size() - i, c);
    if (len && (i == 0 ? isNameStart(c) : isNameChar(c))) {
      out.append(name, i, len);
    } else {
      out += kReplacement;
      changed = true;
      if (!len)
        len = invalidLength(s + i, name.size() - i);
    }
    i += len;
  }
  if (changed)
    name.swap(out);
  return changed;
}

bool XmlChars::wellFormedDoctype(std::string_view value, bool lists)
{
  State state;
  return !scan(value, nullptr, state) && Doctype(value, lists).check();
}

size_t XmlChars::pastMarkup(std::string_view t, size_t p)
{
  const size_t npos = std::string_view::npos;
  auto past = [&t](size_t end, size_t length) { return end == npos ? t.size() : end + length; };
  if (t[p] == '"' || t[p] == '\'')
    return past(t.find(t[p], p + 1), 1);
  if (t.compare(p, 4, "<!--") == 0)
    return past(t.find("-->", p + 4), 3);
  if (t.compare(p, 2, "<?") == 0)
    return past(t.find("?>", p + 2), 2);
  return p;
}

} // namespace hostsim
