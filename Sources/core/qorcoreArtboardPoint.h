// The client artboard point: public cached x and y over one owned aip::ArtboardPoint. Unlike the
// client point, its equality is exact.
#pragma once

#include "aip/qoraipArtboardPoint.h"
#include "core/qorcoreAngle.h"

#include <vector>

namespace qor {
namespace core {

class TransformMatrix;

// A value type with public coordinates. Every method treats x and y as the truth and the
// implementation as scratch that is refreshed before use.
class ArtboardPoint
{
public:
  ArtboardPoint();
  ArtboardPoint(double x_, double y_);
  ArtboardPoint(const ArtboardPoint& other);
  // Explicit, so an aip::ArtboardPoint becomes a client point only through a visible wrap; the
  // argument is copied.
  explicit ArtboardPoint(const aip::ArtboardPoint& impl);

  virtual ~ArtboardPoint();
  virtual bool equalsWithin(const ArtboardPoint& other, double tolerance) const;
  virtual double dot(const ArtboardPoint& other) const;
  virtual ArtboardPoint offset(double dx, double dy) const;
  virtual ArtboardPoint rotatedAround(const ArtboardPoint& centre, const Angle& angle) const;
  virtual ArtboardPoint offsetPolar(double length, const Angle& angle) const;
  virtual ArtboardPoint transformed(const TransformMatrix& matrix) const;
  virtual bool insidePolygon(const std::vector<ArtboardPoint>& polygon) const;
  // Copies the cached fields only.
  virtual ArtboardPoint& operator=(const ArtboardPoint& other);
  virtual bool operator==(const ArtboardPoint& other) const;
  virtual bool operator!=(const ArtboardPoint& other) const;
  virtual bool operator<(const ArtboardPoint& other) const;
  virtual bool operator<=(const ArtboardPoint& other) const;
  virtual bool operator>(const ArtboardPoint& other) const;
  virtual bool operator>=(const ArtboardPoint& other) const;
  virtual ArtboardPoint operator+(const ArtboardPoint& other) const;
  virtual ArtboardPoint operator+(double v) const;
  virtual ArtboardPoint operator-(const ArtboardPoint& other) const;
  virtual ArtboardPoint operator-(double v) const;
  virtual ArtboardPoint operator*(const ArtboardPoint& other) const;
  virtual ArtboardPoint operator*(double v) const;
  virtual ArtboardPoint operator/(const ArtboardPoint& other) const;
  virtual ArtboardPoint operator/(double v) const;
  virtual ArtboardPoint& operator+=(const ArtboardPoint& other);
  virtual ArtboardPoint& operator+=(double v);
  virtual ArtboardPoint& operator-=(const ArtboardPoint& other);
  virtual ArtboardPoint& operator-=(double v);
  virtual ArtboardPoint& operator*=(const ArtboardPoint& other);
  virtual ArtboardPoint& operator*=(double v);
  virtual ArtboardPoint& operator/=(const ArtboardPoint& other);
  virtual ArtboardPoint& operator/=(double v);
  virtual Angle angleTo(const ArtboardPoint& other) const;
  virtual double distanceTo(const ArtboardPoint& other) const;

  // These may be written directly; no call is needed afterwards, since every operation syncs
  // first.
  double x;
  double y;

private:
  friend aip::ArtboardPoint* pointImpl(const ArtboardPoint& point);
  // Const, yet it writes through impl_, which points to non-const data; this lets const methods
  // pass current values to the implementation.
  aip::ArtboardPoint* sync() const
  {
    impl_->x = x;
    impl_->y = y;
    return impl_;
  }
  // Used after the implementation changes in place, so that x and y match it again.
  ArtboardPoint& readBack()
  {
    x = impl_->x;
    y = impl_->y;
    return *this;
  }
  // Owned and deleted by the destructor; every constructor allocates its own, so two points never
  // share one.
  aip::ArtboardPoint* impl_;
};

// The returned pointer is owned by point.
aip::ArtboardPoint* pointImpl(const ArtboardPoint& point);
ArtboardPoint wrapArtboardPoint(const aip::ArtboardPoint& impl);

} // namespace core
} // namespace qor
