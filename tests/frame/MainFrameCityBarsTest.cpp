// The city bars end to end on a new map: the building bar's Miter Intersect and Rotate reach the
// frame's record and a drag makes a turned building of that template; a city wall drawn as a
// rectangle from its bar takes a wall tower of six sides, typed into the tower bar, with six
// corners.
#include <cmath>
#include <set>
#include <utility>
#include <wx/aui/aui.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "items/city/BuildingItem.h"
#include "items/city/WallTowerItem.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/city/BuildingToolbar.h"
#include "toolbars/city/CityWallToolbar.h"
#include "toolbars/city/WallTowerToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;

// The simulated move arrives later, so this waits up to two seconds until the reported pointer
// position equals the wanted one, then handles events for 40 ms so that motion handlers run before
// a button follows. The point is in screen coordinates.
void MoveScreen(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
}

// The simulator clicks wherever the pointer stands, so the move has to be finished first. The 150
// ms afterwards let the click's handlers, and events they post, run before the caller looks at the
// result.
void ClickScreen(const wxPoint& screen)
{
    MoveScreen(screen);
    wxUIActionSimulator().MouseClick();
    PumpFor(150);
}

// Aims at the middle of the client area: a control of 30 by 20 pixels is clicked at (15, 10) of
// its own area, converted to the screen.
void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickScreen(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
}

// A drag with the left button in the window, in ten steps.
void Drag(wxWindow* window, const wxPoint& from, const wxPoint& to)
{
    wxUIActionSimulator sim;
    MoveScreen(window->ClientToScreen(from));
    sim.MouseDown();
    PumpFor(60);
    for (int step = 1; step <= 10; ++step) {
        // Multiplying before dividing makes the last step land exactly on the end: from (200, 150)
        // to (420, 300), step 1 gives (222, 165) and step 10 gives (420, 300).
        sim.MouseMove(window->ClientToScreen(from + (to - from) * step / 10));
        PumpFor(30);
    }
    PumpFor(60);
    sim.MouseUp();
    PumpFor(150);
}

// Every item of the kind on the map, on any landmass and inside any parent.
std::vector<CItem*> AllOf(CVizOdirazaDoc* doc, ItemType kind)
{
    std::vector<CItem*> found;
    // A parent met again in a later landmass's list is skipped, so its items are counted once and
    // counts from before and after a drag can be compared.
    std::set<CParentItem*> seen;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
        std::vector<CParentItem*> parents {landmass};
        landmass->GetAllParentsVector(&parents);
        for (CParentItem* parent : parents)
            if (seen.insert(parent).second)
                if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
                    found.insert(found.end(), list->begin(), list->end());
    }
    return found;
}

}  // namespace

class CityBarsFrameTest : public MapFrameFixture
{
protected:
    // Has to run before the rest of a test, since the three pointers are null until then. The
    // fixed frame size and the hidden tool pane leave the map window room for the coordinates the
    // tests drag between.
    void Open()
    {
        m_frame = MakeMapFrame();
        m_doc = NewBlankMap(m_frame, 1200, 800);
        ASSERT_NE(m_doc, nullptr);
        m_frame->SetSize(wxRect(0, 0, 1700, 1000));
        wxAuiPaneInfo& tools = m_frame->GetAuiManager().GetPane(m_frame->m_toolWnd);
        if (tools.IsOk()) {
            tools.Hide();
            m_frame->GetAuiManager().Update();
        }
        PumpFor(300);
        m_view = m_frame->GetCurrentView();
        ASSERT_NE(m_view, nullptr);
        // the bars post to the application's main frame: this frame here
        SetMainFrameTargetForTesting(m_frame);
    }
    // The target is cleared before the fixture's own teardown, so that no bar is still aimed at
    // this frame while it is taken down.
    void TearDown() override
    {
        SetMainFrameTargetForTesting(nullptr);
        MapFrameFixture::TearDown();
    }
    // The bar index and the Bar type must belong together. The visibility check is an EXPECT
    // because a googletest ASSERT returns without a value and cannot stand in a function that
    // returns one.
    template <class Bar>
    Bar* Choose(ToolSubType tool, int bar)
    {
        m_frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
        PumpFor(200);
        auto* chosen = m_frame->m_toolOptionsWnd->GetBarAs<Bar>(bar);
        EXPECT_TRUE(chosen->IsShownOnScreen());
        return chosen;
    }

    CMainFrameWx* m_frame = nullptr;
    CVizOdirazaDoc* m_doc = nullptr;
    CVLTView* m_view = nullptr;
};

TEST_F(CityBarsFrameTest, ATurnedMiterBuildingFromTheBuildingBar)
{
    Open();
    auto* bar = Choose<CBuildingToolbar>(TOOL_BUILDING, CToolOptionsWndWx::BAR_BUILDING);
    ClickWindow(bar->GetControl(CBuildingToolbar::MITER));
    ASSERT_TRUE(bar->GetControl(CBuildingToolbar::ROTATE)->IsShownOnScreen());
    ClickWindow(bar->GetControl(CBuildingToolbar::ROTATE));
    PumpUntil([&] { return m_frame->m_buildingToolSettings.m_BuildingRotate; }, 3000);
    EXPECT_EQ(m_frame->m_buildingToolSettings.m_BuildingType, BUILDING_TYPE_MITER_INTERSECT);
    EXPECT_TRUE(m_frame->m_buildingToolSettings.m_BuildingRotate);

    // Counting first lets the test demand exactly one new building, whatever the map held before
    // the drag.
    const std::size_t before = AllOf(m_doc, ITEM_BUILDING).size();
    Drag(m_view->GetScrolledWindow(), wxPoint(200, 150), wxPoint(420, 300));
    PumpUntil([&] { return AllOf(m_doc, ITEM_BUILDING).size() > before; }, 5000);
    const std::vector<CItem*> buildings = AllOf(m_doc, ITEM_BUILDING);
    ASSERT_EQ(buildings.size(), before + 1) << "no building was made";
    auto* building = dynamic_cast<CBuildingItem*>(buildings.back());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetBuildingType(), BUILDING_TYPE_MITER_INTERSECT);
    EXPECT_TRUE(building->GetBuildingRotate());
    ASSERT_NE(building->GetItemPath(), nullptr);
    EXPECT_GE(building->GetItemPath()->GetPointCount(), 4);
    MaybeScreenshot("city-building");
}

TEST_F(CityBarsFrameTest, ASixSidedTowerOnACityWallDrawnAsARectangle)
{
    Open();
    auto* wallBar = Choose<CCityWallToolbar>(TOOL_CITY_WALL, CToolOptionsWndWx::BAR_CITY_WALL);
    ClickWindow(wallBar->GetControl(CShapeAreaToolbar::RECTANGLE));
    PumpUntil([&] { return m_frame->m_cityWallToolSettings.ShapeKind == 0; }, 3000);
    EXPECT_EQ(m_frame->m_cityWallToolSettings.PenType, PEN_SHAPE);
    wxWindow* window = m_view->GetScrolledWindow();
    Drag(window, wxPoint(250, 200), wxPoint(650, 500));
    // the next tool ends the wall
    auto* towerBar = Choose<CWallTowerToolbar>(TOOL_WALL_TOWER, CToolOptionsWndWx::BAR_WALL_TOWER);
    const std::vector<CItem*> walls = AllOf(m_doc, ITEM_CITY_WALL);
    ASSERT_EQ(walls.size(), 1u) << "no city wall was made";

    ClickWindow(towerBar->GetControl(CWallTowerToolbar::POLYGON));
    wxWindow* sides = towerBar->GetControl(CWallTowerToolbar::SIDES);
    ASSERT_TRUE(sides->IsShownOnScreen());
    // Clicks 12 pixels in from the left edge at half height, not in the middle as ClickWindow
    // would, to put the focus into the part that takes text.
    ClickScreen(sides->ClientToScreen(wxPoint(12, sides->GetClientSize().y / 2)));
    wxUIActionSimulator sim;
    // Ctrl+A selects the number already there, so the typed 6 replaces it instead of being added
    // to its digits.
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("6");
    PumpUntil([&] { return m_frame->m_wallTowerToolSettings.PolygonSides == 6; }, 3000);
    EXPECT_EQ(m_frame->m_wallTowerToolSettings.ShapeKind, 2);

    // onto the wall's left side, half way down
    const wxPoint click(250, 350);
    // The wall spans x 250 to 650 and y 200 to 500, so (250, 350) is the middle of its left side.
    // Stopping three pixels below first makes the pointer really move onto the point before the
    // click.
    MoveScreen(window->ClientToScreen(click + wxPoint(0, 3)));
    ClickScreen(window->ClientToScreen(click));
    auto* wall = dynamic_cast<CParentItem*>(walls[0]);
    ASSERT_NE(wall, nullptr);
    PumpUntil([&] { return !wall->GetItemArrayForItem(ITEM_WALL_TOWER)->empty(); }, 3000);
    ASSERT_EQ(wall->GetItemArrayForItem(ITEM_WALL_TOWER)->size(), 1u) << "no tower on the wall";
    auto* tower = dynamic_cast<CWallTowerItem*>(wall->GetItemArrayForItem(ITEM_WALL_TOWER)->front());
    ASSERT_NE(tower, nullptr);
    Gdiplus::GraphicsPath* outline = tower->GetItemPath();
    const int count = outline->GetPointCount();
    std::vector<PointF> points(static_cast<std::size_t>(count));
    outline->GetPathPoints(points.data(), count);
    // Coordinates are rounded to hundredths, so 12.3456 becomes 1235, and equal corners fall
    // together in the set. An outline that repeats its first point to close itself still counts
    // six.
    std::set<std::pair<int, int>> corners;
    for (const PointF& p : points)
        corners.insert({int(std::lround(p.X * 100)), int(std::lround(p.Y * 100))});
    EXPECT_EQ(corners.size(), 6u);
    MaybeScreenshot("city-wall-tower");
    wxString shots;
    // This tour of the bars runs only when a screenshot folder is set in the environment; it
    // switches tools, so it comes after the checks on the tower.
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the four bars in the tool options window, for looking at
        wallBar = Choose<CCityWallToolbar>(TOOL_CITY_WALL, CToolOptionsWndWx::BAR_CITY_WALL);
        MaybeScreenshot("city-wall-shape");
        ClickWindow(wallBar->GetControl(CShapeAreaToolbar::FREESHAPE));
        MaybeScreenshot("city-wall-pen");
        Choose<wxWindow>(TOOL_PLOT, CToolOptionsWndWx::BAR_PLOT);
        MaybeScreenshot("city-plot");
        Choose<wxWindow>(TOOL_BUILDING, CToolOptionsWndWx::BAR_BUILDING);
        MaybeScreenshot("city-building-bar");
    }
}
