// The client angle: owns one geo::Angle on the heap and forwards to it (no cached fields).
#pragma once

#include "geo/qorgeoAngle.h"

namespace qor {
namespace core {

// Each instance owns exactly one geo::Angle through impl_. Copying, assignment and destruction
// keep that one-to-one pairing.
class Angle
{
public:
  Angle();
  Angle(double value, int unit);
  Angle(const Angle& other);
  // Explicit, so a geo::Angle never turns into a client Angle by implicit conversion; wrapAngle is
  // the named route.
  explicit Angle(const geo::Angle& impl);
  static Angle pi();
  static Angle zero();

  // Deletes impl_. The virtual destructor lets a subclass be deleted through an Angle pointer.
  virtual ~Angle();
  virtual bool equalsWithin(const Angle& other, const Angle& tolerance) const;
  virtual bool operator==(const Angle& other) const;
  virtual bool operator!=(const Angle& other) const;
  virtual bool operator<(const Angle& other) const;
  virtual bool operator<=(const Angle& other) const;
  virtual bool operator>(const Angle& other) const;
  virtual bool operator>=(const Angle& other) const;
  virtual Angle operator-(const Angle& other) const;
  virtual Angle unary() const;
  virtual Angle operator+(const Angle& other) const;
  // By a double: scales the radians. By an angle: multiplies the turns of the normalised operands.
  virtual Angle operator*(double factor) const;
  virtual Angle operator*(const Angle& other) const;
  virtual Angle operator/(double divisor) const;
  virtual Angle operator/(const Angle& other) const;
  virtual Angle& operator=(const Angle& other);
  virtual Angle& operator+=(const Angle& other);
  virtual Angle& operator-=(const Angle& other);
  // By a number, these scale the radians in place; by an Angle, they defer to geo::Angle's
  // compound operators.
  virtual Angle& operator*=(double factor);
  virtual Angle& operator*=(const Angle& other);
  virtual Angle& operator/=(double divisor);
  virtual Angle& operator/=(const Angle& other);
  virtual double radians() const;
  virtual double degrees() const;
  virtual double gradians() const;
  virtual double turns() const;
  // unit is a geo::Angle unit code, as geo::Angle::Radians in the scaling operators.
  virtual double value(int unit) const;
  virtual void setValue(double value, int unit);
  virtual Angle normalized() const;
  virtual Angle normalizedSigned() const;
  virtual Angle snappedTo45() const;
  virtual Angle normalizedTo() const;
  virtual Angle normalizedToLeftHalf() const;
  virtual Angle normalizedToLowerHalf() const;
  virtual Angle normalizedToRightHalf() const;
  virtual Angle bisector(const Angle& other) const;
  virtual Angle distanceTo(const Angle& other) const;
  virtual bool isFirstQuadrant() const;
  virtual bool isSecondQuadrant() const;
  virtual bool isThirdQuadrant() const;
  virtual bool isFourthQuadrant() const;
  virtual int quadrant() const;
  virtual double sin(double tolerance) const;
  virtual double cos(double tolerance) const;
  virtual double tan(double tolerance) const;

private:
  // implPointer is the only friend, so no other outside code reaches impl_.
  friend geo::Angle* implPointer(const Angle& angle);
  geo::Angle* impl_;
};

// The implementation, for the layers below; no cache to write.
geo::Angle* implPointer(const Angle& angle);
// Builds a new Angle holding a copy of impl.
Angle wrapAngle(const geo::Angle& impl);

} // namespace core
} // namespace qor
