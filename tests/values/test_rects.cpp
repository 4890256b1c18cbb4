/*
 * Checks the geo, client (core) and host-bridge (aip) rectangles, which are stored as an origin
 * plus a size that may be negative. It covers containment and measures with negative sizes,
 * overlap, intersection and union, out parameters that alias the receiver or its own fields, edge
 * setters and reference points, conversion to and from integer and host records with y negated,
 * and segment-outline intersections. The core forms wrap an implementation. The tests write cached
 * fields directly and read the result back through rectImpl or later operations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "aip/qoraipArtboardRect.h"
#include "aip/qoraipRect.h"
#include "core/qorcoreArtboardRect.h"
#include "core/qorcoreRect.h"
#include "geo/qorgeoRect.h"

namespace test_rects_detail {
// Compares origin and size exactly, as the client rectangle stores them.
void expectRect(const qor::core::Rect& r, double x, double y, double w, double h)
{
    EXPECT_EQ(r.origin.x, x);
    EXPECT_EQ(r.origin.y, y);
    EXPECT_EQ(r.size.width, w);
    EXPECT_EQ(r.size.height, h);
}
void expectArtboardRect(const qor::aip::ArtboardRect& r, double x, double y, double w, double h)
{
    EXPECT_EQ(r.origin.x, x);
    EXPECT_EQ(r.origin.y, y);
    EXPECT_EQ(r.size.width, w);
    EXPECT_EQ(r.size.height, h);
}
}  // namespace test_rects_detail

TEST(Rects, NegativeSizesContainAndMeasure)
{
    // A width of −4 from x = 10 spans 6..10 with both ends included. Area and perimeter use the
    // magnitude: 4·6 = 24 and 2·(4 + 6) = 20. y spans 10..16, so 16 is inside and 16.5 is not.
    qor::geo::Rect r(10, 10, -4, 6);
    for (double x : {7.0, 10.0, 6.0})
        EXPECT_TRUE(r.containsX(x)) << x;
    EXPECT_FALSE(r.containsX(5.999));
    EXPECT_FALSE(r.containsX(10.001));
    EXPECT_EQ(r.area(), 24);
    EXPECT_EQ(r.perimeter(), 20);
    EXPECT_TRUE(r.containsPoint(qor::geo::Point(8, 16)));
    EXPECT_FALSE(r.containsPoint(qor::geo::Point(8, 16.5)));
}

TEST(Rects, OverlapIntersectionAndUnion)
{
    using test_rects_detail::expectRect;
    using qor::core::Rect;
    Rect a(0, 0, 10, 10), touching(10, 0, 5, 5), apart(20, 20, 1, 1);
    EXPECT_TRUE(a.overlaps(touching));
    Rect out(1, 2, 3, 4);
    // Rectangles that only touch count as overlapping, and their intersection is the zero-width
    // edge at x = 10.
    EXPECT_TRUE(a.intersection(touching, out));
    expectRect(out, 10, 0, 0, 5);
    out = Rect(1, 2, 3, 4);
    EXPECT_FALSE(a.intersection(apart, out));
    expectRect(out, 0, 0, 0, 0);  // cleared whatever it held
    // Rect(5, 5, −10, −10) spans −5..5 on both axes and so overlaps a.
    EXPECT_TRUE(a.intersection(Rect(5, 5, -10, -10), out));  // negative sizes overlap too
    EXPECT_TRUE(a.intersection(Rect(2, 3, 20, 20), a));      // out may be the receiver
    // The overlap of 0..10 with 2..22 and 3..23 is (2, 3, 8, 7), written into a itself.
    expectRect(a, 2, 3, 8, 7);
    // The union spans x from 0 to 15 and y from −5 to 10.
    expectRect(Rect(0, 0, 10, 10).united(Rect(5, -5, 10, 5)), 0, -5, 15, 15);
    // scaled multiplies only the size and leaves the origin where it is.
    expectRect(Rect(0, 0, 10, 10).scaled(2, 0.5), 0, 0, 20, 5);
    double ax, bx;
    Rect(0, 0, 2, -4).halfDiagonalAxes(ax, bx);
    // The results are 2·|width|/√2 and 2·|height|/√2. The height of −4 counts by its magnitude.
    EXPECT_EQ(ax, 4 / 1.4142135623730951);
    EXPECT_EQ(bx, 8 / 1.4142135623730951);
    Rect tall(0, 0, 2, 8);
    // The first out number receives the width term and the second the height term. Both results
    // use the original 2 and 8, even though the out numbers are those very fields.
    tall.halfDiagonalAxes(tall.size.height, tall.size.width);  // the sizes themselves as out numbers
    EXPECT_DOUBLE_EQ(tall.size.height, 4 / 1.4142135623730951);
    EXPECT_DOUBLE_EQ(tall.size.width, 16 / 1.4142135623730951);
}

TEST(Rects, EdgesPointsAndExtension)
{
    using test_rects_detail::expectRect;
    using qor::core::Rect;
    Rect r(0, 0, 10, 10);
    r.setLeft(2);
    // setLeft moves the left edge and keeps the right one at 10, so the width becomes 8. setRight
    // keeps the left edge and sets the width to 2.
    expectRect(r, 2, 0, 8, 10);
    Rect s(0, 0, 10, 10);
    s.setRight(2);
    expectRect(s, 0, 0, 2, 10);
    s.setTop(-5);
    s.setBottom(1);
    // setTop(−5) keeps the bottom at 10, giving a height of 15. setBottom(1) then trims the height
    // to 6.
    expectRect(s, 0, -5, 2, 6);

    // Code 5 on (2, 0, 8, 10) gives x = 2 + 8/2 = 6. Codes 0, 1 and 10 all give the origin.
    EXPECT_EQ(r.pointAt(qor::core::ReferencePoint(5)).x, 6);
    for (int code : {0, 1, 10}) {
        qor::core::Point p = Rect(3, 4, 10, 10).pointAt(qor::core::ReferencePoint(code));
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
    }
    qor::core::Point br = Rect(3, 4, 10, 10).pointAt(qor::core::RefPointBottomRight);
    // The bottom right is origin plus size, (3 + 10, 4 + 10), because y grows downward.
    EXPECT_EQ(br.x, 13);
    EXPECT_EQ(br.y, 14);

    Rect e(0, 0, 10, 10);
    EXPECT_TRUE(e.extendToInclude(qor::core::Point(15, 5)));
    // Only the right edge moves, to 15. A point at (−3, 20) moves the left edge to −3 and the
    // bottom to 20. A point already inside returns false and changes nothing.
    expectRect(e, 0, 0, 15, 10);
    Rect f(0, 0, 10, 10);
    EXPECT_TRUE(f.extendToInclude(qor::core::Point(-3, 20)));
    expectRect(f, -3, 0, 13, 20);
    EXPECT_FALSE(f.extendToInclude(qor::core::Point(5, 5)));
    // Insets shrink each side, so (2, 3) leaves 6 by 4. Negative insets grow the rectangle.
    expectRect(Rect(0, 0, 10, 10).inset(2, 3), 2, 3, 6, 4);
    expectRect(Rect(0, 0, 10, 10).inset(-1, -1), -1, -1, 12, 12);

    Rect g(0, 0, 10, 10);
    g.origin.x = 5;  // the cache is the value
    g.offset(1, 1);
    // offset starts from the directly written origin x = 5. + adds all four numbers coordinate by
    // coordinate, giving (7, 2, 11, 11).
    expectRect(g, 6, 1, 10, 10);
    expectRect(g + Rect(1, 1, 1, 1), 7, 2, 11, 11);
    // Client rectangles compare with a relative tolerance, as client points do.
    EXPECT_TRUE(Rect(1, 2, 3, 4) == Rect(1, 2, 3, 4 + 1e-15));
    EXPECT_EQ(qor::core::rectImpl(g)->origin.x, 6);
}

TEST(Rects, IntegerRecords)
{
    RECT rec{};
    qor::aip::Rect(0.5, -0.5, 1, 1).toIntRect(rec);
    // The edges are 0.5, −0.5, 1.5 and 0.5, and halves round away from zero.
    EXPECT_EQ(rec.left, 1);
    EXPECT_EQ(rec.top, -1);
    EXPECT_EQ(rec.right, 2);
    EXPECT_EQ(rec.bottom, 1);
    qor::aip::Rect fromInts(RECT{10, 20, 4, 25});  // right < left: negative width, nothing swapped
    EXPECT_EQ(fromInts.origin.x, 10);
    // The record is read as {left, top, right, bottom}: width = 4 − 10 = −6 and height = 25 − 20 =
    // 5.
    EXPECT_EQ(fromInts.size.width, -6);
    EXPECT_EQ(fromInts.size.height, 5);
    qor::aip::Rect wide(RECT{-2147483647 - 1, 0, 2147483647, 0});  // wraps as 32-bit arithmetic does
    // 2147483647 − (−2147483648) overflows 32 bits and wraps to −1.
    EXPECT_EQ(wide.size.width, -1);
}

TEST(Rects, SegmentOutlineIntersections)
{
    using qor::core::Point;
    using qor::core::Rect;
    Rect r(0, 0, 10, 10);
    Point first(-1, -1), second(-1, -1);
    // A horizontal segment through y = 5 meets the left side first at (0, 5) and then the right
    // side at (10, 5).
    EXPECT_EQ(r.lineIntersections(Point(-5, 5), Point(15, 5), first, second), 2);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 5);
    EXPECT_EQ(second.x, 10);
    EXPECT_EQ(second.y, 5);
    // Through a corner: the left and top sides meet it at (0, 0) once.
    EXPECT_EQ(r.lineIntersections(Point(-5, -5), Point(15, 15), first, second), 2);
    EXPECT_NEAR(first.x, 0, 1e-12);
    EXPECT_NEAR(first.y, 0, 1e-12);
    EXPECT_NEAR(second.x, 10, 1e-12);
    EXPECT_NEAR(second.y, 10, 1e-12);
    Point a(-1, -1), b(-1, -1);
    // With angle 0 the segment stops at x = 5, so it reaches only the left side. The second out
    // point is not written.
    EXPECT_EQ(r.lineIntersections(Point(-5, 5), Point(5, 5), qor::core::Angle(0, 1), a, b), 1);
    EXPECT_EQ(b.x, -1);  // untouched
    EXPECT_EQ(r.lineIntersections(Point(20, 20), Point(30, 30), a, b), 0);
    // Turned by 45 degrees the square's corners stick out: the horizontal line through the centre
    // meets the sides at the centre ± 5·√2.
    EXPECT_EQ(r.lineIntersections(Point(-5, 5), Point(15, 5), qor::core::Angle(45, 2), a, b), 2);
    EXPECT_NEAR(std::fabs(a.x - b.x), 10 * std::sqrt(2.0), 1e-9);
    // The segment's own ends as the out points: both sides still meet the segment as given.
    Point from(15, 5), to(-5, 5);
    EXPECT_EQ(r.lineIntersections(from, to, from, to), 2);
    EXPECT_EQ(from.x, 0);  // the left side comes first
    EXPECT_EQ(to.x, 10);
}

TEST(ArtboardRects, HostFormNegatesY)
{
    using test_rects_detail::expectArtboardRect;
    using qor::aip::ArtboardRect;
    RealRect host{10, 50, 30, 20};
    // From {left 10, top 50, right 30, bottom 20}: the origin is (10, −50), width = 30 − 10 = 20
    // and height = 50 − 20 = 30. toHostRect gives the same four edges back.
    ArtboardRect r(host);
    expectArtboardRect(r, 10, -50, 20, 30);
    RealRect back{};
    r.toHostRect(back);
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.top, 50);
    EXPECT_EQ(back.right, 30);
    EXPECT_EQ(back.bottom, 20);
    ArtboardRect(0, 0, 10, 10).toHostRect(back);
    EXPECT_EQ(back.top, 0);
    // A top of −0 comes back as a negative zero, and the bottom is −(0 + 10).
    EXPECT_TRUE(std::signbit(back.top));
    EXPECT_EQ(back.bottom, -10);
    ArtboardRect assigned;
    assigned.assignHostRect(RealRect{1, 2, 3, 0});
    // {1, 2, 3, 0} becomes origin (1, −2), width 2 and height 2 − 0 = 2.
    expectArtboardRect(assigned, 1, -2, 2, 2);
    // Edges in reverse order give negative sizes, 1 − 5 = −4, with nothing swapped.
    expectArtboardRect(ArtboardRect::fromEdges(5, 5, 1, 1), 5, 5, -4, -4);
}

TEST(ArtboardRects, PointsTolerancesAndIntersections)
{
    using test_rects_detail::expectArtboardRect;
    using qor::aip::ArtboardRect;
    // All four differences (0.4, 0, 0.3, 0) lie within 0.5. With a tolerance of 0 only identical
    // rectangles pass.
    EXPECT_TRUE(ArtboardRect(0, 0, 10, 10).equalsWithin(ArtboardRect(0.4, 0, 9.7, 10), 0.5));
    EXPECT_FALSE(ArtboardRect(0, 0, 10, 10).equalsWithin(ArtboardRect(0, 0, 10, 10 + 1e-12), 0));
    EXPECT_TRUE(ArtboardRect(0, 0, 10, 10).equalsWithin(ArtboardRect(0, 0, 10, 10), 0));
    EXPECT_EQ(ArtboardRect(3, 4, 1, 1).pointAt(0).x, 3);

    ArtboardRect out(1, 1, 1, 1);
    EXPECT_FALSE(ArtboardRect(0, 0, 1, 1).intersection(ArtboardRect(5, 5, 1, 1), out));
    // On failure the aip out rectangle is cleared to zeros, and a touching pair yields the
    // zero-width edge at x = 1.
    expectArtboardRect(out, 0, 0, 0, 0);
    EXPECT_TRUE(ArtboardRect(0, 0, 1, 1).intersection(ArtboardRect(1, 0, 1, 1), out));
    expectArtboardRect(out, 1, 0, 0, 1);
    ArtboardRect receiver(0, 0, 10, 10);
    EXPECT_TRUE(receiver.intersection(ArtboardRect(2, 3, 20, 20), receiver));  // out may be the receiver
    expectArtboardRect(receiver, 2, 3, 8, 7);
    // The union spans x from 0 to 3 and y from −1 to 1.
    expectArtboardRect(ArtboardRect(0, 0, 1, 1).united(ArtboardRect(2, -1, 1, 1)), 0, -1, 3, 2);

    // An end of the segment as an out point: the whole segment is still tested against every side.
    using qor::aip::ArtboardPoint;
    const ArtboardRect square(0, 0, 10, 10);
    ArtboardPoint from(15, 5), to(-5, 5);
    EXPECT_EQ(square.lineIntersections(from, to, from, to), 2);
    EXPECT_EQ(from.x, 0);  // the left side comes first
    EXPECT_EQ(to.x, 10);
    ArtboardPoint start(-5, -5), end(15, 15), other;
    // Through the corners (0, 0) and (10, 10).
    EXPECT_EQ(square.lineIntersections(start, end, end, other), 2);
    EXPECT_NEAR(end.x, 0, 1e-12);
    EXPECT_NEAR(other.x, 10, 1e-12);
    EXPECT_NEAR(other.y, 10, 1e-12);
    ArtboardRect tall(0, 0, 2, 8);
    tall.halfDiagonalAxes(tall.size.height, tall.size.width);  // the sizes themselves as out numbers
    EXPECT_DOUBLE_EQ(tall.size.height, 4 / 1.4142135623730951);
    EXPECT_DOUBLE_EQ(tall.size.width, 16 / 1.4142135623730951);

    using CR = qor::core::ArtboardRect;
    using CP = qor::core::ArtboardPoint;
    CR c{qor::aip::ArtboardRect(3, 4, 10, 10)};
    // The core artboard rectangle built on (3, 4, 10, 10) gives (0, 0) for code 0 and the left x
    // of 3 for code 10. For the centre it gives y = 4 + 10/2 = 9.
    CP zero = c.pointAt(qor::core::ReferencePoint(0));
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(c.pointAt(qor::core::ReferencePoint(10)).x, 3);
    EXPECT_EQ(c.pointAt(qor::core::RefPointCenter).y, 9);

    CR keep{qor::aip::ArtboardRect(7, 7, 7, 7)};
    EXPECT_FALSE(CR{qor::aip::ArtboardRect(0, 0, 1, 1)}.intersection(CR{qor::aip::ArtboardRect(5, 5, 1, 1)}, keep));
    EXPECT_EQ(keep.origin.x, 7);  // the client out rectangle keeps its values
    EXPECT_EQ(keep.size.height, 7);

    CP first(9, 9), second(9, 9);
    EXPECT_EQ(c.lineIntersections(CP(100, 100), CP(200, 100), first, second), 0);
    EXPECT_EQ(first.x, 0);  // both out points become (0, 0)
    EXPECT_EQ(second.y, 0);
    // The line y = 9 runs from x = 0 to 20 and crosses the sides at x = 3 and x = 3 + 10 = 13.
    EXPECT_EQ(c.lineIntersections(CP(0, 9), CP(20, 9), first, second), 2);
    EXPECT_NEAR(first.x, 3, 1e-12);
    EXPECT_NEAR(second.x, 13, 1e-12);

    CR grow{qor::aip::ArtboardRect(0, 0, 10, 10)};
    grow.origin.y = 1;  // the cache is the value
    // Extending keeps the directly written origin y = 1 and widens the rectangle to 15.
    EXPECT_TRUE(grow.extendToInclude(CP(15, 5)));
    EXPECT_EQ(grow.size.width, 15);
    EXPECT_EQ(grow.origin.y, 1);
    EXPECT_FALSE(grow.extendToInclude(CP(5, 5)));
    grow.setTop(0);
    // setTop(0) keeps the bottom at 1 + 10 = 11, so the height becomes 11.
    EXPECT_EQ(grow.size.height, 11);
    EXPECT_EQ(grow.bottom(), 11);
    CR copy(grow);
    // The copy is independent: narrowing it leaves grow's right edge at 15 until the assignment
    // makes the two equal again.
    copy.size.width = 1;
    EXPECT_EQ(grow.right(), 15);
    EXPECT_TRUE(copy != grow);
    copy = grow;
    EXPECT_TRUE(copy == grow);
}
