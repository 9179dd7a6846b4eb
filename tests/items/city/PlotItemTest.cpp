// The plot item: the clicks and closing of the line pen, the preview-point polyline, tool shapes,
// the drawn-area rectangle, fill opacity, bounds, records and vector export.
#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/city/BuildingTestSupport.h"
#include "items/city/PlotItem.h"
#include "properties/city/BuildingProperties.h"

using namespace Gdiplus;
using citytest::Points;
using citytest::SamePoints;
using items_test::Alpha;
using items_test::Canvas;

namespace {

// Create gets the address of the pointer and stores the bitmap there; the slot deletes it at the
// end.
struct Slot {
    Bitmap* bitmap = nullptr;
    ~Slot() { delete bitmap; }
};

// Adds the points in order with no preview points in between, so the first is the start and the
// others follow as clicks.
void Click(CPlotItem& plot, std::initializer_list<PointF> points)
{
    for (const PointF& p : points)
        plot.AddPoint(p);
}

} // namespace

TEST(PlotItem, DefaultsOfTheToolAndKind)
{
    CPlotItem plot;
    EXPECT_EQ(plot.GetItemType(), ITEM_PLOT);
    EXPECT_EQ(plot.GetPathType(), PATH_KIND_CLOSED);
    EXPECT_FALSE(plot.IsSegmentEditable());
    EXPECT_EQ(plot.GetToolSettings()->PenType, PEN_LINE);
    EXPECT_EQ(plot.GetToolSettings()->ShapeKind, 3);
    EXPECT_EQ(plot.GetToolSettings()->PolygonSides, 5);
}

TEST(PlotItem, LinePenClosesOnlyWhenNotBackAtTheStart)
{
    Slot a, b;
    CPlotItem closed;
    // The last click lies within 0.5 of the start: no closing segment.
    Click(closed, {{0, 0}, {100, 0}, {100, 100}, {0.3f, 0.2f}});
    // The last click is about 0.36 from the start, so the path counts as closed and its final
    // point stays at (0.3, 0.2) instead of being moved to (0, 0).
    closed.Create(nullptr, &a.bitmap, false, 0.0);
    EXPECT_TRUE(SamePoints(Points(closed.GetItemPath()), {{0, 0}, {100, 0}, {100, 100}, {0.3f, 0.2f}}));
    // A click on the start adds no click-path segment.
    EXPECT_EQ(closed.GetItemClickPath()->GetPointCount(), 3);

    CPlotItem open;
    Click(open, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // A click within 0.5 of the last point is ignored.
    open.AddPoint(PointF(0.4f, 100.2f));
    // The ignored click was about 0.45 from (0, 100). That point is 100 from the start, so closing
    // appends (0, 0).
    open.Create(nullptr, &b.bitmap, false, 0.0);
    EXPECT_TRUE(SamePoints(Points(open.GetItemPath()), {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    // IDs rise with each plot created, and this one was created second.
    EXPECT_GT(open.GetItemID(), closed.GetItemID());
    ASSERT_NE(b.bitmap, nullptr);
}

TEST(PlotItem, PreviewPointsEnterAsOnePolyline)
{
    CPlotItem plot;
    plot.AddPoint(PointF(0, 0));
    // Set by hand in place of pointer movement. The next AddPoint takes over the whole list, so
    // the bend at (50, 20) ends up in the path instead of a straight line.
    plot.previewPoints = {{0, 0}, {50, 20}, {100, 0}};
    plot.AddPoint(PointF(100, 0));
    EXPECT_TRUE(SamePoints(Points(plot.GetItemPath()), {{0, 0}, {50, 20}, {100, 0}}));
    // Closing with points pending: the start is appended to them.
    plot.previewPoints = {{100, 0}, {100, 100}, {0, 100}};
    Slot slot;
    plot.Create(nullptr, &slot.bitmap, false, 0.0);
    const std::vector<PointF> pts = Points(plot.GetItemPath());
    // Must hold before the last three points are taken below. Two runs of three points give at
    // least six, whether or not the shared point (100, 0) is stored twice.
    ASSERT_GE(pts.size(), 6u);
    EXPECT_TRUE(SamePoints(std::vector<PointF>(pts.end() - 3, pts.end()), {{100, 100}, {0, 100}, {0, 0}}));
}

TEST(PlotItem, BezierPenStartsTheNextCurveAndClosesWithOne)
{
    CPlotItem plot;
    // The settings are copied, changed and handed back, so everything but the pen keeps its
    // default.
    CToolSettings bezier = *plot.GetToolSettings();
    bezier.PenType = PEN_BEZIER;
    plot.SetToolSettings(&bezier);
    Click(plot, {{0, 0}, {100, 0}});
    // After two clicks the first and last control points hold the ends of the curve. Entry 2 is
    // left out of the check.
    EXPECT_TRUE(SamePoints({plot.bezierPoints[0], plot.bezierPoints[1], plot.bezierPoints[3]},
                           {{0, 0}, {100, 0}, {100, 0}}));
    EXPECT_EQ(plot.GetItemPath()->GetPointCount(), 0);
    // Two clicks have put nothing into the path yet, so a line is added by hand to give Create an
    // end away from the start that it has to close.
    plot.GetItemPath()->AddLine(PointF(0, 0), PointF(100, 0));
    Slot slot;
    plot.Create(nullptr, &slot.bitmap, false, 0.0);
    const std::vector<PointF> pts = Points(plot.GetItemPath());
    ASSERT_GT(pts.size(), 2u);
    EXPECT_TRUE(SamePoints({pts.back()}, {{0, 0}}));
}

TEST(PlotItem, ToolShapeAndItsDrawnArea)
{
    CPlotItem plot;
    CToolSettings shape = *plot.GetToolSettings();
    shape.PenType = PEN_SHAPE;
    shape.ShapeKind = 0;
    shape.FixedSize = true;
    shape.FixedWidth = 100;
    shape.FixedHeight = 60;
    plot.SetToolSettings(&shape);
    plot.Reset();
    plot.SetPreviewPoint(PointF(50, 40));
    Canvas canvas(300, 200);
    plot.Draw(&canvas.graphics, true, false, 1.0);
    // Fixed size without a start still records its drawn area.
    EXPECT_GT(plot.previewBounds.Width, 90.0f);
    EXPECT_GT(plot.previewBounds.Height, 50.0f);
    // Without fixed size and without a start there is nothing.
    shape.FixedSize = false;
    plot.SetToolSettings(&shape);
    // Same preview point as before, but without a fixed size the shape needs a start to be
    // measured from. The drawn area must go back to zero and not keep the earlier one.
    plot.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_FLOAT_EQ(plot.previewBounds.Width, 0.0f);

    // Created from a drag: the rectangle closed, the click path open.
    plot.AddPoint(PointF(10, 10));
    // The drag from (10, 10) to (110, 70) gives the 100 by 60 expected below.
    plot.SetPreviewPoint(PointF(110, 70));
    Slot slot;
    plot.Create(nullptr, &slot.bitmap, false, 0.0);
    EXPECT_GE(plot.GetItemPath()->GetPointCount(), 4);
    const RectF b = itemtest::Bounds(plot.GetItemPath());
    EXPECT_FLOAT_EQ(b.Width, 100.0f);
    EXPECT_FLOAT_EQ(b.Height, 60.0f);
}

TEST(PlotItem, FillOpacityBoundsAndRecords)
{
    CPlotItem plot;
    plot.SetRect(RectF(10, 10, 100, 50));
    plot.properties.m_outline.SetShow(false);
    // The outline is hidden but its size still counts in the bounds: 4 / 2 + 2 = 4 on every side,
    // so X is 10 - 4 = 6 and the width 100 + 8 = 108.
    plot.properties.m_outline.SetSize(4);
    plot.properties.m_texture.SetShow(false);
    plot.properties.m_fill.Set(true, 50, Color(0xFFFFFFFFU), OUTLINE_STYLE_SOLID);
    Slot slot;
    plot.renderBitmap = &slot.bitmap;
    Canvas canvas(200, 100);
    plot.Draw(&canvas.graphics, false, false, 1.0);
    // 50 percent of 255 is 127.5, which is cut to 127, not rounded up.
    EXPECT_EQ(Alpha(canvas.At(60, 35)), 127);
    // Bounds: widened by half the outline, grown by 2.
    const RectF b = plot.GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, 6);
    EXPECT_FLOAT_EQ(b.Y, 6);
    EXPECT_FLOAT_EQ(b.Width, 108);
    EXPECT_FLOAT_EQ(b.Height, 58);

    CPlotProperties record = plot.properties;
    EXPECT_FALSE(plot.SetProperties(&record));  // unchanged
    record.m_fill.SetColor(Color(0xFF00FF00U));
    CBuildingProperties building;
    // A record of another kind is refused.
    EXPECT_FALSE(plot.SetProperties(&building));
    // The record already has a new colour, so the false comes from the lock. Once unlocked, the
    // same record is accepted.
    plot.propertiesLocked = true;
    EXPECT_FALSE(plot.SetProperties(&record));
    plot.propertiesLocked = false;
    EXPECT_TRUE(plot.SetProperties(&record));
    EXPECT_EQ(plot.properties.m_fill.GetColor().GetValue(), 0xFF00FF00u);
}

TEST(PlotItem, VectorExportIsOnePlainPath)
{
    struct Case {
        bool outline, fill;
        bool stroked, filled;
    };
    // The last case is the special one: with neither outline nor fill shown, the path is still
    // stroked so that the plot does not vanish from the export.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false},
                          Case{false, true, false, true}, Case{false, false, true, false}}) {
        CPlotItem plot;
        plot.SetRect(RectF(10, 10, 50, 50));
        plot.properties.m_outline.SetShow(c.outline);
        plot.properties.m_outline.SetSize(3);
        plot.properties.m_fill.SetShow(c.fill);
        SvgGraphics svg(200, 200);
        plot.Draw(&svg, 2.0);
        const std::string& body = svg.Body();
        EXPECT_EQ(svg.GetPathCount(), 1);
        // The path counts as stroked when the text stroke="none" is absent; the fill is checked in
        // the same way.
        EXPECT_EQ(body.find("stroke=\"none\"") == std::string::npos, c.stroked) << c.outline << c.fill;
        EXPECT_EQ(body.find("fill=\"none\"") == std::string::npos, c.filled) << c.outline << c.fill;
        // The right side of the rectangle is at 10 + 50 = 60, and drawing at a scale of 2 puts it
        // at 120.
        EXPECT_NE(body.find("120"), std::string::npos);
    }
}
