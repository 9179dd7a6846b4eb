// The action hint: the stored name, validity, what drawing clears and records, and where the
// bubble goes.
#include <gtest/gtest.h>

#include "gdiplus/Gdiplus.h"
#include "view/ActionHintOverlay.h"

using namespace Gdiplus;

namespace {

// A point at x 790 leaves ten pixels to the right edge of this area, too few for a bubble, while x
// 100 leaves plenty.
const wxRect kClient(0, 0, 800, 600);

TEST(ActionHint, NameIsShortenedAndPrefixed)
{
    CActionHintOverlay hint;
    // Fourteen characters still fit whole. The fifteen of the next name are cut to the first
    // fourteen and gain three dots, and both results start with one space.
    hint.SetHighlightPoint(PointF(1, 1), ActionHintType(0), "Fourteen chars");
    EXPECT_EQ(" Fourteen chars", hint.GetName());
    hint.SetHighlightPoint(PointF(1, 1), ActionHintType(0), "Fifteen chars!!");
    EXPECT_EQ(" Fifteen chars!...", hint.GetName());
    // An empty name stays empty and gets no leading space, even for a type other than 0.
    hint.SetHighlightPoint(PointF(1, 1), ActionHintType(13), "");
    EXPECT_EQ("", hint.GetName());
}

TEST(ActionHint, Validity)
{
    CActionHintOverlay hint;
    hint.Invalidate();
    EXPECT_FALSE(hint.IsValid());
    // A negative coordinate is still a valid point, so validity cannot be tested by the sign.
    hint.SetHighlightPoint(PointF(-1, 5), ActionHintType(0), "");
    EXPECT_TRUE(hint.IsValid());
    hint.ClearHint();
    EXPECT_FALSE(hint.IsValid());
    // An outline alone makes the hint valid, after ClearHint has dropped the point.
    hint.SetHighlightBounds({PointF(0, 0), PointF(10, 0), PointF(10, 10)});
    EXPECT_TRUE(hint.IsValid());
}

TEST(ActionHint, DrawingClearsThePointAndRecordsItsArea)
{
    Bitmap bitmap(800, 600, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    CActionHintOverlay hint;
    hint.Invalidate();
    hint.SetHighlightPoint(PointF(100, 100), ActionHintType(7), "");
    // The bounds must be asked for before drawing, because drawing clears the point they are
    // worked out from.
    const RectF expected = hint.GetCurrentBounds(1.0, PointF(0, 0), kClient, 1.0);
    hint.DrawActionHint(&graphics, 1.0, PointF(0, 0), kClient, 1.0);
    EXPECT_FALSE(hint.IsValid());
    EXPECT_TRUE(hint.IsPreviousRectValid());
    const RectF previous = hint.GetPreviousRect();
    EXPECT_FLOAT_EQ(expected.X, previous.X);
    EXPECT_FLOAT_EQ(expected.Width, previous.Width);
    // The bubble lies right of the dot, the dot is green at the point.
    EXPECT_GT(previous.X + previous.Width, 140.0f);
    Color c;
    bitmap.GetPixel(100, 100, &c);
    EXPECT_EQ(0xFFB5E61Du, c.GetValue());
}

TEST(ActionHint, RefusedClickDrawsNothing)
{
    Bitmap bitmap(200, 200, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    // The bitmap starts fully transparent, so a zero read back at the point shows that neither dot
    // nor bubble was drawn.
    graphics.Clear(Color(0u));
    CActionHintOverlay hint;
    hint.Invalidate();
    hint.SetHighlightPoint(PointF(50, 50), ACTION_HINT_REFUSED, "x");
    EXPECT_EQ(0.0f, hint.GetCurrentBounds(1.0, PointF(0, 0), kClient, 1.0).Width);
    hint.DrawActionHint(&graphics, 1.0, PointF(0, 0), kClient, 1.0);
    Color c;
    bitmap.GetPixel(50, 50, &c);
    EXPECT_EQ(0u, c.GetValue());
    EXPECT_FALSE(hint.IsPreviousRectValid());
}

TEST(ActionHint, BubbleGoesLeftNearTheRightEdge)
{
    CActionHintOverlay hint;
    hint.SetHighlightPoint(PointF(100, 100), ActionHintType(11), "");
    const RectF right = hint.GetCurrentBounds(1.0, PointF(0, 0), kClient, 1.0);
    hint.SetHighlightPoint(PointF(790, 100), ActionHintType(11), "");
    const RectF left = hint.GetCurrentBounds(1.0, PointF(0, 0), kClient, 1.0);
    // The 33 pixels leave room for the dot's side of the area: the right-hand one starts beyond
    // 67, the left-hand one ends before 823 and reaches back past 740.
    EXPECT_GT(right.X, 100.0f - 33.0f);
    EXPECT_LT(left.X + left.Width, 790.0f + 33.0f);
    EXPECT_LT(left.X, 790.0f - 50.0f);
}

TEST(ActionHint, ZoomTwoHalvesTheMapArea)
{
    CActionHintOverlay hint;
    hint.SetHighlightPoint(PointF(100, 100), ActionHintType(11), "");
    const RectF one = hint.GetCurrentBounds(1.0, PointF(0, 0), kClient, 1.0);
    // Map point 50 at zoom 2 falls on view pixel 100, as in the first call, so only the conversion
    // back to map units differs.
    hint.SetHighlightPoint(PointF(50, 50), ActionHintType(11), "");
    const RectF two = hint.GetCurrentBounds(2.0, PointF(0, 0), kClient, 1.0);
    EXPECT_NEAR(one.Width / 2, two.Width, 0.01);
    EXPECT_NEAR(one.Height / 2, two.Height, 0.01);
}

TEST(ActionHint, OutlineIsDrawnOnceAndGrownByFour)
{
    Bitmap bitmap(200, 200, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    CActionHintOverlay hint;
    hint.Invalidate();
    hint.SetHighlightBounds({PointF(10, 10), PointF(50, 10), PointF(50, 30), PointF(10, 30)});
    hint.DrawActionHint(&graphics, 1.0, PointF(0, 0), kClient, 1.0);
    const RectF previous = hint.GetPreviousRect();
    // The outline runs from 10 to 50 and from 10 to 30. Four more on each side give a left edge of
    // 6, a width of 40 + 8 and a height of 20 + 8.
    EXPECT_FLOAT_EQ(6.0f, previous.X);
    EXPECT_FLOAT_EQ(48.0f, previous.Width);
    EXPECT_FLOAT_EQ(28.0f, previous.Height);
    EXPECT_TRUE(hint.GetHighlightBounds().empty());
}

} // namespace
