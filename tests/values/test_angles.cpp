/*
 * Tests the geo Angle value and the core Angle that wraps it. They cover unit conversion,
 * comparisons that treat the circle as closed, normalisation into an unsigned range up to 2π and a
 * signed range from −π to π, fixed half-ranges, snapping, distance, bisecting, quadrants and
 * arithmetic that reads angles as fractions of a turn. Where a result is promised exactly, the
 * tests pin it exactly. For huge or non-finite input they only require that each call returns,
 * with a result in range or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/qorcoreAngle.h"
#include "geo/qorgeoAngle.h"

namespace test_angles_detail {
// Exact EXPECT_EQ checks below compare against these literals, so they must keep full double
// precision.
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
qor::geo::Angle rad(double r)
{
    return qor::geo::Angle(r, qor::geo::Angle::Radians);
}
}  // namespace test_angles_detail

TEST(Angles, UnitConversions)
{
    using namespace test_angles_detail;
    using qor::geo::Angle;
    // Each unit converts by one factor. The gradian case expects the exact product written out,
    // not π.
    EXPECT_EQ(Angle(90, Angle::Degrees).radians(), 1.5707963267948966);
    EXPECT_EQ(rad(kPi).degrees(), 180.0);
    EXPECT_EQ(Angle(200, Angle::Gradians).radians(), 200 * 0.015707963267948967);
    EXPECT_EQ(Angle(0.5, Angle::Turns).radians(), kPi);
    EXPECT_EQ(Angle(1.25, 7).radians(), 1.25);  // unknown unit: radians
    EXPECT_EQ(rad(1.25).value(7), 1.25);
    Angle a;
    a.setValue(180, Angle::Degrees);
    EXPECT_EQ(a.radians(), 180 * 0.017453292519943295);
}

TEST(Angles, ComparisonsTreatTheCircleAsClosed)
{
    using namespace test_angles_detail;
    // Equality compares wrapped positions: 0 equals 2π and −π/2 equals 3π/2. Two values 1e-14
    // apart are still unequal, so wrapping is the only tolerance.
    EXPECT_TRUE(rad(0) == rad(kTwoPi));
    EXPECT_TRUE(rad(-kPi / 2) == rad(3 * kPi / 2));
    EXPECT_FALSE(rad(0.1) == rad(0.1 + 1e-14));
    EXPECT_TRUE(rad(0.1) != rad(0.1 + 1e-14));
    // Ordering also uses wrapped positions: −0.1 becomes 2π−0.1, which is greater than 0.1.
    EXPECT_TRUE(rad(-0.1) > rad(0.1));
    EXPECT_TRUE(rad(0.1) < rad(-0.1));
    EXPECT_TRUE(rad(0) <= rad(kTwoPi));
    EXPECT_TRUE(rad(kTwoPi) >= rad(0));
    // equalsWithin measures across the wrap: 0.001 and 2π−0.001 are 0.002 apart, inside 0.01.
    EXPECT_TRUE(rad(0.001).equalsWithin(rad(kTwoPi - 0.001), rad(0.01)));
    EXPECT_FALSE(rad(0.001).equalsWithin(rad(0.1), rad(0.01)));
}

TEST(Angles, Normalisation)
{
    using namespace test_angles_detail;
    // Inputs just above 2π and at 4π give 2π rather than 0, while −2π gives 0, so the unsigned
    // upper bound can be reached. −π stays −π in signed form.
    struct Case {
        double in, unsignedOut, signedOut;
    } cases[] = {
        {-kPi / 2, 3 * kPi / 2, -kPi / 2}, {kTwoPi + 1e-15, kTwoPi, 0.0}, {4 * kPi, kTwoPi, 0.0},
        {5 * kPi, kPi, kPi},                {-kTwoPi, 0.0, 0.0},          {3 * kPi / 2, 3 * kPi / 2, -kPi / 2},
        {-kPi, kPi, -kPi},                   {3 * kPi, kPi, kPi},          {-0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rad(c.in).normalized().radians(), c.unsignedOut, 1e-14) << c.in;
        EXPECT_NEAR(rad(c.in).normalizedSigned().radians(), c.signedOut, 1e-14) << c.in;
    }
    // Exact results the relative tests promise.
    EXPECT_EQ(rad(kTwoPi + 1e-15).normalized().radians(), kTwoPi);
    EXPECT_EQ(rad(4 * kPi).normalized().radians(), kTwoPi);
    EXPECT_EQ(rad(-kTwoPi).normalized().radians(), 0.0);
    EXPECT_EQ(rad(-kPi).normalizedSigned().radians(), -kPi);
    // Negative zero comes out as positive zero.
    EXPECT_FALSE(std::signbit(rad(-0.0).normalized().radians()));
}

TEST(Angles, NormalisationOfHugeAndNonFiniteValuesEnds)
{
    using namespace test_angles_detail;
    const double inf = std::numeric_limits<double>::infinity();
    // Infinities and NaN must end as NaN. Finite values, even 1e300, must land in range and stay
    // congruent to the input modulo 2π within 1e-9.
    for (double x : {inf, -inf, std::nan(""), 1e300, -1e300, 1e17, -3e9}) {
        double n = rad(x).normalized().radians();
        double s = rad(x).normalizedSigned().radians();
        if (std::isfinite(x)) {
            EXPECT_GE(n, 0.0) << x;
            EXPECT_LE(n, kTwoPi) << x;
            EXPECT_GE(s, -kPi) << x;
            EXPECT_LE(s, kPi) << x;
            EXPECT_NEAR(std::remainder(n - std::fmod(x, kTwoPi), kTwoPi), 0.0, 1e-9) << x;
        } else {
            EXPECT_TRUE(std::isnan(n)) << x;
            EXPECT_TRUE(std::isnan(s)) << x;
        }
        // Everything built on normalisation ends too.
        (void)rad(x).normalizedTo();
        (void)rad(x).snappedTo45();
        (void)rad(x).quadrant();
        (void)rad(x).distanceTo(rad(1));
        (void)(rad(x) == rad(1));
    }
    // A range without width has one answer.
    EXPECT_EQ(rad(1).normalizedToRange(5, 5).radians(), 5.0);
}

TEST(Angles, FixedRanges)
{
    using namespace test_angles_detail;
    // 3π/2 maps to π/2. In the left and lower halves, 0.1 moves by half a turn to π+0.1.
    EXPECT_NEAR(rad(3 * kPi / 2).normalizedTo().radians(), kPi / 2, 1e-15);
    EXPECT_EQ(rad(kPi).normalizedToRightHalf().radians(), 0.0);
    EXPECT_NEAR(rad(0.1).normalizedToLeftHalf().radians(), kPi + 0.1, 1e-15);
    EXPECT_NEAR(rad(0.1).normalizedToLowerHalf().radians(), kPi + 0.1, 1e-15);
    EXPECT_EQ(rad(kPi / 2 + 1e-6).normalizedToLeftHalf().radians(), kPi / 2);  // snapped to the bound
}

TEST(Angles, SnapBisectDistanceQuadrant)
{
    using namespace test_angles_detail;
    // Each input snaps to the nearest multiple of π/4: 0.39 lies below π/8 and snaps to 0, while
    // 0.4 snaps to π/4. Exactly −π/8 goes to 0, and both 3.0 and −3.0 go to +π.
    struct Snap {
        double in, out;
    } snaps[] = {
        {0.39, 0.0}, {0.4, 0.7853981633974483}, {-0.39269908169872414, 0.0}, {3.0, kPi}, {-3.0, kPi},
        {1.5, kPi / 2}, {-2.0, -2.356194490192345}, {-1.0, -0.7853981633974483}, {2.0, 2.356194490192345},
    };
    for (const Snap& s : snaps)
        EXPECT_EQ(rad(s.in).snappedTo45().radians(), s.out) << s.in;

    // Distance takes the short way round: 0.1 to 2π−0.1 is 0.2, not 2π−0.2.
    EXPECT_NEAR(rad(0.1).distanceTo(rad(kTwoPi - 0.1)).radians(), 0.2, 1e-15);
    EXPECT_EQ(rad(0).distanceTo(rad(kPi)).radians(), kPi);
    // The bisector of 0.1 and 2π−0.1 is reported as 2π, not 0.
    EXPECT_EQ(rad(0.1).bisector(rad(kTwoPi - 0.1)).radians(), kTwoPi);
    EXPECT_EQ(rad(0).bisector(rad(kPi / 2)).radians(), kPi / 4);

    // Quadrants are numbered 1 to 4 from 0, and each bound belongs to the quadrant it starts.
    // −1e-5 wraps into quadrant 4, and NaN gives 0.
    struct Quad {
        double in;
        int q;
    } quads[] = {{0, 1}, {kPi / 2, 2}, {kPi, 3}, {3 * kPi / 2, 4}, {kTwoPi - 1e-5, 4}, {-1e-5, 4}, {1e-5, 1}};
    for (const Quad& q : quads)
        EXPECT_EQ(rad(q.in).quadrant(), q.q) << q.in;
    EXPECT_EQ(rad(std::nan("")).quadrant(), 0);
}

TEST(Angles, ArithmeticOfTurnsAndFactors)
{
    using namespace test_angles_detail;
    // π is half a turn, so half times half gives a quarter turn (π/2) and half over half gives one
    // turn (2π). Subtraction is not wrapped.
    EXPECT_EQ((rad(kPi) * rad(kPi)).radians(), kPi / 2);
    EXPECT_EQ((rad(kPi) / rad(kPi)).radians(), kTwoPi);
    EXPECT_EQ((rad(1) - rad(3)).radians(), -2.0);  // not normalised
    EXPECT_EQ(rad(1).unary().radians(), -1.0);

    using qor::core::Angle;
    Angle pi = Angle::pi();
    EXPECT_EQ((pi * pi).radians(), kPi / 2);
    EXPECT_EQ((pi * 2.0).radians(), kTwoPi);
    EXPECT_EQ((pi / 2.0).radians(), kPi / 2);
    // Unit 2 reads as degrees, as the doubled value's degrees() shows. Unit 1 below reads as
    // radians.
    Angle a(90, 2);
    a *= 2.0;
    EXPECT_EQ(a.degrees(), 180.0);
    a /= pi;  // half a turn divided by half a turn is one whole turn
    EXPECT_EQ(a.radians(), kTwoPi);
    a -= Angle(1, 1);
    EXPECT_EQ(a.radians(), kTwoPi - 1);
}

TEST(Angles, ClientFormOwnsItsValue)
{
    using qor::core::Angle;
    // The copy keeps its own value, so changing b leaves a at 1.0.
    Angle a(1.0, 1);
    Angle b(a);
    b += Angle(1.0, 1);
    EXPECT_EQ(a.radians(), 1.0);
    EXPECT_EQ(b.radians(), 2.0);
    a = a;  // self-assignment leaves it alone
    EXPECT_EQ(a.radians(), 1.0);
    Angle c = qor::core::wrapAngle(qor::geo::Angle(3, 1));
    EXPECT_NE(qor::core::implPointer(c), nullptr);
    EXPECT_EQ(qor::core::implPointer(c)->radians(), 3.0);
    EXPECT_TRUE(Angle(-1, 1).normalized() == Angle(6.283185307179586 - 1, 1));
    EXPECT_EQ(Angle(0.4, 1).snappedTo45().radians(), 0.7853981633974483);
    // The tolerance turns the tiny double result of cos(π/2) into exactly 0.
    EXPECT_EQ(Angle(1.5707963267948966, 1).cos(1e-10), 0.0);
}
