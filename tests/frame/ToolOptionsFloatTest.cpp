// The tool options bar torn off its dock by its gripper, under a window manager whose work area
// is narrower than the bar's docked width (a panel takes the screen's right side): the floating
// window fits the work area, its gripper drags it back over the tool bars, where it docks in a row
// of its own below them, and a layout stored while it floats brings it back floating where it was,
// fitting.
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/display.h>
#include "FrameDriving.h"
#include "ScreenEdgePanel.h"
#include "WindowManager.h"
#include "toolbars/ToolOptionsWndWx.h"

extern const wxString CFG_AUI_PERSPECTIVE;

namespace {

wxRect WorkArea(wxWindow* window)
{
    return (window != nullptr ? wxDisplay(window) : wxDisplay(0u)).GetClientArea();
}

// A left-button drag from one screen point to another, as a hand moves: in strides, then the
// last pixels one or two at a time (a window moved in bigger jumps is taken for a fast move,
// over which a docking manager shows no place to dock).
void DragPointer(const wxPoint& from, const wxPoint& via, const wxPoint& to)
{
    MovePointerAndSettle(from);
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpFor(100);
    const wxPoint near(to.x, to.y + 24);
    const int steps = 8;
    wxPoint at = from;
    for (const wxPoint& end : {via, near}) {
        const wxPoint start = at;
        for (int step = 1; step <= steps; ++step) {
            at = start + (end - start) * step / steps;
            sim.MouseMove(at);
            PumpFor(60);
        }
    }
    for (int y = near.y - 2; y >= to.y; y -= 2) {
        sim.MouseMove(wxPoint(to.x, y));
        PumpFor(40);
    }
    PumpFor(200);
    sim.MouseUp();
    PumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
    Settle();
}

// The middle of the gripper strip at the left end of the pane's window.
wxPoint GripperOf(wxWindow* window)
{
    const wxRect at = window->GetScreenRect();
    return wxPoint(at.x - 4, at.y + at.height / 2);
}

class ToolOptionsFloat : public MapFrameFixture
{
protected:
    // A frame with a map open and the landmass tool's bar shown.
    CMainFrameWx* OpenFrame()
    {
        CMainFrameWx* frame = MakeMapFrame();
        PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000);
        Settle();
        if (NewBlankMap(frame, 800, 600) == nullptr)
            return nullptr;
        frame->ToolSelection(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false);
        Settle();
        return frame;
    }

    // The frame within the work area, as the window manager places a frame that fills it.
    static void FitWorkArea(CMainFrameWx* frame)
    {
        frame->SetSize(WorkArea(frame));
        const wxRect area = WorkArea(frame);
        PumpUntil([&] { return area.Contains(frame->GetScreenRect()); }, 3000);
        Settle();
    }

    // No wider than the work area and inside it.
    static void ExpectFitsWorkArea(wxAuiPaneInfo& pane, const char* when)
    {
        ASSERT_NE(pane.frame, nullptr) << when;
        const wxRect area = WorkArea(pane.frame);
        PumpUntil([&] { return area.Contains(pane.frame->GetRect()); }, 2000);
        const wxRect at = pane.frame->GetRect();
        EXPECT_LE(at.width, area.width) << when << ": the floating bar is " << at.width << " wide, the work area "
                                        << area.width;
        EXPECT_TRUE(area.Contains(at)) << when << ": floating at (" << at.x << ", " << at.y << ", " << at.width
                                       << ", " << at.height << ") beyond the work area (" << area.x << ", "
                                       << area.y << ", " << area.width << ", " << area.height << ")";
        EXPECT_TRUE(pane.frame->GetScreenRect().Contains(pane.window->GetScreenRect().GetTopLeft())) << when;
    }
};

TEST_F(ToolOptionsFloat, TornOffItFitsTheWorkAreaAndItsGripperDocksItAgain)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    CMainFrameWx* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    RightPanel panel(400);
    PumpUntil([] { return WorkArea(nullptr).width < CToolOptionsWndWx::kMinimumWidth; }, 3000);
    ASSERT_LT(WorkArea(nullptr).width, CToolOptionsWndWx::kMinimumWidth) << "the panel narrows the work area";
    FitWorkArea(frame);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_toolOptionsWnd);
    ASSERT_TRUE(pane.IsOk());
    ASSERT_TRUE(pane.IsDocked());
    const wxPoint gripper = GripperOf(frame->m_toolOptionsWnd);

    // torn off down into the map
    DragPointer(gripper, gripper + wxPoint(500, 300), gripper + wxPoint(150, 300));
    ASSERT_TRUE(pane.IsFloating()) << "the drag tore the bar off";
    ExpectFitsWorkArea(pane, "torn off");

    // its gripper, now in the floating window, back over the tool bars' row
    const wxRect bars = frame->m_fileToolbar->GetScreenRect();
    const wxPoint over(bars.x + 20, bars.y + bars.height / 2);
    DragPointer(GripperOf(frame->m_toolOptionsWnd), over + wxPoint(0, 100), over);
    EXPECT_TRUE(pane.IsDocked()) << "dragged back over the tool bars, the bar docked";
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(pane.frame, nullptr);
    // in a row of its own: the tool bars it was dropped on stay in view beside each other
    wxAuiManager& aui = frame->GetAuiManager();
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (wxAuiToolBar* bar : {frame->m_fileToolbar, frame->m_editToolbar, frame->m_viewToolbar, frame->m_mapToolbar,
                              frame->m_toolToolbar}) {
        const wxAuiPaneInfo& other = aui.GetPane(bar);
        EXPECT_FALSE(other.dock_layer == pane.dock_layer && other.dock_row == pane.dock_row)
            << other.name << " shares the tool options bar's row";
        EXPECT_TRUE(bar->IsShownOnScreen() && client.Contains(bar->GetScreenRect()))
            << other.name << " was pushed out of the window";
    }
}

TEST_F(ToolOptionsFloat, AStoredFloatingBarComesBackWhereItWasAndFits)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    wxPoint where;
    CMainFrameWx* first = OpenFrame();
    ASSERT_NE(first, nullptr);
    RightPanel panel(400);
    PumpUntil([] { return WorkArea(nullptr).width < CToolOptionsWndWx::kMinimumWidth; }, 3000);
    ASSERT_LT(WorkArea(nullptr).width, CToolOptionsWndWx::kMinimumWidth);
    FitWorkArea(first);
    {
        wxAuiPaneInfo& pane = first->GetAuiManager().GetPane(first->m_toolOptionsWnd);
        const wxPoint gripper = GripperOf(first->m_toolOptionsWnd);
        DragPointer(gripper, gripper + wxPoint(500, 300), gripper + wxPoint(10, 300));
        ASSERT_TRUE(pane.IsFloating());
        ASSERT_NE(pane.frame, nullptr);
        where = pane.frame->GetPosition();
        wxConfigBase* config = wxConfigBase::Get(true);
        ASSERT_NE(config, nullptr);
        // as the frame stores it when it closes, and as a wider screen would have stored it
        wxString stored = first->GetAuiManager().SavePerspective();
        const int found = stored.Find("name=Tool Options Window;");
        ASSERT_NE(found, wxNOT_FOUND);
        const size_t at = stored.find("floatw=", size_t(found));
        ASSERT_NE(at, wxString::npos);
        const size_t end = stored.find(';', at);
        stored = stored.substr(0, at) + "floatw=1700" + stored.substr(end);
        config->Write(CFG_AUI_PERSPECTIVE, stored);
        config->Flush();
    }
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    CMainFrameWx* next = MakeMapFrame();
    PumpUntil([next] { return next->IsShownOnScreen(); }, 3000);
    Settle();
    wxAuiPaneInfo& pane = next->GetAuiManager().GetPane(next->m_toolOptionsWnd);
    ASSERT_TRUE(pane.IsFloating()) << "the stored layout floats the bar";
    ASSERT_NE(pane.frame, nullptr);
    PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 3000);
    // where it was, moved only as far as it must to lie inside the work area
    const wxRect area = WorkArea(pane.frame);
    const wxPoint expected(std::min(where.x, area.GetRight() + 1 - pane.frame->GetSize().x), where.y);
    EXPECT_LE(std::abs(pane.frame->GetPosition().x - expected.x), 2) << pane.frame->GetPosition().x;
    EXPECT_LE(std::abs(pane.frame->GetPosition().y - expected.y), 2) << pane.frame->GetPosition().y;
    ExpectFitsWorkArea(pane, "after a restart");
}

} // namespace
