// What the frame hands the tool options window before it shows a tool's bar: the map's units for
// the bars that convert sizes, and the selection's scale mode for the transform bar; and that a
// tool's bar and properties panel are built when the tool is first chosen.
#include "FrameDriving.h"
#include "properties/map/MapProperties.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/PropertiesWndWx.h"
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

// The properties window makes a panel, and the tool options window a bar, the first time the
// frame needs it: a map that only shows its canvas holds the canvas panel alone, and choosing a
// tool adds that tool's panel and bar and nothing else.
TEST_F(MapFrameFixture, ChoosingAToolBuildsOnlyItsPanelAndBar)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    const auto children = [](wxWindow* window) { return int(window->GetChildren().size()); };
    EXPECT_EQ(children(properties), 1);
    EXPECT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_CANVAS));
    const int bars = children(host);

    frame->ToolSelection(TOOL_STAIRS, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    EXPECT_EQ(children(properties), 2);
    EXPECT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_STAIRS));
    EXPECT_EQ(children(host), bars + 1);
    EXPECT_TRUE(host->GetBar(CToolOptionsWndWx::BAR_STAIRS)->IsShown());
}

// A frame starts with the select tool, whatever tool an earlier frame of the program left chosen:
// its first map shows the canvas panel alone.
TEST_F(MapFrameFixture, ANewFrameStartsWithTheSelectToolWhateverAnEarlierFrameChose)
{
    CMainFrameWx* first = MakeMapFrame();
    ASSERT_NE(NewBlankMap(first, 800, 600), nullptr);
    first->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    ASSERT_EQ(first->GetAppData()->m_nToolSubType, TOOL_ROAD);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    wxTheApp->SetTopWindow(nullptr);
    DestroyFrames();

    CMainFrameWx* frame = MakeMapFrame();
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_SELECT);
    EXPECT_EQ(frame->GetAppData()->m_nToolType, TOOL_TYPE_EDIT);
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    EXPECT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_CANVAS));
    EXPECT_EQ(int(properties->GetChildren().size()), 1);
}
