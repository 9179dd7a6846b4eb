// The clip of a Graphics: every combine mode with rectangles, paths, regions and another
// graphics, read back and checked by pixels, at 8,000 x 8,000 px where the library's own
// region clipping fails; clip behaviour across world transforms, page settings and saved states.
#include <memory>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

struct Disc : GraphicsPath {
    Disc(REAL cx, REAL cy, REAL r) { AddEllipse(cx - r, cy - r, 2 * r, 2 * r); }
};

// One 8,000 px canvas shared by the map-size tests (256 MB).
class ClipAtMapSize : public ::testing::Test {
protected:
    static void SetUpTestSuite() { canvas = new Canvas(8000, 8000); }
    static void TearDownTestSuite()
    {
        delete canvas;
        canvas = nullptr;
    }
    void SetUp() override
    {
        canvas->graphics.ResetClip();
        canvas->graphics.ResetTransform();
        canvas->graphics.Clear(Color{White});
    }
    // Paints the whole surface red through the clip.
    void Paint()
    {
        SolidBrush red(Color{Red});
        Graphics& g = canvas->graphics;
        Matrix world;
        g.GetTransform(&world);
        g.ResetTransform();
        EXPECT_EQ(Ok, g.FillRectangle(&red, 0, 0, 8000, 8000));
        g.SetTransform(&world);
    }
    bool Painted(INT x, INT y) { return canvas->At(x, y) == Red; }
    static Canvas* canvas;
};
Canvas* ClipAtMapSize::canvas = nullptr;

struct ModeCase {
    CombineMode mode;
    bool aOnly, both, bOnly;
};
const ModeCase kModes[] = {
    { CombineModeReplace, false, true, true },  { CombineModeIntersect, false, true, false },
    { CombineModeUnion, true, true, true },     { CombineModeXor, true, false, true },
    { CombineModeExclude, true, false, false }, { CombineModeComplement, false, false, true },
};

} // namespace

// Two discs A and B overlapping in the middle of the surface; A is the clip, B is combined into
// it in each mode, as a path, as a region and (clipped from another graphics) as a clip.
TEST_F(ClipAtMapSize, EveryCombineModeWithPathsRegionsAndGraphics)
{
    Graphics& g = canvas->graphics;
    Disc a(3000, 4000, 2500), b(5000, 4000, 2500);
    Region regionB(&b);
    Bitmap small(4, 4, PixelFormat32bppPARGB);
    Graphics other(&small);
    other.SetClip(&b);
    for (int operand = 0; operand < 3; ++operand)
        for (const ModeCase& k : kModes) {
            SCOPED_TRACE(std::to_string(operand) + " mode " + std::to_string(k.mode));
            SetUp();
            EXPECT_EQ(Ok, g.SetClip(&a));
            Status s = operand == 0 ? g.SetClip(&b, k.mode)
                     : operand == 1 ? g.SetClip(&regionB, k.mode)
                                    : g.SetClip(&other, k.mode);
            EXPECT_EQ(Ok, s);
            Paint();
            EXPECT_EQ(k.aOnly, Painted(1000, 4000));
            EXPECT_EQ(k.both, Painted(4000, 4000));
            EXPECT_EQ(k.bOnly, Painted(7000, 4000));
            EXPECT_FALSE(Painted(4000, 300));
            EXPECT_EQ(k.both, bool(g.IsVisible(4000, 4000)));
            EXPECT_EQ(k.bOnly, bool(g.IsVisible(PointF(7000, 4000))));
        }
}

TEST_F(ClipAtMapSize, EveryCombineModeWithRectangles)
{
    Graphics& g = canvas->graphics;
    const RectF a(500, 500, 4000, 7000);
    const Rect b(3500, 500, 4000, 7000);
    for (const ModeCase& k : kModes) {
        SCOPED_TRACE(k.mode);
        SetUp();
        EXPECT_EQ(Ok, g.SetClip(a));
        EXPECT_EQ(Ok, g.SetClip(b, k.mode));
        Paint();
        EXPECT_EQ(k.aOnly, Painted(1000, 4000));
        EXPECT_EQ(k.both, Painted(4000, 4000));
        EXPECT_EQ(k.bOnly, Painted(7000, 4000));
        EXPECT_FALSE(Painted(4000, 100));
    }
    // The shorthand forms.
    SetUp();
    g.SetClip(a);
    EXPECT_EQ(Ok, g.IntersectClip(b));
    EXPECT_EQ(Ok, g.ExcludeClip(RectF(3500, 3500, 1000, 1000)));
    Paint();
    EXPECT_TRUE(Painted(4000, 1000));
    EXPECT_FALSE(Painted(4000, 4000));
    EXPECT_FALSE(Painted(1000, 4000));
}

// A ring as the clip keeps its hole; a path clip intersected with a rectangle clip paints only
// where both are, and the queries agree with the pixels.
TEST_F(ClipAtMapSize, RingAndPathWithRectangle)
{
    Graphics& g = canvas->graphics;
    Disc outer(4000, 4000, 3900), inner(4000, 4000, 1500);
    Region ring(&outer);
    ring.Exclude(&inner);
    EXPECT_EQ(Ok, g.SetClip(&ring));
    Paint();
    EXPECT_FALSE(Painted(4000, 4000));
    EXPECT_FALSE(Painted(4000 + 1480, 4000));
    EXPECT_TRUE(Painted(4000 + 1520, 4000));
    EXPECT_TRUE(Painted(4000, 200));
    EXPECT_FALSE(Painted(30, 30));
    EXPECT_FALSE(g.IsVisible(4000, 4000));
    EXPECT_TRUE(g.IsVisible(4000, 200));
    EXPECT_FALSE(g.IsClipEmpty());

    // The path clip intersected with a rectangle clip: the right half of the ring.
    SetUp();
    EXPECT_EQ(Ok, g.SetClip(&outer));
    EXPECT_EQ(Ok, g.SetClip(&inner, CombineModeExclude));
    EXPECT_EQ(Ok, g.SetClip(RectF(4000, 0, 4000, 8000), CombineModeIntersect));
    Paint();
    EXPECT_TRUE(Painted(7000, 4000));
    EXPECT_FALSE(Painted(1000, 4000));
    EXPECT_FALSE(Painted(4500, 4000));
    EXPECT_FALSE(Painted(7990, 10));
    RectF bounds;
    EXPECT_EQ(Ok, g.GetClipBounds(&bounds));
    EXPECT_NEAR(4000, bounds.X, 0.01);
    EXPECT_NEAR(100, bounds.Y, 0.01);
    EXPECT_NEAR(3900, bounds.Width, 0.01);
    Region clip;
    EXPECT_EQ(Ok, g.GetClip(&clip));
    EXPECT_TRUE(clip.IsVisible(7000, 4000));
    EXPECT_FALSE(clip.IsVisible(1000, 4000));

    // Everything but the inner disc: the clip reaches far beyond the surface.
    SetUp();
    EXPECT_EQ(Ok, g.ExcludeClip(&ring));
    EXPECT_EQ(Ok, g.SetClip(&outer, CombineModeExclude));
    Paint();
    EXPECT_TRUE(Painted(20, 20));
    EXPECT_FALSE(Painted(4000, 1000));
    EXPECT_FALSE(Painted(4000, 4000));
    EXPECT_EQ(Ok, g.SetClip(&inner, CombineModeUnion));
    Paint();
    EXPECT_TRUE(Painted(4000, 4000));
}

// The clip is kept in device space: later world transforms do not move it, GetClip and the
// bounds answer in the current world coordinates, and clips given in world coordinates land
// where the transform puts them.
TEST(Clip, KeptInDeviceSpaceAcrossWorldTransforms)
{
    Canvas c(200, 200);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    g.TranslateTransform(50, 0);
    EXPECT_EQ(Ok, g.SetClip(RectF(0, 0, 50, 50)));   // device 50..100
    g.ResetTransform();
    g.RotateTransform(30);
    g.FillRectangle(&red, -500, -500, 1000, 1000);
    EXPECT_COLOR(Red, c.At(75, 25));
    EXPECT_COLOR(White, c.At(25, 25));
    EXPECT_COLOR(White, c.At(125, 25));

    g.ResetTransform();
    g.TranslateTransform(10, 20);
    RectF b;
    EXPECT_EQ(Ok, g.GetClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(40, -20, 50, 50)));
    Rect bi;
    EXPECT_EQ(Ok, g.GetClipBounds(&bi));
    EXPECT_TRUE(bi.Equals(Rect(40, -20, 50, 50)));
    Region r;
    EXPECT_EQ(Ok, g.GetClip(&r));
    EXPECT_TRUE(r.IsVisible(40, -20));
    EXPECT_FALSE(r.IsVisible(39, -20));
    EXPECT_TRUE(g.IsVisible(40, -20));
    EXPECT_FALSE(g.IsVisible(PointF(91, 0)));
    EXPECT_TRUE(g.IsVisible(RectF(85, 25, 100, 100)));
    EXPECT_FALSE(g.IsVisible(Rect(90, 0, 10, 10)));

    // A rotated world: a clip rectangle becomes a diamond in device space.
    g.ResetClip();
    g.ResetTransform();
    g.TranslateTransform(100, 100);
    g.RotateTransform(45);
    EXPECT_EQ(Ok, g.SetClip(RectF(-40, -40, 80, 80)));
    g.ResetTransform();
    c.graphics.Clear(Color{White});
    g.FillRectangle(&red, 0, 0, 200, 200);
    EXPECT_COLOR(Red, c.At(100, 100));
    EXPECT_COLOR(Red, c.At(100, 150));    // along the diagonal of the square, past its half side
    EXPECT_COLOR(White, c.At(145, 145));  // a corner of the unrotated square lies outside
    EXPECT_COLOR(White, c.At(58, 58));

    // TranslateClip moves by world units.
    g.ResetClip();
    g.ScaleTransform(2, 2);
    g.SetClip(Rect(0, 0, 10, 10));   // device 0..20
    EXPECT_EQ(Ok, g.TranslateClip(5, 5));
    g.ResetTransform();
    EXPECT_EQ(Ok, g.GetClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(10, 10, 20, 20)));
    EXPECT_EQ(Ok, g.TranslateClip(INT(-10), INT(0)));
    EXPECT_EQ(Ok, g.GetClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(0, 10, 20, 20)));
}

// Page unit and page scale move the clip as they move drawing.
TEST(Clip, FollowsPageUnitAndScale)
{
    Canvas c(300, 100);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    g.SetPageScale(2);
    g.SetClip(RectF(10, 0, 20, 50));   // device 20..60
    RectF b;
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(10, 0, 20, 50)));
    g.FillRectangle(&red, 0, 0, 300, 100);
    EXPECT_COLOR(White, c.At(18, 10));
    EXPECT_COLOR(Red, c.At(22, 10));
    EXPECT_COLOR(Red, c.At(58, 10));
    EXPECT_COLOR(White, c.At(62, 10));

    g.ResetClip();
    g.SetPageScale(1);
    g.SetPageUnit(UnitPoint);   // 96 dpi: 72 pt = 96 px
    g.TranslateTransform(72, 0);
    g.SetClip(RectF(0, 0, 36, 36));
    g.Clear(Color{White});
    g.ResetTransform();
    g.FillRectangle(&red, 0, 0, 300, 100);
    EXPECT_COLOR(White, c.At(93, 10));
    EXPECT_COLOR(Red, c.At(99, 10));
    EXPECT_COLOR(Red, c.At(141, 10));
    EXPECT_COLOR(White, c.At(147, 10));

    // Back to pixels: the clip stays where it is on the device.
    g.SetPageUnit(UnitPixel);
    g.TranslateTransform(3, 0);
    g.Clear(Color{White});
    g.FillRectangle(&red, -3, 0, 300, 100);
    EXPECT_COLOR(White, c.At(93, 10));
    EXPECT_COLOR(Red, c.At(99, 10));
    EXPECT_COLOR(Red, c.At(141, 10));
    EXPECT_COLOR(White, c.At(147, 10));
    RectF b2;
    g.GetClipBounds(&b2);
    EXPECT_TRUE(b2.Equals(RectF(93, 0, 48, 48)));
}

TEST(Clip, SavedStatesAndContainersRestoreIt)
{
    Canvas c(100, 100);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    g.SetClip(Rect(0, 0, 50, 100));
    GraphicsState outer = g.Save();
    g.SetClip(Rect(0, 0, 20, 100), CombineModeIntersect);
    GraphicsState inner = g.Save();
    g.ResetClip();
    g.TranslateTransform(5, 0);
    g.Restore(inner);
    RectF b;
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 20, 100)));
    g.Restore(outer);
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 50, 100)));
    g.FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_COLOR(Red, c.At(40, 50));
    EXPECT_COLOR(White, c.At(60, 50));

    // Restoring an outer state drops the states saved after it.
    GraphicsState first = g.Save();
    g.SetClip(Rect(0, 0, 10, 10));
    g.Save();
    g.SetClip(Rect(0, 0, 5, 5));
    g.Restore(first);
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 50, 100)));

    // A container draws within the clip it was begun in and gives it back at its end.
    g.Clear(Color{White});   // clears within the clip: 0..50
    GraphicsContainer box = g.BeginContainer();
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 50, 100)));
    g.SetClip(Rect(0, 0, 30, 100), CombineModeIntersect);
    g.FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_COLOR(Red, c.At(25, 50));
    EXPECT_COLOR(White, c.At(40, 50));
    g.EndContainer(box);
    g.GetClipBounds(&b);
    EXPECT_TRUE(b.Equals(RectF(0, 0, 50, 100)));
    g.FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_COLOR(Red, c.At(40, 50));
    EXPECT_COLOR(White, c.At(60, 50));
}

TEST(Clip, EmptyInfiniteAndVisibleBounds)
{
    Canvas c(100, 80);
    Graphics& g = c.graphics;
    SolidBrush red(Color{Red});
    RectF b;
    EXPECT_EQ(Ok, g.GetClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(-4194304.f, -4194304.f, 8388608.f, 8388608.f)));
    Region r(RectF(0, 0, 1, 1));
    g.GetClip(&r);
    EXPECT_TRUE(r.IsInfinite(&g));
    EXPECT_EQ(Ok, g.GetVisibleClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(0, 0, 100, 80)));
    EXPECT_FALSE(g.IsVisibleClipEmpty());
    EXPECT_TRUE(g.IsVisible(99, 79));
    EXPECT_FALSE(g.IsVisible(100, 10));

    g.SetClip(RectF(50, -20, 100, 50));
    Rect bi;
    EXPECT_EQ(Ok, g.GetVisibleClipBounds(&bi));
    EXPECT_TRUE(bi.Equals(Rect(50, 0, 50, 30)));
    g.TranslateTransform(10, 0);
    EXPECT_EQ(Ok, g.GetVisibleClipBounds(&b));
    EXPECT_TRUE(b.Equals(RectF(40, 0, 50, 30)));
    g.ResetTransform();

    // Disjoint rectangles leave nothing; nothing is drawn.
    g.IntersectClip(RectF(0, 40, 10, 10));
    EXPECT_TRUE(g.IsClipEmpty());
    EXPECT_TRUE(g.IsVisibleClipEmpty());
    g.FillRectangle(&red, 0, 0, 100, 80);
    EXPECT_EQ(0, c.CountNot(Rect(0, 0, 100, 80), White));

    // A clip entirely off the surface is not empty, its visible part is.
    g.SetClip(RectF(500, 500, 10, 10));
    EXPECT_FALSE(g.IsClipEmpty());
    EXPECT_TRUE(g.IsVisibleClipEmpty());

    EXPECT_EQ(Ok, g.ResetClip());
    g.FillRectangle(&red, 0, 0, 100, 80);
    EXPECT_EQ(0, c.CountNot(Rect(0, 0, 100, 80), Red));
    EXPECT_EQ(InvalidParameter, g.SetClip(static_cast<const Region*>(nullptr)));
    EXPECT_EQ(InvalidParameter, g.GetLastStatus());
    EXPECT_EQ(InvalidParameter, g.SetClip(Rect(0, 0, 5, 5), CombineMode(9)));
}

// Character ranges come back as rectangles in our regions.
TEST(Clip, MeasureCharacterRangesGivesRectangles)
{
    Canvas c(400, 100);
    Font font(u"Liberation Sans", 20, FontStyleRegular, UnitPixel);
    ASSERT_TRUE(font.IsAvailable());
    StringFormat format;
    CharacterRange ranges[] = { CharacterRange(0, 1), CharacterRange(1, 1), CharacterRange(2, 3) };
    ASSERT_EQ(Ok, format.SetMeasurableCharacterRanges(3, ranges));
    Region regions[3];
    const WCHAR* text = u"WiXYZ";
    ASSERT_EQ(Ok, c.graphics.MeasureCharacterRanges(text, 5, &font, RectF(10, 10, 380, 80), &format, 3, regions));
    RectF b[3];
    for (int i = 0; i < 3; ++i) {
        regions[i].GetBounds(&b[i], &c.graphics);
        EXPECT_GT(b[i].Width, 0) << i;
        EXPECT_GT(b[i].Height, 10) << i;
        EXPECT_EQ(1u, regions[i].GetRegionScansCount(nullptr)) << i;   // one rectangle
    }
    EXPECT_GE(b[0].X, 9.f);
    EXPECT_GT(b[0].Width, b[1].Width);     // "W" is wider than "i"
    EXPECT_GE(b[1].X, b[0].X + b[0].Width - 1);
    EXPECT_GT(b[2].Width, b[0].Width);     // three capitals
}

// What the clip relies on in libgdiplus 6.1, pinned: a clip path is applied by the non-zero rule
// whatever its fill mode (so the region's path runs its holes against its outer contours), and
// a clip given in pixels stays put when the world transform changes.
TEST(Clip, LibraryClipPathBehaviourPinned)
{
    Canvas c(100, 100);
    GpGraphics* g = c.graphics.GetNativeGraphics();
    SolidBrush red(Color{Red});
    GpPath* path = nullptr;
    ASSERT_EQ(Ok, GdipCreatePath(FillModeAlternate, &path));
    GdipAddPathRectangle(path, 0, 0, 100, 100);
    GdipAddPathRectangle(path, 25, 25, 50, 50);   // same direction: a hole only by even-odd
    ASSERT_EQ(Ok, GdipSetClipPath(g, path, CombineModeReplace));
    GdipTranslateWorldTransform(g, 30, 0, MatrixOrderAppend);
    c.graphics.FillRectangle(&red, -30, 0, 100, 100);   // device 0..100
    EXPECT_COLOR(Red, c.At(50, 50));   // the "hole" is painted
    EXPECT_COLOR(Red, c.At(5, 5));
    GdipResetClip(g);
    GdipDeletePath(path);
}
