#include "svg/SvgCss.h"

#include "css/CssSyntax.h"
#include "svg/CssSelectors.h"
#include "svg/SvgCssReach.h"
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
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvgCss_detail {

struct Sheet
{
  std::vector<std::vector<Declaration>> blocks;
  std::vector<Rule> rules;
  std::vector<UnreadRule> unread;
};

// A sheet's text, and what keeps the reader from applying it ("" for a sheet it applies): one that the
// renderers do not all apply is weighed as rules the reader does not read.
struct SheetText
{
  std::string css;
  std::string unapplied;
};

// The rules of the sheets' texts, each selector of a list a rule of its own, in the order written; each
// text is a sheet of its own, so one left broken does not reach into the next. Rules inside at-rules and
// other rules' blocks are not applied (those of at-rules are for other media and states, and the
// renderer's library reads no nesting). A list with a member that is not CSS is dropped whole, as
// renderers drop it; a member naming a state (":hover") matches nothing. What of the rules a browser
// would apply that the reader does not read or apply goes into the sheet's unread list, but for a member
// sure to reach no element of the drawing under root, read or joined.
bool readSheets(const std::vector<SheetText>& texts, Sheet& sheet, std::string& error, pugi::xml_node root)
{
  // Blocks are referred to by index until every rule is read, as the vector grows.
  std::vector<std::pair<Selector, size_t>> pending;
  std::unique_ptr<SvgCssReach> reach;
  for (const SheetText& text : texts) {
    // A copy of the rules kept for the sheet: their blocks move into the sheet read.
    std::vector<CssSyntax::Rule> rules = *CssSyntax::rules(text.css);
    std::vector<std::vector<bool>> reached; // of the rules, when first asked
    auto reachesNothing = [&](size_t r, size_t member) {
      if (!root)
        return false;
      if (reached.empty()) {
        if (!reach)
          reach = std::make_unique<SvgCssReach>(root);
        reached = reach->reached(text.css, rules);
      }
      return !reached[r][member];
    };
    for (size_t r = 0; r < rules.size(); ++r) {
      CssSyntax::Rule& rule = rules[r];
      // A rule of a sheet the reader does not apply stands as one inside an at-rule does.
      const std::string& within = rule.within.empty() ? text.unapplied : rule.within;
      std::string declared; // what of its declarations the reader does not read
      // What a sheet brought in by @import holds is never read: it may place any element.
      bool places = within == "@import";
      for (const Declaration& d : rule.declarations) {
        if (declared.empty())
          declared = CssSyntax::unread(d);
        places = places || SvgCss::places(d.name) || SvgCss::pathData(d.name) ||
                 !strcasecmp(d.name.c_str(), "all");
      }
      const bool top = within.empty();
      if (rule.unknown) {
        sheet.unread.push_back({within, "", places});
        continue;
      }
      std::vector<Selector> selectors;
      bool valid = true, css = true;
      // Each member a browser may match, and what of it the reader does not read ("" for none).
      std::vector<std::pair<std::string, std::string>> members;
      std::vector<size_t> memberAt; // of members, the selector's place in the list
      std::string first;            // the first thing of the list the reader does not read
      for (const std::string& one : rule.selectors) {
        Selector sel;
        SelectorParser parser(one);
        const bool parsed = !one.empty() && parser.parse(sel);
        const std::string& limit = parser.limitPassed();
        if (!limit.empty() && top) {
          error = "a selector of the style sheet " + limit;
          return false;
        }
        if (parsed || !parser.unread().empty() || !limit.empty()) {
          members.emplace_back(limit.empty() ? parser.unread() : within, limit.empty() ? one : "");
          memberAt.push_back(static_cast<size_t>(&one - rule.selectors.data()));
        }
        if (first.empty())
          first = members.empty() ? "" : members.back().first;
        if (parsed)
          selectors.push_back(std::move(sel));
        else if (one.empty() || !parser.unmatched())
          valid = false;
        css = css && (parsed || parser.unmatched() || !parser.unread().empty() || !limit.empty());
      }
      // A list a browser drops reaches nothing; of one it takes, every member the reader does not apply
      // (the whole list where the reader drops it or it stands in an at-rule or a block), or does not read
      // whole, or whose declarations it does not read whole.
      const bool applied = top && valid;
      if (css)
        for (size_t m = 0; m < members.size(); ++m) {
          const auto& [construct, one] = members[m];
          if ((!applied || !construct.empty() || !declared.empty()) && !reachesNothing(r, memberAt[m]))
            sheet.unread.push_back({!construct.empty() ? construct
                                    : !applied         ? (top ? first : within)
                                                       : declared,
                                    one, places});
        }
      if (!top || !valid || selectors.empty())
        continue;
      sheet.blocks.push_back(std::move(rule.declarations));
      for (Selector& sel : selectors)
        pending.emplace_back(std::move(sel), sheet.blocks.size() - 1);
    }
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
// value, the start or end of an attribute's value, the one place among its siblings it names with its
// type, its type, an attribute's name), so that each element tries the rules that may match it, not all
// of them. Rules of none of these (a "*" alone, a substring "*=" without a type) are tried on every
// element; a rule of many places (":nth-child(odd)") by its type on every element of that type.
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
      OnePlace one;
      auto place = find([&](const Simple& s) { return onePlace(s, one); });
      auto attribute = find([](const Simple& s) { return s.kind == Simple::Attr; });
      if (id != last.simples.end()) {
        file(byKey_["#" + id->name], r);
      } else if (cls != last.simples.end()) {
        file(byKey_["." + cls->name], r);
      } else if (equal != last.simples.end()) {
        file(byKey_["[" + equal->name + "=" + equal->value], r);
        attributeKeys_.insert(equal->name);
      } else if (affix != last.simples.end()) {
        auto& both = affixes_[affix->name];
        (affix->op == '$' ? both.second : both.first).add(affix->value, affix->op == '$', &r);
        attributeKeys_.insert(affix->name);
      } else if (place != last.simples.end()) {
        file(byKey_[nthKey(last.type, one)], r);
        placeKeys_ = true;
      } else if (!last.type.empty()) {
        file(byKey_[last.type], r);
      } else if (attribute != last.simples.end()) {
        file(byKey_["[" + attribute->name], r);
        attributeKeys_.insert(attribute->name);
      } else {
        file(rest_, r);
      }
    }
  }

  // The rules that match e; in cascade order (by specificity, then as written) when ordered.
  void matching(const pugi::xml_node& e, Matcher& matcher, std::vector<const Rule*>& matched,
                bool ordered = true)
  {
    matched.clear();
    auto consider = [&](const std::vector<Rule*>& rules) {
      bool match = false;
      for (const Rule* r : rules) {
        if (!r->likePrevious)
          match = matcher.matchesUpTo(e, r->selector, r->selector.compounds.size() - 1) == Match::yes;
        if (match)
          matched.push_back(r);
      }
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
          for (bool only : {false, true}) {
            // The only one of its kind is first and last at once.
            if (only && (fromEnd || places.of(false, ofType) != 1 || places.of(true, ofType) != 1))
              continue;
            const OnePlace one{fromEnd, ofType, only, places.of(fromEnd, ofType)};
            for (std::string_view type : {std::string_view(e.name()), std::string_view()})
              if (auto it = byKey_.find(nthKey(type, one)); it != byKey_.end())
                consider(it->second);
          }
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
  // Files r under a key, after the rules there: one of the same selector as the last of them (a sheet
  // of many rules alike) takes that one's answer.
  static void file(std::vector<Rule*>& rules, Rule& r)
  {
    r.likePrevious = !rules.empty() && sameSelector(rules.back()->selector, r.selector);
    rules.push_back(&r);
  }

  static std::string nthKey(std::string_view type, const OnePlace& one)
  {
    const char* counted = one.only ? "o" : (one.fromEnd ? "l" : "f");
    return std::string(type) + ":" + counted + (one.ofType ? "t" : "c") + std::to_string(one.place);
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

// Why the renderers do not all apply a <style> (one of another namespace than SVG's, of a type other than
// CSS as CairoSVG names it, for media other than the screen, which a browser leaves out), or "" where
// they all do.
std::string unapplied(const pugi::xml_node& style)
{
  bool svg = !std::strchr(style.name(), ':'); // a prefix bound to SVG's namespace was taken off as read
  for (pugi::xml_node n = style; svg && n; n = n.parent())
    if (pugi::xml_attribute ns = n.attribute("xmlns")) {
      svg = !std::strcmp(ns.value(), "http://www.w3.org/2000/svg");
      break;
    }
  if (!svg)
    return "a <style> outside SVG";
  if (pugi::xml_attribute type = style.attribute("type"); type && std::strcmp(type.value(), "text/css"))
    return "a <style> of another type";
  if (pugi::xml_attribute media = style.attribute("media")) {
    // A browser applies a sheet for all media or the screen; an empty list is for all.
    const std::string_view list = media.value();
    bool screen = trim(std::string(list)).empty();
    for (size_t at = 0; at < list.size() && !screen;) {
      const size_t end = std::min(list.find(',', at), list.size());
      std::string one = trim(std::string(list.substr(at, end - at)));
      for (char& c : one)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      screen = one == "all" || one == "screen";
      at = end + 1;
    }
    if (!screen)
      return "a <style> for other media";
  }
  return "";
}

// Whether an element links a style sheet in (an XHTML <link rel="stylesheet">, which a browser reads).
bool linksSheet(const pugi::xml_node& n)
{
  if (std::strcmp(hostsimSvg_detail::localName(n.name()), "link"))
    return false;
  std::string rel = n.attribute("rel").value();
  for (char& c : rel)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return rel.find("stylesheet") != std::string::npos;
}

// The style sheets under svg (the text of each <style>, and whether the renderers all apply it) and every
// element, svg first; sheets the drawing links in, which the reader never opens, go into the sheet's
// unread list as rules that may reach and place any element.
void collect(pugi::xml_node svg, std::vector<SheetText>& styles, std::vector<pugi::xml_node>& elements,
             Sheet& sheet)
{
  struct Finder : pugi::xml_tree_walker
  {
    std::vector<SheetText>* styles;
    std::vector<pugi::xml_node>* elements;
    Sheet* sheet;
    bool for_each(pugi::xml_node& n) override
    {
      if (n.type() == pugi::node_pi && !std::strcmp(n.name(), "xml-stylesheet"))
        sheet->unread.push_back({"<?xml-stylesheet?>", "", true});
      if (n.type() != pugi::node_element)
        return true;
      elements->push_back(n);
      if (!std::strcmp(hostsimSvg_detail::localName(n.name()), "style"))
        styles->push_back({styleText(n), unapplied(n)});
      else if (linksSheet(n))
        sheet->unread.push_back({"<link rel=stylesheet>", "", true});
      return true;
    }
  } finder;
  finder.styles = &styles;
  finder.elements = &elements;
  finder.sheet = &sheet;
  elements.push_back(svg);
  // An instruction before or after the root links a sheet as one inside it does.
  if (pugi::xml_node document = svg.parent())
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_pi && !std::strcmp(n.name(), "xml-stylesheet"))
        sheet.unread.push_back({"<?xml-stylesheet?>", "", true});
  svg.traverse(finder);
}

// The elements a <use> draws again (the element it links to as any renderer reads the link, and what that
// holds): none where the drawing has no <use>.
std::unordered_set<const void*> cloned(const std::vector<pugi::xml_node>& elements)
{
  std::unordered_set<const void*> out;
  std::unordered_map<std::string_view, pugi::xml_node> ids;
  for (const pugi::xml_node& e : elements) {
    if (std::strcmp(e.name(), "use"))
      continue;
    if (ids.empty())
      for (const pugi::xml_node& n : elements)
        if (const char* id = n.attribute("id").value(); *id)
          ids.emplace(id, n); // the first element of an id wins
    for (const std::string& id : hostsimSvg_detail::linkedIds(hostsimSvg_detail::hrefOf(e)))
      // An element in out has all it holds there too.
      if (auto it = ids.find(id); it != ids.end() && !out.count(it->second.internal_object()))
        for (pugi::xml_node n = it->second; n; n = hostsimSvg_detail::nextBelow(n, it->second))
          if (n.type() == pugi::node_element)
            out.insert(n.internal_object());
  }
  return out;
}

// The sheets under svg, read, and every element, svg first; false with the reason for a sheet past the
// limits. any tells whether the drawing has a sheet.
bool readDrawing(pugi::xml_node svg, std::vector<pugi::xml_node>& elements, Sheet& sheet, bool& any,
                 std::string& error)
{
  std::vector<SheetText> texts;
  collect(svg, texts, elements, sheet);
  any = !texts.empty() || !sheet.unread.empty();
  return readSheets(texts, sheet, error, svg);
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
  if (property.compare(0, 2, "--") == 0)
    return true; // a custom property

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
  // "all" sets every property, those before it in a style too: what a rule gave of it goes before the
  // style, where the style's own declarations win over it as they did over the rule.
  std::string added, lead;
  auto keep = [&](const std::string& property, const std::string& value) {
    const Declaration* given = declared(own, property);
    const bool outranked = important.count(property) > 0;
    if (given && given->value == value && (given->important || !outranked))
      return;
    const bool strong = outranked || (given && given->important);
    std::string& out = strcasecmp(property.c_str(), "all") != 0 ? added : lead;
    CssSyntax::append(out, property, value, strong);
    if (strong)
      CssSyntax::append(out, property, value, false);
  };
  const std::vector<Declaration> held = CssSyntax::declarations(e.attribute("style").value());
  // A placing property by the name CSS reads it by, whatever its case or prefix ("-WebKit-Transform" is
  // "transform").
  auto known = [](std::string_view name) {
    std::string placing = CssSyntax::placing(name);
    return placing.empty() ? std::string(name) : placing;
  };
  std::unordered_set<std::string> done;
  for (const Declaration& d : held)
    if (d.taken && done.insert(d.name).second) {
      done.insert(known(d.name));
      keep(d.name, declared(held, d.name)->value);
    }
  // A presentation attribute loses to every rule. The transform attribute is the exception: the renderer's
  // library puts it before any rule, and the style below says the same for others.
  static const std::unordered_set<std::string> notProperties = {"id", "class", "style", "d", "transform"};
  for (std::string_view p : ruled) {
    const std::string property = known(p);
    if (!done.insert(property).second)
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
  std::string style = lead.empty() || base.empty() ? lead + base : lead + ";" + base;
  return added.empty() ? style : style + CssSyntax::continuation(style) + added;
}

} // namespace hostsimSvgCss_detail

bool SvgCss::pathData(std::string_view property)
{
  return property.size() == 1 && (property[0] == 'd' || property[0] == 'D');
}

bool SvgCss::places(std::string_view property)
{
  return !CssSyntax::placing(property).empty();
}

bool SvgCss::placesElement(const pugi::xml_node& e, const std::string& property, const std::string& value)
{
  using hostsimSvgCss_detail::Declaration;
  const std::string placing = CssSyntax::placing(property);
  const bool all = !strcasecmp(property.c_str(), "all");
  if (placing.empty() && !all)
    return false;
  // What the transform attribute's own place is measured from.
  auto ofTransform = [](const std::string& p) {
    return p == "transform" || p.compare(0, 10, "transform-") == 0;
  };
  const bool attribute = *e.attribute("transform").value();
  const std::string keyword = CssSyntax::wideKeyword(value);
  if (keyword.empty())
    return !all && (strcasecmp(value.c_str(), "none") != 0 || (placing == "transform" && attribute));
  // A keyword gives the property its first value (none, or an origin of 50% 50%, which places nothing but
  // a transform attribute's transform otherwise), or with inherit the parent's.
  if (attribute && (all || ofTransform(placing)))
    return true;
  if (all && (!std::strcmp(e.name(), "path") || !std::strcmp(e.name(), "line") ||
              !std::strcmp(e.name(), "polyline")))
    return true;
  if (keyword != "inherit")
    return false;
  // Whether an ancestor gives the property (any placing property, for all) a value of its own, through
  // the ancestors that inherit it.
  for (pugi::xml_node p = e.parent(); p.type() == pugi::node_element; p = p.parent()) {
    if ((all || placing == "transform") && *p.attribute("transform").value())
      return true;
    bool inherits = false;
    for (const Declaration& d : CssSyntax::declarations(p.attribute("style").value())) {
      const std::string given = CssSyntax::placing(d.name);
      if (!d.taken || (given.empty() && strcasecmp(d.name.c_str(), "all") != 0) || (!all && given != placing))
        continue;
      const std::string kind = CssSyntax::wideKeyword(d.value);
      if (kind == "inherit")
        inherits = true;
      else if (kind.empty() && !given.empty() && strcasecmp(d.value.c_str(), "none") != 0)
        return true;
    }
    if (!inherits)
      return false;
  }
  return false;
}

bool SvgCss::apply(pugi::xml_node svg, std::string& error, Matches* matches, bool* hasSheets, Unread* unread)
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
  // Weighed before the sheets settle into the styles: an element's own style is read as written.
  if (unread)
    weighUnread(elements, sheet.rules, sheet.unread, cloned(elements), *unread);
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
    // The digest's fields one by one: the padding between them holds nothing that may be compared.
    key.append(reinterpret_cast<const char*>(&digest.count), sizeof digest.count)
        .append(reinterpret_cast<const char*>(digest.bits), sizeof digest.bits);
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

void SvgCss::keepLook(pugi::xml_node svg, const std::vector<Written>& written)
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
  // Of each path of new data, whether a rule that reaches it gives path data: 1 plainly, 2 important.
  std::vector<std::pair<size_t, int>> newData;
  for (size_t i = 0; i < written.size(); ++i) {
    const pugi::xml_node e = written[i].node;
    const SheetMatch* read = written[i].read;
    index.matching(e, matcher, now, false);
    if (written[i].newData) {
      int given = 0;
      for (const Rule* r : now)
        for (const Declaration& d : *r->declarations)
          if (SvgCss::pathData(d.name) && d.taken)
            given = std::max(given, d.important ? 2 : 1);
      newData.emplace_back(i, given);
    }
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
    pugi::xml_node e = written[change.element].node;
    if (change.style.empty() && !change.empty)
      e.remove_attribute("style");
    else
      (e.attribute("style") ? e.attribute("style") : e.append_attribute("style"))
          .set_value(change.style.c_str());
  }
  for (size_t i = 0; i < written.size(); ++i) {
    if (!restore[i])
      continue;
    pugi::xml_node e = written[i].node;
    const SheetMatch* read = written[i].read;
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
  // A path of new data: the path data its style held (its own, or what was added for a rule) would draw
  // the old path where it is read, and where a rule gives path data its style gives the new.
  for (const auto& [i, given] : newData) {
    pugi::xml_node e = written[i].node;
    std::string style = e.attribute("style").value();
    const std::vector<Declaration> list = CssSyntax::declarations(style);
    bool cut = false;
    for (auto d = list.rbegin(); d != list.rend(); ++d)
      if (SvgCss::pathData(d->name)) {
        style.erase(d->from, d->to - d->from);
        cut = true;
      }
    if (!cut && !given)
      continue;
    if (given) {
      const std::string data = "path(" + CssSyntax::quotedString(e.attribute("d").value()) + ")";
      std::string added;
      if (given == 2)
        CssSyntax::append(added, "d", data, true);
      CssSyntax::append(added, "d", data, false);
      style += CssSyntax::continuation(style) + added;
    }
    if (style.find_first_not_of(" \t\r\n\f;") == std::string::npos && !given)
      e.remove_attribute("style");
    else if (style != e.attribute("style").value())
      (e.attribute("style") ? e.attribute("style") : e.append_attribute("style")).set_value(style.c_str());
  }
}

} // namespace hostsim
