// The building item: placement, tool settings, records and their roof rules, mirrors that keep
// the templates' point order, moves without rendering.
#include <gtest/gtest.h>

#include "items/city/BuildingTestSupport.h"
#include "properties/city/PlotProperties.h"

using namespace Gdiplus;
using citytest::Closed;
using citytest::Points;
using citytest::SamePoints;
using citytest::SetOutline;

namespace {

// Corners clockwise from the top left with y growing downwards: 200 wide, 60 high, centre (200,
// 130). The first corner is not repeated here; comparisons with the item path add it through
// Closed, while the click path is compared with the open list.
const std::vector<PointF> kRect{{100, 100}, {300, 100}, {300, 160}, {100, 160}};

// Owns the bitmap that rendering leaves in the slot and deletes it at the end of the test; a slot
// never filled stays null, which delete accepts. It must not be copied, since both copies would
// delete the same bitmap.
struct Slot {
    Bitmap* bitmap = nullptr;
    ~Slot() { delete bitmap; }
};

} // namespace

TEST(BuildingItem, ConstructionAndCopies)
{
    CBuildingItem b;
    EXPECT_EQ(b.GetItemType(), ITEM_BUILDING);
    EXPECT_EQ(b.GetPathType(), PATH_KIND_POINT);
    EXPECT_TRUE(b.IsLightBlockingCapable());
    EXPECT_FALSE(b.IsSegmentEditable());
    EXPECT_FALSE(b.IsStartingPointValid());
    EXPECT_EQ(b.GetBuildingType(), BUILDING_TYPE_RECTANGLE);
    EXPECT_EQ(b.toolSettings.PenType, PEN_SHAPE);
    EXPECT_EQ(b.toolSettings.PolygonSides, 6);
    EXPECT_FALSE(b.boundingBox.IsCornerHandlesOnly());

    SetOutline(b, BUILDING_TYPE_COURTYARD, kRect);
    b.buildingRotate = true;
    // Unlike the item's own type (courtyard), so a clone that mixed up the two building types
    // would fail below.
    b.toolSettings.m_BuildingType = BUILDING_TYPE_DOUBLE_MITER;
    b.properties.m_size = 12;
    std::unique_ptr<CItem> clone(b.Clone());
    auto* copy = dynamic_cast<CBuildingItem*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBuildingType(), BUILDING_TYPE_COURTYARD);
    EXPECT_TRUE(copy->GetBuildingRotate());
    EXPECT_EQ(copy->toolSettings.m_BuildingType, BUILDING_TYPE_DOUBLE_MITER);
    EXPECT_EQ(copy->properties.m_size, 12);
    // The clone needs a path of its own: with a shared one, moving or deleting either item would
    // affect the other.
    EXPECT_NE(copy->GetItemPath(), b.GetItemPath());
    EXPECT_FALSE(copy->boundingBox.IsCornerHandlesOnly());
    EXPECT_TRUE(SamePoints(Points(copy->GetItemPath()), Closed(kRect)));
}

TEST(BuildingItem, PlacementBuildsBothFormsAndRenders)
{
    CBuildingItem b;
    b.Reset();
    b.SetBuildingType(BUILDING_TYPE_INTERSECT);
    b.AddPoint(PointF(100, 100));
    EXPECT_TRUE(SamePoints({b.GetStartingPoint()}, {{100, 100}}));
    b.SetPreviewPoint(PointF(300, 160));
    Slot slot;
    // The counter is global and other tests advance it too, so the new ID is checked relative to
    // its value just before Create.
    const int before = g_lastItemID;
    b.Create(nullptr, &slot.bitmap);
    EXPECT_EQ(b.GetItemID(), before + 1);
    // The drag box is 60 high, so the point sits halfway down its left side at (100, 130) and the
    // shoulders lie 30 further in, at x = 130. The item path repeats its first point at the end;
    // the click path does not.
    EXPECT_TRUE(SamePoints(Points(b.GetItemPath()), Closed({{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}})));
    EXPECT_TRUE(SamePoints(Points(b.GetItemClickPath()), {{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}}));
    // Create puts the preview point's X back to -1, the mark of no point.
    EXPECT_FALSE(b.GetPreviewPoint().X != -1.0f);
    ASSERT_NE(slot.bitmap, nullptr);
    EXPECT_GE(slot.bitmap->GetWidth(), 200u);
}

TEST(BuildingItem, ToolSettingsCarryTheTemplateAndRotateFlag)
{
    CBuildingItem b;
    // A recognisable value that shows whether SetToolSettings reset the working points.
    b.bezierPoints[0] = PointF(5, 5);
    CBuildingToolSettings s;
    s.m_BuildingType = BUILDING_TYPE_POLYGON;
    s.m_BuildingRotate = true;
    s.PolygonSides = 8;
    b.SetToolSettings(&s);
    // Same pen: the Bezier points stay; the building type is not the item's to change here.
    EXPECT_TRUE(SamePoints({b.bezierPoints[0]}, {{5, 5}}));
    EXPECT_EQ(b.toolSettings.m_BuildingType, BUILDING_TYPE_POLYGON);
    EXPECT_EQ(b.toolSettings.PolygonSides, 8);
    EXPECT_TRUE(b.GetBuildingRotate());
    EXPECT_EQ(b.GetBuildingType(), BUILDING_TYPE_RECTANGLE);
    // Another pen resets the Bezier working points first.
    s.PenType = PEN_LINE;
    b.SetToolSettings(&s);
    EXPECT_TRUE(SamePoints({b.bezierPoints[0]}, {{-1, -1}}));
}

TEST(BuildingItem, RecordsKeepTheRoofTypesATemplateAllows)
{
    CBuildingItem b;
    SetOutline(b, BUILDING_TYPE_INTERSECT, {{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}});
    b.properties.m_roof.SetType(ROOF_TYPE_HIP);
    // The fill flag is flipped as well, so the record holds one change that must be refused and
    // one that must apply.
    CBuildingProperties record = b.properties;
    record.m_roof.SetType(ROOF_TYPE_MANSARD);
    record.m_fill.SetShow(!record.m_fill.GetShow());
    EXPECT_TRUE(b.SetProperties(&record));
    // Mansard is no Intersect roof: the current Hip is kept; the rest of the record applies.
    EXPECT_EQ(b.properties.m_roof.GetType(), ROOF_TYPE_HIP);
    EXPECT_EQ(b.properties.m_fill.GetShow(), record.m_fill.GetShow());
    // A rectangle takes any roof.
    CBuildingItem r;
    SetOutline(r, BUILDING_TYPE_RECTANGLE, kRect);
    EXPECT_TRUE(r.SetProperties(&record));
    EXPECT_EQ(r.properties.m_roof.GetType(), ROOF_TYPE_MANSARD);

    // Refused: the same record, locked properties, another kind's record.
    CBuildingProperties same = r.properties;
    EXPECT_FALSE(r.SetProperties(&same));
    CBuildingProperties other = r.properties;
    other.m_size = r.properties.m_size + 5;
    r.propertiesLocked = true;
    EXPECT_FALSE(r.SetProperties(&other));
    // Unlocked before the plot record is tried, so that its refusal can only come from its kind.
    // The last call then takes the very record that the lock had refused.
    r.propertiesLocked = false;
    CPlotProperties plot;
    EXPECT_FALSE(r.SetProperties(&plot));
    EXPECT_TRUE(r.SetProperties(&other));
    EXPECT_EQ(r.properties.m_size, other.m_size);
}

TEST(BuildingItem, PureMirrorsRestoreThePointOrder)
{
    struct Case {
        const char* name;
        REAL m11, m22;
        std::vector<PointF> expected;
    };
    const Case cases[] = {
        {"horizontal", -1, 1, {{-300, 100}, {-100, 100}, {-100, 160}, {-300, 160}}},
        {"vertical", 1, -1, {{100, -160}, {300, -160}, {300, -100}, {100, -100}}},
    };
    for (const Case& c : cases) {
        CBuildingItem b;
        SetOutline(b, BUILDING_TYPE_RECTANGLE, kRect);
        // Negating x alone would put the former top left corner first, at (-100, 100). The
        // expected list starts at (-300, 100) instead: again the top left corner, and again
        // clockwise. The vertical case likewise starts at (100, -160).
        Matrix mirror(c.m11, 0, 0, c.m22, 0, 0);
        b.Transform(&mirror, false);
        EXPECT_TRUE(SamePoints(Points(b.GetItemPath()), Closed(c.expected))) << c.name;
        EXPECT_TRUE(SamePoints(Points(b.GetItemClickPath()), c.expected)) << c.name;
    }
    // An Intersect is only reversed; an ellipse keeps its order.
    CBuildingItem i;
    SetOutline(i, BUILDING_TYPE_INTERSECT, {{100, 130}, {130, 100}, {300, 100}, {300, 160}, {130, 160}});
    Matrix h(-1, 0, 0, 1, 0, 0);
    i.Transform(&h, false);
    // The mirror alone gives (-100, 130), (-130, 100), (-300, 100) and so on; reading that closed
    // list backwards gives the order expected here. The point stays first because it also closes
    // the path.
    EXPECT_TRUE(SamePoints(Points(i.GetItemPath()),
                           {{-100, 130}, {-130, 160}, {-300, 160}, {-300, 100}, {-130, 100}, {-100, 130}}));
    // A mirror with a move is a general matrix: plain transform, no reordering.
    CBuildingItem g;
    SetOutline(g, BUILDING_TYPE_RECTANGLE, kRect);
    // Maps x to 400 - x, so 100 and 300 change places and the box covers the same area; only the
    // order of the points shows that it was mirrored.
    Matrix moved(-1, 0, 0, 1, 400, 0);
    g.Transform(&moved, false);
    EXPECT_TRUE(SamePoints(Points(g.GetItemPath()), Closed({{300, 100}, {100, 100}, {100, 160}, {300, 160}})));
}

TEST(BuildingItem, FlipKeepsEachTemplatesOrder)
{
    CBuildingItem r;
    SetOutline(r, BUILDING_TYPE_RECTANGLE, kRect);
    r.Flip(true, false);
    // The flip is about the box's centre, x = 200. A rectangle's list now starts at the top right
    // corner, whereas the courtyards below get back the order starting at the top left.
    EXPECT_TRUE(SamePoints(Points(r.GetItemPath()), Closed({{300, 100}, {100, 100}, {100, 160}, {300, 160}})));
    CBuildingItem c;
    SetOutline(c, BUILDING_TYPE_COURTYARD, kRect);
    c.Flip(true, false);
    EXPECT_TRUE(SamePoints(Points(c.GetItemPath()), Closed(kRect)));
    CBuildingItem v;
    SetOutline(v, BUILDING_TYPE_COURTYARD, kRect);
    v.Flip(false, true);
    EXPECT_TRUE(SamePoints(Points(v.GetItemPath()), Closed(kRect)));
}

TEST(BuildingItem, MovesWithoutRenderingAndMirrorsRenderOnlyWhenAsked)
{
    CBuildingItem b;
    Slot slot;
    b.Reset();
    b.AddPoint(PointF(100, 100));
    b.SetPreviewPoint(PointF(300, 160));
    b.Create(nullptr, &slot.bitmap);
    ASSERT_NE(slot.bitmap, nullptr);
    // Mark the cached bitmap: a new rendering would replace it.
    Bitmap* marked = slot.bitmap;
    // The pointer alone would not reveal a redraw into the same bitmap, so a pixel is marked too.
    marked->SetPixel(0, 0, Color(0xFF123456));
    b.SetPosition(PointF(0, 0), false);
    EXPECT_EQ(slot.bitmap, marked);
    Color c;
    slot.bitmap->GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFF123456u);
    // SetPosition places the centroid, not the top left corner, at the given point.
    EXPECT_TRUE(SamePoints({b.FindCentroid(nullptr)}, {{0, 0}}, 0.5));

    Matrix mirror(-1, 0, 0, 1, 0, 0);
    b.Transform(&mirror, false);
    slot.bitmap->GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFF123456u);
    // The same mirror, now with rendering asked for. The bitmap is read through the slot
    // afterwards, because the marked pointer may no longer be valid once the rendering is
    // replaced.
    b.Transform(&mirror, true);
    slot.bitmap->GetPixel(0, 0, &c);
    EXPECT_NE(c.GetValue(), 0xFF123456u);
}

TEST(BuildingItem, BoundsPerimeterAndMeasurePaths)
{
    CBuildingItem b;
    SetOutline(b, BUILDING_TYPE_COURTYARD, kRect);
    b.properties.m_outline.SetSize(4);
    b.properties.m_size = 10;
    // Grown by half the outline (2) and 1 more, whole numbers.
    const RectF bounds = b.GetBounds(false);
    // 100 - 2 - 1 = 97 on the left and top; 3 on each side makes the width 200 + 6 and the height
    // 60 + 6.
    EXPECT_FLOAT_EQ(bounds.X, 97);
    EXPECT_FLOAT_EQ(bounds.Y, 97);
    EXPECT_FLOAT_EQ(bounds.Width, 206);
    EXPECT_FLOAT_EQ(bounds.Height, 66);
    GraphicsPath measure;
    b.GetPathForMeasureTool(&measure);
    // Twice the five points of one closed four-cornered outline.
    EXPECT_EQ(measure.GetPointCount(), 10);
    // The perimeter holds the courtyard: a point in it lies outside.
    GraphicsPath perimeter;
    b.GetPerimeterPath(&perimeter, static_cast<PerimeterPath>(1));
    // The band is 10 wide: x = 105 lies 5 inside the left edge and so within it, while (200, 130)
    // is the middle of the courtyard.
    EXPECT_TRUE(perimeter.IsVisible(PointF(105, 130)));
    EXPECT_FALSE(perimeter.IsVisible(PointF(200, 130)));
    // A triangle building has no outline and empty bounds.
    CBuildingItem t;
    t.SetBuildingType(BUILDING_TYPE_TRIANGLE);
    t.AddPoint(PointF(0, 0));
    t.SetPreviewPoint(PointF(50, 50));
    // Builds the path directly instead of through Create, so no render slot is needed.
    t.FinalizeShapePath();
    EXPECT_EQ(t.GetItemPath()->GetPointCount(), 0);
    // An empty path gets no margin either: the width is 0, not the few units that the growth above
    // would add.
    EXPECT_FLOAT_EQ(t.GetBounds(false).Width, 0);
}
