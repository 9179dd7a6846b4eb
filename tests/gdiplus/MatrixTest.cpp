// Matrix: element order, composition orders, inversion and point transforms.
#include <cmath>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

// Checks Matrix by reading its six elements back and by sending points through it. One helper
// compares all the elements within 1e-4, the other returns the transformed point, and the tests
// combine them to show composition order, inversion and the difference between points and vectors.
// Each test builds its own matrices, so the tests share no state and can run in any order.
void ExpectElements(const Matrix& m, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    REAL e[6];
    // A failed ASSERT returns from this helper only, before the unset array is compared; the
    // calling test goes on.
    ASSERT_EQ(Ok, m.GetElements(e));
    const REAL want[6] = {m11, m12, m21, m22, dx, dy};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(want[i], e[i], 1e-4) << "element " << i;
}

// The point is taken by value, so the caller's copy stays as it was and calls can be nested.
PointF Apply(const Matrix& m, PointF p)
{
    m.TransformPoints(&p);
    return p;
}

} // namespace

TEST(Matrix, ElementsAndIdentity)
{
    Matrix identity;
    EXPECT_TRUE(identity.IsIdentity());
    ExpectElements(identity, 1, 0, 0, 1, 0, 0);
    // Six different values, so that two swapped elements would show. The point (1, 1) gives 1+3+5
    // = 9 and 2+4+6 = 12.
    Matrix m(1, 2, 3, 4, 5, 6);
    EXPECT_FALSE(m.IsIdentity());
    ExpectElements(m, 1, 2, 3, 4, 5, 6);
    EXPECT_FLOAT_EQ(5, m.OffsetX());
    EXPECT_FLOAT_EQ(6, m.OffsetY());
    // x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy
    PointF p = Apply(m, PointF(1, 1));
    EXPECT_FLOAT_EQ(9, p.X);
    EXPECT_FLOAT_EQ(12, p.Y);
    EXPECT_EQ(Ok, m.SetElements(2, 0, 0, 2, 1, 1));
    ExpectElements(m, 2, 0, 0, 2, 1, 1);
    EXPECT_EQ(Ok, m.Reset());
    EXPECT_TRUE(m.IsIdentity());
}

// Prepend applies the new operation first, append applies it last.
TEST(Matrix, CompositionOrders)
{
    struct Case {
        const char* name;
        void (*build)(Matrix&);
        PointF in, out;
    };
    // With the scale prepended, (1, 1) becomes (2, 2) and then (12, 2); appended, it first moves
    // to (11, 1) and then doubles to (22, 2).
    const Case cases[] = {
        {"scale prepended to a translation", [](Matrix& m) { m.Translate(10, 0); m.Scale(2, 2); }, {1, 1}, {12, 2}},
        {"scale appended to a translation",
         [](Matrix& m) { m.Translate(10, 0); m.Scale(2, 2, MatrixOrderAppend); }, {1, 1}, {22, 2}},
        {"rotation by 90 degrees turns x into y", [](Matrix& m) { m.Rotate(90); }, {1, 0}, {0, 1}},
        {"rotation about a point keeps the point", [](Matrix& m) { m.RotateAt(90, PointF(5, 5)); }, {5, 5}, {5, 5}},
        {"rotation about a point", [](Matrix& m) { m.RotateAt(90, PointF(5, 5)); }, {6, 5}, {5, 6}},
        {"appended rotation about a point",
         [](Matrix& m) { m.Translate(1, 0); m.RotateAt(90, PointF(5, 5), MatrixOrderAppend); }, {5, 5}, {5, 6}},
        {"shear moves x by y", [](Matrix& m) { m.Shear(0.5f, 0); }, {0, 2}, {1, 2}},
        {"multiply prepended",
         [](Matrix& m) { m.Translate(10, 0); Matrix s(2, 0, 0, 2, 0, 0); m.Multiply(&s); }, {1, 1}, {12, 2}},
        {"multiply appended",
         [](Matrix& m) { m.Translate(10, 0); Matrix s(2, 0, 0, 2, 0, 0); m.Multiply(&s, MatrixOrderAppend); },
         {1, 1}, {22, 2}},
    };
    for (const Case& c : cases) {
        Matrix m;
        c.build(m);
        // build returns nothing, so a failed step shows only in the status the matrix keeps.
        EXPECT_EQ(Ok, m.GetLastStatus()) << c.name;
        PointF p = Apply(m, c.in);
        EXPECT_NEAR(c.out.X, p.X, 1e-4) << c.name;
        EXPECT_NEAR(c.out.Y, p.Y, 1e-4) << c.name;
    }
}

TEST(Matrix, InvertAndItsFailure)
{
    Matrix m;
    m.Translate(3, 4);
    m.Rotate(30);
    m.Scale(2, 0.5f);
    EXPECT_TRUE(m.IsInvertible());
    Matrix* inverse = m.Clone();
    ASSERT_NE(nullptr, inverse);
    EXPECT_TRUE(inverse->Equals(&m));
    EXPECT_EQ(Ok, inverse->Invert());
    EXPECT_FALSE(inverse->Equals(&m));
    PointF p = Apply(*inverse, Apply(m, PointF(7, -2)));
    EXPECT_NEAR(7, p.X, 1e-4);
    EXPECT_NEAR(-2, p.Y, 1e-4);
    // Multiply prepends by default: m is applied first and its inverse second, which must cancel
    // to the identity.
    inverse->Multiply(&m);
    ExpectElements(*inverse, 1, 0, 0, 1, 0, 0);
    // The caller owns what Clone returns.
    delete inverse;

    // The determinant is 1*4 - 2*2 = 0, so no inverse exists.
    Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(InvalidParameter, singular.Invert());
    ExpectElements(singular, 1, 2, 2, 4, 0, 0);  // left unchanged
    // Reading the status also resets it, so the order of these two checks matters.
    EXPECT_EQ(InvalidParameter, singular.GetLastStatus());
    EXPECT_EQ(Ok, singular.GetLastStatus());
}

TEST(Matrix, PointsVectorsAndParallelograms)
{
    Matrix m(2, 0, 0, 3, 10, 20);
    PointF pts[2] = {{1, 1}, {2, 2}};
    EXPECT_EQ(Ok, m.TransformPoints(pts, 2));
    EXPECT_EQ(PointF(12, 23), pts[0]);
    EXPECT_EQ(PointF(14, 26), pts[1]);
    PointF vec(1, 1);
    EXPECT_EQ(Ok, m.TransformVectors(&vec));  // no translation for vectors
    EXPECT_EQ(PointF(2, 3), vec);
    Point ipt(1, 1);
    EXPECT_EQ(Ok, m.TransformPoints(&ipt));
    EXPECT_EQ(Point(12, 23), ipt);
    Point ivec(1, 2);
    m.TransformVectors(&ivec);
    EXPECT_EQ(Point(2, 6), ivec);

    // A rectangle onto a parallelogram: upper-left, upper-right, lower-left.
    const PointF plg[3] = {{100, 100}, {300, 100}, {150, 200}};
    // The fourth corner follows from the three given: (300, 100) + (150, 200) - (100, 100) = (350,
    // 200).
    Matrix map(RectF(0, 0, 10, 10), plg);
    EXPECT_EQ(Ok, map.GetLastStatus());
    PointF corner = Apply(map, PointF(10, 10));
    EXPECT_NEAR(350, corner.X, 1e-3);
    EXPECT_NEAR(200, corner.Y, 1e-3);
    const Point iplg[3] = {{0, 0}, {20, 0}, {0, 20}};
    Matrix imap(Rect(0, 0, 10, 10), iplg);
    corner = Apply(imap, PointF(5, 5));
    EXPECT_NEAR(10, corner.X, 1e-3);
    EXPECT_NEAR(10, corner.Y, 1e-3);
}
