// Transform lists and matrices as SVG text, the matrix tests both directions use, and the depth of a tree.
#include "svg/SvgShared.h"

#include "document/Art.h"
#include "document/Digest.h"
#include "document/Paint.h"
#include "svg/SvgNumber.h"
#include "svg/SvgPathData.h"
#include "text/Text.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

// Values up to kMaxQuoted bytes are printed whole. A longer value is cut where qorwin::printedCut
// says and is followed by its full size, so a 5000-byte value ends in ...\" (5000 bytes).
std::string quoted(std::string_view value)
{
  if (value.size() <= kMaxQuoted)
    return "\"" + qorwin::printedName(value) + "\"";
  const size_t cut = qorwin::printedCut(value, kMaxQuoted);
  return "\"" + qorwin::printedName(value.substr(0, cut)) + "...\" (" + std::to_string(value.size()) +
         " bytes)";
}

// Reads the list one function at a time: separators are spaces or commas, then a letters-only
// name, then its parenthesised numbers. Each function is folded into m, so empty or blank text
// yields Matrix{}. It throws ReadError on a missing name or '(', a missing ')', text that is not a
// number, a wrong argument count or an unknown name.
Matrix parseTransform(const char* text)
{
  Matrix m;
  const char* p = text;
  while (true) {
    while (*p && (isSpace(*p) || *p == ','))
      ++p;
    if (!*p)
      break;
    const char* nameStart = p;
    while (std::isalpha(static_cast<unsigned char>(*p)))
      ++p;
    std::string name(nameStart, p);
    while (*p && isSpace(*p))
      ++p;
    if (name.empty() || *p != '(')
      throw ReadError{"transform: expected a transform function at offset " +
                      std::to_string(nameStart - text)};
    ++p;
    // The first ')' ends the arguments, since transform arguments hold no parentheses.
    const char* close = std::strchr(p, ')');
    if (!close)
      throw ReadError{"transform: missing ')' after " + quoted(name)};
    std::string args(p, close);
    Numbers in(args.c_str());
    std::vector<double> v;
    double x;
    while (in.number(x))
      v.push_back(x);
    // Text left over after the numbers are read is refused, as in translate(1 x).
    if (!in.atEnd())
      throw ReadError{"transform: bad argument to " + quoted(name)};
    p = close + 1;
    Matrix t;
    // The name holds only letters here, so it needs no quoting in this message.
    auto bad = [&]() { return ReadError{"transform: wrong number of arguments to " + name}; };
    if (name == "matrix") {
      if (v.size() != 6)
        throw bad();
      t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (name == "translate") {
      if (v.empty() || v.size() > 2)
        throw bad();
      t.tx = v[0];
      // A missing second value follows SVG: translate(5) moves by 5 in x and 0 in y, and scale(2)
      // scales both axes by 2.
      t.ty = v.size() > 1 ? v[1] : 0;
    } else if (name == "scale") {
      if (v.empty() || v.size() > 2)
        throw bad();
      t.a = v[0];
      t.d = v.size() > 1 ? v[1] : v[0];
    } else if (name == "rotate") {
      if (v.size() != 1 && v.size() != 3)
        throw bad();
      // Degrees become radians, so rotate(90) gives c about 0 and s 1, the matrix {0, 1, -1, 0, 0,
      // 0}.
      double r = v[0] * kPi / 180, c = std::cos(r), s = std::sin(r);
      Matrix rot{c, s, -s, c, 0, 0};
      if (v.size() == 3) {
        // With a centre, rotate(a cx cy) moves the centre to the origin, rotates, then moves it
        // back. The left operand of then acts first, as the fold below shows.
        Matrix to{1, 0, 0, 1, -v[1], -v[2]}, back{1, 0, 0, 1, v[1], v[2]};
        rot = to.then(rot).then(back);
      }
      t = rot;
    } else if (name == "skewX") {
      if (v.size() != 1)
        throw bad();
      // The skew angle is in degrees: skewX(45) puts tan 45 = 1 in c.
      t.c = std::tan(v[0] * kPi / 180);
    } else if (name == "skewY") {
      if (v.size() != 1)
        throw bad();
      t.b = std::tan(v[0] * kPi / 180);
    } else {
      throw ReadError{"transform: unknown function " + quoted(name)};
    }
    // The list applies right to left: the last function acts on the points first.
    m = t.then(m);
  }
  return m;
}

// A transform list; one that does not parse is no transform, as renderers ignore it.
Matrix transformValue(const char* text)
{
  try {
    // Only ReadError is swallowed; any other exception still reaches the caller.
    return parseTransform(text);
  } catch (const ReadError&) {
    return Matrix{};
  }
}

bool finite(const Matrix& m)
{
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool invert(const Matrix& m, Matrix& out)
{
  // The determinant of the linear part decides invertibility. The result is checked again because
  // dividing by a tiny determinant can overflow. For translate(3, 4) the determinant is 1 and the
  // inverse moves by (-3, -4).
  double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det) || !finite(m))
    return false;
  out = {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.ty - m.d * m.tx) / det,
         (m.b * m.tx - m.a * m.ty) / det};
  return finite(out);
}

// A rotation and uniform scale, mirrored or not: it keeps circles circles and angles angles.
bool conformal(const Matrix& m)
{
  // The tolerance scales with the size of the linear part. A rotation has a = d and b = -c, and a
  // mirror has a = -d and b = c. kFlip passes as a mirror, while scale(2, 3) fails both tests.
  // Requiring scale > 0 refuses the zero matrix, which would pass both; a NaN entry fails every
  // comparison.
  double scale = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d);
  double tol = 1e-12 * scale;
  bool turn = std::fabs(m.a - m.d) <= tol && std::fabs(m.b + m.c) <= tol;
  bool mirror = std::fabs(m.a + m.d) <= tol && std::fabs(m.b - m.c) <= tol;
  return scale > 0 && (turn || mirror);
}

std::string matrixText(const Matrix& m)
{
  // Each number is followed by a space, and the last space becomes ')'. So {1, 0, 0, 1, 5, 0}
  // prints as matrix(1 0 0 1 5 0) when each number takes its shortest text.
  std::string s = "matrix(";
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
    SvgNumber::append(s, v);
    s += ' ';
  }
  s.back() = ')';
  return s;
}

pugi::xml_node nextBelow(const pugi::xml_node& n, const pugi::xml_node& root)
{
  // Document order is pre-order: a first child comes before any sibling.
  if (pugi::xml_node child = n.first_child())
    return child;
  return nextPast(n, root);
}

pugi::xml_node nextPast(const pugi::xml_node& n, const pugi::xml_node& root)
{
  pugi::xml_node up = n;
  // The walk climbs to the nearest ancestor that has a next sibling, but it stops at root, so it
  // never leaves root's subtree. After the last leaf it reaches root and returns null.
  while (up && up != root && !up.next_sibling())
    up = up.parent();
  return up && up != root ? up.next_sibling() : pugi::xml_node();
}

// The deepest nesting of elements below the document, and how many elements there are.
// The depth of the element tree; with count, also the number of elements and the first attribute an
// element gives twice (XML does not allow it: the reader would take one value, the writer another).
int depth(const pugi::xml_node& root, size_t* count, std::string* repeated)
{
  // traverse calls for_each for every descendant in document order, and depth() is 0 for root's
  // children. So one child element under root gives a depth of 1.
  struct Walker : pugi::xml_tree_walker
  {
    int deepest = 0;
    size_t elements = 0;
    std::string* repeated = nullptr;
    std::set<std::string_view> names;
    bool for_each(pugi::xml_node& node) override
    {
      if (node.type() != pugi::node_element)
        return true;
      deepest = std::max(deepest, depth() + 1);
      ++elements;
      // Repeats are looked for only when the caller asks and the element has at least two
      // attributes.
      if (!repeated || !node.first_attribute() || !node.first_attribute().next_attribute())
        return true;
      // Elements give a few attributes: comparing each pair is cheapest there.
      size_t n = 0;
      // Counting stops past 16, so an element with thousands of attributes costs no full count
      // here. Past that limit a set finds a repeat in n log n instead of comparing every pair.
      for (pugi::xml_attribute a = node.first_attribute(); a && n <= 16; a = a.next_attribute())
        ++n;
      const char* twice = nullptr;
      if (n <= 16) {
        for (pugi::xml_attribute a = node.first_attribute(); a && !twice; a = a.next_attribute())
          for (pugi::xml_attribute b = a.next_attribute(); b && !twice; b = b.next_attribute())
            if (a.name()[0] == b.name()[0] && !std::strcmp(a.name(), b.name()))
              twice = a.name();
      } else {
        // The set holds views of this element's attribute names, so it is emptied before each
        // element.
        names.clear();
        for (pugi::xml_attribute a = node.first_attribute(); a && !twice; a = a.next_attribute())
          if (!names.insert(a.name()).second)
            twice = a.name();
      }
      if (twice)
        *repeated = "attribute " + qorwin::printedName(twice) + " is given twice on <" +
                    qorwin::printedName(node.name()) + ">";
      // Returning false stops the traversal at the first repeat. deepest and elements then cover
      // only the part walked up to that element.
      return !twice;
    }
  } walker;
  walker.repeated = repeated;
  // pugixml's traverse is not a const member; the walker only reads the tree.
  const_cast<pugi::xml_node&>(root).traverse(walker);
  if (count)
    *count = walker.elements;
  return walker.deepest;
}

bool xlinkPrefix(const pugi::xml_node& node, std::string_view prefix)
{
  std::string declaration = "xmlns:";
  declaration += prefix;
  // The nearest element that declares the prefix decides. When no ancestor declares it, only the
  // prefix "xlink" counts.
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    if (pugi::xml_attribute a = n.attribute(declaration.c_str()))
      return !std::strcmp(a.value(), kXlinkNamespace);
  return prefix == "xlink";
}

const char* localName(const char* name)
{
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

std::vector<std::string> linkedIds(const char* value)
{
  std::string without;
  // Tabs, line feeds and carriage returns are removed first, then spaces, form feeds and vertical
  // tabs are trimmed from both ends. For "#a " the results are "a" (trimmed), then "a "
  // (unchanged), then "a " again, which is dropped as a duplicate. Forms without a leading '#' or
  // with nothing after it give no id.
  for (const char* c = value; *c; ++c)
    if (*c != '\t' && *c != '\n' && *c != '\r')
      without += *c;
  const size_t first = without.find_first_not_of(" \f\v"), last = without.find_last_not_of(" \f\v");
  const std::string trimmed =
      first == std::string::npos ? std::string() : without.substr(first, last - first + 1);
  std::vector<std::string> ids;
  for (std::string_view form :
       {std::string_view(trimmed), std::string_view(without), std::string_view(value)})
    if (form.size() >= 2 && form[0] == '#' && std::find(ids.begin(), ids.end(), form.substr(1)) == ids.end())
      ids.emplace_back(form.substr(1));
  return ids;
}

const char* hrefOf(const pugi::xml_node& node)
{
  // A plain href returns at once and wins even over an XLink href seen before it. Of the prefixed
  // ones, only the first that is bound to XLink is kept. The result is "" when there is none.
  const char* linked = nullptr;
  for (pugi::xml_attribute a : node.attributes()) {
    const char* name = a.name();
    if (!std::strcmp(name, "href"))
      return a.value();
    const char* colon = linked ? nullptr : std::strchr(name, ':');
    if (colon && !std::strcmp(colon + 1, "href") && xlinkPrefix(node, std::string_view(name, colon - name)))
      linked = a.value();
  }
  return linked ? linked : "";
}

namespace {

// Fields are fed to Digest in a fixed order, so adding, removing or reordering a field changes
// every digest.
struct ObjectDigest : Digest
{
  void paint(const PaintColor& c)
  {
    value(c.kind);
    bytes(c.values, sizeof c.values);
    value(c.object);
    const PaintColor::Place& p = c.place();
    for (double v : {p.origin.h, p.origin.v, p.angle, p.length, p.highlightAngle, p.highlightLength,
                     p.focalRadius, p.matrix.a, p.matrix.b, p.matrix.c, p.matrix.d, p.matrix.tx, p.matrix.ty})
      value(v);
  }
  void attrs(const std::vector<std::pair<std::string, std::string>>& list)
  {
    // The count goes in first, so a list that extends another still hashes differently from it.
    value(list.size());
    for (const auto& [name, v] : list)
      text(name), text(v);
  }
  void art(const Art* a)
  {
    // The presence flag makes a null art differ from an empty one.
    value(a != nullptr);
    if (!a)
      return;
    value(a->type);
    value(a->attrs);
    value(a->dead());
    text(a->svgId);
    attrs(a->svgAttrs.list());
    value(Geometry::digest(a->segments, a->closed, Matrix{}));
    value(a->filled), value(a->stroked), value(a->strokeWidth), value(a->evenOdd), value(a->lineCap);
    paint(a->fillPaint);
    paint(a->strokePaint);
    text(a->more().text);
    // A text in a symbol or pattern with what its text model holds.
    if (a->type == Art::kTextFrame)
      value(TextEngine::digest(*a));
    value(a->more().symbol);
    // Children are hashed recursively, first to last, so their order counts.
    for (const Art* c = a->first; c; c = c->next)
      art(c);
  }
};

} // namespace

uint64_t objectDigest(const Object* o)
{
  ObjectDigest d;
  // The kind is hashed first, so objects of different kinds with equal fields still differ. Kinds
  // not listed hash only their kind.
  d.value(o->kind());
  switch (o->kind()) {
  case ObjKind::Gradient: {
    const auto* g = static_cast<const Gradient*>(o);
    d.text(g->name), d.text(g->svgId), d.value(g->type);
    d.attrs(g->svgAttrs);
    for (const GradientStop& s : g->stops) {
      d.value(s.position1), d.value(s.position2), d.value(s.opacity);
      d.paint(s.color);
    }
    break;
  }
  case ObjKind::Pattern: {
    const auto* p = static_cast<const Pattern*>(o);
    d.text(p->name), d.text(p->svgId);
    for (double v : {p->tile.left, p->tile.top, p->tile.right, p->tile.bottom})
      d.value(v);
    d.art(p->art);
    break;
  }
  case ObjKind::Symbol: {
    const auto* s = static_cast<const Symbol*>(o);
    d.text(s->name), d.text(s->svgId);
    d.art(s->art);
    break;
  }
  case ObjKind::CustomColor: {
    const auto* c = static_cast<const CustomColor*>(o);
    d.text(c->name), d.text(c->svgId), d.value(c->kind), d.value(c->flags);
    d.bytes(c->values, sizeof c->values);
    break;
  }
  default:
    break;
  }
  return d.h;
}

uint64_t geometryDigest(const Art& art)
{
  if (art.type == Art::kPath)
    return Geometry::digest(art.segments, art.closed, Matrix{});
  // A compound path chains the digests of its path children from last to first, each seeded with
  // the one before. Children that are not paths are skipped, and other art types give 0.
  uint64_t digest = 0;
  if (art.type == Art::kCompoundPath)
    for (const Art* c = art.last; c; c = c->prev)
      if (c->type == Art::kPath)
        digest = Geometry::digest(c->segments, c->closed, Matrix{}, digest);
  return digest;
}

} // namespace hostsimSvg_detail

} // namespace hostsim
