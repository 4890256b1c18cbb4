/*
 * Rectangle geometry in artboard coordinates. A rectangle is an origin at its top-left and a
 * signed size, so right and bottom are the origin plus the size and may lie left of or above the
 * origin. Conversions to and from the host's RealRect negate the vertical values. Edge setters
 * keep the opposite edge fixed by adjusting the size. Overlap and containment tests order each
 * axis first, so negative sizes still work. Line hits are found by rotating the four corners about
 * the centre and intersecting each side with a segment.
 */
#include "aip/qoraipArtboardRect.h"

#include <cmath>

#include "aip/qoraipLineIntersection.h"
#include "geo/qorgeoNumeric.h"

namespace qor {
namespace aip {

namespace qoraipArtboardRect_detail {

// Orders one axis so that lo <= hi whatever the sign of extent. For example, start 10 with extent
// -4 gives lo 6 and hi 10, and extent 0 gives lo = hi = start.
inline void axisRange(double start, double extent, double& lo, double& hi)
{
    lo = extent > 0 ? start : start + extent;
    hi = extent < 0 ? start : start + extent;
}

}  // namespace qoraipArtboardRect_detail

ArtboardRect::ArtboardRect(const ArtboardPoint& topLeft, const ArtboardPoint& bottomRight)
    : origin(topLeft), size(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)
{
}

// A host rect with left 0, top 50, right 30, bottom 20 becomes origin (0, -50) and size (30, 30).
// The top is negated and the height is top minus bottom.
ArtboardRect::ArtboardRect(const RealRect& host)
    : origin(host.left, -host.top), size(host.right - host.left, host.top - host.bottom)
{
}

ArtboardRect ArtboardRect::fromEdges(double left, double top, double right, double bottom)
{
    return ArtboardRect(left, top, right - left, bottom - top);
}

double ArtboardRect::area() const
{
    // fabs keeps the area positive when a size is negative. A 10 by -4 rect gives 40.
    return std::fabs(size.height * size.width);
}

double ArtboardRect::perimeter() const
{
    return std::fabs(2 * size.height) + std::fabs(2 * size.width);
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const
{
    using qoraipArtboardRect_detail::axisRange;
    double minX, maxX, minY, maxY, oMinX, oMaxX, oMinY, oMaxY;
    axisRange(origin.x, size.width, minX, maxX);
    axisRange(origin.y, size.height, minY, maxY);
    axisRange(other.origin.x, other.size.width, oMinX, oMaxX);
    axisRange(other.origin.y, other.size.height, oMinY, oMaxY);
    // The comparisons are strict, so rects that only touch at an edge count as overlapping.
    return !(minX > oMaxX || oMinX > maxX || minY > oMaxY || oMinY > maxY);
}

bool ArtboardRect::containsPoint(const ArtboardPoint& p) const
{
    double l = left(), r = right(), t = top(), b = bottom();
    // Edges count as inside. Each axis is ordered through min and max, so a rect with a negative
    // size still contains its interior.
    return geo::minOfList(l, r, geo::kMinOfListEnd) <= p.x && p.x <= geo::maxOfList(l, r, geo::kMaxOfListEnd) &&
           geo::minOfList(t, b, geo::kMinOfListEnd) <= p.y && p.y <= geo::maxOfList(t, b, geo::kMaxOfListEnd);
}

ArtboardRect& ArtboardRect::assignHostRect(const RealRect& host)
{
    return *this = ArtboardRect(host);
}

// This is the inverse of the RealRect constructor. Top and bottom are negated back, so a round
// trip returns the same host edges.
RealRect& ArtboardRect::toHostRect(RealRect& out) const
{
    out.left = left();
    out.top = -top();
    out.right = right();
    out.bottom = -bottom();
    return out;
}

double ArtboardRect::left() const
{
    return origin.x;
}

double ArtboardRect::top() const
{
    return origin.y;
}

double ArtboardRect::right() const
{
    return size.width + origin.x;
}

double ArtboardRect::bottom() const
{
    return size.height + origin.y;
}

void ArtboardRect::setLeft(double v)
{
    // Moving the left edge keeps the right edge fixed. With origin.x 10 and width 20 (right 30),
    // setLeft(4) gives width 26, and right is still 30.
    size.width = (origin.x - v) + size.width;
    origin.x = v;
}

void ArtboardRect::setTop(double v)
{
    size.height = (origin.y - v) + size.height;
    origin.y = v;
}

void ArtboardRect::setRight(double v)
{
    // Only the width changes, so origin.x (the left edge) stays where it was.
    size.width = v - origin.x;
}

void ArtboardRect::setBottom(double v)
{
    size.height = v - origin.y;
}

ArtboardRect ArtboardRect::inset(double dx, double dy) const
{
    // Each side moves in by dx or dy, so the width loses 2*dx. Origin (0,0) with size (10,10) and
    // inset(1,2) gives origin (1,2) and size (8,6). Negative values grow the rect.
    return ArtboardRect(origin.offset(dx, dy), Size(size.width - 2 * dx, size.height - 2 * dy));
}

ArtboardPoint ArtboardRect::topLeft() const
{
    return ArtboardPoint(origin.x, origin.y);
}

ArtboardPoint ArtboardRect::topCenter() const
{
    return ArtboardPoint(size.width * 0.5 + origin.x, origin.y);
}

ArtboardPoint ArtboardRect::topRight() const
{
    return ArtboardPoint(size.width + origin.x, origin.y);
}

ArtboardPoint ArtboardRect::leftCenter() const
{
    return ArtboardPoint(origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::center() const
{
    return ArtboardPoint(size.width * 0.5 + origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::rightCenter() const
{
    return ArtboardPoint(size.width + origin.x, size.height * 0.5 + origin.y);
}

ArtboardPoint ArtboardRect::bottomLeft() const
{
    return ArtboardPoint(origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::bottomCenter() const
{
    return ArtboardPoint(size.width * 0.5 + origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::bottomRight() const
{
    return ArtboardPoint(size.width + origin.x, size.height + origin.y);
}

ArtboardPoint ArtboardRect::pointAt(int refPoint) const
{
    // refPoint numbers a 3x3 grid from 1 to 9, row by row from the top-left. Both 1 and any value
    // outside 2 to 9 give topLeft.
    switch (refPoint) {
    case 2:
        return topCenter();
    case 3:
        return topRight();
    case 4:
        return leftCenter();
    case 5:
        return center();
    case 6:
        return rightCenter();
    case 7:
        return bottomLeft();
    case 8:
        return bottomCenter();
    case 9:
        return bottomRight();
    default:
        return topLeft();
    }
}

bool ArtboardRect::equalsWithin(const ArtboardRect& other, double tolerance) const
{
    // Compares the top-left and bottom-right corners, each within tolerance.
    return topLeft().equalsWithin(other.topLeft(), tolerance) &&
           bottomRight().equalsWithin(other.bottomRight(), tolerance);
}

bool ArtboardRect::extendToInclude(const ArtboardPoint& p)
{
    double l = left(), r = right(), t = top(), b = bottom();
    bool inX = geo::min(l, r) <= p.x && p.x <= geo::max(l, r);
    bool inY = geo::min(t, b) <= p.y && p.y <= geo::max(t, b);
    // A point already inside, edges included, leaves the rect unchanged and returns false.
    if (inX && inY)
        return false;
    if (!inX) {
        // On each axis where the point is outside, the edge nearer to the point moves. With left
        // 0, right 10 and p.x 15, |15-10| is not greater than |15-0|, so setRight(15) is called.
        if (std::fabs(p.x - r) > std::fabs(p.x - l))
            setLeft(p.x);
        else
            setRight(p.x);
    }
    if (!inY) {
        if (std::fabs(p.y - b) > std::fabs(p.y - t))
            setTop(p.y);
        else
            setBottom(p.y);
    }
    return true;
}

ArtboardRect ArtboardRect::united(const ArtboardRect& o) const
{
    // Takes the smaller left and top and the larger right and bottom, and builds the rect from
    // those edges.
    return fromEdges(geo::minOfList(left(), o.left(), geo::kMinOfListEnd),
                     geo::minOfList(top(), o.top(), geo::kMinOfListEnd),
                     geo::maxOfList(right(), o.right(), geo::kMaxOfListEnd),
                     geo::maxOfList(bottom(), o.bottom(), geo::kMaxOfListEnd));
}

ArtboardRect ArtboardRect::scaled(double sx, double sy) const
{
    // Only the size is scaled, so the top-left corner stays fixed. For example, scaled(2, 2) on
    // origin (5,5) with size (10,10) gives size (20,20).
    return ArtboardRect(origin, Size(size.width * sx, size.height * sy));
}

bool ArtboardRect::intersection(const ArtboardRect& o, ArtboardRect& out) const
{
    ArtboardRect self(*this);  // out may be this rectangle or the other
    ArtboardRect other(o);
    // out is cleared before the test, so a false return leaves out as the default rect.
    out = ArtboardRect();
    if (!self.overlaps(other))
        return false;
    // (0,0,10,10) and (5,5,10,10) give edges 5, 5, 10, 10, which is origin (5,5) and size (5,5).
    out = fromEdges(geo::max(self.left(), other.left()), geo::max(self.top(), other.top()),
                    geo::min(self.right(), other.right()), geo::min(self.bottom(), other.bottom()));
    return true;
}

void ArtboardRect::halfDiagonalAxes(double& a, double& b) const
{
    // Both sizes read first: an out number may be one of them.
    const double width = size.width, height = size.height;
    // Doubling a side and dividing by the square root of 2 equals the side times that root. A
    // width of 10 gives a ≈ 14.142.
    a = std::fabs(width * 2) / 1.4142135623730951;
    b = std::fabs(height * 2) / 1.4142135623730951;
}

int ArtboardRect::lineIntersections(const ArtboardPoint& from, const ArtboardPoint& to,
                                    const geo::Angle& angle, ArtboardPoint& first,
                                    ArtboardPoint& second) const
{
    // The segment's ends copied first: an out point may be one of them.
    const ArtboardPoint p1(from), p2(to);
    ArtboardPoint c = center();
    ArtboardPoint tl = topLeft().rotatedAround(c, angle);
    ArtboardPoint tr = topRight().rotatedAround(c, angle);
    ArtboardPoint bl = bottomLeft().rotatedAround(c, angle);
    ArtboardPoint br = bottomRight().rotatedAround(c, angle);
    // The sides are left, top, right and bottom, each given by its two rotated corners.
    const ArtboardPoint* sides[4][2] = {{&tl, &bl}, {&tl, &tr}, {&tr, &br}, {&bl, &br}};
    int count = 0;
    for (auto& side : sides) {
        ArtboardPoint hit;
        bool onBoth = false;
        // A hit counts only when it lies on both the segment and the side.
        if (!segmentIntersection(p1, p2, *side[0], *side[1], hit, onBoth) || !onBoth)
            continue;
        if (count == 0) {
            first = hit;
            count = 1;
        } else if (!hit.equalsWithin(first, 0.001)) {
            second = hit;
            return 2;
        }
    }
    return count;
}

int ArtboardRect::lineIntersections(const ArtboardPoint& p1, const ArtboardPoint& p2, ArtboardPoint& first,
                                    ArtboardPoint& second) const
{
    // The rect is taken unrotated, at angle zero.
    return lineIntersections(p1, p2, geo::Angle::zero(), first, second);
}

}  // namespace aip
}  // namespace qor
