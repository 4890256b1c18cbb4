/*
 * A client artboard point whose public x and y are the values that count, mirrored into one owned
 * aip::ArtboardPoint. Every operation calls sync() first to copy x and y into the implementation
 * and lets the implementation compute. The result is then wrapped in a new ArtboardPoint, or, for
 * compound assignments, readBack() copies it into x and y. Because sync() always overwrites the
 * implementation, direct writes to x or y are seen by the next call, and earlier implementation
 * contents never matter.
 */
#include "core/qorcoreArtboardPoint.h"

#include "core/qorcoreTransformMatrix.h"
#include "geo/qorgeoPoint.h"

namespace qor {
namespace core {

ArtboardPoint::ArtboardPoint() : x(0.0), y(0.0), impl_(new aip::ArtboardPoint()) {}

// x and y start at 0 and are then read back, so they hold whatever the implementation kept of x_
// and y_.
ArtboardPoint::ArtboardPoint(double x_, double y_) : x(0.0), y(0.0), impl_(new aip::ArtboardPoint(x_, y_))
{
  readBack();
}

// Built from other's public fields, not its implementation, so edits to other.x or other.y that
// were never synced are still copied.
ArtboardPoint::ArtboardPoint(const ArtboardPoint& other)
    : x(0.0), y(0.0), impl_(new aip::ArtboardPoint(other.x, other.y))
{
  readBack();
}

ArtboardPoint::ArtboardPoint(const aip::ArtboardPoint& impl)
    : x(0.0), y(0.0), impl_(new aip::ArtboardPoint(impl))
{
  readBack();
}

ArtboardPoint::~ArtboardPoint()
{
  delete impl_;
  impl_ = nullptr;
}

bool ArtboardPoint::equalsWithin(const ArtboardPoint& other, double tolerance) const
{
  // Both sides are synced first, so edits made to x or y since the last call count.
  return sync()->equalsWithin(*other.sync(), tolerance);
}

double ArtboardPoint::dot(const ArtboardPoint& other) const
{
  return sync()->dot(*other.sync());
}

ArtboardPoint ArtboardPoint::offset(double dx, double dy) const
{
  return ArtboardPoint(sync()->offset(dx, dy));
}

ArtboardPoint ArtboardPoint::rotatedAround(const ArtboardPoint& centre, const Angle& angle) const
{
  // centre is synced as well; the angle's implementation comes from implPointer.
  return ArtboardPoint(sync()->rotatedAround(*centre.sync(), *implPointer(angle)));
}

ArtboardPoint ArtboardPoint::offsetPolar(double length, const Angle& angle) const
{
  return ArtboardPoint(sync()->offsetPolar(length, *implPointer(angle)));
}

ArtboardPoint ArtboardPoint::transformed(const TransformMatrix& matrix) const
{
  return ArtboardPoint(sync()->transformed(*transformMatrixImpl(matrix)));
}

bool ArtboardPoint::insidePolygon(const std::vector<ArtboardPoint>& polygon) const
{
  // An empty polygon gives false without calling geo.
  if (polygon.empty())
    return false;
  std::vector<geo::Point> vertices;
  vertices.reserve(polygon.size());
  // Each vertex's synced x and y are copied into a geo::Point array, whose size is passed as int.
  for (const ArtboardPoint& p : polygon) {
    const aip::ArtboardPoint* v = p.sync();
    vertices.emplace_back(v->x, v->y);
  }
  const aip::ArtboardPoint* self = sync();
  return geo::Point(self->x, self->y).insidePolygon(vertices.data(), static_cast<int>(vertices.size()));
}

// The implementation goes stale here, and the next sync() overwrites it with the new x and y.
ArtboardPoint& ArtboardPoint::operator=(const ArtboardPoint& other)
{
  if (this != &other) {
    x = other.x;
    y = other.y;
  }
  return *this;
}

bool ArtboardPoint::operator==(const ArtboardPoint& other) const
{
  // Compares the implementations after syncing both, so the current fields decide. Example: after
  // p.x = 5 on p(1, 2), p == ArtboardPoint(5, 2) is true.
  return *sync() == *other.sync();
}

bool ArtboardPoint::operator!=(const ArtboardPoint& other) const
{
  return *sync() != *other.sync();
}

bool ArtboardPoint::operator<(const ArtboardPoint& other) const
{
  return *sync() < *other.sync();
}

bool ArtboardPoint::operator<=(const ArtboardPoint& other) const
{
  return *sync() <= *other.sync();
}

bool ArtboardPoint::operator>(const ArtboardPoint& other) const
{
  return *sync() > *other.sync();
}

bool ArtboardPoint::operator>=(const ArtboardPoint& other) const
{
  return *sync() >= *other.sync();
}

ArtboardPoint ArtboardPoint::operator+(const ArtboardPoint& other) const
{
  // Returns a new point; neither operand's fields change.
  return ArtboardPoint(*sync() + *other.sync());
}

ArtboardPoint ArtboardPoint::operator+(double v) const
{
  return ArtboardPoint(*sync() + v);
}

ArtboardPoint ArtboardPoint::operator-(const ArtboardPoint& other) const
{
  return ArtboardPoint(*sync() - *other.sync());
}

ArtboardPoint ArtboardPoint::operator-(double v) const
{
  return ArtboardPoint(*sync() - v);
}

ArtboardPoint ArtboardPoint::operator*(const ArtboardPoint& other) const
{
  return ArtboardPoint(*sync() * *other.sync());
}

ArtboardPoint ArtboardPoint::operator*(double v) const
{
  return ArtboardPoint(*sync() * v);
}

ArtboardPoint ArtboardPoint::operator/(const ArtboardPoint& other) const
{
  return ArtboardPoint(*sync() / *other.sync());
}

ArtboardPoint ArtboardPoint::operator/(double v) const
{
  return ArtboardPoint(*sync() / v);
}

ArtboardPoint& ArtboardPoint::operator+=(const ArtboardPoint& other)
{
  *sync() += *other.sync();
  // readBack copies the updated implementation into x and y and returns *this; without it the next
  // sync() would undo the change.
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator+=(double v)
{
  *sync() += v;
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator-=(const ArtboardPoint& other)
{
  *sync() -= *other.sync();
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator-=(double v)
{
  *sync() -= v;
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator*=(const ArtboardPoint& other)
{
  *sync() *= *other.sync();
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator*=(double v)
{
  *sync() *= v;
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator/=(const ArtboardPoint& other)
{
  *sync() /= *other.sync();
  return readBack();
}

ArtboardPoint& ArtboardPoint::operator/=(double v)
{
  *sync() /= v;
  return readBack();
}

Angle ArtboardPoint::angleTo(const ArtboardPoint& other) const
{
  // The implementation's angle is wrapped in a new client Angle.
  return Angle(sync()->angleTo(*other.sync()));
}

double ArtboardPoint::distanceTo(const ArtboardPoint& other) const
{
  return sync()->distanceTo(*other.sync());
}

aip::ArtboardPoint* pointImpl(const ArtboardPoint& point)
{
  // Returns the owned implementation after syncing it. The pointer lives only as long as point,
  // and later edits to x or y reach it only at the next sync.
  return point.sync();
}

ArtboardPoint wrapArtboardPoint(const aip::ArtboardPoint& impl)
{
  // impl is copied; the caller's object is not kept.
  return ArtboardPoint(impl);
}

} // namespace core
} // namespace qor
