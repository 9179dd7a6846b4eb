// A docked pane dragged out of the frame by its caption, as a user undocks it: while it is dragged
// it is translucent; once the button is let go it floats opaque, its fields readable.
#include <wx/aui/aui.h>
#include "FrameDriving.h"
#include "windows/PropertiesWndWx.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
double WindowOpacity(wxWindow* window);
}

namespace {

using viewtest::WindowOpacity;

TEST_F(MapFrameFixture, APaneDraggedOutByItsCaptionFloatsOpaque)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    Settle();
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_propertiesWnd);
    ASSERT_TRUE(pane.IsOk());
    ASSERT_FALSE(pane.IsFloating());
    const wxRect docked = frame->m_propertiesWnd->GetScreenRect();
    // the caption strip just above the pane's window
    const wxPoint caption(docked.x + 60, docked.y - 8);
    MovePointerAndSettle(caption);
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpFor(100);
    // well into the map, in steps as a hand moves
    double draggedOpacity = -1.0;
    for (int step = 1; step <= 12; ++step) {
        sim.MouseMove(caption + wxPoint(-40 * step, 20 * step));
        PumpFor(60);
        if (pane.frame != nullptr)
            draggedOpacity = WindowOpacity(pane.frame);
    }
    sim.MouseUp();
    PumpUntil([&] { return wxGetMouseState().LeftIsDown() == false; }, 2000);
    Settle();
    ASSERT_TRUE(pane.IsFloating()) << "the drag undocked the pane";
    ASSERT_NE(pane.frame, nullptr);
    EXPECT_LT(draggedOpacity, 1.0) << "translucent while dragged";
    PumpUntil([&] { return WindowOpacity(pane.frame) == 1.0; }, 2000);
    EXPECT_EQ(WindowOpacity(pane.frame), 1.0) << "the floating pane stayed translucent after the drag";
}

} // namespace
