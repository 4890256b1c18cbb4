/*
 * Checks the client (core) and host-bridge (aip) points, sizes and artboard points. It covers
 * relative versus exact equality, how directly written fields feed later operations, angles and
 * polar offsets in a y-down frame, even-odd polygon tests, conversions to and from host records,
 * segment and line intersections in both forms, and the Bezier bridge. The core forms keep public
 * fields next to an implementation object. The tests write the fields directly and then read the
 * implementation back through pointImpl to show that each operation syncs it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipLineIntersection.h"
#include "aip/qoraipPoint.h"
#include "aip/qoraipSize.h"
#include "core/qorcoreArtboardPoint.h"
#include "core/qorcoreBezier.h"
#include "core/qorcorePoint.h"
#include "core/qorcoreSegmentIntersection.h"
#include "core/qorcoreSize.h"
#include "core/qorcoreTransformMatrix.h"

namespace test_points_detail {
// π at double precision, for building radians angles.
const double kPi = 3.141592653589793;
}

TEST(Points, ClientEqualityIsRelative)
{
    using qor::core::Point;
    // Near 1, a difference of 2e-15 still counts as equal and 3e-15 does not. Near 0 nothing
    // scales the tolerance, so 1e-300 against 0 is already different.
    EXPECT_TRUE(Point(1, 2) == Point(1 + 2e-15, 2));
    EXPECT_FALSE(Point(1, 2) == Point(1 + 3e-15, 2));
    EXPECT_TRUE(Point(1, 2) != Point(1 + 3e-15, 2));
    EXPECT_FALSE(Point(0, 0) == Point(1e-300, 0));
    EXPECT_TRUE(Point(std::nan(""), 0) == Point(5, 0));  // a NaN never counts as different
    using qor::core::Size;
    // At a height of 2, an offset of 4e-15 is within the relative tolerance and 5e-15 is not.
    EXPECT_TRUE(Size(1, 2) == Size(1, 2 + 4e-15));
    EXPECT_FALSE(Size(1, 2) == Size(1, 2 + 5e-15));
}

TEST(Points, CachedFieldsAreTheValue)
{
    using qor::core::Point;
    Point p(1, 2);
    p.x = 10;  // written directly: every later operation sees it
    Point sum = p + Point(1, 1);
    EXPECT_EQ(sum.x, 11);
    EXPECT_EQ(sum.y, 3);
    Point off = p.offset(0.5, 0.5);
    EXPECT_EQ(off.x, 10.5);
    p += Point(1, 0);
    EXPECT_EQ(p.x, 11);
    // After += the implementation holds x = 11, so the operation carried the directly written 10
    // through to it.
    EXPECT_EQ(qor::core::pointImpl(p)->x, 11);

    Point copy(p);
    copy.x = -1;
    copy -= Point(1, 1);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 2);
    // The copy is its own value: −1 − 1 = −2 changes only the copy and leaves p at (11, 2).
    EXPECT_EQ(copy.x, -2);

    Point assigned;
    assigned = p;
    EXPECT_EQ(assigned.x, 11);
    // Assignment copies the numbers, but each point keeps its own implementation object.
    EXPECT_NE(qor::core::pointImpl(assigned), qor::core::pointImpl(p));
}

TEST(Points, DirectionsAndPolarOffsetsFollowYDown)
{
    using namespace test_points_detail;
    using qor::core::Angle;
    using qor::core::Point;
    // y grows downward, so a target straight below gives −π/2. The 3-4-5 triangle gives a distance
    // of 5, and the dot product is 1·3 + 2·4 = 11.
    EXPECT_EQ(Point(0, 0).angleTo(Point(0, 1)).radians(), -kPi / 2);
    EXPECT_EQ(Point(0, 0).angleTo(Point(5, 0)).radians(), 0.0);
    EXPECT_EQ(Point(1, 1).distanceTo(Point(4, 5)), 5.0);
    EXPECT_EQ(Point(1, 2).dot(Point(3, 4)), 11.0);

    // A positive quarter turn points up the screen, so the offset lands at y = −10.
    Point up = Point(0, 0).offsetPolar(10, Angle(kPi / 2, 1));
    EXPECT_EQ(up.x, 0.0);
    EXPECT_EQ(up.y, -10.0);
    Point right = Point(0, 0).offsetPolar(10, Angle(0, 1));
    EXPECT_EQ(right.x, 10.0);
    EXPECT_EQ(right.y, 0.0);
    // An angle of 0 gives y = +0, not −0.
    EXPECT_FALSE(std::signbit(right.y));

    Point r = Point(1, 0).rotatedAround(Point(0, 0), Angle(kPi / 2, 1));
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, -1.0);
    // About another centre: x' = cx + cos·(x−cx) + sin·(y−cy), y' = cy − sin·(x−cx) + cos·(y−cy)
    Point r2 = Point(3, 5).rotatedAround(Point(1, 1), Angle(kPi / 2, 1));
    EXPECT_NEAR(r2.x, 5.0, 1e-12);
    EXPECT_NEAR(r2.y, -1.0, 1e-12);

    qor::core::TransformMatrix m;
    m.setTranslation(10, 20);
    // transformed applies the stored translation (10, −20), which has a negated y.
    Point t = Point(0, 0).transformed(m);
    EXPECT_EQ(t.x, 10);
    EXPECT_EQ(t.y, -20);

    // Each coordinate must lie within the tolerance: 0.05 passes and 1.1 − 1 does not. A tolerance
    // of 0 rejects even 1e-15, so equalsWithin does not fall back to the relative ==.
    EXPECT_TRUE(Point(1, 1).equalsWithin(Point(1.05, 0.95), 0.1));
    EXPECT_FALSE(Point(1, 1).equalsWithin(Point(1.1, 1), 0.1));
    EXPECT_FALSE(Point(1, 1).equalsWithin(Point(1 + 1e-15, 1), 0));
}

TEST(Points, EvenOddPolygonTest)
{
    using qor::core::Point;
    std::vector<Point> square{Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)};
    EXPECT_TRUE(Point(0.5, 0.5).insidePolygon(square));
    EXPECT_FALSE(Point(1.5, 0.5).insidePolygon(square));
    // An empty polygon contains nothing. A null vertex pointer also gives false, even with a count
    // of 4.
    EXPECT_FALSE(Point(0.5, 0.5).insidePolygon({}));
    EXPECT_FALSE(qor::geo::Point(0.5, 0.5).insidePolygon(nullptr, 4)) << "no vertices, whatever the count";
    // A pentagram's centre is outside by the even-odd rule; a point in an arm is inside.
    std::vector<Point> star;
    for (int k = 0; k < 5; ++k) {
        // Each step advances 4π/5 (144°) from the top vertex, so the outline skips every other
        // corner and crosses itself. −sin puts the first vertex at (0, −1), the top in y-down
        // terms.
        double a = test_points_detail::kPi / 2 + k * 4 * test_points_detail::kPi / 5;
        star.emplace_back(std::cos(a), -std::sin(a));
    }
    EXPECT_FALSE(Point(0, 0).insidePolygon(star));
    // (0, −0.8) lies in the top arm, between the top vertex at (0, −1) and the inner pentagon.
    EXPECT_TRUE(Point(0, -0.8).insidePolygon(star));
    // The artboard form uses the same rule.
    using qor::core::ArtboardPoint;
    std::vector<ArtboardPoint> abSquare{ArtboardPoint(0, 0), ArtboardPoint(2, 0), ArtboardPoint(2, 2), ArtboardPoint(0, 2)};
    EXPECT_TRUE(ArtboardPoint(1, 1).insidePolygon(abSquare));
    EXPECT_FALSE(ArtboardPoint(3, 1).insidePolygon(abSquare));
    EXPECT_FALSE(ArtboardPoint(1, 1).insidePolygon({}));
}

TEST(Points, SizesAndHostForms)
{
    using qor::core::Size;
    // For a zero width, the expected angle uses a tiny positive width in its place together with
    // the negated height. A size of (3, 4) has length 5.
    EXPECT_EQ(Size(0, 5).angle().radians(), std::atan2(-5.0, 9.999999999999999e-6));
    EXPECT_EQ(Size(3, 4).length(), 5.0);
    Size s(1, 2);
    s += Size(1, 1);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ((s - Size(2, 2)).height, 1);

    // Halves round away from zero: 2.5 → 3 and −2.5 → −3.
    IntPoint ip = qor::aip::Point(2.5, -2.5).toIntPoint();
    EXPECT_EQ(ip.h, 3);
    EXPECT_EQ(ip.v, -3);
    IntPoint host{7, -9};
    qor::aip::Point fromHost(host);
    EXPECT_EQ(fromHost.x, 7);
    EXPECT_EQ(fromHost.y, -9);
    SizeRecord rec{};
    qor::aip::Size(SizeRecord{4, 5}).toHostSize(rec);
    EXPECT_EQ(rec.width, 4);
    EXPECT_EQ(rec.height, 5);
}

TEST(ArtboardPoints, HostFormNegatesY)
{
    using qor::aip::ArtboardPoint;
    RealPoint host{10, 20};
    // Taking a host point negates v (20 → −20), and toHostPoint negates it back. assignHostPoint
    // does the same: −2 becomes 2.
    ArtboardPoint p(host);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -20);
    RealPoint back = p.toHostPoint();
    EXPECT_EQ(back.h, 10);
    EXPECT_EQ(back.v, 20);
    p.assignHostPoint(RealPoint{-1, -2});
    EXPECT_EQ(p.y, 2);

    // A length of 2 at π/2 gives (0, −2), up the screen.
    ArtboardPoint polar(2.0, qor::geo::Angle(test_points_detail::kPi / 2, 1));
    EXPECT_EQ(polar.x, 0.0);
    EXPECT_EQ(polar.y, -2.0);
}

TEST(ArtboardPoints, OrdersEqualityAndArithmetic)
{
    using qor::aip::ArtboardPoint;
    // < holds only when both coordinates are smaller. (1, 7) against (2, 6) is neither < nor >=,
    // so this is no total order.
    EXPECT_TRUE(ArtboardPoint(1, 5) < ArtboardPoint(2, 6));
    EXPECT_FALSE(ArtboardPoint(1, 7) < ArtboardPoint(2, 6));
    EXPECT_FALSE(ArtboardPoint(1, 7) >= ArtboardPoint(2, 6));
    EXPECT_TRUE(ArtboardPoint(2, 6) <= ArtboardPoint(2, 6));
    // The aip artboard point compares exactly, and a NaN makes even identical values unequal.
    EXPECT_FALSE(ArtboardPoint(1, 2) == ArtboardPoint(1, 2 + 1e-15));
    EXPECT_FALSE(ArtboardPoint(std::nan(""), 2) == ArtboardPoint(std::nan(""), 2));

    // A scalar is added to both coordinates. Division works coordinate by coordinate: 1/0 gives
    // +inf and 2/1 gives 2.
    ArtboardPoint sum = ArtboardPoint(1, 2) + 3.0;
    EXPECT_EQ(sum.x, 4);
    EXPECT_EQ(sum.y, 5);
    ArtboardPoint q = ArtboardPoint(1, 2) / ArtboardPoint(0, 1);
    EXPECT_TRUE(std::isinf(q.x) && q.x > 0);
    EXPECT_EQ(q.y, 2);
    ArtboardPoint m(2, 3);
    // (2, 3)·(2, 2) = (4, 6), and subtracting 1 from both gives (3, 5).
    m *= ArtboardPoint(2, 2);
    m -= 1.0;
    EXPECT_EQ(m.x, 3);
    EXPECT_EQ(m.y, 5);

    using CP = qor::core::ArtboardPoint;
    EXPECT_FALSE(CP(1, 2) == CP(1, 2 + 1e-15));  // exact, unlike the client point
    EXPECT_TRUE(qor::core::Point(1, 2) == qor::core::Point(1, 2 + 1e-15));
    CP c(1, 2);
    c.y = 4;
    c += 1.0;
    // The directly written y = 4 is used: (1, 4) + 1 = (2, 5), and doubling gives y = 10.
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ((c * 2.0).y, 10);
    EXPECT_EQ(CP(0, 0).angleTo(CP(0, 1)).radians(), -test_points_detail::kPi / 2);
    EXPECT_EQ(CP(0, 0).distanceTo(CP(3, 4)), 5);
}

TEST(ArtboardPoints, RotationUsesTheAssignedCentre)
{
    using CP = qor::core::ArtboardPoint;
    CP centre(100, 100);
    centre = CP(1, 1);  // the cache only; the rotation must still see (1, 1)
    // The same worked rotation as for the client point above gives (5, −1) about (1, 1).
    CP r = CP(3, 5).rotatedAround(centre, qor::core::Angle(test_points_detail::kPi / 2, 1));
    EXPECT_NEAR(r.x, 5.0, 1e-12);
    EXPECT_NEAR(r.y, -1.0, 1e-12);
    CP polar = CP(1, 1).offsetPolar(2, qor::core::Angle(0, 1));
    // A length of 2 at angle 0 moves (1, 1) right to (3, 1).
    EXPECT_EQ(polar.x, 3);
    EXPECT_EQ(polar.y, 1);
}

TEST(Intersections, LinesAndSegments)
{
    using qor::aip::ArtboardPoint;
    struct Case {
        // The cases hold two segments a–b and c–d, whether their lines meet, the expected meeting
        // point, and whether that point lies on both segments.
        ArtboardPoint a, b, c, d;
        bool meet;
        double x, y;
        bool onBoth;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 1, 1, true},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, 0, 0, false},        // parallel
        {{0, 0}, {1, 0}, {1.4, -1}, {1.4, 1}, true, 1.4, 0, true},   // detour 0.8: still on
        {{0, 0}, {1, 0}, {1.6, -1}, {1.6, 1}, true, 1.6, 0, false},  // detour 1.2: off
        {{0, 0}, {10, 0}, {5, 1}, {5, 3}, true, 5, 0, false},        // off the second segment
    };
    for (const Case& c : cases) {
        // The out point starts at (−7, −7), so its being left alone shows. on starts true, so the
        // parallel case must actively report false.
        ArtboardPoint out(-7, -7);
        bool on = true;
        bool meet = qor::aip::segmentIntersection(c.a, c.b, c.c, c.d, out, on);
        EXPECT_EQ(meet, c.meet);
        EXPECT_EQ(on, c.onBoth);
        if (c.meet) {
            EXPECT_NEAR(out.x, c.x, 1e-12);
            EXPECT_NEAR(out.y, c.y, 1e-12);
        } else {
            EXPECT_EQ(out.x, -7);  // untouched
        }
        ArtboardPoint line(-7, -7);
        // lineIntersection only tells whether the infinite lines meet, which matches meet in every
        // case.
        EXPECT_EQ(qor::aip::lineIntersection(c.a, c.b, c.c, c.d, line), c.meet);

        using P = qor::core::Point;
        P cout(-7, -7);
        bool con = true;
        EXPECT_EQ(qor::core::segmentIntersection(P(c.a.x, c.a.y), P(c.b.x, c.b.y), P(c.c.x, c.c.y),
                                                 P(c.d.x, c.d.y), cout, con),
                  c.meet);
        EXPECT_EQ(con, c.onBoth);
        // The core form must give exactly the aip point, and it must leave its out point at −7
        // when the lines do not meet.
        EXPECT_EQ(cout.x, c.meet ? out.x : -7);
        EXPECT_EQ(cout.y, c.meet ? out.y : -7);
    }
}

// A Bezier made by the bridge owns a curve of its own with the source's four points.
TEST(Beziers, TheBridgeCopiesTheSourcesFourPoints)
{
    using qor::aip::ArtboardPoint;
    qor::aip::Bezier source(ArtboardPoint(0, 0), ArtboardPoint(1, 2), ArtboardPoint(3, 4), ArtboardPoint(5, 0));
    qor::core::Bezier handle = qor::core::wrapBezier(source);
    // The handle's implementation is a separate curve, so setting the source to all 9s afterwards
    // leaves the handle's four points as they were.
    EXPECT_NE(qor::core::implPointer(handle), &source);
    source.set(ArtboardPoint(9, 9), ArtboardPoint(9, 9), ArtboardPoint(9, 9), ArtboardPoint(9, 9));
    EXPECT_EQ(handle.p0().x, 0);
    EXPECT_EQ(handle.p1().y, 2);
    EXPECT_EQ(handle.p2().x, 3);
    EXPECT_EQ(handle.p3().x, 5);
    EXPECT_TRUE(handle.isCurved());
}
