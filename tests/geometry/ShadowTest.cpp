// Shadows along outlines (inner and outer, by pixels inside and outside the clip path) and
// shading bands along paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "properties/PropertyShadow.h"

using namespace Gdiplus;

namespace {

// A transparent target and the premultiplied bytes of its pixels.
struct Target {
    Bitmap bitmap;
    Graphics graphics;

    Target(INT w, INT h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap) { graphics.Clear(Color(0)); }

    std::vector<std::uint8_t> Pixels()
    {
        const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
        Rect all(0, 0, w, h);
        BitmapData data;
        EXPECT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
        std::vector<std::uint8_t> out(size_t(w) * size_t(h) * 4);
        for (INT y = 0; y < h; ++y)
            std::memcpy(out.data() + size_t(y) * w * 4,
                        static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, size_t(w) * 4);
        bitmap.UnlockBits(&data);
        return out;
    }
    // Byte c (0 blue, 1 green, 2 red, 3 alpha) of the pixel at (x, y).
    int At(int x, int y, int c = 3)
    {
        return Pixels()[(size_t(y) * bitmap.GetWidth() + size_t(x)) * 4 + size_t(c)];
    }
};

CPropertyShadow Shadow(int size, int opacity, ARGB colour)
{
    CPropertyShadow shadow;
    shadow.Set(true, size, opacity, Color(colour));
    return shadow;
}

} // namespace

namespace {

// The outline (and clip) of the tests: a rectangle whose left side runs down x = 50.
const RectF kBox(50, 40, 100, 70);

void DrawBoxShadow(Target& target, const CPropertyShadow& shadow, ShadowType type, bool withClip = true,
                   bool secondPass = false)
{
    GraphicsPath outline;
    outline.AddRectangle(kBox);
    CUtilities::DrawShadow(&target.graphics, &outline, withClip ? &outline : nullptr, shadow, type, kBox, 1.0, false,
                           PointF(0, 0), false, true, secondPass);
}

} // namespace

TEST(Shadow, BlurredBandAcrossTheOutlineByHand)
{
    // Size 4 at zoom 1: the band of pen width 4 covers columns 48..51 about the side x = 50; the
    // blur of radius 2 weighs them 1 2 3 2 1 (multiplier 456, shift 12) and the side is long, so
    // the columns do not change it. Quarter = 1: whole pixels, copied with nearest neighbours.
    //   column      46  47  48  49 | 50  51  52  53
    //   weight sum   1   3   6   8 |  8   6   3   1
    struct Case {
        int opacity;
        ShadowType type;
        int alpha[8];
    };
    const Case cases[] = {
        { 100, SHADOW_TYPE_OUTER, { 28, 85, 170, 227, 0, 0, 0, 0 } },     // (255 x sum x 456) >> 12
        { 100, SHADOW_TYPE_INNER, { 0, 0, 0, 0, 227, 170, 85, 28 } },
        { 50, SHADOW_TYPE_OUTER, { 14, 42, 84, 113, 0, 0, 0, 0 } },        // filled at alpha 127
        // opacities a damaged map holds, far beyond a hundred: drawn as a hundred
        { 2053727333, SHADOW_TYPE_OUTER, { 28, 85, 170, 227, 0, 0, 0, 0 } },
        { INT_MAX, SHADOW_TYPE_INNER, { 0, 0, 0, 0, 227, 170, 85, 28 } },
    };
    for (const Case& c : cases) {
        Target target(200, 150);
        target.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
        DrawBoxShadow(target, Shadow(4, c.opacity, 0xFF0000FF), c.type);
        for (int i = 0; i < 8; ++i) {
            const int a = c.alpha[i];
            EXPECT_EQ(target.At(46 + i, 75), a) << "opacity " << c.opacity << " type " << c.type << " column " << 46 + i;
            EXPECT_EQ(target.At(46 + i, 75, 0), (a * 255 + 128) >> 8);   // tinted blue
            EXPECT_EQ(target.At(46 + i, 75, 2), 0);
        }
        EXPECT_EQ(target.At(45, 75), 0);
        EXPECT_EQ(target.At(54, 75), 0);
    }
}

TEST(Shadow, InnerAndOuterStayOnTheirSideOfTheClipPath)
{
    GraphicsPath outline;
    outline.AddEllipse(RectF(40, 30, 120, 90));
    const Region clip(&outline);
    for (ShadowType type : { SHADOW_TYPE_INNER, SHADOW_TYPE_OUTER }) {
        Target target(200, 150);
        CUtilities::DrawShadow(&target.graphics, &outline, &outline, Shadow(12, 100, 0xFFFFFFFF), type,
                               RectF(40, 30, 120, 90), 1.0, false, PointF(0, 0), false, true, false);
        const std::vector<std::uint8_t> pixels = target.Pixels();
        int shaded = 0, wrongSide = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool inside = clip.IsVisible(x + 0.5f, y + 0.5f);
                if (pixels[(size_t(y) * 200 + x) * 4 + 3] == 0)
                    continue;
                ++shaded;
                if (inside != (type == SHADOW_TYPE_INNER))
                    ++wrongSide;
            }
        }
        EXPECT_GT(shaded, 500) << "type " << type;
        EXPECT_EQ(wrongSide, 0) << "type " << type;
        // Near the outline on the shadow's side; nothing far from it.
        if (type == SHADOW_TYPE_INNER) {
            EXPECT_GT(target.At(43, 75), 100);
            EXPECT_EQ(target.At(100, 75), 0);
        } else {
            EXPECT_GT(target.At(37, 75), 100);
            EXPECT_EQ(target.At(5, 75), 0);
        }
    }
}

TEST(Shadow, WithoutClipPathBothSidesAndTheTargetClipIsKept)
{
    Target target(200, 150);
    target.graphics.SetClip(RectF(0, 0, 120, 150));
    RectF before;
    target.graphics.GetClipBounds(&before);
    // Outer: the covered rectangle grows by the size, so the band shows on both sides.
    DrawBoxShadow(target, Shadow(10, 100, 0xFFFFFFFF), SHADOW_TYPE_OUTER, false);
    RectF after;
    target.graphics.GetClipBounds(&after);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Y, before.Y);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
    EXPECT_GT(target.At(47, 75), 100);   // outside the box
    EXPECT_GT(target.At(53, 75), 100);   // inside it
    EXPECT_EQ(target.At(148, 75), 0);    // the right side lies outside the target's clip

    // With a clip path the target's clip is restored after drawing through it.
    DrawBoxShadow(target, Shadow(10, 100, 0xFFFFFFFF), SHADOW_TYPE_OUTER);
    target.graphics.GetClipBounds(&after);
    EXPECT_EQ(after.Width, before.Width);
    SolidBrush brush(Color(0xFF00FF00));
    target.graphics.FillRectangle(&brush, RectF(0, 0, 200, 150));
    EXPECT_EQ(target.At(150, 10, 1), 0);
    EXPECT_EQ(target.At(60, 75, 1), 255);
}

TEST(Shadow, OuterRectangleGrowsByTheSizeOrTwiceIt)
{
    // Size 5 at zoom 2 for (10, 10, 100, 50): the bitmap covers (10, 10, 220, 120) in zoomed
    // coordinates; with the double margin it covers (0, 0, 240, 140). A line down x = 12 and one
    // along y = 128 lie in both, and their bands (5 to either side) reach past the smaller one.
    GraphicsPath lines;
    lines.StartFigure();
    lines.AddLine(12.0f, 20.0f, 12.0f, 120.0f);
    lines.StartFigure();
    lines.AddLine(20.0f, 128.0f, 200.0f, 128.0f);
    for (bool doubleMargin : { false, true }) {
        Target target(300, 200);
        CUtilities::DrawShadow(&target.graphics, &lines, nullptr, Shadow(5, 100, 0xFFFFFFFF), SHADOW_TYPE_OUTER,
                               RectF(10, 10, 100, 50), 2.0, false, PointF(0, 0), doubleMargin, false, false);
        EXPECT_GT(target.At(11, 70), 0) << doubleMargin;
        EXPECT_GT(target.At(100, 129), 0) << doubleMargin;
        if (doubleMargin) {
            EXPECT_GT(target.At(8, 70), 0);
            EXPECT_GT(target.At(100, 131), 0);
        } else {
            EXPECT_EQ(target.At(8, 70), 0);
            EXPECT_EQ(target.At(9, 70), 0);
            EXPECT_EQ(target.At(100, 130), 0);
            EXPECT_EQ(target.At(100, 131), 0);
        }
    }
}

TEST(Shadow, OriginPointMovesTheOutlineAndTheClipLimitsTheBitmap)
{
    GraphicsPath outline;
    outline.AddRectangle(kBox);
    const CPropertyShadow shadow = Shadow(8, 100, 0xFFFFFFFF);
    // Outer: the rectangle grows by 8, so its zoomed corner is (42, 32).
    Target reference(200, 150);
    CUtilities::DrawShadow(&reference.graphics, &outline, &outline, shadow, SHADOW_TYPE_OUTER, kBox, 1.0, false,
                           PointF(0, 0), false, true, false);
    Target moved(200, 150);
    CUtilities::DrawShadow(&moved.graphics, &outline, &outline, shadow, SHADOW_TYPE_OUTER, kBox, 1.0, true,
                           PointF(42, 32), false, true, false);
    EXPECT_EQ(moved.Pixels(), reference.Pixels());

    // A visible clip narrower than the shadow: the bitmap covers the clip only, at its place.
    Target clipped(200, 150);
    clipped.graphics.SetClip(RectF(20, 20, 60, 100));
    CUtilities::DrawShadow(&clipped.graphics, &outline, &outline, shadow, SHADOW_TYPE_OUTER, kBox, 1.0, true,
                           PointF(42, 32), false, true, false);
    for (int x = 40; x < 50; ++x)
        EXPECT_NEAR(clipped.At(x, 75), reference.At(x, 75), 2) << x;
    EXPECT_EQ(clipped.At(90, 36), 0);          // outside the target's clip
    EXPECT_GT(reference.At(90, 36), 100);
}

TEST(Shadow, SecondPassAddsTheOtherKind)
{
    Target single(200, 150), both(200, 150);
    DrawBoxShadow(single, Shadow(10, 100, 0xFFFFFFFF), SHADOW_TYPE_INNER);
    DrawBoxShadow(both, Shadow(10, 100, 0xFFFFFFFF), SHADOW_TYPE_INNER, true, true);
    EXPECT_EQ(single.At(48, 75), 0);
    EXPECT_GT(both.At(48, 75), 50);    // the size-5 outer shadow
    EXPECT_EQ(both.At(44, 75), 0);     // which reaches 5 at most
    EXPECT_EQ(both.At(54, 75), single.At(54, 75));
}

TEST(Shadow, NegativeSizeDrawsNothing)
{
    for (int size : { -3, INT_MIN, 0 }) {
        Target target(200, 150);
        for (ShadowType type : { SHADOW_TYPE_INNER, SHADOW_TYPE_OUTER })
            DrawBoxShadow(target, Shadow(size, 100, 0xFFFFFFFF), type);
        const std::vector<std::uint8_t> pixels = target.Pixels();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), std::ptrdiff_t(pixels.size())) << size;
    }
}

TEST(PathShadow, ColourRunsFromStartToEndAlongThePath)
{
    // 100 lines one unit apart across the path, 10 long, pen width 2, each replacing what is
    // below it: column c shows line c - 9, of alpha 100 x (1 - (c - 9) / 100).
    GraphicsPath path;
    path.AddLine(10.0f, 50.0f, 110.0f, 50.0f);
    for (bool relative : { false, true }) {
        Target target(150, 100);
        const RectF rect = relative ? RectF(0, 0, 150, 100) : RectF(-20, -10, 170, 110);
        CUtilities::DrawPathShadow(&target.graphics, &path, rect, Color(0x64000000), Color(0), 1.0, 10.0, relative);
        for (int c : { 10, 11, 30, 60, 100, 108 }) {
            EXPECT_NEAR(target.At(c, 50), 100 - (c - 9), 1) << c;
            EXPECT_EQ(target.At(c, 50, 2), 0);
            EXPECT_NEAR(target.At(c, 46), target.At(c, 50), 1) << c;
        }
        EXPECT_EQ(target.At(60, 43), 0);   // beyond the half width
        EXPECT_EQ(target.At(60, 57), 0);
        EXPECT_EQ(target.At(115, 50), 0);  // past the path's end
        EXPECT_EQ(target.At(5, 50), 0);
    }
}

TEST(PathShadow, EmptyPathDrawsNothingAndScaleWidensTheBand)
{
    Target target(150, 100);
    GraphicsPath empty;
    CUtilities::DrawPathShadow(&target.graphics, &empty, RectF(0, 0, 150, 100), Color(0x64000000), Color(0), 1.0,
                               10.0, true);
    EXPECT_EQ(target.At(50, 50), 0);

    GraphicsPath path;
    path.AddLine(10.0f, 50.0f, 110.0f, 50.0f);
    CUtilities::DrawPathShadow(&target.graphics, &path, RectF(0, 0, 150, 100), Color(0x64000000), Color(0), 2.0,
                               10.0, true);
    EXPECT_GT(target.At(30, 41), 50);   // half of 2 x 10 reaches y = 40
    EXPECT_EQ(target.At(30, 38), 0);
}

// ---------------------------------------------------------------- large extents
// At high zoom an item's extent passes the largest bitmap the graphics library can work with;
// the shade is made only for what the target shows. The oracle is the shade made whole, as it
// was drawn before (origin flag clear): possible while the whole bitmap stays within the limit.

namespace {

void DrawShadowWhole(Graphics* graphics, GraphicsPath* path, GraphicsPath* clipPath, const CPropertyShadow& shadow,
                     ShadowType type, RectF rect, double zoom)
{
    const double size = shadow.GetSize();
    const bool outer = type == SHADOW_TYPE_OUTER;
    if (outer)
        rect = RectF(REAL(rect.X - size), REAL(rect.Y - size), REAL(rect.Width + 2 * size),
                     REAL(rect.Height + 2 * size));
    const PointF corner(REAL(rect.X * zoom), REAL(rect.Y * zoom));
    const SizeF area(REAL(rect.Width * zoom), REAL(rect.Height * zoom));
    std::unique_ptr<GraphicsPath> outline(path->Clone());
    Matrix move;
    move.Translate(-corner.X, -corner.Y);
    outline->Transform(&move);
    Pen pen(Color(0xFFFF0000), REAL(size * zoom));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    CUtilities().Widen(outline.get(), &pen, true, 0.25);
    Region band(outline.get());
    const double half = size * 0.5 * zoom, quarter = size * 0.25 * zoom;
    Bitmap bitmap(INT(area.Width + half), INT(area.Height + half), PixelFormat32bppPARGB);
    ASSERT_LE(bitmap.GetWidth(), UINT(kMaxBitmapSide));
    {
        Graphics shade(&bitmap);
        shade.SetSmoothingMode(SmoothingModeAntiAlias);
        shade.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        shade.TranslateTransform(REAL(quarter), REAL(quarter));
        SolidBrush brush(Color(BYTE(shadow.GetOpacity() * 255 / 100), 0, 0, 0));
        shade.FillRegion(&brush, &band);
    }
    const Color colour = shadow.GetColor();
    CUtilities::ApplyBlur(&bitmap, CUtilities::ClampBlurRadius(half), colour.GetR(), colour.GetG(), colour.GetB(),
                          true);
    Region saved;
    if (clipPath) {
        graphics->GetClip(&saved);
        Region clip(clipPath);
        graphics->SetClip(&clip, outer ? CombineModeExclude : CombineModeIntersect);
    }
    const REAL from = REAL(quarter);
    graphics->DrawImage(&bitmap, RectF(corner.X, corner.Y, area.Width, area.Height), from, from, area.Width,
                        area.Height, UnitPixel);
    if (clipPath)
        graphics->SetClip(&saved, CombineModeReplace);
}

// A wall: a rectangle of map units, with its outline in zoomed drawing coordinates.
struct Wall {
    RectF map;
    double zoom;
    GraphicsPath outline;
    Wall(RectF m, double z) : map(m), zoom(z)
    {
        outline.AddRectangle(RectF(REAL(m.X * z), REAL(m.Y * z), REAL(m.Width * z), REAL(m.Height * z)));
    }
    void Draw(Target& target, const CPropertyShadow& shadow, ShadowType type, bool withClip)
    {
        CUtilities::DrawShadow(&target.graphics, &outline, withClip ? &outline : nullptr, shadow, type, map, zoom,
                               false, PointF(0, 0), false, true, false);
    }
};

// A target showing the drawing coordinates from (x, y) on.
struct View : Target {
    View(INT w, INT h, REAL x, REAL y) : Target(w, h) { graphics.TranslateTransform(-x, -y); }
};

int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int most = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

} // namespace

TEST(ShadowLargeExtent, WhatTheTargetShowsIsWhatTheWholeShadeGave)
{
    // A 1,600 x 20 wall at zoom 20 still fits the whole shade (32,250 px wide): every view of it
    // (its ends, its middle, a view with a clip, a destination wider than one piece) and a
    // fractional zoom give the oracle's pixels.
    struct Case {
        RectF map;
        double zoom;
        int size;
        ShadowType type;
        bool withClip;
        INT w, h;
        REAL x, y;
        int tolerance;
    };
    const Case cases[] = {
        {RectF(10, 10, 1600, 20), 20.0, 5, SHADOW_TYPE_OUTER, false, 1920, 1080, 0, 0, 0},
        {RectF(10, 10, 1600, 20), 20.0, 5, SHADOW_TYPE_OUTER, false, 1920, 1080, 15000, -200, 0},
        {RectF(10, 10, 1600, 20), 20.0, 5, SHADOW_TYPE_OUTER, true, 1920, 1080, 31000, 0, 0},
        {RectF(10, 10, 1600, 20), 20.0, 5, SHADOW_TYPE_INNER, true, 1920, 1080, 30900, 150, 0},
        {RectF(10, 10, 1600, 20), 20.0, 5, SHADOW_TYPE_OUTER, false, 9000, 700, 12345, 0, 0},
        {RectF(3.3f, 7.1f, 900, 14), 7.37, 6, SHADOW_TYPE_OUTER, true, 1500, 300, 2400.5f, -10.25f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "view at " << c.x << ", " << c.y << " zoom " << c.zoom);
        Wall wall(c.map, c.zoom);
        const CPropertyShadow shadow = Shadow(c.size, 80, 0xFF203040);
        View drawn(c.w, c.h, c.x, c.y), oracle(c.w, c.h, c.x, c.y);
        wall.Draw(drawn, shadow, c.type, c.withClip);
        DrawShadowWhole(&oracle.graphics, &wall.outline, c.withClip ? &wall.outline : nullptr, shadow, c.type, c.map,
                        c.zoom);
        const std::vector<std::uint8_t> expected = oracle.Pixels();
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](std::uint8_t v) { return v > 0; }), 1000);
        EXPECT_LE(MaxDifference(drawn.Pixels(), expected), c.tolerance);
    }
}

TEST(ShadowLargeExtent, WallPastTheLargestBitmapDrawsItsShadow)
{
    // 1,700 x 20 at zoom 20: 34,000 px long. Along its middle it shades as the 1,600-px wall
    // does; its far end (past 32,767 px) is the mirror image of its near end.
    const CPropertyShadow shadow = Shadow(5, 80, 0xFF203040);
    Wall longWall(RectF(10, 10, 1700, 20), 20.0);
    Wall shortWall(RectF(10, 10, 1600, 20), 20.0);

    View middle(1920, 700, 15000, 0), oracle(1920, 700, 15000, 0);
    longWall.Draw(middle, shadow, SHADOW_TYPE_OUTER, false);
    DrawShadowWhole(&oracle.graphics, &shortWall.outline, nullptr, shadow, SHADOW_TYPE_OUTER, shortWall.map, 20.0);
    EXPECT_EQ(MaxDifference(middle.Pixels(), oracle.Pixels()), 0);

    // the wall spans x = 200 .. 34,200 and y = 200 .. 600; its shadow reaches 100 px beyond
    View nearEnd(400, 700, 0, 0), farEnd(400, 700, 34000, 0);
    longWall.Draw(nearEnd, shadow, SHADOW_TYPE_OUTER, true);
    longWall.Draw(farEnd, shadow, SHADOW_TYPE_OUTER, true);
    const std::vector<std::uint8_t> nearPixels = nearEnd.Pixels(), farPixels = farEnd.Pixels();
    int shaded = 0, worst = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 400; ++x) {
            // near-end column x mirrors far-end column 34,400 - x, i.e. view column 399 - x
            const int a = nearPixels[(size_t(y) * 400 + size_t(x)) * 4 + 3];
            const int b = farPixels[(size_t(y) * 400 + size_t(399 - x)) * 4 + 3];
            shaded += a > 0 ? 1 : 0;
            worst = std::max(worst, std::abs(a - b));
        }
    EXPECT_GT(shaded, 15000);
    EXPECT_LE(worst, 1);
    EXPECT_GT(farEnd.At(250, 400), 50);    // 50 px past the far end
    EXPECT_EQ(farEnd.At(150, 400), 0);     // inside the wall: the clip path keeps it clear
    EXPECT_EQ(farEnd.At(350, 400), 0);     // beyond the shadow's reach
}

TEST(ShadowLargeExtent, PathShadowPastTheLargestBitmapDrawsWhereTheTargetShows)
{
    // A band 39,800 units long along y = 30, its colour running from opaque black to opaque blue:
    // column c shows line c - 99 of about 39,800, here near its end, past 32,767.
    GraphicsPath path;
    path.AddLine(100.0f, 30.0f, 39900.0f, 30.0f);
    View view(1000, 60, 38500, 0);
    CUtilities::DrawPathShadow(&view.graphics, &path, RectF(0, 0, 40000, 60), Color(0xFF000000), Color(0xFF0000FF),
                               1.0, 10.0, false);
    const std::vector<std::uint8_t> pixels = view.Pixels();
    const double lines = 39800.0;
    for (int x : {0, 1, 333, 800, 999}) {
        const int c = 38500 + x;
        const double t = (c - 99) / lines;
        const auto at = [&](int y, int channel) { return int(pixels[(size_t(y) * 1000 + size_t(x)) * 4 + channel]); };
        EXPECT_EQ(at(30, 3), 255) << c;
        EXPECT_NEAR(at(30, 0), int(t * 255), 1) << c;
        EXPECT_NEAR(at(27, 0), at(30, 0), 1) << c;
        EXPECT_EQ(at(20, 3), 0) << c;   // beyond the half width
    }
}
