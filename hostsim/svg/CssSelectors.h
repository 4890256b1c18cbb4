#pragma once
// The selectors of a drawing's style sheets, read and matched against its elements: what SvgCss applies
// and what it weighs of the rules the reader does not apply.
#include "svg/CssSyntax.h"
#include "svg/SvgCss.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvgCss_detail {

inline bool space(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline std::string trim(const std::string& s)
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
  // Relaxed, a selector is read for the elements it may reach wherever they stand: what the reader does
  // not read in it (below), and :not(), are passed over as if they matched.
  explicit SelectorParser(std::string s, int nesting = 0, bool relaxed = false)
      : s_(std::move(s)), nesting_(nesting), relaxed_(relaxed)
  {
  }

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
  // What the selector holds of valid CSS that a browser reads and the reader does not (":has()",
  // ":nth-child(… of …)", nesting): empty when nothing. Such a selector matches nothing here, or is
  // dropped with its list, where a browser may match it.
  const std::string& unread() const { return unread_; }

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
    } else if (p_ < s_.size() && (nameChar(s_[p_]) || s_[p_] == '\\')) {
      c.type = name();
      specificity += 1;
      any = true;
    }
    while (p_ < s_.size()) {
      char k = s_[p_];
      if (k == '&') {
        note("nesting (&)");
        if (!relaxed_)
          return false;
        ++p_;
      } else if (k == '#' || k == '.') {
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
          if (p_ + 1 < s_.size() && s_[p_] && std::strchr("iIsS", s_[p_])) {
            // A flag of how the value compares: CSS, and not read.
            ++p_;
            skipSpace();
            if (p_ >= s_.size() || s_[p_] != ']')
              return false;
            note("an attribute selector's case flag");
            if (!relaxed_)
              return false;
            ++p_;
            any = true;
            continue;
          }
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
        if (!element && unreadPseudo(n, call)) {
          note(":" + n + (call ? "()" : ""));
          if (!relaxed_) {
            unmatched_ = true;
            return false;
          }
          any = true;
          continue;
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
        } else if (call && n == "not" && relaxed_) {
          any = true;
          continue;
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
              note(inner.unread_);
              if (sel.compounds.size() > 1)
                note(":not() of combined selectors");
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
          if (!call || n.compare(0, 4, "nth-") || !ofSelector(arg))
            return false;
          note(":" + n + "(… of …)");
          if (!relaxed_)
            return false;
          any = true;
          continue;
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
    static const std::unordered_set<std::string> states = {"hover",
                                                           "active",
                                                           "focus",
                                                           "focus-within",
                                                           "focus-visible",
                                                           "visited",
                                                           "target",
                                                           "target-within",
                                                           "checked",
                                                           "disabled",
                                                           "enabled",
                                                           "indeterminate",
                                                           "default",
                                                           "valid",
                                                           "invalid",
                                                           "in-range",
                                                           "out-of-range",
                                                           "required",
                                                           "optional",
                                                           "read-write",
                                                           "placeholder-shown",
                                                           "autofill",
                                                           "user-valid",
                                                           "user-invalid",
                                                           "blank",
                                                           "fullscreen",
                                                           "modal",
                                                           "picture-in-picture",
                                                           "playing",
                                                           "paused",
                                                           "current",
                                                           "past",
                                                           "future"};
    static const std::unordered_set<std::string> functions = {"current", "nth-col", "nth-last-col"};
    return call ? functions.count(n) > 0 : states.count(n) > 0;
  }
  // The pseudo-classes a browser matches on a drawing at rest that the reader does not read: selector
  // lists (:is(), :where(), :has()), language and direction, links, and what every element of a drawing
  // is (defined, read-only).
  static bool unreadPseudo(const std::string& n, bool call)
  {
    static const std::unordered_set<std::string> functions = {"is",  "where",       "has",          "matches",
                                                              "any", "-webkit-any", "-moz-any",     "lang",
                                                              "dir", "host",        "host-context", "state"};
    static const std::unordered_set<std::string> states = {
        "link", "any-link", "local-link", "-webkit-any-link", "scope", "host", "read-only", "defined"};
    return call ? functions.count(n) > 0 : states.count(n) > 0;
  }
  // Whether the argument of :nth-child() and its kin is "An+B of S", which picks among the elements S
  // matches.
  static bool ofSelector(const std::string& arg)
  {
    for (size_t at = arg.find("of"); at != std::string::npos; at = arg.find("of", at + 1))
      if (at > 0 && space(arg[at - 1]) && at + 2 < arg.size() && space(arg[at + 2]))
        return true;
    return false;
  }
  void note(const std::string& what)
  {
    if (unread_.empty())
      unread_ = what;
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
  bool relaxed_ = false;
  std::string unread_;
};

inline pugi::xml_node elementParent(const pugi::xml_node& n)
{
  pugi::xml_node p = n.parent();
  return p && p.type() == pugi::node_element ? p : pugi::xml_node();
}

inline pugi::xml_node previousElement(pugi::xml_node n)
{
  for (n = n.previous_sibling(); n; n = n.previous_sibling())
    if (n.type() == pugi::node_element)
      return n;
  return {};
}

inline bool hasWord(std::string_view list, const std::string& word, const char* separators)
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
inline bool nthMatches(int32_t a, int32_t b, long pos)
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

// A rule of the sheets that the reader does not apply or cannot read whole, by one selector of its list.
struct UnreadRule
{
  std::string construct; // what of it the reader does not read: ":has()", "var()", "@media"...
  std::string selector;  // the selector's text ("" when it cannot be told what it reaches)
  bool places = false;   // whether it sets a property that places an element or gives its path data
};

// Weighs the elements of a drawing (the root first, in document order) against the rules the reader does
// not apply or read and the rules of place it applies: what a join may not move or remove, into out.
// cloned holds the elements a <use> draws again.
void weighUnread(const std::vector<pugi::xml_node>& elements, const std::vector<Rule>& rules,
                 const std::vector<UnreadRule>& unread, const std::unordered_set<const void*>& cloned,
                 SvgCss::Unread& out);
} // namespace hostsimSvgCss_detail

} // namespace hostsim
