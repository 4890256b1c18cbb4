#include "css/CssSyntax.h"
#include "svg/CssSelectors.h"
#include "svg/SvgAttributeTypes.h"
#include "svg/SvgCssReach.h"
#include "svg/SvgPathData.h"
#include "svg/SvgReader.h"
#include "svg/SvgShared.h"
#include "svg/XmlChars.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Which elements another element names (by a link, a url(), an animation's timing or values, or any text
// of the drawing that holds an id), so that the join keeps them as written and what names them still
// finds them.

namespace hostsim {

namespace hostsimSvg_detail {

namespace {

// Animation elements: each animates the element its link names, else the element it stands in.
bool isAnimation(const pugi::xml_node& node)
{
  return named(node, "animate") || named(node, "set") || named(node, "animateTransform") ||
         named(node, "animateMotion") || named(node, "animateColor") || named(node, "discard");
}

// "a <use>", "an <a>", "an <animate>": the element as a message names it.
std::string an(const pugi::xml_node& node)
{
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(node.name()[0])));
  return (std::strchr("aeio", first) ? "an <" : "a <") + qorwin::printedName(node.name()) + ">";
}

// Each id text names by url(#id), quoted or not, with white space inside the parentheses.
template <class F> void eachUrl(const char* text, F&& f)
{
  for (const char* p = std::strstr(text, "url("); p; p = std::strstr(p, "url(")) {
    p += 4;
    while (isSpace(*p))
      ++p;
    const char quote = *p == '"' || *p == '\'' ? *p++ : 0;
    if (*p != '#')
      continue;
    const char* id = ++p;
    while (*p && *p != ')' && *p != quote && !isSpace(*p))
      ++p;
    if (p > id)
      f(std::string(id, p));
  }
}

// The ids an animation's begin or end names: "b.click", "b.end+1s", "a.begin; c.repeat(2)" (a backslash
// escapes a "." or "-" that is part of the id). Offsets, "indefinite", wallclock and accessKey values
// and events of the animated element itself ("click") name none.
template <class F> void eachTimed(const char* text, F&& f)
{
  for (const char* p = text; *p;) {
    while (isSpace(*p) || *p == ';')
      ++p;
    const char* value = p;
    while (*p && *p != ';')
      ++p;
    if (value == p || std::strchr("+-.0123456789", *value) || !std::strncmp(value, "wallclock(", 10) ||
        !std::strncmp(value, "accessKey(", 10) || !std::strncmp(value, "accesskey(", 10))
      continue;
    std::string id;
    const char* q = value;
    for (; q < p && *q != '.'; ++q) {
      if (*q == '\\' && q + 1 < p)
        ++q;
      id += *q;
    }
    if (q < p && !id.empty())
      f(id);
  }
}

// The characters that may stand in an id where a text names it among others: "b" in "a b", "#b",
// "url(#b)", "b.click", "[id=b]".
bool idChar(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Each way a text may name an id, as the words it holds: the whole text, each item of it as a list
// (white space between, a "#" before), and each run of what may stand in an id, whole and cut at "." and
// ":" ("b.click", "xlink:href"). Read as CSS too where it holds an escape ("url(#\62)" names b).
template <class F> void eachWord(std::string_view text, F&& f)
{
  // What a data: address holds is data.
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && text.compare(start, 5, "data:") == 0)
    return;
  auto words = [&](std::string_view t) {
    auto trimmed = [](std::string_view w) {
      while (!w.empty() && isSpace(w.front()))
        w.remove_prefix(1);
      while (!w.empty() && isSpace(w.back()))
        w.remove_suffix(1);
      return w;
    };
    f(trimmed(t));
    for (size_t i = 0; i < t.size();) {
      while (i < t.size() && isSpace(t[i]))
        ++i;
      size_t end = i;
      while (end < t.size() && !isSpace(t[end]))
        ++end;
      if (end > i) {
        f(t.substr(i, end - i));
        if (t[i] == '#')
          f(t.substr(i + 1, end - i - 1));
      }
      i = end;
    }
    for (size_t i = 0; i < t.size();) {
      while (i < t.size() && !idChar(t[i])) {
        // "other.svg#b" names b of another file: the address runs to its end.
        if (t[i] == '#' && i > 0 && (idChar(t[i - 1]) || t[i - 1] == '/') && t[i - 1] != ':')
          while (i < t.size() && !isSpace(t[i]) && !std::strchr(")'\",;", t[i]))
            ++i;
        else
          ++i;
      }
      size_t end = i;
      while (end < t.size() && idChar(t[end]))
        ++end;
      if (end > i) {
        const std::string_view run = t.substr(i, end - i);
        f(run);
        for (size_t at = 0; at < run.size();) {
          size_t cut = run.find_first_of(".:", at);
          if (cut == std::string_view::npos)
            cut = run.size();
          if (cut > at && cut - at < run.size())
            f(run.substr(at, cut - at));
          at = cut + 1;
        }
      }
      i = end;
    }
  };
  words(text);
  if (text.find('\\') != std::string_view::npos)
    words(CssSyntax::unescaped(text));
}

// The same of CSS (a sheet, a style): the words of what it may name an element by, a "#b", a url, a
// string, "[id=b]"; not its class names and keywords.
template <class F> void eachCssWord(std::string_view css, F&& f)
{
  for (const std::string& naming : CssSyntax::namings(css))
    eachWord(naming, f);
}

// What of a sheet's namings of an id can change no element's look: the id beside a type ("rect#b"), which
// matches no element of another type (the types in lower case: one renderer compares them without regard
// to case), and any in a rule of no declarations where the sheet nests no rule in another.
struct Harmless
{
  size_t count = 0;
  std::set<std::string> types;
};

// An attribute selector as the sheet's text and a rule's selector both give it.
std::string keyOf(const CssSyntax::AttributeSelector& a)
{
  return a.prefix + '|' + a.name + '|' + a.op + (a.foldCase ? 'i' : 's') + a.value;
}

// The ids a sheet names only where they can change no look (above), and the attribute selectors its rules
// of no declarations hold (where it nests no rule in another), by keyOf(), with how many of each.
std::unordered_map<std::string, Harmless> harmlessNamings(const std::vector<CssSyntax::Rule>& rules,
                                                          std::unordered_map<std::string, size_t>& compared)
{
  using namespace hostsimSvgCss_detail;
  std::unordered_map<std::string, Harmless> out;
  const bool nesting = std::any_of(rules.begin(), rules.end(), [](const CssSyntax::Rule& r) {
    return r.unknown || r.within == "nesting";
  });
  for (const CssSyntax::Rule& r : rules) {
    if (r.unknown)
      continue;
    for (const std::string& text : r.selectors) {
      if (r.declarations.empty() && !nesting && r.within.empty())
        for (const CssSyntax::AttributeSelector& a : CssSyntax::attributeSelectors(text))
          ++compared[keyOf(a)];
      std::unordered_map<std::string, size_t> named;
      for (const std::string& naming : CssSyntax::namings(text))
        ++named[naming];
      if (r.declarations.empty() && !nesting && r.within.empty()) {
        for (const auto& [id, count] : named)
          out[id].count += count;
        continue;
      }
      Selector sel;
      if (!SelectorParser(text, 0, true).parse(sel))
        continue;
      std::unordered_map<std::string, Harmless> typed;
      for (const Compound& c : sel.compounds)
        for (const Simple& simple : c.simples)
          if (simple.kind == Simple::Id && !c.type.empty()) {
            std::string type = c.type;
            for (char& ch : type)
              ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            ++typed[simple.name].count;
            typed[simple.name].types.insert(type);
          }
      for (auto& [id, h] : typed)
        if (named[id] == h.count) {
          out[id].count += h.count;
          out[id].types.insert(h.types.begin(), h.types.end());
        }
    }
  }
  return out;
}

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";

// Whether an element stands in SVG's namespace: named without a prefix (one bound to SVG's was taken off
// as read), under a default namespace of SVG's or none declared, as drawings written without it mean.
// The namespace of the last parent asked for is kept: siblings share it.
class SvgElements
{
public:
  bool holds(const pugi::xml_node& node)
  {
    if (std::strchr(node.name(), ':'))
      return false;
    if (pugi::xml_attribute ns = node.attribute("xmlns"))
      return !std::strcmp(ns.value(), kSvgNamespace);
    const pugi::xml_node parent = node.parent();
    if (parent.internal_object() != parent_) {
      parent_ = parent.internal_object();
      svg_ = true;
      for (pugi::xml_node n = parent; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute ns = n.attribute("xmlns")) {
          svg_ = !std::strcmp(ns.value(), kSvgNamespace);
          break;
        }
    }
    return svg_;
  }

private:
  const void* parent_ = nullptr;
  bool svg_ = true;
};

// Whether prefix is bound to SVG's namespace where node stands.
bool svgPrefix(const pugi::xml_node& node, std::string_view prefix)
{
  const std::string declaration = "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    if (pugi::xml_attribute a = n.attribute(declaration.c_str()))
      return !std::strcmp(a.value(), kSvgNamespace);
  return false;
}

// Whether an attribute's value can name no element in any renderer, as the type SVG gives it on its
// element (an element of SVG's, the attribute of no namespace or SVG's) says: numbers, lengths, angles and
// coordinates (x="2", stroke-width="2", a dash of 2, a stop's offset, a filter primitive's radius, a
// marker's orient, a transform's numbers), colours, the version; or a namespace declaration (xmlns,
// xmlns:dc). A paint (fill="none", stroke="black") names nothing but by a url(), which is read as a
// reference wherever it stands: one that holds a url or an escape ("url(#b)", "URL(#b)", "\75rl(#b)") is
// read for words as before. Every other attribute's words may name an id: a script's, an event's, a
// timing's, an animation's values, a viewTarget, an editor's connector, one of another element, anything
// unknown. inSvg() says whether the element is SVG's, asked only of an attribute so typed.
template <class InSvg>
bool namesNothing(const pugi::xml_node& element, const char* attribute, const char* value, InSvg&& inSvg)
{
  if (!std::strncmp(attribute, "xmlns", 5) && (!attribute[5] || attribute[5] == ':'))
    return true;
  const char* colon = std::strchr(attribute, ':');
  const AttributeType type = attributeType(element.name(), colon ? colon + 1 : attribute);
  if (type == AttributeType::other ||
      (type == AttributeType::paint && (strcasestr(value, "url") || std::strchr(value, '\\'))))
    return false;
  return inSvg() && (!colon || svgPrefix(element, std::string_view(attribute, colon - attribute)));
}

// The attributes a join takes away or writes anew, which an attribute selector may compare: the id (with
// xml:id, which one renderer reads as the id), path data, points, a line's ends.
constexpr const char* kCompared[] = {"id", "d", "points", "x1", "y1", "x2", "y2"};

int comparedAttribute(const CssSyntax::AttributeSelector& a)
{
  if (a.name == "xml:id" && a.prefix.empty())
    return 0;
  for (size_t i = 0; i < std::size(kCompared); ++i)
    if (a.name == kCompared[i])
      return static_cast<int>(i);
  return -1;
}

// A shape a join may take and remove: a path, a line, a polyline.
bool joinable(const pugi::xml_node& node)
{
  const char* name = node.name();
  return (name[0] == 'p' && (!std::strcmp(name, "path") || !std::strcmp(name, "polyline"))) ||
         !std::strcmp(name, "line");
}

} // namespace

struct Reader::Compared
{
  // By kCompared: each selector's value, with its number in selectors.
  hostsimSvgCss_detail::AttributeValues values[std::size(kCompared)];
  struct Selector
  {
    uint32_t reason;
    std::string type; // in lower case, "" for any
  };
  std::vector<Selector> selectors;

  // What names node (a shape, of its name in lower case), UINT32_MAX where nothing does.
  uint32_t reasonFor(const pugi::xml_node& node, const std::string& name) const
  {
    uint32_t reason = UINT32_MAX;
    auto named = [&](uint32_t n) {
      const Selector& s = selectors[n];
      if (!s.type.empty() && s.type != "path" && s.type != name)
        return false;
      reason = s.reason;
      return true;
    };
    for (size_t i = 0; i < std::size(kCompared); ++i) {
      if (values[i].empty())
        continue;
      for (const char* attribute : {kCompared[i], i == 0 ? "xml:id" : ""})
        if (pugi::xml_attribute a = *attribute ? node.attribute(attribute) : pugi::xml_attribute())
          if (values[i].matching(a.value(), named))
            return reason;
    }
    return UINT32_MAX;
  }
};

bool Reader::referenced(const pugi::xml_node& node)
{
  if (!referencesCollected_)
    collectReferences();
  if (!referenced_.empty() && referenced_.count(node.internal_object()))
    return true;
  // Named in any other way: a shape is kept, so that no id the drawing names goes with a join.
  if ((words_.empty() && ownWords_.empty() && typedWords_.empty() && !compared_) || !joinable(node))
    return false;
  std::string name = node.name();
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  uint32_t reason = UINT32_MAX;
  // By its id, or its xml:id, which one renderer or another reads as the id ("#b", "[*|id=b]").
  for (const char* attribute : {"id", "xml:id"}) {
    const char* id = node.attribute(attribute).value();
    if (reason != UINT32_MAX || !*id) {
    } else if (auto it = words_.find(id); it != words_.end()) {
      reason = it->second;
    } else if (auto own = ownWords_.find(id);
               own != ownWords_.end() && own->second.owner != node.internal_object()) {
      reason = own->second.reason;
    } else if (auto typed = typedWords_.find(id); typed != typedWords_.end()) {
      if (typed->second.types.count("path") || typed->second.types.count(name))
        reason = typed->second.reason;
    }
  }
  if (reason == UINT32_MAX && compared_)
    reason = compared_->reasonFor(node, name);
  if (reason == UINT32_MAX)
    return false;
  referenced_.emplace(node.internal_object(), wordReasons_[reason]);
  return true;
}

void Reader::collectReferences()
{
  referencesCollected_ = true;
  // The first reason found for an element is the one said.
  auto name = [&](const std::string& id, const std::function<std::string()>& why) {
    if (auto it = ids().find(id); it != ids_.end() && !referenced_.count(it->second.internal_object()))
      referenced_.emplace(it->second.internal_object(), why());
  };
  auto link = [](const pugi::xml_node& n, const pugi::xml_attribute& a) {
    const char* colon = std::strchr(a.name(), ':');
    return colon ? !std::strcmp(colon + 1, "href") &&
                       xlinkPrefix(n, std::string_view(a.name(), colon - a.name()))
                 : !std::strcmp(a.name(), "href");
  };
  // Every word of the drawing's attributes (but its ids and the path data and points shapes are drawn
  // from, which name nothing), sheets and scripts, with what names it first: a value met again (most
  // elements of a large drawing repeat their neighbours' styles) is not read again.
  // A text is read again where it is met in another element's own attributes than those it was first met
  // in, or elsewhere: what it names is then named by more than its own element.
  // As text, as a style, as a sheet: of the element whose own it is.
  std::unordered_map<std::string_view, const void*> seen[3];
  // Of a sheet, the namings and attribute selectors (by keyOf()) its selectors that reach an element with
  // declarations hold in none, nor its declarations: those of selectors sure to reach nothing, or of
  // rules that give nothing (whose nested rules are rules of their own, their selectors written out).
  std::unique_ptr<SvgCssReach> reach;
  auto unreachedNamings = [&](std::string_view sheet, const std::vector<CssSyntax::Rule>& rules,
                              std::unordered_set<std::string>& namings,
                              std::unordered_set<std::string>& compared) {
    auto naming = [](const std::string& selector) {
      return selector.find_first_of("#[") != std::string::npos;
    };
    if (std::none_of(rules.begin(), rules.end(), [&](const CssSyntax::Rule& r) {
          return std::any_of(r.selectors.begin(), r.selectors.end(), naming);
        }))
      return;
    if (!reach)
      reach = std::make_unique<SvgCssReach>(svg_);
    const std::vector<std::vector<bool>> reached = reach->reached(sheet, rules, true);
    bool all = true;
    for (size_t r = 0; r < rules.size() && all; ++r)
      for (size_t i = 0; i < rules[r].selectors.size() && all; ++i)
        all = !naming(rules[r].selectors[i]) ||
              (reached[r][i] && (!rules[r].declarations.empty() || rules[r].unknown));
    if (all)
      return;
    std::unordered_set<std::string> live, liveCompared;
    for (size_t r = 0; r < rules.size(); ++r)
      for (size_t i = 0; i < rules[r].selectors.size(); ++i) {
        const std::string& text = rules[r].selectors[i];
        const bool gives = reached[r][i] && (!rules[r].declarations.empty() || rules[r].unknown);
        for (std::string& n : CssSyntax::namings(text))
          (gives ? live : namings).insert(std::move(n));
        for (const CssSyntax::AttributeSelector& a : CssSyntax::attributeSelectors(text))
          (gives ? liveCompared : compared).insert(keyOf(a));
      }
    if (namings.empty() && compared.empty())
      return;
    for (const CssSyntax::Rule& r : rules)
      for (const CssSyntax::Declaration& d : r.declarations)
        for (std::string& n : CssSyntax::namings(d.value))
          live.insert(std::move(n));
    for (const std::string& n : live)
      namings.erase(n);
    for (const std::string& k : liveCompared)
      compared.erase(k);
  };
  SvgElements svgElements;
  auto words = [&](std::string_view text, int css, const std::function<std::string()>& why,
                   const void* owner = nullptr) {
    if (auto [it, first] = seen[css].emplace(text, owner); !first) {
      if (!it->second || it->second == owner)
        return;
      it->second = owner = nullptr;
    }
    uint32_t reason = UINT32_MAX;
    auto reasonOf = [&] {
      if (reason == UINT32_MAX) {
        wordReasons_.push_back(why());
        reason = static_cast<uint32_t>(wordReasons_.size() - 1);
      }
      return reason;
    };
    auto add = [&](std::string_view word) {
      if (word.empty())
        return;
      std::string w(word);
      if (words_.count(w))
        return;
      auto own = ownWords_.find(w);
      if (owner && (own == ownWords_.end() || own->second.owner == owner)) {
        if (own == ownWords_.end())
          ownWords_.emplace(std::move(w), OwnWord{owner, reasonOf()});
        return;
      }
      // Said is what another element than the one of the id names it by: the first naming where it was
      // another's, else this one.
      // Only where the owner's id is the word may the id be its own (the first element of an id is the
      // one it names): the drawing's ids are looked up then alone.
      bool itsOwn = false;
      if (own != ownWords_.end()) {
        const pugi::xml_node owner(static_cast<pugi::xml_node_struct*>(const_cast<void*>(own->second.owner)));
        if (w == owner.attribute("id").value())
          if (auto named = ids().find(w); named != ids_.end())
            itsOwn = named->second == owner;
      }
      words_.emplace(w, own != ownWords_.end() && !itsOwn ? own->second.reason : reasonOf());
      if (own != ownWords_.end())
        ownWords_.erase(own);
    };
    if (!css) {
      eachWord(text, add);
      return;
    }
    // A sheet's ids named only where they can change no look are filed apart.
    std::unordered_map<std::string, Harmless> harmless;
    std::unordered_map<std::string, size_t> harmlessCompared;
    static const std::vector<CssSyntax::Rule> kNone;
    const std::shared_ptr<const std::vector<CssSyntax::Rule>> read =
        css == 2 ? CssSyntax::rules(text) : nullptr;
    const std::vector<CssSyntax::Rule>& rules = read ? *read : kNone;
    if (css == 2)
      harmless = harmlessNamings(rules, harmlessCompared);
    // What only selectors that reach no element name, read or joined, names nothing.
    std::unordered_set<std::string> unreached, unreachedCompared;
    if (css == 2)
      unreachedNamings(text, rules, unreached, unreachedCompared);
    // What its attribute selectors compare of the attributes a join changes, in any other way than an id
    // whole (which is among the namings below).
    for (const CssSyntax::AttributeSelector& a :
         css == 2 ? CssSyntax::attributeSelectors(text) : std::vector<CssSyntax::AttributeSelector>()) {
      const int attribute = comparedAttribute(a);
      if (attribute < 0 || !a.op || (attribute == 0 && a.op == '=' && !a.foldCase))
        continue;
      if (!unreachedCompared.empty() || !harmlessCompared.empty()) {
        const std::string key = keyOf(a);
        if (unreachedCompared.count(key))
          continue;
        if (auto h = harmlessCompared.find(key); h != harmlessCompared.end() && h->second > 0) {
          --h->second;
          continue;
        }
      }
      if (!compared_)
        compared_ = std::make_shared<Compared>();
      std::string type = a.type;
      for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      compared_->values[attribute].add(a.op, a.value, a.foldCase,
                                       static_cast<uint32_t>(compared_->selectors.size()));
      compared_->selectors.push_back({reasonOf(), std::move(type)});
    }
    for (const std::string& naming : CssSyntax::namings(text)) {
      if (unreached.count(naming))
        continue;
      if (auto h = harmless.find(naming); h != harmless.end() && h->second.count > 0) {
        --h->second.count;
        auto typed = typedWords_.emplace(naming, TypedWord{{}, 0});
        if (typed.second)
          typed.first->second.reason = reasonOf();
        typed.first->second.types.insert(h->second.types.begin(), h->second.types.end());
        continue;
      }
      // The id as CSS names it, white space and all ("#b\ " and "[id='b ']" name "b ").
      add(!naming.empty() && naming[0] == '#' ? std::string_view(naming).substr(1)
                                              : std::string_view(naming));
      eachWord(naming, add);
    }
  };
  for (pugi::xml_node n = svg_; n; n = nextBelow(n, svg_)) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      // A sheet of any namespace, which one renderer or another applies.
      const bool sheet = !std::strcmp(localName(n.parent().name()), "style");
      if (sheet && std::strchr(n.value(), '#'))
        eachUrl(n.value(), [&](const std::string& id) { name(id, [] { return "a style sheet names it"; }); });
      if (sheet || named(n.parent(), "script"))
        words(n.value(), sheet ? 2 : 0,
              [&] { return sheet ? "a style sheet names it" : "a <script> names it"; });
      continue;
    }
    if (n.type() != pugi::node_element)
      continue;
    const bool animation = isAnimation(n);
    bool linked = false;
    int inSvg = -1; // whether n is an element of SVG's, found where first asked
    // An id, class names, and the path data or points a shape is drawn from name nothing; a style is CSS.
    const char* element = n.name();
    const char* drawnFrom = element[0] != 'p'                                                       ? ""
                            : !std::strcmp(element, "path")                                         ? "d"
                            : !std::strcmp(element, "polyline") || !std::strcmp(element, "polygon") ? "points"
                                                                                                    : "";
    for (pugi::xml_attribute a : n.attributes()) {
      const char* value = a.value();
      const char* attr = a.name();
      bool nothing = !*value;
      switch (attr[0]) {
      case 'i':
        nothing = nothing || !std::strcmp(attr, "id");
        break;
      case 'c':
        nothing = nothing || !std::strcmp(attr, "class");
        break;
      case 'x':
        nothing = nothing || !std::strcmp(attr, "xml:id");
        break;
      default:
        nothing = nothing || (attr[0] == drawnFrom[0] && !std::strcmp(attr, drawnFrom));
        break;
      }
      nothing = nothing || namesNothing(n, attr, value, [&] {
                  if (inSvg < 0)
                    inSvg = svgElements.holds(n);
                  return inSvg > 0;
                });
      // A style and an event's script are read by a browser; what another attribute holds names an id to
      // no renderer but through a link or url, below.
      const bool style = attr[0] == 's' && !std::strcmp(attr, "style");
      const bool script = attr[0] == 'o' && attr[1] == 'n';
      if (!nothing)
        words(
            value, style, [&] { return an(n) + " names it in its " + attr; },
            style || script ? nullptr : n.internal_object());
      const bool timing = animation && (!std::strcmp(a.name(), "begin") || !std::strcmp(a.name(), "end"));
      if (!timing && !std::strchr(value, '#'))
        continue;
      if (link(n, a)) {
        for (const std::string& id : linkedIds(value)) {
          linked = true;
          name(id, [&] {
            if (named(n, "use") || named(n, "textPath") || named(n, "mpath") || named(n, "tref") ||
                named(n, "feImage"))
              return an(n) + " draws it again";
            if (animation)
              return an(n) + " animates it";
            return an(n) + (named(n, "a") ? " links to it" : " refers to it");
          });
        }
      } else if (timing) {
        eachTimed(value, [&](const std::string& id) { name(id, [&] { return an(n) + " is timed by it"; }); });
      } else {
        eachUrl(value, [&](const std::string& id) {
          name(id, [&] { return an(n) + " names it in its " + qorwin::printedName(a.name()); });
        });
      }
    }
    if (animation) {
      // An animated link (attributeName="href") names the elements it links to in its values.
      const std::string animated = n.attribute("attributeName").value();
      const char* colon = std::strchr(animated.c_str(), ':');
      if (animated == "href" || (colon && !std::strcmp(colon + 1, "href")))
        for (const char* attr : {"from", "to", "by", "values"})
          for (const char* p = n.attribute(attr).value(); *p;) {
            while (isSpace(*p) || *p == ';')
              ++p;
            const char* value = p;
            while (*p && *p != ';' && !isSpace(*p))
              ++p;
            if (p - value > 1 && *value == '#')
              name(std::string(value + 1, p), [&] { return an(n) + " animates a link to it"; });
          }
      // One that links to no element animates the one it stands in.
      if (!linked)
        referenced_.emplace(n.parent().internal_object(), an(n) + " in it animates it");
    }
  }
}

void Reader::collectIds(const pugi::xml_node& root)
{
  for (pugi::xml_node n = root.first_child(); n; n = nextBelow(n, root))
    if (n.type() == pugi::node_element)
      if (const char* id = n.attribute("id").value(); *id)
        ids_.emplace(id, n); // the first element of an id wins
}

} // namespace hostsimSvg_detail

} // namespace hostsim
