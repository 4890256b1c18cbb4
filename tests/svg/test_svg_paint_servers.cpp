// Gradients, patterns, symbols and the colour kinds of SVG read into document objects and written back.
#include "svgSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace svgPaintServersTest {
using namespace hostsim;
using namespace svgtest;

// Yields the gradient only when the paint's kind says it refers to one, so a flat colour gives
// null instead of a lookup of an unrelated object, and tests can compare the result with a
// gradient pointer directly.
const Gradient* gradientOf(const PaintColor& c)
{
  return c.kind == kGradientColor ? lookup<Gradient>(c.object) : nullptr;
}

// Same guard for patterns: any kind other than kPatternColor gives null.
const Pattern* patternOf(const PaintColor& c)
{
  return c.kind == kPatternColor ? lookup<Pattern>(c.object) : nullptr;
}

// Linear scan over the document's live objects of type T; the first with a matching svgId wins,
// and null comes back when none matches.
template <class T> const T* byId(const Document& doc, const std::string& id)
{
  for (const T* o : doc.live<T>())
    if (o->svgId == id)
      return o;
  return nullptr;
}

// Declared ahead because roundTrip calls it before its definition below.
void expectSameObjects(const Document& firstDoc, const Document& secondDoc, const std::string& written);

// Reads, writes, reads again: the same drawing, the same document objects, and a second write that
// gives the same text.
std::unique_ptr<Document> roundTrip(const std::string& text)
{
  std::string error;
  auto first = readSvg(text, &error);
  EXPECT_TRUE(first) << error;
  // A failed read returns null; every caller follows with ASSERT_TRUE(doc), so the test stops
  // there instead of dereferencing it.
  if (!first)
    return nullptr;
  std::string written = Svg::write(*first);
  auto second = readSvg(written, &error);
  EXPECT_TRUE(second) << error << "\n" << written;
  if (!second)
    return nullptr;
  expectSameDrawing(*first, *second);
  // The second write must equal the first, so one read and write brings the text to a fixed point
  // and nothing written depends on how the first text was spelled.
  EXPECT_EQ(written, Svg::write(*second));
  expectSameObjects(*first, *second, written);
  // The first document is returned, so the tests' own expectations check what was read from the
  // given text, not from the rewritten one.
  return first;
}

// The gradients, patterns and symbols of two documents match by id.
void expectSameObjects(const Document& firstDoc, const Document& secondDoc, const std::string& written)
{
  const Document* first = &firstDoc;
  const Document* second = &secondDoc;
  auto gradients = first->live<Gradient>();
  // Only gradients are counted; for patterns and symbols each one in the first document must be
  // found by id in the second.
  EXPECT_EQ(gradients.size(), second->live<Gradient>().size()) << written;
  for (const Gradient* g : gradients) {
    const Gradient* h = byId<Gradient>(*second, g->svgId);
    ASSERT_TRUE(h) << g->svgId << "\n" << written;
    EXPECT_EQ(g->name, h->name);
    EXPECT_EQ(g->type, h->type);
    // ASSERT here returns from this function before stops[i] is indexed past the end of the
    // shorter list, which also skips the pattern and symbol checks.
    ASSERT_EQ(g->stops.size(), h->stops.size()) << g->svgId;
    for (size_t i = 0; i < g->stops.size(); ++i) {
      const GradientStop &a = g->stops[i], &b = h->stops[i];
      std::string what = g->svgId + " stop " + std::to_string(i);
      // A tolerance of 1e-9 lets positions pass through decimal text and back.
      EXPECT_NEAR(a.position1, b.position1, 1e-9) << what;
      EXPECT_NEAR(a.position2, b.position2, 1e-9) << what;
      EXPECT_NEAR(a.opacity, b.opacity, 1e-9) << what;
      expectSamePaint(a.color, b.color, what);
    }
  }
  for (const Pattern* p : first->live<Pattern>()) {
    const Pattern* q = byId<Pattern>(*second, p->svgId);
    ASSERT_TRUE(q) << p->svgId << "\n" << written;
    EXPECT_EQ(p->name, q->name);
    // The tile rectangle is compared as two corner points: left/top, then right/bottom.
    expectNear(Pt{p->tile.left, p->tile.top}, Pt{q->tile.left, q->tile.top}, 1e-9, p->svgId + " tile");
    expectNear(Pt{p->tile.right, p->tile.bottom}, Pt{q->tile.right, q->tile.bottom}, 1e-9, p->svgId + " tile");
    expectSameArt(p->art, q->art, p->svgId + " content");
  }
  for (const Symbol* s : first->live<Symbol>()) {
    const Symbol* t = byId<Symbol>(*second, s->svgId);
    ASSERT_TRUE(t) << s->svgId << "\n" << written;
    EXPECT_EQ(s->name, t->name);
    expectSameArt(s->art, t->art, s->svgId + " definition");
  }
}

void expectMatrix(const Matrix& m, const Matrix& expected, const std::string& what)
{
  expectNear(m, expected, what);
}

// Offsets, midpoints, href chains, both units and gradient transforms, read and compared after a
// round trip.
TEST(SvgGradients, StopsVectorsAndHrefChainsRoundTrip)
{
  auto doc = roundTrip(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
  <defs>
    <linearGradient id="ramp" data-name="Ramp">
      <stop offset="0" stop-color="#ff0000"/>
      <stop offset="50%" style="stop-color:device-cmyk(0.1, 0.2, 0.3, 0.4);stop-opacity:0.5" data-midpoint="30"/>
      <stop offset="0.25" stop-color="blue"/>
    </linearGradient>
    <linearGradient id="user" href="#ramp" gradientUnits="userSpaceOnUse" x1="10" y1="20" x2="110" y2="20"/>
    <linearGradient id="skew" xlink:href="#user" gradientTransform="skewX(20) scale(2 1)"/>
    <radialGradient id="glow" cx="0.4" cy="0.5" r="0.5" fx="0.3" fy="0.5">
      <stop offset="0" stop-color="white"/><stop offset="1" stop-color="black"/>
    </radialGradient>
    <radialGradient id="ring" href="#ramp" gradientUnits="userSpaceOnUse" cx="50" cy="50" r="20"/>
  </defs>
  <rect id="a" width="40" height="20" fill="url(#ramp)"/>
  <rect id="b" y="30" width="40" height="20" fill="url(#user)" stroke="url(#glow)"/>
  <path id="c" d="M0 60 L40 60 L40 80 Z" fill="url(#skew)"/>
  <circle id="d" cx="50" cy="50" r="20" fill="url(#ring)"/>
  <g id="turned" transform="rotate(90)" fill="url(#user)"><rect id="e" width="10" height="10"/></g>
</svg>)svg");
  ASSERT_TRUE(doc);
  // Placement-only gradients of the same kind share the gradient holding the stops; a radial gradient
  // over linear stops is a gradient of its own.
  EXPECT_EQ(doc->live<Gradient>().size(), 3u);
  // ramp holds the stops; user and skew only place it, so b and c below resolve to ramp itself.
  const Gradient* ramp = byId<Gradient>(*doc, "ramp");
  ASSERT_TRUE(ramp);
  EXPECT_EQ(ramp->name, "Ramp");
  ASSERT_EQ(ramp->stops.size(), 3u);
  // "50%" reads as 50, and data-midpoint 30 becomes the second position.
  EXPECT_EQ(ramp->stops[1].position1, 50);
  EXPECT_EQ(ramp->stops[1].position2, 30);
  EXPECT_EQ(ramp->stops[1].color.kind, kFourColor);
  EXPECT_EQ(ramp->stops[1].opacity, 0.5);
  // The third stop's offset 0.25 (25) lies before the previous 50, so it is raised to 50.
  EXPECT_EQ(ramp->stops[2].position1, 50) << "offsets never go back";
  EXPECT_EQ(gradientOf(doc->findById("b")->fillPaint), ramp);
  EXPECT_EQ(gradientOf(doc->findById("c")->fillPaint), ramp);
  const Gradient* ring = gradientOf(doc->findById("d")->fillPaint);
  ASSERT_TRUE(ring && ring != ramp);
  // ring is the radial gradient of the drawing and reads with type 1, carrying the three stops it
  // takes through href from ramp.
  EXPECT_EQ(ring->type, 1);
  EXPECT_EQ(ring->stops.size(), 3u);

  // A vector in user space under a conformal transform is kept in host space, without a matrix.
  const PaintColor& user = doc->findById("b")->fillPaint;
  // x1=10, y1=20 with y flipped for the host gives (10, -20); the vector runs x1 to x2, 100 long
  // at angle 0.
  expectNear(user.place().origin, {10, -20}, 1e-12, "origin in host space");
  EXPECT_NEAR(user.place().angle, 0, 1e-12);
  EXPECT_NEAR(user.place().length, 100, 1e-12);
  EXPECT_TRUE(user.place().matrix.identity());
  const PaintColor& turned = doc->findById("e")->fillPaint;
  // rotate(90) takes (10, 20) to (-20, 10), which is (-20, -10) with y up; the vector (1, 0) turns
  // to (0, 1), pointing down, so -90 degrees in the host.
  expectNear(turned.place().origin, {-20, -10}, 1e-12, "turned with the art");
  EXPECT_NEAR(turned.place().angle, -90, 1e-12);
  EXPECT_TRUE(turned.place().matrix.identity());
  const PaintColor& ringPaint = doc->findById("d")->fillPaint;
  // cx=cy=50 gives the centre (50, -50) and r=20 the length.
  expectNear(ringPaint.place().origin, {50, -50}, 1e-12, "radial centre");
  EXPECT_NEAR(ringPaint.place().length, 20, 1e-12);

  // Bounding-box units are not conformal for a box that is not square: the vector stays in gradient
  // space and the matrix maps it.
  const PaintColor& box = doc->findById("a")->fillPaint;
  // Rect a spans 40 by 20 at the origin, so the unit vector stays as given and the matrix scales x
  // by 40 and y by -20, flipping y.
  expectNear(box.place().origin, {0, 0}, 1e-12, "box origin");
  EXPECT_NEAR(box.place().length, 1, 1e-12);
  expectMatrix(box.place().matrix, {40, 0, 0, -20, 0, 0}, "box matrix");
  const PaintColor& glow = doc->findById("b")->strokePaint;
  ASSERT_EQ(glow.kind, kGradientColor);
  // glow's centre is (0.4, 0.5) in box units and its radius 0.5.
  expectNear(glow.place().origin, {0.4, 0.5}, 1e-12, "focal centre");
  EXPECT_NEAR(glow.place().length, 0.5, 1e-12);
  // The focus fx=0.3 sits 0.1 left of cx=0.4: 0.1 over a radius of 0.5 gives highlight length 0.2,
  // pointing at ±180 degrees, hence fabs.
  EXPECT_NEAR(std::fabs(glow.place().highlightAngle), 180, 1e-12);
  EXPECT_NEAR(glow.place().highlightLength, 0.2, 1e-12);
  // Rect b is the same 40 by 20 box moved to y=30, so the only change from a's matrix is the
  // translation -30.
  expectMatrix(glow.place().matrix, {40, 0, 0, -20, 0, -30}, "glow matrix");
}

TEST(SvgGradients, WithoutStopsPaintNothingAndUnusedOnesStay)
{
  auto doc = roundTrip(wrap("<defs><linearGradient id='empty'/><linearGradient id='swatch' data-name='Sw'>"
                            "<stop offset='1' stop-color='red'/></linearGradient></defs>"
                            "<rect id='r' width='5' height='5' fill='url(#empty)'/>"));
  ASSERT_TRUE(doc);
  // A gradient without stops leaves the rect unfilled, while the unused one-stop gradient is still
  // kept below.
  EXPECT_FALSE(doc->findById("r")->filled);
  EXPECT_EQ(doc->live<Gradient>().size(), 2u);
  ASSERT_TRUE(byId<Gradient>(*doc, "swatch"));
  EXPECT_EQ(byId<Gradient>(*doc, "swatch")->name, "Sw");
}

TEST(SvgPatterns, TilesContentAndPlacementRoundTrip)
{
  auto doc = roundTrip(wrap(R"svg(<defs>
    <pattern id="dots" data-name="Dots" width="10" height="10" patternUnits="userSpaceOnUse">
      <circle id="dot" cx="5" cy="5" r="2" fill="green"/>
    </pattern>
    <pattern id="turned" href="#dots" patternTransform="rotate(45)"/>
    <pattern id="boxed" width="0.5" height="25%"><rect width="4" height="4" fill="url(#dots)"/></pattern>
  </defs>
  <rect id="a" width="100" height="50" fill="url(#dots)"/>
  <rect id="b" y="60" width="100" height="50" stroke="url(#turned)"/>
  <rect id="c" x="10" y="20" width="40" height="40" fill="url(#boxed)"/>)svg"));
  ASSERT_TRUE(doc);
  // turned only adds a patternTransform over dots, so it shares dots' object; the count of two is
  // dots and boxed.
  EXPECT_EQ(doc->live<Pattern>().size(), 2u);
  const Pattern* dots = byId<Pattern>(*doc, "dots");
  ASSERT_TRUE(dots && dots->art);
  EXPECT_EQ(dots->name, "Dots");
  expectNear({dots->tile.left, dots->tile.top}, {0, 0}, 0, "tile");
  // A 10 by 10 tile in user space ends at (10, -10) with y up.
  expectNear({dots->tile.right, dots->tile.bottom}, {10, -10}, 0, "tile");
  ASSERT_TRUE(dots->art->first);
  EXPECT_EQ(dots->art->first->svgId, "dot");
  EXPECT_EQ(dots->art->first->fillPaint->kind, kThreeColor);
  // Shapes inside a pattern belong to the pattern's art, so findById, which searches layers, does
  // not find them.
  EXPECT_EQ(doc->findById("dot"), nullptr) << "pattern content is not art of a layer";

  const PaintColor& a = doc->findById("a")->fillPaint;
  EXPECT_EQ(patternOf(a), dots);
  EXPECT_TRUE(a.place().matrix.identity());
  const PaintColor& b = doc->findById("b")->strokePaint;
  EXPECT_EQ(patternOf(b), dots);
  double r = std::sqrt(0.5);
  // rotate(45) in the SVG's y-down space turns the other way once y points up, giving {r, -r, r,
  // r} with r = √0.5.
  expectMatrix(b.place().matrix, {r, -r, r, r, 0, 0}, "turned, in host orientation");
  // A tile in bounding-box units takes the box of the shape painted with it.
  const Pattern* boxed = patternOf(doc->findById("c")->fillPaint);
  ASSERT_TRUE(boxed);
  // Rect c is 40 by 40 at (10, 20): width 0.5 gives 20 and height 25% gives 10, so the tile runs
  // from (10, -20) to (30, -30).
  expectNear({boxed->tile.left, boxed->tile.top}, {10, -20}, 1e-12, "boxed tile");
  expectNear({boxed->tile.right, boxed->tile.bottom}, {30, -30}, 1e-12, "boxed tile");
  EXPECT_EQ(patternOf(boxed->art->first->fillPaint), dots) << "content may paint with another pattern";
}

TEST(SvgSymbols, UsesBecomePlacedInstances)
{
  auto doc = roundTrip(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">
  <defs><symbol id="star" data-name="Star"><path id="tip" d="M0 0 L10 0 L5 8 Z"/></symbol></defs>
  <use id="u1" href="#star" x="20" y="30"/>
  <g id="grp" transform="translate(5 0)"><use id="u2" xlink:href="#star" transform="scale(2)" class="k"/></g>
  <symbol id="unused"><rect width="1" height="1"/></symbol>
  <path id="p" d="M0 0 L1 1"/>
  <use id="plain" href="#p"/>
</svg>)svg");
  ASSERT_TRUE(doc);
  // Both symbols are kept, including the one no use refers to.
  EXPECT_EQ(doc->live<Symbol>().size(), 2u);
  const Art* u1 = doc->findById("u1");
  ASSERT_TRUE(u1);
  ASSERT_EQ(u1->type, Art::kSymbolInstance);
  ASSERT_TRUE(u1->more().symbol);
  EXPECT_EQ(u1->more().symbol->name, "Star");
  // x=20, y=30 become a translation of (20, -30) in host space.
  expectMatrix(u1->more().placement, {1, 0, 0, 1, 20, -30}, "x and y move the definition");
  Rect box;
  ASSERT_TRUE(u1->bounds(box));
  expectNear({box.left, box.top}, {20, -30}, 1e-12, "placed copy");
  // The path spans 0..10 across and 0..8 down, so the placed copy spans x 20..30 and y -30..-38.
  expectNear({box.right, box.bottom}, {30, -38}, 1e-12, "placed copy");
  const Art* u2 = doc->findById("u2");
  ASSERT_EQ(u2->type, Art::kSymbolInstance);
  EXPECT_EQ(u2->more().symbol, u1->more().symbol);
  // scale(2) inside the group's translate(5 0) composes to {2, 0, 0, 2, 5, 0}.
  expectMatrix(u2->more().placement, {2, 0, 0, 2, 5, 0}, "the use's transform inside its group's");
  EXPECT_EQ(doc->findById("plain")->type, Art::kForeign) << "a use of anything but a symbol is kept as it is";
}

TEST(SvgColours, GrayCmykSpotAndExactRgbRoundTrip)
{
  auto doc = roundTrip(wrap(R"svg(<defs>
    <solidColor id="gold" data-name="Gold" solid-color="#c0a000 device-cmyk(0, 0.2, 1, 0.1)" data-flags="2"/>
    <solidColor id="lab" solid-color="#777777" data-lab="50 10 -20"/>
  </defs>
  <rect id="g" width="1" height="1" fill="#808080 device-gray(0.25)"/>
  <rect id="k" width="1" height="1" fill="device-cmyk(0.1,0.2,0.3,0.4)" stroke="rgb(76.5, 0, 0)"/>
  <g fill="url(#gold)" data-fill-tint="0.3"><rect id="s" width="1" height="1" stroke="url(#lab)"/></g>)svg"));
  ASSERT_TRUE(doc);
  const Art* g = doc->findById("g");
  EXPECT_EQ(g->fillPaint->kind, kGrayColor);
  // device-gray(0.25) is kept as gray 0.75, the fallback #808080 giving way to it.
  EXPECT_EQ(g->fillPaint->values[0], 0.75) << "host gray is ink: 1 − luminance";
  const Art* k = doc->findById("k");
  EXPECT_EQ(k->fillPaint->kind, kFourColor);
  EXPECT_EQ(k->fillPaint->values[3], 0.4);
  EXPECT_EQ(k->strokePaint->kind, kThreeColor);
  // rgb(76.5, 0, 0) is read exactly: 76.5 / 255 = 0.3.
  EXPECT_NEAR(k->strokePaint->values[0], 0.3, 1e-15);
  const Art* s = doc->findById("s");
  ASSERT_EQ(s->fillPaint->kind, kCustomColor);
  // data-fill-tint on the group travels with the inherited url(#gold) fill onto rect s.
  EXPECT_EQ(s->fillPaint->values[1], 0.3) << "the tint is inherited with the paint";
  const CustomColor* gold = lookup<CustomColor>(s->fillPaint->object);
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "Gold");
  // The device-cmyk colour in solid-color gives kind 0 with its values, so yellow, the third, is
  // 1.
  EXPECT_EQ(gold->kind, 0);
  EXPECT_EQ(gold->values[2], 1);
  EXPECT_EQ(gold->flags, 2);
  const CustomColor* lab = lookup<CustomColor>(s->strokePaint->object);
  ASSERT_TRUE(lab);
  // data-lab makes this colour kind 2, taking its values from that attribute.
  EXPECT_EQ(lab->kind, 2);
  EXPECT_EQ(lab->values[2], -20);
}

// Broken references name the property, the element and the target; none crashes the reader.
TEST(SvgErrors, BrokenReferencesNameWhatAndWhere)
{
  const char* grad = "<linearGradient id='g'><stop offset='0'/></linearGradient>";
  struct Case {
    std::string body;
    std::vector<std::string> mentions;
  } cases[] = {
      {std::string(grad) + "<rect fill='url(other.svg#g)'/>", {"only references", "#id"}},
      {std::string(grad) + "<rect fill='url(#g) nonsense'/>", {"fallback", "nonsense"}},
      {"<pattern id='p' width='-1' height='1'/>", {"negative tile", "<pattern> id \"p\""}},
      {"<solidColor id='s' solid-color='zzz'/>", {"solid-color=\"zzz\"", "<solidColor> id \"s\""}},
      {"<rect id='r' fill='red' data-fill-tint='lots'/>", {"data-fill-tint", "<rect> id \"r\""}},
  };
  // Each case must make the read fail, and the error text must contain every expected fragment.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readSvg(wrap(c.body), &error)) << c.body;
    for (const std::string& m : c.mentions)
      EXPECT_NE(error.find(m), std::string::npos) << c.body << " gave: " << error;
  }
}

// A reference to a missing element, or to one that is no paint server drawn here (a hatch, a path),
// paints with the fallback colour, or with nothing, as renderers draw it.
TEST(SvgErrors, DanglingReferenceWithFallbackUsesIt)
{
  // The empty target leaves both ids undefined; the second defines them as a hatch and a path,
  // neither of which is read as paint here.
  for (const char* target : {"", "<hatch id='nope'><hatchpath d='M0 0 L1 1'/></hatch><path id='gone' d='M0 0'/>"}) {
    std::string error;
    auto doc = readSvg(wrap(std::string(target) +
                            "<rect id='r' width='1' height='1' fill='url(#nope) #00ff00' stroke='url(#gone) none'/>"
                            "<rect id='s' width='1' height='1' fill='url(#nope)'/>"),
                       &error);
    ASSERT_TRUE(doc) << error;
    const Art* r = doc->findById("r");
    // r's fill falls back to #00ff00 (green 1) and its stroke to none; s, with no fallback, is
    // left unfilled.
    EXPECT_TRUE(r->filled) << target;
    EXPECT_EQ(r->fillPaint->kind, kThreeColor);
    EXPECT_EQ(r->fillPaint->values[1], 1);
    EXPECT_FALSE(r->stroked) << target;
    EXPECT_FALSE(doc->findById("s")->filled) << target;
  }
}

} // namespace svgPaintServersTest
