// A point added to a straight stretch of a city wall with the points edit tool (its Add Point
// action, or a Ctrl click under any action), shown at 100, 37 and 300 %: on a new map, walls of one
// stretch, of two stretches with a gate left open between them, and with towers standing near the
// new point, in the built-in look and in the shipped City theme's; and the wall of the shipped City
// sample, towers on its corners. After the click, and after its undo, the window shows what drawing
// the whole document again shows, pixel for pixel (the wall is drawn from its flattened centre
// line: the new joint moves the edge of its outline by a fraction of a pixel).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "ScreenStaleSupport.h"
#include "VltPaths.h"
#include "archive/settings/Theme.h"
#include "items/core/parent/ParentItem.h"

using Gdiplus::PointF;

namespace {

constexpr int kUndo = 8023;

struct WallCase {
    const char* name;
    std::vector<std::vector<PointF>> stretches;  // each drawn as a segment of its own
    std::vector<PointF> towers;
    PointF added;
    bool ctrlClick;  // the click with Ctrl held under the move action, else the Add Point action
    bool cityTheme;  // the wall given the City theme's record before the point is added
};

class CityWallAddedPoint : public stale::Synthesized, public ::testing::WithParamInterface<double>
{
protected:
    CItem* Wall() { return List(ITEM_CITY_WALL).empty() ? nullptr : List(ITEM_CITY_WALL).front(); }
    int WallPointCount() { return Wall() == nullptr ? 0 : int(Wall()->GetItemPath()->GetPointCount()); }
    size_t TowerCount()
    {
        auto* parent = dynamic_cast<CParentItem*>(Wall());
        std::vector<CItem*>* list = parent != nullptr ? parent->GetItemArrayForItem(ITEM_WALL_TOWER) : nullptr;
        return list == nullptr ? 0 : list->size();
    }
    // A click of the city wall tool; with shift the stretch ends there and the next click starts
    // a stretch of its own.
    void WallClick(PointF p, bool shift)
    {
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            const wxPoint at = window->ScreenToClient(OnScreen(p));
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.SetLeftDown(type == wxEVT_LEFT_DOWN);
            event.SetShiftDown(shift);
            event.SetEventObject(window);
            event.SetId(window->GetId());
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(200);
    }
    // The window against a full re-render, to the pixel (within the usual tolerance).
    void CheckExactly(const std::string& step)
    {
        const stale::Difference d = AgainstFullRender(false);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // The view scrolled so that the map point is in the middle of the window.
    void Centre(PointF at)
    {
        const wxSize client = window->GetClientSize();
        view->SetScrollPosition(wxPoint(std::max(0, int(at.X * GetParam()) - client.x / 2),
                                        std::max(0, int(at.Y * GetParam()) - client.y / 2)));
        PumpFor(100);
        Settle();
    }
    // The wall picked with the points edit tool at pick, a point added at the point as the case
    // says, the window checked, the step undone and the window checked again.
    void AddPointAndUndo(CItem* wall, PointF pick, PointF at, bool ctrlClick)
    {
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Settle();
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(pick);
        ASSERT_TRUE(wall->IsSelected()) << "the wall picked for its points";
        view->GetAppData()->m_pointEditSettings.NodeAction = ctrlClick ? POINT_ACTION_MOVE_NODE : POINT_ACTION_ADD_NODE;
        const int before = int(wall->GetItemPath()->GetPointCount());
        Tap(at, ctrlClick);
        ASSERT_EQ(int(wall->GetItemPath()->GetPointCount()), before + 1) << "a point added";
        CheckExactly("the point added");
        Step(kUndo);
        EXPECT_EQ(int(wall->GetItemPath()->GetPointCount()), before) << "undone";
        CheckExactly("the point added, undone");
    }
    void DrawWall(const WallCase& c)
    {
        Use(TOOL_CITY_WALL, PEN_LINE);
        for (size_t s = 0; s < c.stretches.size(); ++s)
            for (size_t k = 0; k < c.stretches[s].size(); ++k)
                WallClick(c.stretches[s][k], k + 1 == c.stretches[s].size() && s + 1 < c.stretches.size());
        Finish(c.stretches.back().back());
        for (PointF at : c.towers) {
            Use(TOOL_WALL_TOWER, kDefaults);
            Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
            Tap(at);
        }
    }
};

TEST_P(CityWallAddedPoint, OnANewMapTheWindowShowsTheWallAsAFullRedrawAfterAPointIsAdded)
{
    CTheme city;
    city.LoadFromThemeFolder(wxString(VLT_RESOURCES_DIR) + "/Themes/City", "City");
    CItemProperties* themed = city.GetItemThemeProperty(ITEM_CITY_WALL);
    ASSERT_NE(themed, nullptr);
    const std::vector<WallCase> cases = {
        {"one stretch", {{PointF(200, 200), PointF(600, 200)}}, {}, PointF(400, 200), false, false},
        {"one stretch, City theme", {{PointF(200, 200), PointF(600, 200)}}, {}, PointF(400, 200), false, true},
        {"one stretch, slanting, Ctrl click, City theme",
         {{PointF(150, 450), PointF(650, 250)}},
         {},
         PointF(400, 350),
         true,
         true},
        {"two stretches with a gate between, City theme",
         {{PointF(150, 300), PointF(380, 300)}, {PointF(440, 300), PointF(800, 300)}},
         {},
         PointF(620, 300),
         false,
         true},
        {"towers beside the new point",
         {{PointF(200, 550), PointF(500, 550), PointF(800, 650)}},
         {PointF(300, 550), PointF(700, 617)},
         PointF(330, 550),
         false,
         false},
        {"towers beside the new point, City theme",
         {{PointF(200, 550), PointF(500, 550), PointF(800, 650)}},
         {PointF(300, 550), PointF(700, 617)},
         PointF(330, 550),
         false,
         true},
        {"towers, Ctrl click between them, City theme",
         {{PointF(250, 100), PointF(250, 700)}},
         {PointF(250, 250), PointF(250, 550)},
         PointF(250, 400),
         true,
         true},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBlankMap(GetParam());
        if (HasFatalFailure())
            return;
        const MainFrameTarget target(frame);
        Centre(c.added);
        DrawWall(c);
        ASSERT_NE(Wall(), nullptr);
        ASSERT_EQ(TowerCount(), c.towers.size());
        if (c.cityTheme) {
            frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
            Settle(200);
            view->ForcedDeselectAllItems(true);
            Tap(c.stretches.front().front());
            ASSERT_TRUE(Wall()->IsSelected());
            Send(*themed);
        }
        CheckExactly("drawn");
        AddPointAndUndo(Wall(), c.stretches.front().front(), c.added, c.ctrlClick);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(TowerCount(), c.towers.size());
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// The shipped City sample: points added on stretches of its ring of wall, between its towers and
// beside one.
TEST_P(CityWallAddedPoint, OnTheCitySampleTheWindowShowsTheWallAsAFullRedrawAfterAPointIsAdded)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    BecomeMainFrame(frame);
    PumpFor(100);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    ASSERT_FALSE(HasFatalFailure());
    const MainFrameTarget target(frame);
    CItem* wall = nullptr;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_CITY_WALL)
            wall = item;
    ASSERT_NE(wall, nullptr);
    view->ZoomTo(PointF(0, 0), GetParam());
    PumpFor(100);
    Settle();
    ASSERT_NEAR(view->GetZoom(), GetParam(), 1e-6);
    // the top stretch, the stretch down the east side, the south stretch near its west tower
    const std::pair<PointF, PointF> picksAndPoints[] = {
        {PointF(600, 150), PointF(620, 150)},
        {PointF(1025, 600), PointF(1020, 640)},
        {PointF(700, 831.03f), PointF(680, 833.10f)},
        {PointF(500, 851.72f), PointF(460, 855.86f)},
    };
    for (const auto& [pick, at] : picksAndPoints) {
        SCOPED_TRACE(testing::Message() << "a point added at " << at.X << ", " << at.Y);
        Centre(at);
        AddPointAndUndo(wall, pick, at, false);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, CityWallAddedPoint, ::testing::Values(1.0, 0.37, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Percent" + std::to_string(int(std::lround(info.param * 100)));
                         });

} // namespace
