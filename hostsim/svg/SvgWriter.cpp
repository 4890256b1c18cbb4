// The SVG writer: a document written back as SVG, with points put into the user space of each element.
#include "document/Paint.h"
#include "svg/PaintSvg.h"
#include "svg/Svg.h"
#include "svg/SvgCss.h"
#include "svg/SvgNumber.h"
#include "svg/SvgPathData.h"
#include "svg/SvgPathText.h"
#include "svg/SvgShared.h"
#include "svg/SvgUserSpace.h"
#include "svg/TextSvg.h"
#include "svg/XmlChars.h"
#include "svg/XmlEntities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

bool asReadPaths(const Art& art, const Matrix& ctm);

// The positions of a text element and its spans, written in host space, put into the user space its
// kept transforms set up.
void toUserSpace(pugi::xml_node text, const UserSpace& space)
{
  auto list = [](const pugi::xml_attribute& a) {
    std::vector<double> out;
    for (const char* p = a.value(); *p;) {
      char* end = nullptr;
      double v = std::strtod(p, &end);
      if (end == p)
        break;
      out.push_back(v);
      p = end;
    }
    return out;
  };
  auto text_ = [](const std::vector<double>& values) {
    std::string t;
    for (double v : values) {
      if (!t.empty())
        t += ' ';
      SvgNumber::append(t, v);
    }
    return t;
  };
  // An axis-aligned space maps each coordinate on its own; any other maps x and y as pairs only.
  const Matrix& m = space.toUser;
  bool aligned = m.b == 0 && m.c == 0;
  auto move = [&](pugi::xml_node n) {
    pugi::xml_attribute x = n.attribute("x"), y = n.attribute("y");
    std::vector<double> xs = list(x), ys = list(y);
    if (aligned) {
      for (double& v : xs)
        v = userPoint({v, 0}, space).h;
      for (double& v : ys)
        v = userPoint({0, -v}, space).v;
    } else {
      if (xs.size() != ys.size())
        return;
      for (size_t i = 0; i < xs.size(); ++i) {
        Pt u = userPoint({xs[i], -ys[i]}, space);
        xs[i] = u.h;
        ys[i] = u.v;
      }
    }
    if (x)
      x.set_value(text_(xs).c_str());
    if (y)
      y.set_value(text_(ys).c_str());
  };
  move(text);
  for (pugi::xml_node span : text.children("tspan"))
    move(span);
}

// An attribute written twice would make the output unreadable: the last value wins.
void setAttr(pugi::xml_node& node, const char* name, const std::string& value)
{
  pugi::xml_attribute a = node.attribute(name);
  (a ? a : node.append_attribute(name)).set_value(value.c_str());
}

// setAttr for each of a list. A long list has the element's attributes found by name in an index made
// once: asking the element for each would pass over all it has so far.
void setAttrs(pugi::xml_node& node, const std::vector<std::pair<std::string, std::string>>& list)
{
  if (list.size() <= 16) {
    for (auto& kv : list)
      setAttr(node, kv.first.c_str(), kv.second);
    return;
  }
  std::unordered_map<std::string_view, pugi::xml_attribute> byName;
  for (pugi::xml_attribute x : node.attributes())
    byName.emplace(x.name(), x);
  for (auto& kv : list) {
    auto [it, added] = byName.emplace(kv.first, pugi::xml_attribute());
    if (added)
      it->second = node.append_attribute(kv.first.c_str());
    it->second.set_value(kv.second.c_str());
  }
}

void appendKept(pugi::xml_node parent, const std::string& text);

class Writer
{
public:
  Writer(const Document& doc, pugi::xml_node svg);
  // Writes a into parent, whose user space ctm maps to host space.
  void art(pugi::xml_node parent, const Art* a, const Matrix& ctm);
  // Markup kept as written put into parent; the paint servers and symbols in it are noted by id.
  void keep(pugi::xml_node parent, const std::string& text);
  // Every gradient, pattern, symbol and spot colour of the document whose element was not written as
  // read (made anew, or changed since), in the order they were made. Called once every element is in.
  void definitions();
  // Drops the definitions element when nothing went into it.
  void finish(pugi::xml_node svg);
  // Where plain paths go as text, when set.
  SvgPathText* pathText = nullptr;
  // Each element written for an art, with what the style sheets gave it when read: kept while the
  // drawing has sheets, whose rules are matched against the saved tree.
  std::vector<SvgCss::Written> written;
  bool sheets = false;
  void wrote(pugi::xml_node node, const Art* a, bool newData = false)
  {
    if (sheets)
      written.push_back({node, a->more().sheetMatch.get(), newData});
  }
  // The elements of markup just kept in parent after last (its first child when null), each with what the
  // sheets gave it when read, in order: each keeps its look where a join changed the rules that reach it.
  void keptMatched(pugi::xml_node parent, pugi::xml_node last,
                   const std::vector<std::shared_ptr<const SheetMatch>>& matches);

private:
  void collectIds(const Art* a);
  std::string fresh(const std::string& base);
  // The id an object is written under: its own when free, else a new one.
  std::string idOf(const Object* o, const std::string& svgId, const char* prefix);
  void content(pugi::xml_node parent, const Art* art);
  // The reference that paints with c, making a placement element where one is needed; "none" when the
  // object it paints with is gone.
  std::string paintRef(const PaintColor& c, const UserSpace& space, const Art* painted);
  std::string colorText(const PaintColor& c);
  // Whether o is as it was read, so that its element, kept where it stood, is what paints.
  bool asRead(const Object* o);
  std::unordered_map<const Object*, bool> asRead_;
  // Whether the element of that id kept as written is o's, as read: then o is written so. A changed
  // object's element is made anew in its place (an object without one, in the definitions).
  bool keptAsRead(const Object* o, const std::string& id);
  pugi::xml_node anew(const char* name);
  pugi::xml_node replaced_;
  // Whether an art paints as its element was read to: the same paint, where it was.
  bool paintsAsRead(const Art& a, bool used, const SharedPaint& paint, bool fill);
  // The paint servers and symbols kept as written in the saved tree, by id (the first of each).
  std::unordered_map<std::string, pugi::xml_node> kept_;
  // The name links are written under: with the XLink prefix the root declares, else plain href.
  std::string href_ = "href";

  const Document& doc_;
  pugi::xml_node defs_;
  // The ids the document's objects came with, collected when the first fresh id is needed.
  void collectUsed();
  std::set<std::string> used_;
  bool usedCollected_ = false;
  std::unordered_map<const Object*, std::string> ids_;
  // The user space of the last transform asked for: the paths of a group share their parent's.
  const UserSpace& spaceOf(const Matrix& ctm);
  Matrix spaceCtm_;
  UserSpace space_;
  bool spaceKnown_ = false;
};

const UserSpace& Writer::spaceOf(const Matrix& ctm)
{
  if (!spaceKnown_ || std::memcmp(&ctm, &spaceCtm_, sizeof ctm) != 0) {
    space_ = UserSpace::of(ctm);
    spaceCtm_ = ctm;
    spaceKnown_ = true;
  }
  return space_;
}

Writer::Writer(const Document& doc, pugi::xml_node svg) : doc_(doc)
{
  defs_ = svg.append_child("defs");
  for (const auto& [name, value] : doc.svgRootAttrs)
    if (name.compare(0, 6, "xmlns:") == 0 && value == kXlinkNamespace) {
      href_ = name.substr(6) + ":href";
      break;
    }
}

bool isDefinitionName(const char* name)
{
  return !std::strcmp(name, "linearGradient") || !std::strcmp(name, "radialGradient") ||
         !std::strcmp(name, "pattern") || !std::strcmp(name, "symbol") || !std::strcmp(name, "solidColor") ||
         !std::strcmp(name, "solidcolor");
}

void Writer::keep(pugi::xml_node parent, const std::string& text)
{
  pugi::xml_node last = parent.last_child();
  appendKept(parent, text);
  for (pugi::xml_node top = last ? last.next_sibling() : parent.first_child(); top; top = top.next_sibling())
    for (pugi::xml_node n = top; n; n = nextBelow(n, top))
      if (n.type() == pugi::node_element && isDefinitionName(n.name()))
        if (const char* id = n.attribute("id").value(); *id)
          kept_.emplace(id, n);
}

void Writer::keptMatched(pugi::xml_node parent, pugi::xml_node last,
                         const std::vector<std::shared_ptr<const SheetMatch>>& matches)
{
  auto match = matches.begin();
  for (pugi::xml_node top = last ? last.next_sibling() : parent.first_child(); top; top = top.next_sibling())
    for (pugi::xml_node n = top; n && match != matches.end(); n = nextBelow(n, top)) {
      if (n.type() != pugi::node_element)
        continue;
      // Its style as the sheets settled it, as the look keeper compares it.
      if (const SheetMatch* m = match->get()) {
        if (m->kept.empty())
          n.remove_attribute("style");
        else
          setAttr(n, "style", m->kept);
      }
      written.push_back({n, match->get()});
      ++match;
    }
}

bool Writer::asRead(const Object* o)
{
  auto [it, added] = asRead_.emplace(o, false);
  if (added) {
    auto read = doc_.svgReadObjects.find(o);
    it->second = read != doc_.svgReadObjects.end() && read->second == objectDigest(o);
  }
  return it->second;
}

bool Writer::keptAsRead(const Object* o, const std::string& id)
{
  auto it = kept_.find(id);
  if (it == kept_.end())
    return false;
  const char* name = it->second.name();
  bool kind = false;
  switch (o->kind()) {
  case ObjKind::Gradient:
    kind =
        !std::strcmp(name, static_cast<const Gradient*>(o)->type == 1 ? "radialGradient" : "linearGradient");
    break;
  case ObjKind::Pattern:
    kind = !std::strcmp(name, "pattern");
    break;
  case ObjKind::Symbol:
    kind = !std::strcmp(name, "symbol");
    break;
  case ObjKind::CustomColor:
    kind = !std::strcmp(name, "solidColor") || !std::strcmp(name, "solidcolor");
    break;
  default:
    break;
  }
  if (!kind)
    return false;
  if (asRead(o)) {
    ids_.emplace(o, id);
    return true;
  }
  replaced_ = it->second;
  return false;
}

pugi::xml_node Writer::anew(const char* name)
{
  pugi::xml_node gone = replaced_;
  replaced_ = pugi::xml_node();
  if (!gone)
    return defs_.append_child(name);
  // The changed object's element goes, with what was noted below it.
  pugi::xml_node node = gone.parent().insert_child_before(name, gone);
  std::unordered_set<const void*> below;
  for (pugi::xml_node n = gone; n; n = nextBelow(n, gone))
    if (n.type() == pugi::node_element) {
      if (auto id = kept_.find(n.attribute("id").value()); id != kept_.end() && id->second == n)
        kept_.erase(id);
      if (!written.empty())
        below.insert(n.internal_object());
    }
  if (!below.empty())
    written.erase(
        std::remove_if(written.begin(), written.end(),
                       [&](const SvgCss::Written& w) { return below.count(w.node.internal_object()); }),
        written.end());
  gone.parent().remove_child(gone);
  return node;
}

bool Writer::paintsAsRead(const Art& a, bool used, const SharedPaint& paint, bool fill)
{
  const ReadElement* read = a.more().read.get();
  if (!read || used != (fill ? read->filled : read->stroked) || !paint.same(fill ? read->fill : read->stroke))
    return false;
  if (!used)
    return true;
  const PaintColor& c = paint;
  const Object* server = c.kind == kGradientColor  ? static_cast<const Object*>(lookup<Gradient>(c.object))
                         : c.kind == kPatternColor ? static_cast<const Object*>(lookup<Pattern>(c.object))
                         : c.kind == kCustomColor  ? static_cast<const Object*>(lookup<CustomColor>(c.object))
                                                   : nullptr;
  if (!server)
    return c.kind != kGradientColor && c.kind != kPatternColor && c.kind != kCustomColor;
  // Measured in the box of what it paints, it paints as read only over the geometry read.
  const bool box = c.kind == kPatternColor || (c.kind == kGradientColor && c.place().boxUnits);
  return !box || geometryDigest(a) == read->digest;
}

// The ids markup kept as written gives its elements (and perhaps a few more: an "id=" in a text).
void keptIds(const std::string& text, std::set<std::string>& into)
{
  for (size_t at = text.find("id="); at != std::string::npos; at = text.find("id=", at + 3)) {
    if (at == 0 || !isSpace(text[at - 1]) || at + 3 >= text.size())
      continue;
    const char quote = text[at + 3];
    const size_t end = text.find(quote, at + 4);
    if ((quote == '"' || quote == '\'') && end != std::string::npos)
      into.insert(text.substr(at + 4, end - at - 4));
  }
}

void Writer::collectUsed()
{
  usedCollected_ = true;
  for (const Layer* l : doc_.allLayers())
    collectIds(l->group);
  for (const auto& kept : doc_.svgOutside)
    keptIds(kept.second, used_);
  for (const Pattern* p : doc_.live<Pattern>()) {
    used_.insert(p->svgId);
    if (p->art)
      collectIds(p->art);
  }
  for (const Symbol* s : doc_.live<Symbol>()) {
    used_.insert(s->svgId);
    if (s->art)
      collectIds(s->art);
  }
  for (const Gradient* g : doc_.live<Gradient>()) {
    used_.insert(g->svgId);
    for (const auto& alias : g->svgAliases)
      used_.insert(alias.first);
  }
  for (const CustomColor* c : doc_.live<CustomColor>())
    used_.insert(c->svgId);
}

void Writer::collectIds(const Art* a)
{
  if (!a->svgId.empty())
    used_.insert(a->svgId);
  if (a->type == Art::kForeign)
    keptIds(a->more().text, used_);
  if (const ReadElement* read = a->more().read.get()) {
    keptIds(read->children, used_);
    keptIds(read->textContent, used_);
  }
  for (const Art* c = a->first; c; c = c->next)
    collectIds(c);
}

std::string Writer::fresh(const std::string& base)
{
  if (!usedCollected_)
    collectUsed();
  for (int n = 1;; ++n) {
    std::string id = base + "-" + std::to_string(n);
    if (used_.insert(id).second)
      return id;
  }
}

std::string Writer::idOf(const Object* o, const std::string& svgId, const char* prefix)
{
  if (auto it = ids_.find(o); it != ids_.end())
    return it->second;
  bool taken = svgId.empty() ||
               std::any_of(ids_.begin(), ids_.end(), [&](const auto& kv) { return kv.second == svgId; });
  return ids_[o] = taken ? fresh(prefix) : svgId;
}

void Writer::content(pugi::xml_node parent, const Art* art)
{
  if (!art || art->dead())
    return;
  // The group the reader made around the content is not written; any other art is.
  if (art->type == Art::kGroup && art->svgId.empty() && art->svgAttrs.empty() && !art->parent)
    for (const Art* c = art->last; c; c = c->prev)
      this->art(parent, c, kFlip);
  else
    this->art(parent, art, kFlip);
}

std::string Writer::colorText(const PaintColor& c)
{
  if (c.kind != kCustomColor)
    return PaintSvg::colorText(c);
  const CustomColor* spot = lookup<CustomColor>(c.object);
  if (!spot)
    return "none";
  return "url(#" + idOf(spot, spot->svgId, "spot") + ")";
}

void Writer::definitions()
{
  // One pass over the document's objects, which may be many.
  const auto [gradients, spots, patterns, symbols] = doc_.liveOf<Gradient, CustomColor, Pattern, Symbol>();
  for (const Gradient* g : gradients) {
    std::string id = idOf(g, g->svgId, "gradient");
    const char* name = g->type == 1 ? "radialGradient" : "linearGradient";
    // Elements that only placed it, kept as written, point at it by its id.
    auto aliases = [&] {
      for (const auto& [aliasId, attrs] : g->svgAliases) {
        if (kept_.count(aliasId))
          continue;
        pugi::xml_node alias = defs_.append_child(name);
        setAttr(alias, "id", aliasId);
        setAttr(alias, href_.c_str(), "#" + id);
        for (const auto& kv : attrs)
          setAttr(alias, kv.first.c_str(), kv.second);
      }
    };
    if (keptAsRead(g, id)) {
      aliases();
      continue;
    }
    pugi::xml_node node = anew(name);
    setAttr(node, "id", id);
    if (g->name != id)
      setAttr(node, "data-name", g->name);
    // Placements inherit these through their link.
    setAttrs(node, g->svgAttrs);
    for (const GradientStop& st : g->stops) {
      pugi::xml_node stop = node.append_child("stop");
      setAttr(stop, "offset", SvgNumber::text(st.position1 / 100));
      setAttr(stop, "stop-color", colorText(st.color));
      if (st.opacity != 1)
        setAttr(stop, "stop-opacity", SvgNumber::text(st.opacity));
      if (st.position2 != 50)
        setAttr(stop, "data-midpoint", SvgNumber::text(st.position2));
    }
    aliases();
  }
  for (const CustomColor* c : spots) {
    std::string id = idOf(c, c->svgId, "spot");
    if (keptAsRead(c, id))
      continue;
    pugi::xml_node node = anew("solidColor");
    setAttr(node, "id", id);
    if (c->name != id)
      setAttr(node, "data-name", c->name);
    PaintColor color;
    if (c->kind == 0) {
      color.kind = kFourColor;
      std::copy(c->values, c->values + 4, color.values);
    } else {
      color = PaintColor::rgb(c->values[0], c->values[1], c->values[2]);
    }
    if (c->kind == 2) {
      // Lab keeps its values beside a neutral sRGB stand-in.
      color = PaintColor::rgb(c->values[0] / 100, c->values[0] / 100, c->values[0] / 100);
      setAttr(node, "data-lab",
              SvgNumber::text(c->values[0]) + " " + SvgNumber::text(c->values[1]) + " " +
                  SvgNumber::text(c->values[2]));
    }
    setAttr(node, "solid-color", PaintSvg::colorText(color));
    if (c->flags)
      setAttr(node, "data-flags", std::to_string(c->flags));
  }
  for (const Pattern* p : patterns) {
    std::string id = idOf(p, p->svgId, "pattern");
    if (keptAsRead(p, id))
      continue;
    pugi::xml_node node = anew("pattern");
    setAttr(node, "id", id);
    if (p->name != id)
      setAttr(node, "data-name", p->name);
    setAttr(node, "x", SvgNumber::text(p->tile.left));
    setAttr(node, "y", SvgNumber::text(-p->tile.top));
    setAttr(node, "width", SvgNumber::text(p->tile.right - p->tile.left));
    setAttr(node, "height", SvgNumber::text(p->tile.top - p->tile.bottom));
    setAttr(node, "patternUnits", "userSpaceOnUse");
    content(node, p->art);
  }
  for (const Symbol* s : symbols) {
    std::string id = idOf(s, s->svgId, "symbol");
    if (keptAsRead(s, id))
      continue;
    pugi::xml_node node = anew("symbol");
    setAttr(node, "id", id);
    if (s->name != id)
      setAttr(node, "data-name", s->name);
    setAttrs(node, s->svgAttrs);
    content(node, s->art);
  }
}

// Each value replaced by the shortest number within a few units in the last place: what rounding added
// to a value the drawing gave.
Matrix shortest(const Matrix& m)
{
  Matrix out = m;
  thread_local std::vector<Candidate> ks;
  for (double* v : {&out.a, &out.b, &out.c, &out.d, &out.tx, &out.ty}) {
    double value = *v,
           tolerance = 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(value));
    candidates(value, ks);
    size_t best = SIZE_MAX;
    for (const Candidate& k : ks)
      if (k.length < best && std::fabs(k.value - value) <= tolerance)
        *v = k.value, best = k.length;
  }
  return out;
}

// A transform of bounding box units that only rounding keeps from being the identity.
bool nearIdentity(const Matrix& m)
{
  const double tolerance = 1e-9;
  return std::fabs(m.a - 1) < tolerance && std::fabs(m.b) < tolerance && std::fabs(m.c) < tolerance &&
         std::fabs(m.d - 1) < tolerance && std::fabs(m.tx) < tolerance && std::fabs(m.ty) < tolerance;
}

// Whether a gradient element's own vector (units, transform and coordinates as its file gave them,
// defaults where it gave none) places the gradient as placed does: the same coordinates under the same
// transform, or under rotations and uniform scales the same points and radii once mapped. Coordinates
// that are percentages of a viewport, or in other units, count as different.
bool sameVector(const PaintSvg::Attributes& placed, const PaintSvg::Attributes& own, bool radial)
{
  auto get = [](const PaintSvg::Attributes& list, const std::string& name) -> const std::string* {
    for (const auto& kv : list)
      if (kv.first == name)
        return &kv.second;
    return nullptr;
  };
  const std::string* units = get(own, "gradientUnits");
  const bool box = !units || *units != "userSpaceOnUse";
  const std::string* placedUnits = get(placed, "gradientUnits");
  if (!placedUnits || *placedUnits != (box ? "objectBoundingBox" : "userSpaceOnUse"))
    return false;
  auto near = [](double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
  };
  auto transform = [&](const PaintSvg::Attributes& list) {
    const std::string* t = get(list, "gradientTransform");
    return t ? transformValue(t->c_str()) : Matrix{};
  };
  const Matrix mp = transform(placed), mo = transform(own);
  const bool sameTransform = near(mp.a, mo.a) && near(mp.b, mo.b) && near(mp.c, mo.c) && near(mp.d, mo.d) &&
                             near(mp.tx, mo.tx) && near(mp.ty, mo.ty);
  if (!sameTransform && !(conformal(mp) && conformal(mo)))
    return false;
  // A coordinate as a number, or NaN when it is not one the comparison can judge.
  auto number = [&](const std::string& text) {
    Numbers in(text.c_str());
    double v;
    if (!in.number(v))
      return std::nan("");
    if (in.peek() == '%')
      return box ? v / 100 : v == 0 ? 0 : std::nan("");
    return in.atEnd() ? v : std::nan("");
  };
  struct Coordinate
  {
    const char* name;
    const char* fallback; // a default value, or the coordinate whose value is the default
  };
  static const Coordinate linear[] = {{"x1", "0%"}, {"y1", "0%"}, {"x2", "100%"}, {"y2", "0%"}};
  static const Coordinate radialOnes[] = {{"cx", "50%"}, {"cy", "50%"}, {"fx", "cx"},
                                          {"fy", "cy"},  {"r", "50%"},  {"fr", "0%"}};
  const Coordinate* all = radial ? radialOnes : linear;
  const size_t n = radial ? std::size(radialOnes) : std::size(linear);
  auto value = [&](const PaintSvg::Attributes& list, const char* name) {
    for (int hops = 0; hops < 2; ++hops) {
      if (const std::string* v = get(list, name))
        return number(*v);
      const Coordinate* c =
          std::find_if(all, all + n, [&](const Coordinate& k) { return !std::strcmp(k.name, name); });
      if (c->fallback[0] != 'c')
        return number(c->fallback);
      name = c->fallback;
    }
    return std::nan("");
  };
  // Points (x, y pairs) and then lengths, each mapped by its side's transform.
  const double scaleP = std::sqrt(std::fabs(mp.a * mp.d - mp.b * mp.c)),
               scaleO = std::sqrt(std::fabs(mo.a * mo.d - mo.b * mo.c));
  for (size_t i = 0; i < n; ++i) {
    double p = value(placed, all[i].name), o = value(own, all[i].name);
    if (std::isnan(p) || std::isnan(o))
      return false;
    const bool isLength = all[i].name[0] == 'r' || all[i].name[1] == 'r';
    if (!sameTransform && isLength) {
      p *= scaleP;
      o *= scaleO;
    } else if (!sameTransform && i % 2 == 0) {
      const double p2 = value(placed, all[i + 1].name), o2 = value(own, all[i + 1].name);
      if (std::isnan(p2) || std::isnan(o2))
        return false;
      const Pt a = mp.apply({p, p2}), b = mo.apply({o, o2});
      if (!near(a.h, b.h) || !near(a.v, b.v))
        return false;
      ++i;
      continue;
    }
    if (!near(p, o))
      return false;
  }
  return true;
}

std::string Writer::paintRef(const PaintColor& c, const UserSpace& space, const Art* painted)
{
  if (c.kind == kCustomColor)
    return colorText(c);
  const PaintColor::Place& at = c.place();
  if (c.kind == kGradientColor) {
    const Gradient* g = lookup<Gradient>(c.object);
    if (!g)
      return "none";
    std::string template_ = idOf(g, g->svgId, "gradient");
    // The vector as this shape has it, set on a placement element unless the gradient's own element, or
    // one that placed it in the file, says the same.
    PaintSvg::Attributes placed;
    auto set = [&placed](const char* name, std::string value) {
      placed.emplace_back(name, std::move(value));
    };
    // A gradient given in the bounding box of its shape is written so again, measured against the box of
    // the shape as written: renderers differ in the box they take of a turned shape, and so each draws
    // it as it drew the drawing read.
    Matrix toUser = space.toUser;
    Rect r;
    bool inBox = false;
    UserSpace boxSpace; // from the box to host space, as the reader maps it
    if (at.boxUnits && painted && painted->bounds(r, &space.toUser)) {
      double w = std::fabs(r.right - r.left), h = std::fabs(r.top - r.bottom);
      Matrix box{w, 0, 0, h, std::min(r.left, r.right), std::min(r.top, r.bottom)}, fromBox;
      if (w > 0 && h > 0 && invert(box, fromBox)) {
        inBox = true;
        toUser = toUser.then(fromBox);
        boxSpace.toHost = box.then(space.toHost);
        boxSpace.toUser = toUser;
      }
    }
    set("gradientUnits", inBox ? "objectBoundingBox" : "userSpaceOnUse");
    // A vector kept in host space is written in user space when that keeps it exact; else the vector is
    // written as it is and the transform maps it there.
    Matrix n = toUser;
    double scale = std::sqrt(std::fabs(n.a * n.d - n.b * n.c));
    bool templateTransform = std::any_of(g->svgAttrs.begin(), g->svgAttrs.end(),
                                         [](const auto& kv) { return kv.first == "gradientTransform"; });
    if (!at.matrix.identity() || !conformal(n) || templateTransform) {
      n = Matrix{};
      scale = 1;
      Matrix t = at.matrix.then(toUser);
      if (!inBox)
        set("gradientTransform", matrixText(t));
      else if (!nearIdentity(t) || templateTransform)
        set("gradientTransform", matrixText(shortest(t)));
    }
    // In box units, of the numbers that map back to exactly the point kept, the shortest.
    bool exact = inBox && !n.identity();
    auto point = [&](const char* x, const char* y, Pt p) {
      p = exact ? userPoint(p, boxSpace) : n.apply(p);
      set(x, SvgNumber::text(p.h));
      set(y, SvgNumber::text(p.v));
    };
    if (g->type == 1) {
      double a = at.highlightAngle * kPi / 180, d = at.highlightLength * at.length;
      point("cx", "cy", at.origin);
      double radius = at.length * scale;
      if (exact) {
        const Matrix& m = boxSpace.toHost;
        double hostScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        thread_local std::vector<Candidate> rs;
        candidates(radius, rs);
        size_t best = SIZE_MAX;
        for (const Candidate& k : rs)
          if (k.length < best && k.value * hostScale == at.length)
            radius = k.value, best = k.length;
      }
      set("r", SvgNumber::text(radius));
      point("fx", "fy", {at.origin.h + d * std::cos(a), at.origin.v + d * std::sin(a)});
      // The gradient's own element may give a focal radius, which a placement would otherwise inherit.
      if (at.focalRadius > 0 || std::any_of(g->svgAttrs.begin(), g->svgAttrs.end(),
                                            [](const auto& kv) { return kv.first == "fr"; }))
        set("fr", SvgNumber::text(at.focalRadius * at.length * scale));
    } else {
      double a = at.angle * kPi / 180;
      point("x1", "y1", at.origin);
      point("x2", "y2", {at.origin.h + at.length * std::cos(a), at.origin.v + at.length * std::sin(a)});
    }
    if (sameVector(placed, g->svgAttrs, g->type == 1))
      return "url(#" + template_ + ")";
    for (const auto& [aliasId, vector] : g->svgAliases)
      if (sameVector(placed, vector, g->type == 1))
        return "url(#" + aliasId + ")";
    pugi::xml_node node = defs_.append_child(g->type == 1 ? "radialGradient" : "linearGradient");
    std::string id = fresh(template_);
    setAttr(node, "id", id);
    setAttr(node, href_.c_str(), "#" + template_);
    for (const auto& [name, value] : placed)
      setAttr(node, name.c_str(), value);
    return "url(#" + id + ")";
  }
  if (c.kind == kPatternColor) {
    const Pattern* p = lookup<Pattern>(c.object);
    if (!p)
      return "none";
    std::string template_ = idOf(p, p->svgId, "pattern");
    Matrix t = kFlip.then(at.matrix).then(space.toUser);
    if (t.identity())
      return "url(#" + template_ + ")";
    pugi::xml_node node = defs_.append_child("pattern");
    std::string id = fresh(template_);
    setAttr(node, "id", id);
    setAttr(node, href_.c_str(), "#" + template_);
    setAttr(node, "patternTransform", matrixText(t));
    return "url(#" + id + ")";
  }
  return PaintSvg::colorText(c);
}

// Content kept as written, as parsed again into the output: white space is what it was inside text
// (where it draws), and an empty text between two elements there keeps the indenting writer from
// putting a line break, which would draw as a space, between them. Elsewhere white space is left to
// the writer.
void settleKeptText(pugi::xml_node node, bool inText)
{
  // The writer indents before any node but characters (a comment too).
  auto characters = [](const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
  };
  if (inText && node.first_child() && !characters(node.first_child()))
    node.prepend_child(pugi::node_pcdata);
  for (pugi::xml_node child = node.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_pcdata && !inText) {
      const char* v = child.value();
      if (!v[std::strspn(v, " \t\r\n")])
        node.remove_child(child);
    } else if (!characters(child)) {
      if (inText && (!next || !characters(next)))
        node.insert_child_after(pugi::node_pcdata, child);
      if (child.type() == pugi::node_element)
        settleKeptText(child, inText || !std::strcmp(child.name(), "text"));
    }
    child = next;
  }
}

// Markup kept as written (elements, comments) put into parent.
void appendKept(pugi::xml_node parent, const std::string& text)
{
  pugi::xml_node last = parent.last_child();
  parent.append_buffer(text.data(), text.size(),
                       pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi);
  // Inside a text every character draws: what came stays, and the writer adds none.
  if (!std::strcmp(parent.name(), "text")) {
    settleKeptText(parent, true);
    return;
  }
  for (pugi::xml_node n = last ? last.next_sibling() : parent.first_child(); n;) {
    pugi::xml_node next = n.next_sibling();
    if (n.type() == pugi::node_element)
      settleKeptText(n, !std::strcmp(n.name(), "text"));
    else if (n.type() == pugi::node_pcdata && !n.value()[std::strspn(n.value(), " \t\r\n")])
      parent.remove_child(n);
    n = next;
  }
}

// The hidden state on a written element, whose attributes hide it already when they hid it as read: a
// hidden element they do not hide is given display="none"; a shown one loses what hides it (a display
// or visibility that it gave; others stay). An attribute that its style overrides (a rule of the sheets
// settled in it, or its own) hides nothing, and stays: a renderer that takes the attribute over the style
// (Qt's) drew it hidden, and so does any renderer once the sheets are swapped for others.
void shown(pugi::xml_node node, bool hidden)
{
  pugi::xml_attribute display = node.attribute("display"), visibility = node.attribute("visibility"),
                      style = node.attribute("style");
  const bool byDisplay = display && !std::strcmp(display.value(), "none");
  const bool byVisibility = visibility && !std::strcmp(visibility.value(), "hidden");
  const bool maybeStyle =
      style && (std::strstr(style.value(), "none") || std::strstr(style.value(), "hidden"));
  auto hides = [](const std::string& name, const std::string& value) {
    return (name == "display" && value == "none") || (name == "visibility" && value == "hidden");
  };
  bool byStyle = false, displayStyled = false, visibilityStyled = false;
  if (style && (maybeStyle || (!hidden && (byDisplay || byVisibility))))
    for (const auto& [name, value] : styleDecls(style.value())) {
      byStyle = byStyle || (maybeStyle && hides(name, value));
      displayStyled = displayStyled || name == "display";
      visibilityStyled = visibilityStyled || name == "visibility";
    }
  if (hidden) {
    if (!byDisplay && !byVisibility && !byStyle)
      setAttr(node, "display", "none");
    return;
  }
  if (byDisplay && !displayStyled)
    node.remove_attribute(display);
  if (byVisibility && !visibilityStyled)
    node.remove_attribute(visibility);
  if (byStyle) {
    PaintSvg::Attributes own{{"style", style.value()}};
    PaintSvg::removeProperties(own, hides);
    if (own.empty())
      node.remove_attribute(style);
    else
      style.set_value(own.front().second.c_str());
  }
}

void Writer::art(pugi::xml_node parent, const Art* a, const Matrix& parentCtm)
{
  if (a->type == Art::kForeign && !a->more().text.empty()) {
    const pugi::xml_node last = parent.last_child();
    keep(parent, a->more().text);
    if (const ReadElement* read = a->more().read.get(); sheets && read)
      keptMatched(parent, last, read->textMatches);
    return;
  }
  // A shape read from an element other than a path goes back as that element while its geometry is as
  // read; the placeholder of a plain path cannot be one.
  const ShapeElement* shape = a->type == Art::kPath ? a->more().readShape : nullptr;
  if (!shape && pathText && pathText->take(parent, *a, parentCtm))
    return;
  Matrix ctm = parentCtm;
  for (auto& kv : a->svgAttrs)
    if (kv.first == "transform")
      ctm = transformValue(kv.second.c_str()).then(parentCtm);
  if (shape && Geometry::digest(a->segments, a->closed, ctm) != shape->digest)
    shape = nullptr;
  bool instance = a->type == Art::kSymbolInstance;
  bool group = a->type == Art::kGroup || a->type == Art::kPluginGroup;
  bool text = a->type == Art::kTextFrame;
  pugi::xml_node node = parent.append_child(instance ? "use"
                                            : group  ? "g"
                                            : text   ? "text"
                                            : shape  ? shape->name.c_str()
                                                     : "path");
  // The element is new: its id is its first attribute.
  if (!a->svgId.empty())
    node.append_attribute("id").set_value(a->svgId.c_str());
  if (shape)
    for (const auto& kv : shape->geometry)
      node.append_attribute(kv.first.c_str()).set_value(kv.second.c_str());
  const UserSpace space = spaceOf(ctm);
  const ReadElement* read = a->more().read.get();
  bool rewritten = false;
  // The kept attributes are copied only to be changed.
  PaintSvg::Attributes changed;
  bool change = false;
  if (instance) {
    const Symbol* s = a->more().symbol && !a->more().symbol->dead() ? a->more().symbol : nullptr;
    Matrix back;
    if (s && read && asRead(s) && invert(read->placement, back)) {
      // The <use> as written while its symbol is as read; moved since, the move goes before its own
      // transform.
      if (!(a->more().placement == read->placement)) {
        const UserSpace outer = UserSpace::of(parentCtm);
        const Matrix move = outer.toHost.then(back).then(a->more().placement).then(outer.toUser);
        changed = a->svgAttrs.list();
        change = true;
        std::string transform = matrixText(move);
        for (auto it = changed.begin(); it != changed.end(); ++it)
          if (it->first == "transform") {
            transform += " " + it->second;
            changed.erase(it);
            break;
          }
        changed.emplace_back("transform", transform);
      }
    } else {
      // The symbol is written anew, its view box fitted in the placement: the use gives the placement
      // alone.
      changed = a->svgAttrs.list();
      change = true;
      PaintSvg::removeProperties(changed, [](const std::string& name, const std::string&) {
        const size_t colon = name.find(':');
        return name == "x" || name == "y" || name == "width" || name == "height" || name == "transform" ||
               (colon == std::string::npos ? name : name.substr(colon + 1)) == "href";
      });
      if (s)
        changed.emplace_back(href_, "#" + idOf(s, s->svgId, "symbol"));
      Matrix t = kFlip.then(a->more().placement).then(UserSpace::of(parentCtm).toUser);
      if (!t.identity())
        changed.emplace_back("transform", matrixText(t));
    }
  } else if (text) {
    if (read && read->textDigest && TextSvg::digest(*a, ctm) == read->textDigest) {
      // Held as read: its position and content as they came, in the user space they came in.
      for (const auto& [name, value] : read->textPosition)
        node.append_attribute(name.c_str()).set_value(value.c_str());
      keep(node, read->textContent);
      // The elements in it are matched against the sheets as the text is: each keeps its look where a
      // join changed the rules that reach it.
      if (sheets)
        keptMatched(node, pugi::xml_node(), read->textMatches);
    } else {
      // Changed: written from the text model, with what is not its text (a title, a comment) first.
      if (read)
        keep(node, read->children);
      TextSvg::write(node, *a);
      if (!space.flipOnly())
        toUserSpace(node, space);
    }
  } else if (!group && !shape) {
    // One buffer for every path's data: its room is kept from path to path.
    static thread_local std::string d;
    d.clear();
    if (const char* kept = Svg::unchangedPathData(*a, ctm)) {
      d = kept;
    } else if (a->type == Art::kPath) {
      rewritten = true;
      appendPathData(d, a->segments, a->closed, space, Svg::dotBound(*a));
    } else {
      rewritten = true;
      for (const Art* c = a->last; c; c = c->prev)
        if (c->type == Art::kPath) {
          if (!d.empty())
            d += ' ';
          appendPathData(d, c->segments, c->closed, space, Svg::dotBound(*a));
        }
    }
    node.append_attribute("d").set_value(d.c_str());
  }
  auto refers = [](const PaintColor& c) {
    return c.kind == kCustomColor || c.kind == kGradientColor || c.kind == kPatternColor;
  };
  // A paint server is referred to as the element did while it paints as read; else anew.
  bool fillRef = !group && !instance && a->filled && refers(a->fillPaint) &&
                 !paintsAsRead(*a, a->filled, a->fillPaint, true);
  bool strokeRef = !group && !instance && a->stroked && refers(a->strokePaint) &&
                   !paintsAsRead(*a, a->stroked, a->strokePaint, false);
  // A line is never filled and a path is: a line written as a path (joined, or changed) says fill="none".
  const bool lineAsPath = !shape && !a->filled && a->type == Art::kPath && a->more().readShape &&
                          a->more().readShape->name == "line";
  if (fillRef || strokeRef || lineAsPath) {
    if (!change)
      changed = a->svgAttrs.list();
    change = true;
    PaintSvg::Attributes& attrs = changed;
    PaintSvg::removeProperties(attrs, [&](const std::string& name, const std::string&) {
      return ((fillRef || lineAsPath) && name == "fill") || (strokeRef && name == "stroke") ||
             (fillRef && name == "data-fill-tint") || (strokeRef && name == "data-stroke-tint");
    });
    if (lineAsPath)
      attrs.emplace_back("fill", "none");
    if (fillRef) {
      attrs.emplace_back("fill", paintRef(a->fillPaint, space, a));
      if (a->fillPaint->kind == kCustomColor)
        attrs.emplace_back("data-fill-tint", SvgNumber::text(a->fillPaint->values[1]));
    }
    if (strokeRef) {
      attrs.emplace_back("stroke", paintRef(a->strokePaint, space, a));
      if (a->strokePaint->kind == kCustomColor)
        attrs.emplace_back("data-stroke-tint", SvgNumber::text(a->strokePaint->values[1]));
    }
  }
  // A shape written as a path keeps what it came with but a d of its own, which would be the path's, and
  // the markers it did not draw as a shape.
  if (const ShapeElement* was = a->more().readShape; !group && !shape && !instance && !text && was) {
    const bool d =
        std::any_of(a->svgAttrs.begin(), a->svgAttrs.end(), [](const auto& kv) { return kv.first == "d"; });
    if ((d || !was->markersOff.empty()) && !change) {
      changed = a->svgAttrs.list();
      change = true;
    }
    if (d)
      PaintSvg::removeProperties(
          changed, [](const std::string& name, const std::string&) { return SvgCss::pathData(name); });
    for (const std::string& marker : was->markersOff) {
      PaintSvg::removeProperties(
          changed, [&](const std::string& n, const std::string&) { return n == marker || n == "marker"; });
      changed.emplace_back(marker, "none");
    }
  }
  setAttrs(node, change ? changed : a->svgAttrs.list());
  shown(node, a->attrs & Art::kHidden);
  if (a->attrs & Art::kLocked)
    setAttr(node, "data-locked", "true");
  // Path data given anew is the path's: a d its style gave would override it (with sheets, the sheets' look
  // keeper sees to it, as it sees to the style as a whole).
  const bool newData = rewritten && !asReadPaths(*a, ctm);
  if (newData && !sheets)
    if (pugi::xml_attribute style = node.attribute("style"); style && std::strpbrk(style.value(), "dD\\")) {
      PaintSvg::Attributes own{{"style", style.value()}};
      PaintSvg::removeProperties(
          own, [](const std::string& name, const std::string&) { return SvgCss::pathData(name); });
      if (own.empty())
        node.remove_attribute(style);
      else
        style.set_value(own.front().second.c_str());
    }
  if (read && !read->children.empty() && !text)
    keep(node, read->children);
  wrote(node, a, newData);
  if (group)
    for (const Art* c = a->last; c; c = c->prev)
      art(node, c, ctm);
}

void Writer::finish(pugi::xml_node svg)
{
  if (!defs_.first_child())
    svg.remove_child(defs_);
}

} // namespace hostsimSvg_detail

namespace hostsimSvg_detail {

// The tree of the saved drawing; with pathText, plain paths are left in it as placeholders.
void build(const Document& doc, SvgPathText* pathText, pugi::xml_document& xml);
// The text of the tree handed to out in pieces, with the paths taken as text in place of their
// placeholders, repaired where it must be; false when the placeholders were not all where they were left.
bool save(const Document& doc, const pugi::xml_document& xml, SvgPathText* pathText, Svg::Output& out);

} // namespace hostsimSvg_detail

namespace hostsimSvg_detail {

// Whether the paths of art in the user space of ctm are those it was read with (a digest of them kept).
bool asReadPaths(const Art& art, const Matrix& ctm)
{
  if (!art.readDigest)
    return false;
  uint64_t digest = 0;
  if (art.type == Art::kPath) {
    digest = Geometry::digest(art.segments, art.closed, ctm);
  } else if (art.type == Art::kCompoundPath) {
    for (const Art* c = art.last; c; c = c->prev)
      if (c->type == Art::kPath)
        digest = Geometry::digest(c->segments, c->closed, ctm, digest);
  }
  return digest == art.readDigest;
}

} // namespace hostsimSvg_detail

const char* Svg::unchangedPathData(const Art& art, const Matrix& ctm)
{
  return art.readPathData && hostsimSvg_detail::asReadPaths(art, ctm) ? art.readPathData : nullptr;
}

std::string Svg::write(const Document& doc)
{
  struct Collect : Output
  {
    std::string text;
    void reserve(size_t size) override { text.reserve(size); }
    void write(const char* data, size_t size) override { text.append(data, size); }
    bool restart() override
    {
      text = std::string();
      return true;
    }
  } collect;
  write(doc, collect);
  return std::move(collect.text);
}

bool Svg::write(const Document& doc, Output& out, std::string* error)
{
  using namespace hostsimSvg_detail;
  const size_t notFinite = SvgNumber::notFinite();
  auto finite = [&] {
    if (SvgNumber::notFinite() == notFinite)
      return true;
    if (error)
      *error = "the drawing holds a coordinate or value that is not a finite number";
    return false;
  };
  // Plain paths are written as text in place of their placeholders, unless the placeholders' character
  // stands elsewhere in the text too: then, as should the text go wrong, with a node for each.
  SvgPathText pathText;
  pugi::xml_document xml;
  // The rules of a drawing's style sheets are matched against the saved tree: every path is in it.
  build(doc, SvgPathText::enabled && !doc.svgSheets ? &pathText : nullptr, xml);
  const bool asText = !pathText.empty() && pathText.alone(xml, doc.svgIndent);
  if (!pathText.empty() && !asText) {
    xml.reset();
    build(doc, nullptr, xml);
  }
  if (save(doc, xml, asText ? &pathText : nullptr, out))
    return finite();
  if (!out.restart()) {
    if (error)
      *error = "the drawing's text came out wrong";
    return false;
  }
  xml.reset();
  build(doc, nullptr, xml);
  if (!save(doc, xml, nullptr, out)) {
    if (error)
      *error = "the drawing's text came out wrong";
    return false;
  }
  return finite();
}

void hostsimSvg_detail::build(const Document& doc, SvgPathText* pathText, pugi::xml_document& xml)
{
  auto markup = [&xml](const std::vector<Document::SvgMarkup>& list) {
    for (const Document::SvgMarkup& m : list) {
      pugi::xml_node n = xml.append_child(m.kind == Document::SvgMarkup::kInstruction ? pugi::node_pi
                                          : m.kind == Document::SvgMarkup::kComment   ? pugi::node_comment
                                                                                      : pugi::node_doctype);
      if (!m.name.empty())
        n.set_name(m.name.c_str());
      n.set_value(m.value.c_str());
    }
  };
  markup(doc.svgProlog);
  pugi::xml_node svg = xml.append_child("svg");
  if (doc.svgRootAttrs.empty()) {
    setAttr(svg, "xmlns", "http://www.w3.org/2000/svg");
    if (!doc.artboards.empty()) {
      const Rect& r = doc.artboards.front().bounds;
      std::string vb;
      SvgNumber::append(vb, r.left);
      vb += ' ';
      SvgNumber::append(vb, -r.top);
      vb += ' ';
      SvgNumber::append(vb, r.right - r.left);
      vb += ' ';
      SvgNumber::append(vb, r.top - r.bottom);
      setAttr(svg, "viewBox", vb);
    }
  }
  Matrix base = kFlip;
  setAttrs(svg, doc.svgRootAttrs);
  for (auto& kv : doc.svgRootAttrs)
    if (kv.first == "transform")
      base = transformValue(kv.second.c_str()).then(kFlip);
  // The defaults of the document type the drawing keeps are its to give: an attribute that holds one is
  // left to it (where paths are given one, every path goes through a node of its own).
  XmlEntities::Bound defaults;
  for (const Document::SvgMarkup& m : doc.svgProlog)
    if (m.kind == Document::SvgMarkup::kDoctype)
      defaults = XmlEntities::bound(XmlEntities::subsetOf(m.value));
  Writer w(doc, svg);
  w.pathText = defaults.count("path") ? nullptr : pathText;
  w.sheets = doc.svgSheets;
  // What stands outside the layers goes before the first layer or after the one it followed; after the
  // last when that layer is gone.
  auto outside = [&](const Layer* after) {
    for (const auto& [anchor, text] : doc.svgOutside)
      if (anchor == after)
        w.keep(svg, text);
  };
  outside(nullptr);
  for (auto it = doc.layers.rbegin(); it != doc.layers.rend(); ++it) {
    struct LayerOut
    {
      static void write(Writer& w, pugi::xml_node parent, const Layer* l, Matrix ctm)
      {
        const Art* g = l->group;
        // A layer read from content outside any group is written so again while nothing needs a group;
        // given one, it is named.
        const bool bare = l->svgLoose && l->title == l->svgImpliedTitle && l->visible && l->editable &&
                          g->svgId.empty() && g->svgAttrs.empty() && l->sublayers.empty();
        const bool titled = !bare && (l->svgLoose || l->title != l->svgImpliedTitle);
        pugi::xml_node node = bare ? parent : parent.append_child("g");
        if (!g->svgId.empty())
          setAttr(node, "id", g->svgId);
        if (titled)
          setAttr(node, "data-name", l->title);
        setAttrs(node, g->svgAttrs.list());
        for (auto& kv : g->svgAttrs)
          if (kv.first == "transform")
            ctm = transformValue(kv.second.c_str()).then(ctm);
        if (!bare)
          shown(node, !l->visible);
        if (!l->editable)
          setAttr(node, "data-locked", "true");
        if (!bare)
          w.wrote(node, g);
        for (const Art* c = g->last; c; c = c->prev) {
          if (c->layer)
            write(w, node, c->layer, ctm);
          else
            w.art(node, c, ctm);
        }
      }
    };
    LayerOut::write(w, svg, *it, base);
    outside(*it);
  }
  for (const auto& [anchor, text] : doc.svgOutside)
    if (anchor && std::find(doc.layers.begin(), doc.layers.end(), anchor) == doc.layers.end())
      w.keep(svg, text);
  markup(doc.svgEpilog);
  w.definitions();
  w.finish(svg);
  if (w.sheets)
    SvgCss::keepLook(svg, w.written);
  if (!defaults.empty())
    for (pugi::xml_node n = svg; n; n = nextBelow(n, svg))
      if (auto it = defaults.find(n.name()); n.type() == pugi::node_element && it != defaults.end())
        for (const XmlEntities::Default& d : it->second)
          if (pugi::xml_attribute a = n.attribute(std::string(d.attribute).c_str());
              a && d.kind == XmlEntities::Default::given && d.value == a.value())
            n.remove_attribute(a);
}

bool hostsimSvg_detail::save(const Document& doc, const pugi::xml_document& xml, SvgPathText* pathText,
                             Svg::Output& out)
{
  // The text goes on in pieces of this size, the buffer of one kept, so that the whole of it is never
  // held.
  static constexpr size_t kPiece = 256 << 10;
  struct Text : pugi::xml_writer
  {
    Svg::Output& out;
    SvgPathText* paths;
    bool ok = true;
    std::string pending;
    size_t flushAt = kPiece;
    XmlChars::Repair repair;
    std::string repaired;
    size_t written = 0;
    // A run of paths goes on in pieces too.
    std::function<void()> spill = [this] { flush(false); };
    Text(Svg::Output& out, SvgPathText* paths) : out(out), paths(paths)
    {
      pending.reserve(kPiece + (kPiece >> 2));
    }
    void write(const void* data, size_t size) override
    {
      if (paths)
        ok = ok && paths->write(pending, static_cast<const char*>(data), size, flushAt, spill);
      else
        pending.append(static_cast<const char*>(data), size);
      if (pending.size() >= flushAt)
        flush(false);
    }
    // References the reader left as they were, put back in their places.
    std::optional<XmlEntities::Restore> references;
    // Whatever the model was given (names, text), what is saved is well-formed XML. The repair holds
    // back the few bytes at the end whose meaning the next piece may change.
    void flush(bool last)
    {
      size_t taken = 0;
      const size_t ready = references ? references->piece(pending, last) : pending.size();
      const bool faulted = repair.piece(std::string_view(pending).substr(0, ready),
                                        last && ready == pending.size(), repaired, taken);
      if (references)
        references->erased(taken);
      const std::string_view piece =
          faulted ? std::string_view(repaired) : std::string_view(pending.data(), taken);
      out.write(piece.data(), piece.size());
      written += piece.size();
      pending.erase(0, taken);
      // A character reference that goes on and on is not scanned again at every piece.
      flushAt = std::max(kPiece, pending.size() * 2);
    }
  } text(out, pathText);
  for (const Document::SvgMarkup& m : doc.svgProlog)
    if (m.kind == Document::SvgMarkup::kDoctype) {
      // The references left as written: in text, to entities outside the drawing; in attribute values,
      // to entities whose text refers to others.
      const std::string_view subset = XmlEntities::subsetOf(m.value);
      XmlEntities::Names names = XmlEntities::unexpanded(subset), nested = XmlEntities::nested(subset);
      if (!names.empty() || !nested.empty())
        text.references.emplace(std::move(names), std::move(nested));
    }
  // The last drawing's size is the first guess of this one's, unless its paths say more.
  static thread_local size_t lastSize = 0;
  // Room reserved and not written is never touched: a guess on the large side costs nothing.
  out.reserve(std::max(lastSize + lastSize / 8, pathText ? pathText->estimate() * 3 / 2 + (64u << 10) : 0));
  // Indenting a deep tree would make the text grow with the square of its depth.
  unsigned format = depth(xml) > 32 ? pugi::format_raw : pugi::format_default;
  if (!doc.svgDeclaration)
    format |= pugi::format_no_declaration;
  if (pathText)
    pathText->format(doc.svgIndent, format);
  xml.save(text, doc.svgIndent.c_str(), format, pugi::encoding_utf8);
  text.flush(true);
  lastSize = text.written;
  return text.ok && (!pathText || pathText->complete());
}

} // namespace hostsim
