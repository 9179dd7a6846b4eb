// Shapes: free shapes closed by Create, the start-point click, the preview's outline only,
// bounds widened by the outline, records of two kinds, storage.
#include <memory>

#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "io/SvgGraphics.h"
#include "items/ItemTestSupport.h"
#include "items/annotation/ShapeItem.h"
#include "properties/dungeon/StructureProperties.h"

using namespace Gdiplus;
using annotation_test::Canvas;
using itemtest::Points;

namespace {

// With this kind each point becomes a vertex, where the default settings span a rectangle instead.
// The line pen keeps the edges straight. The settings must be in place before the first point,
// since they decide how AddPoint builds the path.
void FreeShape(CShapeItem& shape, std::initializer_list<PointF> points)
{
    CShapeToolSettings settings;
    settings.PenType = PEN_LINE;
    settings.ShapeKind = 3;
    shape.SetToolSettings(&settings);
    for (const PointF& p : points)
        shape.AddPoint(p);
}

// Writes the record directly, without SetProperties and its checks. The fill is strong only in
// green and the outline only in red, so one colour channel tells a test which of the two it has
// hit.
void Look(CShapeItem& shape, bool fill, bool outline, int size = 4)
{
    shape.properties.m_fill.SetShow(fill);
    shape.properties.m_fill.SetColor(Color(255, 0, 200, 0));
    shape.properties.m_fill.SetOpacity(100);
    shape.properties.m_outline.SetShow(outline);
    shape.properties.m_outline.SetSize(size);
    shape.properties.m_outline.SetColor(Color(255, 200, 0, 0));
    shape.properties.m_outline.SetOpacity(100);
}

}  // namespace

TEST(ShapeItem, CreateClosesAFreeShapeOnlyWhenItsEndIsAwayFromTheStart)
{
    // Being at the start is judged on each axis with a limit of half a pixel: (0.4, 0.5) still
    // counts, while 0.6 to either side on one axis needs a closing line.
    struct Case {
        PointF last;
        bool closingLine;
    } cases[] = {{PointF(0.4f, 0.5f), false}, {PointF(0.6f, 0), true}, {PointF(0, -0.6f), true}};
    for (const Case& c : cases) {
        CShapeItem shape;
        shape.WriteAppData().m_zoomToolSettings.ZoomFactor = 100.0;  // the start point's mark stays tiny
        FreeShape(shape, {PointF(0, 0), PointF(100, 0), PointF(100, 100), c.last});
        // Counted before Create, so that any growth is the added closing segment.
        const int before = shape.shapePath->GetPointCount();
        shape.Create(nullptr, nullptr, false, 0.0);
        const std::vector<PointF> points = Points(shape.shapePath);
        EXPECT_EQ(static_cast<int>(points.size()) > before, c.closingLine) << c.last.X << "," << c.last.Y;
        std::vector<BYTE> types(points.size());
        // GDI+ keeps the close flag in the type of a figure's last point. It must be there in both
        // cases, with or without the extra segment.
        shape.shapePath->GetPathTypes(types.data(), static_cast<INT>(points.size()));
        EXPECT_NE(types.back() & PathPointTypeCloseSubpath, 0) << "the figure is closed";
        EXPECT_GT(shape.GetItemID(), 0);
        EXPECT_EQ(shape.GetPreviewPoint().X, -1.0f);
    }
}

TEST(ShapeItem, AClickOnTheStartPointClosesWithoutAClickedVertex)
{
    CShapeItem shape;
    FreeShape(shape, {PointF(10, 10), PointF(200, 10), PointF(200, 200)});
    EXPECT_EQ(shape.clickPath->GetPointCount(), 3);
    // One pixel off on each axis: too far to be dropped as a repeated point, yet near enough to
    // count as a click on the start.
    shape.AddPoint(PointF(11, 11));
    EXPECT_EQ(Points(shape.shapePath).back().X, 11.0f) << "the closing segment is drawn";
    EXPECT_EQ(shape.clickPath->GetPointCount(), 3) << "but not clicked";
}

TEST(ShapeItem, LivePreviewAndDragsShowTheOutlineOnly)
{
    CShapeItem shape;
    // Fill on and outline off, the reverse of what the live preview draws, so the preview cannot
    // be following these switches.
    Look(shape, true, false);
    FreeShape(shape, {PointF(20, 20), PointF(180, 20), PointF(180, 180)});
    // The mouse position supplies the fourth corner; the sample at (150, 60) is inside the figure
    // with or without it.
    shape.SetPreviewPoint(PointF(20, 180));
    Canvas live(200, 200);
    shape.Draw(&live.graphics, true, false, 1.0);
    EXPECT_EQ(live.AlphaAt(150, 60), 0) << "no fill while drawn";
    const Color edge = live.At(100, 20);
    EXPECT_GT(edge.GetA(), 200);
    EXPECT_LT(edge.GetG(), 40) << "black: the outline is hidden";
    // A 2 px line on y = 20 covers about 19 to 21, so row 23 must be empty.
    EXPECT_EQ(live.AlphaAt(100, 23), 0) << "2 pixels wide";

    shape.Create(nullptr, nullptr, false, 0.0);
    Bitmap* slotBitmap = nullptr;
    // The item is handed the address of a bitmap pointer that starts out null. The pointer is a
    // local here and has to stay alive for all the draws that follow.
    shape.renderBitmap = &slotBitmap;
    Canvas finished(200, 200);
    shape.Draw(&finished.graphics, false, false, 1.0);
    EXPECT_EQ(finished.At(150, 60).GetG(), 200) << "filled once finished";
    // The outline is hidden, so this opaque pixel on the edge belongs to the fill.
    EXPECT_EQ(finished.AlphaAt(100, 20), 255);

    // The shape is finished and drawn with the preview flag off; the dragging flag in the
    // application data is enough to bring back the plain outline.
    shape.WriteAppData().m_bDragging = true;
    Canvas dragged(200, 200);
    shape.Draw(&dragged.graphics, false, false, 1.0);
    EXPECT_EQ(dragged.AlphaAt(150, 60), 0) << "no fill while dragged";
    EXPECT_GT(dragged.AlphaAt(100, 20), 200);
}

TEST(ShapeItem, NothingIsDrawnWithFillAndOutlineHidden)
{
    CShapeItem shape;
    Look(shape, false, false);
    FreeShape(shape, {PointF(20, 20), PointF(180, 20), PointF(180, 180)});
    shape.Create(nullptr, nullptr, false, 0.0);
    Bitmap* slotBitmap = nullptr;
    shape.renderBitmap = &slotBitmap;
    Canvas canvas(200, 200);
    shape.Draw(&canvas.graphics, false, false, 1.0);
    // Every third pixel is enough: the outline set by Look is 4 px wide and could not slip between
    // the samples.
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(canvas.AlphaAt(x, y), 0) << x << "," << y;
}

TEST(ShapeItem, BoundsWidenByTheOutlineShownOrNot)
{
    for (bool shown : {true, false}) {
        CShapeItem shape;
        Look(shape, true, shown, 10);
        // Added straight to the path, so the expected bounds follow from round numbers and not
        // from tool input.
        shape.shapePath->AddRectangle(RectF(100, 100, 50, 40));
        const RectF r = shape.GetBounds(false);
        // Half the outline and one pixel more: 100 - 5 - 1 = 94. The right edge gets two pixels,
        // 150 + 5 + 2 = 157, which makes the width 63.
        EXPECT_EQ(r.X, 100 - 5 - 1) << shown;
        EXPECT_EQ(r.Y, 100 - 5 - 1) << shown;
        EXPECT_EQ(r.Width, 50 + 10 + 3) << "one pixel more on the right";
        EXPECT_EQ(r.Height, 40 + 10 + 3);
    }
}

TEST(ShapeItem, RecordsOfShapesAndStructures)
{
    CShapeItem shape;
    Look(shape, true, true, 4);
    shape.shapePath->AddRectangle(RectF(0, 0, 100, 100));
    // An angle other than zero, so that a record which reset it would be noticed.
    shape.rotationAngle = 20;
    shape.properties.m_name.SetName(wxT("Keep"));

    CShapeProperties colour = shape.properties;
    colour.m_fill.SetColor(Color(255, 1, 2, 3));
    EXPECT_TRUE(shape.SetProperties(&colour));
    EXPECT_EQ(shape.properties.m_fill.GetColor().GetB(), 3);
    CShapeProperties wider = shape.properties;
    wider.m_outline.SetSize(9);
    EXPECT_TRUE(shape.SetProperties(&wider));
    EXPECT_EQ(shape.GetRotationAngle(), 20) << "the angle is kept";
    // SetProperties reports whether anything changed; a record equal to the current one returns
    // false.
    CShapeProperties same = shape.properties;
    EXPECT_FALSE(shape.SetProperties(&same));

    CStructureProperties structure;
    structure.m_fill.SetColor(Color(255, 50, 60, 70));
    structure.m_outline.SetSize(3);
    structure.m_name.SetName(wxT("Wall"));
    // The shape takes over fill and outline from a structure's record, but not its name.
    EXPECT_TRUE(shape.SetProperties(&structure));
    EXPECT_EQ(shape.properties.m_fill.GetColor().GetR(), 50);
    EXPECT_EQ(shape.properties.m_outline.GetSize(), 3);
    EXPECT_EQ(shape.properties.m_name.GetName(), wxT("Keep")) << "the name stays the shape's";

    shape.propertiesLocked = true;
    // The size differs from the current 3, so the refusal comes from the lock and not from the
    // records being equal.
    structure.m_outline.SetSize(12);
    EXPECT_FALSE(shape.SetProperties(&structure)) << "a locked shape refuses a structure record";
    CShapeProperties locked = shape.properties;
    locked.m_outline.SetSize(12);
    EXPECT_FALSE(shape.SetProperties(&locked));
    EXPECT_EQ(shape.properties.m_outline.GetSize(), 3);
}

namespace {

// Shared by the round trips and the fixed file; the form in each message tells which one failed.
// The green of 200 and the size of 5 come from Look, and the four points are the three clicks and
// the return to the start.
void ExpectSameShape(CShapeItem& loaded, const char* form)
{
    EXPECT_EQ(loaded.properties.m_outline.GetSize(), 5) << form;
    EXPECT_EQ(loaded.properties.m_fill.GetColor().GetG(), 200) << form;
    EXPECT_EQ(Points(loaded.shapePath).size(), 4u) << form << ": closed back to the start by Create";
    EXPECT_TRUE(loaded.boundingBox.IsValid()) << form;
}

}  // namespace

TEST(ShapeItem, RoundTripsInEveryFormAndTheFixedFile)
{
    CShapeItem shape;
    Look(shape, true, true, 5);
    FreeShape(shape, {PointF(10, 10), PointF(90, 10), PointF(50, 70)});
    shape.Create(nullptr, nullptr, false, 0.0);
    // Create has given the shape a positive id. Clearing it keeps the stored form independent of
    // that number.
    shape.SetItemID(0);
    annotation_test::ExpectItemRoundTrips<CShapeItem>(shape, ExpectSameShape);
    annotation_test::ExpectFixedXml<CShapeItem>(shape, "ShapeItem.xml",
                                                [](CShapeItem& loaded) { ExpectSameShape(loaded, "fixed"); });
}

TEST(ShapeItem, SvgWritesFillAndOutlineAsShown)
{
    // Fill and outline share one path element, so showing both still counts as one path, and
    // hiding both must leave the body empty.
    struct Case {
        bool fill, outline;
        int paths;
        bool hasFill, hasStroke;
    } cases[] = {{true, true, 1, true, true}, {false, true, 1, false, true}, {true, false, 1, true, false},
                 {false, false, 0, false, false}};
    for (const Case& c : cases) {
        CShapeItem shape;
        Look(shape, c.fill, c.outline, 3);
        shape.shapePath->AddRectangle(RectF(10, 10, 50, 40));
        SvgGraphics svg(200, 200);
        shape.Draw(&svg, 1.0);
        const std::string& body = svg.Body();
        EXPECT_EQ(svg.GetPathCount(), c.paths) << body;
        if (c.paths == 0) {
            EXPECT_TRUE(body.empty()) << body;
            continue;
        }
        // A shape without a fill has to say so with fill="none", because SVG fills a path in black
        // by default. A missing stroke shows by the absence of its width.
        EXPECT_EQ(body.find("fill=\"none\"") == std::string::npos, c.hasFill) << body;
        EXPECT_EQ(body.find("stroke-width") != std::string::npos, c.hasStroke) << body;
    }
}

TEST(ShapeItem, ToolShapesAreSpannedByTheStartAndTheMouse)
{
    CShapeItem shape;
    CShapeToolSettings rectangle;  // the shape tool's default: rectangles
    shape.SetToolSettings(&rectangle);
    shape.AddPoint(PointF(10, 10));
    // A single click is enough: the mouse position is the opposite corner.
    shape.SetPreviewPoint(PointF(110, 60));
    Canvas live(200, 100);
    shape.Draw(&live.graphics, true, false, 1.0);
    // The preview draws no fill, so the sample has to be on an edge: (60, 60) is the middle of the
    // bottom side.
    EXPECT_GT(live.AlphaAt(60, 60), 0) << "the rectangle to the mouse is previewed";
    // Create takes the mouse position as the second corner and then clears it, as the check of the
    // preview point shows.
    shape.Create(nullptr, nullptr, false, 0.0);
    RectF b;
    shape.shapePath->GetBounds(&b);
    EXPECT_NEAR(b.X, 10, 0.5);
    EXPECT_NEAR(b.GetRight(), 110, 0.5);
    EXPECT_NEAR(b.GetBottom(), 60, 0.5);
    EXPECT_GT(shape.clickPath->GetPointCount(), 0);
    EXPECT_EQ(shape.GetPreviewPoint().X, -1.0f);

    shape.Reset();
    EXPECT_EQ(shape.shapePath->GetPointCount(), 0);
    EXPECT_EQ(shape.GetStartingPoint().X, -1.0f);
}
