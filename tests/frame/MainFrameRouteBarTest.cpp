// The road and river bars end to end on a new map: a road being clicked is finished with its
// clicked points when the user picks Ellipse Draw on the road bar, before a drag draws an
// elliptical road; the river bar's "Delta" and "Branches" reach the frame's river record.
#include <cstdlib>
#include <wx/aui/aui.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/overland/PenRowToolbar.h"
#include "toolbars/overland/RouteToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

void ClickScreen(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
    PumpFor(40);
    sim.MouseClick();
    PumpFor(150);
}

void ClickWindow(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    const wxSize size = window->GetClientSize();
    ClickScreen(window->ClientToScreen(at == wxDefaultPosition ? wxPoint(size.x / 2, size.y / 2) : at));
}

std::vector<CItem*> Roads(CVizOdirazaDoc* doc)
{
    std::vector<CItem*> roads;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        for (CItem* road : landmass->lists[ITEM_ROAD])
            roads.push_back(road);
    return roads;
}

}  // namespace

TEST_F(MapFrameFixture, TheRoadAndRiverBarsReachTheToolsOnAMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    frame->SetSize(wxRect(0, 0, 1700, 1000));
    wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    if (tools.IsOk()) {
        tools.Hide();
        frame->GetAuiManager().Update();
    }
    PumpFor(300);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    // the bars post to the application's main frame: this frame here
    const MainFrameTarget target(frame);

    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* road = frame->m_toolOptionsWnd->GetBarAs<CRoadToolbar>(CToolOptionsWndWx::BAR_ROAD);
    ASSERT_TRUE(road->IsShownOnScreen());
    MaybeScreenshot("road-bar");

    // a road clicked point by point, still being drawn
    CMapWindow* window = view->GetScrolledWindow();
    const std::vector<wxPoint> clicks = {{250, 200}, {450, 260}, {650, 210}};
    const std::size_t before = Roads(doc).size();
    for (const wxPoint& p : clicks)
        ClickWindow(window, p);
    CItem* drawing = view->GetToolItem(ITEM_ROAD);
    ASSERT_NE(drawing, nullptr);
    const int points = drawing->GetNumberPoints();   // the clicks with the fractal pen's steps
    EXPECT_GE(points, 3);
    EXPECT_EQ(Roads(doc).size(), before);

    // Ellipse Draw: the road in progress is finished with the settings it was drawn with
    ClickWindow(road->GetControl(CRouteToolbar::ELLIPSE));
    PumpUntil([&] { return Roads(doc).size() > before; }, 3000);
    const std::vector<CItem*> finished = Roads(doc);
    ASSERT_EQ(finished.size(), before + 1) << "the road in progress was not finished";
    CItem* clicked = finished.back();
    EXPECT_EQ(clicked->GetNumberPoints(), points);
    const RectF clickedBounds = clicked->GetBounds(false);
    const PointF first = view->ViewToMapCoordinates(PointF(250, 200));
    const PointF last = view->ViewToMapCoordinates(PointF(650, 210));
    EXPECT_NEAR(clickedBounds.X, first.X, 40.0f);
    EXPECT_NEAR(clickedBounds.X + clickedBounds.Width, last.X, 40.0f);
    EXPECT_EQ(frame->m_roadToolSettings.PenType, PEN_SHAPE);
    EXPECT_EQ(frame->m_roadToolSettings.ShapeKind, 1);

    // a drag now makes an elliptical road in the dragged box
    std::srand(7);
    wxUIActionSimulator sim;
    const wxPoint from(300, 400), to(700, 650);
    sim.MouseMove(window->ClientToScreen(from));
    PumpUntil([&] { return wxGetMousePosition() == window->ClientToScreen(from); }, 2000);
    PumpFor(60);
    sim.MouseDown();
    PumpFor(60);
    for (int step = 1; step <= 10; ++step) {
        sim.MouseMove(window->ClientToScreen(from + (to - from) * step / 10));
        PumpFor(30);
    }
    PumpFor(60);
    sim.MouseUp();
    PumpUntil([&] { return Roads(doc).size() > before + 1; }, 5000);
    const std::vector<CItem*> all = Roads(doc);
    ASSERT_EQ(all.size(), before + 2) << "no elliptical road was made";
    const RectF bounds = all.back()->GetBounds(false);
    const PointF topLeft = view->ViewToMapCoordinates(PointF(300, 400));
    const PointF bottomRight = view->ViewToMapCoordinates(PointF(700, 650));
    EXPECT_NEAR(bounds.X, topLeft.X, 30.0f);
    EXPECT_NEAR(bounds.Y, topLeft.Y, 30.0f);
    EXPECT_NEAR(bounds.X + bounds.Width, bottomRight.X, 30.0f);
    EXPECT_NEAR(bounds.Y + bounds.Height, bottomRight.Y, 30.0f);
    MaybeScreenshot("road-ellipse");

    // the river bar's "Delta" with three branches reaches the frame's river record
    frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* river = frame->m_toolOptionsWnd->GetBarAs<CRiverToolbar>(CToolOptionsWndWx::BAR_RIVER);
    ASSERT_TRUE(river->IsShownOnScreen());
    wxWindow* delta = river->GetControl(CRouteToolbar::DELTA);
    ClickWindow(delta, wxPoint(8, delta->GetClientSize().y / 2));
    PumpUntil([&] { return frame->m_riverToolSettings.m_Delta; }, 3000);
    EXPECT_TRUE(river->GetBranchesField()->IsEnabled());
    wxWindow* branches = river->GetControl(CRouteToolbar::BRANCHES);
    ClickWindow(branches, wxPoint(12, branches->GetClientSize().y / 2));
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(30);
    sim.Text("3");
    PumpUntil([&] { return frame->m_riverToolSettings.m_Branches == 3; }, 3000);
    EXPECT_TRUE(frame->m_riverToolSettings.m_Delta);
    EXPECT_EQ(frame->m_riverToolSettings.m_Branches, 3);
    EXPECT_EQ(frame->m_riverToolSettings.PenType, river->GetToolSettings().PenType);
    MaybeScreenshot("river-bar");

    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the bars at the three interface sizes, for looking at
        for (UISize size : {UI_SIZE_SMALL, UI_SIZE_MEDIUM, UI_SIZE_LARGE}) {
            frame->m_toolOptionsWnd->SetUISize(size);
            for (const auto& [tool, name] : {std::pair {TOOL_RIVER, "river"}, std::pair {TOOL_ROAD, "road"},
                                             std::pair {TOOL_RAILROAD, "railroad"},
                                             std::pair {TOOL_SEA_ROUTE, "travel-route"},
                                             std::pair {TOOL_BRIDGE, "bridge"}}) {
                frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
                PumpFor(200);
                MaybeScreenshot(wxString::Format("%s-%d", name, int(size)));
            }
        }
    }
}

