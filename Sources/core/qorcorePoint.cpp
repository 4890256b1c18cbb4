/*
 * A point whose public x and y mirror a heap-held aip::Point. Arithmetic, offset and polygon tests
 * reach the held point through sync(), while comparison, distance, dot product and transformation
 * read x and y directly. Angles are measured with y flipped, so offsetPolar(distanceTo(p),
 * angleTo(p)) from a point lands on p.
 */
#include "core/qorcorePoint.h"

#include <cfloat>
#include <cmath>

#include "core/qorcoreTransformMatrix.h"
#include "geo/qorgeoNumeric.h"
#include "geo/qorgeoTransformMatrix.h"

namespace qor {
namespace core {

namespace qorcorePoint_detail {

inline bool differs(double a, double b)
{
    // A relative test: the difference is set against the larger magnitude times 10·DBL_EPSILON. So
    // 1.0 and 1.0+1e-16 do not differ, and 0 matches only 0, since the bound is then 0.
    return std::fabs(a - b) > std::fmax(std::fabs(a), std::fabs(b)) * (10 * DBL_EPSILON);
}

}  // namespace qorcorePoint_detail

Point::Point() : x(0.0), y(0.0), impl_(new aip::Point())
{
}

Point::Point(double x_, double y_) : x(0.0), y(0.0), impl_(new aip::Point(x_, y_))
{
    // The coordinates are read back from the held point, so x and y carry whatever the aip::Point
    // constructor stored.
    x = impl_->x;
    y = impl_->y;
}

Point::Point(const Point& other) : x(0.0), y(0.0), impl_(new aip::Point(other.x, other.y))
{
    x = impl_->x;
    y = impl_->y;
}

Point::Point(const geo::Point& impl) : x(0.0), y(0.0), impl_(new aip::Point(impl))
{
    x = impl_->x;
    y = impl_->y;
}

Point::~Point()
{
    delete impl_;
    impl_ = nullptr;
}

Point& Point::operator=(const Point& other)
{
    // Only the public coordinates are copied. The held point is reached through sync() whenever an
    // operation needs it.
    if (this != &other) {
        x = other.x;
        y = other.y;
    }
    return *this;
}

bool Point::operator==(const Point& other) const
{
    return !qorcorePoint_detail::differs(x, other.x) && !qorcorePoint_detail::differs(y, other.y);
}

bool Point::operator!=(const Point& other) const
{
    return !(*this == other);
}

Point Point::operator+(const Point& other) const
{
    return Point(*sync() + *other.sync());
}

Point& Point::operator+=(const Point& other)
{
    *sync() += *other.sync();
    // After the in-place sum, the public fields are refreshed from the held point.
    x = impl_->x;
    y = impl_->y;
    return *this;
}

Point Point::operator-(const Point& other) const
{
    return Point(*sync() - *other.sync());
}

Point& Point::operator-=(const Point& other)
{
    *sync() -= *other.sync();
    x = impl_->x;
    y = impl_->y;
    return *this;
}

Angle Point::angleTo(const Point& other) const
{
    // Example: from (0,0) to (0,1), atan2 gives π/2 and the negated result is −π/2.
    return Angle(-std::atan2(other.y - y, other.x - x), geo::Angle::Radians);
}

double Point::distanceTo(const Point& other) const
{
    double dx = other.x - x, dy = other.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Point::equalsWithin(const Point& other, double tolerance) const
{
    return geo::approxEqual(x, other.x, tolerance) && geo::approxEqual(y, other.y, tolerance);
}

double Point::dot(const Point& other) const
{
    return other.y * y + other.x * x;
}

Point Point::offset(double dx, double dy) const
{
    return Point(sync()->offset(dx, dy));
}

Point Point::rotatedAround(const Point& center, const Angle& angle) const
{
    TransformMatrix m;
    m.setTranslation(-center.x, center.y);
    m.postRotate(angle.unary());
    m.postTranslate(center.x, -center.y);
    return transformed(m);
}

Point Point::offsetPolar(double length, const Angle& angle) const
{
    double c = angle.cos(1e-10);
    double s = angle.sin(1e-10);
    // The sine term is negated to match angleTo. From (0,0) with length 1 and angle −π/2, cos 0
    // and sin −1 give (0,1).
    return Point(*sync() + geo::Point(length * c, -(length * s)));
}

Point Point::transformed(const TransformMatrix& m) const
{
    // Affine map: x' = a·x + c·y + tx and y' = b·x + d·y + ty. With a = d = 1, b = c = 0 and tx =
    // 3, the point (1,2) becomes (4,2).
    return Point(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty);
}

bool Point::insidePolygon(const std::vector<Point>& polygon) const
{
    // An empty polygon contains no point.
    if (polygon.empty())
        return false;
    std::vector<geo::Point> vertices;
    vertices.reserve(polygon.size());
    for (const Point& p : polygon)
        vertices.push_back(*p.sync());
    return sync()->insidePolygon(vertices.data(), static_cast<int>(vertices.size()));
}

aip::Point* pointImpl(const Point& point)
{
    return point.sync();
}

Point wrapPoint(const geo::Point& impl)
{
    return Point(impl);
}

}  // namespace core
}  // namespace qor
