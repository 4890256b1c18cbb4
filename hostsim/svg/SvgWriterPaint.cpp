// The SVG writer's paint: the paint servers an art refers to (a gradient placed as its shape has it, a
// moved pattern, a spot colour), and the definitions of every object not written as read.
#include "document/Paint.h"
#include "svg/PaintSvg.h"
#include "svg/SvgNumber.h"
#include "svg/SvgPathData.h"
#include "svg/SvgShared.h"
#include "svg/SvgUserSpace.h"
#include "svg/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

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

} // namespace hostsimSvg_detail

} // namespace hostsim
