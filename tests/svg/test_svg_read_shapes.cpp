// Shapes as the reader makes them: lengths counted in the font size, and circles and ellipses whose
// curves run along the shape all the way round, not only through its four anchors.
#include "svgSupport.h"

#include <cmath>

namespace {
using namespace svgtest;

TEST(SvgReadShapes, FontRelativeLengthsCountInTheElementsFontSize)
{
  const struct
  {
    const char* body;
    double width, height;
  } cases[] = {
      {"<rect width='2em' height='3ex' style='font-size:10px'/>", 20, 15},
      {"<g style='font-size:20px'><rect width='1em' height='1ex'/></g>", 20, 10},
      {"<g font-size='8'><rect width='0.5em' height='4ex' font-size='12'/></g>", 6, 24},
  };
  for (const auto& c : cases) {
    std::string error;
    auto doc = readSvg(wrap(c.body), &error);
    ASSERT_TRUE(doc) << c.body << ": " << error;
    const Art* rect = doc->layers.at(0)->group->first;
    while (rect && rect->type == Art::kGroup)
      rect = rect->first;
    ASSERT_TRUE(rect) << c.body;
    Rect bounds;
    ASSERT_TRUE(rect->bounds(bounds)) << c.body;
    EXPECT_DOUBLE_EQ(bounds.right - bounds.left, c.width) << c.body;
    EXPECT_DOUBLE_EQ(bounds.top - bounds.bottom, c.height) << c.body;
  }
}

Pt cubicAt(const Pt& p0, const Pt& p1, const Pt& p2, const Pt& p3, double t)
{
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return {a * p0.h + b * p1.h + c * p2.h + d * p3.h, a * p0.v + b * p1.v + c * p2.v + d * p3.v};
}

TEST(SvgReadShapes, CirclesAndEllipsesRunAlongTheirShapeAllTheWayRound)
{
  const struct
  {
    const char* element;
    double cx, cy, rx, ry;
  } cases[] = {
      {"<circle cx='3' cy='4' r='10'/>", 3, 4, 10, 10},
      {"<ellipse cx='-5' cy='2' rx='20' ry='5'/>", -5, 2, 20, 5},
      {"<ellipse cx='1' cy='1' rx='2' ry='30'/>", 1, 1, 2, 30},
  };
  for (const auto& c : cases) {
    auto doc = readSvg(wrap(c.element));
    ASSERT_TRUE(doc) << c.element;
    const Art* a = onlyArt(*doc);
    ASSERT_TRUE(a && a->closed) << c.element;
    const std::vector<Segment>& s = a->segments;
    ASSERT_EQ(s.size(), 4u) << c.element;
    for (size_t i = 0; i < s.size(); ++i) {
      const Segment& from = s[i];
      const Segment& to = s[(i + 1) % s.size()];
      for (double t : {0.0, 0.25, 0.5, 0.75}) {
        const Pt p = cubicAt(from.p, from.out, to.in, to.p, t);
        // Host space is y up: the centre is at (cx, -cy).
        const double x = (p.h - c.cx) / c.rx, y = (p.v + c.cy) / c.ry;
        // A quarter as one cubic strays from the true shape by less than 0.03 % of the radius.
        EXPECT_NEAR(std::hypot(x, y), 1, 3e-4) << c.element << ", piece " << i << " at " << t;
      }
    }
  }
}

} // namespace
