// The tool options window on a shown frame: its 36 bars as the bar table gives them, the one
// bar shown for the current tool, records reaching the bars with the stored map and selection
// facts, and the look passed to the 29 bars with a look, in their order.
#include <algorithm>
#include <set>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include "ToolbarTestSupport.h"
#include "WindowSnapshot.h"
#include "archive/settings/Defaults.h"
#include "controls/ResourceImages.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/DungeonToolSettings.h"
#include "items/toolsettings/LandmassToolSettings.h"
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/toolsettings/LegendToolSettings.h"
#include "toolbars/LegendToolbar.h"
#include "toolbars/LineToolbar.h"
#include "toolbars/PartitionToolbar.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/PointsEditToolbar.h"
#include "toolbars/SelectionToolbar.h"
#include "toolbars/ShapeToolbar.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/TransformToolbar.h"
#include "toolbars/ZoomToolbar.h"
#include "toolbars/city/WallTowerToolbar.h"
#include "toolbars/dungeon/CaveToolbar.h"
#include "toolbars/dungeon/PenShapeToolbar.h"
#include "toolbars/dungeon/RoomToolbar.h"
#include "toolbars/overland/AreaToolbar.h"
#include "toolbars/overland/LandmassToolbar.h"
#include "toolbars/overland/RouteToolbar.h"

namespace {

// One expected row of the bar table. A row's position in kTable is the bar's index in the host, so
// the order of the rows is part of what is checked. The type and tool together are the key that
// BarIndexFor takes; secondTool is -1 for a bar that serves a single tool, and otherwise names a
// second tool that must lead to the same index. The code and twoStep are compared with the host's
// own kBars.
struct ExpectedBar {
    const char* className;
    int id;
    const char* name;
    int type;
    int tool;
    int secondTool;
    int code;
    bool twoStep;
};

// The bar table, in creation order.
const ExpectedBar kTable[36] = {
    {"CSelectionToolbar", 16299, "Selection Toolbar", 0, 0, 1, 41, false},
    {"CTransformToolbar", 15399, "Transform Toolbar", 0, 2, -1, 41, false},
    {"CPartitionToolbar", 12299, "Partition Toolbar", 0, 7, -1, 37, true},
    {"CPointsEditToolbar", 12799, "Points Edit Toolbar", 0, 3, -1, 40, false},
    {"CZoomToolbar", 8999, "Zoom Toolbar", 0, 4, -1, 39, true},
    {"CMeasureToolbar", 12099, "Measure Toolbar", 0, 6, -1, 36, false},
    {"CFeatureToolbar", 10699, "Feature Toolbar", 1, 18, -1, 34, false},
    {"CLabelToolbar", 10899, "Label Toolbar", 1, 16, -1, 33, false},
    {"CLineToolbar", 11699, "Line Toolbar", 1, 15, -1, 22, true},
    {"CShapeToolbar", 14499, "Shape Toolbar", 1, 30, -1, 20, false},
    {"CLightSourceToolbar", 16599, "Light Source Toolbar", 1, 37, -1, 28, true},
    {"CLegendToolbar", 17499, "Legend Toolbar", 1, 40, -1, 32, false},
    {"CLandmassToolbar", 11299, "Landmass Toolbar", 1, 8, -1, 2, false},
    {"CRegionToolbar", 13599, "Region Toolbar", 1, 9, -1, 3, false},
    {"CBoundaryToolbar", 9199, "Boundary Toolbar", 1, 10, -1, 4, false},
    {"CLakeToolbar", 11099, "Lake Toolbar", 1, 11, -1, 5, false},
    {"CRiverToolbar", 13799, "River Toolbar", 1, 12, -1, 6, false},
    {"CRoadToolbar", 13999, "Road Toolbar", 1, 13, -1, 7, false},
    {"CSearouteToolbar", 14299, "Travel Route Toolbar", 1, 14, -1, 8, true},
    {"CRailroadToolbar", 13399, "Railroad Toolbar", 1, 31, -1, 21, false},
    {"CContourRegionToolbar", 16799, "Contour Region Toolbar", 1, 38, -1, 29, false},
    {"CCorridorToolbar", 10299, "Corridor Toolbar", 1, 19, -1, 9, true},
    {"CRoomToolbar", 14199, "Room Toolbar", 1, 20, -1, 10, false},
    {"CCaveToolbar", 9899, "Cave Toolbar", 1, 21, -1, 11, false},
    {"CPoolToolbar", 12999, "Pool Toolbar", 1, 25, -1, 12, false},
    {"CStructureToolbar", 15099, "Structure Toolbar", 1, 22, -1, 14, false},
    {"CWallToolbar", 15699, "Wall Toolbar", 1, 23, -1, 13, false},
    {"CStairsToolbar", 14699, "Stairs Toolbar", 1, 24, -1, 15, false},
    {"CZoneToolbar", 16199, "Zone Toolbar", 1, 29, -1, 19, false},
    {"CPathToolbar", 12499, "Path Toolbar", 1, 27, -1, 17, false},
    {"CStreamToolbar", 14899, "Stream Toolbar", 1, 28, -1, 18, false},
    {"CPlotToolbar", 12699, "Plot Toolbar", 1, 32, -1, 23, false},
    {"CBuildingToolbar", 9599, "Building Toolbar", 1, 33, -1, 24, false},
    {"CCityWallToolbar", 10099, "City Wall Toolbar", 1, 34, -1, 25, false},
    {"CWallTowerToolbar", 15899, "Wall Tower Toolbar", 1, 35, -1, 26, false},
    {"CBridgeToolbar", 9399, "Bridge Toolbar", 1, 36, -1, 27, true},
};

}  // namespace

// Puts one host on the fixture's panel for every test. The tests drive it through SetToolWindow
// and the look setters, and read the result from the bars, from the host's sizer and from the
// messages recorded in m_mainFrame->received.
class ToolOptionsWndTest : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the lines below use the frame and the panel it
        // provides.
        ToolbarFixture::SetUp();
        // Wider than the host's least width of 1650, so the row fits in the frame.
        m_frame->SetSize(wxSize(1850, 300));
        // The panel is the parent and so owns the host; that is why TearDown does not delete it.
        // No window name is passed, which TheBarTable relies on when it expects wxWidgets' default
        // name for a panel.
        m_host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        Place(m_host);
        ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    }
    void TearDown() override
    {
        // The watcher set by the look test holds references to that test's local variables. It is
        // taken off before the base fixture tears the windows down, so that no later image request
        // can call into a finished test. TearDown also runs after a failed ASSERT, so the watcher
        // goes in that case too.
        WatchResourceImagesForTesting({});
        ToolbarFixture::TearDown();
    }
    // The bar the host's sizer holds, or null.
    wxWindow* Held()
    {
        // The index is written as a size_t because GetItem also has overloads for a window and a
        // sizer pointer, and a plain 0 would fit those as well.
        wxSizer* sizer = m_host->GetSizer();
        return sizer->GetItemCount() == 0 ? nullptr : sizer->GetItem(size_t {0})->GetWindow();
    }
    // Counts the bars' own shown flags; IsShown does not ask whether the parents are visible.
    // GetBar builds a bar that does not exist yet, so after this call all 36 bars are built. A
    // test that depends on bars still being unbuilt must not call it first.
    int ShownCount()
    {
        int shown = 0;
        for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i)
            shown += m_host->GetBar(i)->IsShown() ? 1 : 0;
        return shown;
    }
    // The class has to suit the bar at that index, as kTable lists them. A shared base class works
    // too: the look test reads the river, road and railroad bars as CRouteToolbar.
    template <class Bar>
    Bar* BarAs(int index) { return m_host->GetBarAs<Bar>(index); }

    // Set anew in SetUp for each test and owned by its parent window.
    CToolOptionsWndWx* m_host = nullptr;
};

TEST_F(ToolOptionsWndTest, TheBarTable)
{
    // Each row is checked in both directions: index to bar through GetBar, and type and tool back
    // to the index through BarIndexFor. A bar moved in only one of the two tables fails here.
    for (int i = 0; i < 36; ++i) {
        const ExpectedBar& e = kTable[i];
        SCOPED_TRACE(e.name);
        wxWindow* bar = m_host->GetBar(i);
        ASSERT_NE(bar, nullptr);
        EXPECT_STREQ(wxString(bar->GetClassInfo()->GetClassName()).utf8_str(), e.className);
        EXPECT_TRUE(bar->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(bar->GetId(), e.id);
        EXPECT_EQ(bar->GetName(), e.name);
        EXPECT_EQ(bar->GetParent(), m_host);
        // Getting or building a bar must not show it; only SetToolWindow does that.
        EXPECT_FALSE(bar->IsShown());
        EXPECT_EQ(CToolOptionsWndWx::BarIndexFor(static_cast<ToolType>(e.type), static_cast<ToolSubType>(e.tool)), i);
        // Only the selection row has a second tool: under type 0, tools 0 and 1 both give index 0.
        if (e.secondTool >= 0) {
            EXPECT_EQ(CToolOptionsWndWx::BarIndexFor(static_cast<ToolType>(e.type),
                                                     static_cast<ToolSubType>(e.secondTool)),
                      i);
        }
        EXPECT_EQ(CToolOptionsWndWx::kBars[i].settingsCode, e.code);
        EXPECT_EQ(CToolOptionsWndWx::kBars[i].twoStep, e.twoStep);
    }
    // tools without a bar
    for (int tool : {17, 26, 39, 41, 99, 0})
        EXPECT_EQ(CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_CREATE, static_cast<ToolSubType>(tool)), -1) << tool;
    // The type is part of the key. Tool 0 has no bar under the create type just above, although
    // the first row of the table gives it the selection bar under type 0.
    EXPECT_EQ(CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_EDIT, TOOL_PAN), -1);

    // right after construction: only the hidden landmass bar in the sizer, the least width 1650
    EXPECT_EQ(m_host->GetSizer()->GetItemCount(), 1u);
    EXPECT_EQ(Held(), m_host->GetBar(CToolOptionsWndWx::BAR_LANDMASS));
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(m_host->GetMinSize().x, 1650);
    // as tall as the tallest bar, so that the row has room for whichever bar shows
    int tallest = 0;
    for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i)
        tallest = std::max(tallest, m_host->GetBar(i)->GetBestSize().y);
    // The loop above has built and measured all the bars, while the host's least height was
    // settled with only its starting bars. The two must agree all the same.
    EXPECT_EQ(m_host->GetMinSize().y, tallest);
    EXPECT_GE(m_host->GetBestSize().y, tallest);
    EXPECT_EQ(m_host->GetCurrentToolType(), TOOL_TYPE_EDIT);
    // No row of the table has tool 41, so the starting state stands for no bar, in line with
    // nothing being shown.
    EXPECT_EQ(m_host->GetCurrentTool(), 41);
    EXPECT_EQ(m_host->GetName(), "panel");
}

TEST_F(ToolOptionsWndTest, TheSameToolTwiceOnlyReloads)
{
    // The two records differ in two fields, so that the second load can be told from a merge. This
    // one sets 6 sides and leaves the shape kind alone; the next sets the shape kind and leaves
    // the sides at their default.
    CShapeToolSettings first;
    first.PolygonSides = 6;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &first);
    auto* shape = BarAs<CShapeToolbar>(CToolOptionsWndWx::BAR_SHAPE);
    EXPECT_TRUE(shape->IsShown());
    EXPECT_EQ(Held(), shape);
    EXPECT_EQ(ShownCount(), 1);
    EXPECT_EQ(shape->GetToolSettings().PolygonSides, 6);

    CShapeToolSettings second;
    second.ShapeKind = 3;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &second);
    EXPECT_EQ(shape->GetToolSettings().ShapeKind, 3);
    // The 6 of the first record is gone and the second record's default of 5 is in its place, so
    // the bar took the whole record and not just the field that was set.
    EXPECT_EQ(shape->GetToolSettings().PolygonSides, 5);
    EXPECT_TRUE(shape->IsShown());
    // Choosing the same tool again must not add the bar to the sizer a second time.
    EXPECT_EQ(m_host->GetSizer()->GetItemCount(), 1u);
    EXPECT_TRUE(m_mainFrame->received.empty()) << "records from the host are not sent back";

    // the user's click on the shown bar reaches the main frame
    m_panel->Layout();
    // Lets the new layout take effect before the click, which needs the button at its final place.
    Pump(5);
    ClickOn(shape->GetControl(CShapeAreaToolbar::ELLIPSE));
    ASSERT_EQ(m_mainFrame->received.size(), 2u);
    // The order matters: the item in progress is finished first, and only then does the second
    // message announce the change. Its integer, 20, equals the code in the shape bar's row of the
    // table.
    EXPECT_EQ(m_mainFrame->received[0].type, UWM_FORCE_FINISHITEM);
    EXPECT_EQ(m_mainFrame->received[1].integer, 20);
}

TEST_F(ToolOptionsWndTest, SelectionBarServesBothSelectTools)
{
    CScaleToolSettings boxSelect;
    boxSelect.SetItemSelection(true);
    // The two select tools share one bar, so moving from one to the other keeps the window in the
    // sizer and only loads the new record. The flag set in the first record and absent from the
    // second shows that the load took place.
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_BOX_SELECT, &boxSelect);
    auto* selection = BarAs<CSelectionToolbar>(CToolOptionsWndWx::BAR_SELECTION);
    EXPECT_TRUE(selection->IsShown());
    EXPECT_TRUE(selection->GetToolSettings().GetItemSelection());

    CScaleToolSettings select;
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_SELECT, &select);
    EXPECT_TRUE(selection->IsShown());
    EXPECT_EQ(Held(), selection);
    EXPECT_FALSE(selection->GetToolSettings().GetItemSelection()) << "reloaded";
    // The host notes the new tool even though the bar stays the same.
    EXPECT_EQ(m_host->GetCurrentTool(), TOOL_SELECT);
}

TEST_F(ToolOptionsWndTest, AToolWithoutABarEmptiesTheHost)
{
    CShapeToolSettings shape;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &shape);
    CToolSettings link;
    // Starts from a shown shape bar, so the checks below prove that the old bar is both hidden and
    // taken out of the sizer. The type and tool are still stored, although no bar belongs to them.
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_LINK, &link);
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(m_host->GetCurrentToolType(), TOOL_TYPE_CREATE);
    EXPECT_EQ(m_host->GetCurrentTool(), TOOL_LINK);
    // The same tool again, now without a record: the host stays empty.
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_LINK, nullptr);
    EXPECT_EQ(Held(), nullptr);

    // any tool type but 1 counts as 0
    m_host->SetToolWindow(static_cast<ToolType>(2), TOOL_ZOOM, nullptr);
    // The zoom bar's row has type 0, so it can show here only if the 2 was turned into 0 before
    // the lookup. It also shows that a null record does not keep a bar from being shown.
    EXPECT_TRUE(m_host->GetBar(CToolOptionsWndWx::BAR_ZOOM)->IsShown());
    EXPECT_EQ(m_host->GetCurrentToolType(), TOOL_TYPE_EDIT);

    // no tool: every bar hidden
    m_host->SetToolWindow(TOOL_TYPE_EDIT, CToolOptionsWndWx::kNoTool, nullptr);
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(Held(), nullptr);
}

TEST_F(ToolOptionsWndTest, MapValuesReachTheBarsAtTheNextRecord)
{
    // before any map values: 300, 0, 0
    CShapeToolSettings shape;
    // The host stores the map values and hands them to a bar along with a record. The test first
    // loads bars before SetMapInfo, then after it, and checks between the two that nothing moved
    // early.
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &shape);
    auto* shapeBar = BarAs<CShapeToolbar>(CToolOptionsWndWx::BAR_SHAPE);
    EXPECT_EQ(shapeBar->GetResolution(), 300.0);
    EXPECT_EQ(shapeBar->GetWorldUnitValue(), 0.0);
    EXPECT_EQ(shapeBar->GetMapUnit(), 0.0);
    CRoomToolSettings room;
    room.ShapeKind = 1;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_ROOM, &room);
    auto* roomBar = BarAs<CRoomToolbar>(CToolOptionsWndWx::BAR_ROOM);
    EXPECT_EQ(roomBar->GetResolution(), 300.0);
    EXPECT_EQ(roomBar->GetMapUnit(), 0.0);
    EXPECT_EQ(roomBar->GetToolSettings().ShapeKind, 1);

    // the transform bar shows new map values only at the next (0, 2) with a record
    CScaleToolSettings scale;
    scale.SetSelectionSize(200.0, 100.0);
    scale.WidthUnit = 4;   // world
    // Selection state and scale mode are stored in the host before the transform bar is chosen;
    // the checks after the last load show that they arrived with the record.
    m_host->SetSelectionState(true);
    m_host->SetTransformScaleMode(TRANSFORM_SCALE_FREE);
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_TRANSFORM, &scale);
    auto* transform = BarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM);
    EXPECT_EQ(transform->GetWidthField()->GetValue(), "") << "no map unit yet";
    // Only the host's stored values change here: resolution 150, unit name km, world unit value 2
    // and map unit 100. The bar is on show at this moment and must still keep its old values.
    m_host->SetMapInfo(150.0, "km", 2.0, 100.0);
    EXPECT_EQ(transform->GetWidthField()->GetValue(), "");
    EXPECT_EQ(transform->GetMapUnit(), 0.0);
    // Choosing the tool again with a null record must not pass the stored values on either.
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_TRANSFORM, nullptr);
    EXPECT_EQ(transform->GetMapUnit(), 0.0) << "no record, no reload";
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_TRANSFORM, &scale);
    // The selection is 200 wide and the map unit is 100, which makes 2 map units; at a world unit
    // value of 2.0 each, the field reads 4.00.
    EXPECT_EQ(transform->GetWidthField()->GetValue(), "4.00");
    EXPECT_EQ(transform->GetResolution(), 150.0);
    EXPECT_EQ(transform->GetWorldUnitName(), "km");
    EXPECT_TRUE(transform->GetSelectionPresent());
    EXPECT_EQ(transform->GetScaleMode(), TRANSFORM_SCALE_FREE);
    EXPECT_EQ(transform->GetReferenceWidth(), 200.0f);

    // and so do the shape-panel bars; a bar without map values only takes its record
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &shape);
    // This bar was loaded with 300 at the start of the test, so the new value shows that a bar
    // gets the current map values each time it is chosen with a record, not just the first time.
    EXPECT_EQ(shapeBar->GetResolution(), 150.0);
    EXPECT_EQ(shapeBar->GetWorldUnitValue(), 2.0);
    EXPECT_EQ(shapeBar->GetShapePanel()->GetMapUnit(), 100.0);
    CCaveToolSettings cave;
    cave.DrawMode = 2;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_CAVE, &cave);
    EXPECT_EQ(BarAs<CCaveToolbar>(CToolOptionsWndWx::BAR_CAVE)->GetToolSettings().DrawMode, 2);
}

TEST_F(ToolOptionsWndTest, ThePartitionBarCopiesTheWholeRecord)
{
    // The record lives on the heap so that it can be destroyed in the middle of the test.
    auto record = std::make_unique<CPartitionToolSettings>();
    record->PartitionDefaults->partitionToolAmplitude = 33;
    m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_PARTITION, record.get());
    // Freed before the bar is read. PartitionDefaults is reached through a pointer, so a bar that
    // had copied only that pointer would now refer to freed memory; the 33 has to come from the
    // bar's own copy.
    record.reset();
    EXPECT_EQ(BarAs<CPartitionToolbar>(CToolOptionsWndWx::BAR_PARTITION)
                  ->GetToolSettings()
                  .GetPartitionDefaults()
                  .partitionToolAmplitude,
              33);
}

TEST_F(ToolOptionsWndTest, TheLookReachesTheTwentyNineBarsInOrder)
{
    // the bars are built on first use: all of them here, as the look reaches the built ones
    for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i)
        m_host->GetBar(i);
    std::vector<wxString> visits;
    // a real bar shows up by the first image it asks for, a stand-in by its name
    wxString last;   // the name asked before
    // Indices of the route and pen-shape bars already listed, so that each is entered once however
    // often it asks for its first image.
    std::set<int> routesSeen;
    // Turns the stream of image names into a list of bars. The branches are tried in order and
    // some of them rename the last entry: a landmass bar first enters as "area bar" with its
    // DrawNewItem image and becomes "Landmass Toolbar" at FillItem. In the same way a building bar
    // enters as "Wall Tower Toolbar" at its rectangle and is renamed at JoinBuilding. Moving a
    // branch can therefore change the result.
    WatchResourceImagesForTesting([this, &visits, &last, &routesSeen](const wxString& name) {
        // With the large size set, every image asked for must be the large one.
        EXPECT_TRUE(name.EndsWith("LG")) << name;
        // The previous name is kept before it is overwritten, because a rectangle that directly
        // follows a free shape belongs to a bar already listed and must not start a new entry.
        const wxString before = last;
        last = name;
        if (name.EndsWith("/RectangleShapeLG") && !before.EndsWith("/FreeShapeLG"))
            visits.push_back("Wall Tower Toolbar");   // the building bar's first image too
        else if (name.EndsWith("/JoinBuildingLG"))
            visits.back() = "Building Toolbar";
        else if (name.EndsWith("/PolygonOpenShapeLG"))
            visits.push_back("City Wall Toolbar");
        else if (name.EndsWith("/PolygonShapeLG") && visits.back() != "area bar")
            ;   // the wall tower and building bars draw polygons too
        else if (name.EndsWith("/PathPointsEditLG"))
            visits.push_back("Points Edit Toolbar");
        else if (name.EndsWith("/DrawNewItemLG") && (visits.empty() || visits.back() != "Feature Toolbar"))
            visits.push_back("area bar");   // the feature bar's New button takes the image too
        else if (name.EndsWith("/FillItemLG"))
            visits.back() = "Landmass Toolbar";   // only the landmass bar fills
        else if (name.EndsWith("/PolygonShapeLG") && visits.back() == "area bar")
            visits.back() = "shape-area bar";   // New, Add and Subtract, then the primitives
        else if (name.EndsWith("/LockLG"))
            visits.push_back("Transform Toolbar");
        else if (name.EndsWith("/FreeShapeLG") && !visits.empty() && visits.back() == "Points Edit Toolbar")
            visits.push_back("Measure Toolbar");   // the measure bar's first image
        else if (name.EndsWith("/FreeShapeLG")) {
            // a route or pen-shape bar's first image, asked for once its size is set
            for (int bar : {CToolOptionsWndWx::BAR_RIVER, CToolOptionsWndWx::BAR_ROAD, CToolOptionsWndWx::BAR_RAILROAD})
                if (BarAs<CRouteToolbar>(bar)->GetUISize() == UI_SIZE_LARGE && routesSeen.insert(bar).second)
                    visits.push_back(BarAs<CRouteToolbar>(bar)->GetName());
            // Same test as for the routes. The bar now being changed is the one that is already
            // large but not yet in the set: when the path bar asks, the wall bar is in the set and
            // the stream bar still has its old size.
            for (int bar : {CToolOptionsWndWx::BAR_WALL, CToolOptionsWndWx::BAR_PATH, CToolOptionsWndWx::BAR_STREAM})
                if (BarAs<CPenShapeToolbar>(bar)->GetUISize() == UI_SIZE_LARGE && routesSeen.insert(bar).second)
                    visits.push_back(BarAs<CPenShapeToolbar>(bar)->GetName());
        } else if (name.EndsWith("/StairsLG"))
            visits.push_back("Stairs Toolbar");
        else if (name.EndsWith("/SingleFeatureLG"))
            visits.push_back("Feature Toolbar");
        else if (name.EndsWith("/AlongLineLG"))
            visits.push_back("Label Toolbar");
    });
    m_host->SetUISize(UI_SIZE_LARGE);
    // This order is not the creation order: the transform bar has index 1 in the table but comes
    // sixth here, after the shape-area entry. Entries named only by kind do not tell which bar it
    // was, so sizes are also read from single bars below.
    const std::vector<wxString> expected = {
        "Points Edit Toolbar", "Measure Toolbar", "Feature Toolbar", "Label Toolbar", "shape-area bar",
        "Transform Toolbar", "shape-area bar", "Landmass Toolbar", "area bar",
        "area bar", "area bar", "River Toolbar", "Road Toolbar", "Railroad Toolbar",
        "area bar", "shape-area bar", "area bar", "shape-area bar", "shape-area bar",
        "Wall Toolbar", "Stairs Toolbar", "shape-area bar", "Path Toolbar", "Stream Toolbar", "shape-area bar",
        "Building Toolbar", "City Wall Toolbar", "Wall Tower Toolbar"};
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(visits.size(), 28u) << "the light-source bar has no images";

    EXPECT_EQ(BarAs<CShapeToolbar>(CToolOptionsWndWx::BAR_SHAPE)->GetUISize(), UI_SIZE_LARGE);
    EXPECT_EQ(BarAs<CLegendToolbar>(CToolOptionsWndWx::BAR_LEGEND)->GetUISize(), UI_SIZE_LARGE);
    EXPECT_EQ(BarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM)->GetUISize(), UI_SIZE_LARGE);
    // This bar asks for no images, so the watcher cannot see it; its stored size is the only proof
    // that the look reached it.
    EXPECT_EQ(BarAs<CLightSourceToolbar>(CToolOptionsWndWx::BAR_LIGHT_SOURCE)->GetUISize(), UI_SIZE_LARGE);
    for (int area : {CToolOptionsWndWx::BAR_REGION, CToolOptionsWndWx::BAR_BOUNDARY, CToolOptionsWndWx::BAR_LAKE,
                     CToolOptionsWndWx::BAR_CONTOUR_REGION})
        EXPECT_EQ(BarAs<CAreaToolbar>(area)->GetUISize(), UI_SIZE_LARGE) << area;
    EXPECT_EQ(BarAs<CLandmassToolbar>(CToolOptionsWndWx::BAR_LANDMASS)->GetUISize(), UI_SIZE_LARGE);
    for (int route : {CToolOptionsWndWx::BAR_RIVER, CToolOptionsWndWx::BAR_ROAD, CToolOptionsWndWx::BAR_RAILROAD})
        EXPECT_EQ(BarAs<CRouteToolbar>(route)->GetUISize(), UI_SIZE_LARGE) << route;
    EXPECT_EQ(m_host->GetUISize(), UI_SIZE_LARGE);
    // The larger look leaves the least width as it was.
    EXPECT_EQ(m_host->GetMinSize().x, 1650);

    // the temperature takes the same road
    visits.clear();
    // Replaces the first watcher, whose rules about names and order apply to the size change only.
    // This one just collects the names.
    WatchResourceImagesForTesting([&visits](const wxString& name) { visits.push_back(name); });
    m_host->SetAppColorTemp(APP_COLOR_WARM);
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(visits.empty());
    for (const wxString& name : visits)
        EXPECT_TRUE(name.StartsWith("/Toolbar Buttons/Orange/")) << name;
    EXPECT_EQ(BarAs<CWallTowerToolbar>(CToolOptionsWndWx::BAR_WALL_TOWER)->GetAppColorTemp(), APP_COLOR_WARM);
    EXPECT_EQ(BarAs<CRailroadToolbar>(CToolOptionsWndWx::BAR_RAILROAD)->GetAppColorTemp(), APP_COLOR_WARM);
}

TEST_F(ToolOptionsWndTest, Screenshot)
{
    CShapeToolSettings shape;
    shape.ShapeKind = 3;
    m_host->SetToolWindow(TOOL_TYPE_CREATE, TOOL_SHAPE, &shape);
    m_host->Layout();   // the main frame lays its pane out again after a change of bar
    m_panel->Layout();
    Pump(10);
    // A null second argument only asks whether the variable exists. Without it no picture is
    // written, and the test checks just the bar.
    if (wxGetEnv("VLT_SCREENSHOTS", nullptr)) {
        SaveScreenshot(m_host, "/tmp/tool-options-shape.png");
        CScaleToolSettings scale;
        scale.SetSelectionSize(640.0, 480.0);
        scale.WidthUnit = 1;
        scale.HeightUnit = 0;
        m_host->SetSelectionState(true);
        m_host->SetTransformScaleMode(TRANSFORM_SCALE_FREE);
        m_host->SetToolWindow(TOOL_TYPE_EDIT, TOOL_TRANSFORM, &scale);
        m_host->Layout();
        m_panel->Layout();
        Pump(10);
        SaveScreenshot(m_host, "/tmp/tool-options-transform.png");
    }
    // Which bar is shown depends on the branch above: the transform bar after the pictures,
    // otherwise the shape bar.
    EXPECT_TRUE(m_host->GetBar(CToolOptionsWndWx::BAR_SHAPE)->IsShown() ||
                m_host->GetBar(CToolOptionsWndWx::BAR_TRANSFORM)->IsShown());
}

// A bar is built the first time it is needed. One built late, after look changes, is the bar the
// host would have built with itself and passed the same changes to; the row's least size is the
// one all 36 bars give; and building a bar late sends nothing to the main frame.
TEST_F(ToolOptionsWndTest, ABarBuiltLateEqualsOneBuiltWithTheHost)
{
    const auto childCount = [](wxWindow* window) { return int(window->GetChildren().size()); };
    // Read before this test makes any call to GetBar, as each such call may add a child. The bars
    // are the host's only children, so the count is the number of bars built.
    EXPECT_EQ(childCount(m_host), 2) << "the start's bars only";

    enum Step { WARM, COOL, MEDIUM, LARGE, SMALL };
    // The steps of a case are played in order on both hosts. In "warm, medium, cool", for example,
    // a late bar must come out medium and cool, with no trace of the warm step it never saw.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"no change", {}},
        {"the frame's start: its colour", {WARM}},
        {"large then warm", {LARGE, WARM}},
        {"warm, medium, cool", {WARM, MEDIUM, COOL}},
        {"large, small", {LARGE, SMALL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* late = new CToolOptionsWndWx(m_panel, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        auto* early = new CToolOptionsWndWx(m_panel, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        // Builds every bar of the early host before the steps, so its bars go through each change
        // themselves. The late host gets no such loop; its remaining bars are built only in the
        // comparison below.
        for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i)
            early->GetBar(i);
        Pump(5);
        // Drops whatever came from making the two hosts. Nothing is cleared again before the first
        // check in the bar loop, so that check covers the look changes as well as the first late
        // bar.
        m_mainFrame->received.clear();
        for (CToolOptionsWndWx* host : {early, late})
            for (Step step : c.steps)
                switch (step) {
                case WARM: host->SetAppColorTemp(APP_COLOR_WARM); break;
                case COOL: host->SetAppColorTemp(APP_COLOR_COOL); break;
                case MEDIUM: host->SetUISize(UI_SIZE_MEDIUM); break;
                case LARGE: host->SetUISize(UI_SIZE_LARGE); break;
                case SMALL: host->SetUISize(UI_SIZE_SMALL); break;
                }
        // the least size the start's bars give is the one of all the bars
        int tallest = 0;
        for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i) {
            // wxWidgets keeps a window's best size once it is worked out; dropping it makes the
            // bar measure itself again with its current look.
            early->GetBar(i)->InvalidateBestSize();
            tallest = std::max(tallest, early->GetBar(i)->GetBestSize().y);
        }
        // Compared while most of the late host's bars are still unbuilt, so its least size cannot
        // come from measuring them all.
        EXPECT_EQ(late->GetMinSize(), early->GetMinSize());
        EXPECT_EQ(late->GetMinSize().y, tallest);
        EXPECT_EQ(late->GetBestSize(), early->GetBestSize());

        for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i) {
            SCOPED_TRACE(CToolOptionsWndWx::kBars[i].windowName);
            // For most bars this GetBar call is what builds the late one, and the snapshot is
            // taken at once, before any events are handled.
            const std::vector<std::string> made = snapshot::Of(late->GetBar(i));
            Pump(2);
            EXPECT_TRUE(m_mainFrame->received.empty()) << "building a bar sends nothing";
            // Keeps a failure at one bar from being reported again for the bars after it.
            m_mainFrame->received.clear();
            const std::vector<std::string> atStart = snapshot::Of(early->GetBar(i));
            // The sizes must match before the loop indexes both lists by the same line number.
            ASSERT_EQ(made.size(), atStart.size());
            for (size_t line = 0; line < made.size(); ++line)
                ASSERT_EQ(made[line], atStart[line]);
        }
        EXPECT_EQ(childCount(late), 36);
        early->Destroy();
        late->Destroy();
        Pump(2);
    }
}

// Building a bar, with the host or when its tool is first chosen, sends nothing to the main frame:
// the reports of a bar's own defaults would overwrite the records the frame's views restored. A
// bar built when its tool is chosen with a record shows that record as a bar built earlier does,
// and sends what that one sends.
TEST_F(ToolOptionsWndTest, BuildingABarSendsNothingAndABarBuiltLateShowsItsRecord)
{
    Pump(5);
    // Drops what the fixture's own host may have caused, so that the count below belongs to the
    // fresh host alone.
    m_mainFrame->received.clear();
    auto* fresh = new CToolOptionsWndWx(m_panel, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Pump(5);
    EXPECT_EQ(m_mainFrame->received.size(), 0u) << "a host's start sends nothing";
    fresh->Destroy();
    Pump(2);

    // Declared outside the loop because the cases hold plain pointers to these records.
    CLandmassToolSettings landmass;
    CRegionToolSettings region;
    CRiverToolSettings river;
    CCaveToolSettings cave;
    CZoneToolSettings zone;
    CRoomToolSettings room;
    const struct {
        const char* name;
        ToolSubType tool;
        CToolSettings* record;
    } cases[] = {
        {"landmass", TOOL_LANDMASS, &landmass}, {"region", TOOL_REGION, &region}, {"river", TOOL_RIVER, &river},
        {"cave", TOOL_CAVE, &cave},             {"zone", TOOL_ZONE, &zone},       {"room", TOOL_ROOM, &room},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // a record as a map restores it: a whole-percentage tension, other values than the defaults
        c.record->DrawMode = 1;
        // Set through the base class pointer, so the same four values go into each of the six
        // record types.
        c.record->FractalFactor = 4;
        c.record->FractalTension = 0.37;
        c.record->FractalAmplitude = 90;
        auto* early = new CToolOptionsWndWx(m_panel, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        for (int i = 0; i < CToolOptionsWndWx::kBarCount; ++i)
            early->GetBar(i);
        auto* late = new CToolOptionsWndWx(m_panel, wxID_ANY, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
        Pump(5);
        // Cleared once both hosts exist and all early bars are built, so that the counts below
        // come only from SetToolWindow.
        m_mainFrame->received.clear();
        const int index = CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_CREATE, c.tool);
        // BarIndexFor gives -1 for a tool without a bar, which must not be used as an index
        // further down.
        ASSERT_GE(index, 0);

        // For a bar not yet built, this one call both builds it and loads the record, so the count
        // covers the two together.
        late->SetToolWindow(TOOL_TYPE_CREATE, c.tool, c.record);
        Pump(5);
        const std::size_t lateSent = m_mainFrame->received.size();
        // The two hosts report to the same main frame, so the first count is saved and the list
        // emptied before the second host is driven.
        m_mainFrame->received.clear();
        early->SetToolWindow(TOOL_TYPE_CREATE, c.tool, c.record);
        Pump(5);
        EXPECT_EQ(lateSent, m_mainFrame->received.size()) << "the late bar sends what the early one sends";
        // Equal counts alone would also hold if both hosts sent the same unwanted messages, so
        // zero is asked for as well.
        EXPECT_EQ(lateSent, 0u) << "a restored record is not sent back";
        m_mainFrame->received.clear();

        // Both bars exist and have their record by now, so this compares what they show after
        // loading rather than just after being built.
        const std::vector<std::string> made = snapshot::Of(late->GetBar(index));
        const std::vector<std::string> atStart = snapshot::Of(early->GetBar(index));
        ASSERT_EQ(made.size(), atStart.size());
        for (size_t line = 0; line < made.size(); ++line)
            ASSERT_EQ(made[line], atStart[line]);
        EXPECT_TRUE(late->GetBar(index)->IsShown());
        early->Destroy();
        late->Destroy();
        Pump(2);
    }
}
