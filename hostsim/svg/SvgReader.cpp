#include "svg/SvgReader.h"

#include "css/CssSyntax.h"
#include "svg/PaintSvg.h"
#include "svg/Svg.h"
#include "svg/SvgCss.h"
#include "svg/SvgNumber.h"
#include "svg/TextSvg.h"
#include "svg/XmlEntities.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

std::string where(const Context& ctx, const pugi::xml_node& node)
{
  std::string s = "<" + qorwin::printedName(node.name()) + ">";
  if (const char* id = node.attribute("id").value(); *id)
    s += " id " + quoted(id);
  ptrdiff_t off = node.offset_debug();
  if (off >= 0 && ctx.breaks && static_cast<size_t>(off) <= ctx.size) {
    const auto& breaks = *ctx.breaks;
    size_t line = 1 + (std::lower_bound(breaks.begin(), breaks.end(), static_cast<uint32_t>(off)) - breaks.begin());
    s += " at line " + std::to_string(line);
  }
  return s;
}

// A length with an optional unit in user units (96 per inch); false when the text is no length.
bool parseLength(const std::string& text, const LengthBase& base, double& out)
{
  Numbers in(text.c_str());
  double v;
  if (!in.number(v))
    return false;
  std::string unit;
  while (!in.atEnd() && unit.size() < 3)
    unit += static_cast<char>(std::tolower(static_cast<unsigned char>(in.take())));
  static const struct
  {
    const char* name;
    double scale;
  } units[] = {{"", 1},          {"px", 1},         {"pt", 96.0 / 72}, {"pc", 16},  {"mm", 96 / 25.4},
               {"cm", 96 / 2.54}, {"in", 96},        {"q", 96 / 101.6}};
  for (const auto& u : units)
    if (unit == u.name) {
      out = v * u.scale;
      return std::isfinite(out);
    }
  if (unit == "%")
    out = v / 100 * base.extent;
  else if (unit == "em")
    out = v * base.fontSize;
  else if (unit == "ex")
    out = v * base.fontSize / 2;
  else
    return false;
  return std::isfinite(out);
}

Matrix ownTransform(const pugi::xml_node& node)
{
  return transformValue(node.attribute("transform").value());
}

// Style declarations "a: b; c: d" as pairs.
std::vector<std::pair<std::string, std::string>> styleDecls(const char* style)
{
  // As CSS reads a style: a value the renderer drops is none, and an important declaration wins over the
  // others of its property wherever it stands (so it goes last, where the last wins).
  std::vector<std::pair<std::string, std::string>> out, important;
  for (CssSyntax::Declaration& d : CssSyntax::declarations(style))
    if (d.taken)
      (d.important ? important : out).emplace_back(std::move(d.name), std::move(d.value));
  out.insert(out.end(), std::make_move_iterator(important.begin()), std::make_move_iterator(important.end()));
  return out;
}

// A presentation property from the style declarations (which win) or the attribute of that name.
std::string property(const pugi::xml_node& node, const std::vector<std::pair<std::string, std::string>>& decls,
                     const char* name)
{
  // The last declaration of a property wins.
  for (auto it = decls.rbegin(); it != decls.rend(); ++it)
    if (it->first == name)
      return it->second;
  return node.attribute(name).value();
}

std::string property(const pugi::xml_node& node, const char* name)
{
  const char* style = node.attribute("style").value();
  if (!*style)
    return node.attribute(name).value();
  return property(node, styleDecls(style), name);
}

std::string trim(const std::string& t)
{
  size_t a = t.find_first_not_of(" \t\r\n"), b = t.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// The id named by a local reference "#id" (in url() or href), or throws naming the property.
std::string localTarget(std::string target, const std::string& what)
{
  target = trim(target);
  if (target.size() >= 2 && (target.front() == '\'' || target.front() == '"') && target.back() == target.front())
    target = target.substr(1, target.size() - 2);
  if (target.size() < 2 || target[0] != '#')
    throw ReadError{what + ": only references to elements of this file (\"#id\") are supported"};
  return target.substr(1);
}

bool isHidden(const pugi::xml_node& node)
{
  if (!*node.attribute("style").value())
    return !std::strcmp(node.attribute("display").value(), "none") ||
           !std::strcmp(node.attribute("visibility").value(), "hidden");
  return property(node, "display") == "none" || property(node, "visibility") == "hidden";
}

// The conditional attribute an element carries, whose test the renderers do not all pass alike (the
// user's language, extensions and features each supports): null when it has none.
const char* conditional(const pugi::xml_node& node)
{
  for (const char* name : {"systemLanguage", "requiredExtensions", "requiredFeatures"})
    if (node.attribute(name))
      return name;
  return nullptr;
}

// What an element's own attributes are to the reader: a shape's (by its kind), a text's, a use's or any
// other's.
enum class Consumer
{
  path,
  rect,
  circle,
  ellipse,
  line,
  poly,
  text,
  use,
  other,
};

Consumer consumerOf(const char* elem)
{
  static const std::pair<const char*, Consumer> kinds[] = {
      {"path", Consumer::path},       {"rect", Consumer::rect}, {"circle", Consumer::circle},
      {"ellipse", Consumer::ellipse}, {"line", Consumer::line}, {"polyline", Consumer::poly},
      {"polygon", Consumer::poly},    {"text", Consumer::text}, {"use", Consumer::use}};
  for (const auto& [name, kind] : kinds)
    if (!std::strcmp(elem, name))
      return kind;
  return Consumer::other;
}

// Whether the reader takes an attribute for the art, so that it is not kept for output as written.
bool consumed(Consumer kind, const char* name, const char* value)
{
  auto among = [name](std::initializer_list<const char*> list) {
    for (const char* c : list)
      if (c[0] == name[0] && !std::strcmp(name, c))
        return true;
    return false;
  };
  // A transform is kept and written back as it came: the writer maps coordinates into the space it sets
  // up, so widths, dashes, clip paths, masks and filters in that space stay right. So is a <use>'s
  // link and place, while it places its symbol where it did. The host's lock mark is the art's lock, written
  // back while it is locked; any other value of it is no lock, kept as it came.
  if (among({"id"}) || (among({"data-locked"}) && !std::strcmp(value, "true")))
    return true;
  // A shape's own geometry is its path's, written from it; an attribute of another shape's geometry (a d
  // on a circle) is kept as it came.
  switch (kind) {
  case Consumer::path:
    return among({"d"});
  case Consumer::rect:
    return among({"x", "y", "width", "height", "rx", "ry"});
  case Consumer::circle:
    return among({"cx", "cy", "r"});
  case Consumer::ellipse:
    return among({"cx", "cy", "rx", "ry"});
  case Consumer::line:
    return among({"x1", "y1", "x2", "y2"});
  case Consumer::poly:
    return among({"points"});
  case Consumer::text:
    return among({"x", "y", "dx", "dy"});
  default:
    return false;
  }
}

// The attributes an element keeps, made the art's. Consecutive elements mostly give the same ones: then
// they share the list made for the one before, found without making it again.
void keepAttrs(const pugi::xml_node& node, Art* art, SvgCss::Matches* sheets)
{
  const char *id = "", *style = "", *display = "", *visibility = "";
  // Locked where either lock mark says so: a data-locked="true" is the art's lock, written back while it is
  // locked, and so not kept.
  bool locked = false;
  // The attributes as the element gives them, and the list they made, for the next element.
  thread_local std::vector<std::pair<std::string, std::string>> lastGiven;
  thread_local std::string lastElement;
  thread_local KeptAttrs last;
  const char* elem = node.name();
  const Consumer kind = consumerOf(elem);
  bool same = lastElement == elem;
  size_t given = 0;
  for (pugi::xml_attribute a : node.attributes()) {
    const char* name = a.name();
    const char* value = a.value();
    switch (name[0]) {
    case 'i':
      if (!*id && !std::strcmp(name, "id"))
        id = value;
      break;
    case 's':
      if (!*style && !std::strcmp(name, "style"))
        style = value;
      else if (!std::strcmp(name, "sodipodi:insensitive"))
        locked = locked || !std::strcmp(value, "true"); // the lock mark editors write; kept as it came
      break;
    case 'd':
      if (!*display && !std::strcmp(name, "display"))
        display = value;
      else if (!std::strcmp(name, "data-locked"))
        locked = locked || !std::strcmp(value, "true");
      break;
    case 'v':
      if (!*visibility && !std::strcmp(name, "visibility"))
        visibility = value;
      break;
    default:
      break;
    }
    if (consumed(kind, name, value))
      continue;
    same = same && given < lastGiven.size() && lastGiven[given].first == name && lastGiven[given].second == value;
    ++given;
  }
  same = same && given == lastGiven.size();
  art->svgId = id;
  if (!same) {
    lastElement = elem;
    lastGiven.clear();
    for (pugi::xml_attribute a : node.attributes())
      if (!consumed(kind, a.name(), a.value()))
        lastGiven.emplace_back(a.name(), a.value());
    PaintSvg::Attributes kept = lastGiven;
    last = kept.empty() ? KeptAttrs() : KeptAttrs(std::move(kept));
  }
  art->svgAttrs = last;
  // What the style sheets gave the element, with its style as kept: the save gives it its own back while
  // nothing changed.
  if (sheets)
    if (auto it = sheets->find(node.internal_object()); it != sheets->end()) {
      std::string_view kept;
      for (const auto& kv : art->svgAttrs)
        if (kv.first == "style")
          kept = kv.second;
      // Elements alike share a record while they keep the same style.
      std::shared_ptr<SheetMatch>& record = it->second;
      if (record->keptSet && record->kept != kept)
        record = std::make_shared<SheetMatch>(*record);
      record->kept = kept;
      record->keptSet = true;
      art->editMore().sheetMatch = record;
    }
  const bool hidden = *style ? isHidden(node) : !std::strcmp(display, "none") || !std::strcmp(visibility, "hidden");
  if (hidden)
    art->attrs |= Art::kHidden;
  if (locked)
    art->attrs |= Art::kLocked;
}

bool named(const pugi::xml_node& node, const char* name)
{
  return !std::strcmp(node.name(), name);
}

bool isGradient(const pugi::xml_node& node)
{
  return named(node, "linearGradient") || named(node, "radialGradient");
}

bool isSolidColor(const pugi::xml_node& node)
{
  return named(node, "solidColor") || named(node, "solidcolor");
}

// Paint servers and symbols are read into document objects, not into the art tree.
bool isDefinition(const pugi::xml_node& node)
{
  return isGradient(node) || named(node, "pattern") || named(node, "symbol") || isSolidColor(node);
}

// Whether a text element holds content the text model does not read (a referenced or included string,
// text on a path...): such text is kept as written, so that it draws as before.
bool foreignText(const pugi::xml_node& node)
{
  for (pugi::xml_node n = node.first_child(); n;) {
    if (n.type() == pugi::node_element && !named(n, "tspan") && !named(n, "a")) {
      if (!named(n, "title") && !named(n, "desc") && !named(n, "metadata"))
        return true;
      n = nextPast(n, node); // what a title or description holds is not the text's
      continue;
    }
    n = nextBelow(n, node);
  }
  return false;
}

// Content under a transform that collapses or overflows cannot be placed in host space; such an
// element is kept verbatim.
bool placeable(const pugi::xml_node& node, const Matrix& ctm)
{
  Matrix inverse;
  return !node.attribute("transform") || invert(ownTransform(node).then(ctm), inverse);
}

// The transform that fits a view box (x, y, width, height) into a viewport of w by h at the origin.
Matrix viewBoxTransform(const double* vb, double w, double h, const std::string& preserve)
{
  std::string align = "xMidYMid";
  bool slice = false;
  {
    std::istringstream in(preserve);
    std::string word;
    if (in >> word && word == "defer")
      in >> word;
    if (!word.empty())
      align = word;
    if (in >> word)
      slice = word == "slice";
  }
  double sx = w / vb[2], sy = h / vb[3];
  if (align != "none") {
    sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
  }
  double tx = -vb[0] * sx, ty = -vb[1] * sy;
  if (align != "none" && align.size() == 8) {
    double freeX = w - vb[2] * sx, freeY = h - vb[3] * sy;
    if (align.compare(1, 3, "Mid") == 0)
      tx += freeX / 2;
    else if (align.compare(1, 3, "Max") == 0)
      tx += freeX;
    if (align.compare(5, 3, "Mid") == 0)
      ty += freeY / 2;
    else if (align.compare(5, 3, "Max") == 0)
      ty += freeY;
  }
  return {sx, 0, 0, sy, tx, ty};
}

// Elements that draw by themselves; what else stands at the top of a drawing (definitions, metadata, an
// editor's settings, style sheets) draws nothing there.
bool drawsItself(const pugi::xml_node& node)
{
  static const char* const drawing[] = {"g",    "path", "rect",   "circle", "ellipse", "line",         "polyline",
                                        "polygon", "text", "use", "image", "a",       "switch", "svg", "foreignObject"};
  return std::any_of(std::begin(drawing), std::end(drawing), [&](const char* n) { return named(node, n); });
}

// Characters standing between elements, outside any text: they draw nothing, and are kept where they
// stand.
bool strayText(const pugi::xml_node& node)
{
  return (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
         node.value()[std::strspn(node.value(), " \t\r\n")];
}

Layer* Reader::newLayer(const std::string& title)
{
  // Layers arrive bottom first; each new one goes on top.
  Layer* layer = doc_.insertLayer(nullptr, 5);
  ++layerCount_;
  layer->title = title.empty() ? "Layer " + std::to_string(layerCount_) : title;
  return layer;
}

std::unordered_map<std::string, pugi::xml_node>& Reader::ids()
{
  if (!idsCollected_) {
    idsCollected_ = true;
    collectIds(svg_);
  }
  return ids_;
}

// Definitions nobody referenced still belong to the document (swatches, unused symbols); those inside
// elements kept verbatim stay there.
void Reader::readDefinitions(const pugi::xml_node& root)
{
  for (pugi::xml_node n = root.first_child(); n;) {
    if (n.type() == pugi::node_element) {
      if (isGradient(n))
        gradient(n);
      else if (named(n, "pattern"))
        pattern(n, nullptr);
      else if (named(n, "symbol"))
        symbol(n);
      else if (isSolidColor(n))
        spot(n);
      if (!named(n, "g") && !named(n, "defs") && !named(n, "pattern") && !named(n, "symbol")) {
        n = nextPast(n, root); // definitions inside it are kept with it
        continue;
      }
    }
    n = nextBelow(n, root);
  }
}

void Reader::definitionArt(const pugi::xml_node& content, const Matrix& ctm, Art*& definition)
{
  Art* group = doc_.newArt(Art::kGroup);
  group->filled = false;
  definition = group;
  // Content inherits nothing from where it is used.
  Context ctx = root_;
  ctx.ctm = ctm;
  ctx.paint = Paint{};
  // Definitions may be read again through other references: their elements stay.
  ++inDefinition_;
  if (content)
    readChildren(content, group, ctx);
  --inDefinition_;
}

Symbol* Reader::symbol(const pugi::xml_node& node)
{
  if (auto it = symbols_.find(node.internal_object()); it != symbols_.end())
    return it->second;
  Symbol* s = doc_.make<Symbol>(&doc_);
  symbols_[node.internal_object()] = s;
  s->svgId = node.attribute("id").value();
  s->name = node.attribute("data-name") ? node.attribute("data-name").value() : s->svgId;
  // Its view box is fitted in each placement; the written symbol shows the content as placed, where a
  // viewport of its own would clip it in the scaled space.
  if (node.attribute("viewBox"))
    s->svgAttrs.emplace_back("overflow", "visible");
  Numbers in(node.attribute("viewBox").value());
  double v[4];
  bool hasViewBox = in.number(v[0]) && in.number(v[1]) && in.number(v[2]) && in.number(v[3]) && v[2] > 0 && v[3] > 0;
  Viewport viewport(*this, hasViewBox ? v : nullptr);
  definitionArt(node, kFlip, s->art);
  return s;
}

bool Reader::geometry(const pugi::xml_node& node, const char* name, int axis, double& out)
{
  std::string text = trim(property(node, name));
  if (text.empty() || text == "auto")
    return true; // out keeps its default
  LengthBase base;
  base.extent = axis == 0   ? viewWidth_
                : axis == 1 ? viewHeight_
                            : std::sqrt((viewWidth_ * viewWidth_ + viewHeight_ * viewHeight_) / 2);
  // Only em and ex need the font size, which takes the elements around.
  if (text.size() > 2 && std::tolower(static_cast<unsigned char>(text[text.size() - 2])) == 'e')
    base.fontSize = fontSize(node);
  double v;
  if (!parseLength(text, base, v))
    return false;
  out = v;
  return true;
}

double Reader::fontSize(const pugi::xml_node& node)
{
  return TextSvg::fontSize(node);
}

bool Reader::textCarried(const pugi::xml_node& text, const Matrix& ctm)
{
  // The box of the positions the text and its spans give, and a character beyond them.
  Carried carried(ctm);
  double low[2] = {0, 0}, high[2] = {0, 0};
  bool seen[2] = {false, false};
  for (pugi::xml_node n = text; n; n = nextBelow(n, text)) {
    if (n.type() != pugi::node_element)
      continue;
    for (int axis = 0; axis < 2; ++axis) {
      Numbers in(n.attribute(axis ? "y" : "x").value());
      for (double v; in.number(v); seen[axis] = true) {
        low[axis] = seen[axis] ? std::min(low[axis], v) : v;
        high[axis] = seen[axis] ? std::max(high[axis], v) : v;
      }
    }
  }
  const double size = fontSize(text);
  carried.measure({low[0], low[1]});
  carried.measure({high[0] + size, high[1] + size});
  return carried({low[0], low[1]}) && carried({high[0], high[1]}) && carried({low[0], high[1]}) &&
         carried({high[0], low[1]});
}

void Reader::textLengths(pugi::xml_node text)
{
  auto convert = [&](pugi::xml_node n) {
    double em = -1;
    for (const char* name : {"x", "y", "dx", "dy"}) {
      pugi::xml_attribute a = n.attribute(name);
      const char* v = a.value();
      // Plain numbers (exponents aside) are left as written.
      bool units = false;
      for (const char* c = v; *c && !units; ++c)
        units = *c == '%' || (std::isalpha(static_cast<unsigned char>(*c)) && *c != 'e' && *c != 'E');
      if (!units)
        continue;
      if (em < 0)
        em = fontSize(n);
      LengthBase base{name[std::strlen(name) - 1] == 'x' ? viewWidth_ : viewHeight_, em};
      std::string out, item;
      std::stringstream list(v);
      bool ok = true;
      while (ok && list >> item) {
        for (size_t comma; (comma = item.find(',')) != std::string::npos;)
          item.replace(comma, 1, " ");
        std::stringstream parts(item);
        for (std::string part; ok && parts >> part;) {
          double x = 0;
          ok = parseLength(part, base, x);
          if (!out.empty())
            out += ' ';
          SvgNumber::append(out, x);
        }
      }
      if (ok)
        a.set_value(out.c_str());
    }
  };
  convert(text);
  for (pugi::xml_node n = text.first_child(); n; n = nextBelow(n, text))
    if (n.type() == pugi::node_element)
      convert(n);
}

void Reader::keepText(const pugi::xml_node& text, ReadElement& read)
{
  // Its position: what the reader takes of a text's attributes beyond what it takes of every element's.
  for (pugi::xml_attribute a : text.attributes())
    if (consumed(Consumer::text, a.name(), a.value()) && !consumed(Consumer::other, a.name(), a.value()))
      read.textPosition.emplace_back(a.name(), a.value());
  for (pugi::xml_node c = text.first_child(); c; c = c.next_sibling()) {
    std::string markup = keptText(c);
    // What is not its text (a title, a description, metadata, a comment) stays with a text written anew.
    if (c.type() == pugi::node_comment ||
        (c.type() == pugi::node_element && !named(c, "tspan") && !named(c, "a")))
      read.children += markup;
    read.textContent += markup;
  }
  if (text.first_child())
    keepMatches(text.first_child(), text, read);
}

void Reader::keepMatches(const pugi::xml_node& from, const pugi::xml_node& root, ReadElement& read)
{
  if (!sheetMatches)
    return;
  for (pugi::xml_node n = from; n; n = nextBelow(n, root)) {
    if (n.type() != pugi::node_element)
      continue;
    std::shared_ptr<SheetMatch> match;
    if (auto it = sheetMatches->find(n.internal_object()); it != sheetMatches->end()) {
      match = std::make_shared<SheetMatch>(*it->second);
      match->kept = n.attribute("style").value();
      match->keptSet = true;
    }
    read.textMatches.push_back(std::move(match));
  }
}

void Reader::keepRead(const pugi::xml_node& node, Art* art, std::shared_ptr<ReadElement> read)
{
  auto refers = [](const PaintColor& c) {
    return c.kind == kCustomColor || c.kind == kGradientColor || c.kind == kPatternColor;
  };
  const bool paints = (art->filled && refers(art->fillPaint)) || (art->stroked && refers(art->strokePaint));
  const bool instance = art->type == Art::kSymbolInstance;
  // A text's children were kept with its content; a shape's or a use's are kept as written.
  const bool children = art->type != Art::kTextFrame && node.find_child([](const pugi::xml_node& c) {
    return c.type() == pugi::node_element || c.type() == pugi::node_comment;
  });
  if (!paints && !instance && !children && !read)
    return;
  if (!read)
    read = std::make_shared<ReadElement>();
  read->fill = art->fillPaint;
  read->stroke = art->strokePaint;
  read->filled = art->filled;
  read->stroked = art->stroked;
  read->digest = geometryDigest(*art);
  if (instance)
    read->placement = art->more().placement;
  for (pugi::xml_node c = node.first_child(); children && c; c = c.next_sibling())
    if (c.type() == pugi::node_element || c.type() == pugi::node_comment)
      read->children += keptText(c);
  art->editMore().read = std::move(read);
}

std::vector<std::string> Reader::markersOn(const pugi::xml_node& node)
{
  std::vector<std::string> on;
  if (usesMarkers_ < 0)
    usesMarkers_ = root_.base && std::string_view(root_.base, root_.size).find("marker") != std::string_view::npos;
  if (!usesMarkers_ || !(named(node, "rect") || named(node, "circle") || named(node, "ellipse")))
    return on;
  for (const char* name : {"marker-start", "marker-mid", "marker-end"}) {
    std::string v;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element && v.empty(); n = n.parent()) {
      v = trim(property(n, name));
      if (v.empty())
        v = trim(property(n, "marker"));
      if (v == "inherit")
        v.clear();
    }
    if (!v.empty() && v != "none")
      on.push_back(name);
  }
  return on;
}

void Reader::readRoot(const pugi::xml_node& svg)
{
  // The namespace is always written: a root without attributes would otherwise be given a view box,
  // which sizes a drawing the renderer sizes by default.
  if (!svg.attribute("xmlns"))
    doc_.svgRootAttrs.emplace_back("xmlns", "http://www.w3.org/2000/svg");
  for (pugi::xml_attribute a : svg.attributes())
    doc_.svgRootAttrs.emplace_back(a.name(), a.value());
  // The root's style as written: the sheets that settled into it stay.
  if (sheetMatches) {
    doc_.svgSheets = true;
    if (auto it = sheetMatches->find(svg.internal_object()); it != sheetMatches->end()) {
      auto& attrs = doc_.svgRootAttrs;
      for (auto kv = attrs.begin(); kv != attrs.end(); ++kv)
        if (kv->first == "style") {
          if (it->second->hadOwn)
            kv->second = it->second->own;
          else
            attrs.erase(kv);
          break;
        }
    }
  }
  // Around the root: the style sheets it links, comments and the document type (when well-formed).
  bool afterRoot = false;
  for (pugi::xml_node n = svg.parent().first_child(); n; n = n.next_sibling()) {
    std::vector<Document::SvgMarkup>& kept = afterRoot ? doc_.svgEpilog : doc_.svgProlog;
    if (n == svg)
      afterRoot = true;
    else if (n.type() == pugi::node_pi && !std::strcmp(n.name(), "xml-stylesheet"))
      kept.push_back({Document::SvgMarkup::kInstruction, n.name(), n.value()});
    else if (n.type() == pugi::node_comment)
      kept.push_back({Document::SvgMarkup::kComment, {}, n.value()});
    else if (n.type() == pugi::node_doctype && !afterRoot && XmlEntities::keptAsItIs(n.value()) &&
             std::none_of(kept.begin(), kept.end(), [](const auto& m) { return m.kind == Document::SvgMarkup::kDoctype; }))
      kept.push_back({Document::SvgMarkup::kDoctype, {}, n.value()});
  }
  svg_ = svg;
  // Host space is y up: flip the SVG user space.
  root_.ctm = kFlip;
  Rect board{0, 0, 612, -792};
  if (pugi::xml_attribute vb = svg.attribute("viewBox")) {
    Numbers in(vb.value());
    double v[4];
    for (double& x : v)
      if (!in.number(x))
        throw ReadError{"viewBox=" + quoted(vb.value()) + " of <svg> is not four numbers"};
    board = {v[0], -v[1], v[0] + v[2], -(v[1] + v[3])};
  } else if (svg.attribute("width") && svg.attribute("height")) {
    double w = 612, h = 792;
    if (!parseLength(svg.attribute("width").value(), {}, w) || !parseLength(svg.attribute("height").value(), {}, h))
      w = 612, h = 792;
    if (!(w > 0 && h > 0))
      w = 612, h = 792;
    board = {0, 0, w, -h};
  }
  viewWidth_ = board.right - board.left;
  viewHeight_ = board.top - board.bottom;
  doc_.artboards.push_back({doc_.nextArtboardSerial(), board, "Artboard 1", {board.left, board.top}});
  if (svg.attribute("transform"))
    root_.ctm = ownTransform(svg).then(root_.ctm);
  located(svg, root_, [&] { readPaint(svg, root_.paint); });

  // Drawing content outside any group goes into a layer of its own, written without a group; what draws
  // nothing by itself stays outside the layers where it stood, or in such a layer while one is open.
  Layer* loose = nullptr;
  const Layer* last = nullptr;
  auto outside = [&](Art* art) {
    if (loose) {
      loose->group->insertFirst(art);
      return;
    }
    doc_.svgOutside.emplace_back(last, std::move(art->editMore().text));
    doc_.disposeArt(art);
  };
  for (pugi::xml_node child = svg.first_child(), next; child; child = next) {
    next = child.next_sibling();
    if (child.type() == pugi::node_comment || child.type() == pugi::node_pi || strayText(child))
      outside(foreign(child));
    if (child.type() != pugi::node_element)
      continue;
    Aside why;
    std::string how;
    if (!std::strcmp(child.name(), "g") && placeable(child, root_.ctm) && !referenced(child) &&
        !keptByCss(child, why, how) && !conditional(child) &&
        !(defaultsApart && defaultsApart->count(child.internal_object()))) {
      loose = nullptr;
      Context ctx = root_;
      if (child.attribute("transform"))
        ctx.ctm = ownTransform(child).then(ctx.ctm);
      located(child, ctx, [&] { readPaint(child, ctx.paint); });
      std::string title = child.attribute("data-name").value();
      const bool named = !title.empty();
      if (!named)
        title = child.attribute("id").value();
      Layer* layer = newLayer(title);
      last = layer;
      if (!named)
        layer->svgImpliedTitle = layer->title;
      keepAttrs(child, layer->group, sheetMatches);
      // The layer's title is written as its data-name (an empty one names nothing, and stays as written).
      if (named)
        PaintSvg::removeProperties(
            layer->group->svgAttrs.edit(),
            [](const std::string& name, const std::string&) { return name == "data-name"; });
      layer->visible = !(layer->group->attrs & Art::kHidden);
      layer->editable = !(layer->group->attrs & Art::kLocked);
      layer->group->attrs &= ~(Art::kHidden | Art::kLocked);
      if (const char* color = child.attribute("data-color").value(); *color) {
        PaintColor rgb;
        if (PaintSvg::parseColor(color, rgb) && rgb.kind == kThreeColor)
          for (int i = 0; i < 3; ++i)
            layer->color[i] = static_cast<uint16_t>(std::lround(rgb.values[i] * 65535));
      }
      readChildren(child, layer->group, ctx);
      continue;
    }
    Art* art = readElement(child, root_);
    if (!art)
      continue;
    if (!drawsItself(child)) {
      outside(art);
      continue;
    }
    if (!loose) {
      loose = newLayer("");
      loose->svgLoose = true;
      last = loose;
    }
    loose->group->insertFirst(art);
    release(child, art);
  }
  readDefinitions(svg);
  // What each paint server and symbol was read as: its element stays where it stood, written as it was
  // while the object is as read.
  auto readAs = [&](const auto& objects) {
    for (const auto& kv : objects)
      doc_.svgReadObjects.emplace(kv.second, 0);
  };
  readAs(gradients_);
  readAs(patterns_);
  readAs(symbols_);
  readAs(spots_);
  for (auto& [object, digest] : doc_.svgReadObjects)
    digest = objectDigest(object);
  // A drawing of nothing still has a layer to draw in, which the file did not have.
  if (doc_.layers.empty())
    newLayer("")->svgLoose = true;
  // A layer the file did not name takes a name no other layer has.
  std::unordered_set<std::string> titles;
  for (const Layer* l : doc_.layers)
    if (!l->svgLoose)
      titles.insert(l->title);
  for (auto it = doc_.layers.rbegin(); it != doc_.layers.rend(); ++it) {
    Layer* l = *it;
    if (!l->svgLoose)
      continue;
    for (int n = 1; titles.count(l->title); ++n)
      l->title = "Layer " + std::to_string(n);
    titles.insert(l->title);
    l->svgImpliedTitle = l->title;
  }
  doc_.currentLayer = doc_.layers.front();
  // What was kept aside, each reason once: how many, why, and the first element, with why it is kept where
  // the reason has more than one form ("{}" in the text of one).
  static const struct
  {
    Aside why;
    const char *one, *many;
  } notes[] = {
      {Aside::transform, "its transform is too large, too small or too skewed for the drawing's coordinates",
       "their transforms are too large, too small or too skewed for the drawing's coordinates"},
      {Aside::named, "{}", "another element draws each again, links to it, animates it or names it"},
      {Aside::ownNumbers, "its own numbers give coordinates too large to compute",
       "their own numbers give coordinates too large to compute"},
      {Aside::placed, "CSS places it ({}), which the joins do not follow",
       "CSS places each, or may, which the joins do not follow"},
      {Aside::brought, "a join could bring to another element a rule's {}, which the joins do not follow",
       "a join could bring to other elements a rule that places them, which the joins do not follow"},
      {Aside::unread,
       "the drawing's CSS holds what the reader does not read ({}), whose reach a join could change",
       "the drawing's CSS holds what the reader does not read, whose reach a join could change"},
      {Aside::apart, "{}", "the renderers do not all draw each as the reader reads it"},
  };
  for (const auto& note : notes) {
    const size_t count = keptAside_[size_t(note.why)];
    const std::string &first = firstKeptAside_[size_t(note.why)], &how = firstKeptHow_[size_t(note.why)];
    std::string one = note.one;
    if (const size_t at = one.find("{}"); at != std::string::npos)
      one.replace(at, 2, how);
    if (count == 1)
      doc_.svgNotes.push_back("1 element is kept as written and left out of the joins: " + one + " (" + first + ")");
    else if (count > 1)
      doc_.svgNotes.push_back(std::to_string(count) + " elements are kept as written and left out of the joins: " +
                              note.many + " (the first: " + first + (how.empty() ? "" : ": " + how) + ")");
  }
}

void Reader::keptAside(const pugi::xml_node& node, const Context& ctx, Aside why, const std::string& how)
{
  if (keptAside_[size_t(why)]++ == 0) {
    firstKeptAside_[size_t(why)] = where(ctx, node);
    firstKeptHow_[size_t(why)] = how;
  }
}

bool Reader::keptByCss(const pugi::xml_node& node, Aside& why, std::string& how)
{
  if (node == svg_)
    return false;
  if (unread) {
    if (auto it = unread->placed.find(node.internal_object()); it != unread->placed.end()) {
      why = Aside::placed;
      const std::string& what = unread->constructs[it->second];
      how = what == "nesting" ? "a nested rule" : (!what.empty() && what[0] == '@' ? "a rule in " : "a rule of ") + what;
      return true;
    }
    if (auto it = unread->kept.find(node.internal_object()); it != unread->kept.end()) {
      why = unread->brought.count(it->second) ? Aside::brought : Aside::unread;
      how = unread->constructs[it->second];
      return true;
    }
  }
  // Its transform attribute about an origin an attribute gives, which a browser follows.
  if (*node.attribute("transform").value())
    for (const char* origin : {"transform-origin", "transform-box"})
      if (*node.attribute(origin).value()) {
        why = Aside::placed;
        how = origin;
        return true;
      }
  // Its style, with what the sheets settled into it: read only where a declaration may name a placing
  // property or all (in any case, prefixed, after a comment, or with an escape).
  const char* style = node.attribute("style").value();
  bool may = false;
  for (const char* word : {"transform", "translate", "rotate", "scale", "offset", "animation", "all"})
    may = may || strcasestr(style, word);
  if (!may && !std::strchr(style, '\\'))
    return false;
  for (const CssSyntax::Declaration& d : CssSyntax::declarations(style))
    if (d.taken && SvgCss::placesElement(node, d.name, d.value)) {
      why = Aside::placed;
      how = d.name;
      return true;
    }
  return false;
}

Reader::Deeper::Deeper(Reader& r, int levels) : r_(r), levels_(levels)
{
  if (r.depth_ + levels > Svg::kMaxDepth)
    throw ReadError{"elements and the symbols and patterns they use are nested more than " +
                    std::to_string(Svg::kMaxDepth) + " levels deep"};
  r.depth_ += levels;
}

void Reader::readChildren(const pugi::xml_node& parent, Art* into, const Context& ctx)
{
  Deeper deeper(*this, 1);
  for (pugi::xml_node child = parent.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element) {
      if (Art* art = readElement(child, ctx)) {
        into->insertFirst(art);
        release(child, art);
      }
    } else if (child.type() == pugi::node_comment || child.type() == pugi::node_pi || strayText(child)) {
      into->insertFirst(foreign(child)); // kept where it stands (an instruction may link a sheet in)
    }
    child = next;
  }
}

void Reader::release(pugi::xml_node node, const Art* art)
{
  // Only shapes read into paths go, with the white space before them: nothing refers to their elements
  // once read (a reference to a shape keeps the referring element as written).
  if (inDefinition_ || (art->type != Art::kPath && art->type != Art::kCompoundPath))
    return;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() != pugi::node_pcdata)
      return;
  if (idsCollected_)
    if (const char* id = node.attribute("id").value(); *id)
      if (auto it = ids_.find(id); it != ids_.end() && it->second == node)
        ids_.erase(it);
  pugi::xml_node parent = node.parent();
  pugi::xml_node before = node.previous_sibling();
  if (before.type() == pugi::node_pcdata && !before.value()[std::strspn(before.value(), " \t\r\n")])
    parent.remove_child(before);
  parent.remove_child(node);
}

Art* Reader::foreign(const pugi::xml_node& node)
{
  Art* art = doc_.newArt(Art::kForeign);
  art->editMore().text = keptText(node);
  if (sheetMatches && node.type() == pugi::node_element) {
    auto read = std::make_shared<ReadElement>();
    keepMatches(node, node, *read);
    art->editMore().read = std::move(read);
  }
  art->svgId = node.attribute("id").value();
  art->filled = false;
  return art;
}

std::string Reader::keptText(const pugi::xml_node& node)
{
  // Kept as written: its elements' own styles, not what the sheets settled into them (put back after).
  std::vector<std::pair<pugi::xml_node, std::string>> settled;
  if (sheetMatches)
    for (pugi::xml_node n = node; n; n = nextBelow(n, node))
      if (auto it = sheetMatches->find(n.internal_object()); it != sheetMatches->end()) {
        settled.emplace_back(n, n.attribute("style").value());
        if (it->second->hadOwn)
          n.attribute("style").set_value(it->second->own.c_str());
        else
          n.remove_attribute("style");
      }
  // And its values read through entities as written, their references marked for the save to put back.
  std::vector<std::pair<pugi::xml_attribute, std::string>> read;
  if (rawValues)
    for (pugi::xml_node n = node; n; n = nextBelow(n, node))
      if (auto it = rawValues->find(n.internal_object()); it != rawValues->end())
        for (const auto& [name, value] : it->second)
          if (pugi::xml_attribute a = n.attribute(name.c_str())) {
            read.emplace_back(a, a.value());
            a.set_value(value.c_str());
          }
  // Written straight into a string: a stream for each of many kept elements costs more than the text.
  struct Text : pugi::xml_writer
  {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  } raw;
  node.print(raw, "", pugi::format_raw);
  for (auto& [a, value] : read)
    a.set_value(value.c_str());
  for (auto& [n, style] : settled)
    (n.attribute("style") ? n.attribute("style") : n.append_attribute("style")).set_value(style.c_str());
  return std::move(raw.out);
}

Art* Reader::readElement(const pugi::xml_node& node, const Context& parentCtx)
{
  Context ctx = parentCtx;
  // Definitions become document objects (readDefinitions), and their elements stay where they stand, as
  // written: the save writes them so while the objects are as read.
  if (isDefinition(node) || named(node, "defs"))
    return foreign(node);
  if (!placeable(node, ctx.ctm)) {
    keptAside(node, ctx);
    return foreign(node);
  }
  if (referenced(node)) {
    keptAside(node, ctx, Aside::named, referenced_.at(node.internal_object()));
    return foreign(node);
  }
  Aside why;
  std::string how;
  if (keptByCss(node, why, how)) {
    keptAside(node, ctx, why, how);
    return foreign(node);
  }
  // Drawn by some renderers and not by others: a join would carry its pieces into a path all draw, or
  // take others into one some do not.
  if (const char* condition = conditional(node)) {
    keptAside(node, ctx, Aside::apart, "some renderers do not draw it (" + std::string(condition) + ")");
    return foreign(node);
  }
  if (named(node, "text") && foreignText(node))
    return foreign(node);
  bool geometric = named(node, "g") || named(node, "path") || named(node, "rect") || named(node, "circle") ||
                   named(node, "ellipse") || named(node, "line") || named(node, "polyline") ||
                   named(node, "polygon") || named(node, "text");
  if ((geometric || named(node, "use")) && defaultsApart)
    if (auto it = defaultsApart->find(node.internal_object()); it != defaultsApart->end()) {
      keptAside(node, ctx, Aside::apart, it->second);
      return foreign(node);
    }
  if (named(node, "use")) {
    // An instance of a symbol; a use of anything else is kept verbatim.
    pugi::xml_node used;
    std::string id = trim(hrefOf(node));
    if (id.size() > 1 && id[0] == '#')
      if (auto it = ids().find(id.substr(1)); it != ids_.end())
        used = it->second;
    if (!used || !named(used, "symbol"))
      return foreign(node);
    return located(node, ctx, [&] { return readUse(node, ctx); });
  }
  if (!geometric)
    return foreign(node);
  return located(node, ctx, [&] { return readGeometry(node, ctx); });
}

Art* Reader::readUse(const pugi::xml_node& node, const Context& parentCtx)
{
  Context ctx = parentCtx;
  if (node.attribute("transform"))
    ctx.ctm = ownTransform(node).then(ctx.ctm);
  pugi::xml_node definition = ids().at(localTarget(hrefOf(node), "href"));
  Symbol* s = symbol(definition);
  Matrix shift;
  geometry(node, "x", 0, shift.tx);
  geometry(node, "y", 1, shift.ty);
  // A symbol's view box is fitted into the use's width and height (all of the viewport when not given).
  Matrix fit;
  if (pugi::xml_attribute vb = definition.attribute("viewBox")) {
    Numbers in(vb.value());
    double v[4];
    double w = viewWidth_, h = viewHeight_;
    if (in.number(v[0]) && in.number(v[1]) && in.number(v[2]) && in.number(v[3]) && v[2] > 0 && v[3] > 0 &&
        geometry(node, "width", 0, w) && geometry(node, "height", 1, h) && w > 0 && h > 0) {
      fit = viewBoxTransform(v, w, h, definition.attribute("preserveAspectRatio").value());
    }
  }
  // The definition is kept in host orientation; the placement maps it to where this use shows it.
  const Matrix placement = kFlip.then(fit).then(shift).then(ctx.ctm);
  if (Rect r; s->art->bounds(r)) {
    Carried carried(placement);
    carried.measure({r.left, r.top});
    carried.measure({r.right, r.bottom});
    if (!carried({r.left, r.top}) || !carried({r.right, r.bottom}) || !carried({r.left, r.bottom}) ||
        !carried({r.right, r.top})) {
      keptAside(node, ctx);
      return foreign(node);
    }
  }
  Art* instance = doc_.newArt(Art::kSymbolInstance);
  Art::Extras& placed = instance->editMore();
  placed.symbol = s;
  placed.placement = placement;
  placed.result = doc_.duplicate(s->art);
  placed.result->transform(placed.placement);
  keepAttrs(node, instance, sheetMatches);
  instance->filled = false;
  keepRead(node, instance);
  return instance;
}

Art* Reader::readGeometry(const pugi::xml_node& node, Context& ctx)
{
  const char* name = node.name();
  if (node.attribute("transform"))
    ctx.ctm = ownTransform(node).then(ctx.ctm);
  readPaint(node, ctx.paint);
  if (!std::strcmp(name, "text")) {
    // Its spans are read as deep as they nest.
    Deeper deeper(*this, node.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; })
                           ? depth(node)
                           : 0);
    // Its content as written, before its lengths are put in user units.
    auto read = std::make_shared<ReadElement>();
    keepText(node, *read);
    textLengths(node);
    if (ctx.ctm != kFlip && !textCarried(node, ctx.ctm)) {
      keptAside(node, ctx);
      return foreign(node);
    }
    Art* frame = TextSvg::read(doc_, node, ctx.ctm);
    read->textDigest = TextSvg::digest(*frame, ctx.ctm);
    keepAttrs(node, frame, sheetMatches);
    applyPaint(frame, node, ctx);
    keepRead(node, frame, std::move(read));
    return frame;
  }
  if (!std::strcmp(name, "g")) {
    Art* group = doc_.newArt(Art::kGroup);
    keepAttrs(node, group, sheetMatches);
    group->filled = false;
    readChildren(node, group, ctx);
    return group;
  }
  PathBuilder b;
  Art* art = shape(node, ctx, b);
  if (!art)
    return foreign(node);
  std::vector<std::string> markers = markersOn(node);
  keepShape(node, ctx, art, markers);
  keepAttrs(node, art, sheetMatches);
  applyPaint(art, node, ctx);
  // SVG never fills a line, whatever fill it gives or inherits; the writer says so once it is a path.
  if (named(node, "line"))
    art->filled = false;
  keepRead(node, art);
  return art;
}

} // namespace hostsimSvg_detail

} // namespace hostsim
