// Reading selectors and matching them against a drawing's elements.
#include "svg/CssSelectors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace hostsim {

namespace hostsimSvgCss_detail {

namespace {

// Splits list at every separator character and compares each piece to word exactly; runs of
// separators give empty pieces. For example, with list "a b", word "b" and separators " ", the
// pieces are "a" (0 to 1) and "b" (2 to the end), so the result is true.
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

// The document node counts as no parent, so a walk up the ancestors stops at the top element.
pugi::xml_node elementParent(const pugi::xml_node& n)
{
  pugi::xml_node p = n.parent();
  return p && p.type() == pugi::node_element ? p : pugi::xml_node();
}

// Skips text, comments and every other non-element sibling.
pugi::xml_node previousElement(pugi::xml_node n)
{
  for (n = n.previous_sibling(); n; n = n.previous_sibling())
    if (n.type() == pugi::node_element)
      return n;
  return {};
}

// Whether pos is a n + b for some n >= 0, counted in 32 bits as the renderer's library counts: where pos - b
// or its quotient by a does not fit, nothing matches.
bool nthMatches(int32_t a, int32_t b, long pos)
{
  // For a = 2, b = 1 and pos = 5, k is 4, which has a's sign, and 4 % 2 == 0, so n = 2 matches.
  // For a = -1, b = 3 and pos = 4, k is 1 while a is negative, so nothing matches.
  const int64_t k = int64_t(pos) - b;
  if (k < std::numeric_limits<int32_t>::min() || k > std::numeric_limits<int32_t>::max())
    return false;
  // Position b itself matches with n = 0, even when a is 0.
  if (k == 0)
    return true;
  // n = k / a is positive: k of a's sign, a whole multiple of it. The signs are tried before dividing,
  // and the division is of 32 bits, the magnitudes fitting there.
  if (a == 0 || (k < 0) != (a < 0))
    return false;
  // k fits 32 bits here, so its magnitude, at most 2^31, fits an unsigned 32-bit value.
  const uint32_t magnitude = static_cast<uint32_t>(k < 0 ? -k : k);
  const uint32_t step = static_cast<uint32_t>(a < 0 ? -int64_t(a) : int64_t(a));
  // -2147483648 / -1 does not fit.
  return magnitude % step == 0 && !(step == 1 && magnitude > uint32_t(std::numeric_limits<int32_t>::max()));
}

} // namespace

// Reduces a simple selector to one position when it can match at most one: only-child forms become
// position 1 with the third field set, and nth forms become position b. For anything else it
// returns false and leaves out untouched.
bool onePlace(const Simple& s, OnePlace& out)
{
  if (s.kind == Simple::Only) {
    out = {false, s.ofType, true, 1};
    return true;
  }
  // a n + b with a < 0 reaches b, b + a, ... down to 1: b alone where b is no more than -a.
  if (s.kind != Simple::Nth || (s.a != 0 && !(s.a < 0 && int64_t(s.b) <= -int64_t(s.a))))
    return false;
  // For example, a = -3 with b = 2 reaches only position 2. But a = -1 with b = 2 reaches 2 and
  // then 1, so the test above rejects it.
  out = {s.fromEnd, s.ofType, false, s.b};
  return true;
}

namespace {

// CSS's white space, which separates the words of a "~=" list.
constexpr const char* kListSpace = " \t\r\n\f";

// Folds ASCII letters only; bytes of 0x80 and above pass unchanged.
char folded(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string foldedText(std::string_view s)
{
  std::string out(s);
  for (char& c : out)
    c = folded(c);
  return out;
}

bool sameText(std::string_view a, std::string_view b, bool foldCase)
{
  if (!foldCase)
    return a == b;
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

// The ways of comparing as AttributeValues files them.
constexpr const char kWays[] = "=~|^$*";

} // namespace

// Op 0 asks only that the attribute be present. The other ops follow kWays, and foldCase compares
// with ASCII letters folded.
bool attributeMatches(char op, std::string_view expected, std::string_view value, bool foldCase)
{
  const size_t n = expected.size();
  switch (op) {
  case 0:
    return true;
  case '=':
    return sameText(value, expected, foldCase);
  case '~':
    // A word of the list: no value holding white space, or empty, is one.
    if (n == 0 || expected.find_first_of(kListSpace) != std::string_view::npos)
      return false;
    for (size_t i = 0; i < value.size();) {
      size_t end = value.find_first_of(kListSpace, i);
      if (end == std::string_view::npos)
        end = value.size();
      if (sameText(value.substr(i, end - i), expected, foldCase))
        return true;
      i = end + 1;
    }
    return false;
  case '|':
    // "|" takes the whole value or a prefix followed by "-": expected "en" matches "en" and
    // "en-US", but not "english".
    return sameText(value, expected, foldCase) ||
           (value.size() > n && value[n] == '-' && sameText(value.substr(0, n), expected, foldCase));
  case '^':
    // An empty start, end or middle matches nothing.
    return n && value.size() >= n && sameText(value.substr(0, n), expected, foldCase);
  case '$':
    return n && value.size() >= n && sameText(value.substr(value.size() - n), expected, foldCase);
  case '*':
    if (!n || value.size() < n)
      return false;
    if (!foldCase)
      return value.find(expected) != std::string_view::npos;
    // Folding copies both strings before the search.
    return foldedText(value).find(foldedText(expected)) != std::string::npos;
  }
  return false;
}

// Files number in a table chosen by foldCase and by where op stands in kWays. Entries filed under
// one value keep their numbers in order, and a repeated value adds another number. count_ counts
// each call that files something.
void AttributeValues::add(char op, std::string expected, bool foldCase, uint32_t number)
{
  // strchr would also find the terminating NUL, so op 0 is kept from it.
  const char* way = op ? std::strchr(kWays, op) : nullptr;
  // What matches nothing is not filed: an empty start, end or middle, a word with white space in it.
  if (!way || (expected.empty() && op != '=' && op != '|') ||
      (op == '~' && expected.find_first_of(kListSpace) != std::string::npos))
    return;
  Way& w = ways_[foldCase][way - kWays];
  // Folded values are filed folded, so that matching can look them up with a folded copy of the
  // given value.
  if (foldCase)
    expected = foldedText(expected);
  w.lengths.insert(expected.size());
  auto it = w.byValue.find(expected);
  if (it == w.byValue.end())
    it = w.byValue.emplace(held_.emplace_back(std::move(expected)), std::vector<uint32_t>()).first;
  it->second.push_back(number);
  ++count_;
}

// Looks up every filed entry that the given value satisfies and returns true at the first one
// whose number f accepts. It first checks the exact tables against the raw value, then checks the
// folded tables against a folded copy. It looks up the parts of the value rather than testing each
// filed value in turn.
bool AttributeValues::matching(std::string_view given, const std::function<bool(uint32_t)>& f) const
{
  std::string foldedValue;
  for (int fold = 0; fold < 2; ++fold) {
    // The second pass, and the folded copy it needs, are skipped when nothing was filed
    // case-folded.
    if (fold &&
        std::all_of(std::begin(ways_[1]), std::end(ways_[1]), [](const Way& w) { return w.byValue.empty(); }))
      break;
    if (fold)
      foldedValue = foldedText(given);
    const std::string_view value = fold ? std::string_view(foldedValue) : given;
    for (size_t way = 0; way < std::size(ways_[fold]); ++way) {
      const Way& w = ways_[fold][way];
      if (w.byValue.empty())
        continue;
      auto found = [&](std::string_view part) {
        auto it = w.byValue.find(part);
        return it != w.byValue.end() && std::any_of(it->second.begin(), it->second.end(), f);
      };
      switch (kWays[way]) {
      case '=':
        if (found(value))
          return true;
        break;
      case '~':
        // Each word of the value, split at CSS white space, is looked up whole; empty pieces
        // between adjacent spaces are skipped.
        for (size_t i = 0; i < value.size();) {
          size_t end = value.find_first_of(kListSpace, i);
          if (end == std::string_view::npos)
            end = value.size();
          if (end > i && found(value.substr(i, end - i)))
            return true;
          i = end + 1;
        }
        break;
      case '|':
        if (found(value))
          return true;
        // Besides the whole value, each prefix that ends just before a "-" is looked up. For
        // "en-US-x" the lookups are "en-US-x", "en" and "en-US".
        for (size_t dash = value.find('-'); dash != std::string_view::npos; dash = value.find('-', dash + 1))
          if (found(value.substr(0, dash)))
            return true;
        break;
      case '^':
      case '$':
        // Only prefixes or suffixes whose lengths were filed can match, so only those are looked
        // up.
        for (size_t n : w.lengths) {
          if (n > value.size())
            break;
          if (found(kWays[way] == '^' ? value.substr(0, n) : value.substr(value.size() - n)))
            return true;
        }
        break;
      default: {
        // Each middle of each length looked up, unless that would take longer than trying each value.
        size_t parts = 0;
        // For a value of length 10 with filed lengths 3 and 5, there are 8 + 6 = 14 middles. If
        // that is more than four times the number of filed values, each filed value is searched
        // for in the value instead.
        for (size_t n : w.lengths)
          parts += n <= value.size() ? value.size() - n + 1 : 0;
        if (parts > w.byValue.size() * 4) {
          for (const auto& [expected, numbers] : w.byValue)
            if (value.find(expected) != std::string_view::npos &&
                std::any_of(numbers.begin(), numbers.end(), f))
              return true;
          break;
        }
        for (size_t n : w.lengths)
          for (size_t at = 0; n <= value.size() && at + n <= value.size(); ++at)
            if (found(value.substr(at, n)))
              return true;
      }
      }
    }
  }
  return false;
}

// Reads compounds joined by combinators, adding their weight to out.specificity. A descendant
// combinator is stored as ' ', and combinators[k] joins compounds k and k+1. It succeeds only when
// the whole text is used. Two compounds with neither white space nor a combinator between them
// fail, and so does a combinator with nothing after it.
bool SelectorParser::parse(Selector& out)
{
  skipSpace();
  while (true) {
    Compound c;
    if (!compound(c, out.specificity))
      return false;
    out.compounds.push_back(std::move(c));
    // The limit is checked after the push, so the error is raised on the compound that goes past
    // it.
    if (out.compounds.size() > SvgCss::kMaxCompounds) {
      limit_ = "is made of more than " + std::to_string(SvgCss::kMaxCompounds) + " compound selectors";
      return false;
    }
    // Trailing white space is allowed. White space that is followed by no combinator is itself a
    // descendant combinator.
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

// Bytes of 0x80 and above count, so each byte of a UTF-8 encoded name passes.
bool selectorNameChar(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Returns whether anything was skipped; parse uses this to tell a descendant combinator.
bool skipSelectorSpace(std::string_view s, size_t& p)
{
  const size_t from = p;
  while (p < s.size() && space(s[p]))
    ++p;
  return p > from;
}

// A backslash takes the next character as it stands, without reading hex escapes: "a\.b" reads as
// "a.b". A backslash at the very end is not consumed, and it ends the name.
std::string selectorName(std::string_view s, size_t& p)
{
  std::string n;
  while (p < s.size()) {
    if (s[p] == '\\' && p + 1 < s.size())
      ++p;
    else if (!selectorNameChar(s[p]))
      break;
    n += s[p++];
  }
  return n;
}

// i is at the opening quote. The result is the index just past the closing quote, or npos if the
// string never closes. For 'a\'b' followed by x, the escaped quote at 3 is skipped and the result
// is 6.
size_t quotedEnd(std::string_view s, size_t i)
{
  const char quote = s[i];
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == quote)
      return i + 1;
  }
  return std::string::npos;
}

// Copies what lies between the quotes with each escaping backslash dropped, so the example above
// gives a'b. end must come from quotedEnd.
std::string quotedValue(std::string_view s, size_t i, size_t end)
{
  std::string v;
  for (++i; i + 1 < end; ++i) {
    if (s[i] == '\\')
      ++i;
    v += s[i];
  }
  return v;
}

// p is at the "[". On success, p is just past the "]" and a holds the name, the namespace form
// ("*|", "|" or "prefix|"), the op, the value, whether it was quoted, and any flag.
bool readAttributeSelector(std::string_view s, size_t& p, AttributeText& a)
{
  // A "|" that ends a namespace prefix, not a "|=".
  auto atBar = [&] { return p < s.size() && s[p] == '|' && (p + 1 >= s.size() || s[p + 1] != '='); };
  ++p;
  skipSelectorSpace(s, p);
  if (p + 1 < s.size() && s[p] == '*' && s[p + 1] == '|') {
    p += 2;
    a.ns = AttributeText::Any;
  } else if (atBar()) {
    ++p;
    a.ns = AttributeText::None;
  }
  a.name = selectorName(s, p);
  if (a.ns == AttributeText::Unset && atBar()) {
    ++p;
    a.ns = AttributeText::Prefix;
    a.prefix = std::move(a.name);
    a.name = selectorName(s, p);
  }
  skipSelectorSpace(s, p);
  // A missing name or text that ends early fails the whole selector.
  if (a.name.empty() || p >= s.size())
    return false;
  if (s[p] != ']') {
    // The two-character ops are taken first, so "|=" is an op and not a namespace bar.
    if (std::strchr("~|^$*", s[p]) && p + 1 < s.size() && s[p + 1] == '=')
      a.op = s[p++];
    else if (s[p] == '=')
      a.op = '=';
    else
      return false;
    ++p;
    skipSelectorSpace(s, p);
    if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
      const size_t end = quotedEnd(s, p);
      if (end == std::string::npos)
        return false;
      a.value = quotedValue(s, p, end);
      a.quoted = true;
      p = end;
    } else {
      // An unquoted value is read as a name and may be empty, as in [a=].
      a.value = selectorName(s, p);
    }
    // A flag stands apart from a name before it.
    const bool hadSpace = skipSelectorSpace(s, p);
    // Testing s[p] first keeps strchr from finding the terminating NUL, which would make a NUL
    // byte read as a flag.
    if (p < s.size() && s[p] && std::strchr("iIsS", s[p]) &&
        (p + 1 >= s.size() || !selectorNameChar(s[p + 1]))) {
      if (!hadSpace && !a.quoted)
        return false;
      a.flag = s[p++];
      skipSelectorSpace(s, p);
    }
  }
  if (p >= s.size() || s[p] != ']')
    return false;
  ++p;
  return true;
}

bool SelectorParser::skipSpace()
{
  return skipSelectorSpace(s_, p_);
}

bool SelectorParser::nameChar(char c)
{
  return selectorNameChar(c);
}

std::string SelectorParser::name()
{
  return selectorName(s_, p_);
}

// Finds, from i, the first character of stop that lies outside brackets, quoted strings and
// escapes, or a closing bracket with no opener after i. It returns npos at the end of the text or
// at an unclosed string. For "a(b,c),d" with stop ",", the comma at 3 lies inside the parentheses,
// so the result is 6.
size_t SelectorParser::argumentEnd(size_t i, const char* stop) const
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
      // Steps back one because the loop's increment moves past the string again.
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

size_t SelectorParser::stringEnd(size_t i) const
{
  return quotedEnd(s_, i);
}

std::string SelectorParser::stringValue(size_t i, size_t end) const
{
  return quotedValue(s_, i, end);
}

// Reads an optional type or "*" and then id, class, attribute and pseudo-class parts, up to the
// first other character. It returns false if nothing was read or a part is refused. Weights are
// 10000 for an id, 100 for a class, attribute or pseudo-class, and 1 for a type. In relaxed mode,
// parts that are not read are dropped with a note, so the compound then asks for less.
bool SelectorParser::compound(Compound& c, int& specificity)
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
      // For example, "rect.a#b" weighs 1 + 100 + 10000 = 10101.
      specificity += k == '#' ? 10000 : 100;
      c.simples.push_back(std::move(s));
    } else if (k == '[') {
      AttributeText a;
      // An attribute selector with any namespace form is refused.
      if (!readAttributeSelector(s_, p_, a) || a.ns != AttributeText::Unset)
        return false;
      if (a.flag) {
        // A flag of how the value compares: CSS, and not read.
        note("an attribute selector's case flag");
        if (!relaxed_)
          return false;
        any = true;
        continue;
      }
      Simple s = Simple::of(Simple::Attr, std::move(a.name));
      s.op = a.op;
      s.value = std::move(a.value);
      specificity += 100;
      c.simples.push_back(std::move(s));
    } else if (k == ':') {
      ++p_;
      const bool element = p_ < s_.size() && s_[p_] == ':';
      if (element)
        ++p_;
      std::string n = name();
      // Pseudo names are compared in lowercase, so :First-Child reads as first-child.
      std::transform(n.begin(), n.end(), n.begin(),
                     [](char ch) { return static_cast<char>(std::tolower(ch)); });
      std::string arg;
      bool call = p_ < s_.size() && s_[p_] == '(';
      if (call) {
        const size_t from = ++p_;
        p_ = argumentEnd(p_, ")");
        if (p_ >= s_.size())
          return false;
        // The argument runs to the matching ")" found by argumentEnd; a missing one fails.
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
      // Pseudo-elements, dynamic states and the legacy single-colon pseudo-elements fail the
      // selector. unmatched_ is set only if a name is one of the listed ones; unknown names leave
      // it as it was.
      if (element || known(n, call, false)) {
        unmatched_ = unmatched_ || known(n, call, element);
        return false;
      }
      // The kind given here is replaced below by Root, Empty, Not, or whatever nth sets.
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
        // The argument is split at its top-level commas, and each piece is parsed by a parser one
        // level deeper and must be a single compound. For ":not(.a, #b)", best is max(100, 10000).
        // An empty argument, or a trailing comma, leaves an empty piece, which fails.
        const SelectorParser list(arg);
        for (size_t from = 0; from <= arg.size();) {
          // min turns the npos of the last piece into the end of the argument, and from then moves
          // past it, ending the loop.
          const size_t i = std::min(list.argumentEnd(from, ","), arg.size());
          SelectorParser inner(trim(arg.substr(from, i - from)), nesting_ + 1);
          Selector sel;
          if (!inner.parse(sel) || sel.compounds.size() != 1) {
            limit_ = std::move(inner.limit_);
            // A piece that has combinators is refused without marking the selector unmatched.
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
        // An nth-*() argument of the form "An+B of S" is noted as unread; any other argument that
        // fails fails the selector.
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

// Tells whether the name is one of the listed state pseudo-classes, looking in the set that
// matches whether it was called with parentheses; "current" is in both sets.
bool SelectorParser::dynamic(const std::string& n, bool call)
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

// Lists pseudo-classes that are recognised but not read, again by form; "host" is in both sets.
bool SelectorParser::unreadPseudo(const std::string& n, bool call)
{
  static const std::unordered_set<std::string> functions = {"is",  "where",       "has",          "matches",
                                                            "any", "-webkit-any", "-moz-any",     "lang",
                                                            "dir", "host",        "host-context", "state"};
  static const std::unordered_set<std::string> states = {
      "link", "any-link", "local-link", "-webkit-any-link", "scope", "host", "read-only", "defined"};
  return call ? functions.count(n) > 0 : states.count(n) > 0;
}

// Looks for "of" as a word with white space on each side. "2n+1 of .a" is true, while "2n+1of .a"
// and "of .a" are false.
bool SelectorParser::ofSelector(const std::string& arg)
{
  for (size_t at = arg.find("of"); at != std::string::npos; at = arg.find("of", at + 1))
    if (at > 0 && space(arg[at - 1]) && at + 2 < arg.size() && space(arg[at + 2]))
      return true;
  return false;
}

// Only the first feature noted is kept.
void SelectorParser::note(const std::string& what)
{
  if (unread_.empty())
    unread_ = what;
}

// With element set, the name is looked up among pseudo-elements. Otherwise it matches the legacy
// single-colon pseudo-elements, called without parentheses, or a dynamic state.
bool SelectorParser::known(const std::string& n, bool call, bool element)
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

// The of-type and from-end flags are read from the name before the name is checked. first-* and
// last-* become a = 0, b = 1, and the only-* names become Only.
bool SelectorParser::nth(const std::string& n, bool call, const std::string& arg, Simple& s)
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

// Reads "odd", "even", "B", "An", or "An+B" with white space allowed around the sign after n. For
// example, "2n+1" gives a = 2, b = 1, "-n+3" gives a = -1, b = 3, "n" gives a = 1, b = 0, and "3n
// - 2" gives b = -2. "2 n" fails because the integer stops before n.
bool SelectorParser::anPlusB(const std::string& arg, int32_t& a, int32_t& b)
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
  // A bare "n", "+n" or "-n" sets a coefficient of 1 or -1 with no digits.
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
  // No sign is allowed here, so "n+-1" fails.
  if (!integer(false, b) || p != t.size())
    return false;
  if (negative)
    b = -b; // b is not negative here: its negation is within 32 bits
  return true;
}

namespace {

bool sameCompounds(const std::vector<Compound>& a, const std::vector<Compound>& b);

// Compares every field, including the :not() compounds nested inside, through sameCompounds.
bool sameSimple(const Simple& a, const Simple& b)
{
  return a.kind == b.kind && a.name == b.name && a.value == b.value && a.op == b.op && a.a == b.a &&
         a.b == b.b && a.fromEnd == b.fromEnd && a.ofType == b.ofType && sameCompounds(a.inner, b.inner);
}

bool sameCompounds(const std::vector<Compound>& a, const std::vector<Compound>& b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Compound& x, const Compound& y) {
    return x.type == y.type &&
           std::equal(x.simples.begin(), x.simples.end(), y.simples.begin(), y.simples.end(), sameSimple);
  });
}

} // namespace

// Structural equality of compounds and combinators; specificity is not compared.
bool sameSelector(const Selector& a, const Selector& b)
{
  return a.combinators == b.combinators && sameCompounds(a.compounds, b.compounds);
}

// Gives e's 1-based positions among its element siblings, counted from the start and from the end,
// both overall and among siblings of the same name. The first request under a parent fills in
// every sibling at once. placed_ and placesAt_ remember the last element asked about. For children
// a, b, a, the second a has first 3, last 1, firstOfType 2 and lastOfType 1.
const Matcher::Places& Matcher::places(const pugi::xml_node& e)
{
  if (placed_ == e.internal_object())
    return *placesAt_;
  placed_ = e.internal_object();
  if (auto it = places_.find(e.internal_object()); it != places_.end())
    return *(placesAt_ = &it->second);
  pugi::xml_node parent = elementParent(e);
  // An element with no element parent gets a default entry.
  if (!parent)
    return *(placesAt_ = &places_[e.internal_object()]);
  std::vector<pugi::xml_node> children;
  std::unordered_map<std::string_view, long> ofType;
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) {
      children.push_back(c);
      Places& p = places_[c.internal_object()];
      p.first = static_cast<long>(children.size());
      // Same-type counts are kept by element name, compared exactly.
      p.firstOfType = ++ofType[c.name()];
    }
  for (pugi::xml_node& c : children) {
    Places& p = places_[c.internal_object()];
    p.last = static_cast<long>(children.size()) - p.first + 1;
    p.lastOfType = ofType[c.name()] - p.firstOfType + 1;
  }
  return *(placesAt_ = &places_[e.internal_object()]);
}

// Tells whether word is one of the white-space-separated words of a. Values under 256 bytes are
// scanned on each call. Longer ones are split once and their words kept by attribute, so later
// lookups only hash.
bool Matcher::hasListed(const pugi::xml_attribute& a, const std::string& word)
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

// Finds an attribute by exact name. The first 16 are scanned directly. Past that, a
// name-to-attribute table is built once per element from all its attributes.
pugi::xml_attribute Matcher::attribute(const pugi::xml_node& e, const std::string& name)
{
  pugi::xml_attribute a = e.first_attribute();
  for (int n = 0; a && n < 16; a = a.next_attribute(), ++n)
    if (!std::strcmp(a.name(), name.c_str()))
      return a;
  // A null here means the element has at most 16 attributes and none matched.
  if (!a)
    return {};
  auto it = attributes_.find(e.internal_object());
  if (it == attributes_.end()) {
    it = attributes_.emplace(e.internal_object(), std::unordered_map<std::string_view, pugi::xml_attribute>())
             .first;
    for (pugi::xml_attribute x : e.attributes())
      it->second.emplace(x.name(), x); // the first of a name, as a lookup by name finds it
  }
  auto found = it->second.find(name);
  return found == it->second.end() ? pugi::xml_attribute() : found->second;
}

// Each kind reads e through the caches of this Matcher: id and classes through own, positions
// through places, and long word lists through hasListed.
bool Matcher::matches(const pugi::xml_node& e, const Simple& s)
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
    return s.op == '~' ? hasListed(a, s.value) : attributeMatches(s.op, s.value, a.value());
  }
  case Simple::Root:
    // Only the top element, whose parent is the document node, is root.
    return e.parent().type() == pugi::node_document;
  case Simple::Empty:
    // Comments and processing instructions do not count against empty; any element, and any text
    // or CDATA that is not empty, does.
    for (pugi::xml_node c : e.children())
      if (c.type() == pugi::node_element ||
          ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && *c.value()))
        return false;
    return true;
  case Simple::Nth:
    return nthMatches(s.a, s.b, places(e).of(s.fromEnd, s.ofType));
  case Simple::Only:
    // Only means first and last at once, among all siblings or among those of the same type.
    return places(e).of(false, s.ofType) == 1 && places(e).of(true, s.ofType) == 1;
  case Simple::Not:
    return std::none_of(s.inner.begin(), s.inner.end(), [&](const Compound& c) { return matches(e, c); });
  }
  return false;
}

// The type is compared exactly, so case matters.
bool Matcher::matches(const pugi::xml_node& e, const Compound& c)
{
  if (!c.type.empty()) {
    // A name is short, and tried against every rule of a type: compared here rather than by a call.
    const std::string_view n = name(e);
    if (n.size() != c.type.size())
      return false;
    for (size_t i = 0; i < n.size(); ++i)
      if (n[i] != c.type[i])
        return false;
  }
  return std::all_of(c.simples.begin(), c.simples.end(), [&](const Simple& s) { return matches(e, s); });
}

// Tests compound i on e and then, through the combinator before it, compounds 0 to i-1 on the
// elements it leads to. notHere means compound i fails on e. noSiblingBefore means no sibling from
// here back can help. nowhere means no ancestor further up can help, so walks stop early.
Match Matcher::matchesUpTo(const pugi::xml_node& e, const Selector& sel, size_t i)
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
    // A failure at the shared parent is reported as noSiblingBefore, which ends a "~" scan over
    // the siblings.
    return m == Match::yes || m == Match::nowhere ? m : Match::noSiblingBefore;
  }
  case '+': {
    pugi::xml_node p = previousElement(e);
    return p ? matchesUpTo(p, sel, i - 1) : Match::noSiblingBefore;
  }
  case '~':
    return siblingsBefore(e, sel, i);
  default:
    // A candidate ancestor that reports nowhere ends the climb: ancestors further up have only a
    // subset of its ancestors to try.
    for (pugi::xml_node p = elementParent(e); p; p = elementParent(p))
      if (Match m = matchesUpTo(p, sel, i - 1); m == Match::yes || m == Match::nowhere)
        return m;
    return Match::nowhere;
  }
}

// Walks back over e's earlier siblings until one gives a result other than notHere. It keeps, for
// each selector and index, the last element asked and its answer. When siblings are asked in
// document order, the walk stops at the previously asked sibling and reuses its answer. The key
// holds the selector's address.
Match Matcher::siblingsBefore(const pugi::xml_node& e, const Selector& sel, size_t i)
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
    // This sibling's own test came back notHere just above, so its stored answer covers everything
    // before it.
    if (auto it = before_.find(key); it != before_.end() && it->second.first == p.internal_object()) {
      m = it->second.second;
      break;
    }
  }
  before_[key] = {e.internal_object(), m};
  return m;
}

// Keeps the name of the last element asked, since compound matching asks for it once per rule.
std::string_view Matcher::name(const pugi::xml_node& e)
{
  if (named_ != e.internal_object()) {
    named_ = e.internal_object();
    name_ = e.name();
  }
  return name_;
}

// Caches the id and class words of the last element asked. Class lists of 256 bytes or more are
// not split; Class matching then goes through hasListed.
const Matcher::Own& Matcher::own(const pugi::xml_node& e)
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
    // Empty pieces between adjacent white space are dropped.
    if (end > i)
      own_.classes.push_back(list.substr(i, end - i));
    i = end + 1;
  }
  return own_;
}

} // namespace hostsimSvgCss_detail

} // namespace hostsim
