// What the frame hands the tool options window before it shows a tool's bar: the map's units for
// the bars that convert sizes, and the selection's scale mode for the transform bar.
#include "FrameDriving.h"
#include "properties/map/MapProperties.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/PenShapeToolbar.h"
#include "toolbars/overland/RouteToolbar.h"

// The bars that convert sizes get the map's resolution and units when their tool is chosen;
// a bar without sizes in map units (the lake's) leaves the host's values as they were.
TEST_F(MapFrameFixture, ChosenToolsBarsGetTheMapsUnits)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    CMapProperties& map = doc->DocVarsGetPointer()->m_mapProperties;
    map.m_resolution = 150;
    map.m_worldUnitValue = 2;
    map.m_mapUnitValue = 100;
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    const double before = host->GetResolution();
    ASSERT_NE(before, 150);

    frame->ToolSelection(TOOL_LAKE, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    EXPECT_EQ(host->GetResolution(), before) << "the lake's bar takes no map units";

    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    auto* road = host->GetBarAs<CRoadToolbar>(CToolOptionsWndWx::BAR_ROAD);
    EXPECT_EQ(road->GetResolution(), 150);
    EXPECT_EQ(host->GetWorldUnitValue(), 2);
    EXPECT_EQ(host->GetMapUnit(), 100);

    map.m_resolution = 75;
    frame->ToolSelection(TOOL_STREAM, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    auto* stream = host->GetBarAs<CPenShapeToolbar>(CToolOptionsWndWx::BAR_STREAM);
    EXPECT_EQ(stream->GetResolution(), 75);
    EXPECT_EQ(stream->GetWorldUnitValue(), 2);
    EXPECT_EQ(stream->GetMapUnit(), 100);
}

// The transform bar learns how the selection may be scaled: with nothing selected, freely.
TEST_F(MapFrameFixture, TheTransformBarGetsTheSelectionsScaleMode)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    ASSERT_EQ(host->GetTransformScaleMode(), TRANSFORM_SCALE_NONE);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    EXPECT_EQ(host->GetTransformScaleMode(), TRANSFORM_SCALE_FREE);
}
