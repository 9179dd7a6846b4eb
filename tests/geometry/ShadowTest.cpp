// Shadows along outlines (inner and outer, by pixels inside and outside the clip path) and
// shading bands along paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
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
