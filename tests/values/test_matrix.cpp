/*
 * Checks the geo, client (core) and host-bridge (aip) transform matrices: y-negating translation,
 * rotation and post-operations, inversion with singular and aliased outputs, exact comparisons,
 * and the host RealMatrix round trip. The geo form is the base value. The core form is built from
 * it and wraps an implementation, and the test reaches that implementation through
 * transformMatrixImpl. expectMatrix compares all six fields exactly, so each expected value is a
 * precise result, not an approximation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "aip/qoraipTransformMatrix.h"
#include "core/qorcoreTransformMatrix.h"
#include "geo/qorgeoTransformMatrix.h"

namespace test_matrix_detail {
// EXPECT_EQ treats -0.0 and 0.0 as equal, so where the sign of a zero matters the tests check it
// separately with std::signbit.
void expectMatrix(const qor::geo::TransformMatrix& m, double a, double b, double c, double d, double tx, double ty)
{
    EXPECT_EQ(m.a, a);
    EXPECT_EQ(m.b, b);
    EXPECT_EQ(m.c, c);
    EXPECT_EQ(m.d, d);
    EXPECT_EQ(m.tx, tx);
    EXPECT_EQ(m.ty, ty);
}
}  // namespace test_matrix_detail

TEST(Matrix, TranslationScaleRotation)
{
    using test_matrix_detail::expectMatrix;
    using qor::geo::TransformMatrix;
    TransformMatrix t;
    t.setTranslation(10, 20);
    // A translation of (10, 20) is stored with ty = -20, because setTranslation negates the y it
    // is given.
    expectMatrix(t, 1, 0, 0, 1, 10, -20);

    TransformMatrix r;
    r.setRotation(qor::geo::Angle(3.141592653589793 / 2, 1));
    expectMatrix(r, 0, 1, -1, 0, 0, 0);
    r.setTranslation(1, 1);
    r.setScale(2, 3);
    // setScale replaces only the diagonal. The rotation's b = 1 and c = -1 survive, and the
    // earlier translation stays at (1, -1).
    expectMatrix(r, 2, 1, -1, 3, 1, -1);

    TransformMatrix ps;
    ps.postTranslate(5, 5);
    ps.postScale(2, 2);
    // The scale is applied after the translation, so the translation (5, -5) is doubled to (10,
    // -10).
    expectMatrix(ps, 2, 0, 0, 2, 10, -10);
    // (1, 1) maps to (12, -8): translation first, scale second.
    EXPECT_EQ(ps.a * 1 + ps.c * 1 + ps.tx, 12);
    EXPECT_EQ(ps.b * 1 + ps.d * 1 + ps.ty, -8);
}

TEST(Matrix, InversionAndSingularity)
{
    using test_matrix_detail::expectMatrix;
    using qor::geo::TransformMatrix;
    // The out matrix is filled with 9s beforehand, so every field the inversion writes shows.
    TransformMatrix inv(9, 9, 9, 9, 9, 9);
    // The inverse of scale (2, 4) with translation (6, 8) is a = 1/2, d = 1/4, tx = −6·0.5 = −3
    // and ty = −8·0.25 = −2. The off-diagonal terms come out as negative zeros.
    EXPECT_TRUE(TransformMatrix(2, 0, 0, 4, 6, 8).invert(inv));
    expectMatrix(inv, 0.5, -0.0, -0.0, 0.25, -3, -2);
    EXPECT_TRUE(std::signbit(inv.b));

    TransformMatrix nearlySingular(5e-7, 0, 0, 1, 0, 0);
    // A determinant of 5e-7 already counts as singular, so invert refuses a matrix that plain
    // division could still invert.
    EXPECT_TRUE(nearlySingular.isSingular());
    EXPECT_FALSE(nearlySingular.invert(inv));
    expectMatrix(inv, 1, 0, 0, 1, 0, 0);  // the geo out matrix is the identity

    qor::core::TransformMatrix coreSingular(nearlySingular);
    qor::core::TransformMatrix out(TransformMatrix(7, 7, 7, 7, 7, 7));
    // The core wrapper refuses the same singular matrix. Unlike the geo form, it leaves its out
    // matrix as it was.
    EXPECT_FALSE(coreSingular.invert(out));
    EXPECT_EQ(out.a, 7);  // the client out matrix keeps its values
    EXPECT_EQ(out.ty, 7);
    // After a failed call the same out matrix still takes a later successful inverse.
    EXPECT_TRUE(qor::core::TransformMatrix(TransformMatrix(2, 0, 0, 4, 6, 8)).invert(out));
    EXPECT_EQ(out.tx, -3);
}

TEST(Matrix, InvertingIntoItselfGivesTheInverse)
{
    using test_matrix_detail::expectMatrix;
    qor::geo::TransformMatrix m(2, 0, 0, 4, 6, 8);
    // Passing the receiver as its own out matrix gives exactly the inverse a separate out matrix
    // would get, in both the geo and the core form.
    EXPECT_TRUE(m.invert(m));
    expectMatrix(m, 0.5, -0.0, -0.0, 0.25, -3, -2);

    qor::core::TransformMatrix client(qor::geo::TransformMatrix(2, 0, 0, 4, 6, 8));
    EXPECT_TRUE(client.invert(client));
    EXPECT_EQ(client.a, 0.5);
    EXPECT_EQ(client.tx, -3);
    EXPECT_EQ(client.ty, -2);
}

TEST(Matrix, ExactComparisons)
{
    using qor::geo::TransformMatrix;
    // isIdentity is exact: a tx of only 1e-12 already makes it false.
    EXPECT_FALSE(TransformMatrix(1, 0, 0, 1, 1e-12, 0).isIdentity());
    EXPECT_TRUE(TransformMatrix().isIdentity());
    double nan = std::nan("");
    // NaN never compares equal, so two field-for-field identical matrices holding a NaN are
    // unequal under == and unequal under !=.
    EXPECT_FALSE(TransformMatrix(nan, 0, 0, 1, 0, 0) == TransformMatrix(nan, 0, 0, 1, 0, 0));
    EXPECT_TRUE(TransformMatrix(nan, 0, 0, 1, 0, 0) != TransformMatrix(nan, 0, 0, 1, 0, 0));
}

TEST(Matrix, ClientFormCachesAndHostRoundTrip)
{
    qor::core::TransformMatrix m;
    m.tx = 3;  // written directly
    // postScale starts from the directly written tx of 3 and doubles it to 6.
    m.postScale(2, 2);
    EXPECT_EQ(m.a, 2);
    EXPECT_EQ(m.tx, 6);
    qor::core::TransformMatrix n(m);
    // Both factors scale by 2 and translate by 6: x → 2(2x + 6) + 6 = 4x + 18, hence a = 4 and tx
    // = 18. The right-hand m is unchanged.
    n *= m;
    EXPECT_EQ(n.a, 4);
    EXPECT_EQ(n.tx, 18);
    EXPECT_EQ(m.tx, 6);
    qor::core::TransformMatrix p = m * m;
    EXPECT_TRUE(p == n);
    // a·d − b·c = 2·2 − 0·0 = 4.
    EXPECT_EQ(m.determinant(), 4);

    qor::core::TransformMatrix rot;
    // Angle(90, 2) gives the same quarter turn that Angle(π/2, 1) gives above.
    rot.setRotation(qor::core::Angle(90, 2));
    EXPECT_EQ(rot.a, 0);
    EXPECT_EQ(rot.c, -1);

    RealMatrix host{1, 2, 3, 4, 5, 6};
    qor::aip::TransformMatrix h(host);
    RealMatrix back{};
    // The host record's six fields come back in the same order and with the same values.
    h.toHostMatrix(back);
    EXPECT_EQ(back.a, 1);
    EXPECT_EQ(back.ty, 6);
    // The wrapped core value has its own implementation. Writing ty = 60 reaches
    // transformMatrixImpl, while the aip source keeps 6.
    qor::core::TransformMatrix wrapped = qor::core::wrapTransformMatrix(h);
    wrapped.ty = 60;
    EXPECT_EQ(qor::core::transformMatrixImpl(wrapped)->ty, 60);
    EXPECT_EQ(h.ty, 6);  // the wrapped value is a copy
}
