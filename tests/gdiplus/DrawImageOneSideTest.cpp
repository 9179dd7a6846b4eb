// A rectangle-to-rectangle image draw that changes only one side's size is scaled like any other
// (libgdiplus alone draws it unscaled).
#include "WrapperTestSupport.h"

using namespace wrapper_test;

namespace {

// 32 x 32 in quadrants: red top-left, blue top-right, green bottom-left, black bottom-right.
void PaintQuadrants(Bitmap& image)
{
    for (INT y = 0; y < 32; ++y)
        for (INT x = 0; x < 32; ++x)
            image.SetPixel(x, y, Color(x < 16 ? (y < 16 ? Red : Green) : (y < 16 ? Blue : Black)));
}

} // namespace

TEST(Graphics, DrawImageScalesWhenOnlyOneSideChanges)
{
    Bitmap image(32, 32, PixelFormat32bppARGB);
    PaintQuadrants(image);
    const struct {
        RectF dest;
        RectF source;
    } cases[] = {
        {RectF(0, 0, 64, 32), RectF(0, 0, 32, 32)},   // wider only
        {RectF(0, 0, 32, 64), RectF(0, 0, 32, 32)},   // taller only
        {RectF(0, 0, 16, 32), RectF(0, 0, 32, 32)},   // narrower only
        {RectF(0, 0, 64, 64), RectF(0, 0, 32, 32)},   // both sides (libgdiplus does this itself)
    };
    for (const auto& c : cases) {
        for (bool integer : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.dest.Width << " x " << c.dest.Height << (integer ? " int" : ""));
            Canvas canvas(80, 80);
            canvas.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
            const Status s = integer
                ? canvas.graphics.DrawImage(&image, Rect(0, 0, INT(c.dest.Width), INT(c.dest.Height)), 0, 0, 32, 32,
                                            UnitPixel)
                : canvas.graphics.DrawImage(&image, c.dest, c.source.X, c.source.Y, c.source.Width, c.source.Height,
                                            UnitPixel);
            EXPECT_EQ(Ok, s);
            const INT w = INT(c.dest.Width), h = INT(c.dest.Height);
            // the middle of each quadrant of the destination
            EXPECT_COLOR(Red, canvas.At(w / 4, h / 4));
            EXPECT_COLOR(Blue, canvas.At(3 * w / 4, h / 4));
            EXPECT_COLOR(Green, canvas.At(w / 4, 3 * h / 4));
            EXPECT_COLOR(Black, canvas.At(3 * w / 4, 3 * h / 4));
            // nothing beyond the destination
            EXPECT_COLOR(White, canvas.At(w + 2, h / 4));
            EXPECT_COLOR(White, canvas.At(w / 4, h + 2));
        }
    }
}

TEST(Graphics, DrawImageOneSideKeepsTheTransformAndPartOfTheSource)
{
    Bitmap image(32, 32, PixelFormat32bppARGB);
    PaintQuadrants(image);
    Canvas canvas(80, 80);
    Graphics& g = canvas.graphics;
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    g.TranslateTransform(10, 5);
    // the right half (16 x 32) onto 64 x 32: wider only
    EXPECT_EQ(Ok, g.DrawImage(&image, RectF(0, 0, 64, 32), 16, 0, 16, 32, UnitPixel));
    EXPECT_COLOR(Blue, canvas.At(10 + 32, 5 + 8));
    EXPECT_COLOR(Black, canvas.At(10 + 32, 5 + 24));
    EXPECT_COLOR(White, canvas.At(5, 10));
    EXPECT_COLOR(White, canvas.At(10 + 66, 10));
    Matrix after;
    g.GetTransform(&after);
    REAL m[6];
    after.GetElements(m);
    EXPECT_FLOAT_EQ(10, m[4]);
    EXPECT_FLOAT_EQ(5, m[5]);
}

// An image drawn onto a parallelogram of three points goes where the world transform takes the
// points (libgdiplus alone draws it at the points as given), as under no transform at the points
// the transform maps them to: a tile of a print is drawn through a translation.
TEST(Graphics, DrawImageAtThreePointsFollowsTheWorldTransform)
{
    Bitmap image(32, 32, PixelFormat32bppARGB);
    PaintQuadrants(image);
    const PointF points[3] = {PointF(60, 50), PointF(92, 54), PointF(58, 82)};
    struct Move {
        REAL dx, dy, scale;
    };
    for (const InterpolationMode mode :
         {InterpolationModeHighQualityBicubic, InterpolationModeHighQuality, InterpolationModeBilinear,
          InterpolationModeNearestNeighbor})
        for (const Move move : {Move{-50, -40, 1}, Move{-45.5f, -30.25f, 1}, Move{-100, -90, 2}}) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << ", by " << move.dx << ", " << move.dy
                                              << " at " << move.scale);
            Canvas moved(80, 80), plain(80, 80);
            moved.graphics.SetInterpolationMode(mode);
            plain.graphics.SetInterpolationMode(mode);
            moved.graphics.TranslateTransform(move.dx, move.dy);
            moved.graphics.ScaleTransform(move.scale, move.scale);
            EXPECT_EQ(Ok, moved.graphics.DrawImage(&image, points, 3));
            Matrix world;
            moved.graphics.GetTransform(&world);
            PointF mapped[3] = {points[0], points[1], points[2]};
            world.TransformPoints(mapped, 3);
            EXPECT_EQ(Ok, plain.graphics.DrawImage(&image, mapped, 3));
            // the transform is left as it was
            REAL m[6];
            world.GetElements(m);
            EXPECT_FLOAT_EQ(move.dx, m[4]);
            // drawn where the mapped points are, and exactly as drawn there with no transform
            EXPECT_NE(White, moved.At(INT(mapped[0].X) + 4, INT(mapped[0].Y) + 6));
            INT differ = 0;
            for (INT y = 0; y < 80; ++y)
                for (INT x = 0; x < 80; ++x)
                    differ += moved.At(x, y) != plain.At(x, y);
            EXPECT_EQ(0, differ);
        }
}
