/*
 * Stores an angle as unbounded radians and converts units only on input and output. Comparisons,
 * multiplication and division of turns, range normalisation, quadrants, bisector and distance all
 * start from normalizeRadians. That function folds a value into (0, 2 pi] and keeps only exact
 * zero at 0. Equality and the folds near 2 pi or pi allow a relative tolerance of ten machine
 * epsilons. prepare first reduces very large magnitudes with fmod so the stepping loops stay
 * short; infinities become NaN, and NaN passes through unchanged.
 */
#include "geo/qorgeoAngle.h"

#include <cfloat>
#include <cmath>

#include "geo/qorgeoNumeric.h"

namespace qor {
namespace geo {

namespace qorgeoAngle_detail {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// Two values count as equal when they differ by at most this factor times the larger magnitude.
constexpr double kRelative = 10 * DBL_EPSILON;
// Beyond this magnitude the angle is first reduced with fmod, so the stepping loops stay short
// and end even where x + 2 pi == x; below it the loops run as they always did.
constexpr double kReduceAbove = 1e6;

// Unknown unit codes fall to the default case and are read as radians; for example, 180 degrees
// gives pi.
double toRadians(double value, int unit)
{
    switch (unit) {
    case Angle::Degrees:
        return value * 0.017453292519943295;
    case Angle::Gradians:
        return value * 0.015707963267948967;
    case Angle::Turns:
        return value * 6.283185307179586;
    default:
        return value;
    }
}

double fromRadians(double radians, int unit)
{
    switch (unit) {
    case Angle::Degrees:
        return radians * 57.29577951308232;
    case Angle::Gradians:
        return radians * 63.66197723675813;
    case Angle::Turns:
        return radians * 0.15915494309189535;
    default:
        return radians;
    }
}

bool relativeEqual(double x, double y)
{
    return std::fabs(x - y) <= std::fmax(std::fabs(x), std::fabs(y)) * kRelative;
}

// NaN passes through; an infinity has no direction and becomes NaN. One comparison on the
// ordinary path.
inline bool prepare(double& x)
{
    if (std::fabs(x) <= kReduceAbove)
        return true;
    if (std::isnan(x))
        return false;
    if (std::isinf(x)) {
        x = NAN;
        return false;
    }
    // fmod keeps the sign of x and returns a value inside (-2 pi, 2 pi), so each loop that follows
    // takes at most one step.
    x = std::fmod(x, kTwoPi);
    return true;
}

}  // namespace qorgeoAngle_detail

Angle::Angle(double value, int unit) : angle_(qorgeoAngle_detail::toRadians(value, unit)) {}

Angle Angle::fromRadians(double radians)
{
    Angle a;
    a.angle_ = radians;
    return a;
}

Angle Angle::pi()
{
    return fromRadians(qorgeoAngle_detail::kPi);
}

Angle Angle::twoPi()
{
    return fromRadians(qorgeoAngle_detail::kTwoPi);
}

Angle Angle::zero()
{
    return Angle();
}

double Angle::normalizeRadians(double x)
{
    using namespace qorgeoAngle_detail;
    // Exact zero, negative zero included, returns 0; any other multiple of 2 pi ends at 2 pi, so 4
    // pi steps down once to 2 pi.
    if (x == 0.0)
        return 0.0;
    if (!prepare(x))
        return x;
    // For example, -pi/2 becomes 3 pi/2.
    while (x < 0)
        x += kTwoPi;
    // Values within the relative tolerance of 2 pi snap to exactly 2 pi, so rounding cannot leave
    // a result just above 2 pi or a tiny positive remainder.
    if (std::fabs(x - kTwoPi) <= std::fmax(std::fabs(x), kTwoPi) * kRelative)
        return kTwoPi;
    while (x > kTwoPi)
        x -= kTwoPi;
    return x;
}

double Angle::normalizeRadiansSigned(double x)
{
    using namespace qorgeoAngle_detail;
    if (x == 0.0)
        return 0.0;
    if (!prepare(x))
        return x;
    // The result lies in [-pi, pi]: -pi is kept, 3 pi steps down to pi, and 3 pi/2 becomes -pi/2.
    while (x < -kPi)
        x += kTwoPi;
    if (std::fabs(x - kPi) <= std::fmax(std::fabs(x), kPi) * kRelative)
        return kPi;
    while (x > kPi)
        x -= kTwoPi;
    return x;
}

bool Angle::equalsWithin(const Angle& other, const Angle& tolerance) const
{
    using qorgeoAngle_detail::kTwoPi;
    double a = normalizeRadians(angle_);
    double b = normalizeRadians(other.angle_);
    double t = tolerance.angle_;
    // The pairs with one side shifted by 2 pi let angles on opposite sides of the wrap be compared
    // by their short gap instead of a difference near 2 pi.
    return approxEqual(a, b, t) || approxEqual(a + kTwoPi, b, t) || approxEqual(a - kTwoPi, b, t) ||
           approxEqual(a, b + kTwoPi, t) || approxEqual(a, b - kTwoPi, t);
}

bool Angle::operator==(const Angle& other) const
{
    using namespace qorgeoAngle_detail;
    double a = normalizeRadians(angle_);
    double b = normalizeRadians(other.angle_);
    double m = std::fmax(std::fabs(a), std::fabs(b)) * kRelative;
    double d = a - b;
    // The d ± 2 pi tests catch 0 against a multiple of 2 pi: 0 stays 0, 4 pi folds to 2 pi, and d
    // = -2 pi passes.
    return std::fabs(d) <= m || std::fabs(d - kTwoPi) <= m || std::fabs(d + kTwoPi) <= m;
}

bool Angle::operator!=(const Angle& other) const
{
    return !(*this == other);
}

bool Angle::operator<(const Angle& other) const
{
    return normalizeRadians(angle_) < normalizeRadians(other.angle_);
}

bool Angle::operator<=(const Angle& other) const
{
    // Adding equality covers values that the strict test separates across the wrap, so 2 pi <= 0
    // is true through ==.
    return normalizeRadians(angle_) < normalizeRadians(other.angle_) || *this == other;
}

bool Angle::operator>(const Angle& other) const
{
    return normalizeRadians(angle_) > normalizeRadians(other.angle_);
}

bool Angle::operator>=(const Angle& other) const
{
    return normalizeRadians(angle_) > normalizeRadians(other.angle_) || *this == other;
}

Angle Angle::operator-(const Angle& other) const
{
    return fromRadians(angle_ - other.angle_);
}

Angle Angle::unary() const
{
    return fromRadians(-angle_);
}

Angle Angle::operator+(const Angle& other) const
{
    return fromRadians(angle_ + other.angle_);
}

Angle Angle::operator*(const Angle& other) const
{
    // For example, pi times pi/2 is 0.5 × 0.25 = 0.125 turns, which is pi/4, and pi divided by
    // pi/2 is 2 turns, which is 4 pi.
    double a = normalized().turns();
    double b = other.normalized().turns();
    return fromRadians(a * b * qorgeoAngle_detail::kTwoPi);
}

Angle Angle::operator/(const Angle& other) const
{
    double a = normalized().turns();
    double b = other.normalized().turns();
    // A zero divisor normalises to 0 turns, so the quotient follows IEEE division by zero.
    return fromRadians(a / b * qorgeoAngle_detail::kTwoPi);
}

Angle& Angle::operator=(const Angle& other)
{
    angle_ = other.angle_;
    return *this;
}

Angle& Angle::operator+=(const Angle& other)
{
    return *this = *this + other;
}

Angle& Angle::operator-=(const Angle& other)
{
    return *this = *this - other;
}

Angle& Angle::operator*=(const Angle& other)
{
    return *this = *this * other;
}

Angle& Angle::operator/=(const Angle& other)
{
    return *this = *this / other;
}

double Angle::radians() const
{
    return value(Radians);
}

double Angle::degrees() const
{
    return value(Degrees);
}

double Angle::gradians() const
{
    return value(Gradians);
}

double Angle::turns() const
{
    return value(Turns);
}

double Angle::value(int unit) const
{
    return qorgeoAngle_detail::fromRadians(angle_, unit);
}

void Angle::setValue(double value, int unit)
{
    angle_ = qorgeoAngle_detail::toRadians(value, unit);
}

Angle Angle::normalized() const
{
    return fromRadians(normalizeRadians(angle_));
}

Angle Angle::normalizedSigned() const
{
    return fromRadians(normalizeRadiansSigned(angle_));
}

Angle Angle::normalizedToRange(double bound1, double bound2) const
{
    using namespace qorgeoAngle_detail;
    double v = normalizeRadians(angle_);
    double lo = bound1 < bound2 ? bound1 : bound2;
    double hi = bound1 < bound2 ? bound2 : bound1;
    double w = hi - lo;
    // Widths within 1e-5 of pi/2, pi or 2 pi are replaced by the exact constant, so bounds written
    // as rounded decimals still step by the exact period.
    if (approxEqual(w, kHalfPi, 1e-5))
        w = kHalfPi;
    else if (approxEqual(w, kPi, 1e-5))
        w = kPi;
    else if (approxEqual(w, kTwoPi, 1e-5))
        w = kTwoPi;
    // v is normalised here, so it lies in (0, 2 pi] or is exactly 0; values within 1e-5 of lo
    // return lo itself.
    if (approxEqual(v, lo, 1e-5))
        return fromRadians(lo);
    if (std::isnan(v))
        return fromRadians(v);
    // A range without width, or one so narrow that stepping would not end, has one answer: lo.
    if (!(w > 0) || !std::isfinite(w) || std::fabs(v - lo) / w > kReduceAbove || std::fabs(v - hi) / w > kReduceAbove)
        return fromRadians(lo);
    // With bounds 0 and pi and v = 3 pi/2, v is not below lo but is above hi, and one subtraction
    // gives pi/2.
    while (v < lo)
        v += w;
    if (approxEqual(v, hi, 1e-5))
        return fromRadians(hi);
    while (v > hi)
        v -= w;
    return fromRadians(v);
}

Angle Angle::normalizedTo() const
{
    return normalizedToRange(0.0, qorgeoAngle_detail::kPi);
}

Angle Angle::normalizedToRightHalf() const
{
    return normalizedToRange(-qorgeoAngle_detail::kHalfPi, qorgeoAngle_detail::kHalfPi);
}

Angle Angle::normalizedToLeftHalf() const
{
    return normalizedToRange(qorgeoAngle_detail::kHalfPi, 4.71238898038469);
}

Angle Angle::normalizedToLowerHalf() const
{
    return normalizedToRange(qorgeoAngle_detail::kPi, qorgeoAngle_detail::kTwoPi);
}

Angle Angle::snappedTo45() const
{
    // The signed form keeps the bands symmetric about 0: x within [-b1, b1] gives 0, and each
    // further band on either side gives the next step.
    double x = normalizeRadiansSigned(angle_);
    const double b1 = 0.39269908169872414, b3 = 1.1780972450961724, b5 = 1.9634954084936207,
                 b7 = 2.748893571891069;
    double r;
    if (x >= -b1 && x <= b1)
        r = 0.0;
    else if (x > b1 && x <= b3)
        r = 0.7853981633974483;
    else if (x > b3 && x <= b5)
        r = qorgeoAngle_detail::kHalfPi;
    else if (x > b5 && x <= b7)
        r = 2.356194490192345;
    else if (x < -b1 && x >= -b3)
        r = -0.7853981633974483;
    else if (x < -b3 && x >= -b5)
        r = -qorgeoAngle_detail::kHalfPi;
    else if (x < -b5 && x >= -b7)
        r = -2.356194490192345;
    else
        r = qorgeoAngle_detail::kPi;
    return fromRadians(r);
}

Angle Angle::bisector(const Angle& other) const
{
    using namespace qorgeoAngle_detail;
    double a = normalizeRadians(angle_);
    double b = normalizeRadians(other.angle_);
    // The plain average bisects the arc between the normalised values; when that arc exceeds pi
    // the other side is shorter, so pi is added. For example, 0.1 and 2 pi - 0.1 average to pi
    // and, with a gap of 2 pi - 0.2, move to 2 pi.
    double m = (a + b) / 2;
    double d = std::fabs(b - a);
    if (d > kPi && d < kTwoPi)
        m += kPi;
    return fromRadians(m);
}

Angle Angle::distanceTo(const Angle& other) const
{
    using namespace qorgeoAngle_detail;
    double d = normalizeRadians(other.angle_) - normalizeRadians(angle_);
    // Folding the difference into [-pi, pi] gives the shorter arc: from 0.1 to 6.2 the difference
    // is 6.1, which becomes about -0.183 and is reported as 0.183.
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return fromRadians(std::fabs(d));
}

bool Angle::isFirstQuadrant() const
{
    double v = normalizeRadians(angle_);
    // 2 pi, the fold of every nonzero multiple of a full turn, is not accepted here and falls to
    // the fourth quadrant.
    return approxEqual(v, 0.0, 1e-4) || (v >= 0 && v < qorgeoAngle_detail::kHalfPi);
}

bool Angle::isSecondQuadrant() const
{
    double v = normalizeRadians(angle_);
    return v >= qorgeoAngle_detail::kHalfPi && v < qorgeoAngle_detail::kPi;
}

bool Angle::isThirdQuadrant() const
{
    double v = normalizeRadians(angle_);
    return v >= qorgeoAngle_detail::kPi && v < 4.71238898038469;
}

bool Angle::isFourthQuadrant() const
{
    double v = normalizeRadians(angle_);
    return approxEqual(v, qorgeoAngle_detail::kTwoPi, 1e-4) || (v >= 4.71238898038469 && v <= qorgeoAngle_detail::kTwoPi);
}

int Angle::quadrant() const
{
    // The tests run in order, so a boundary value such as pi/2 goes to the first quadrant that
    // accepts it; NaN fails every test and gives 0.
    if (isFirstQuadrant())
        return 1;
    if (isSecondQuadrant())
        return 2;
    if (isThirdQuadrant())
        return 3;
    if (isFourthQuadrant())
        return 4;
    return 0;
}

double Angle::sin(double tolerance) const
{
    // The raw, unnormalised radians go to geo::sin together with the tolerance.
    return geo::sin(angle_, tolerance);
}

double Angle::cos(double tolerance) const
{
    return geo::cos(angle_, tolerance);
}

double Angle::tan(double tolerance) const
{
    return geo::tan(angle_, tolerance);
}

}  // namespace geo
}  // namespace qor
