#pragma once
// The selectors of a drawing's style sheets, read and matched against its elements: what SvgCss applies
// and what it weighs of the rules the reader does not apply.
#include "css/CssSyntax.h"
#include "svg/SvgCss.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <set>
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
  // Whether its selector is the one of the rule filed before it where rules are looked up: it matches
  // where that one does, and is not tried again.
  bool likePrevious = false;
};

// Whether two selectors are the same, simple by simple (and so match the same elements).
bool sameSelector(const Selector& a, const Selector& b);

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
  bool parse(Selector& out);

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
  bool skipSpace();
  static bool nameChar(char c);
  // A name, each character after a backslash taken as it stands (the text comes so from CssSyntax).
  std::string name();
  // Where the text from i reaches one of the characters of stop outside brackets, parentheses, strings
  // and escapes (or where a parenthesis closes one it did not open); npos when it does not.
  size_t argumentEnd(size_t i, const char* stop) const;
  // Where the quoted string that starts at i ends (past its closing quote), npos when it does not.
  size_t stringEnd(size_t i) const;
  // What the quoted string that starts at i and ends before end holds.
  std::string stringValue(size_t i, size_t end) const;
  bool compound(Compound& c, int& specificity);
  // The pseudo-classes of states and of what a document at rest has not (links, focus, language): they
  // match nothing here.
  static bool dynamic(const std::string& n, bool call);
  // The pseudo-classes a browser matches on a drawing at rest that the reader does not read: selector
  // lists (:is(), :where(), :has()), language and direction, links, and what every element of a drawing
  // is (defined, read-only).
  static bool unreadPseudo(const std::string& n, bool call);
  // Whether the argument of :nth-child() and its kin is "An+B of S", which picks among the elements S
  // matches.
  static bool ofSelector(const std::string& arg);
  void note(const std::string& what);
  // Whether a pseudo-class or pseudo-element is CSS (one that is not spoils its rule).
  static bool known(const std::string& n, bool call, bool element);
  // The structural pseudo-classes as a n + b counts. False for one not supported, or whose a n + b is
  // not one.
  static bool nth(const std::string& n, bool call, const std::string& arg, Simple& s);
  // "odd", "even", "B", "An", "An+B", "An - B", with A as "", "+" or "-" for one; white space only around
  // the sign between its two parts. Numbers past 32 bits are held at the nearest end of that range, as
  // the renderer's library reads them.
  static bool anPlusB(const std::string& arg, int32_t& a, int32_t& b);

  std::string s_;
  size_t p_ = 0;
  int nesting_;
  std::string limit_;
  bool unmatched_ = false;
  bool relaxed_ = false;
  std::string unread_;
};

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

// Selector text as CssSyntax writes it out (names with a backslash before what is not of a name, strings
// in quotes), read from a place in it: what the reader's parser and the reach's matcher share.
bool selectorNameChar(char c);
// White space from p, passed over; whether there was any.
bool skipSelectorSpace(std::string_view s, size_t& p);
// A name from p, each character after a backslash taken as it stands.
std::string selectorName(std::string_view s, size_t& p);
// Past the quoted string that starts at i; npos where it does not end.
size_t quotedEnd(std::string_view s, size_t i);
// What the quoted string that starts at i and ends before end holds.
std::string quotedValue(std::string_view s, size_t i, size_t end);

// An attribute selector as written: "[name]", or "[name op value flag]", with a namespace before the name.
struct AttributeText
{
  enum Space
  {
    Unset,  // none written
    Any,    // "*|"
    None,   // "|"
    Prefix, // "prefix|"
  } ns = Unset;
  std::string prefix, name, value;
  char op = 0;   // as Simple holds it
  char flag = 0; // 'i', 's' (in the case written) or none
  bool quoted = false;
};

// The attribute selector from the "[" at p, p then past its "]"; false where it is not one.
bool readAttributeSelector(std::string_view s, size_t& p, AttributeText& out);

// Whether an attribute's value matches an attribute selector's way of comparing (op, as Simple holds it)
// and value, as CSS compares them: foldCase (the "i" flag) compares without regard to ASCII case.
bool attributeMatches(char op, std::string_view expected, std::string_view value, bool foldCase = false);

// The attribute selectors of many rules over one attribute, each with a number of the caller's: those a
// value matches are found by looking up its parts (the whole, its words, its starts, ends and middles of
// the lengths compared with) rather than by trying each selector, so that thousands of "[id^=p1]" take
// about the time of one.
class AttributeValues
{
public:
  void add(char op, std::string expected, bool foldCase, uint32_t number);
  bool empty() const { return count_ == 0; }
  // Calls f with the number of each selector value matches, until f returns true; whether it did.
  bool matching(std::string_view value, const std::function<bool(uint32_t)>& f) const;

private:
  // By way of comparing ("=~|^$*") and case: the values compared with, and their lengths.
  struct Way
  {
    std::unordered_map<std::string_view, std::vector<uint32_t>> byValue;
    std::set<size_t> lengths;
  };
  Way ways_[2][6];
  std::deque<std::string> held_; // the values byValue names
  size_t count_ = 0;
};

// Where a simple selector of place matches elements at one place at most among their siblings
// (":nth-child(3)", ":last-of-type", ":only-child", ":nth-child(-n+1)"), that place, counted as
// Places::of counts it; only is set for :only-child and :only-of-type, which take place 1 from both ends.
// False where it matches elements at many places (":nth-child(odd)", "2n+3", "-n+3"), or names none.
struct OnePlace
{
  bool fromEnd = false, ofType = false, only = false;
  long place = 0;
};
bool onePlace(const Simple& s, OnePlace& out);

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

  const Places& places(const pugi::xml_node& e);

  // Whether the white-space separated list of the attribute holds word.
  bool hasListed(const pugi::xml_attribute& a, const std::string& word);

  // The attribute of e by its name: an element of many has them looked up in an index made once.
  pugi::xml_attribute attribute(const pugi::xml_node& e, const std::string& name);

  bool matches(const pugi::xml_node& e, const Simple& s);

  bool matches(const pugi::xml_node& e, const Compound& c);

  // Whether e matches compounds[0..i] with compound i on e itself.
  Match matchesUpTo(const pugi::xml_node& e, const Selector& sel, size_t i);

private:
  // What the siblings before e say of compounds[0..i-1] (combined to i by '~'). The answer for the last
  // element asked is kept: elements are asked in document order, so the search from the next sibling
  // stops where it reaches that one, and each run of siblings is walked once per selector.
  Match siblingsBefore(const pugi::xml_node& e, const Selector& sel, size_t i);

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
  const Own& own(const pugi::xml_node& e);
  Own own_;
  // The name and places of the element asked last, for the same reason.
  std::string_view name(const pugi::xml_node& e);
  const void* named_ = nullptr;
  std::string_view name_;
  const void* placed_ = nullptr;
  const Places* placesAt_ = nullptr;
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
