// The reader's paint: the fill and stroke each element gives, the paint servers they refer to (gradients,
// patterns, solid colours) read into document objects, and each reference resolved for the shape it paints.
#include "svg/PaintSvg.h"
#include "svg/SvgReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

double attrNumber(const pugi::xml_node& node, const char* name, double fallback, const Context& ctx)
{
  pugi::xml_attribute a = node.attribute(name);
  if (!a)
    return fallback;
  Numbers in(a.value());
  double v;
  if (!in.number(v))
    throw ReadError{"attribute " + std::string(name) + "=" + quoted(a.value()) + " of " + where(ctx, node) +
                        " is not a number",
                    true};
  return v;
}

// The value a property has on node: "inherit" takes the parent's, and so does no value at all when the
// property is inherited; empty when nothing gives one.
std::string specified(pugi::xml_node node, const char* name, bool inherited)
{
  for (; node && node.type() == pugi::node_element; node = node.parent()) {
    std::string v = trim(property(node, name));
    if (!v.empty() && v != "inherit")
      return v;
    if (v.empty() && !inherited)
      break;
  }
  return {};
}

bool isCurrentColor(const std::string& text)
{
  static const char word[] = "currentcolor";
  return text.size() == sizeof word - 1 &&
         std::equal(text.begin(), text.end(), word, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A fill or stroke value; an unknown colour keeps the inherited paint.
void parsePaintValue(const std::string& raw, PaintRef& ref, const char* property, const PaintColor& current)
{
  std::string text = trim(raw);
  if (text.empty())
    return;
  if (isCurrentColor(text)) {
    ref.used = true;
    ref.color = current;
    ref.url.clear();
    return;
  }
  auto what = [&] { return std::string(property) + "=" + quoted(raw); };
  if (text == "none") {
    ref.used = false;
    ref.url.clear();
    return;
  }
  if (text.rfind("url(", 0) == 0) {
    // A value that ends before its ')' is closed there, as style sheets read it.
    size_t close = std::min(text.find(')'), text.size());
    ref.url = localTarget(text.substr(4, close - 4), what());
    ref.used = true;
    std::string rest = close < text.size() ? trim(text.substr(close + 1)) : std::string();
    ref.hasFallback = !rest.empty();
    ref.fallbackUsed = rest != "none";
    if (ref.hasFallback && ref.fallbackUsed) {
      PaintColor fallback = *ref.color;
      if (!PaintSvg::parseColor(rest, fallback))
        throw ReadError{what() + ": the fallback " + quoted(rest) + " is no colour"};
      ref.color = fallback;
    }
    return;
  }
  PaintColor c;
  if (PaintSvg::parseColor(text, c)) {
    ref.used = true;
    ref.color = c;
    ref.url.clear();
  }
}

void readTint(const pugi::xml_node& node, const char* name, PaintRef& ref)
{
  if (pugi::xml_attribute a = node.attribute(name)) {
    Numbers in(a.value());
    double t;
    if (!in.number(t) || !in.atEnd())
      throw ReadError{std::string(name) + "=" + quoted(a.value()) + " is not a number"};
    ref.tint = std::clamp(t, 0.0, 1.0);
  }
}

// A fill or stroke value read before, with what it paints: the paths of a drawing mostly repeat a few.
struct RememberedPaint
{
  bool valid = false;
  std::string text;
  bool none = false;
  SharedPaint color;
};

// parsePaintValue, answered from what the same text painted before when it was none or a colour.
void paintValue(const std::string& raw, PaintRef& ref, const char* property, const PaintColor& current,
                RememberedPaint& last)
{
  if (last.valid && last.text == raw) {
    ref.used = !last.none;
    if (!last.none)
      ref.color = last.color;
    ref.url.clear();
    return;
  }
  const std::string text = trim(raw);
  PaintColor c;
  const bool none = text == "none";
  if (none || (!text.empty() && !isCurrentColor(text) && text.rfind("url(", 0) != 0 && PaintSvg::parseColor(text, c))) {
    last = {true, raw, none, c};
    ref.used = !none;
    if (!none)
      ref.color = c;
    ref.url.clear();
    return;
  }
  parsePaintValue(raw, ref, property, current);
}

void readPaint(const pugi::xml_node& node, Paint& paint)
{
  // One pass over the attributes for those that paint: asking for each by name would pass over all of
  // them each time. An attribute given twice was refused before.
  const char *style = "", *color = "", *fill = "", *stroke = "", *width = "", *rule = "", *cap = "";
  pugi::xml_attribute fillTint, strokeTint;
  for (pugi::xml_attribute a : node.attributes()) {
    const char* n = a.name();
    switch (n[0]) {
    case 's':
      if (!std::strcmp(n, "style"))
        style = a.value();
      else if (!std::strcmp(n, "stroke"))
        stroke = a.value();
      else if (!std::strcmp(n, "stroke-width"))
        width = a.value();
      else if (!std::strcmp(n, "stroke-linecap"))
        cap = a.value();
      break;
    case 'f':
      if (!std::strcmp(n, "fill"))
        fill = a.value();
      else if (!std::strcmp(n, "fill-rule"))
        rule = a.value();
      break;
    case 'c':
      if (!std::strcmp(n, "color"))
        color = a.value();
      break;
    case 'd':
      if (!std::strcmp(n, "data-fill-tint"))
        fillTint = a;
      else if (!std::strcmp(n, "data-stroke-tint"))
        strokeTint = a;
      break;
    default:
      break;
    }
  }
  std::vector<std::pair<std::string, std::string>> decls;
  if (*style)
    decls = styleDecls(style);
  // The last declaration of a property wins over the attribute.
  auto property = [&](const char* name, const char* attribute) -> std::string {
    for (auto it = decls.rbegin(); it != decls.rend(); ++it)
      if (it->first == name)
        return it->second;
    return attribute;
  };
  thread_local RememberedPaint lastFill, lastStroke;
  std::string colorText = trim(property("color", color));
  if (!colorText.empty() && !isCurrentColor(colorText))
    PaintSvg::parseColor(colorText, paint.current);
  paintValue(property("fill", fill), paint.fill, "fill", paint.current, lastFill);
  paintValue(property("stroke", stroke), paint.stroke, "stroke", paint.current, lastStroke);
  if (fillTint)
    readTint(node, "data-fill-tint", paint.fill);
  if (strokeTint)
    readTint(node, "data-stroke-tint", paint.stroke);
  std::string widthText = property("stroke-width", width);
  if (!widthText.empty()) {
    Numbers in(widthText.c_str());
    double w;
    if (in.number(w))
      paint.width = w;
  }
  const std::string capText = trim(property("stroke-linecap", cap));
  if (capText == "butt")
    paint.cap = Art::kButtCap;
  else if (capText == "round")
    paint.cap = Art::kRoundCap;
  else if (capText == "square")
    paint.cap = Art::kSquareCap;
  std::string ruleText = property("fill-rule", rule);
  if (!ruleText.empty())
    paint.evenOdd = ruleText == "evenodd";
}

double degrees(double dy, double dx)
{
  return std::atan2(dy, dx) * 180 / kPi;
}

pugi::xml_node Reader::target(const pugi::xml_node& from, const std::string& id, const std::string& what)
{
  auto it = ids().find(id);
  if (it == ids_.end())
    throw ReadError{what + " of " + where(root_, from) + " refers to " + quoted("#" + id) +
                        ", which is not in the file",
                    true};
  return it->second;
}

// The attributes a gradient or a pattern inherits through its links; a gradient's coordinates (those
// from x1 on) come only from gradients of its own kind.
const char* const kGradientInherits[] = {"spreadMethod", "gradientUnits", "gradientTransform", "x1", "y1", "x2", "y2",
                                         "cx",           "cy",            "r",                 "fx", "fy", "fr"};
constexpr size_t kGradientCoordinates = 3;
const char* const kPatternInherits[] = {"x",       "y",          "width", "height", "patternUnits", "patternContentUnits",
                                        "viewBox", "preserveAspectRatio", "patternTransform"};

struct Family
{
  const char* const* names;
  size_t count;
  size_t coordinates; // the index of the first attribute taken only from the same kind
  bool gradient;
};

Family familyOf(const pugi::xml_node& node)
{
  if (isGradient(node))
    return {kGradientInherits, std::size(kGradientInherits), kGradientCoordinates, true};
  return {kPatternInherits, std::size(kPatternInherits), std::size(kPatternInherits), false};
}

// What node gives itself, laid over what it inherits.
void giveOwn(const pugi::xml_node& node, const Family& family, Inherited& into)
{
  if (family.gradient ? bool(node.child("stop"))
                      : bool(node.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; })))
    into.content = node;
  const size_t kind = named(node, "radialGradient") ? 1 : 0;
  for (pugi::xml_attribute a : node.attributes())
    for (size_t i = 0; i < family.count; ++i)
      if (a.name()[0] == family.names[i][0] && !std::strcmp(a.name(), family.names[i])) {
        if (i < family.coordinates)
          into.attrs[2 * i] = into.attrs[2 * i + 1] = a;
        else
          into.attrs[2 * i + kind] = a;
        break;
      }
}

const Inherited& Reader::inherited(const pugi::xml_node& node)
{
  if (auto it = inherited_.find(node.internal_object()); it != inherited_.end())
    return it->second;
  const Family family = familyOf(node);
  auto linked = [&](const pugi::xml_node& n) {
    // A link to nothing, to another file or to another kind of element adds nothing, as renderers read it.
    std::string id = trim(hrefOf(n));
    auto it = id.size() > 1 && id[0] == '#' ? ids().find(id.substr(1)) : ids().end();
    if (it == ids_.end() || !(family.gradient ? isGradient(it->second) : named(it->second, "pattern")))
      return pugi::xml_node();
    return it->second;
  };
  // Along the links to the end, to an element resolved before, or to one met on this walk (a loop).
  std::vector<pugi::xml_node> walk{node};
  std::unordered_map<const void*, size_t> onWalk{{node.internal_object(), 0}};
  Inherited after;
  after.attrs.resize(2 * family.count);
  size_t loop = walk.size();
  for (;;) {
    pugi::xml_node next = *hrefOf(walk.back()) ? linked(walk.back()) : pugi::xml_node();
    if (!next)
      break;
    if (auto it = inherited_.find(next.internal_object()); it != inherited_.end()) {
      after = it->second;
      break;
    }
    if (auto it = onWalk.find(next.internal_object()); it != onWalk.end()) {
      loop = it->second;
      break;
    }
    onWalk.emplace(next.internal_object(), walk.size());
    walk.push_back(next);
  }
  // Each element of a loop takes the others in the order the links go round from it: laid over each
  // other twice round, the first of each attribute from every element is found.
  if (loop < walk.size()) {
    for (int round = 0; round < 2; ++round)
      for (size_t i = walk.size(); i-- > loop;) {
        giveOwn(walk[i], family, after);
        if (round == 1)
          inherited_[walk[i].internal_object()] = after;
      }
  }
  for (size_t i = loop; i-- > 0;) {
    giveOwn(walk[i], family, after);
    inherited_[walk[i].internal_object()] = after;
  }
  return inherited_.at(node.internal_object());
}

pugi::xml_attribute Reader::inheritedAttr(const pugi::xml_node& node, const char* name)
{
  const Family family = familyOf(node);
  const Inherited& own = inherited(node);
  for (size_t i = 0; i < family.count; ++i)
    if (!std::strcmp(name, family.names[i]))
      return own.attrs[2 * i + (named(node, "radialGradient") ? 1 : 0)];
  return {};
}

Gradient* Reader::gradient(const pugi::xml_node& node)
{
  if (auto it = gradients_.find(node.internal_object()); it != gradients_.end())
    return it->second;
  const pugi::xml_node stops = inherited(node).content;
  auto spreadOf = [&](const pugi::xml_node& n) {
    const char* v = inheritedAttr(n, "spreadMethod").value();
    return std::string(*v ? v : "pad");
  };
  std::string spread = spreadOf(node);
  // The vector as the file gives it, through the links: what is kept verbatim (masks, markers...) may
  // paint with this gradient by its id.
  PaintSvg::Attributes vector;
  for (const char* name : {"gradientUnits", "gradientTransform", "x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy", "fr"})
    if (pugi::xml_attribute a = inheritedAttr(node, name))
      vector.emplace_back(name, a.value());
  // A gradient that only places the stops of one of its own kind is that gradient in another place.
  if (stops && stops != node && named(stops, node.name()) && spreadOf(stops) == spread) {
    Gradient* g = gradients_[node.internal_object()] = gradient(stops);
    if (const char* id = node.attribute("id").value(); *id)
      g->svgAliases.emplace_back(id, std::move(vector));
    return g;
  }
  Gradient* g = doc_.make<Gradient>(&doc_);
  gradients_[node.internal_object()] = g;
  g->svgId = node.attribute("id").value();
  g->name = node.attribute("data-name") ? node.attribute("data-name").value() : g->svgId;
  g->type = named(node, "radialGradient") ? 1 : 0;
  g->svgAttrs = std::move(vector);
  if (spread == "reflect" || spread == "repeat")
    g->svgAttrs.emplace_back("spreadMethod", spread);
  if (!stops)
    return g;
  double last = 0;
  for (pugi::xml_node stop : stops.children("stop")) {
    located(stop, root_, [&] {
      GradientStop st;
      double offset = 0;
      if (pugi::xml_attribute a = stop.attribute("offset")) {
        // Renderers take the number an offset starts with ("17,4 %" is 17), and draw no stop whose
        // offset is no number at all.
        Numbers in(a.value());
        if (!in.number(offset))
          return;
        if (in.peek() == '%')
          offset /= 100;
      }
      // Offsets are clamped and never go back, as SVG renders them.
      offset = std::max(last, std::clamp(offset, 0.0, 1.0));
      last = offset;
      st.position1 = offset * 100;
      st.color = PaintColor::rgb(0, 0, 0);
      std::string color = specified(stop, "stop-color", false);
      if (isCurrentColor(color))
        color = specified(stop, "color", true);
      // A colour's own opacity (rgba()) multiplies the stop's.
      double alpha = 1;
      PaintSvg::parseColor(color, st.color, &alpha);
      std::string opacity = specified(stop, "stop-opacity", false);
      Numbers in(opacity.c_str());
      double o;
      if (!opacity.empty() && in.number(o))
        st.opacity = std::clamp(o, 0.0, 1.0);
      st.opacity *= alpha;
      if (stop.attribute("data-midpoint"))
        st.position2 = std::clamp(attrNumber(stop, "data-midpoint", 50, root_), 0.0, 100.0);
      g->stops.push_back(st);
    });
  }
  return g;
}

Pattern* Reader::pattern(const pugi::xml_node& node, const Rect* box)
{
  if (auto it = patterns_.find(node.internal_object()); it != patterns_.end())
    return it->second;
  const pugi::xml_node contentNode = inherited(node).content;
  static const char* const tileAttrs[] = {"x", "y", "width", "height", "patternUnits", "patternContentUnits",
                                          "viewBox", "preserveAspectRatio"};
  bool ownTile = std::any_of(std::begin(tileAttrs), std::end(tileAttrs),
                             [&](const char* a) { return bool(node.attribute(a)); });
  // A pattern that only moves the tile of another is that pattern in another place.
  if (contentNode && contentNode != node && !ownTile)
    return patterns_[node.internal_object()] = pattern(contentNode, box);
  auto attr = [&](const char* name) { return inheritedAttr(node, name); };
  Pattern* p = doc_.make<Pattern>(&doc_);
  patterns_[node.internal_object()] = p;
  p->svgId = node.attribute("id").value();
  p->name = node.attribute("data-name") ? node.attribute("data-name").value() : p->svgId;
  located(node, root_, [&] {
    bool boxUnits = std::strcmp(attr("patternUnits").value(), "userSpaceOnUse") != 0;
    double x = length(attr("x"), 0, boxUnits, viewWidth_), y = length(attr("y"), 0, boxUnits, viewHeight_);
    double w = length(attr("width"), 0, boxUnits, viewWidth_), h = length(attr("height"), 0, boxUnits, viewHeight_);
    if (w < 0 || h < 0)
      throw ReadError{"negative tile width or height"};
    // A tile measured in the bounding box takes that of the first shape painted with it.
    Matrix toBox;
    if (box)
      toBox = {box->right, 0, 0, box->bottom, box->left, box->top};
    if (boxUnits) {
      Pt a = toBox.apply({x, y}), b = toBox.apply({x + w, y + h});
      x = a.h;
      y = a.v;
      w = b.h - a.h;
      h = b.v - a.v;
    }
    p->tile = {x, -y, x + w, -(y + h)};
    // The content's own space: a view box fitted into the tile, or the bounding box; kept as the
    // transform of the content's group, so that widths in it scale as they did.
    Matrix content;
    bool hasViewBox = false;
    double v[4];
    if (pugi::xml_attribute vb = attr("viewBox")) {
      Numbers in(vb.value());
      hasViewBox = in.number(v[0]) && in.number(v[1]) && in.number(v[2]) && in.number(v[3]) && v[2] > 0 && v[3] > 0;
      if (hasViewBox)
        content = viewBoxTransform(v, w, h, attr("preserveAspectRatio").value());
    }
    if (!hasViewBox && !std::strcmp(attr("patternContentUnits").value(), "objectBoundingBox"))
      content = toBox;
    Viewport viewport(*this, hasViewBox ? v : nullptr);
    definitionArt(contentNode, content.then(kFlip), p->art);
    if (!content.identity())
      p->art->svgAttrs.emplace_back("transform", matrixText(content));
  });
  return p;
}

CustomColor* Reader::spot(const pugi::xml_node& node)
{
  if (auto it = spots_.find(node.internal_object()); it != spots_.end())
    return it->second;
  CustomColor* c = doc_.make<CustomColor>(&doc_);
  spots_[node.internal_object()] = c;
  c->svgId = node.attribute("id").value();
  c->name = node.attribute("data-name") ? node.attribute("data-name").value() : c->svgId;
  located(node, root_, [&] {
    std::string text = property(node, "solid-color");
    PaintColor color = PaintColor::rgb(0, 0, 0);
    if (!text.empty() && !PaintSvg::parseColor(text, color))
      throw ReadError{"solid-color=" + quoted(text) + " is no colour"};
    if (const char* lab = node.attribute("data-lab").value(); *lab) {
      Numbers in(lab);
      c->kind = 2;
      for (int i = 0; i < 3; ++i)
        if (!in.number(c->values[i]))
          throw ReadError{"data-lab=" + quoted(lab) + " is not three numbers"};
    } else if (color.kind == kFourColor || color.kind == kGrayColor) {
      c->kind = 0;
      if (color.kind == kGrayColor)
        c->values[3] = color.values[0];
      else
        std::copy(color.values, color.values + 4, c->values);
    } else {
      c->kind = 1;
      std::copy(color.values, color.values + 3, c->values);
    }
    c->flags = static_cast<uint16_t>(attrNumber(node, "data-flags", 0, root_));
  });
  return c;
}

double Reader::length(const pugi::xml_attribute& a, double fallback, bool fraction, double extent)
{
  if (!a)
    return fallback;
  double v;
  if (fraction) {
    Numbers in(a.value());
    if (in.number(v) && in.peek() == '%')
      return v / 100;
  }
  if (!parseLength(a.value(), {extent}, v))
    throw ReadError{std::string(a.name()) + "=" + quoted(a.value()) + " is not a length"};
  return v;
}

bool Reader::userBox(const Art* art, const Matrix& ctm, Rect& box)
{
  Matrix inverse;
  Rect r;
  if (!invert(ctm, inverse) || !art->bounds(r, &inverse))
    return false;
  box = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::fabs(r.right - r.left),
         std::fabs(r.top - r.bottom)};
  return true;
}

void Reader::gradientPaint(const pugi::xml_node& server, const Art* art, const Context& ctx, bool& used,
                           PaintColor& out)
{
  Gradient* g = gradient(server);
  auto attr = [&](const char* name) { return inheritedAttr(server, name); };
  used = !g->stops.empty();
  if (!used)
    return;
  located(server, root_, [&] {
    bool boxUnits = std::strcmp(attr("gradientUnits").value(), "userSpaceOnUse") != 0;
    Matrix t;
    if (pugi::xml_attribute a = attr("gradientTransform"))
      t = transformValue(a.value());
    Matrix toBox;
    if (boxUnits) {
      Rect box;
      if (!userBox(art, ctx.ctm, box) || box.right <= 0 || box.bottom <= 0) {
        used = false; // a bounding box without area paints nothing
        return;
      }
      toBox = {box.right, 0, 0, box.bottom, box.left, box.top};
    }
    Matrix m = t.then(toBox).then(ctx.ctm);
    double diagonal = std::sqrt((viewWidth_ * viewWidth_ + viewHeight_ * viewHeight_) / 2);
    auto len = [&](const char* name, double fallback, double extent) {
      return length(attr(name), fallback, boxUnits, extent);
    };
    double half = boxUnits ? 0.5 : 0;
    // Store the vector in host space when that keeps it exact, else in gradient space with the matrix.
    bool bake = conformal(m);
    Matrix n = bake ? m : Matrix{};
    out = PaintColor{};
    out.kind = kGradientColor;
    out.object = g->handle();
    PaintColor::Place& place = out.editPlace();
    place.matrix = bake ? Matrix{} : m;
    place.boxUnits = boxUnits;
    if (named(server, "radialGradient")) {
      Pt c{len("cx", boxUnits ? half : viewWidth_ / 2, viewWidth_), len("cy", boxUnits ? half : viewHeight_ / 2, viewHeight_)};
      double r = len("r", boxUnits ? half : diagonal / 2, diagonal);
      Pt f{len("fx", c.h, viewWidth_), len("fy", c.v, viewHeight_)};
      Pt hc = n.apply(c), hf = n.apply(f);
      double radius = r * std::sqrt(std::fabs(n.a * n.d - n.b * n.c));
      double dh = hf.h - hc.h, dv = hf.v - hc.v;
      place.origin = hc;
      place.length = radius;
      place.highlightAngle = degrees(dv, dh);
      place.highlightLength = radius > 0 ? std::hypot(dh, dv) / radius : 0;
      double fr = len("fr", 0, diagonal);
      place.focalRadius = r > 0 && fr > 0 ? fr / r : 0;
    } else {
      Pt p1{len("x1", 0, viewWidth_), len("y1", 0, viewHeight_)};
      Pt p2{len("x2", boxUnits ? 1 : viewWidth_, viewWidth_), len("y2", 0, viewHeight_)};
      Pt h1 = n.apply(p1), h2 = n.apply(p2);
      place.origin = h1;
      place.angle = degrees(h2.v - h1.v, h2.h - h1.h);
      place.length = std::hypot(h2.h - h1.h, h2.v - h1.v);
    }
  });
}

void Reader::resolve(const PaintRef& ref, const pugi::xml_node& node, const Art* art, const Context& ctx,
                     const char* property, bool& used, SharedPaint& out)
{
  used = ref.used;
  out = ref.color;
  if (!ref.used || ref.url.empty())
    return;
  // A reference to nothing paints its fallback, or nothing at all, as renderers draw it.
  auto it = ids().find(ref.url);
  if (it == ids_.end()) {
    used = ref.hasFallback && ref.fallbackUsed;
    return;
  }
  pugi::xml_node server = target(node, ref.url, property);
  if (isGradient(server)) {
    PaintColor gradient = *out;
    gradientPaint(server, art, ctx, used, gradient);
    out = gradient;
  } else if (named(server, "pattern")) {
    Rect box;
    bool hasBox = userBox(art, ctx.ctm, box);
    Pattern* p = pattern(server, hasBox ? &box : nullptr);
    if (p->tile.left == p->tile.right || p->tile.top == p->tile.bottom) {
      used = ref.hasFallback && ref.fallbackUsed; // a tile without area paints nothing
      return;
    }
    Matrix t;
    if (pugi::xml_attribute a = inheritedAttr(server, "patternTransform"))
      t = transformValue(a.value());
    PaintColor paint;
    paint.kind = kPatternColor;
    paint.object = p->handle();
    paint.editPlace().matrix = kFlip.then(t).then(ctx.ctm);
    out = paint;
  } else if (isSolidColor(server)) {
    PaintColor paint;
    paint.kind = kCustomColor;
    paint.object = spot(server)->handle();
    paint.values[1] = ref.tint;
    out = paint;
  } else {
    // A paint server of a kind not drawn here (a hatch), or no paint server at all, paints as a
    // reference to nothing does; the element itself is kept as written.
    used = ref.hasFallback && ref.fallbackUsed;
  }
}

void Reader::applyPaint(Art* art, const pugi::xml_node& node, const Context& ctx)
{
  const Paint& p = ctx.paint;
  resolve(p.fill, node, art, ctx, "fill", art->filled, art->fillPaint);
  resolve(p.stroke, node, art, ctx, "stroke", art->stroked, art->strokePaint);
  art->strokeWidth = p.width;
  art->lineCap = p.cap;
  art->evenOdd = p.evenOdd;
  // The subpaths of a compound path paint as the whole.
  for (Art* c = art->first; c; c = c->next) {
    c->filled = art->filled;
    c->fillPaint = art->fillPaint;
    c->stroked = art->stroked;
    c->strokePaint = art->strokePaint;
    c->strokeWidth = art->strokeWidth;
    c->lineCap = art->lineCap;
    c->evenOdd = art->evenOdd;
  }
}

} // namespace hostsimSvg_detail

} // namespace hostsim
