// Selection and hit testing: selecting and deselecting, choosing one subpath by repeated
// clicks, removing it, the hit tests of the three editing tools and the transform hover.
#include <gtest/gtest.h>

#include <random>

#include "items/ItemTestSupport.h"

using namespace Gdiplus;
using itemtest::AddLine;
using itemtest::AddRect;
using itemtest::CFakeItem;
using itemtest::Context;

namespace {

class ItemSelection : public ::testing::Test
{
protected:
    void SetUp() override { CItem::ResetPreviousSelection(); }
};

// A closed item of two islands: (0, 0, 50, 50) and (100, 0, 50, 50), click path alike.
std::unique_ptr<CFakeItem> TwoIslands()
{
    auto item = std::make_unique<CFakeItem>(ITEM_LANDMASS, PATH_KIND_CLOSED);
    AddRect(*item->itemPath, 0, 0, 50, 50);
    AddRect(*item->itemPath, 100, 0, 50, 50);
    AddRect(*item->clickPath, 0, 0, 50, 50);
    AddRect(*item->clickPath, 100, 0, 50, 50);
    return item;
}

} // namespace

TEST_F(ItemSelection, HiddenItemsAndFilteredKindsStayUnselected)
{
    CFakeItem hidden(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*hidden.itemPath, 0, 0, 10, 10);
    hidden.visible = false;
    hidden.selectedPoint = PointF(2, 2);
    CAppData data = Context(TOOL_SELECT, PointF(5, 5));
    data.m_zoomToolSettings.ZoomFactor = 3.0;
    hidden.SetSelected(true, PointF(5, 5), data);
    EXPECT_FALSE(hidden.IsSelected());
    EXPECT_EQ(hidden.appData.GetZoom(), 3.0);  // the context is stored all the same
    EXPECT_FALSE(hidden.IsPointSelected());

    // Select by type with the item's kind missing from the mask deselects it.
    CFakeItem region(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*region.itemPath, 0, 0, 10, 10);
    region.selected = true;
    CAppData filtered = Context(TOOL_SELECT, PointF(5, 5));
    filtered.m_scaleToolSettings.ItemSelection = true;
    filtered.m_scaleToolSettings.SelectionItemTypes = ~0ULL & ~(1ULL << 1);  // region is bit 1
    region.SetSelected(true, PointF(5, 5), filtered);
    EXPECT_FALSE(region.IsSelected());
    filtered.m_scaleToolSettings.SelectionItemTypes = ~0ULL;
    region.SetSelected(true, PointF(5, 5), filtered);
    EXPECT_TRUE(region.IsSelected());
    EXPECT_EQ(region.moving, 0);
}

TEST_F(ItemSelection, RepeatedClicksChooseAndReleaseOneSubpath)
{
    auto item = TwoIslands();
    const PointF second(120, 20);
    CAppData click = Context(TOOL_SELECT, second);

    // The selecting click stores "was not selected" in the shared flag; the next click sees
    // it and chooses nothing yet; from then on each click on the same island toggles it.
    item->SetSelected(true, second, click);
    EXPECT_EQ(item->GetSelectedSegment(), -1);
    EXPECT_FALSE(CItem::GetPreviousSelection());
    item->SetSelected(true, second, click);
    EXPECT_EQ(item->GetSelectedSegment(), -1);
    EXPECT_TRUE(CItem::GetPreviousSelection());
    item->SetSelected(true, second, click);
    EXPECT_EQ(item->GetSelectedSegment(), 1);
    item->SetSelected(true, second, click);
    EXPECT_EQ(item->GetSelectedSegment(), -1);
    item->SetSelected(true, second, click);
    EXPECT_EQ(item->GetSelectedSegment(), 1);

    // A click with a button held keeps the choice; another tool releases it.
    CAppData held = click;
    held.m_bLeftDown = true;
    item->SetSelected(true, second, held);
    EXPECT_EQ(item->GetSelectedSegment(), 1);
    item->SetSelected(true, second, Context(TOOL_POINTS_EDIT, second));
    EXPECT_EQ(item->GetSelectedSegment(), -1);

    // A one-part item never gets a choice.
    CFakeItem single(ITEM_LANDMASS, PATH_KIND_CLOSED);
    AddRect(*single.itemPath, 0, 0, 50, 50);
    for (int i = 0; i < 4; ++i) {
        single.SetSelected(true, PointF(20, 20), Context(TOOL_SELECT, PointF(20, 20)));
        EXPECT_EQ(single.GetSelectedSegment(), -1);
    }
}

TEST_F(ItemSelection, ThePreviousSelectionFlagIsSharedAcrossItemsAndResettable)
{
    auto a = TwoIslands();
    auto b = TwoIslands();
    const PointF p(20, 20);
    a->SetSelected(true, p, Context(TOOL_SELECT, p));
    a->SetSelected(true, p, Context(TOOL_SELECT, p));  // stores "a was selected"
    b->selected = true;
    b->SetSelected(true, p, Context(TOOL_SELECT, p));  // sees a's flag: chooses at once
    EXPECT_EQ(b->GetSelectedSegment(), 0);

    CItem::ResetPreviousSelection();
    EXPECT_FALSE(CItem::GetPreviousSelection());
    EXPECT_FALSE(CItem::GetPreviousSelectionOpenPath());
    auto c = TwoIslands();
    c->selected = true;
    c->SetSelected(true, p, Context(TOOL_SELECT, p));
    EXPECT_EQ(c->GetSelectedSegment(), -1);
}

TEST_F(ItemSelection, OpenPathsChooseSubpathsOnlyWhenTheyHaveSeveral)
{
    struct Case {
        ItemType kind;
        std::vector<int> widths;
        int expected;
    };
    const Case cases[] = {
        {ITEM_ROAD, {6}, -1},             // a single subpath never
        {ITEM_ROAD, {6, 6}, 0},           // one width per subpath: two subpaths
        {ITEM_TRAVEL_ROUTE, {}, 0},       // routes, railroads and lines always can
        {ITEM_RAILROAD, {}, 0},
        {ITEM_LINE, {}, 0},
        {ITEM_RIVER, {}, -1},
    };
    for (const Case& c : cases) {
        CItem::ResetPreviousSelection();
        CFakeItem path(c.kind, PATH_KIND_OPEN);
        AddLine(*path.itemPath, {PointF(0, 0), PointF(100, 0)});
        path.startWidths = c.widths;
        path.forcedSelectedPath = 0;  // the kind's own subpath lookup
        const PointF p(50, 0);
        path.SetSelectedOpenPath(true, p, Context(TOOL_SELECT, p));
        path.SetSelectedOpenPath(true, p, Context(TOOL_SELECT, p));
        path.SetSelectedOpenPath(true, p, Context(TOOL_SELECT, p));
        EXPECT_EQ(path.GetSelectedSegment(), c.expected) << "kind " << c.kind;
        EXPECT_FALSE(CItem::GetPreviousSelection());  // the closed items' flag is untouched
    }
}

TEST_F(ItemSelection, OpenPathSelectionKeepsThePointsOfAHiddenItemAndTheDragKind)
{
    CFakeItem river(ITEM_RIVER, PATH_KIND_OPEN);
    AddLine(*river.itemPath, {PointF(0, 0), PointF(100, 0)});
    river.moving = 4;
    river.SetSelectedOpenPath(true, PointF(50, 0), Context(TOOL_SELECT, PointF(50, 0)));
    EXPECT_EQ(river.moving, 4);
    river.visible = false;
    river.selectedPoint = PointF(3, 3);
    river.SetSelectedOpenPath(true, PointF(50, 0), Context(TOOL_SELECT, PointF(50, 0)));
    EXPECT_FALSE(river.IsSelected());
    EXPECT_TRUE(river.IsPointSelected());
}

TEST_F(ItemSelection, PointsEditSelectionPreRendersAndDeselectionReleasesPoints)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 10, 10);
    item.SetSelected(true, PointF(5, 5), Context(TOOL_SELECT, PointF(5, 5)));
    EXPECT_EQ(item.preRenders, 0);
    EXPECT_TRUE(item.boundingBox.IsValid());  // selecting renews the box
    item.selectedPoint = PointF(1, 1);
    item.SetSelected(false, PointF(5, 5), Context(TOOL_SELECT, PointF(5, 5)));
    EXPECT_FALSE(item.IsPointSelected());
    EXPECT_EQ(item.preRenders, 0);
    item.SetSelected(true, PointF(5, 5), Context(TOOL_POINTS_EDIT, PointF(5, 5)));
    EXPECT_EQ(item.preRenders, 1);
    item.SetSelected(true, PointF(5, 5), Context(TOOL_POINTS_EDIT, PointF(5, 5)));
    EXPECT_EQ(item.preRenders, 1);  // already selected: nothing to show anew
    item.SetSelected(false, PointF(5, 5), Context(TOOL_SELECT, PointF(5, 5)));
    EXPECT_EQ(item.preRenders, 2);  // leaving the points edit tool redraws without points
}

TEST_F(ItemSelection, TransformToolPressRecordsTheDragKind)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 100, 100);
    item.SetSelected(true, PointF(50, 50), Context(TOOL_TRANSFORM, PointF(50, 50)));
    EXPECT_EQ(item.moving, 1);  // inside the box, away from the handles: a move
    const PointF corner = item.boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, 0);
    item.SetSelected(true, corner, Context(TOOL_TRANSFORM, corner));
    EXPECT_EQ(item.moving, 4);
    EXPECT_EQ(item.scaleType, SCALE_BOTTOM_RIGHT);
}

TEST_F(ItemSelection, DeletingTheChosenIslandKeepsTheOthersInBothPaths)
{
    auto item = std::make_unique<CFakeItem>(ITEM_LANDMASS, PATH_KIND_CLOSED);
    for (int k = 0; k < 3; ++k) {
        AddRect(*item->itemPath, 100.0f * k, 0, 50, 50);
        AddRect(*item->clickPath, 100.0f * k, 0, 40, 40);
    }
    item->selectedSegment = 1;
    item->DeleteSegmentSelected();
    EXPECT_EQ(item->GetSelectedSegment(), -1);
    EXPECT_TRUE(item->geometryDirty);
    EXPECT_EQ(item->preRenders, 1);
    std::vector<PointF> points = itemtest::Points(item->itemPath);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0].X, 0.0f);
    EXPECT_EQ(points[4].X, 200.0f);
    std::vector<PointF> clicks = itemtest::Points(item->clickPath);
    ASSERT_EQ(clicks.size(), 8u);
    EXPECT_EQ(clicks[4].X, 200.0f);
    EXPECT_EQ(clicks[5].X, 240.0f);

    // Nothing chosen, or a point item: nothing happens.
    item->DeleteSegmentSelected();
    EXPECT_EQ(item->itemPath->GetPointCount(), 8);
    CFakeItem point(ITEM_FEATURE, PATH_KIND_POINT);
    AddRect(*point.itemPath, 0, 0, 5, 5);
    point.selectedSegment = 0;
    point.DeleteSegmentSelected();
    EXPECT_EQ(point.itemPath->GetPointCount(), 4);
}

TEST_F(ItemSelection, HitsAtPoints)
{
    CFakeItem box(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*box.itemPath, 0, 0, 100, 100);
    struct Case {
        PointF p;
        bool hit;
    };
    // The bounds are half-open: the right and bottom edges are outside.
    const Case cases[] = {
        {PointF(50, 50), true}, {PointF(0, 0), true},     {PointF(99.9f, 50), true},
        {PointF(100, 50), false}, {PointF(50, 100), false}, {PointF(-1, 50), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.Contains(c.p), c.hit) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(box.ContainsPoint(c.p, Context(TOOL_SELECT)), c.hit) << c.p.X << "," << c.p.Y;
    }

    // An open path hits on its stroke (the widened perimeter) and near its outline (the
    // outline test takes half its tolerance along the chords).
    CFakeItem road(ITEM_ROAD, PATH_KIND_OPEN);
    AddLine(*road.itemPath, {PointF(0, 40), PointF(100, 40), PointF(100, 60)});
    road.startWidths = {4};
    EXPECT_TRUE(road.ContainsPoint(PointF(50, 41), Context(TOOL_SELECT)));   // on the stroke
    EXPECT_TRUE(road.ContainsPoint(PointF(50, 44), Context(TOOL_SELECT)));   // 2 beyond it
    EXPECT_FALSE(road.ContainsPoint(PointF(50, 50), Context(TOOL_SELECT)));  // 8 beyond it
    EXPECT_FALSE(road.ContainsPoint(PointF(50, 39), Context(TOOL_SELECT)));  // outside the bounds
    EXPECT_TRUE(road.Contains(PointF(50, 41)));
    EXPECT_FALSE(road.Contains(PointF(50, 44)));
}

TEST_F(ItemSelection, OutlineToleranceIsFiveScreenPixels)
{
    CFakeItem road(ITEM_ROAD, PATH_KIND_OPEN);
    AddLine(*road.itemPath, {PointF(0, 0), PointF(100, 0), PointF(100, 100)});
    road.startWidths = {2};
    CAppData near = Context(TOOL_SELECT);
    // (50, 3): 2 pixels beyond the 1-pixel half width, inside the bounds (0..100 x 0..100).
    EXPECT_TRUE(road.ContainsPoint(PointF(50, 3), near));
    near.m_zoomToolSettings.ZoomFactor = 4.0;  // 5 screen pixels are 1.25 map pixels
    EXPECT_FALSE(road.ContainsPoint(PointF(50, 3), near));
    EXPECT_FALSE(road.Contains(PointF(50, 3)));  // no tolerance at all
}

TEST_F(ItemSelection, PointsEditHitsNodesByHandleMode)
{
    CFakeItem river(ITEM_RIVER, PATH_KIND_OPEN);
    AddLine(*river.itemPath, {PointF(0, 0), PointF(100, 0)});
    AddLine(*river.clickPath, {PointF(0, 0), PointF(50, 40), PointF(100, 0)});
    river.selected = true;
    const PointF handle(51, 41);  // on the control point, far from the outline
    CAppData data = Context(TOOL_POINTS_EDIT, handle);
    data.m_pointEditSettings.PointDisplay = POINT_EDIT_CONTROL_POINTS;
    EXPECT_TRUE(river.ContainsPoint(data));
    data.m_pointEditSettings.PointDisplay = POINT_EDIT_ALL_POINTS;
    EXPECT_FALSE(river.ContainsPoint(data));
    data.m_pointEditSettings.PointDisplay = POINT_EDIT_BRANCHES;
    EXPECT_FALSE(river.ContainsPoint(data));  // only the outline and fill tests remain
    data.m_ptDown = PointF(30, 2);
    EXPECT_TRUE(river.ContainsPoint(data));   // the outline within 5 pixels
    data.m_ptDown = PointF(103, 0);
    data.m_pointEditSettings.PointDisplay = POINT_EDIT_ALL_POINTS;
    EXPECT_TRUE(river.ContainsPoint(data));   // near the end node (and the outline)
}

TEST_F(ItemSelection, HandleShapesOfThePointsEditTool)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    const PointF node(10, 10);
    struct Case {
        PointF p;
        bool square, circle, branch;
    };
    const Case cases[] = {
        {PointF(13.8f, 13.8f), true, false, false},  // a square corner, outside the circle
        {PointF(13.5f, 10), true, true, true},
        {PointF(14.5f, 10), false, false, true},      // only the 10-pixel circle
        {PointF(15.5f, 10), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.IsOverPointEdit(c.p, node, POINT_EDIT_ALL_POINTS), c.square) << c.p.X;
        EXPECT_EQ(item.IsOverPointEdit(c.p, node, POINT_EDIT_CONTROL_POINTS), c.circle) << c.p.X;
        EXPECT_EQ(item.IsOverPointEdit(c.p, node, POINT_EDIT_BRANCHES), c.branch) << c.p.X;
    }
    // Handles keep their screen size: at zoom 2 and content scale 2 the square is 8 map pixels.
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
    item.WriteAppData().m_dScaleFactor = 2.0;
    EXPECT_TRUE(item.IsOverPointEdit(PointF(13.8f, 13.8f), node, POINT_EDIT_ALL_POINTS));
    item.WriteAppData().m_dScaleFactor = 1.0;
    EXPECT_FALSE(item.IsOverPointEdit(PointF(13.8f, 13.8f), node, POINT_EDIT_ALL_POINTS));
}

// Seeded points near and far from a node, at zooms and content scales: each handle answers as
// its shape's path does, whether the point is close or far off.
TEST_F(ItemSelection, NodeHandlesAnswerAsTheirPathsNearAndFar)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const PointF node(310.25f, 140.5f);
    const struct {
        double zoom, scale;
    } views[] = {{1, 1}, {8, 1}, {0.2, 2}, {3, 1.5}};
    for (const auto& v : views) {
        item.WriteAppData().m_zoomToolSettings.ZoomFactor = v.zoom;
        item.WriteAppData().m_dScaleFactor = v.scale;
        const REAL square = REAL(8.0 * v.scale / v.zoom), circle = REAL(10.0 * v.scale / v.zoom);
        GraphicsPath squareHandle, circleHandle, branchHandle;
        squareHandle.AddRectangle(RectF(node.X - square / 2, node.Y - square / 2, square, square));
        circleHandle.AddEllipse(RectF(node.X - square / 2, node.Y - square / 2, square, square));
        branchHandle.AddEllipse(RectF(node.X - circle / 2, node.Y - circle / 2, circle, circle));
        int hits = 0;
        for (int i = 0; i < 300; ++i) {
            const double reach = i % 2 == 0 ? circle : 30.0 * circle + 4;
            const PointF p(REAL(node.X + unit(random) * reach), REAL(node.Y + unit(random) * reach));
            const bool inSquare = squareHandle.IsVisible(p) != FALSE;
            hits += inSquare ? 1 : 0;
            EXPECT_EQ(item.IsOverPointEdit(p, node, POINT_EDIT_ALL_POINTS), inSquare) << p.X << ", " << p.Y;
            EXPECT_EQ(item.IsOverPointEdit(p, node, POINT_EDIT_CONTROL_POINTS), circleHandle.IsVisible(p) != FALSE)
                << p.X << ", " << p.Y;
            EXPECT_EQ(item.IsOverPointEdit(p, node, POINT_EDIT_BRANCHES), branchHandle.IsVisible(p) != FALSE)
                << p.X << ", " << p.Y;
        }
        EXPECT_GT(hits, 5) << "zoom " << v.zoom;
    }
}

TEST_F(ItemSelection, TransformToolHitsTheTurnedBoxAndAChosenIslandItsFill)
{
    auto item = TwoIslands();
    const PointF gap(75, 25);  // between the islands, inside the box
    item->SetSelected(true, gap, Context(TOOL_TRANSFORM, gap));
    EXPECT_TRUE(item->ContainsPoint(gap, Context(TOOL_TRANSFORM)));
    EXPECT_FALSE(item->ContainsPoint(gap, Context(TOOL_SELECT)));


    // With a chosen subpath and the left button held, a press on that subpath hits only where
    // the item is filled: in a ring whose hole is chosen, the hole itself is not hit.
    CFakeItem ring(ITEM_LANDMASS, PATH_KIND_CLOSED);
    AddRect(*ring.itemPath, 0, 0, 100, 100);
    AddRect(*ring.itemPath, 30, 30, 40, 40);
    ring.SetSelected(true, PointF(10, 10), Context(TOOL_TRANSFORM, PointF(10, 10)));
    CAppData press = Context(TOOL_TRANSFORM, PointF(50, 50));
    ring.selectedSegment = 1;
    EXPECT_TRUE(ring.ContainsPoint(press));   // no button: the box decides
    press.m_bLeftDown = true;
    EXPECT_FALSE(ring.ContainsPoint(press));  // the chosen hole is not filled
    ring.selectedSegment = 0;
    EXPECT_TRUE(ring.ContainsPoint(press));   // the press is not on the chosen subpath
    press.m_ptDown = PointF(10, 10);
    EXPECT_TRUE(ring.ContainsPoint(press));
}

TEST_F(ItemSelection, HitsOfRectangles)
{
    CFakeItem ring(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*ring.itemPath, 0, 0, 100, 100);
    AddRect(*ring.itemPath, 30, 30, 40, 40);
    struct Case {
        RectF r;
        bool hit;
    };
    const Case cases[] = {
        {RectF(-10, -10, 20, 20), true},
        {RectF(100, 0, 10, 10), false},  // touching the right edge only
        {RectF(-10, 0, 10, 10), false},  // touching the left edge only
        {RectF(40, 40, 20, 20), false},  // inside the hole
        {RectF(40, 40, 25, 25), false},
        {RectF(40, 40, 35, 35), true},   // reaches the ring
        {RectF(200, 200, 5, 5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ring.Contains(c.r), c.hit) << c.r.X << "," << c.r.Y << " " << c.r.Width;
}

TEST_F(ItemSelection, TransformHoverCursorsAndTheRotateHandle)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    AddRect(*item.itemPath, 0, 0, 100, 60);
    struct Case {
        double angle;
        int handle;
        int cursor;
    };
    // b + q, minus 8 above 9: b = 6, 5, 4, 7, 3, 8, 9, 2; q = trunc((360 - angle + 22.5) / 45).
    const Case cases[] = {
        {0, SCALE_TOP_LEFT, 6}, {90, SCALE_TOP_LEFT, 4}, {0, SCALE_TOP, 5},   {0, SCALE_RIGHT, 3},
        {0, SCALE_BOTTOM_RIGHT, 2}, {45, SCALE_BOTTOM_RIGHT, 9}, {180, SCALE_LEFT, 3},
    };
    const int boxHandle[8] = {CBoundingMagic::HANDLE_TOP_LEFT,    CBoundingMagic::HANDLE_TOP,
                              CBoundingMagic::HANDLE_TOP_RIGHT,   CBoundingMagic::HANDLE_LEFT,
                              CBoundingMagic::HANDLE_RIGHT,       CBoundingMagic::HANDLE_BOTTOM_LEFT,
                              CBoundingMagic::HANDLE_BOTTOM,      CBoundingMagic::HANDLE_BOTTOM_RIGHT};
    for (const Case& c : cases) {
        item.rotationAngle = c.angle;
        item.boundingBox.Set(RectF(0, 0, 100, 60), RectF(0, 0, 100, 60), c.angle, PointF(50, 30), 0);
        const PointF at = item.boundingBox.GetHandlePosition(boxHandle[c.handle], c.angle);
        ASSERT_EQ(item.GetScaleType(at), c.handle) << "angle " << c.angle;
        bool rotate = true;
        EXPECT_EQ(item.ProcessTransformEditMouseOver(at, &rotate), c.cursor)
            << "angle " << c.angle << " handle " << c.handle;
        EXPECT_FALSE(rotate);
    }

    item.rotationAngle = 0;
    item.boundingBox.Set(RectF(0, 0, 100, 60), RectF(0, 0, 100, 60), 0, PointF(50, 30), 0);
    bool rotate = false;
    EXPECT_EQ(item.ProcessTransformEditMouseOver(PointF(50, 30), &rotate), 1);  // inside: move
    EXPECT_EQ(item.ProcessTransformEditMouseOver(PointF(300, 300), &rotate), 0);
    const PointF knob = item.boundingBox.GetRotateHandleCenter(1.0, 1.0);
    EXPECT_EQ(item.ProcessTransformEditMouseOver(knob, &rotate), 0);
    EXPECT_TRUE(rotate);
    EXPECT_TRUE(item.rotateHandleHover);

    // A chosen subpath or a selected point turns the handles off.
    item.selectedSegment = 0;
    EXPECT_EQ(item.ProcessTransformEditMouseOver(item.boundingBox.GetHandlePosition(0, 0), &rotate), 0);
    EXPECT_FALSE(item.rotateHandleHover);
    item.selectedSegment = -1;
    item.selectedPoint = PointF(1, 1);
    EXPECT_EQ(item.GetScaleType(item.boundingBox.GetHandlePosition(0, 0)), SCALE_NONE);
}
