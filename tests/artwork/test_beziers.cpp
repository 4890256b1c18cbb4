// A Bezier piece's curvature, constant curvature, reshaping through a point and length between two
// parameters, through the client handle and its implementation, with the host's Bezier suite.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "aip/qoraipBezier.h"
#include "artworkFixture.h"
#include "core/qorcoreArtboardPoint.h"
#include "core/qorcoreBezier.h"

namespace beziersTest {

using artworktest::Artwork;
using P = qor::aip::ArtboardPoint;

qor::aip::Bezier piece(P a, P b, P c, P d)
{
  return qor::aip::Bezier(a, b, c, d);
}

// A quarter of the circle of radius 10 about the origin; an S whose end normals are parallel; a line.
// Made inside each test: a piece takes the host's Bezier suite of the plug-in running when it is made.
qor::aip::Bezier quarter()
{
  return piece(P(10, 0), P(10, 5.5228), P(5.5228, 10), P(0, 10));
}
qor::aip::Bezier letterS()
{
  return piece(P(0, 0), P(30, 0), P(30, 30), P(60, 30));
}
qor::aip::Bezier line()
{
  return piece(P(0, 0), P(1, 0), P(2, 0), P(3, 0));
}

TEST_F(Artwork, CurvatureGivesTheRadiusAndCentreOfTheOsculatingCircle)
{
  open("");
  struct Case
  {
    const char* what;
    qor::aip::Bezier curve;
    double t;
    bool found;
    double radius;
    P centre;
  } cases[] = {
      // The arc test passes: every t gives the radius of the circle the end normals meet at.
      {"arc at its start", quarter(), 0, true, 10, P(0, 0)},
      {"arc inside", quarter(), 0.3, true, 10, P(0, 0)},
      {"arc at its end", quarter(), 1, true, 10, P(0, 0)},
      // |B'|^3 / |B' x B''| at the ends: (90, 0) and (-180, 180) at the start, (90, 0) and (180, -180) at
      // the end; the centres lie on the side the piece bends to (y grows downward).
      {"S at its start", letterS(), 0, true, 45, P(0, 45)},
      {"S at its end", letterS(), 1, true, 45, P(60, -15)},
      {"S beyond its end, clamped", letterS(), 7, true, 45, P(60, -15)},
      {"a straight piece has none", line(), 0.5, false, 0, P(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double radius = -1;
    P centre(-1, -1);
    EXPECT_EQ(c.curve.curvature(c.t, radius, centre), c.found);
    EXPECT_NEAR(radius, c.radius, 1e-6);
    EXPECT_NEAR(centre.x, c.centre.x, 0.01);
    EXPECT_NEAR(centre.y, c.centre.y, 0.01);
    double alone = -1;
    P centreAlone(-1, -1);
    EXPECT_EQ(c.curve.curvatureRadius(c.t, alone), c.found);
    EXPECT_EQ(alone, radius);
    EXPECT_EQ(c.curve.curvatureCenter(c.t, centreAlone), c.found);
    EXPECT_EQ(centreAlone, centre);

    // The client handle answers the same, its out point always set.
    qor::core::Bezier handle = qor::core::wrapBezier(c.curve);
    double clientRadius = -1;
    qor::core::ArtboardPoint clientCentre(-1, -1), centreOnly(-1, -1);
    EXPECT_EQ(handle.curvature(c.t, clientRadius, clientCentre), c.found);
    EXPECT_EQ(clientRadius, radius);
    EXPECT_EQ(clientCentre.x, centre.x);
    EXPECT_EQ(clientCentre.y, centre.y);
    EXPECT_EQ(handle.curvatureCenter(c.t, centreOnly), c.found);
    EXPECT_EQ(centreOnly.x, centre.x);
    EXPECT_EQ(centreOnly.y, centre.y);
  }
}

// Pieces whose formulas would divide by zero: a piece whose second power coefficient is 0 (its first
// handle half-way to its second, close to its start), and sub-curves that shrink to one end point.
TEST_F(Artwork, DegeneratePiecesGiveFiniteCurvaturesAndSubCurves)
{
  open("");
  const qor::aip::Bezier hook = piece(P(0, 0), P(0.1, 0), P(0.2, 0), P(0.2, 50));
  ASSERT_TRUE(hook.isCurved());
  double radius = -1;
  P centre(-1, -1);
  ASSERT_TRUE(hook.curvature(0.5, radius, centre));
  EXPECT_TRUE(std::isfinite(radius)) << radius;
  EXPECT_NEAR(radius, 37500, 1);
  EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y)) << centre.x << " " << centre.y;

  const qor::aip::Bezier q = quarter();
  struct Case
  {
    double t1, t2;
    P at;
  } cases[] = {{1, 1, P(0, 10)}, {0, 0, P(10, 0)}, {2, 1, P(0, 10)}};
  for (const Case& c : cases) {
    std::unique_ptr<qor::aip::Bezier> sub(q.subcurve(c.t1, c.t2));
    ASSERT_TRUE(sub);
    for (const P& p : {sub->p0(), sub->p1(), sub->p2(), sub->p3()}) {
      EXPECT_NEAR(p.x, c.at.x, 1e-6) << c.t1 << " " << c.t2;
      EXPECT_NEAR(p.y, c.at.y, 1e-6) << c.t1 << " " << c.t2;
    }
  }
}

TEST_F(Artwork, ConstantCurvatureHoldsForArcsAndLinesOnly)
{
  open("");
  const struct
  {
    const char* what;
    qor::aip::Bezier curve;
    bool constant;
  } cases[] = {
      {"a quarter circle", quarter(), true},
      {"a straight piece: no curvature anywhere", line(), true},
      {"an S", letterS(), false},
      {"a half-open arc whose first handle lies on its anchor",
       piece(P(10, 0), P(10, 0), P(5.5228, 10), P(0, 10)), false},
      {"a parabola-like bend", piece(P(0, 0), P(10, 20), P(20, 20), P(30, 0)), false},
  };
  // The samples start at a random place; the answer stays the same wherever they start.
  for (const auto& c : cases)
    for (int run = 0; run < 5; ++run)
      EXPECT_EQ(c.curve.hasConstantCurvature(), c.constant) << c.what;
  EXPECT_TRUE(qor::core::wrapBezier(quarter()).hasConstantCurvature());
  EXPECT_FALSE(qor::core::wrapBezier(letterS()).hasConstantCurvature());
}

TEST_F(Artwork, ReshapingMakesThePiecePassThroughThePointAtT)
{
  open("");
  qor::aip::Bezier arch = piece(P(0, 0), P(0, 10), P(10, 10), P(10, 0));
  EXPECT_EQ(arch.reshapeThroughPoint(P(5, 12), 0.5), 3) << "the host's answer passes through";
  EXPECT_LT(arch.pointAt(0.5).distanceTo(P(5, 12)), 1e-9);
  EXPECT_EQ(arch.p0(), P(0, 0)) << "the anchors stay";
  EXPECT_EQ(arch.p3(), P(10, 0));
  EXPECT_NEAR(arch.p1().x - 0, arch.p2().x - 10, 1e-12) << "both handles move by the same offset";
  EXPECT_NEAR(arch.p1().y - 10, arch.p2().y - 10, 1e-12);

  // A parameter beyond the end is clamped to it, where the host changes nothing.
  qor::aip::Bezier again = piece(P(0, 0), P(0, 10), P(10, 10), P(10, 0));
  EXPECT_EQ(again.reshapeThroughPoint(P(50, 50), 4), 0);
  EXPECT_EQ(again.p1(), P(0, 10));
  EXPECT_EQ(again.p2(), P(10, 10));

  qor::core::Bezier handle = qor::core::wrapBezier(piece(P(0, 0), P(0, 10), P(10, 10), P(10, 0)));
  EXPECT_EQ(handle.reshapeThroughPoint(qor::core::ArtboardPoint(5, -3), 0.25), 3);
  qor::core::ArtboardPoint through = handle.pointAt(0.25);
  EXPECT_NEAR(through.x, 5, 1e-9);
  EXPECT_NEAR(through.y, -3, 1e-9);
}

TEST_F(Artwork, LengthBetweenTwoParametersInEitherOrder)
{
  open("");
  const qor::aip::Bezier q = quarter();
  const double whole = q.length();
  EXPECT_NEAR(whole, 10 * M_PI / 2, 0.01);
  struct Case
  {
    qor::aip::Bezier curve;
    double t1, t2;
    double length;
  } cases[] = {
      // Evenly spaced control points on a line move at one speed: a length is the parameter span times 3.
      {line(), 0.25, 0.75, 1.5},
      {line(), 0.75, 0.25, 1.5},
      {line(), -1, 2, 3},
      {line(), 0.4, 0.4, 0},
      // The arc moves at nearly one speed too: a span of t covers nearly that part of the quarter.
      {q, 0.2, 0.8, whole * 0.6},
      {q, 0.8, 0.2, whole * 0.6},
      {q, 0, 1, whole},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.lengthBetween(c.t1, c.t2), c.length, 0.02 * (c.length + 1)) << c.t1 << " " << c.t2;
    EXPECT_EQ(c.curve.lengthBetween(c.t1, c.t2), c.curve.lengthBetween(c.t2, c.t1));
  }
  EXPECT_NEAR(q.lengthBetween(0, 0.3) + q.lengthBetween(0.3, 1), whole, 1e-3);
  EXPECT_EQ(qor::core::wrapBezier(q).lengthBetween(0.8, 0.2), q.lengthBetween(0.2, 0.8));
}

TEST_F(Artwork, SplittingIntoTheHandleItselfKeepsTheHalvesItAsksFor)
{
  open("");
  const qor::aip::Bezier straight = line();
  struct Case
  {
    const char* name;
    int into; // 0: the piece is the first out handle, 1: the second, 2: both
    double x0, x3;
  } cases[] = {{"first", 0, 0, 1.5}, {"second", 1, 1.5, 3}, {"both", 2, 1.5, 3}};
  for (const Case& c : cases) {
    qor::core::Bezier piece = qor::core::wrapBezier(straight);
    qor::core::Bezier other = qor::core::wrapBezier(straight);
    if (c.into == 0)
      piece.split(0.5, piece, other);
    else if (c.into == 1)
      piece.split(0.5, other, piece);
    else
      piece.split(0.5, piece, piece);
    EXPECT_NEAR(piece.p0().x, c.x0, 1e-9) << c.name;
    EXPECT_NEAR(piece.p3().x, c.x3, 1e-9) << c.name;
  }
}

}  // namespace beziersTest
