#include "svg/SvgCss.h"

#include "svg/CssSyntax.h"
#include "svg/SvgNumber.h"
#include "svg/SvgShared.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvgCss_detail {

bool space(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string trim(const std::string& s)
{
  size_t a = 0, b = s.size();
  while (a < b && space(s[a]))
    ++a;
  while (b > a && space(s[b - 1]))
    --b;
  return s.substr(a, b - a);
}

struct Compound;

// One simple selector of a compound: #id, .class, [attr op value], or a pseudo-class.
struct Simple
{
  enum Kind
  {
    Id,
    Class,
    Attr,
    Root,
    Empty,
    Nth,  // :nth-child and its kin: a n + b, counted from the end and/or among the same type
    Only, // :only-child, :only-of-type: both first and last (among the same type)
    Not,
  } kind = Id;
  std::string name, value;
  char op = 0; // attribute: 0 present, '=', '~', '|', '^', '$', '*'
  int32_t a = 0, b = 0;
  bool fromEnd = false, ofType = false;
  std::vector<Compound> inner; // :not()

  static Simple of(Kind kind, std::string name)
  {
    Simple s;
    s.kind = kind;
    s.name = std::move(name);
    return s;
  }
};

struct Compound
{
  std::string type; // empty: any element
  std::vector<Simple> simples;
};

struct Selector
{
  std::vector<Compound> compounds; // left to right
  std::vector<char> combinators;   // between compound i and i + 1: ' ', '>', '+', '~'
  int specificity = 0;
};

using Declaration = CssSyntax::Declaration;

struct Rule
{
  Selector selector;
  size_t order;
  const std::vector<Declaration>* declarations;
};

class SelectorParser
{
public:
  explicit SelectorParser(std::string s, int nesting = 0) : s_(std::move(s)), nesting_(nesting) {}

  // False when the selector uses anything not supported, or nests or chains past the limits.
  bool parse(Selector& out)
  {
    skipSpace();
    while (true) {
      Compound c;
      if (!compound(c, out.specificity))
        return false;
      out.compounds.push_back(std::move(c));
      if (out.compounds.size() > SvgCss::kMaxCompounds) {
        limit_ = "is made of more than " + std::to_string(SvgCss::kMaxCompounds) + " compound selectors";
        return false;
      }
      bool hadSpace = skipSpace();
      if (p_ == s_.size())
        return true;
      char comb = ' ';
      if (s_[p_] == '>' || s_[p_] == '+' || s_[p_] == '~') {
        comb = s_[p_++];
        skipSpace();
      } else if (!hadSpace) {
        return false;
      }
      out.combinators.push_back(comb);
    }
  }

  // What the selector passed when parse failed on a limit: empty when it did not.
  const std::string& limitPassed() const { return limit_; }
  // Whether parse failed on valid CSS that names a state or part no drawing at rest has (":hover",
  // "::before"): such a selector matches nothing, where one that is not CSS spoils its whole rule.
  bool unmatched() const { return unmatched_; }

private:
  bool skipSpace()
  {
    size_t from = p_;
    while (p_ < s_.size() && space(s_[p_]))
      ++p_;
    return p_ > from;
  }
  static bool nameChar(char c)
  {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  // A name, each character after a backslash taken as it stands (the text comes so from CssSyntax).
  std::string name()
  {
    std::string n;
    while (p_ < s_.size()) {
      if (s_[p_] == '\\' && p_ + 1 < s_.size())
        ++p_;
      else if (!nameChar(s_[p_]))
        break;
      n += s_[p_++];
    }
    return n;
  }
  // Where the text from i reaches one of the characters of stop outside brackets, parentheses, strings
  // and escapes (or where a parenthesis closes one it did not open); npos when it does not.
  size_t argumentEnd(size_t i, const char* stop) const
  {
    int depth = 0;
    for (; i < s_.size(); ++i) {
      const char c = s_[i];
      if (c == '\\') {
        ++i;
      } else if (c == '"' || c == '\'') {
        i = stringEnd(i);
        if (i == std::string::npos)
          return i;
        --i;
      } else if (depth == 0 && c && std::strchr(stop, c)) {
        return i;
      } else if (c == '(' || c == '[') {
        ++depth;
      } else if (c == ')' || c == ']') {
        if (--depth < 0)
          return i;
      }
    }
    return std::string::npos;
  }
  // Where the quoted string that starts at i ends (past its closing quote), npos when it does not.
  size_t stringEnd(size_t i) const
  {
    const char quote = s_[i];
    for (++i; i < s_.size(); ++i) {
      if (s_[i] == '\\')
        ++i;
      else if (s_[i] == quote)
        return i + 1;
    }
    return std::string::npos;
  }
  // What the quoted string that starts at i and ends before end holds.
  std::string stringValue(size_t i, size_t end) const
  {
    std::string v;
    for (++i; i + 1 < end; ++i) {
      if (s_[i] == '\\')
        ++i;
      v += s_[i];
    }
    return v;
  }
  bool compound(Compound& c, int& specificity)
  {
    bool any = false;
    if (p_ < s_.size() && s_[p_] == '*') {
      ++p_;
      any = true;
    } else if (p_ < s_.size() && nameChar(s_[p_])) {
      c.type = name();
      specificity += 1;
      any = true;
    }
    while (p_ < s_.size()) {
      char k = s_[p_];
      if (k == '#' || k == '.') {
        ++p_;
        Simple s = Simple::of(k == '#' ? Simple::Id : Simple::Class, name());
        if (s.name.empty())
          return false;
        specificity += k == '#' ? 10000 : 100;
        c.simples.push_back(std::move(s));
      } else if (k == '[') {
        ++p_;
        skipSpace();
        Simple s = Simple::of(Simple::Attr, name());
        skipSpace();
        if (s.name.empty() || p_ >= s_.size())
          return false;
        if (s_[p_] != ']') {
          if (std::strchr("~|^$*", s_[p_]) && p_ + 1 < s_.size() && s_[p_ + 1] == '=')
            s.op = s_[p_++];
          else if (s_[p_] == '=')
            s.op = '=';
          else
            return false;
          ++p_;
          skipSpace();
          if (p_ < s_.size() && (s_[p_] == '"' || s_[p_] == '\'')) {
            const size_t end = stringEnd(p_);
            if (end == std::string::npos)
              return false;
            s.value = stringValue(p_, end);
            p_ = end;
          } else {
            s.value = name();
          }
          skipSpace();
          if (p_ >= s_.size() || s_[p_] != ']')
            return false;
        }
        ++p_;
        specificity += 100;
        c.simples.push_back(std::move(s));
      } else if (k == ':') {
        ++p_;
        const bool element = p_ < s_.size() && s_[p_] == ':';
        if (element)
          ++p_;
        std::string n = name();
        std::transform(n.begin(), n.end(), n.begin(),
                       [](char ch) { return static_cast<char>(std::tolower(ch)); });
        std::string arg;
        bool call = p_ < s_.size() && s_[p_] == '(';
        if (call) {
          const size_t from = ++p_;
          p_ = argumentEnd(p_, ")");
          if (p_ >= s_.size())
            return false;
          arg = trim(s_.substr(from, p_ - from));
          ++p_;
        }
        if (element || known(n, call, false)) {
          unmatched_ = unmatched_ || known(n, call, element);
          return false;
        }
        Simple s = Simple::of(Simple::Root, n);
        if (!call && n == "root") {
          s.kind = Simple::Root;
        } else if (!call && n == "empty") {
          s.kind = Simple::Empty;
        } else if (call && n == "not") {
          s.kind = Simple::Not;
          // A list of compounds; its most specific one counts.
          if (nesting_ >= SvgCss::kMaxNesting) {
            limit_ = "nests :not() more than " + std::to_string(SvgCss::kMaxNesting) + " levels deep";
            return false;
          }
          int best = 0;
          const SelectorParser list(arg);
          for (size_t from = 0; from <= arg.size();) {
            const size_t i = std::min(list.argumentEnd(from, ","), arg.size());
            SelectorParser inner(trim(arg.substr(from, i - from)), nesting_ + 1);
            Selector sel;
            if (!inner.parse(sel) || sel.compounds.size() != 1) {
              limit_ = std::move(inner.limit_);
              unmatched_ = inner.unmatched_ && sel.compounds.size() <= 1;
              return false;
            }
            best = std::max(best, sel.specificity);
            s.inner.push_back(std::move(sel.compounds[0]));
            from = i + 1;
          }
          specificity += best;
          c.simples.push_back(std::move(s));
          any = true;
          continue;
        } else if (!nth(n, call, arg, s)) {
          return false;
        }
        specificity += 100;
        c.simples.push_back(std::move(s));
      } else {
        break;
      }
      any = true;
    }
    return any;
  }
  // The pseudo-classes of states and of what a document at rest has not (links, focus, language): they
  // match nothing here.
  static bool dynamic(const std::string& n, bool call)
  {
    static const std::unordered_set<std::string> states = {"hover",         "active",
                                                           "focus",         "focus-within",
                                                           "focus-visible", "visited",
                                                           "link",          "any-link",
                                                           "local-link",    "target",
                                                           "target-within", "scope",
                                                           "checked",       "disabled",
                                                           "enabled",       "indeterminate",
                                                           "default",       "valid",
                                                           "invalid",       "in-range",
                                                           "out-of-range",  "required",
                                                           "optional",      "read-only",
                                                           "read-write",    "placeholder-shown",
                                                           "autofill",      "user-valid",
                                                           "user-invalid",  "blank",
                                                           "defined",       "fullscreen",
                                                           "modal",         "picture-in-picture",
                                                           "playing",       "paused",
                                                           "current",       "past",
                                                           "future"};
    static const std::unordered_set<std::string> functions = {"lang", "dir",     "is",      "where",
                                                              "has",  "current", "nth-col", "nth-last-col"};
    return call ? functions.count(n) > 0 : states.count(n) > 0;
  }
  // Whether a pseudo-class or pseudo-element is CSS (one that is not spoils its rule).
  static bool known(const std::string& n, bool call, bool element)
  {
    static const std::unordered_set<std::string> legacy = {"before", "after", "first-line", "first-letter"};
    static const std::unordered_set<std::string> elements = {
        "before",        "after",          "first-line", "first-letter", "selection",
        "marker",        "placeholder",    "backdrop",   "cue",          "file-selector-button",
        "grammar-error", "spelling-error", "target-text"};
    static const std::unordered_set<std::string> elementFunctions = {"part", "slotted", "highlight", "cue"};
    if (element)
      return call ? elementFunctions.count(n) > 0 : elements.count(n) > 0;
    return (!call && legacy.count(n)) || dynamic(n, call);
  }
  // The structural pseudo-classes as a n + b counts. False for one not supported, or whose a n + b is
  // not one.
  static bool nth(const std::string& n, bool call, const std::string& arg, Simple& s)
  {
    s.kind = Simple::Nth;
    s.ofType = n.find("of-type") != std::string::npos;
    s.fromEnd = n.find("last") != std::string::npos;
    if (!call) {
      if (n == "first-child" || n == "last-child" || n == "first-of-type" || n == "last-of-type") {
        s.a = 0, s.b = 1;
        return true;
      }
      if (n == "only-child" || n == "only-of-type") {
        s.kind = Simple::Only;
        return true;
      }
      return false;
    }
    if (n != "nth-child" && n != "nth-last-child" && n != "nth-of-type" && n != "nth-last-of-type")
      return false;
    return anPlusB(arg, s.a, s.b);
  }
  // "odd", "even", "B", "An", "An+B", "An - B", with A as "", "+" or "-" for one; white space only around
  // the sign between its two parts. Numbers past 32 bits are held at the nearest end of that range, as
  // the renderer's library reads them.
  static bool anPlusB(const std::string& arg, int32_t& a, int32_t& b)
  {
    std::string t;
    for (char c : arg)
      t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "odd") {
      a = 2, b = 1;
      return true;
    }
    if (t == "even") {
      a = 2, b = 0;
      return true;
    }
    size_t p = 0;
    // An integer at p, with a sign when signed allows one, held within 32 bits.
    auto integer = [&](bool signedOne, int32_t& out) {
      bool negative = false;
      if (signedOne && p < t.size() && (t[p] == '+' || t[p] == '-'))
        negative = t[p++] == '-';
      const size_t from = p;
      int64_t v = 0;
      for (; p < t.size() && t[p] >= '0' && t[p] <= '9'; ++p)
        v = std::min<int64_t>(v * 10 + (t[p] - '0'), int64_t(1) << 32);
      v = negative ? -v : v;
      out = static_cast<int32_t>(
          std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
      return p > from;
    };
    const size_t at = t.find('n');
    if (at == std::string::npos) {
      a = 0;
      return integer(true, b) && p == t.size();
    }
    const std::string head = t.substr(0, at);
    if (head.empty() || head == "+")
      a = 1;
    else if (head == "-")
      a = -1;
    else if (!integer(true, a) || p != at)
      return false;
    p = at + 1;
    while (p < t.size() && space(t[p]))
      ++p;
    b = 0;
    if (p == t.size())
      return true;
    if (t[p] != '+' && t[p] != '-')
      return false;
    const bool negative = t[p++] == '-';
    while (p < t.size() && space(t[p]))
      ++p;
    if (!integer(false, b) || p != t.size())
      return false;
    if (negative)
      b = -b; // b is not negative here: its negation is within 32 bits
    return true;
  }

  std::string s_;
  size_t p_ = 0;
  int nesting_;
  std::string limit_;
  bool unmatched_ = false;
};

pugi::xml_node elementParent(const pugi::xml_node& n)
{
  pugi::xml_node p = n.parent();
  return p && p.type() == pugi::node_element ? p : pugi::xml_node();
}

pugi::xml_node previousElement(pugi::xml_node n)
{
  for (n = n.previous_sibling(); n; n = n.previous_sibling())
    if (n.type() == pugi::node_element)
      return n;
  return {};
}

bool hasWord(std::string_view list, const std::string& word, const char* separators)
{
  size_t i = 0;
  while (i < list.size()) {
    size_t end = list.find_first_of(separators, i);
    if (end == std::string_view::npos)
      end = list.size();
    if (end - i == word.size() && list.compare(i, end - i, word) == 0)
      return true;
    i = end + 1;
  }
  return false;
}

// How a selector's compounds up to one failed on an element, and what that says of the others the search
// would try next: the search stops as soon as no other can match, so that a selector of many
// compounds over a deep tree takes time in proportion to the two, not to their combinations.
enum class Match
{
  yes,
  notHere,         // an element before it or above it may still match
  noSiblingBefore, // no element before it among its siblings can match, an element above it may
  nowhere,         // no element above it or before it can match
};

// Whether pos is a n + b for some n >= 0, counted in 32 bits as the renderer's library counts: where pos - b
// or its quotient by a does not fit, nothing matches.
bool nthMatches(int32_t a, int32_t b, long pos)
{
  const int64_t k = int64_t(pos) - b;
  if (k < std::numeric_limits<int32_t>::min() || k > std::numeric_limits<int32_t>::max())
    return false;
  if (a == 0 || (a == -1 && k == std::numeric_limits<int32_t>::min()))
    return k == 0;
  const int64_t n = k / a;
  return n >= 0 && n * a == k;
}

// Matches selectors against the elements of one tree, keeping what each match learns that others would
// learn again: the places of elements among their siblings (counted once per parent), the words of long
// class lists, and how far a search through earlier siblings got. So the work grows with the tree and
// the matches, not with their product.
class Matcher
{
public:
  // The places of an element among its element siblings, 1 at the start (or the end): among all of them,
  // and among those of its type.
  struct Places
  {
    long first = 1, last = 1, firstOfType = 1, lastOfType = 1;
    long of(bool fromEnd, bool ofType) const
    {
      return fromEnd ? (ofType ? lastOfType : last) : (ofType ? firstOfType : first);
    }
  };

  const Places& places(const pugi::xml_node& e)
  {
    if (auto it = places_.find(e.internal_object()); it != places_.end())
      return it->second;
    pugi::xml_node parent = elementParent(e);
    if (!parent)
      return places_[e.internal_object()];
    std::vector<pugi::xml_node> children;
    std::unordered_map<std::string_view, long> ofType;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) {
        children.push_back(c);
        Places& p = places_[c.internal_object()];
        p.first = static_cast<long>(children.size());
        p.firstOfType = ++ofType[c.name()];
      }
    for (pugi::xml_node& c : children) {
      Places& p = places_[c.internal_object()];
      p.last = static_cast<long>(children.size()) - p.first + 1;
      p.lastOfType = ofType[c.name()] - p.firstOfType + 1;
    }
    return places_[e.internal_object()];
  }

  // Whether the white-space separated list of the attribute holds word.
  bool hasListed(const pugi::xml_attribute& a, const std::string& word)
  {
    const std::string_view list = a.value();
    if (list.size() < 256)
      return hasWord(list, word, " \t\r\n\f");
    auto it = words_.find(a.internal_object());
    if (it == words_.end()) {
      it = words_.emplace(a.internal_object(), std::unordered_set<std::string_view>()).first;
      const std::string_view v(list);
      for (size_t i = 0; i < v.size();) {
        size_t end = v.find_first_of(" \t\r\n\f", i);
        if (end == std::string_view::npos)
          end = v.size();
        if (end > i)
          it->second.insert(v.substr(i, end - i));
        i = end + 1;
      }
    }
    return it->second.count(word) > 0;
  }

  // The attribute of e by its name: an element of many has them looked up in an index made once.
  pugi::xml_attribute attribute(const pugi::xml_node& e, const std::string& name)
  {
    pugi::xml_attribute a = e.first_attribute();
    for (int n = 0; a && n < 16; a = a.next_attribute(), ++n)
      if (!std::strcmp(a.name(), name.c_str()))
        return a;
    if (!a)
      return {};
    auto it = attributes_.find(e.internal_object());
    if (it == attributes_.end()) {
      it = attributes_
               .emplace(e.internal_object(), std::unordered_map<std::string_view, pugi::xml_attribute>())
               .first;
      for (pugi::xml_attribute x : e.attributes())
        it->second.emplace(x.name(), x); // the first of a name, as a lookup by name finds it
    }
    auto found = it->second.find(name);
    return found == it->second.end() ? pugi::xml_attribute() : found->second;
  }

  bool matches(const pugi::xml_node& e, const Simple& s)
  {
    switch (s.kind) {
    case Simple::Id:
      return s.name == own(e).id;
    case Simple::Class: {
      const Own& o = own(e);
      return o.longClasses ? hasListed(attribute(e, "class"), s.name)
                           : std::find(o.classes.begin(), o.classes.end(), s.name) != o.classes.end();
    }
    case Simple::Attr: {
      pugi::xml_attribute a = attribute(e, s.name);
      if (!a)
        return false;
      std::string_view v = a.value();
      switch (s.op) {
      case 0:
        return true;
      case '=':
        return v == s.value;
      case '~':
        return hasListed(a, s.value);
      case '|':
        return v == s.value || (v.size() > s.value.size() && v.compare(0, s.value.size(), s.value) == 0 &&
                                v[s.value.size()] == '-');
      case '^':
        return !s.value.empty() && v.compare(0, s.value.size(), s.value) == 0;
      case '$':
        return !s.value.empty() && v.size() >= s.value.size() &&
               v.compare(v.size() - s.value.size(), s.value.size(), s.value) == 0;
      case '*':
        return !s.value.empty() && v.find(s.value) != std::string_view::npos;
      }
      return false;
    }
    case Simple::Root:
      return e.parent().type() == pugi::node_document;
    case Simple::Empty:
      for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element ||
            ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && *c.value()))
          return false;
      return true;
    case Simple::Nth:
      return nthMatches(s.a, s.b, places(e).of(s.fromEnd, s.ofType));
    case Simple::Only:
      return places(e).of(false, s.ofType) == 1 && places(e).of(true, s.ofType) == 1;
    case Simple::Not:
      return std::none_of(s.inner.begin(), s.inner.end(), [&](const Compound& c) { return matches(e, c); });
    }
    return false;
  }

  bool matches(const pugi::xml_node& e, const Compound& c)
  {
    if (!c.type.empty() && c.type != e.name())
      return false;
    return std::all_of(c.simples.begin(), c.simples.end(), [&](const Simple& s) { return matches(e, s); });
  }

  // Whether e matches compounds[0..i] with compound i on e itself.
  Match matchesUpTo(const pugi::xml_node& e, const Selector& sel, size_t i)
  {
    if (!matches(e, sel.compounds[i]))
      return Match::notHere;
    if (i == 0)
      return Match::yes;
    switch (sel.combinators[i - 1]) {
    case '>': {
      // Its siblings share the parent: where the parent fails, they fail.
      pugi::xml_node p = elementParent(e);
      const Match m = p ? matchesUpTo(p, sel, i - 1) : Match::nowhere;
      return m == Match::yes || m == Match::nowhere ? m : Match::noSiblingBefore;
    }
    case '+': {
      pugi::xml_node p = previousElement(e);
      return p ? matchesUpTo(p, sel, i - 1) : Match::noSiblingBefore;
    }
    case '~':
      return siblingsBefore(e, sel, i);
    default:
      for (pugi::xml_node p = elementParent(e); p; p = elementParent(p))
        if (Match m = matchesUpTo(p, sel, i - 1); m == Match::yes || m == Match::nowhere)
          return m;
      return Match::nowhere;
    }
  }

private:
  // What the siblings before e say of compounds[0..i-1] (combined to i by '~'). The answer for the last
  // element asked is kept: elements are asked in document order, so the search from the next sibling
  // stops where it reaches that one, and each run of siblings is walked once per selector.
  Match siblingsBefore(const pugi::xml_node& e, const Selector& sel, size_t i)
  {
    const auto key = std::make_pair(&sel, i);
    if (auto it = before_.find(key); it != before_.end() && it->second.first == e.internal_object())
      return it->second.second;
    Match m = Match::noSiblingBefore;
    for (pugi::xml_node p = previousElement(e); p; p = previousElement(p)) {
      if (Match here = matchesUpTo(p, sel, i - 1); here != Match::notHere) {
        m = here;
        break;
      }
      if (auto it = before_.find(key); it != before_.end() && it->second.first == p.internal_object()) {
        m = it->second.second;
        break;
      }
    }
    before_[key] = {e.internal_object(), m};
    return m;
  }

  std::unordered_map<const void*, Places> places_;
  std::unordered_map<const void*, std::unordered_map<std::string_view, pugi::xml_attribute>> attributes_;
  std::unordered_map<const void*, std::unordered_set<std::string_view>> words_;
  std::map<std::pair<const Selector*, size_t>, std::pair<const void*, Match>> before_;

  // The id and classes of the element asked last: one element is asked about by every rule in a row.
  struct Own
  {
    const void* element = nullptr;
    std::string_view id;
    std::vector<std::string_view> classes;
    bool longClasses = false;
  };
  const Own& own(const pugi::xml_node& e)
  {
    if (own_.element == e.internal_object())
      return own_;
    own_.element = e.internal_object();
    own_.id = attribute(e, "id").value();
    own_.classes.clear();
    const std::string_view list = attribute(e, "class").value();
    own_.longClasses = list.size() >= 256;
    for (size_t i = 0; !own_.longClasses && i < list.size();) {
      size_t end = list.find_first_of(" \t\r\n\f", i);
      if (end == std::string_view::npos)
        end = list.size();
      if (end > i)
        own_.classes.push_back(list.substr(i, end - i));
      i = end + 1;
    }
    return own_;
  }
  Own own_;
};

struct Sheet
{
  std::vector<std::vector<Declaration>> blocks;
  std::vector<Rule> rules;
};

// The rules of the sheets' texts, each selector of a list a rule of its own, in the order written; each
// text is a sheet of its own, so one left broken does not reach into the next. At-rules are not read
// (their rules are for other media and states). A list with a member that is not CSS is dropped whole,
// as renderers drop it; a member naming a state (":hover") matches nothing.
bool readSheets(const std::vector<std::string>& texts, Sheet& sheet, std::string& error)
{
  // Blocks are referred to by index until every rule is read, as the vector grows.
  std::vector<std::pair<Selector, size_t>> pending;
  for (const std::string& text : texts)
    for (CssSyntax::Rule& rule : CssSyntax::rules(text)) {
      std::vector<Selector> selectors;
      bool valid = true;
      for (const std::string& one : rule.selectors) {
        Selector sel;
        SelectorParser parser(one);
        if (!one.empty() && parser.parse(sel)) {
          selectors.push_back(std::move(sel));
        } else if (!parser.limitPassed().empty()) {
          error = "a selector of the style sheet " + parser.limitPassed();
          return false;
        } else if (one.empty() || !parser.unmatched()) {
          valid = false;
          break;
        }
      }
      if (!valid || selectors.empty())
        continue;
      sheet.blocks.push_back(std::move(rule.declarations));
      for (Selector& sel : selectors)
        pending.emplace_back(std::move(sel), sheet.blocks.size() - 1);
    }
  for (auto& [selector, block] : pending)
    sheet.rules.push_back({std::move(selector), sheet.rules.size(), &sheet.blocks[block]});
  return true;
}

std::string styleText(const pugi::xml_node& style)
{
  std::string text;
  for (pugi::xml_node c : style.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      text += c.value();
  return text;
}

// Rules by the start ("^=", "|=") or the reversed end ("$=") of an attribute's value, as paths through
// a tree of characters: an element's value, walked along it, meets each rule whose text it starts
// (or ends) with, in steps as many as its characters.
struct Affixes
{
  std::unordered_map<uint64_t, uint32_t> next{}; // (node << 8 | character) -> node
  std::vector<std::vector<Rule*>> rules = std::vector<std::vector<Rule*>>(1);
  void add(std::string_view text, bool reversed, Rule* r)
  {
    uint32_t at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = text[reversed ? text.size() - 1 - i : i];
      auto [it, added] = next.emplace(uint64_t(at) << 8 | c, static_cast<uint32_t>(rules.size()));
      if (added)
        rules.emplace_back();
      at = it->second;
    }
    rules[at].push_back(r);
  }
  template <typename F> void each(std::string_view text, bool reversed, F&& consider) const
  {
    uint32_t at = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = text[reversed ? text.size() - 1 - i : i];
      auto it = next.find(uint64_t(at) << 8 | c);
      if (it == next.end())
        return;
      at = it->second;
      consider(rules[at]);
    }
  }
};

// Rules filed by the most selective part of their last compound (its id, a class, an attribute's
// value, the start or end of an attribute's value, its place among its siblings with its type, its type,
// an attribute's name), so that each element tries the rules that may match it, not all of them. Rules
// of none of these (a "*" alone, a substring "*=" without a type) are tried on every element.
class Index
{
public:
  explicit Index(std::vector<Rule>& rules)
  {
    for (Rule& r : rules) {
      const Compound& last = r.selector.compounds.back();
      auto find = [&](auto&& kind) { return std::find_if(last.simples.begin(), last.simples.end(), kind); };
      auto id = find([](const Simple& s) { return s.kind == Simple::Id; });
      auto cls = find([](const Simple& s) { return s.kind == Simple::Class; });
      auto equal = find([](const Simple& s) { return s.kind == Simple::Attr && s.op == '='; });
      auto affix = find([](const Simple& s) {
        return s.kind == Simple::Attr && (s.op == '^' || s.op == '|' || s.op == '$') && !s.value.empty();
      });
      auto place = find([](const Simple& s) { return s.kind == Simple::Nth && s.a == 0; });
      auto attribute = find([](const Simple& s) { return s.kind == Simple::Attr; });
      if (id != last.simples.end()) {
        byKey_["#" + id->name].push_back(&r);
      } else if (cls != last.simples.end()) {
        byKey_["." + cls->name].push_back(&r);
      } else if (equal != last.simples.end()) {
        byKey_["[" + equal->name + "=" + equal->value].push_back(&r);
        attributeKeys_.insert(equal->name);
      } else if (affix != last.simples.end()) {
        auto& both = affixes_[affix->name];
        (affix->op == '$' ? both.second : both.first).add(affix->value, affix->op == '$', &r);
        attributeKeys_.insert(affix->name);
      } else if (place != last.simples.end()) {
        byKey_[nthKey(last.type, place->fromEnd, place->ofType, place->b)].push_back(&r);
        placeKeys_ = true;
      } else if (!last.type.empty()) {
        byKey_[last.type].push_back(&r);
      } else if (attribute != last.simples.end()) {
        byKey_["[" + attribute->name].push_back(&r);
        attributeKeys_.insert(attribute->name);
      } else {
        rest_.push_back(&r);
      }
    }
  }

  // The rules that match e; in cascade order (by specificity, then as written) when ordered.
  void matching(const pugi::xml_node& e, Matcher& matcher, std::vector<const Rule*>& matched,
                bool ordered = true)
  {
    matched.clear();
    auto consider = [&](const std::vector<Rule*>& rules) {
      for (const Rule* r : rules)
        if (matcher.matchesUpTo(e, r->selector, r->selector.compounds.size() - 1) == Match::yes)
          matched.push_back(r);
    };
    if (auto it = byKey_.find(e.name()); it != byKey_.end())
      consider(it->second);
    if (const char* id = e.attribute("id").value(); *id)
      if (auto it = byKey_.find(key_.assign("#").append(id)); it != byKey_.end())
        consider(it->second);
    std::string_view classes = e.attribute("class").value();
    seen_.clear();
    for (size_t i = 0; i < classes.size();) {
      size_t end = classes.find_first_of(" \t\r\n\f", i);
      if (end == std::string_view::npos)
        end = classes.size();
      const std::string_view word = classes.substr(i, end - i);
      i = end + 1;
      if (!word.empty() && seen_.insert(word).second)
        if (auto it = byKey_.find(key_.assign(".").append(word)); it != byKey_.end())
          consider(it->second);
    }
    if (placeKeys_) {
      const Matcher::Places& places = matcher.places(e);
      for (bool fromEnd : {false, true})
        for (bool ofType : {false, true})
          for (std::string_view type : {std::string_view(e.name()), std::string_view()})
            if (auto it = byKey_.find(nthKey(type, fromEnd, ofType, places.of(fromEnd, ofType)));
                it != byKey_.end())
              consider(it->second);
    }
    if (!attributeKeys_.empty())
      for (pugi::xml_attribute a : e.attributes()) {
        if (!attributeKeys_.count(a.name()))
          continue;
        key_.assign("[").append(a.name());
        if (auto it = byKey_.find(key_); it != byKey_.end())
          consider(it->second);
        key_.append("=").append(a.value());
        if (auto it = byKey_.find(key_); it != byKey_.end())
          consider(it->second);
        if (auto it = affixes_.find(a.name()); it != affixes_.end()) {
          it->second.first.each(a.value(), false, consider);
          it->second.second.each(a.value(), true, consider);
        }
      }
    consider(rest_);
    // Rules of one kind come in order: many that match alike (a sheet of broad rules) need no sort.
    auto before = [](const Rule* a, const Rule* b) {
      return a->selector.specificity != b->selector.specificity
                 ? a->selector.specificity < b->selector.specificity
                 : a->order < b->order;
    };
    if (ordered && !std::is_sorted(matched.begin(), matched.end(), before))
      std::sort(matched.begin(), matched.end(), before);
  }

private:
  static std::string nthKey(std::string_view type, bool fromEnd, bool ofType, long b)
  {
    return std::string(type) + ":" + (fromEnd ? "l" : "f") + (ofType ? "t" : "c") + std::to_string(b);
  }

  std::unordered_map<std::string, std::vector<Rule*>> byKey_;
  std::unordered_set<std::string> attributeKeys_;
  // Sibling places are counted only when a rule is filed under one.
  bool placeKeys_ = false;
  std::unordered_map<std::string, std::pair<Affixes, Affixes>> affixes_; // by attribute name: starts, ends
  std::vector<Rule*> rest_;
  std::string key_;
  std::unordered_set<std::string_view> seen_;
};

// The style sheets under svg (style elements of CSS) and every element, svg first.
void collect(pugi::xml_node svg, std::vector<pugi::xml_node>& styles, std::vector<pugi::xml_node>& elements)
{
  struct Finder : pugi::xml_tree_walker
  {
    std::vector<pugi::xml_node>* styles;
    std::vector<pugi::xml_node>* elements;
    bool for_each(pugi::xml_node& n) override
    {
      if (n.type() != pugi::node_element)
        return true;
      elements->push_back(n);
      const char* type = n.attribute("type").value();
      if (!std::strcmp(n.name(), "style") && (!*type || !std::strcmp(type, "text/css")))
        styles->push_back(n);
      return true;
    }
  } finder;
  finder.styles = &styles;
  finder.elements = &elements;
  elements.push_back(svg);
  svg.traverse(finder);
}

// The sheets under svg, read, and every element, svg first; false with the reason for a sheet past the
// limits. any tells whether the drawing has a sheet.
bool readDrawing(pugi::xml_node svg, std::vector<pugi::xml_node>& elements, Sheet& sheet, bool& any,
                 std::string& error)
{
  std::vector<pugi::xml_node> styles;
  collect(svg, styles, elements);
  any = !styles.empty();
  std::vector<std::string> texts;
  for (const pugi::xml_node& s : styles)
    texts.push_back(styleText(s));
  return readSheets(texts, sheet, error);
}

// Which rules an element matched, as a count and the sums of each rule's tags. The tags are random and
// unknown outside this process, so no drawing can choose two sets of rules whose digests agree: two sets
// that differ agree with the odds of two random 128-bit numbers. Sums, not an exclusive or: a tag counted
// twice does not cancel out.
struct RuleDigest
{
  uint32_t count = 0;
  uint64_t bits[2] = {0, 0};

  void add(size_t order)
  {
    static const std::array<uint64_t, 4> key = [] {
      std::random_device device;
      std::array<uint64_t, 4> k{};
      for (uint64_t& v : k)
        v = (uint64_t(device()) << 32) ^ device();
      return k;
    }();
    // Two rounds of a 64-bit finaliser keyed at each: a different permutation of the orders for each half.
    auto mix = [](uint64_t x) {
      x ^= x >> 30;
      x *= 0xbf58476d1ce4e5b9ULL;
      x ^= x >> 27;
      x *= 0x94d049bb133111ebULL;
      return x ^ (x >> 31);
    };
    ++count;
    bits[0] += mix(mix(order ^ key[0]) ^ key[1]);
    bits[1] += mix(mix(order ^ key[2]) ^ key[3]);
  }
  bool sameAs(const SheetMatch& m) const
  {
    return count == m.ruleCount && bits[0] == m.ruleDigest[0] && bits[1] == m.ruleDigest[1];
  }
};

// Property names seen, by name: a few are looked through, many hashed.
class Names
{
public:
  void clear()
  {
    few_.clear();
    many_.clear();
  }
  // Whether name is new, which it is not afterwards.
  bool add(std::string_view name)
  {
    if (many_.empty()) {
      if (std::find(few_.begin(), few_.end(), name) != few_.end())
        return false;
      few_.push_back(name);
      if (few_.size() > 16)
        many_.insert(few_.begin(), few_.end());
      return true;
    }
    return many_.insert(name).second;
  }
  bool has(std::string_view name) const
  {
    return many_.empty() ? std::find(few_.begin(), few_.end(), name) != few_.end() : many_.count(name) > 0;
  }

private:
  std::vector<std::string_view> few_;
  std::unordered_set<std::string_view> many_;
};

// Properties an element takes from its parent when nothing sets them; the rest start from a value of
// their own (below, those a drawing may set).
bool inherited(const std::string& property)
{
  static const std::unordered_set<std::string> names = {"clip-rule",
                                                        "color",
                                                        "color-interpolation",
                                                        "color-interpolation-filters",
                                                        "color-rendering",
                                                        "cursor",
                                                        "direction",
                                                        "fill",
                                                        "fill-opacity",
                                                        "fill-rule",
                                                        "font",
                                                        "font-family",
                                                        "font-size",
                                                        "font-size-adjust",
                                                        "font-stretch",
                                                        "font-style",
                                                        "font-variant",
                                                        "font-weight",
                                                        "glyph-orientation-horizontal",
                                                        "glyph-orientation-vertical",
                                                        "image-rendering",
                                                        "kerning",
                                                        "letter-spacing",
                                                        "line-height",
                                                        "marker",
                                                        "marker-start",
                                                        "marker-mid",
                                                        "marker-end",
                                                        "paint-order",
                                                        "pointer-events",
                                                        "shape-rendering",
                                                        "stroke",
                                                        "stroke-dasharray",
                                                        "stroke-dashoffset",
                                                        "stroke-linecap",
                                                        "stroke-linejoin",
                                                        "stroke-miterlimit",
                                                        "stroke-opacity",
                                                        "stroke-width",
                                                        "text-anchor",
                                                        "text-rendering",
                                                        "visibility",
                                                        "white-space",
                                                        "word-spacing",
                                                        "writing-mode"};
  return names.count(property) > 0;
}

const char* initialValue(const std::string& property)
{
  static const std::unordered_map<std::string, const char*> values = {{"opacity", "1"},
                                                                      {"display", "inline"},
                                                                      {"clip-path", "none"},
                                                                      {"mask", "none"},
                                                                      {"filter", "none"},
                                                                      {"mix-blend-mode", "normal"},
                                                                      {"isolation", "auto"},
                                                                      {"overflow", "visible"},
                                                                      {"stop-color", "black"},
                                                                      {"stop-opacity", "1"},
                                                                      {"flood-color", "black"},
                                                                      {"flood-opacity", "1"},
                                                                      {"lighting-color", "white"},
                                                                      {"baseline-shift", "baseline"},
                                                                      {"dominant-baseline", "auto"},
                                                                      {"alignment-baseline", "auto"},
                                                                      {"text-decoration", "none"},
                                                                      {"unicode-bidi", "normal"},
                                                                      {"vector-effect", "none"},
                                                                      {"mask-type", "luminance"},
                                                                      {"transform", "none"}};
  auto it = values.find(property);
  return it == values.end() ? nullptr : it->second;
}

// The declaration of a property a style text gives it, or null: of those the renderer takes, the last
// marked important, else the last.
const Declaration* declared(const std::vector<Declaration>& list, const std::string& property)
{
  const Declaration* found = nullptr;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->name == property && it->taken) {
      if (it->important)
        return &*it;
      if (!found)
        found = &*it;
    }
  return found;
}

// The style that makes an element whose rules have changed since it was read look as it was read: its own
// style as written (base; or as the program wrote it since), then what it holds now (its style as read
// with the rules settled in, and the paint written since) where base does not say the same, and for what
// a rule that now reaches it sets that it did not hold, its presentation attribute, else what it would
// take without the rule (inherit, or the property's first value). Its attributes stay as they are. Where
// such a rule marks the property important, or base does, the declaration is written twice: important,
// which wins over the rule, then plain, for a renderer that reads no "!important" in a style (Qt's reads
// such a declaration as a value it cannot draw, and takes the last one it can).
std::string styleAgainst(const pugi::xml_node& e, const std::string& base,
                         const std::vector<const Rule*>& rules, Names& names)
{
  // What the rules that reach it now set, and which of it they mark important.
  names.clear();
  std::vector<std::string_view> ruled;
  std::unordered_set<std::string_view> important;
  for (const Rule* r : rules)
    for (const Declaration& d : *r->declarations)
      if (d.taken) {
        if (names.add(d.name))
          ruled.push_back(d.name);
        if (d.important)
          important.insert(d.name);
      }
  const std::vector<Declaration> own = CssSyntax::declarations(base);
  std::string added;
  auto keep = [&](const std::string& property, const std::string& value) {
    const Declaration* given = declared(own, property);
    const bool outranked = important.count(property) > 0;
    if (given && given->value == value && (given->important || !outranked))
      return;
    const bool strong = outranked || (given && given->important);
    CssSyntax::append(added, property, value, strong);
    if (strong)
      CssSyntax::append(added, property, value, false);
  };
  const std::vector<Declaration> held = CssSyntax::declarations(e.attribute("style").value());
  std::unordered_set<std::string> done;
  for (const Declaration& d : held)
    if (d.taken && done.insert(d.name).second)
      keep(d.name, declared(held, d.name)->value);
  // A presentation attribute loses to every rule. The transform attribute is the exception: the renderer's
  // library puts it before any rule, and the style below says the same for others.
  static const std::unordered_set<std::string> notProperties = {"id", "class", "style", "d", "transform"};
  for (std::string_view p : ruled) {
    const std::string property(p);
    if (done.count(property))
      continue;
    std::string value;
    if (property == "transform" && e.attribute("transform")) {
      // The attribute's transform in the grammar of the property.
      const Matrix m = hostsimSvg_detail::transformValue(e.attribute("transform").value());
      for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        value += (value.empty() ? "matrix(" : ",") + SvgNumber::text(v);
      value += ')';
    } else if (pugi::xml_attribute a = e.attribute(property.c_str()); a && !notProperties.count(property)) {
      value = a.value();
    } else if (inherited(property)) {
      value = "inherit";
    } else if (const char* initial = initialValue(property)) {
      value = initial;
    } else {
      continue;
    }
    keep(property, value);
  }
  return added.empty() ? base : base + CssSyntax::continuation(base) + added;
}

} // namespace hostsimSvgCss_detail

bool SvgCss::apply(pugi::xml_node svg, std::string& error, Matches* matches, bool* hasSheets)
{
  using namespace hostsimSvgCss_detail;
  std::vector<pugi::xml_node> elements;
  Sheet sheet;
  bool any = false;
  if (!readDrawing(svg, elements, sheet, any, error))
    return false;
  if (hasSheets)
    *hasSheets = any;
  if (!any)
    return true;
  Index index(sheet.rules);
  Matcher matcher;
  std::vector<const Rule*> matched;
  // The settled style texts go in after every element is matched: a selector on a style attribute
  // reads the attribute as the drawing wrote it.
  std::vector<std::pair<pugi::xml_node, std::shared_ptr<SheetMatch>>> settled;
  std::unordered_map<std::string, std::shared_ptr<SheetMatch>> alike;
  std::string key;
  std::vector<const Declaration*> cascade;
  std::vector<size_t> winners;
  Names names;
  for (pugi::xml_node e : elements) {
    index.matching(e, matcher, matched);
    if (matched.empty())
      continue;
    // Sheet declarations, then the element's own style, then the sheet's important ones, then its own
    // important ones: of a property, the last the renderer takes wins.
    const std::vector<Declaration> own = CssSyntax::declarations(e.attribute("style").value());
    cascade.clear();
    for (bool important : {false, true}) {
      for (const Rule* r : matched)
        for (const Declaration& d : *r->declarations)
          if (d.important == important)
            cascade.push_back(&d);
      for (const Declaration& d : own)
        if (d.important == important)
          cascade.push_back(&d);
    }
    // Each property once, with the value that wins, where it last stood.
    names.clear();
    winners.clear();
    for (size_t i = cascade.size(); i-- > 0;)
      if (cascade[i]->taken && names.add(cascade[i]->name))
        winners.push_back(i);
    SheetMatch record;
    for (auto it = winners.rbegin(); it != winners.rend(); ++it)
      CssSyntax::append(record.settled, cascade[*it]->name, cascade[*it]->value, false);
    record.name = e.name();
    RuleDigest digest;
    for (const Rule* r : matched)
      digest.add(r->order);
    record.ruleCount = digest.count;
    record.ruleDigest[0] = digest.bits[0];
    record.ruleDigest[1] = digest.bits[1];
    record.hadOwn = static_cast<bool>(e.attribute("style"));
    record.own = e.attribute("style").value();
    record.hadDisplay = static_cast<bool>(e.attribute("display"));
    // Elements alike (most of a large drawing's paths) share one record.
    key.assign(record.name)
        .append(1, '\0')
        .append(record.own)
        .append(1, char('0' + record.hadOwn + 2 * record.hadDisplay));
    key.append(reinterpret_cast<const char*>(&digest), sizeof digest);
    auto [it, added] = alike.emplace(key, nullptr);
    if (added)
      it->second = std::make_shared<SheetMatch>(std::move(record));
    settled.emplace_back(e, it->second);
  }
  for (auto& [e, record] : settled) {
    pugi::xml_attribute style = e.attribute("style") ? e.attribute("style") : e.append_attribute("style");
    style.set_value(record->settled.c_str());
    if (matches)
      (*matches)[e.internal_object()] = record;
  }
  return true;
}

void SvgCss::keepLook(pugi::xml_node svg,
                      const std::vector<std::pair<pugi::xml_node, const SheetMatch*>>& written)
{
  using namespace hostsimSvgCss_detail;
  std::vector<pugi::xml_node> elements;
  Sheet sheet;
  bool any = false;
  std::string error;
  if (!readDrawing(svg, elements, sheet, any, error))
    return;
  Index index(sheet.rules);
  Matcher matcher;
  // Every element is matched before any is changed: selectors read attributes as written. What each
  // changed element is to carry is worked out as it is matched, so that what is kept in between is what
  // the save writes, not the rules each element matched.
  struct Change
  {
    size_t element;
    std::string style;
    bool empty; // whether an empty style is one it has of its own (else it gets none)
  };
  std::vector<Change> changes;
  // The elements to give their own style back: most of a large drawing's, a byte each.
  std::vector<bool> restore(written.size());
  std::vector<const Rule*> now;
  Names names;
  for (size_t i = 0; i < written.size(); ++i) {
    const pugi::xml_node e = written[i].first;
    const SheetMatch* read = written[i].second;
    index.matching(e, matcher, now, false);
    if (!read && now.empty())
      continue;
    RuleDigest digest;
    for (const Rule* r : now)
      digest.add(r->order);
    const char* held = e.attribute("style").value();
    // Whether the program left its style as read (with the rules settled in).
    const bool styleAsRead = read && read->kept == held;
    bool same = styleAsRead && digest.sameAs(*read) && read->name == e.name();
    // A paint reference written in place of the one the style gave is a change too.
    if (same)
      for (const char* paint : {"fill", "stroke"})
        if (const char* value = e.attribute(paint).value(); std::strstr(value, "url(")) {
          const std::vector<Declaration> list = CssSyntax::declarations(read->settled);
          const Declaration* d = declared(list, paint);
          same = same && (!d || d->value == trim(value));
        }
    if (same)
      restore[i] = true;
    else
      changes.push_back({i, styleAgainst(e, styleAsRead ? read->own : std::string(held), now, names),
                         styleAsRead ? read->hadOwn : static_cast<bool>(e.attribute("style"))});
  }
  for (const Change& change : changes) {
    pugi::xml_node e = written[change.element].first;
    if (change.style.empty() && !change.empty)
      e.remove_attribute("style");
    else
      (e.attribute("style") ? e.attribute("style") : e.append_attribute("style"))
          .set_value(change.style.c_str());
  }
  for (size_t i = 0; i < written.size(); ++i) {
    if (!restore[i])
      continue;
    pugi::xml_node e = written[i].first;
    const SheetMatch* read = written[i].second;
    if (read->hadOwn)
      (e.attribute("style") ? e.attribute("style") : e.append_attribute("style"))
          .set_value(read->own.c_str());
    else
      e.remove_attribute("style");
    // Hidden by its rules or its style, which it still has: the writer's display attribute is not its own.
    if (!read->hadDisplay && !std::strcmp(e.attribute("display").value(), "none")) {
      const std::vector<Declaration> list = CssSyntax::declarations(read->settled);
      const Declaration *display = declared(list, "display"), *visibility = declared(list, "visibility");
      if ((display && display->value == "none") || (visibility && visibility->value == "hidden"))
        e.remove_attribute("display");
    }
  }
}

} // namespace hostsim
