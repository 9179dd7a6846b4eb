// Brushes: solid, hatch, texture and gradient fills checked by pixels, their settings read back,
// and clones of their own kind.
#include "gdiplus/WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

// An ARGB value holds alpha in its top byte, then red, green and blue, so each helper shifts its
// channel down and masks off the rest: 0xFFFF7F7F gives red 255, green 127 and blue 127. The
// results are ints, so tests can compare them with ranges and tolerances.
int RedOf(ARGB c) { return int((c >> 16) & 0xFF); }
int GreenOf(ARGB c) { return int((c >> 8) & 0xFF); }
int BlueOf(ARGB c) { return int(c & 0xFF); }

// 2 x 2: red and blue on the first row, blue and red on the second.
void PaintChecker(Bitmap& b)
{
    // A pixel is red where x + y is even and blue where it is odd. That still holds when the tile
    // repeats unflipped from the origin, so the expected colour at any canvas pixel follows from
    // its coordinates.
    b.SetPixel(0, 0, Color{Red});
    b.SetPixel(1, 0, Color{Blue});
    b.SetPixel(0, 1, Color{Blue});
    b.SetPixel(1, 1, Color{Red});
}

} // namespace

TEST(Brush, ClonesKeepTheirKind)
{
    // The tile stays unpainted because this test looks at the kind of each brush and fills
    // nothing.
    Bitmap tile(2, 2, PixelFormat32bppPARGB);
    const PointF tri[] = {{0, 0}, {10, 0}, {5, 10}};
    SolidBrush solid(Color{Red});
    HatchBrush hatch(HatchStyleCross, Color{Black}, Color{White});
    TextureBrush texture(&tile);
    LinearGradientBrush linear(PointF(0, 0), PointF(10, 0), Color{Red}, Color{Blue});
    PathGradientBrush path(tri, 3);
    // Each brush is held as a Brush pointer beside its expected type, so GetType and Clone are
    // called through the base class.
    const struct {
        Brush* brush;
        BrushType type;
    } cases[] = {{&solid, BrushTypeSolidColor},
                 {&hatch, BrushTypeHatchFill},
                 {&texture, BrushTypeTextureFill},
                 {&linear, BrushTypeLinearGradient},
                 {&path, BrushTypePathGradient}};
    for (const auto& c : cases) {
        EXPECT_EQ(Ok, c.brush->GetLastStatus()) << c.type;
        EXPECT_EQ(c.type, c.brush->GetType());
        Brush* clone = c.brush->Clone();
        // ASSERT leaves the test on failure, so a null clone is not dereferenced below.
        ASSERT_NE(nullptr, clone);
        EXPECT_EQ(c.type, clone->GetType());
        // The type value does not show which C++ class the clone has. The casts check that Clone
        // built the matching wrapper class, whose own members a caller would need after casting
        // down.
        switch (c.type) {
        case BrushTypeSolidColor: EXPECT_NE(nullptr, dynamic_cast<SolidBrush*>(clone)); break;
        case BrushTypeHatchFill: EXPECT_NE(nullptr, dynamic_cast<HatchBrush*>(clone)); break;
        case BrushTypeTextureFill: EXPECT_NE(nullptr, dynamic_cast<TextureBrush*>(clone)); break;
        case BrushTypeLinearGradient: EXPECT_NE(nullptr, dynamic_cast<LinearGradientBrush*>(clone)); break;
        case BrushTypePathGradient: EXPECT_NE(nullptr, dynamic_cast<PathGradientBrush*>(clone)); break;
        }
        // The clone belongs to the caller and is released through the base pointer; the originals
        // live on the stack.
        delete clone;
    }
}

TEST(SolidBrush, ColourAndFill)
{
    SolidBrush brush(Color(0x80FF0000));
    Color colour;
    EXPECT_EQ(Ok, brush.GetColor(&colour));
    EXPECT_EQ(0x80FF0000u, colour.GetValue());
    EXPECT_EQ(Ok, brush.SetColor(Color{Blue}));
    brush.GetColor(&colour);
    EXPECT_EQ(Blue, colour.GetValue());
    // A null output pointer must come back as a status and not be written through.
    EXPECT_EQ(InvalidParameter, brush.GetColor(nullptr));

    Canvas c(20, 20);
    SolidBrush half(Color(0x80FF0000));
    c.graphics.FillRectangle(&half, 0, 0, 10, 20);
    // Alpha 0x80 is 128 of 255. Red stays 255 over white, while green and blue keep 255 - 128 =
    // 127, which is 0x7F. The fill covers columns 0 to 9, so column 15 below still has the
    // background.
    EXPECT_COLOR_NEAR(0xFFFF7F7F, c.At(5, 5), 2);  // half red over white
    EXPECT_COLOR(White, c.At(15, 5));
}

TEST(HatchBrush, TwoColourPattern)
{
    HatchBrush brush(HatchStyleVertical, Color{Black}, Color{White});
    EXPECT_EQ(HatchStyleVertical, brush.GetHatchStyle());
    Color fore, back;
    EXPECT_EQ(Ok, brush.GetForegroundColor(&fore));
    EXPECT_EQ(Ok, brush.GetBackgroundColor(&back));
    EXPECT_EQ(Black, fore.GetValue());
    EXPECT_EQ(White, back.GetValue());
    // The background is neither of the hatch colours, so a pixel the brush left untouched would
    // still be red and lower the count in the last check.
    Canvas c(32, 32, Red);
    c.graphics.FillRectangle(&brush, 0, 0, 32, 32);
    // One row crosses the vertical lines, so it must hold pixels that are not white as well as
    // pixels that are not black. The exact spacing of the lines is not tested.
    EXPECT_GT(c.CountNot(Rect(0, 16, 32, 1), White), 0);
    EXPECT_GT(c.CountNot(Rect(0, 16, 32, 1), Black), 0);
    EXPECT_EQ(32 * 32, c.CountNot(Rect(0, 0, 32, 32), Red));  // covered everywhere
}

TEST(TextureBrush, TilesTransformsAndAttributes)
{
    Bitmap checker(2, 2, PixelFormat32bppARGB);
    PaintChecker(checker);
    TextureBrush brush(&checker, WrapModeTile);
    EXPECT_EQ(WrapModeTile, brush.GetWrapMode());
    Canvas c(40, 40);
    c.graphics.FillRectangle(&brush, 0, 0, 40, 40);
    EXPECT_COLOR(Red, c.At(0, 0));
    EXPECT_COLOR(Blue, c.At(1, 0));
    EXPECT_COLOR(Red, c.At(2, 0));  // tiled
    // Column 3 and row 3 both wrap to 1 in a tile of two, and checker pixel (1, 1) is red.
    EXPECT_COLOR(Red, c.At(3, 3));

    EXPECT_EQ(Ok, brush.ScaleTransform(10, 10));  // 10 x 10 blocks, smoothed bilinearly
    Matrix m;
    EXPECT_EQ(Ok, brush.GetTransform(&m));
    EXPECT_FALSE(m.IsIdentity());
    c.graphics.FillRectangle(&brush, 0, 0, 40, 40);
    // The samples sit in the middle of the enlarged blocks, where smoothing mixes in the least of
    // the neighbouring colour; the wide tolerance takes up the rest. Column 25 falls in the third
    // block, which wraps back to the first and is red.
    EXPECT_COLOR_NEAR(Red, c.At(5, 5), 40);
    EXPECT_COLOR_NEAR(Blue, c.At(15, 5), 40);
    EXPECT_COLOR_NEAR(Red, c.At(25, 5), 40);
    EXPECT_COLOR_NEAR(Red, c.At(15, 15), 40);
    // Append applies the move after the scaling, so the pattern shifts by 10 canvas pixels, one
    // block, and (15, 5) shows what was at (5, 5). Prepended, the move would be scaled to 100
    // pixels, five whole periods of 20, and the pixel would stay blue.
    brush.TranslateTransform(10, 0, MatrixOrderAppend);
    c.graphics.FillRectangle(&brush, 0, 0, 40, 40);
    EXPECT_COLOR_NEAR(Red, c.At(15, 5), 40);
    EXPECT_EQ(Ok, brush.ResetTransform());
    brush.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    Matrix twice(2, 0, 0, 2, 0, 0);
    // SetTransform replaces the matrix, so the earlier scale and move leave no trace. The zero
    // rotation changes nothing and the multiplication doubles the scale again: 2 x 2 = 4 in
    // element 0, the horizontal scale.
    EXPECT_EQ(Ok, brush.SetTransform(&twice));
    brush.RotateTransform(0);
    brush.MultiplyTransform(&twice);
    brush.GetTransform(&m);
    EXPECT_FLOAT_EQ(0, m.OffsetX());
    REAL e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(4, e[0]);

    EXPECT_EQ(Ok, brush.SetWrapMode(WrapModeTileFlipXY));
    EXPECT_EQ(WrapModeTileFlipXY, brush.GetWrapMode());
    Image* image = brush.GetImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(2u, image->GetWidth());
    // GetImage hands out an Image object that the caller must delete.
    delete image;

    // A tile cut from the image: its right column only.
    TextureBrush column(&checker, WrapModeTile, Rect(1, 0, 1, 2));
    c.graphics.ResetTransform();
    c.graphics.FillRectangle(&column, 0, 0, 40, 40);
    // The cut tile is one pixel wide with blue above red, so colour now depends on the row alone.
    // (0, 0) tells it from the full checker, which is red there.
    EXPECT_COLOR(Blue, c.At(0, 0));
    EXPECT_COLOR(Blue, c.At(1, 0));
    EXPECT_COLOR(Red, c.At(1, 1));

    // Null attributes are accepted, and the source rectangle covers the whole image, so the usual
    // checker results: (2, 2) wraps to (0, 0), red.
    TextureBrush withAttributes(&checker, RectF(0, 0, 2, 2), nullptr);
    EXPECT_EQ(Ok, withAttributes.GetLastStatus());
    c.graphics.FillRectangle(&withAttributes, 0, 0, 40, 40);
    EXPECT_COLOR(Red, c.At(2, 2));
}

// libgdiplus 6.1 takes a texture brush's image attributes but not their colour matrix: the tile
// keeps its colours.
TEST(TextureBrushPinned, AttributesColourMatrixIsIgnored)
{
    Bitmap checker(2, 2, PixelFormat32bppARGB);
    PaintChecker(checker);
    // Rows are input channels and columns are output channels. The first row sends red to blue and
    // the third sends blue to red, while green and alpha pass through. Were the matrix applied,
    // (0, 0) would come out blue.
    ColorMatrix swap = {{{0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    attributes.SetColorMatrix(&swap);
    // The brush constructor below is given no wrap mode of its own, so tiling is requested here;
    // the check at column 2 needs the tile to repeat.
    attributes.SetWrapMode(WrapModeTile);
    TextureBrush brush(&checker, Rect(0, 0, 2, 2), &attributes);
    EXPECT_EQ(Ok, brush.GetLastStatus());
    Canvas c(8, 8);
    c.graphics.FillRectangle(&brush, 0, 0, 8, 8);
    EXPECT_COLOR(Red, c.At(0, 0));  // not swapped to blue
    EXPECT_COLOR(Blue, c.At(1, 0));
    EXPECT_COLOR(Red, c.At(2, 0));  // tiled
}

TEST(LinearGradientBrush, ColoursAlongTheLine)
{
    LinearGradientBrush brush(PointF(0, 0), PointF(100, 0), Color{Red}, Color{Blue});
    Color colours[2];
    EXPECT_EQ(Ok, brush.GetLinearColors(colours));
    EXPECT_EQ(Red, colours[0].GetValue());
    EXPECT_EQ(Blue, colours[1].GetValue());
    RectF rect;
    EXPECT_EQ(Ok, brush.GetRectangle(&rect));
    // The rectangle spans the line from x = 0 to x = 100. Its height is not checked, since the
    // line is flat.
    EXPECT_FLOAT_EQ(100, rect.Width);

    Canvas c(100, 10);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 10);
    // Pixel 2 lies about 2.5% along the line, so red is near 255 x 0.975 = 249; blue mirrors that
    // at pixel 97. Halfway, both channels are near 128.
    EXPECT_GT(RedOf(c.At(2, 5)), 240);
    EXPECT_GT(BlueOf(c.At(97, 5)), 240);
    EXPECT_NEAR(128, RedOf(c.At(50, 5)), 12);
    EXPECT_NEAR(128, BlueOf(c.At(50, 5)), 12);

    // Blend factors: blue in the middle, red at both ends.
    const REAL factors[] = {0, 1, 0};
    // Positions run from 0 at the start of the line to 1 at its end, and a factor is the share of
    // the end colour there. The same positions serve the preset colours further down.
    const REAL positions[] = {0, 0.5f, 1};
    EXPECT_EQ(Ok, brush.SetBlend(factors, positions, 3));
    EXPECT_EQ(3, brush.GetBlendCount());
    REAL readFactors[3], readPositions[3];
    EXPECT_EQ(Ok, brush.GetBlend(readFactors, readPositions, 3));
    EXPECT_FLOAT_EQ(1, readFactors[1]);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 10);
    EXPECT_GT(BlueOf(c.At(50, 5)), 230);
    // Pixel 97 is about 97.5% along, where the factor has fallen back to about 0.05, leaving red
    // near 242.
    EXPECT_GT(RedOf(c.At(97, 5)), 230);

    // Preset colours: red, green, blue.
    const Color preset[] = {Color{Red}, Color(0xFF00FF00), Color{Blue}};
    EXPECT_EQ(Ok, brush.SetInterpolationColors(preset, positions, 3));
    EXPECT_EQ(3, brush.GetInterpolationColorCount());
    Color readPreset[3];
    REAL readPresetPositions[3];
    EXPECT_EQ(Ok, brush.GetInterpolationColors(readPreset, readPresetPositions, 3));
    EXPECT_EQ(0xFF00FF00u, readPreset[1].GetValue());
    c.graphics.FillRectangle(&brush, 0, 0, 100, 10);
    // Green is neither of the line's two colours, so this pixel proves that the presets took over
    // from them and from the blend.
    EXPECT_GT(GreenOf(c.At(50, 5)), 230);

    // A bell shape peaks at its focus.
    LinearGradientBrush bell(PointF(0, 0), PointF(100, 0), Color{Red}, Color{Blue});
    EXPECT_EQ(Ok, bell.SetBlendBellShape(0.5f));
    c.graphics.FillRectangle(&bell, 0, 0, 100, 10);
    EXPECT_GT(BlueOf(c.At(50, 5)), 230);
    EXPECT_GT(RedOf(c.At(2, 5)), 200);
    // With the focus at 0 the end colour sits at the start of the line and fades towards the start
    // colour, so blue is now expected at the left. This shape replaces the bell.
    EXPECT_EQ(Ok, bell.SetBlendTriangularShape(0.0f));
    c.graphics.FillRectangle(&bell, 0, 0, 100, 10);
    EXPECT_GT(BlueOf(c.At(2, 5)), 200);

    EXPECT_EQ(Ok, brush.SetWrapMode(WrapModeTileFlipX));
    EXPECT_EQ(WrapModeTileFlipX, brush.GetWrapMode());
    EXPECT_EQ(Ok, brush.SetLinearColors(Color{Blue}, Color{Red}));
    brush.GetLinearColors(colours);
    EXPECT_EQ(Blue, colours[0].GetValue());
    EXPECT_EQ(Ok, brush.SetGammaCorrection(1));
    EXPECT_TRUE(brush.GetGammaCorrection());
    EXPECT_EQ(Ok, brush.GetLastStatus());
}

TEST(LinearGradientBrush, RectanglesModesAnglesAndTransforms)
{
    Canvas c(100, 100);
    LinearGradientBrush vertical(RectF(0, 0, 100, 100), Color{Red}, Color{Blue}, LinearGradientModeVertical);
    c.graphics.FillRectangle(&vertical, 0, 0, 100, 100);
    EXPECT_GT(RedOf(c.At(50, 2)), 230);
    EXPECT_GT(BlueOf(c.At(50, 97)), 230);
    // Two distant columns of one row must match, which shows that the gradient has no horizontal
    // part.
    EXPECT_NEAR(RedOf(c.At(5, 50)), RedOf(c.At(95, 50)), 3);  // constant across

    LinearGradientBrush angled(Rect(0, 0, 100, 100), Color{Red}, Color{Blue}, 90.0f);  // downwards
    c.graphics.FillRectangle(&angled, 0, 0, 100, 100);
    EXPECT_GT(RedOf(c.At(50, 2)), 230);
    EXPECT_GT(BlueOf(c.At(50, 97)), 230);
    Rect irect;
    EXPECT_EQ(Ok, angled.GetRectangle(&irect));
    EXPECT_EQ(100, irect.Width);

    LinearGradientBrush horizontal(Rect(0, 0, 100, 100), Color{Red}, Color{Blue}, LinearGradientModeHorizontal);
    // The rotation turns the brush's x axis onto the canvas's y axis, so colour depends on the row
    // alone, which the comparison of columns 5 and 95 checks.
    EXPECT_EQ(Ok, horizontal.RotateTransform(90));  // now top to bottom
    Matrix m;
    horizontal.GetTransform(&m);
    EXPECT_FALSE(m.IsIdentity());
    c.graphics.FillRectangle(&horizontal, 0, 0, 100, 100);
    EXPECT_NEAR(RedOf(c.At(5, 50)), RedOf(c.At(95, 50)), 3);
    // The rotation is dropped first, so that the offset read below comes from the two shifts
    // alone: 50 + 50 = 100, with the zero move and unit scale changing nothing.
    EXPECT_EQ(Ok, horizontal.ResetTransform());
    Matrix shift(1, 0, 0, 1, 50, 0);
    EXPECT_EQ(Ok, horizontal.SetTransform(&shift));
    horizontal.TranslateTransform(0, 0);
    horizontal.ScaleTransform(1, 1);
    horizontal.MultiplyTransform(&shift, MatrixOrderAppend);
    horizontal.GetTransform(&m);
    EXPECT_FLOAT_EQ(100, m.OffsetX());
    EXPECT_EQ(Ok, horizontal.GetLastStatus());
}

TEST(PathGradientBrush, FromTheCentreOut)
{
    const PointF square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    PathGradientBrush brush(square, 4);
    EXPECT_EQ(4, brush.GetPointCount());
    EXPECT_EQ(WrapModeClamp, brush.GetWrapMode());
    EXPECT_EQ(Ok, brush.SetCenterColor(Color{Red}));
    Color centre;
    EXPECT_EQ(Ok, brush.GetCenterColor(&centre));
    EXPECT_EQ(Red, centre.GetValue());
    Color surround[] = {Color{Blue}};
    INT count = 1;
    // The count goes in by pointer as the number of colours supplied. A single colour stands for
    // all four corners.
    EXPECT_EQ(Ok, brush.SetSurroundColors(surround, &count));
    EXPECT_EQ(1, count);
    Color readSurround[4];
    // The count now gives the room in the array, so it has to be raised from 1 before reading. How
    // many colours come back is left open; only the first is compared.
    count = 4;
    EXPECT_EQ(Ok, brush.GetSurroundColors(readSurround, &count));
    EXPECT_GE(count, 1);
    EXPECT_EQ(Blue, readSurround[0].GetValue());
    PointF point;
    EXPECT_EQ(Ok, brush.GetCenterPoint(&point));
    // Nothing has set the centre yet. The default is the middle of the points: (0 + 100 + 100 + 0)
    // / 4 = 50.
    EXPECT_NEAR(50, point.X, 0.01);
    RectF rect;
    EXPECT_EQ(Ok, brush.GetRectangle(&rect));
    EXPECT_FLOAT_EQ(100, rect.Width);

    Canvas c(100, 100);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 100);
    EXPECT_GT(RedOf(c.At(50, 50)), 220);
    EXPECT_GT(BlueOf(c.At(2, 50)), 200);
    EXPECT_GT(BlueOf(c.At(50, 97)), 200);

    // The centre moves where it is put.
    EXPECT_EQ(Ok, brush.SetCenterPoint(Point(25, 25)));
    Point ipoint;
    brush.GetCenterPoint(&ipoint);
    EXPECT_EQ(Point(25, 25), ipoint);
    c.graphics.FillRectangle(&brush, 0, 0, 100, 100);
    EXPECT_GT(RedOf(c.At(25, 25)), 220);
    // (50, 50) is now a third of the way from the new centre to the corner (100, 100), so it must
    // hold more blue than the centre itself.
    EXPECT_GT(BlueOf(c.At(50, 50)), BlueOf(c.At(25, 25)));

    // From here on the settings are checked by status and by reading them back; nothing more is
    // drawn with this brush.
    EXPECT_EQ(Ok, brush.SetFocusScales(0.5f, 0.25f));
    REAL fx = 0, fy = 0;
    EXPECT_EQ(Ok, brush.GetFocusScales(&fx, &fy));
    EXPECT_FLOAT_EQ(0.5f, fx);
    EXPECT_FLOAT_EQ(0.25f, fy);
    const REAL factors[] = {0, 1};
    // For a path gradient, position 0 is the boundary and 1 is the centre, so the presets below
    // run from blue at the edge to red inside.
    const REAL positions[] = {0, 1};
    EXPECT_EQ(Ok, brush.SetBlend(factors, positions, 2));
    EXPECT_EQ(2, brush.GetBlendCount());
    REAL readFactors[2], readPositions[2];
    EXPECT_EQ(Ok, brush.GetBlend(readFactors, readPositions, 2));
    const Color preset[] = {Color{Blue}, Color{Red}};
    EXPECT_EQ(Ok, brush.SetInterpolationColors(preset, positions, 2));
    EXPECT_EQ(2, brush.GetInterpolationColorCount());
    Color readPreset[2];
    EXPECT_EQ(Ok, brush.GetInterpolationColors(readPreset, readPositions, 2));
    EXPECT_EQ(Red, readPreset[1].GetValue());
    EXPECT_EQ(Ok, brush.SetBlendBellShape(0.5f));
    EXPECT_EQ(Ok, brush.SetBlendTriangularShape(0.5f));
    EXPECT_EQ(Ok, brush.SetWrapMode(WrapModeTile));
    EXPECT_EQ(WrapModeTile, brush.GetWrapMode());
    EXPECT_EQ(Ok, brush.SetGammaCorrection(1));
    EXPECT_TRUE(brush.GetGammaCorrection());
    EXPECT_EQ(Ok, brush.TranslateTransform(5, 0));
    brush.ScaleTransform(1, 1);
    brush.RotateTransform(0);
    Matrix m;
    brush.GetTransform(&m);
    EXPECT_FLOAT_EQ(5, m.OffsetX());
    Matrix shift(1, 0, 0, 1, 1, 0);
    brush.MultiplyTransform(&shift, MatrixOrderAppend);
    // SetTransform discards the accumulated matrix, whose offset was 5 + 1 = 6, and leaves the
    // shift of 1. The reset then has something to clear before the identity check.
    brush.SetTransform(&shift);
    brush.ResetTransform();
    brush.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_EQ(Ok, brush.GetLastStatus());
}

TEST(PathGradientBrush, FromAPath)
{
    GraphicsPath ellipse;
    ellipse.AddEllipse(RectF(0, 0, 100, 60));
    PathGradientBrush brush(&ellipse);
    EXPECT_EQ(Ok, brush.GetLastStatus());
    brush.SetCenterColor(Color{White});
    Color edge[] = {Color{Black}};
    INT count = 1;
    brush.SetSurroundColors(edge, &count);
    // The red background has no green, while the brush paints greys, so the green channel
    // separates white from both black and unpainted pixels.
    Canvas c(100, 60, Red);
    c.graphics.FillEllipse(&brush, RectF(0, 0, 100, 60));
    EXPECT_GT(GreenOf(c.At(50, 30)), 220);  // white at the centre
    // Column 4 is roughly 9% of the way from the rim to the centre, which gives a green value near
    // 23.
    EXPECT_LT(GreenOf(c.At(4, 30)), 60);    // dark near the rim
    EXPECT_COLOR(Red, c.At(1, 1));          // outside the ellipse

    const Point tri[] = {{0, 0}, {10, 0}, {5, 10}};
    PathGradientBrush fromPoints(tri, 3, WrapModeTile);
    // These points use the integer overload, with the wrap mode given at construction. The
    // rectangle is the triangle's bounding box, from x = 0 to x = 10.
    EXPECT_EQ(3, fromPoints.GetPointCount());
    Rect irect;
    EXPECT_EQ(Ok, fromPoints.GetRectangle(&irect));
    EXPECT_EQ(10, irect.Width);
}
