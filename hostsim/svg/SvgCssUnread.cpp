// What a join may not move or remove where a drawing's sheets hold what the reader does not read or
// apply: the rules a browser applies that the reader does not (inside at-rules and rules' blocks, lists it
// drops, selectors it does not read, declarations whose values it does not compute) and styles of values
// it does not compute.
//
// A join removes paths and writes the path it keeps with new data (a line then as a path). That changes
// what a rule reaches only where the rule looks at siblings or children (+, ~, :nth-child() and its kin,
// :empty, :has()), at path data or styles, or at an element's name: the rules of an element's ancestors
// and of its own attributes stay. So an element whose look the reader cannot keep (what a rule it does
// not read gives it, or a style of its own the reader does not read, over which the writer's additions
// would go) may be threatened only by the removal of a path among its own siblings or those of its
// ancestors, or by its own join; each such path is kept out.
#include "svg/CssSelectors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace hostsim {

namespace hostsimSvgCss_detail {

namespace {

// A shape a join may take: a path, or an open shape (a line, a polyline), which it writes as a path.
bool isShape(const pugi::xml_node& e)
{
  return !std::strcmp(e.name(), "path") || !std::strcmp(e.name(), "line") || !std::strcmp(e.name(), "polyline");
}

bool renamed(const pugi::xml_node& e)
{
  return isShape(e) && std::strcmp(e.name(), "path");
}

bool structural(const std::vector<Compound>& compounds);

bool structural(const Compound& c)
{
  for (const Simple& s : c.simples)
    if (s.kind == Simple::Nth || s.kind == Simple::Only || s.kind == Simple::Empty ||
        (s.kind == Simple::Not && structural(s.inner)))
      return true;
  return false;
}

bool structural(const std::vector<Compound>& compounds)
{
  for (const Compound& c : compounds)
    if (structural(c))
      return true;
  return false;
}

// Whether what a selector the reader parses reaches looks at siblings or children.
bool structural(const Selector& sel)
{
  for (char c : sel.combinators)
    if (c == '+' || c == '~')
      return true;
  return structural(sel.compounds);
}

// The same of a selector's text, which the reader may not parse: it names a sibling combinator, a
// pseudo-class of place or children, or a functional pseudo-class of its own kind. anywhere is set for
// :has(), which may look at elements anywhere around the one it is on.
bool structuralText(std::string_view t, bool& anywhere)
{
  static const char* const places[] = {"first-child",   "last-child",   "only-child", "first-of-type",
                                       "last-of-type",  "only-of-type", "empty"};
  static const char* const lists[] = {"is",   "where", "not",  "matches",      "any",  "-webkit-any",
                                      "-moz-any", "lang", "dir", "host-context", "host", "state"};
  bool found = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\\') {
      ++i;
    } else if (c == '"' || c == '\'') {
      for (++i; i < t.size() && t[i] != c; ++i)
        i += t[i] == '\\';
    } else if (c == '[') {
      // An attribute's value may hold "~" or "+".
      for (++i; i < t.size() && t[i] != ']'; ++i)
        if (t[i] == '\\')
          ++i;
        else if (t[i] == '"' || t[i] == '\'')
          for (const char q = t[i++]; i < t.size() && t[i] != q; ++i)
            i += t[i] == '\\';
    } else if (c == '+' || c == '~') {
      found = true;
    } else if (c == ':') {
      const bool element = i + 1 < t.size() && t[i + 1] == ':';
      size_t from = i + 1 + element, to = from;
      while (to < t.size() && (std::isalnum(static_cast<unsigned char>(t[to])) || t[to] == '-' || t[to] == '_'))
        ++to;
      std::string name(t.substr(from, to - from));
      for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const bool call = to < t.size() && t[to] == '(';
      i = to - 1;
      if (element)
        continue;
      if (name == "has")
        anywhere = true;
      bool known = !call;
      for (const char* l : lists)
        known = known || name == l;
      found = found || name == "has" || name.compare(0, 4, "nth-") == 0 || !known ||
              std::any_of(std::begin(places), std::end(places), [&](const char* p) { return name == p; });
    }
  }
  return found || anywhere;
}

// Whether a selector's text looks at an element's path data or style, which a join writes anew.
bool looksAtDataOrStyle(std::string_view t)
{
  for (size_t at = t.find('['); at != std::string_view::npos; at = t.find('[', at + 1)) {
    size_t p = at + 1;
    while (p < t.size() && space(t[p]))
      ++p;
    for (std::string_view name : {std::string_view("d"), std::string_view("style")})
      if (t.compare(p, name.size(), name) == 0 &&
          (p + name.size() >= t.size() || !(std::isalnum(static_cast<unsigned char>(t[p + name.size()])) ||
                                              t[p + name.size()] == '-' || t[p + name.size()] == '_')))
        return true;
  }
  return false;
}

// The first declaration of a rule's block that would place an element the rule came to reach after a join,
// where the save has nothing to write against it that every renderer draws as the element was ("" for
// none). A transform has: none, or the element's own transform (see styleAgainst); path data has the
// path's own. translate, rotate, scale, an offset or an animation have a first value that places nothing,
// but "rotate:none" on a text stops CairoSVG, which reads the property as the text's rotate attribute; an
// origin or box of a transform measures a transform attribute's transform anew, whatever its value; all
// and inherit take what the element had away or from its parent. Such a rule may not come to reach an
// element it would harm.
std::string brings(const std::vector<Declaration>& declarations)
{
  for (const Declaration& d : declarations) {
    if (!d.taken)
      continue;
    const std::string keyword = CssSyntax::wideKeyword(d.value);
    if (!keyword.empty() && !strcasecmp(d.name.c_str(), "all"))
      return d.name;
    const std::string placing = CssSyntax::placing(d.name);
    if (placing.empty() || placing == "transform")
      continue;
    if (placing.compare(0, 10, "transform-") == 0 || keyword == "inherit" ||
        (keyword.empty() && strcasecmp(d.value.c_str(), "none") != 0))
      return d.name;
  }
  return std::string();
}

// What the declaration brings names (see brings) harms of an element it comes to reach: all a shape's path
// data, or what an element's attributes give (its transform attribute among them; an element of none but
// its name, class and style loses nothing, as what it inherits stays); any other the place of any element.
enum class Harms : uint8_t
{
  none,
  any,
  attributed
};

Harms harmsOf(const std::string& brought)
{
  if (brought.empty())
    return Harms::none;
  return strcasecmp(brought.c_str(), "all") ? Harms::any : Harms::attributed;
}

bool harmed(const pugi::xml_node& e, Harms harms)
{
  switch (harms) {
  case Harms::none:
    return false;
  case Harms::attributed:
    if (isShape(e))
      return true;
    for (const pugi::xml_attribute& a : e.attributes())
      if (std::strcmp(a.name(), "id") && std::strcmp(a.name(), "class") && std::strcmp(a.name(), "style"))
        return true;
    return false;
  default:
    return true;
  }
}

// A compound of a rule, as it may reach an element wherever the element stands: its places among its
// siblings and what its :not() excludes count as met, path data and a style as any, and a shape's name
// also as the path it may be written as.
bool mayReach(Matcher& matcher, const pugi::xml_node& e, const Compound& c)
{
  if (!c.type.empty() && c.type != e.name() && !(c.type == "path" && renamed(e)))
    return false;
  for (const Simple& s : c.simples)
    switch (s.kind) {
    case Simple::Id:
    case Simple::Class:
    case Simple::Root:
      if (!matcher.matches(e, s))
        return false;
      break;
    case Simple::Attr:
      if (s.name != "d" && s.name != "style" && !matcher.matches(e, s))
        return false;
      break;
    default:
      break;
    }
  return true;
}

// The last compound of a rule, and what it says of the elements it may reach.
struct Subject
{
  Compound compound;
  bool unread = false;     // the reader cannot keep what the rule gives them
  bool structural = false; // what it reaches may change as paths around go
  bool places = false;     // it places them
  uint32_t construct = 0;
  Harms brings = Harms::none; // of a rule the reader applies, what it would harm a join brought it to
};

// Subjects filed by their id, first class or type, so that each element tries those that may reach it.
// Subjects that differ only in what mayReach counts as met (their places among siblings, :not(), path
// data) and say the same of what they reach are one: 20,000 rules path:nth-child(K) are weighed as one.
class Subjects
{
public:
  void add(Subject s)
  {
    std::string key = std::to_string(static_cast<int>(s.brings)) + std::to_string(s.unread) +
                      std::to_string(s.structural) + std::to_string(s.places) + std::to_string(s.construct) +
                      ' ' + s.compound.type;
    for (const Simple& simple : s.compound.simples)
      if (simple.kind == Simple::Id || simple.kind == Simple::Class || simple.kind == Simple::Root ||
          (simple.kind == Simple::Attr && simple.name != "d" && simple.name != "style")) {
        for (const std::string* part : {&simple.name, &simple.value})
          key.append(1, '\0').append(std::to_string(part->size())).append(1, ':').append(*part);
        key.append(1, static_cast<char>('0' + simple.kind)).append(1, simple.op ? simple.op : '_');
      }
    if (!seen_.insert(std::move(key)).second)
      return;
    const size_t at = all_.size();
    all_.push_back(std::move(s));
    const Compound& c = all_.back().compound;
    for (const Simple& simple : c.simples)
      if (simple.kind == Simple::Id) {
        byId_[simple.name].push_back(at);
        return;
      }
    for (const Simple& simple : c.simples)
      if (simple.kind == Simple::Class) {
        byClass_[simple.name].push_back(at);
        return;
      }
    if (!c.type.empty())
      byType_[c.type].push_back(at);
    else
      rest_.push_back(at);
  }
  bool empty() const { return all_.empty(); }

  template <class F> void each(Matcher& matcher, const pugi::xml_node& e, F&& f)
  {
    auto consider = [&](const std::vector<size_t>& list) {
      for (size_t i : list)
        if (mayReach(matcher, e, all_[i].compound))
          f(all_[i]);
    };
    auto in = [&](const auto& map, const std::string& key) {
      if (auto it = map.find(key); it != map.end())
        consider(it->second);
    };
    if (!byId_.empty())
      if (const char* id = e.attribute("id").value(); *id)
        in(byId_, id);
    if (!byClass_.empty()) {
      const std::string_view list = e.attribute("class").value();
      for (size_t i = 0; i < list.size();) {
        size_t end = list.find_first_of(" \t\r\n\f", i);
        if (end == std::string_view::npos)
          end = list.size();
        if (end > i)
          in(byClass_, std::string(list.substr(i, end - i)));
        i = end + 1;
      }
    }
    in(byType_, e.name());
    if (renamed(e))
      in(byType_, "path");
    consider(rest_);
  }

private:
  std::vector<Subject> all_;
  std::unordered_map<std::string, std::vector<size_t>> byId_, byClass_, byType_;
  std::vector<size_t> rest_;
  std::unordered_set<std::string> seen_;
};

} // namespace

void weighUnread(const std::vector<pugi::xml_node>& elements, const std::vector<Rule>& rules,
                 const std::vector<UnreadRule>& unread, const std::unordered_set<const void*>& cloned,
                 SvgCss::Unread& out)
{
  auto constructOf = [&](const std::string& what) {
    for (size_t i = 0; i < out.constructs.size(); ++i)
      if (out.constructs[i] == what)
        return static_cast<uint32_t>(i);
    out.constructs.push_back(what);
    return static_cast<uint32_t>(out.constructs.size() - 1);
  };
  Subjects subjects;
  // A rule that may reach any element and looks around it, or may place any element: every path is kept,
  // or every element placed.
  const std::string* everywhere = nullptr;
  const UnreadRule* placesAny = nullptr;
  bool dataOrStyle = false;
  for (const UnreadRule& u : unread) {
    Selector sel;
    bool anywhere = false;
    const bool around = structuralText(u.selector, anywhere);
    if (u.selector.empty() || !SelectorParser(u.selector, 0, true).parse(sel) || anywhere) {
      everywhere = everywhere ? everywhere : &u.construct;
      placesAny = placesAny || !u.places ? placesAny : &u;
      continue;
    }
    dataOrStyle = dataOrStyle || looksAtDataOrStyle(u.selector);
    subjects.add({std::move(sel.compounds.back()), true, around, u.places, constructOf(u.construct)});
  }
  // The rules of place the reader applies, which the writer keeps as they were for what it keeps of an
  // element, but not over what a rule or style it does not read gives.
  // A rule that would place what it came to reach, which the writer cannot answer, is weighed as one it
  // does not read: a join may not bring it to another element, by the places it moves, or by the name or
  // path data it writes anew (which a rule may look at).
  bool structuralRules = false;
  const std::vector<Declaration>* weighed = nullptr;
  std::string brought;
  for (const Rule& r : rules) {
    for (const Compound& c : r.selector.compounds)
      for (const Simple& s : c.simples)
        dataOrStyle = dataOrStyle || (s.kind == Simple::Attr && (s.name == "d" || s.name == "style"));
    const bool around = structural(r.selector);
    structuralRules = structuralRules || around;
    // The members of a list share their block.
    if (r.declarations != weighed) {
      weighed = r.declarations;
      brought = brings(*r.declarations);
    }
    if (!brought.empty()) {
      const uint32_t construct = constructOf(brought);
      out.brought.insert(construct);
      subjects.add({r.selector.compounds.back(), true, around, false, construct, harmsOf(brought)});
    } else if (around) {
      subjects.add({r.selector.compounds.back(), false, true, false, 0});
    }
  }
  if (everywhere) {
    const uint32_t construct = constructOf(*everywhere);
    for (const pugi::xml_node& e : elements)
      if (isShape(e))
        out.kept.emplace(e.internal_object(), construct);
  }
  if (placesAny) {
    const uint32_t construct = constructOf(placesAny->construct);
    for (size_t i = 1; i < elements.size(); ++i)
      out.placed.emplace(elements[i].internal_object(), construct);
  }
  if (everywhere && placesAny)
    return;
  // An element's own style of what the reader does not read matters where a rule may come to reach it, or
  // stop reaching it: one of place, or one that sees its path data, style or name change.
  const bool ownStyles = structuralRules || dataOrStyle || !subjects.empty();
  Matcher matcher;
  // Of each element: whether the reader cannot keep its look, what of it, and whether a rule of place may
  // reach it.
  std::unordered_map<const void*, uint32_t> marked;
  const uint32_t none = UINT32_MAX;
  for (size_t i = 0; i < elements.size(); ++i) {
    const pugi::xml_node& e = elements[i];
    uint32_t unreadBy = none;
    bool aroundBy = false;
    if (ownStyles || renamed(e))
      if (const char* style = e.attribute("style").value(); *style && i > 0)
        for (const Declaration& d : CssSyntax::declarations(style))
          if (!d.read) {
            unreadBy = constructOf(CssSyntax::unread(d));
            break;
          }
    // A rule that would harm it, of no place, that only its own join could bring to it (a line written as
    // a path, new path data): the rules of place that may reach it move nothing of such a rule's reach.
    uint32_t ownBy = none;
    subjects.each(matcher, e, [&](const Subject& s) {
      if (s.brings != Harms::none) {
        uint32_t& by = s.structural ? unreadBy : ownBy;
        if (by == none && harmed(e, s.brings))
          by = s.construct;
      } else if (s.unread && unreadBy == none) {
        unreadBy = s.construct;
      }
      aroundBy = aroundBy || s.structural;
      if (s.places && i > 0)
        out.placed.emplace(e.internal_object(), s.construct);
    });
    // A browser matches the rules against a <use>'s clone where it stands in the clone, not where the
    // element stands: what the writer adds to keep the element's look would reach the clone.
    if (unreadBy == none && aroundBy && cloned.count(e.internal_object()))
      unreadBy = constructOf("the rules of place a <use>'s clone meets");
    if (unreadBy == none) {
      if (ownBy != none && isShape(e) && (renamed(e) || dataOrStyle))
        out.kept.emplace(e.internal_object(), ownBy);
      continue;
    }
    // Its own join, which writes its path data anew and a shape as a path.
    if (isShape(e) && (renamed(e) || dataOrStyle))
      out.kept.emplace(e.internal_object(), unreadBy);
    // The paths whose removal could change where it stands: among its siblings, and those of its
    // ancestors.
    if (aroundBy)
      for (pugi::xml_node n = e; n && n.type() == pugi::node_element; n = n.parent())
        if (!marked.emplace(n.internal_object(), unreadBy).second)
          break;
  }
  if (marked.empty())
    return;
  for (const pugi::xml_node& e : elements)
    if (isShape(e))
      if (auto it = marked.find(e.parent().internal_object()); it != marked.end())
        out.kept.emplace(e.internal_object(), it->second);
}

} // namespace hostsimSvgCss_detail

} // namespace hostsim
