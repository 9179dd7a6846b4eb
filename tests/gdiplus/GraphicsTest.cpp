// Graphics: settings, transforms, saved states, drawing and filling checked by pixels.
#include <vector>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

// Three ways of construction are covered, each with its own ownership: a graphics from FromImage
// is deleted by the caller, a wrapped native graphics goes with its wrapper, and a null image
// gives an object that holds an error status and no native handle.
TEST(Graphics, MadeFromImagesAndNativeHandles)
{
    Bitmap bitmap(20, 20, PixelFormat32bppPARGB);
    Graphics* g = Graphics::FromImage(&bitmap);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(Ok, g->GetLastStatus());
    EXPECT_NE(nullptr, g->GetNativeGraphics());
    EXPECT_EQ(Ok, g->Clear(Color{Red}));
    // The graphics is gone before the pixel is read, so the check is on what the bitmap itself
    // holds.
    delete g;
    Color c;
    bitmap.GetPixel(10, 10, &c);
    EXPECT_COLOR(Red, c.GetValue());

    // A wrapper takes over a native graphics and deletes it with itself.
    GpBitmap* nativeBitmap = nullptr;
    // With stride 0 and no pixel pointer, the library allocates the pixels itself. The test owns
    // this bitmap throughout and disposes of it by hand at the end.
    ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppPARGB, nullptr, &nativeBitmap));
    GpGraphics* native = nullptr;
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(nativeBitmap), &native));
    {
        // The inner scope ends the wrapper's life, and the native graphics with it. Deleting
        // native again after this block would free it twice; the bitmap outlives both and still
        // shows the blue.
        Graphics owner(native);
        EXPECT_EQ(native, owner.GetNativeGraphics());
        owner.Clear(Color{Blue});
    }
    ARGB argb = 0;
    GdipBitmapGetPixel(nativeBitmap, 3, 3, &argb);
    EXPECT_COLOR(Blue, argb);
    GdipDisposeImage(reinterpret_cast<GpImage*>(nativeBitmap));

    // The cast picks the Image overload: a bare nullptr would also fit the constructor that takes
    // a native graphics.
    Graphics none(static_cast<Image*>(nullptr));
    EXPECT_EQ(InvalidParameter, none.GetLastStatus());
    EXPECT_EQ(nullptr, none.GetNativeGraphics());
}

// Each setter is followed at once by its getter, so a value that is dropped or mapped to another
// on either way shows up at the pair concerned.
TEST(Graphics, QualitySettingsReadBack)
{
    Canvas c(4, 4);
    Graphics& g = c.graphics;
    EXPECT_EQ(Ok, g.SetSmoothingMode(SmoothingModeAntiAlias));
    EXPECT_EQ(SmoothingModeAntiAlias, g.GetSmoothingMode());
    EXPECT_EQ(Ok, g.SetCompositingMode(CompositingModeSourceCopy));
    EXPECT_EQ(CompositingModeSourceCopy, g.GetCompositingMode());
    EXPECT_EQ(Ok, g.SetCompositingQuality(CompositingQualityHighQuality));
    EXPECT_EQ(CompositingQualityHighQuality, g.GetCompositingQuality());
    EXPECT_EQ(Ok, g.SetInterpolationMode(InterpolationModeNearestNeighbor));
    EXPECT_EQ(InterpolationModeNearestNeighbor, g.GetInterpolationMode());
    EXPECT_EQ(Ok, g.SetPixelOffsetMode(PixelOffsetModeHalf));
    EXPECT_EQ(PixelOffsetModeHalf, g.GetPixelOffsetMode());
    EXPECT_EQ(Ok, g.SetTextRenderingHint(TextRenderingHintAntiAlias));
    EXPECT_EQ(TextRenderingHintAntiAlias, g.GetTextRenderingHint());
    EXPECT_EQ(Ok, g.SetTextContrast(6));
    EXPECT_EQ(6u, g.GetTextContrast());
    EXPECT_EQ(Ok, g.SetRenderingOrigin(3, 4));
    INT x = 0, y = 0;
    EXPECT_EQ(Ok, g.GetRenderingOrigin(&x, &y));
    EXPECT_EQ(3, x);
    EXPECT_EQ(4, y);
    // The resolution is only required to be positive, which keeps the test independent of a given
    // DPI.
    EXPECT_GT(g.GetDpiX(), 0);
    EXPECT_GT(g.GetDpiY(), 0);
    g.Flush();
    g.Flush(FlushIntentionSync);
    // A device context taken from a graphics has to be handed back before the graphics is used
    // again. The status read at the end also covers the Flush and ReleaseHDC calls, whose results
    // are not looked at here.
    HDC hdc = g.GetHDC();
    EXPECT_NE(nullptr, hdc);
    g.ReleaseHDC(hdc);
    EXPECT_EQ(Ok, g.GetLastStatus());
}

// A call returns its own result, while the graphics separately keeps a failure for GetLastStatus.
// The first read gives the kept InvalidParameter and resets it, so the second read gives Ok.
TEST(Graphics, StatusIsKeptUntilReadAndThenReset)
{
    Canvas c(10, 10);
    Pen pen(Color{Black});
    EXPECT_EQ(InvalidParameter, c.graphics.DrawLine(static_cast<const Pen*>(nullptr), 0, 0, 5, 5));
    EXPECT_EQ(Ok, c.graphics.DrawLine(&pen, 0, 0, 5, 5));
    // The cast selects the PointF overload, since a null pointer alone does not say which point
    // type is meant.
    EXPECT_EQ(InvalidParameter, c.graphics.FillPolygon(nullptr, static_cast<const PointF*>(nullptr), 0));
    EXPECT_EQ(InvalidParameter, c.graphics.GetLastStatus());
    EXPECT_EQ(Ok, c.graphics.GetLastStatus());
}

TEST(Graphics, WorldTransformMovesDrawing)
{
    Canvas c(100, 100);
    SolidBrush red(Color{Red});
    Graphics& g = c.graphics;
    // The 10 x 10 square lands on device columns 50..60. The probe at (5, 5) is where it would be
    // without the translation.
    EXPECT_EQ(Ok, g.TranslateTransform(50, 0));
    g.FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_COLOR(Red, c.At(55, 5));
    EXPECT_COLOR(White, c.At(5, 5));
    Matrix m;
    g.GetTransform(&m);
    EXPECT_FLOAT_EQ(50, m.OffsetX());

    // Without this reset the rotation would be combined with the translation by 50.
    g.ResetTransform();
    g.RotateTransform(90);  // (x, y) -> (-y, x)
    // The rectangle spans x 10..20 and y -20..-10, so the rotation puts it at device x 10..20, y
    // 10..20, around the probe (15, 15).
    g.FillRectangle(&red, RectF(10, -20, 10, 10));
    EXPECT_COLOR(Red, c.At(15, 15));

    g.Clear(Color{White});
    g.ResetTransform();
    g.ScaleTransform(2, 2);
    // Appending makes the move happen after the scaling: 5 * 2 + 5 = 15. The default order would
    // give (5 + 5) * 2 = 20 and a square at 20..30, which the white probe at x = 27 rules out; the
    // one at x = 12 rules out a lost translation.
    g.TranslateTransform(5, 0, MatrixOrderAppend);
    g.FillRectangle(&red, Rect(5, 5, 5, 5));  // device 15..25, 10..20
    EXPECT_COLOR(Red, c.At(20, 15));
    EXPECT_COLOR(White, c.At(12, 15));
    EXPECT_COLOR(White, c.At(27, 15));

    g.Clear(Color{White});
    Matrix shift(1, 0, 0, 1, 0, 60);
    g.SetTransform(&shift);
    // If either of the two shifts were lost, the band would lie on rows 60..70 and the count would
    // not be zero.
    g.MultiplyTransform(&shift);  // 120 down: off the canvas
    g.FillRectangle(&red, 0, 0, 100, 10);
    EXPECT_EQ(0, c.CountNot(Rect(0, 0, 100, 100), White));
    // The kept status stands in for the results of the transform and fill calls that were not
    // checked one by one.
    EXPECT_EQ(Ok, g.GetLastStatus());
}

TEST(Graphics, PageUnitAndScale)
{
    Canvas c(100, 100);
    SolidBrush red(Color{Red});
    Graphics& g = c.graphics;
    EXPECT_EQ(Ok, g.SetPageUnit(UnitPixel));
    EXPECT_EQ(Ok, g.SetPageScale(2));
    EXPECT_EQ(UnitPixel, g.GetPageUnit());
    EXPECT_FLOAT_EQ(2, g.GetPageScale());
    // Ten units at page scale 2 cover device pixels 0..20, so 17 is inside and 23 outside.
    g.FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_COLOR(Red, c.At(17, 17));
    EXPECT_COLOR(White, c.At(23, 23));

    // The page scale applies after the world transform, appended operations before it.
    g.Clear(Color{White});
    // The world move gives 10..20 and the page scale then doubles it to 20..40. Were the move
    // applied after the page scale, the square would cover 10..30, with 17 red and 37 white.
    g.TranslateTransform(10, 0, MatrixOrderAppend);
    g.FillRectangle(&red, 0, 0, 10, 10);  // device 20..40
    EXPECT_COLOR(White, c.At(17, 5));
    EXPECT_COLOR(Red, c.At(37, 5));
    EXPECT_COLOR(White, c.At(43, 5));
    Matrix world;
    // GetTransform reports the world transform alone: the offset is 10 and not 20, and the scale
    // element is 1 and not 2, because the page scale is kept apart from the matrix.
    g.GetTransform(&world);
    EXPECT_FLOAT_EQ(10, world.OffsetX());
    REAL e[6];
    world.GetElements(e);
    EXPECT_FLOAT_EQ(1, e[0]);

    // A saved state includes the page scale. Back at 2 the square covers 20..40 again; at 3 it
    // would cover 30..60, so the white probe at 43 is the one that tells them apart.
    GraphicsState state = g.Save();
    g.SetPageScale(3);
    g.Restore(state);
    EXPECT_FLOAT_EQ(2, g.GetPageScale());
    g.Clear(Color{White});
    g.FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_COLOR(Red, c.At(37, 5));
    EXPECT_COLOR(White, c.At(43, 5));
    EXPECT_EQ(InvalidParameter, g.SetPageScale(0));
    // This call succeeds and returns Ok, yet the failure of SetPageScale(0) is still kept and is
    // what the next GetLastStatus returns.
    EXPECT_EQ(Ok, g.ResetTransform());
    EXPECT_EQ(InvalidParameter, g.GetLastStatus());

    g.Clear(Color{White});
    // The page scale must be 1 again, or half an inch would be drawn doubled.
    g.SetPageScale(1);
    g.SetPageUnit(UnitInch);  // one inch is DPI pixels
    g.FillRectangle(&red, 0.f, 0.f, 0.5f, 0.5f);
    // At 96 DPI half is 48, so the probes are at 45 and 51; the 3 pixels of margin absorb
    // rounding. The outer probe has to stay on the 100 pixel canvas, so half may be at most 96.
    INT half = INT(g.GetDpiX() / 2);
    EXPECT_COLOR(Red, c.At(half - 3, half - 3));
    EXPECT_COLOR(White, c.At(half + 3, half + 3));
}

// The spaces map as drawing does: world transform, then page unit and scale.
TEST(Graphics, TransformPointsAgreesWithDrawing)
{
    const Unit units[] = {UnitPixel, UnitDisplay, UnitPoint, UnitInch, UnitDocument, UnitMillimeter};
    Canvas c(200, 40);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    for (Unit unit : units) {
        // Inches need small numbers: at 96 DPI the right edge is (0.1 + 0.5) * 1.5 * 96 = 86.4,
        // while a size of 10 would run far off the 200 pixel canvas. The smallest result is for
        // UnitDocument, 1/300 inch: 12 * 1.5 * 96 / 300 = 5.76.
        REAL size = unit == UnitInch ? 0.5f : 10.f, shift = unit == UnitInch ? 0.1f : 2.f;
        g.ResetTransform();
        g.Clear(Color{White});
        g.SetPageUnit(unit);
        g.SetPageScale(1.5f);
        g.TranslateTransform(shift, 0);
        g.FillRectangle(&red, 0.f, 0.f, size, size);
        // The upper-right corner of the filled square is mapped by TransformPoints, and the result
        // says where the drawn edge should be.
        PointF corner(size, 0);
        EXPECT_EQ(Ok, g.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &corner, 1)) << unit;
        INT right = INT(corner.X + 0.5f);
        // These bounds keep both probes meaningful: right - 2 lies beyond the shifted left edge
        // and right + 1 is still on the canvas. They are assertions that stop the test, since the
        // pixel checks depend on them.
        ASSERT_GT(right, 4) << unit;
        ASSERT_LT(right, 198) << unit;
        EXPECT_COLOR(Red, c.At(right - 2, 0)) << unit;
        EXPECT_COLOR(White, c.At(right + 1, 0)) << unit;
        // The way back uses the inverse transform and must return the original size; the tolerance
        // allows for float rounding.
        PointF back = corner;
        EXPECT_EQ(Ok, g.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &back, 1));
        EXPECT_NEAR(size, back.X, 1e-3) << unit;
    }

    g.ResetTransform();
    g.SetPageUnit(UnitPixel);
    g.SetPageScale(2);
    g.TranslateTransform(5, 0);
    // The same point is carried from space to space: 10 + 5 = 15 on the page, then times 2 gives
    // (30, 20) on the device.
    PointF p(10, 10);
    g.TransformPoints(CoordinateSpacePage, CoordinateSpaceWorld, &p, 1);
    EXPECT_EQ(PointF(15, 10), p);
    g.TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, &p, 1);
    EXPECT_EQ(PointF(30, 20), p);
    // The integer overload undoes the same steps in reverse: 30 / 2 - 5 = 10 and 20 / 2 = 10. A
    // count of 0 is refused and not taken as nothing to do.
    Point ip(30, 20);
    EXPECT_EQ(Ok, g.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &ip, 1));
    EXPECT_EQ(Point(10, 10), ip);
    EXPECT_EQ(InvalidParameter, g.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &ip, 0));
}

TEST(Graphics, SaveRestoreAndContainers)
{
    Canvas c(100, 100);
    Graphics& g = c.graphics;
    g.SetSmoothingMode(SmoothingModeNone);
    // The state holds the transform and the smoothing mode together, so one Restore has to bring
    // back both.
    GraphicsState state = g.Save();
    g.TranslateTransform(30, 30);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    EXPECT_EQ(Ok, g.Restore(state));
    Matrix m;
    g.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_EQ(SmoothingModeNone, g.GetSmoothingMode());

    SolidBrush red(Color{Red});
    g.TranslateTransform(50, 0);
    // The container starts from the outer translation, so the inner one puts the square at (50,
    // 50). Ending it drops the inner move only: the transform reads (50, 0) again.
    GraphicsContainer container = g.BeginContainer();
    g.TranslateTransform(0, 50);  // composed with the outer translation
    g.FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_EQ(Ok, g.EndContainer(container));
    EXPECT_COLOR(Red, c.At(55, 55));
    EXPECT_COLOR(White, c.At(5, 55));
    g.GetTransform(&m);
    EXPECT_FLOAT_EQ(50, m.OffsetX());
    EXPECT_FLOAT_EQ(0, m.OffsetY());

    // A container that maps a source rectangle onto a destination one.
    g.ResetTransform();
    g.Clear(Color{White});
    // A 10 x 10 source on a 100 x 100 destination enlarges by 10, which turns 5..10 into 50..100.
    container = g.BeginContainer(RectF(0, 0, 100, 100), RectF(0, 0, 10, 10), UnitPixel);
    g.FillRectangle(&red, 5, 5, 5, 5);  // device 50..100
    g.EndContainer(container);
    EXPECT_COLOR(Red, c.At(75, 75));
    EXPECT_COLOR(White, c.At(25, 75));
    EXPECT_EQ(Ok, g.GetLastStatus());
}

TEST(Graphics, FillsCoverTheirShapes)
{
    Canvas c(200, 200);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    SolidBrush blue(Color{Blue});

    g.FillEllipse(&red, RectF(0, 0, 100, 50));
    EXPECT_COLOR(Red, c.At(50, 25));
    EXPECT_COLOR(White, c.At(3, 3));  // outside the ellipse, inside its box

    // The triangle narrows downwards: at y = 70 its left edge is at 100 + 50 * 70 / 80 = 143.75,
    // so (110, 70) is inside the bounding box but outside the shape.
    const PointF tri[] = {{100, 0}, {200, 0}, {150, 80}};
    EXPECT_EQ(Ok, g.FillPolygon(&blue, tri, 3));
    EXPECT_COLOR(Blue, c.At(150, 20));
    EXPECT_COLOR(White, c.At(110, 70));

    const Rect rects[] = {Rect(0, 100, 20, 20), Rect(40, 100, 20, 20)};
    EXPECT_EQ(Ok, g.FillRectangles(&red, rects, 2));
    EXPECT_COLOR(Red, c.At(10, 110));
    EXPECT_COLOR(White, c.At(30, 110));
    EXPECT_COLOR(Red, c.At(50, 110));

    // Angles run clockwise from the positive x axis. Both probes are about 28 pixels from the
    // centre (140, 140), well within the radius of 40, so the angle alone decides between them.
    EXPECT_EQ(Ok, g.FillPie(&blue, RectF(100, 100, 80, 80), 0, 90));  // the lower-right quarter
    EXPECT_COLOR(Blue, c.At(160, 160));
    EXPECT_COLOR(White, c.At(120, 120));

    // The probe is next to the centroid of the knots, about (33, 160), away from the curved edges.
    const PointF knots[] = {{10, 150}, {50, 140}, {40, 190}};
    EXPECT_EQ(Ok, g.FillClosedCurve(&blue, knots, 3));
    EXPECT_COLOR(Blue, c.At(35, 160));
}

TEST(Graphics, FillPathLeavesTheHoleOfARing)
{
    Canvas c(100, 100);
    // The path keeps the default alternate fill mode, in which a point enclosed by both ellipses
    // is left unfilled.
    GraphicsPath ring;
    ring.AddEllipse(RectF(10, 10, 80, 80));
    ring.AddEllipse(RectF(35, 35, 30, 30));
    SolidBrush red(Color{Red});
    c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    EXPECT_EQ(Ok, c.graphics.FillPath(&red, &ring));
    EXPECT_COLOR(Red, c.At(20, 50));
    EXPECT_COLOR(White, c.At(50, 50));
    EXPECT_COLOR(White, c.At(5, 50));
    // Anti-aliased edges take colours between the two; without smoothing there are none.
    auto blended = [&c] {
        int n = 0;
        // The diagonal crosses the outer edge near 50 - 40 * 0.707 = 21.7 and the inner one near
        // 39.4. Green is 0 in the red fill and 255 in the white ground, so a value in between
        // marks a mixed pixel.
        for (INT i = 10; i < 40; ++i) {
            BYTE green = BYTE(c.At(i, i) >> 8);
            n += green > 0 && green < 255;
        }
        return n;
    };
    EXPECT_GT(blended(), 0);
    // Without this clear, mixed edge pixels of the smoothed ring could remain around the second
    // one and be counted.
    c.graphics.Clear(Color{White});
    c.graphics.SetSmoothingMode(SmoothingModeNone);
    c.graphics.FillPath(&red, &ring);
    EXPECT_EQ(0, blended());
}

TEST(Graphics, OutlinesFollowThePen)
{
    Canvas c(200, 200);
    Graphics& g = c.graphics;
    Pen pen(Color{Black}, 6);

    // A pen 6 wide is centred on the line and covers y 17..23.
    EXPECT_EQ(Ok, g.DrawLine(&pen, 0, 20, 200, 20));
    EXPECT_COLOR(Black, c.At(100, 18));
    EXPECT_COLOR(Black, c.At(100, 22));
    EXPECT_COLOR(White, c.At(100, 26));

    EXPECT_EQ(Ok, g.DrawEllipse(&pen, RectF(20, 40, 60, 60)));
    EXPECT_COLOR(Black, c.At(20, 70));
    EXPECT_COLOR(White, c.At(50, 70));  // the inside stays empty

    EXPECT_EQ(Ok, g.DrawRectangle(&pen, Rect(100, 40, 60, 60)));
    EXPECT_COLOR(Black, c.At(100, 70));
    EXPECT_COLOR(Black, c.At(130, 100));
    EXPECT_COLOR(White, c.At(130, 70));

    // The midpoint is (P0 + 3 * P1 + 3 * P2 + P3) / 8: x = (0 + 150 + 300 + 150) / 8 = 75 and y =
    // (150 + 330 + 570 + 150) / 8 = 150.
    EXPECT_EQ(Ok, g.DrawBezier(&pen, PointF(0, 150), PointF(50, 110), PointF(100, 190), PointF(150, 150)));
    EXPECT_COLOR(Black, c.At(75, 150));  // the curve's midpoint
    EXPECT_COLOR(White, c.At(75, 130));

    const PointF poly[] = {{160, 120}, {190, 120}, {175, 190}};
    EXPECT_EQ(Ok, g.DrawPolygon(&pen, poly, 3));
    EXPECT_COLOR(Black, c.At(175, 120));
    EXPECT_COLOR(White, c.At(175, 140));

    GraphicsPath path;
    path.AddArc(RectF(0, 160, 40, 40), 180, 180);  // the upper half of a circle
    EXPECT_EQ(Ok, g.DrawPath(&pen, &path));
    EXPECT_COLOR(Black, c.At(20, 160));
    EXPECT_COLOR(White, c.At(20, 195));
    EXPECT_EQ(Ok, g.GetLastStatus());
}

TEST(Graphics, MoreOutlineForms)
{
    Canvas c(100, 100);
    Graphics& g = c.graphics;
    Pen pen(Color{Black}, 4);
    const Point zigzag[] = {{0, 10}, {50, 10}, {50, 60}};
    EXPECT_EQ(Ok, g.DrawLines(&pen, zigzag, 3));
    EXPECT_COLOR(Black, c.At(25, 10));
    EXPECT_COLOR(Black, c.At(50, 35));
    // The box has its centre at (80, 20) and a radius of 20, so the sweep from 0 to 90 degrees
    // ends at the probe (80, 40).
    EXPECT_EQ(Ok, g.DrawArc(&pen, RectF(60, 0, 40, 40), 0, 90));
    EXPECT_COLOR(Black, c.At(80, 40));
    EXPECT_EQ(Ok, g.DrawPie(&pen, Rect(0, 60, 40, 40), 180, 90));
    EXPECT_COLOR(Black, c.At(10, 80));  // the radius back to the centre
    // A cardinal curve passes through its knots, so the middle one can be probed whatever the
    // tension.
    const PointF knots[] = {{60, 60}, {80, 90}, {99, 60}};
    EXPECT_EQ(Ok, g.DrawCurve(&pen, knots, 3, 0.5f));
    EXPECT_COLOR(Black, c.At(80, 90));
    EXPECT_EQ(Ok, g.DrawClosedCurve(&pen, knots, 3));
    const RectF boxes[] = {RectF(70, 45, 5, 5)};
    EXPECT_EQ(Ok, g.DrawRectangles(&pen, boxes, 1));
    EXPECT_COLOR(Black, c.At(72, 45));
    // Four points make one Bezier curve. Its midpoint is (15, 92.25), and the pen reaches 2 to
    // either side, so row 94 is just within the stroke.
    const Point bez[] = {{0, 99}, {10, 90}, {20, 90}, {30, 99}};
    EXPECT_EQ(Ok, g.DrawBeziers(&pen, bez, 4));
    EXPECT_COLOR(Black, c.At(15, 94));
}

// A path fill covers the same pixels whatever pen drew on the graphics before it: the library
// strokes a filled path's edge with the lines the last pen left set. Sharp corners show the
// join and its miter limit, an open figure the cap, any edge the dashes; the far figure goes
// through the fill of geometry cut near the surface. The pen still draws as itself after it.
TEST(Graphics, PathFillsAreTheSameAfterAnyPen)
{
    GraphicsPath shape;
    const PointF star[] = {{50, 5}, {61, 40}, {98, 40}, {68, 62}, {79, 97},
                           {50, 75}, {21, 97}, {32, 62}, {2, 40}, {39, 40}};
    shape.AddPolygon(star, 10);
    shape.StartFigure();
    shape.AddLine(PointF(110, 10), PointF(190, 30));
    // This line starts where the previous one ends, giving one open figure with a sharp corner at
    // (190, 30) and two loose ends.
    shape.AddLine(PointF(190, 30), PointF(120, 90));  // left open
    GraphicsPath far;
    const PointF wedge[] = {{10, 110}, {5.0e6f, 150}, {10, 190}};
    far.AddPolygon(wedge, 3);
    SolidBrush brush(Color(0xFF2050A0));
    const PointF zigzag[] = {{20, 150}, {100, 195}, {180, 150}};
    // Pixels are stored row by row, so (x, y) is at y * 200 + x; the two checks on the fresh
    // picture index by that rule.
    const auto read = [](Bitmap& bitmap) {
        std::vector<ARGB> pixels;
        for (INT y = 0; y < 200; ++y)
            for (INT x = 0; x < 200; ++x) {
                Color c;
                bitmap.GetPixel(x, y, &c);
                pixels.push_back(c.GetValue());
            }
        return pixels;
    };
    // What is left on a cleared 200 x 200 bitmap: the shapes filled after the pen drew (none:
    // on a new graphics), or the pen's line drawn after that fill.
    const auto picture = [&](Pen* pen, bool lineLast) {
        Bitmap bitmap(200, 200, PixelFormat32bppPARGB);
        {
            Graphics g(&bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(Color(0u));
            if (pen != nullptr)
                g.DrawLines(pen, zigzag, 3);
            // This wipes the pen's pixels but not the line settings it left on the graphics, so a
            // difference in the picture can come only from those settings.
            g.Clear(Color(0u));
            g.FillPath(&brush, &shape);
            g.FillPath(&brush, &far);
            // A true lineLast needs a pen, as DrawLines uses it without the null check made above.
            if (lineLast) {
                g.Clear(Color(0u));
                g.DrawLines(pen, zigzag, 3);
            }
        }
        return read(bitmap);
    };
    // The reference for the pen: the same line on a graphics that has filled nothing.
    const auto lineAlone = [&](Pen* pen) {
        Bitmap bitmap(200, 200, PixelFormat32bppPARGB);
        {
            Graphics g(&bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(Color(0u));
            g.DrawLines(pen, zigzag, 3);
        }
        return read(bitmap);
    };
    const auto differing = [](const std::vector<ARGB>& a, const std::vector<ARGB>& b) {
        long n = 0;
        // The loop stops at the shorter list; the lists compared here both hold 200 * 200 = 40,000
        // pixels.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n;
    };
    const std::vector<ARGB> fresh = picture(nullptr, false);
    // The indexes are the pixels (50, 50) and (100, 150). If the fills drew nothing, the
    // comparisons below would find blank pictures equal and pass.
    ASSERT_NE(fresh[size_t(50 * 200 + 50)], 0u) << "the star is filled";
    ASSERT_NE(fresh[size_t(150 * 200 + 100)], 0u) << "the near part of the far wedge is filled";

    struct Case {
        const char* what;
        void (*set)(Pen&);
    } const cases[] = {
        {"round joins", [](Pen& p) { p.SetLineJoin(LineJoinRound); }},
        {"bevel joins", [](Pen& p) { p.SetLineJoin(LineJoinBevel); }},
        {"miter limit 1.5", [](Pen& p) { p.SetMiterLimit(1.5f); }},
        {"round caps", [](Pen& p) { p.SetLineCap(LineCapRound, LineCapRound, DashCapRound); }},
        {"one pixel wide", [](Pen& p) { p.SetWidth(1.0f); }},
        {"dashes", [](Pen& p) { p.SetDashStyle(DashStyleDash); }},
    };
    for (const Case& c : cases) {
        // A new pen for each case keeps the settings from adding up: each case differs from a
        // plain 12 pixel pen in its own point only.
        Pen pen(Color(0xFF000000), 12.0f);
        c.set(pen);
        EXPECT_EQ(differing(picture(&pen, false), fresh), 0) << c.what << ": pixels of the fills that differ";
        EXPECT_EQ(differing(picture(&pen, true), lineAlone(&pen)), 0) << c.what << ": pixels of the line that differ";
    }
}

// A band of a bitmap drawn on surface rows of its own gets exactly the pixels the whole bitmap drawn
// at once gets there, and nothing outside the band is touched: fills after round-joined, mitred
// and dashed pens (whose edges the library strokes with mitred corners), curves, ellipses, a
// region, and shapes running off the bitmap's sides under a clip that does too.
TEST(Graphics, SurfaceRowsDrawABandAsTheWholeBitmapDoes)
{
    constexpr INT W = 240, H = 300;
    // The scene is drawn by the same code on the whole bitmap and on each band, so the band limit
    // is the sole difference between the pictures.
    const auto scene = [](Graphics& g) {
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        // In a band run this clear must stop at the band too; if it did not, the marker colour
        // outside would be lost.
        g.Clear(Color(0x00FFFFFFu));
        g.ScaleTransform(1.3f, 1.3f);
        SolidBrush brush(Color(0xC02050A0));
        SolidBrush other(Color(0xFFA04020));
        for (int i = 0; i < 6; ++i) {
            // Under the scale of 1.3 the figures run down past the bitmap: for i = 4, y is 252.41,
            // which is device row 328 of 300. The fractional coordinates put edges between pixels,
            // where a small shift alters the blending.
            const REAL x = 9.37f + 29.1f * REAL(i % 3), y = 7.21f + 61.3f * REAL(i);
            Pen pen(Color(0xFF000000), 3.3f + REAL(i));
            // Joins alternate and each third pen is dashed, so i = 2 is round-joined and dashed at
            // once.
            pen.SetLineJoin(i % 2 == 0 ? LineJoinRound : LineJoinMiter);
            if (i % 3 == 2)
                pen.SetDashStyle(DashStyleDash);
            const PointF course[] = {{x, y}, {x + 70.3f, y + 23.7f}, {x + 13.1f, y + 49.9f}, {x + 90.7f, y + 55.3f}};
            g.DrawLines(&pen, course, 4);
            GraphicsPath shape;
            const PointF star[] = {{x + 40.1f, y + 3.3f}, {x + 51.7f, y + 38.2f}, {x + 88.4f, y + 39.9f},
                                   {x + 58.3f, y + 61.1f}, {x + 69.9f, y + 96.3f}, {x + 40.2f, y + 74.7f},
                                   {x + 11.3f, y + 95.1f}, {x + 22.6f, y + 61.9f}};
            shape.AddPolygon(star, 8);
            shape.AddBezier(PointF(x, y + 20.5f), PointF(x + 30.2f, y - 10.1f), PointF(x + 60.3f, y + 50.7f),
                            PointF(x + 95.9f, y + 20.3f));
            g.FillPath(i % 2 == 0 ? &brush : &other, &shape);
            g.FillEllipse(&other, x + 100.3f, y + 10.7f, 31.9f, 47.3f);
        }
        Region region(RectF(15.5f, 100.25f, 60.3f, 90.7f));
        region.Exclude(RectF(30.1f, 120.9f, 10.3f, 20.2f));
        g.FillRegion(&brush, &region);
        // a river across the whole width under the clip of its land, both past the sides
        GraphicsPath land;
        const PointF coast[] = {{-30.3f, -20.1f}, {230.7f, -10.9f}, {220.1f, 240.3f}, {-25.9f, 250.7f}};
        land.AddPolygon(coast, 4);
        land.AddEllipse(60.3f, 150.1f, 40.7f, 30.9f);
        g.SetClip(&land, CombineModeReplace);
        GraphicsPath river;
        const PointF bank[] = {{-40.1f, 20.3f}, {90.7f, 95.1f}, {250.3f, 60.9f}, {250.9f, 90.1f},
                               {95.3f, 140.7f}, {-40.7f, 70.3f}};
        river.AddPolygon(bank, 6);
        SolidBrush water(Color(0xFF394B57));
        g.FillPath(&water, &river);
        Pen shore(Color(0xFF57544C), 2.7f);
        shore.SetLineJoin(LineJoinRound);
        g.DrawPath(&shore, &river);
        // Lifting the clip must not lift the band limit. The wide ellipse drawn next runs from
        // about device row 20 to 268, past each of the bands tested, and would show outside them.
        g.ResetClip();
        Pen wide(Color(0x80008000), 9.0f);
        g.DrawEllipse(&wide, 20.7f, 15.3f, 130.1f, 190.9f);
    };
    const auto read = [&](Bitmap& bitmap) {
        std::vector<ARGB> pixels;
        for (INT y = 0; y < H; ++y)
            for (INT x = 0; x < W; ++x) {
                Color c;
                bitmap.GetPixel(x, y, &c);
                pixels.push_back(c.GetValue());
            }
        return pixels;
    };
    std::vector<ARGB> whole;
    {
        Bitmap bitmap(W, H, PixelFormat32bppPARGB);
        {
            Graphics g(&bitmap);
            scene(g);
        }
        whole = read(bitmap);
    }
    // An opaque marker is stored unchanged by premultiplication, so it can be compared exactly.
    constexpr ARGB kUntouched = 0xFF123456;
    for (const INT top : {37, 131, 250}) {
        // The last band is cut to the bitmap: min(71, 300 - 250) = 50 rows, ending on the bottom
        // edge. The others cover rows 37..107 and 131..201.
        const INT height = std::min<INT>(71, H - top);
        SCOPED_TRACE(testing::Message() << "band of rows " << top << " to " << top + height);
        Bitmap bitmap(W, H, PixelFormat32bppPARGB);
        {
            Graphics g(&bitmap);
            // The marker has to be laid down before SetSurfaceRows, while a clear still reaches
            // the whole bitmap.
            g.Clear(Color(kUntouched));
            ASSERT_EQ(g.SetSurfaceRows(top, height), Ok);
            RectF visible;
            // The band shows in the visible bounds, while the clip region read below remains
            // infinite: the two are reported apart.
            ASSERT_EQ(g.GetVisibleClipBounds(&visible), Ok);
            EXPECT_EQ(visible.Y, REAL(top));
            EXPECT_EQ(visible.Height, REAL(height));
            Region clip;
            g.GetClip(&clip);
            EXPECT_TRUE(clip.IsInfinite(&g)) << "the clip stays as set";
            scene(g);
        }
        const std::vector<ARGB> band = read(bitmap);
        long differing = 0, touched = 0;
        for (INT y = 0; y < H; ++y)
            for (INT x = 0; x < W; ++x) {
                const size_t i = size_t(y) * W + size_t(x);
                // Rows in the band are held against the whole picture and the others against the
                // marker, so the two counts tell wrong drawing from drawing that leaked out.
                if (y >= top && y < top + height)
                    differing += band[i] != whole[i];
                else
                    touched += band[i] != kUntouched;
            }
        EXPECT_EQ(differing, 0) << "pixels unlike the whole bitmap's";
        EXPECT_EQ(touched, 0) << "pixels drawn outside the band";
    }
}
