// Text in a layout rectangle of zero size starts its block at the origin for every alignment
// (unless the format asks for NoWrap); each line is aligned within the widest line.
#include <algorithm>
#include <vector>

#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

const WCHAR* const TwoLines = u"ab\nccccc";
constexpr INT TwoLinesLength = 8;

struct AlignCase {
    StringAlignment align;
    float libraryLeft;  // where the library alone would put the block (measured, DejaVu Sans 20 px)
};

RectF Measure(Canvas& c, const Font& font, const StringFormat& format, const WCHAR* text = TwoLines,
              INT length = TwoLinesLength)
{
    RectF box;
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, length, &font, RectF(100, 40, 0, 0), &format, &box));
    return box;
}

// The leftmost and rightmost columns where a pixel differs from white; (-1, -1) when none does.
std::pair<int, int> InkColumns(Canvas& c, int width, int height)
{
    int left = -1, right = -1;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (c.At(x, y) != White) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

} // namespace

TEST(ZeroLayout, BlockStartsAtTheOriginForEveryAlignment)
{
    Canvas c(400, 200);
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    StringFormat near;
    const RectF reference = Measure(c, font, near);
    EXPECT_NEAR(100.0f, reference.X, 0.01f);
    EXPECT_GT(reference.Width, 50.0f);  // "ccccc" is the wider line

    for (StringAlignment align : {StringAlignmentCenter, StringAlignmentFar}) {
        StringFormat format;
        format.SetAlignment(align);
        const RectF box = Measure(c, font, format);
        EXPECT_NEAR(100.0f, box.X, 0.01f) << align;
        EXPECT_NEAR(reference.Width, box.Width, 0.01f) << align;
        EXPECT_NEAR(reference.Height, box.Height, 0.01f) << align;
    }
}

TEST(ZeroLayout, NoWrapAndSizedRectanglesKeepTheLibraryPlacement)
{
    Canvas c(400, 200);
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    // The library's own offsets for the same block: half (centre) or all (far) of its 55-pixel
    // width to the left of the origin.
    for (AlignCase k : {AlignCase{StringAlignmentCenter, 72.5f}, AlignCase{StringAlignmentFar, 45.0f}}) {
        StringFormat noWrap(StringFormatFlagsNoWrap);
        noWrap.SetAlignment(k.align);
        EXPECT_NEAR(k.libraryLeft, Measure(c, font, noWrap).X, 1.0f) << k.align;
        StringFormat sized;
        sized.SetAlignment(k.align);
        RectF box;
        ASSERT_EQ(Ok, c.graphics.MeasureString(TwoLines, TwoLinesLength, &font, RectF(100, 40, 200, 100), &sized, &box));
        // Within a real width the lines are aligned against that width.
        EXPECT_GT(box.X, 100.0f) << k.align;
    }
}

TEST(ZeroLayout, CharacterRangesFollowTheBlock)
{
    Canvas c(400, 200);
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    StringFormat far;
    far.SetAlignment(StringAlignmentFar);
    const RectF block = Measure(c, font, far);
    CharacterRange ranges[] = {CharacterRange(0, 1), CharacterRange(2, 1), CharacterRange(7, 1)};
    ASSERT_EQ(Ok, far.SetMeasurableCharacterRanges(3, ranges));
    Region regions[3];
    ASSERT_EQ(Ok, c.graphics.MeasureCharacterRanges(TwoLines, TwoLinesLength, &font, RectF(100, 40, 0, 0), &far, 3,
                                                    regions));
    RectF a, feed, lastC;
    regions[0].GetBounds(&a, &c.graphics);
    regions[1].GetBounds(&feed, &c.graphics);
    regions[2].GetBounds(&lastC, &c.graphics);
    // Right-aligned: "ab" ends where the wider line ends, inside the block.
    EXPECT_GE(a.X, block.X);
    EXPECT_NEAR(block.X + block.Width, lastC.X + lastC.Width, 1.5f);
    // A line feed's range measures empty.
    EXPECT_TRUE(regions[1].IsEmpty(&c.graphics));
    EXPECT_EQ(0.0f, feed.Width);
}

TEST(ZeroLayout, DrawnTextAndStringPathsStartAtTheOrigin)
{
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(255, 0, 0, 0));
    for (StringAlignment align : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar}) {
        StringFormat format;
        format.SetAlignment(align);
        Canvas c(400, 200);
        ASSERT_EQ(Ok, c.graphics.DrawString(TwoLines, TwoLinesLength, &font, RectF(100, 40, 0, 0), &format, &black));
        const auto [left, right] = InkColumns(c, 400, 200);
        // The "ccccc" line fills the block, so ink starts within a pixel or two of the origin.
        EXPECT_GE(left, 99) << align;
        EXPECT_LE(left, 104) << align;
        EXPECT_LE(right, 160) << align;

        GraphicsPath path;
        ASSERT_EQ(Ok, path.AddString(TwoLines, TwoLinesLength, &family, FontStyleRegular, 20.0f, RectF(100, 40, 0, 0),
                                     &format));
        RectF bounds;
        path.GetBounds(&bounds);
        EXPECT_GE(bounds.X, 99.0f) << align;
        EXPECT_LE(bounds.X, 104.0f) << align;
    }
}

TEST(ZeroLayout, EachLineIsAlignedWithinTheWidestLine)
{
    // "a" under "ccccc": its left edge at the block's left, centred or right-aligned in it.
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 20.0f, FontStyleRegular, UnitPixel);
    Canvas probe(10, 10);
    RectF wide, narrow;
    probe.graphics.MeasureString(u"ccccc", 5, &font, PointF(0, 0), &wide);
    probe.graphics.MeasureString(u"a", 1, &font, PointF(0, 0), &narrow);
    const float spare = wide.Width - narrow.Width;
    struct Case {
        StringAlignment align;
        float shift;  // of the second line, from the block's left
    };
    for (Case k : {Case{StringAlignmentNear, 0.0f}, Case{StringAlignmentCenter, spare / 2}, Case{StringAlignmentFar, spare}}) {
        StringFormat format;
        format.SetAlignment(k.align);
        GraphicsPath path;
        ASSERT_EQ(Ok, path.AddString(u"ccccc\na", 7, &family, FontStyleRegular, 20.0f, RectF(100, 40, 0, 0), &format));
        const INT n = path.GetPointCount();
        std::vector<PointF> points(static_cast<size_t>(n));
        path.GetPathPoints(points.data(), n);
        float pathLeft = 1e9f;
        for (const PointF& p : points)
            if (p.Y > 65.0f)  // the second line's glyph
                pathLeft = std::min(pathLeft, p.X);

        Canvas c(400, 200);
        SolidBrush black(Color(255, 0, 0, 0));
        ASSERT_EQ(Ok, c.graphics.DrawString(u"ccccc\na", 7, &font, RectF(100, 40, 0, 0), &format, &black));
        int inkLeft = -1;
        for (int x = 0; x < 400 && inkLeft < 0; ++x)
            for (int y = 70; y < 90; ++y)
                if (c.At(x, y) != White) {
                    inkLeft = x;
                    break;
                }
        // The glyph's own side bearing puts ink a pixel or two right of its cell.
        EXPECT_NEAR(100.0f + k.shift, pathLeft, 3.0f) << k.align;
        EXPECT_NEAR(100.0f + k.shift, float(inkLeft), 3.0f) << k.align;
    }
}
