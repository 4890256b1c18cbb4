// The reader's shapes: the geometry of a path, line, polyline, polygon, rect, circle or ellipse read into
// the subpaths of a path, and what is kept to write the shape back as it came; a shape a join may take
// that the renderers do not all draw as it reads it is kept as written.
#include "svg/Svg.h"
#include "svg/SvgReader.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

constexpr double kKappa = 0.5522847498307936; // 4/3 (√2 − 1): quarter circle as one cubic
constexpr size_t kMaxSegments = 32767;        // the host's segment counts are 16-bit

void Reader::keepShape(const pugi::xml_node& node, const Context& ctx, Art* art,
                       std::vector<std::string> markers)
{
  static const struct
  {
    const char* element;
    const char* geometry[7];
  } kinds[] = {
      {"rect", {"x", "y", "width", "height", "rx", "ry", nullptr}},
      {"circle", {"cx", "cy", "r", nullptr}},
      {"ellipse", {"cx", "cy", "rx", "ry", nullptr}},
      {"line", {"x1", "y1", "x2", "y2", nullptr}},
      {"polyline", {"points", nullptr}},
      {"polygon", {"points", nullptr}},
  };
  if (art->type != Art::kPath)
    return;
  auto kind =
      std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return named(node, k.element); });
  if (kind == std::end(kinds))
    return;
  ShapeElement shape;
  shape.name = kind->element;
  for (const char* const* name = kind->geometry; *name; ++name) {
    // Points are an attribute only; the other geometry may come from a style, which is written as the
    // attribute it stands for.
    const bool points = !std::strcmp(*name, "points");
    std::string value = points ? node.attribute("points").value() : trim(property(node, *name));
    if (value.empty() || value == "auto")
      continue;
    // The style that gives it is kept: the attribute is written as it was, or not at all.
    if (pugi::xml_attribute own = node.attribute(*name))
      shape.geometry.emplace_back(*name, own.value());
  }
  shape.digest = Geometry::digest(art->segments, art->closed, ctx.ctm);
  shape.markersOff = std::move(markers);
  art->editMore().readShape = doc_.keepShape(std::move(shape));
}

// Whether a number's text is as the writer writes the number it reads as: a whole number of up to five
// digits without a point, else up to fifteen digits without leading or trailing zeros and at least 0.1 in
// size (the writer's shortest text for it is then this text, never the exponent form). Moves p past it.
bool writtenNumber(const char*& p)
{
  const char* s = p;
  if (*s == '-')
    ++s;
  const char* whole = s;
  if (*s == '0')
    ++s;
  else
    while (*s >= '0' && *s <= '9')
      ++s;
  const long wholeDigits = s - whole;
  if (wholeDigits == 0)
    return false;
  long digits = *whole == '0' ? 0 : wholeDigits;
  if (*s == '.') {
    const char* fraction = ++s;
    while (*s >= '0' && *s <= '9')
      ++s;
    digits += s - fraction;
    if (s == fraction || s[-1] == '0' || (*whole == '0' && *fraction == '0'))
      return false;
  } else if (wholeDigits > 5 || (*whole == '0' && whole != p)) {
    return false; // a long whole number may be written in the exponent form; "-0" as "0"
  }
  if (digits > 15)
    return false;
  p = s;
  return true;
}

// Whether the writer makes the very text a path of lines was read from, read in the drawing's own space:
// "M" x " " y, then " L" x " " y for each further anchor and " Z" when closed, each number as the writer
// writes it. Such text need not be kept (a large drawing's paths are mostly written so); a closing line
// back to the first anchor, which the reader merges, is not.
bool writtenAsRead(const char* text, const std::vector<Subpath>& paths, const Matrix& ctm)
{
  if (paths.size() != 1 || ctm != kFlip)
    return false;
  const char* p = text;
  if (*p++ != 'M')
    return false;
  size_t anchors = 0;
  bool closed = false;
  for (;;) {
    if (!writtenNumber(p) || *p++ != ' ' || !writtenNumber(p))
      return false;
    ++anchors;
    if (p[0] == ' ' && p[1] == 'L') {
      p += 2;
      continue;
    }
    if (p[0] == ' ' && p[1] == 'Z') {
      p += 2;
      closed = true;
    }
    break;
  }
  const Subpath& path = paths.front();
  if (*p || anchors != path.segs.size() || closed != path.closed)
    return false;
#ifndef NDEBUG
  std::string written;
  Svg::appendPathData(written, path.segs, path.closed);
  assert(written == text && "the writer makes other text of a path taken as written");
#endif
  return true;
}

// Whether two readings of path data give the same subpaths, point for point.
bool samePaths(const std::vector<Subpath>& a, const std::vector<Subpath>& b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Subpath& x, const Subpath& y) {
    return x.closed == y.closed && std::equal(x.segs.begin(), x.segs.end(), y.segs.begin(), y.segs.end(),
                                              [](const Segment& s, const Segment& t) {
                                                return s.p == t.p && s.in == t.in && s.out == t.out;
                                              });
  });
}

Art* Reader::shape(const pugi::xml_node& node, const Context& ctx, PathBuilder& b)
{
  const char* name = node.name();
  bool valid = true;
  auto num = [&](const char* a, double fallback, int axis) {
    double v = fallback;
    valid = geometry(node, a, axis, v) && valid;
    return v;
  };
  // A shape a join may take that the renderers do not all draw as the reader reads it, or whose look a
  // join would change, is kept as written.
  auto apart = [&](const std::string& how) -> Art* {
    keptAside(node, ctx, Aside::apart, how);
    return nullptr;
  };
  const bool polyline = !std::strcmp(name, "polyline");
  if ((polyline || !std::strcmp(name, "path") || !std::strcmp(name, "line")) && node.attribute("pathLength"))
    return apart(
        "its dashes are measured along its pathLength, which a join would stretch over the joined path");
  // The text of a d attribute, kept with the path it draws: written back while the path is unchanged.
  const char* ownText = nullptr;
  std::string styled;
  if (!std::strcmp(name, "path")) {
    // Path data is drawn up to its first error, as renderers do.
    const char* style = node.attribute("style").value();
    const char* attribute = node.attribute("d").value();
    const char* start = attribute;
    while (isSpace(*start))
      ++start;
    // The style's path data: of its declarations of it, the last, their names read in any case as CSS
    // reads them ("D:path(…)"). A CSS-wide keyword there gives none.
    bool fromStyle = false;
    if (*style) {
      const auto decls = styleDecls(style);
      for (auto it = decls.rbegin(); it != decls.rend() && !fromStyle; ++it)
        if ((fromStyle = SvgCss::pathData(it->first)))
          styled = trim(it->second);
    }
    if (fromStyle || !std::strncmp(start, "path(", 5)) {
      if (!fromStyle)
        styled = trim(attribute);
      if (styled.rfind("path(", 0) == 0 && styled.size() > 7 && styled.back() == ')') // d: path("...")
        styled = styled.substr(6, styled.size() - 8);
      parsePathData(styled.c_str(), b);
      ownText = styled.c_str();
      // A browser draws the style's path data, librsvg and Qt the attribute's: unless the two are the same
      // path, which is drawn depends on the renderer.
      PathBuilder own;
      parsePathData(attribute, own);
      if (fromStyle && (!node.attribute("d") || !samePaths(own.paths, b.paths)))
        return apart(
            "its style gives other path data than its d attribute, and renderers draw one or the other");
    } else {
      parsePathData(attribute, b);
      ownText = attribute;
    }
  } else if (!std::strcmp(name, "line")) {
    // The font size an em or ex is measured at differs from renderer to renderer (and Qt 5 reads neither
    // in a line's coordinates).
    for (const char* coordinate : {"x1", "y1", "x2", "y2"}) {
      const std::string text = trim(property(node, coordinate));
      const size_t n = text.size();
      if (n >= 2 && std::tolower(static_cast<unsigned char>(text[n - 2])) == 'e' &&
          std::strchr("mxMX", text[n - 1]))
        return apart("renderers measure its em and ex at different font sizes");
    }
    Pt p1{num("x1", 0, 0), num("y1", 0, 1)}, p2{num("x2", 0, 0), num("y2", 0, 1)};
    b.moveTo(p1);
    b.lineTo(p2);
  } else if (!std::strcmp(name, "polyline") || !std::strcmp(name, "polygon")) {
    // Points are drawn up to the first that is not a pair of numbers.
    Numbers in(node.attribute("points").value());
    double x, y;
    bool firstPoint = true, paired = true;
    while (in.number(x)) {
      if (!(paired = in.number(y)))
        break;
      if (firstPoint)
        b.moveTo({x, y});
      else
        b.lineTo({x, y});
      firstPoint = false;
    }
    // Points in error (a unit such as em, an odd count) are drawn up to the error by some renderers and
    // not at all by others.
    if (polyline && !(paired && in.atEnd()))
      return apart("its points are in error, which renderers draw apart");
    if (!firstPoint && name[4] == 'g')
      b.close();
  } else if (!std::strcmp(name, "rect")) {
    double x = num("x", 0, 0), y = num("y", 0, 1), w = num("width", 0, 0), h = num("height", 0, 1);
    double rx = num("rx", -1, 0), ry = num("ry", -1, 1);
    if (!valid || w <= 0 || h <= 0)
      return nullptr; // renderers draw nothing of it
    if (rx < 0)
      rx = ry;
    if (ry < 0)
      ry = rx;
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
      b.moveTo({x, y});
      b.lineTo({x + w, y});
      b.lineTo({x + w, y + h});
      b.lineTo({x, y + h});
    } else {
      b.moveTo({x + rx, y});
      b.lineTo({x + w - rx, y});
      b.arcTo(rx, ry, 0, false, true, {x + w, y + ry});
      b.lineTo({x + w, y + h - ry});
      b.arcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
      b.lineTo({x + rx, y + h});
      b.arcTo(rx, ry, 0, false, true, {x, y + h - ry});
      b.lineTo({x, y + ry});
      b.arcTo(rx, ry, 0, false, true, {x + rx, y});
    }
    b.close();
  } else {
    bool circle = !std::strcmp(name, "circle");
    double cx = num("cx", 0, 0), cy = num("cy", 0, 1);
    double rx = circle ? num("r", 0, 2) : num("rx", -1, 0), ry = circle ? rx : num("ry", -1, 1);
    // An ellipse's radius "auto" (or one missing) takes the other.
    if (rx < 0 && ry >= 0)
      rx = ry;
    if (ry < 0 && rx >= 0)
      ry = rx;
    if (!valid || rx <= 0 || ry <= 0)
      return nullptr;
    double kx = rx * kKappa, ky = ry * kKappa;
    b.moveTo({cx + rx, cy});
    b.cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    b.cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    b.cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    b.cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    b.close();
  }
  if (!valid || b.paths.empty())
    return nullptr; // nothing to draw: kept as written
  // Numbers each finite may still give a point that is not (an arc's radii against its chord, a
  // relative step from far away): the path itself is at fault, whatever its transform.
  for (const Subpath& sp : b.paths)
    for (const Segment& s : sp.segs)
      if (!std::isfinite(s.p.h) || !std::isfinite(s.p.v) || !std::isfinite(s.in.h) ||
          !std::isfinite(s.in.v) || !std::isfinite(s.out.h) || !std::isfinite(s.out.v)) {
        keptAside(node, ctx, Aside::ownNumbers);
        return nullptr;
      }
  // Under a transform of its own the path must come back from host space as it was (see Carried).
  if (ctx.ctm != kFlip) {
    Carried carried(ctx.ctm);
    for (const Subpath& sp : b.paths)
      for (const Segment& s : sp.segs)
        carried.measure(s.p), carried.measure(s.in), carried.measure(s.out);
    if (!carried.surely())
      for (const Subpath& sp : b.paths)
        for (const Segment& s : sp.segs)
          if (!carried(s.p) || !carried(s.in) || !carried(s.out)) {
            keptAside(node, ctx);
            return nullptr;
          }
  }
  for (Subpath& sp : b.paths) {
    if (sp.segs.size() > kMaxSegments)
      throw ReadError{"a path of " + std::to_string(sp.segs.size()) + " segments; at most " +
                      std::to_string(kMaxSegments) + " are allowed"};
    for (Segment& s : sp.segs) {
      s.p = ctx.ctm.apply(s.p);
      s.in = ctx.ctm.apply(s.in);
      s.out = ctx.ctm.apply(s.out);
      s.corner = Geometry::isCorner(s);
      if (!std::isfinite(s.p.h) || !std::isfinite(s.p.v) || !std::isfinite(s.in.h) ||
          !std::isfinite(s.in.v) || !std::isfinite(s.out.h) || !std::isfinite(s.out.v)) {
        keptAside(node, ctx);
        return nullptr;
      }
    }
  }
  const bool keepText = ownText && !writtenAsRead(ownText, b.paths, ctx.ctm);
  // The digest of what a style's path data drew is kept too: the save tells new path data from it.
  uint64_t digest = 0;
  if (keepText || !styled.empty())
    for (const Subpath& sp : b.paths)
      digest = Geometry::digest(sp.segs, sp.closed, ctx.ctm, digest);
  Art* art;
  if (b.paths.size() == 1) {
    art = doc_.newPath(std::move(b.paths[0].segs), b.paths[0].closed);
  } else {
    // Several subpaths (or none) make a compound path; children are listed topmost first.
    art = doc_.newArt(Art::kCompoundPath);
    for (Subpath& sp : b.paths)
      art->insertFirst(doc_.newPath(std::move(sp.segs), sp.closed));
  }
  if (keepText)
    art->readPathData = doc_.keepText(ownText, std::strlen(ownText));
  art->readDigest = digest;
  return art;
}

} // namespace hostsimSvg_detail

} // namespace hostsim
