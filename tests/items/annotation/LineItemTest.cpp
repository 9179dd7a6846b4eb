// Lines: points as the pens add them, the cached bitmap's single alpha, caps and bounds, the
// drag outline, records of three kinds, strokes and storage.
#include <memory>

#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "io/SvgGraphics.h"
#include "items/ItemTestSupport.h"
#include "items/annotation/LineItem.h"
#include "properties/overland/RoadProperties.h"
#include "properties/overland/SearouteProperties.h"

using namespace Gdiplus;
using annotation_test::Canvas;
using itemtest::Points;

namespace {

// Writes straight into line.properties and not through SetProperties, so the lock, the equality
// check and the angle reset play no part in the setup. The fixed colour has blue 200, which lets
// the drag test tell the line's own ink from a black outline.
void Record(CLineItem& line, int size, LineToolCap start, LineToolCap end, int capSize = 3, int opacity = 100,
            OutlineStyle style = OUTLINE_STYLE_SOLID)
{
    line.properties.m_size = size;
    line.properties.m_startCap = start;
    line.properties.m_endCap = end;
    line.properties.m_capSize = capSize;
    line.properties.m_opacity = opacity;
    line.properties.m_style = style;
    line.properties.m_color = Color(255, 0, 0, 200);
}

// A straight line through the given points, one stroke.
void Stroke(CLineItem& line, std::initializer_list<PointF> points)
{
    // AddLines wants a pointer and a count, so the list is copied into a vector first. The same
    // points go into linePath, which is drawn, and clickPath, which must keep matching strokes.
    // StartFigure before each AddLines keeps a second call from being joined to the first stroke
    // by a connecting segment.
    std::vector<PointF> v(points);
    line.linePath->StartFigure();
    line.linePath->AddLines(v.data(), static_cast<INT>(v.size()));
    line.clickPath->StartFigure();
    line.clickPath->AddLines(v.data(), static_cast<INT>(v.size()));
}

}  // namespace

// Takes the three pens in turn. They differ in where AddPoint puts a point: the straight pen
// extends linePath at once, while the bezier and freehand pens hold points back until a curve can
// be built.
TEST(LineItem, PointsByPen)
{
    CLineItem line;
    EXPECT_EQ(line.toolSettings.PenType, PEN_BEZIER) << "the line tool's default pen";
    CLineToolSettings straight;
    straight.PenType = PEN_LINE;
    line.SetToolSettings(&straight);
    line.AddPoint(PointF(10, 10));
    EXPECT_EQ(line.linePath->GetPointCount(), 0) << "the first point only starts the line";
    // Only half a unit from the start on each axis, so it is dropped as too close. The next point,
    // 40 units away, makes a segment from the original (10, 10), which gives two path points.
    line.AddPoint(PointF(10.5f, 9.5f));
    EXPECT_EQ(line.linePath->GetPointCount(), 0);
    line.AddPoint(PointF(50, 10));
    EXPECT_EQ(Points(line.linePath).size(), 2u);

    CLineItem bezier;
    bezier.AddPoint(PointF(0, 0));
    // With the default bezier pen the two clicks fix the ends of one cubic, slots 0 and 3 of
    // bezierPoints. Slots 1 and 2 lie between them as control points, and linePath stays empty at
    // this stage.
    bezier.AddPoint(PointF(30, 40));
    EXPECT_EQ(bezier.linePath->GetPointCount(), 0);
    EXPECT_EQ(bezier.bezierPoints[0].X, 0.0f);
    EXPECT_EQ(bezier.bezierPoints[3].Y, 40.0f);

    CLineItem freehand;
    CLineToolSettings hand;
    hand.PenType = PEN_FREEHAND;
    freehand.SetToolSettings(&hand);
    freehand.AddPoint(PointF(0, 0));
    // The start and these three points make four, which is still not enough: the freehand pen
    // needs a fifth before it writes a curve.
    for (float x : {10.0f, 20.0f, 30.0f})
        freehand.AddPoint(PointF(x, 0));
    EXPECT_EQ(freehand.linePath->GetPointCount(), 0);
    freehand.AddPoint(PointF(40, 20));
    const std::vector<PointF> curve = Points(freehand.linePath);
    ASSERT_EQ(curve.size(), 4u);
    // The curve ends at the midpoint of the neighbours of the fourth point: (20, 0) and (40, 20)
    // give (30, 10), not the raw (30, 0). Ending there lets the next piece carry on smoothly.
    EXPECT_EQ(curve[3].X, 30.0f);
    EXPECT_EQ(curve[3].Y, 10.0f);
}

// Two strokes cross at (60, 60) with opacity 50. Blended one after the other, the crossing would
// reach about 127 + 127 x 0.5 = 191. Scaling the alpha once for the finished bitmap leaves 127
// there, as on a single stroke.
TEST(LineItem, CachedBitmapScalesTheAlphaOnceSoCrossingsAreNoDarker)
{
    CLineItem line;
    Record(line, 8, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE, 3, 50);
    Stroke(line, {PointF(10, 60), PointF(110, 60)});
    Stroke(line, {PointF(60, 10), PointF(60, 110)});
    const RectF r = line.GetBounds(false);
    Canvas canvas(200, 200);
    line.Draw(&canvas.graphics, false, true, 1.0);
    // The cached bitmap starts at the top left corner of the bounds, so map coordinates are
    // shifted by r.X and r.Y before sampling. Truncating to int may miss by a pixel, which a
    // stroke 8 wide absorbs.
    const int cx = int(60 - r.X), cy = int(60 - r.Y);
    EXPECT_NEAR(canvas.AlphaAt(cx, cy), 127, 2) << "the crossing";
    EXPECT_NEAR(canvas.AlphaAt(int(30 - r.X), cy), 127, 2) << "a single stroke";
}

TEST(LineItem, PlainEndsFollowTheDashStyle)
{
    CLineProperties record;
    record.m_startCap = LINE_TOOL_CAP_NONE;
    record.m_endCap = LINE_TOOL_CAP_NONE;
    record.m_style = OUTLINE_STYLE_SOLID;
    // The caller owns what MakePen returns and must release it with DeletePen, so the function is
    // handed to unique_ptr as its deleter.
    std::unique_ptr<CLineItem::CapPen, void (*)(CLineItem::CapPen*)> solid(CLineItem::MakePen(record, 1.0),
                                                                           CLineItem::DeletePen);
    record.m_style = OUTLINE_STYLE_DASH;
    std::unique_ptr<CLineItem::CapPen, void (*)(CLineItem::CapPen*)> dashed(CLineItem::MakePen(record, 1.0),
                                                                            CLineItem::DeletePen);

    CLineItem flat, round;
    Record(flat, 10, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE);
    Record(round, 10, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE, 3, 100, OUTLINE_STYLE_DOT);
    for (CLineItem* line : {&flat, &round})
        Stroke(*line, {PointF(50, 50), PointF(150, 50)});
    Canvas a(200, 100), b(200, 100);
    flat.Draw(&a.graphics, false, false, 1.0);
    round.Draw(&b.graphics, false, false, 1.0);
    // The line is 10 wide and starts at x = 50. A round end has radius 5 and reaches back to about
    // 45, so pixel 47 is inked. A flat end stops at 50 and leaves it empty.
    EXPECT_EQ(a.AlphaAt(47, 50), 0) << "solid: flat end";
    EXPECT_GT(b.AlphaAt(47, 50), 0) << "dashed: round end";
}

TEST(LineItem, EveryDrawnPixelLiesInsideTheBoundsForEachCap)
{
    // Counts through the enum values, so the caps must stay contiguous, with LINE_TOOL_CAP_ARROW
    // first and LINE_TOOL_CAP_NONE last. A cap added outside that range would not be tested here.
    for (int cap = LINE_TOOL_CAP_ARROW; cap <= LINE_TOOL_CAP_NONE; ++cap) {
        CLineItem line;
        Record(line, 5, static_cast<LineToolCap>(cap), static_cast<LineToolCap>(cap), 3);
        Stroke(line, {PointF(100, 100), PointF(200, 160)});
        // A bent second stroke whose end segments point elsewhere than its chord.
        Stroke(line, {PointF(300, 120), PointF(300.0f, 120.0f), PointF(250, 200), PointF(330, 300), PointF(260, 330)});
        // Bounds and drawing both use zoom 1 on a canvas that starts at the map origin, so pixel
        // positions can be compared with the rectangle directly.
        const RectF r = line.GetBounds(false);
        Canvas canvas(400, 400);
        line.Draw(&canvas.graphics, false, false, 1.0);
        int inked = 0, outside = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (canvas.AlphaAt(x, y) > 0) {
                    ++inked;
                    // Right and bottom are exclusive: pixel x covers x to x + 1, so one that
                    // begins at GetRight() already lies outside.
                    if (x < r.X || y < r.Y || x >= r.GetRight() || y >= r.GetBottom()) {
                        ++outside;
                        // Reports the first three stray pixels with their position. The rest are
                        // only counted, so a badly wrong box does not flood the log.
                        if (outside < 4)
                            ADD_FAILURE() << x << "," << y << " outside " << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
                    }
                }
        // Guards against a hollow pass: a cap that drew nothing would have no pixel outside the
        // box either.
        EXPECT_GT(inked, 300) << cap;
        EXPECT_EQ(outside, 0) << "cap " << cap;
    }
    // The margin of half Size x CapSize on every side, even without caps.
    CLineItem plain;
    Record(plain, 4, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE, 5);
    Stroke(plain, {PointF(100, 100), PointF(200, 100)});
    const RectF r = plain.GetBounds(false);
    // Half the pen width is 2 and the margin is 4 x 5 / 2 = 10, so the left edge falls at 88. The
    // height is the width 4 plus 10 above and 10 below, 24 in all.
    EXPECT_NEAR(r.X, 100 - 2 - 10, 1.0) << "the pen's bounds, then half of 4 x 5";
    EXPECT_NEAR(r.Y, 100 - 2 - 10, 1.0);
    EXPECT_NEAR(r.Height, 4 + 20, 1.0);
}

// Covers two states that replace the full stroke with a thin outline: a drag in progress, and a
// selected line under the points tool.
TEST(LineItem, DraggedLinesShowATwoPixelOutline)
{
    CLineItem line;
    Record(line, 12, LINE_TOOL_CAP_ARROW, LINE_TOOL_CAP_ARROW);
    Stroke(line, {PointF(50, 50), PointF(150, 50)});
    line.WriteAppData().m_bDragging = true;
    Canvas canvas(200, 100);
    line.Draw(&canvas.graphics, false, false, 1.0);
    const Color c = canvas.At(100, 50);
    EXPECT_GT(c.GetA(), 200);
    EXPECT_LT(c.GetB(), 30) << "black, not the line's colour";
    // At its recorded size of 12 the line would cover rows 44 to 56. Row 53 can only be empty if
    // the thin outline took its place.
    EXPECT_EQ(canvas.AlphaAt(100, 53), 0) << "2 pixels wide";
    EXPECT_EQ(canvas.AlphaAt(153, 50), 0) << "no caps";

    CLineItem edited;
    Record(edited, 12, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE);
    Stroke(edited, {PointF(50, 50), PointF(150, 50)});
    // The points tool is set together with the selection. Row 54, checked below, lies inside the
    // full 12 wide stroke but outside a thin outline.
    edited.selected = true;
    edited.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    Canvas thin(200, 100);
    edited.Draw(&thin.graphics, false, false, 1.0);
    EXPECT_EQ(thin.AlphaAt(100, 54), 0);
}

// SetProperties accepts line, sea route and road records, and its result says whether the line
// took the record. The steps build on each other: the size of 7 taken from the route is what the
// locked checks later expect to find unchanged.
TEST(LineItem, RecordsOfThreeKindsAndTheLock)
{
    CLineItem line;
    Record(line, 4, LINE_TOOL_CAP_ARROW, LINE_TOOL_CAP_NONE);
    Stroke(line, {PointF(0, 0), PointF(100, 0)});
    // A non-zero angle set by hand, so a reset to 0 can be seen. Name and colour leave the outline
    // as it is and keep the angle, while a new size changes the geometry and clears it.
    line.rotationAngle = 30;

    CLineProperties named = line.properties;
    named.m_name.SetName(wxT("Trail"));
    EXPECT_TRUE(line.SetProperties(&named));
    EXPECT_EQ(line.rotationAngle, 30) << "a name keeps the angle";

    CLineProperties colour = line.properties;
    colour.m_color = Color(255, 1, 2, 3);
    EXPECT_TRUE(line.SetProperties(&colour));
    EXPECT_EQ(line.rotationAngle, 30);
    CLineProperties wider = line.properties;
    wider.m_size = 9;
    EXPECT_TRUE(line.SetProperties(&wider));
    EXPECT_EQ(line.rotationAngle, 0) << "geometry changes reset the angle";
    // An unchanged copy returns false, so a caller can tell that nothing was altered.
    CLineProperties same = line.properties;
    EXPECT_FALSE(line.SetProperties(&same));

    CSearouteProperties route;
    route.m_endCap = LINE_TOOL_CAP_CIRCLE;
    route.m_size = 7;
    EXPECT_TRUE(line.SetProperties(&route));
    EXPECT_EQ(line.properties.m_startCap, LINE_TOOL_CAP_CIRCLE) << "both ends take the route's end cap";
    EXPECT_EQ(line.properties.m_endCap, LINE_TOOL_CAP_CIRCLE);
    EXPECT_EQ(line.properties.m_size, 7);

    CRoadProperties road;
    road.m_size = 11;
    // The lock is tried against each of the three record kinds, since a check placed in just one
    // branch would let the others through. Sizes 11 and 2 would show at once if a refused road or
    // line record had been written.
    line.propertiesLocked = true;
    EXPECT_FALSE(line.SetProperties(&road)) << "a locked line refuses every record";
    EXPECT_FALSE(line.SetProperties(&route));
    CLineProperties locked = line.properties;
    locked.m_size = 2;
    EXPECT_FALSE(line.SetProperties(&locked));
    EXPECT_EQ(line.properties.m_size, 7);

    line.propertiesLocked = false;
    EXPECT_TRUE(line.SetProperties(&road));
    EXPECT_EQ(line.properties.m_size, 11);
    // A road has a fill where a line has one colour, so the fill's colour becomes the line's.
    EXPECT_EQ(line.properties.m_color.GetValue(), road.m_fill.GetColor().GetValue());
}

TEST(LineItem, StrokesAreSelectedAndDeletedOneAtATime)
{
    CLineItem line;
    Record(line, 4, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE);
    Stroke(line, {PointF(0, 0), PointF(100, 0)});
    EXPECT_EQ(line.GetSelectedPath(PointF(50, 0)), -1) << "a single stroke is not selectable";
    Stroke(line, {PointF(0, 50), PointF(100, 50)});
    // Strokes are numbered from 0 in the order they were added. A point one unit below the second
    // stroke hits index 1, and one midway between the two, 25 units from each, hits neither.
    EXPECT_EQ(line.GetSelectedPath(PointF(50, 51)), 1);
    EXPECT_EQ(line.GetSelectedPath(PointF(50, 25)), -1);

    line.DeleteSegmentSelected();
    EXPECT_EQ(line.linePath->GetPointCount(), 4) << "nothing selected";
    // Deleting stroke 0 must shorten linePath and clickPath together, or later hits would name the
    // wrong stroke. The survivor moves down to index 0, so the selection goes back to -1. A stale
    // 0 would make a second delete take it as well.
    line.selectedSegment = 0;
    line.DeleteSegmentSelected();
    const std::vector<PointF> left = Points(line.linePath);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Y, 50.0f);
    EXPECT_EQ(Points(line.clickPath).size(), 2u);
    EXPECT_EQ(line.selectedSegment, -1);
}

TEST(LineItem, HitTestUsesTheMainWindowsZoom)
{
    CLineItem line;
    Record(line, 4, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE);
    Stroke(line, {PointF(0, 0), PointF(100, 0)});
    CAppData at;
    at.m_ptDown = PointF(50, 4.4f);
    // The band is 5 + 4 = 9 wide in total, 4.5 on each side of the line, so 4.4 hits and 4.6
    // misses.
    EXPECT_TRUE(line.ContainsPoint(at)) << "a band of 5 at zoom 1 plus the size";
    at.m_ptDown = PointF(50, 4.6f);
    EXPECT_FALSE(line.ContainsPoint(at));
}

namespace {

CLineItem StoredLine()
{
    CLineItem line;
    // The two caps differ, so a reader or writer that swaps start and end is caught by
    // ExpectSameLine.
    Record(line, 6, LINE_TOOL_CAP_OPEN_ARROW, LINE_TOOL_CAP_SQUARE, 2, 70, OUTLINE_STYLE_DASH);
    Stroke(line, {PointF(10, 20), PointF(110, 20), PointF(110, 80)});
    return line;
}

// Shared by the round trips and the fixed file. The form is appended to each message to show which
// storage form failed. Both paths are counted, because a line with linePath but no clickPath would
// draw yet could not be hit.
void ExpectSameLine(CLineItem& loaded, const char* form)
{
    EXPECT_EQ(loaded.properties.m_size, 6) << form;
    EXPECT_EQ(loaded.properties.m_startCap, LINE_TOOL_CAP_OPEN_ARROW) << form;
    EXPECT_EQ(loaded.properties.m_endCap, LINE_TOOL_CAP_SQUARE) << form;
    EXPECT_EQ(loaded.properties.m_opacity, 70) << form;
    EXPECT_EQ(Points(loaded.linePath).size(), 3u) << form;
    EXPECT_EQ(Points(loaded.clickPath).size(), 3u) << form;
    EXPECT_TRUE(loaded.boundingBox.IsValid()) << form;
}

}  // namespace

TEST(LineItem, RoundTripsInEveryFormAndTheFixedFile)
{
    CLineItem line = StoredLine();
    annotation_test::ExpectItemRoundTrips<CLineItem>(line, ExpectSameLine);
    // The fixed file is held to the same values as StoredLine, so a change there also needs
    // ExpectSameLine and LineItem.xml to follow. The lambda supplies the form name, which this
    // helper does not pass.
    annotation_test::ExpectFixedXml<CLineItem>(line, "LineItem.xml",
                                               [](CLineItem& loaded) { ExpectSameLine(loaded, "fixed"); });
}

TEST(LineItem, SvgKeepsTheDashesButNoCaps)
{
    CLineItem line;
    Record(line, 4, LINE_TOOL_CAP_ARROW, LINE_TOOL_CAP_CIRCLE, 3, 50, OUTLINE_STYLE_DASH);
    Stroke(line, {PointF(10, 20), PointF(110, 20)});
    SvgGraphics svg(200, 100);
    line.Draw(&svg, 2.0);
    const std::string& body = svg.Body();
    EXPECT_EQ(svg.GetPathCount(), 1) << body;
    EXPECT_NE(body.find("stroke-dasharray"), std::string::npos) << body;
    EXPECT_NE(body.find("d=\"M 20 40 L 220 40\""), std::string::npos) << "scaled by 2: " << body;
    // Opacity 50 becomes alpha 127, and 127 / 255 is 0.498, not 0.5. Leaving the closing quote off
    // the search text accepts further digits.
    EXPECT_NE(body.find("stroke-opacity=\"0.498"), std::string::npos) << body;
    EXPECT_NE(body.find("stroke-width=\"8\""), std::string::npos) << body;
    // Caps would come out as filled shapes with a colour, so the absence of such a fill, together
    // with the path count of 1, shows that neither end was drawn.
    EXPECT_EQ(body.find("fill=\"#"), std::string::npos) << "no cap shapes: " << body;
}

TEST(LineItem, LivePreviewFollowsTheMouseUntilCreated)
{
    CLineItem line;
    CLineToolSettings straight;
    straight.PenType = PEN_LINE;
    line.SetToolSettings(&straight);
    Record(line, 4, LINE_TOOL_CAP_NONE, LINE_TOOL_CAP_NONE);
    line.AddPoint(PointF(20, 20));
    // The mouse position is kept apart from the line's points, so it can move freely before the
    // next AddPoint fixes it.
    line.SetPreviewPoint(PointF(120, 20));
    Canvas canvas(300, 100);
    line.Draw(&canvas.graphics, true, false, 2.0);
    EXPECT_GT(canvas.AlphaAt(200, 40), 0) << "the rubber band to the mouse, scaled";
    // The bounds are in scaled pixels: the band from 20 to 120 at zoom 2 runs from 40 to 240. They
    // follow the points themselves, without a margin for the pen width.
    EXPECT_EQ(line.previewBounds.X, 40);
    EXPECT_EQ(line.previewBounds.Width, 200);

    line.AddPoint(PointF(120, 20));
    Bitmap* slot = nullptr;
    // Finishing the line gives it a positive id, clears the preview point to -1 and stores the
    // address of the caller's bitmap pointer. The line keeps that address and not a copy of the
    // pointer, so the variable has to outlive its use.
    line.CreateLine(&slot);
    EXPECT_GT(line.GetItemID(), 0);
    EXPECT_EQ(line.GetPreviewPoint().X, -1.0f);
    EXPECT_EQ(line.GetRenderBitmapSlot(), &slot);
    EXPECT_TRUE(line.boundingBox.IsValid());

    // A snapshot keeps the id.
    const int id = line.GetItemID();
    annotation_test::ExpectItemRoundTrips<CLineItem>(
        line, [id](CLineItem& loaded, const char* form) { EXPECT_EQ(loaded.GetItemID(), id) << form; }, true);

    // Reset also lets go of the bitmap slot and puts the start back to -1, the mark for no point
    // yet, so the item can begin a new line.
    line.Reset();
    EXPECT_EQ(line.linePath->GetPointCount(), 0);
    EXPECT_EQ(line.GetRenderBitmapSlot(), nullptr);
    EXPECT_EQ(line.GetStartingPoint().X, -1.0f);
}

TEST(LineItem, AddLineJoinsAnotherLinesStrokes)
{
    CLineItem line, other;
    Stroke(line, {PointF(0, 0), PointF(100, 0)});
    Stroke(other, {PointF(0, 50), PointF(100, 50)});
    line.AddLine(other);
    const std::vector<PointF> points = Points(line.linePath);
    // Asks for at least three points and not exactly four, so the test does not fix how the
    // strokes are joined. The point at y = 50 is what proves that the other line arrived.
    ASSERT_GE(points.size(), 3u);
    bool hasOther = false;
    for (const PointF& p : points)
        hasOther = hasOther || p.Y == 50.0f;
    EXPECT_TRUE(hasOther);
}
