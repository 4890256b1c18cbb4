// Whether a sheet's selectors may reach an element of a drawing, read or joined: a matcher of what CSS's
// selectors are (types, ids, classes, attribute selectors with their namespaces and flags, combinators,
// :not(), :is(), :where()), answering yes, no or maybe of each element, so that a negation of what may
// match is itself only a maybe.
#include "svg/SvgCssReach.h"

#include "css/CssTokens.h"
#include "svg/CssSelectors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

namespace hostsim {

namespace hostsimSvgCssReach_detail {

// Whether an element matches: surely not, maybe (in a state, a renderer or a join's outcome), surely.
enum Tri : int
{
  no = 0,
  maybe = 1,
  yes = 2,
};

Tri negated(Tri t)
{
  return static_cast<Tri>(yes - t);
}

// Either of two outcomes.
Tri either(Tri a, Tri b)
{
  return a == b ? a : maybe;
}

constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

using hostsimSvgCss_detail::AttributeText;
using hostsimSvgCss_detail::selectorNameChar;
using hostsimSvgCss_detail::space;

std::string lower(std::string_view s)
{
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool equalsFolded(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && lower(a) == lower(b);
}

std::string_view localName(const char* name)
{
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

// The namespaces a sheet's @namespace rules declare.
struct Namespaces
{
  std::unordered_map<std::string, std::string> prefixes;
  bool hasDefault = false;
  std::string defaultUri;
};

Namespaces namespacesOf(std::string_view sheet)
{
  using namespace hostsimCssSyntax_detail;
  Namespaces out;
  Tokenizer in(sheet);
  for (Token t = in.next(); t.kind != Tok::End; t = in.next()) {
    if (t.kind == Tok::AtKeyword && lowerEquals(in.nameOf(t), "namespace")) {
      std::string prefix, uri;
      bool named = false, found = false;
      for (Token u = in.next(); u.kind != Tok::End && u.kind != Tok::Semicolon; u = in.next()) {
        if (u.kind == Tok::Ident && !found) {
          prefix = in.nameOf(u);
          named = true;
        } else if (u.kind == Tok::String || u.kind == Tok::Url) {
          uri = u.kind == Tok::String ? in.stringValue(u) : in.urlValue(u);
          found = true;
        } else if (u.kind == Tok::Function) {
          for (Token v = in.next(); v.kind != Tok::End && v.kind != Tok::CloseParen; v = in.next())
            if (v.kind == Tok::String) {
              uri = in.stringValue(v);
              found = true;
            }
        } else if (opens(u.kind)) {
          skipBlock(in, u, nullptr);
          if (u.kind == Tok::OpenCurly)
            break;
        }
      }
      if (found && named)
        out.prefixes[prefix] = uri;
      else if (found) {
        out.hasDefault = true;
        out.defaultUri = uri;
      }
    } else if (opens(t.kind)) {
      skipBlock(in, t, nullptr);
    }
  }
  return out;
}

struct Complex;

struct Simple
{
  enum Kind
  {
    Type,
    Id,
    Class,
    Attr,
    Is,
    Not,
    Root,
    Unknown, // what may match or not: a state, a place among siblings, a pseudo-element...
  } kind = Unknown;
  // Of a type or attribute: no prefix, "*|", "|", or a declared prefix's namespace.
  enum Space
  {
    Unset,
    Any,
    None,
    Uri,
  } ns = Unset;
  std::string uri, name, value;
  char op = 0;
  bool foldCase = false;
  std::vector<Complex> list;
};

struct Compound
{
  std::vector<Simple> simples;
};

struct Complex
{
  std::vector<Compound> compounds;
  std::vector<char> combinators;
};

// Selectors as CssSyntax writes them out: names with a backslash before what is not of a name, strings in
// quotes.
class Parser
{
public:
  Parser(std::string_view s, const Namespaces& ns, int depth = 0) : s_(s), ns_(ns), depth_(depth) {}

  // The whole text as one complex selector; false where it is not CSS.
  bool complex(Complex& out)
  {
    skipSpace();
    while (true) {
      Compound c;
      if (!compound(c))
        return false;
      out.compounds.push_back(std::move(c));
      const bool hadSpace = skipSpace();
      if (p_ >= s_.size())
        return true;
      char comb = ' ';
      if (s_[p_] == '>' || s_[p_] == '+' || s_[p_] == '~') {
        comb = s_[p_++];
        skipSpace();
        if (p_ >= s_.size())
          return false;
      } else if (!hadSpace) {
        return false;
      }
      out.combinators.push_back(comb);
    }
  }

  // A list of complex selectors split at its commas: forgiving drops a member that is not CSS, else
  // the list is none.
  static bool list(std::string_view text, const Namespaces& ns, int depth, bool forgiving,
                   std::vector<Complex>& out)
  {
    size_t from = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
          ++i;
          continue;
        }
        if (c == '"' || c == '\'') {
          i = stringEnd(text, i) - 1;
          continue;
        }
        if (c == '(' || c == '[') {
          i = closing(text, i) - 1;
          continue;
        }
        if (c != ',')
          continue;
      }
      Complex c;
      Parser p(text.substr(from, i - from), ns, depth);
      if (p.complex(c))
        out.push_back(std::move(c));
      else if (!forgiving)
        return false;
      from = i + 1;
    }
    return true;
  }

private:
  // Past the quoted string that starts at i (the text's end where it does not end).
  static size_t stringEnd(std::string_view s, size_t i)
  {
    return std::min(hostsimSvgCss_detail::quotedEnd(s, i), s.size());
  }

  // Past the bracket or parenthesis that closes the one at i (the text's end where none does).
  static size_t closing(std::string_view s, size_t i)
  {
    int depth = 0;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '\\')
        ++i;
      else if (c == '"' || c == '\'')
        i = stringEnd(s, i) - 1;
      else if (c == '(' || c == '[')
        ++depth;
      else if ((c == ')' || c == ']') && --depth == 0)
        return i + 1;
    }
    return s.size();
  }

  bool skipSpace() { return hostsimSvgCss_detail::skipSelectorSpace(s_, p_); }

  bool atName() const { return p_ < s_.size() && (selectorNameChar(s_[p_]) || s_[p_] == '\\'); }

  std::string name() { return hostsimSvgCss_detail::selectorName(s_, p_); }

  // A "|" that ends a namespace prefix, not a "|=".
  bool atBar() const { return p_ < s_.size() && s_[p_] == '|' && (p_ + 1 >= s_.size() || s_[p_ + 1] != '='); }

  bool prefixed(Simple& s, const std::string& prefix)
  {
    auto it = ns_.prefixes.find(prefix);
    if (it == ns_.prefixes.end())
      return false; // a prefix the sheet does not declare makes the selector none
    s.ns = Simple::Uri;
    s.uri = it->second;
    return true;
  }

  bool compound(Compound& c)
  {
    bool any = false;
    Simple type;
    type.kind = Simple::Type;
    if (p_ < s_.size() && (s_[p_] == '*' || s_[p_] == '|' || atName())) {
      if (s_[p_] == '*') {
        ++p_;
        if (atBar()) {
          ++p_;
          type.ns = Simple::Any;
          if (!typeName(type))
            return false;
        }
      } else if (s_[p_] == '|') {
        if (!atBar())
          return false;
        ++p_;
        type.ns = Simple::None;
        if (!typeName(type))
          return false;
      } else {
        std::string n = name();
        if (atBar()) {
          ++p_;
          if (!prefixed(type, n) || !typeName(type))
            return false;
        } else {
          type.name = std::move(n);
        }
      }
      if (type.ns == Simple::Unset && ns_.hasDefault) {
        type.ns = Simple::Uri;
        type.uri = ns_.defaultUri;
      }
      c.simples.push_back(std::move(type));
      any = true;
    }
    while (p_ < s_.size()) {
      const char k = s_[p_];
      Simple s;
      if (k == '#' || k == '.') {
        ++p_;
        s.kind = k == '#' ? Simple::Id : Simple::Class;
        s.name = name();
        if (s.name.empty())
          return false;
      } else if (k == '[') {
        if (!attribute(s))
          return false;
      } else if (k == ':') {
        if (!pseudo(s))
          return false;
      } else if (k == '&') {
        ++p_; // the rule around, which nesting writes out: none at the top
      } else {
        break;
      }
      c.simples.push_back(std::move(s));
      any = true;
    }
    return any;
  }

  // After a "prefix|": "*" or a name.
  bool typeName(Simple& type)
  {
    if (p_ < s_.size() && s_[p_] == '*') {
      ++p_;
      return true;
    }
    type.name = name();
    return !type.name.empty();
  }

  bool attribute(Simple& s)
  {
    s.kind = Simple::Attr;
    AttributeText a;
    if (!hostsimSvgCss_detail::readAttributeSelector(s_, p_, a))
      return false;
    if (a.ns == AttributeText::Any)
      s.ns = Simple::Any;
    else if (a.ns == AttributeText::None)
      s.ns = Simple::None;
    else if (a.ns == AttributeText::Prefix && !prefixed(s, a.prefix))
      return false;
    // A value not quoted is a name, of one character at least.
    if (a.op && !a.quoted && a.value.empty())
      return false;
    s.name = std::move(a.name);
    s.op = a.op;
    s.value = std::move(a.value);
    s.foldCase = a.flag == 'i' || a.flag == 'I';
    return true;
  }

  bool pseudo(Simple& s)
  {
    ++p_;
    const bool element = p_ < s_.size() && s_[p_] == ':';
    if (element)
      ++p_;
    const std::string n = lower(name());
    if (n.empty())
      return false;
    std::string_view arg;
    const bool call = p_ < s_.size() && s_[p_] == '(';
    if (call) {
      const size_t end = closing(s_, p_);
      if (end > s_.size() || s_[end - 1] != ')')
        return false;
      arg = s_.substr(p_ + 1, end - p_ - 2);
      p_ = end;
    }
    s.kind = Simple::Unknown;
    if (element)
      return true;
    if (!call && n == "root") {
      s.kind = Simple::Root;
    } else if (call && depth_ < CssSyntax::kMaxNesting &&
               (n == "not" || n == "is" || n == "where" || n == "matches" || n == "-webkit-any")) {
      s.kind = n == "not" ? Simple::Not : Simple::Is;
      // :not() of a selector that is not CSS is none; :is() and :where() forgive it.
      if (!list(arg, ns_, depth_ + 1, s.kind == Simple::Is, s.list))
        return false;
    }
    return true;
  }

  std::string_view s_;
  size_t p_ = 0;
  const Namespaces& ns_;
  int depth_;
};

// The attributes a join writes anew on the shapes it takes, or takes away.
bool changedByJoin(std::string_view name)
{
  return name == "d" || name == "points" || name == "x1" || name == "y1" || name == "x2" || name == "y2";
}

// Whether new path data, which starts with a move, may be what an attribute selector compares with.
Tri newPathData(char op, std::string_view expected)
{
  if (!op)
    return yes;
  if (expected.empty())
    return no;
  if (op == '=' || op == '^' || op == '|')
    return expected[0] == 'M' || expected[0] == 'm' ? maybe : no;
  return maybe;
}

// The elements of a tree, indexed as first needed, and the matching of selectors against them.
struct Reach
{
  pugi::xml_node root;
  long budget = 0;

  // Each element under root, root among them, in document order, until f says to stop.
  template <class F> void walk(F&& f) const
  {
    for (pugi::xml_node n = root; n;) {
      if (n.type() == pugi::node_element) {
        if (f(n))
          return;
        if (n.first_child()) {
          n = n.first_child();
          continue;
        }
      }
      while (n && n != root && !n.next_sibling())
        n = n.parent();
      n = n && n != root ? n.next_sibling() : pugi::xml_node();
    }
  }

  // Each element of each id (of any attribute named id) equal to id, or starting with it, by id and then
  // in document order. The first lookups go through the elements; past them the ids are sorted once.
  template <class F> bool ofId(std::string_view id, bool prefix, F&& f)
  {
    auto matches = [&](std::string_view value) {
      return prefix ? value.substr(0, id.size()) == id : value == id;
    };
    if (!idsSorted_ && ++idLookups_ > kScansBeforeIndex) {
      eachId([&](std::string_view value, size_t order, const pugi::xml_node& e) {
        ids_.push_back({value, order, e});
      });
      std::sort(ids_.begin(), ids_.end());
      idsSorted_ = true;
    }
    if (idsSorted_) {
      for (auto it = std::lower_bound(ids_.begin(), ids_.end(), IdOf{id, 0, {}});
           it != ids_.end() && matches(it->value); ++it)
        if (f(it->element))
          return true;
      return false;
    }
    std::vector<IdOf> found;
    eachId([&](std::string_view value, size_t order, const pugi::xml_node& e) {
      if (matches(value))
        found.push_back({value, order, e});
    });
    std::sort(found.begin(), found.end());
    for (const IdOf& one : found)
      if (f(one.element))
        return true;
    return false;
  }

  // Each element of a class word, in document order; looked up as ids are.
  template <class F> bool ofClass(std::string_view word, F&& f)
  {
    if (!classesIndexed_ && ++classLookups_ > kScansBeforeIndex) {
      eachClass([&](std::string_view w, const pugi::xml_node& e) { byClass_[w].push_back(e); });
      classesIndexed_ = true;
    }
    if (classesIndexed_) {
      if (auto it = byClass_.find(word); it != byClass_.end())
        for (const pugi::xml_node& e : it->second)
          if (f(e))
            return true;
      return false;
    }
    bool stop = false;
    eachClass([&](std::string_view w, const pugi::xml_node& e) { stop = stop || (w == word && f(e)); });
    return stop;
  }

  // Each element of a type (a local name, in lower case), in document order; lines and polylines too
  // where the type is path.
  template <class F> bool ofType(const std::string& type, F&& f)
  {
    if (!typesIndexed_) {
      typesIndexed_ = true;
      walk([&](const pugi::xml_node& e) {
        const std::string_view local = localName(e.name());
        byType_[lower(local)].push_back(e);
        if (joinable(e) && local != "path")
          joinables_.push_back(e);
        return false;
      });
    }
    if (auto it = byType_.find(type); it != byType_.end())
      for (const pugi::xml_node& e : it->second)
        if (f(e))
          return true;
    if (type == "path")
      for (const pugi::xml_node& e : joinables_)
        if (f(e))
          return true;
    return false;
  }

  static bool joinable(const pugi::xml_node& e)
  {
    const std::string_view n = localName(e.name());
    return n == "path" || n == "line" || n == "polyline";
  }

  static pugi::xml_node parentOf(const pugi::xml_node& e)
  {
    pugi::xml_node p = e.parent();
    return p && p.type() == pugi::node_element ? p : pugi::xml_node();
  }

  static pugi::xml_node before(pugi::xml_node e)
  {
    for (e = e.previous_sibling(); e; e = e.previous_sibling())
      if (e.type() == pugi::node_element)
        return e;
    return {};
  }

  // The namespace a prefix stands for at e ("" for the default); false where nothing declares it.
  static bool namespaceOf(const pugi::xml_node& e, std::string_view prefix, std::string& uri)
  {
    if (prefix == "xml") {
      uri = kXmlNamespace;
      return true;
    }
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = e; n && n.type() == pugi::node_element; n = n.parent())
      if (pugi::xml_attribute a = n.attribute(declaration.c_str())) {
        uri = a.value();
        return true;
      }
    return false;
  }

  Tri type(const pugi::xml_node& e, const Simple& s, bool joined) const
  {
    const std::string_view local = localName(e.name());
    auto named = [&](std::string_view n) {
      return s.name.empty() || s.name == n ? yes : equalsFolded(s.name, n) ? maybe : no;
    };
    Tri r = named(local);
    if (joined && joinable(e) && local != "path")
      r = either(r, named("path"));
    if (r == no || s.ns == Simple::Unset || s.ns == Simple::Any)
      return r;
    std::string uri;
    const char* colon = std::strrchr(e.name(), ':');
    const bool known = namespaceOf(e, colon ? std::string_view(e.name(), colon - e.name()) : "", uri);
    if (s.ns == Simple::None)
      return known && !uri.empty() ? no : r;
    if (!known || uri.empty())
      return std::min(r, maybe);
    return uri == s.uri ? r : no;
  }

  // How the attributes of e that the selector's name and namespace stand for compare; those a join
  // changes left out where without is set.
  Tri attributes(const pugi::xml_node& e, const Simple& s, bool without) const
  {
    Tri best = no;
    for (pugi::xml_attribute a : e.attributes()) {
      const char* full = a.name();
      const char* colon = std::strrchr(full, ':');
      const std::string_view local = colon ? colon + 1 : full;
      // One renderer or another reads xml:id as the id, and names by their whole name.
      const bool asId =
          (s.name == "id" && !std::strcmp(full, "xml:id")) || (s.name == "xml:id" && !colon && local == "id");
      if (local != s.name && full != s.name && !asId)
        continue;
      if (!std::strncmp(full, "xmlns", 5) && (!full[5] || full[5] == ':'))
        continue;
      if (without && !colon && changedByJoin(full))
        continue;
      Tri level = no;
      switch (s.ns) {
      case Simple::Unset:
      case Simple::None:
        level = !colon && local == s.name ? yes : asId || full == s.name ? maybe : no;
        break;
      case Simple::Any:
        level = local == s.name ? yes : asId || full == s.name ? maybe : no;
        break;
      case Simple::Uri: {
        std::string uri;
        if (!colon || local != s.name)
          break;
        level = !namespaceOf(e, std::string_view(full, colon - full), uri) ? maybe : uri == s.uri ? yes : no;
        break;
      }
      }
      if (level == no)
        continue;
      if (hostsimSvgCss_detail::attributeMatches(s.op, s.value, a.value(), s.foldCase))
        best = std::max(best, level);
      if (best == yes)
        break;
    }
    return best;
  }

  Tri attribute(const pugi::xml_node& e, const Simple& s, bool joined) const
  {
    const Tri read = attributes(e, s, false);
    // A save after a join may write any element's style anew, to keep its look.
    if (joined && s.name == "style")
      return either(read, maybe);
    if (!joined || !joinable(e) || !changedByJoin(s.name) || s.ns == Simple::Uri)
      return read;
    // Joined, a shape is a path of new path data, with no points or ends.
    Tri asJoined = attributes(e, s, true);
    if (s.name == "d")
      asJoined = std::max(asJoined, newPathData(s.op, s.value));
    return either(read, asJoined);
  }

  Tri simple(const pugi::xml_node& e, const Simple& s, bool joined)
  {
    switch (s.kind) {
    case Simple::Type:
      return type(e, s, joined);
    case Simple::Id:
      if (s.name == e.attribute("id").value())
        return yes;
      return s.name == e.attribute("xml:id").value() ? maybe : no; // one renderer reads xml:id as the id
    case Simple::Class: {
      const char* list = e.attribute("class").value();
      return hostsimSvgCss_detail::attributeMatches('~', s.name, list) ? yes : no;
    }
    case Simple::Attr:
      return attribute(e, s, joined);
    case Simple::Root:
      return e.parent() && e.parent().type() == pugi::node_document ? yes : no;
    case Simple::Is:
    case Simple::Not: {
      Tri best = no;
      for (const Complex& c : s.list) {
        best = std::max(best, complex(e, c, c.compounds.size() - 1, joined));
        if (best == yes)
          break;
      }
      return s.kind == Simple::Not ? negated(best) : best;
    }
    case Simple::Unknown:
      break;
    }
    return maybe;
  }

  Tri compound(const pugi::xml_node& e, const Compound& c, bool joined)
  {
    Tri r = yes;
    for (const Simple& s : c.simples) {
      r = std::min(r, simple(e, s, joined));
      if (r == no)
        break;
    }
    return r;
  }

  // Whether e matches compounds[0..k] with compound k on e.
  Tri complex(const pugi::xml_node& e, const Complex& c, size_t k, bool joined)
  {
    if (--budget < 0)
      return maybe;
    const Tri own = compound(e, c.compounds[k], joined);
    if (own == no || k == 0)
      return own;
    Tri best = no;
    // Joined, a shape before e may be gone: what stood before it may then stand next to e.
    auto maybeGone = [&](const pugi::xml_node& n, Tri t) {
      return joined && joinable(n) ? std::min(t, maybe) : t;
    };
    switch (c.combinators[k - 1]) {
    case '>':
      if (pugi::xml_node p = parentOf(e))
        best = complex(p, c, k - 1, joined);
      break;
    case '+': {
      pugi::xml_node q = before(e);
      if (q)
        best = maybeGone(q, complex(q, c, k - 1, joined));
      while (joined && q && joinable(q) && best != yes)
        if ((q = before(q)))
          best = std::max(best, std::min(maybe, complex(q, c, k - 1, joined)));
      break;
    }
    case '~':
      for (pugi::xml_node q = before(e); q && best != yes; q = before(q))
        best = std::max(best, maybeGone(q, complex(q, c, k - 1, joined)));
      break;
    default:
      for (pugi::xml_node p = parentOf(e); p && best != yes; p = parentOf(p))
        best = std::max(best, complex(p, c, k - 1, joined));
      break;
    }
    return std::min(own, best);
  }

  // The elements the last compound of c may be on: those of its id, of an id it compares with, of its
  // class, of its type; else all.
  template <class F> void candidates(const Complex& c, F&& f)
  {
    const Compound& last = c.compounds.back();
    for (const Simple& s : last.simples) {
      if (s.kind == Simple::Id) {
        ofId(s.name, false, f);
        return;
      }
      if (s.kind == Simple::Attr && s.name == "id" && !s.foldCase && !s.value.empty() &&
          (s.op == '=' || s.op == '^')) {
        ofId(s.value, s.op == '^', f);
        return;
      }
    }
    for (const Simple& s : last.simples)
      if (s.kind == Simple::Class) {
        ofClass(s.name, f);
        return;
      }
    for (const Simple& s : last.simples)
      if (s.kind == Simple::Type && !s.name.empty()) {
        ofType(lower(s.name), f);
        return;
      }
    walk(f);
  }

  bool reaches(const Complex& c)
  {
    bool found = false;
    candidates(c, [&](const pugi::xml_node& e) {
      found = complex(e, c, c.compounds.size() - 1, false) != no ||
              complex(e, c, c.compounds.size() - 1, true) != no || budget < 0;
      return found;
    });
    return found;
  }

private:
  // Past this many lookups of one kind, its index is built.
  static constexpr int kScansBeforeIndex = 2;

  struct IdOf
  {
    std::string_view value;
    size_t order; // in the document
    pugi::xml_node element;
    // As std::string_view compares, by unsigned characters, written out: ids are short and alike.
    bool operator<(const IdOf& o) const
    {
      const size_t n = std::min(value.size(), o.value.size());
      for (size_t i = 0; i < n; ++i)
        if (value[i] != o.value[i])
          return static_cast<unsigned char>(value[i]) < static_cast<unsigned char>(o.value[i]);
      return value.size() != o.value.size() ? value.size() < o.value.size() : order < o.order;
    }
  };

  // Each id of each element, with the element's place in the document: the value of each attribute
  // named id, but a namespace declaration's.
  template <class F> void eachId(F&& f) const
  {
    size_t order = 0;
    walk([&](const pugi::xml_node& e) {
      for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
        // Most names are short and none of an id: the local name is found here, not by a call.
        const char* name = a.name();
        const char* local = name;
        for (const char* c = name; *c; ++c)
          if (*c == ':')
            local = c + 1;
        if (local[0] == 'i' && local[1] == 'd' && !local[2] && std::strncmp(name, "xmlns:", 6))
          f(std::string_view(a.value()), order, e);
      }
      ++order;
      return false;
    });
  }

  // Each word of each element's class.
  template <class F> void eachClass(F&& f) const
  {
    walk([&](const pugi::xml_node& e) {
      const std::string_view classes = e.attribute("class").value();
      for (size_t at = 0; at < classes.size();) {
        const size_t end = std::min(classes.size(), classes.find_first_of(" \t\r\n\f", at));
        if (end > at)
          f(classes.substr(at, end - at), e);
        at = end + 1;
      }
      return false;
    });
  }

  bool typesIndexed_ = false, idsSorted_ = false, classesIndexed_ = false;
  int idLookups_ = 0, classLookups_ = 0;
  std::unordered_map<std::string, std::vector<pugi::xml_node>> byType_;
  std::vector<pugi::xml_node> joinables_;
  std::vector<IdOf> ids_; // sorted
  std::unordered_map<std::string_view, std::vector<pugi::xml_node>> byClass_;
};

} // namespace hostsimSvgCssReach_detail

struct SvgCssReach::Impl : hostsimSvgCssReach_detail::Reach
{
};

SvgCssReach::SvgCssReach(pugi::xml_node root) : impl_(std::make_unique<Impl>())
{
  impl_->root = root;
}

SvgCssReach::~SvgCssReach() = default;

std::vector<std::vector<bool>> SvgCssReach::reached(std::string_view sheet,
                                                    const std::vector<CssSyntax::Rule>& rules, bool naming)
{
  using namespace hostsimSvgCssReach_detail;
  // Past this many steps of matching, what is left is said to reach.
  constexpr long kBudget = 4'000'000;
  impl_->budget = kBudget;
  // Only an at-rule declares a namespace.
  const Namespaces ns = sheet.find('@') == std::string_view::npos ? Namespaces() : namespacesOf(sheet);
  std::vector<std::vector<bool>> out;
  out.reserve(rules.size());
  for (const CssSyntax::Rule& r : rules) {
    std::vector<bool>& reached = out.emplace_back(r.selectors.size(), true);
    if (r.unknown)
      continue;
    std::vector<Complex> parsed(r.selectors.size());
    bool valid = true;
    for (size_t i = 0; i < r.selectors.size() && valid; ++i)
      valid = !r.selectors[i].empty() && Parser(r.selectors[i], ns).complex(parsed[i]);
    // A list with a member that is not CSS drops its rule.
    for (size_t i = 0; i < r.selectors.size(); ++i)
      reached[i] = valid && (impl_->budget < 0 ||
                             (naming && r.selectors[i].find_first_of("#[") == std::string::npos) ||
                             impl_->reaches(parsed[i]));
  }
  return out;
}

} // namespace hostsim
