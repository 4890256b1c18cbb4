// The SVG writer's elements: each art as a path (its data as read while its geometry is), a shape, a
// group, a text or a use, with the attributes it keeps and those its change gives it.
#include "svg/PaintSvg.h"
#include "svg/Svg.h"
#include "svg/SvgCss.h"
#include "svg/SvgNumber.h"
#include "svg/SvgPathData.h"
#include "svg/SvgShared.h"
#include "svg/SvgUserSpace.h"
#include "svg/SvgWriter.h"
#include "svg/TextSvg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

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

const UserSpace& Writer::spaceOf(const Matrix& ctm)
{
  if (!spaceKnown_ || std::memcmp(&ctm, &spaceCtm_, sizeof ctm) != 0) {
    space_ = UserSpace::of(ctm);
    spaceCtm_ = ctm;
    spaceKnown_ = true;
  }
  return space_;
}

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

} // namespace hostsimSvg_detail

const char* Svg::unchangedPathData(const Art& art, const Matrix& ctm)
{
  return art.readPathData && hostsimSvg_detail::asReadPaths(art, ctm) ? art.readPathData : nullptr;
}

} // namespace hostsim
