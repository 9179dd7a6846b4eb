// Tool bar records made current by the view: the frame's records, the item being drawn, tool
// re-selection, the feature placement, the zoom, and the transform bar's typed size and angle.
#include "ViewTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Each test hands the view a changed copy of a tool bar record through SetToolSettings and then
// compares three places it may reach: the frame's own record in GetViewHost().tools, the settings
// held by the tool item, and the messages caught by the recorder. Drawn supplies the half-drawn
// item that several cases depend on, since a record acts differently once points exist. The scale
// tests first store the current size and angle with SetScaleToolSetting, because typed values are
// measured against them.
struct MapViewToolSettings : MapViewFixture {
    CItem* Drawn(ToolSubType tool, std::vector<PointF> points)
    {
        view->SetTool(tool, TOOL_TYPE_CREATE, false, false, false);
        CItem* item = view->GetToolItemOf(tool);
        for (PointF p : points)
            item->AddPoint(p);
        return item;
    }
};

TEST_F(MapViewToolSettings, FreehandWhileARoadIsDrawnResetsItsCurveAndRollsAgainButNotForARoute)
{
    Open();
    CItem* road = Drawn(TOOL_ROAD, {PointF(50, 50), PointF(150, 80)});
    // A set control point and a known roll are planted here, so the reset to -1 and the new roll
    // below can be told from an untouched item.
    road->bezierPoints[0] = PointF(60, 60);
    road->ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    const auto rolled = road->fractalSets;
    CRoadToolSettings record = GetViewHost().tools.road;
    record.PenType = PEN_FREEHAND;
    view->SetToolSettings(&record, ITEM_ROAD);
    EXPECT_EQ(GetViewHost().tools.road.PenType, PEN_FREEHAND);
    EXPECT_EQ(road->GetToolSettings()->PenType, PEN_FREEHAND);
    EXPECT_EQ(road->bezierPoints[0].X, -1.0f);
    // The freehand stroke has to continue from the last point placed, (150, 80), or the road would
    // show a gap.
    EXPECT_EQ(road->freehandPoints[0].X, road->GetLastPoint().X);
    EXPECT_EQ(road->freehandPoints[0].Y, road->GetLastPoint().Y);
    EXPECT_NE(road->fractalSets, rolled) << "the road's fractal is rolled again";

    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    CItem* route = Drawn(TOOL_SEA_ROUTE, {PointF(50, 50), PointF(150, 80)});
    route->ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    const auto kept = route->fractalSets;
    CSearouteToolSettings routeRecord = GetViewHost().tools.searoute;
    routeRecord.PenType = PEN_FREEHAND;
    // The sea route tool builds an item of kind ITEM_TRAVEL_ROUTE, so that kind goes with the
    // searoute record.
    view->SetToolSettings(&routeRecord, ITEM_TRAVEL_ROUTE);
    EXPECT_EQ(route->GetToolSettings()->PenType, PEN_FREEHAND);
    EXPECT_EQ(route->fractalSets, kept);
}

TEST_F(MapViewToolSettings, BeforeTheFirstClickOnlyTheFramesRecordChangesUnlessAFixedShapeIsChosen)
{
    Open();
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, false, false, false);
    CItem* region = view->GetToolItemOf(TOOL_REGION);
    const MapPenType before = region->GetToolSettings()->PenType;
    CRegionToolSettings record = GetViewHost().tools.region;
    // Picks whichever pen the item does not have, freehand becoming line and any other becoming
    // freehand, so the unchanged item below cannot match by coincidence.
    record.PenType = before == PEN_FREEHAND ? PEN_LINE : PEN_FREEHAND;
    view->SetToolSettings(&record, ITEM_REGION);
    EXPECT_EQ(GetViewHost().tools.region.PenType, record.PenType);
    EXPECT_EQ(region->GetToolSettings()->PenType, before);

    // the road's row reads "being drawn or fixed shape"
    CItem* road = view->GetToolItemOf(TOOL_ROAD);
    // No point has been added to the road either, so only the fixed shape, PEN_SHAPE together with
    // FixedSize, can carry these settings through to the item.
    CRoadToolSettings fixed = GetViewHost().tools.road;
    fixed.PenType = PEN_SHAPE;
    fixed.FixedSize = true;
    fixed.ShapeKind = 0;
    view->SetToolSettings(&fixed, ITEM_ROAD);
    EXPECT_EQ(road->GetToolSettings()->PenType, PEN_SHAPE);
    EXPECT_TRUE(road->GetToolSettings()->FixedSize);
}

TEST_F(MapViewToolSettings, AStairTypeChangeFinishesTheStaircaseAndSelectsTheToolAgain)
{
    Open();
    Drawn(TOOL_STAIRS, {PointF(100, 100), PointF(200, 100)});
    // Nothing is finished yet, so the one staircase found later must come from the settings
    // change.
    ASSERT_TRUE(base->lists[ITEM_STAIRS].empty());
    recorder.types.clear();
    CStairsToolSettings record = GetViewHost().tools.stairs;
    record.StairKind = STAIR_TYPE_SPIRAL;
    view->SetToolSettings(&record, ITEM_STAIRS);
    Pump();
    EXPECT_EQ(base->lists[ITEM_STAIRS].size(), 1u) << "finished with the old type";
    // The finished staircase keeps the segment type it was drawn with, while the frame's record
    // and the tool item already read spiral.
    EXPECT_EQ(static_cast<CStairsItem*>(base->lists[ITEM_STAIRS][0])->GetStairType(), STAIR_TYPE_SEGMENT);
    EXPECT_EQ(recorder.Count(UWM_TOOL_SELECTION), 1);
    EXPECT_EQ(GetViewHost().tools.stairs.StairKind, STAIR_TYPE_SPIRAL);
    auto* stairs = static_cast<CStairsItem*>(view->GetToolItemOf(TOOL_STAIRS));
    EXPECT_EQ(stairs->GetStairType(), STAIR_TYPE_SPIRAL);
}

TEST_F(MapViewToolSettings, FeaturePlacementChoosesTheTemporaryFeaturesKind)
{
    Open();
    struct Case {
        FeatureToolMode mode;
        FeatureType type;
    } cases[] = {{FeatureToolMode(5), FEATURE_TYPE_FILL},   {FeatureToolMode(0), FEATURE_TYPE_SINGLE},
                 {FeatureToolMode(4), FEATURE_TYPE_PATH},   {FeatureToolMode(1), FEATURE_TYPE_SINGLE},
                 {FeatureToolMode(2), FEATURE_TYPE_SINGLE}, {FeatureToolMode(3), FEATURE_TYPE_SINGLE}};
    for (const Case& c : cases) {
        recorder.types.clear();
        CFeatureToolSettings record = GetViewHost().tools.feature;
        // Successive rows have different modes, so only the first row can meet a mode that is
        // already current; in that case no tool selection may be posted.
        const bool changed = record.ToolMode != c.mode;
        record.ToolMode = c.mode;
        view->SetToolSettings(&record, ITEM_FEATURE);
        Pump();
        EXPECT_EQ(view->GetFeatureToolItem()->GetFeatureType(), c.type) << int(c.mode);
        EXPECT_EQ(recorder.Count(UWM_TOOL_SELECTION), changed ? 1 : 0) << int(c.mode);
    }
}

TEST_F(MapViewToolSettings, ZoomSetsTheScrolledSizeWithTheRulers)
{
    mapSize = wxSize(1000, 800);
    Open();
    view->GetRulerOverlay()->SetVisible(true);
    CZoomToolSettings zoom;
    zoom.ZoomFactor = 2.0;
    view->SetToolSettings(&zoom, 39);
    const double s = window->GetContentScaleFactor();
    // At zoom 2 the 1000 x 800 map takes 2000 x 1600, and the rulers add 20 pixels times the
    // content scale to each side: 2020 x 1620 at scale 1, 2030 x 1630 at 1.5.
    EXPECT_EQ(window->GetVirtualSize(), wxSize(int(2000 + 20 * s), int(1600 + 20 * s)));
    EXPECT_EQ(view->GetZoom(), 2.0);
}

TEST_F(MapViewToolSettings, TypedWidthScalesAboutTheCentreAndTypedAngleTurnsByTheDifference)
{
    Open();
    CItem* child = AddChild(ITEM_REGION, RectF(100, 100, 100, 50));
    base->AddItemToSelection(child, PointF(150, 125), *view->GetAppData(), true);
    const RectF before = view->GetSelectionRect(false);
    CScaleToolSettings current;
    current.SelectionWidth = before.Width;
    current.SelectionHeight = before.Height;
    current.RotationAngle = 0.0;
    // The view must know the present size before a new one is typed, as the scale factor is typed
    // over current: 200 typed over 100 gives 2.
    view->SetScaleToolSetting(current);

    CScaleToolSettings typed = current;
    typed.SelectionWidth = before.Width * 2;
    view->SetToolSettings(&typed, 41);
    const RectF after = view->GetSelectionRect(false);
    EXPECT_NEAR(after.Width, before.Width * 2, 1.0);
    EXPECT_NEAR(after.Height, before.Height, 0.5) << "the height factor stays 1";
    EXPECT_NEAR(after.X + after.Width / 2, before.X + before.Width / 2, 1.0);
    EXPECT_EQ(doc->GetUndoString(), "Undo Scale Region");

    CScaleToolSettings turned = typed;
    turned.SelectionWidth = after.Width;
    view->SetScaleToolSetting(turned);
    // Makes 10 degrees the current angle before the child's own angle is read, so typing 30 must
    // turn it by 30 - 10 = 20 and not by 30. The width was set to the scaled one above so that
    // this step asks for no further widening.
    turned.RotationAngle = 10.0;
    view->SetScaleToolSetting(turned);
    const double angle = child->GetRotationAngle();
    turned.RotationAngle = 30.0;
    view->SetToolSettings(&turned, 41);
    EXPECT_NEAR(child->GetRotationAngle() - angle, 20.0, 1e-6);
}

TEST_F(MapViewToolSettings, AFlatSelectionKeepsItsFlatSide)
{
    Open();
    CItem* line = AddChild(ITEM_REGION, RectF(100, 100, 100, 0));
    base->AddItemToSelection(line, PointF(150, 100), *view->GetAppData(), true);
    const RectF before = view->GetSelectionRect(false);
    // The height must be exactly zero for the case to count: a typed 10 over a current 0 has no
    // finite factor, so the flat side has to stay as it is.
    ASSERT_EQ(before.Height, 0.0f);
    CScaleToolSettings current;
    current.SelectionWidth = before.Width;
    current.SelectionHeight = 0;
    view->SetScaleToolSetting(current);
    CScaleToolSettings typed = current;
    typed.SelectionWidth = before.Width + 50;
    typed.SelectionHeight = 10;
    view->SetToolSettings(&typed, 41);
    const RectF after = view->GetSelectionRect(false);
    // The new width has no other check here, so this is what catches an infinite or undefined
    // factor spreading to it.
    EXPECT_TRUE(std::isfinite(after.Width) && std::isfinite(after.Height));
    EXPECT_NEAR(after.Height, before.Height, 0.5);
}

} // namespace
