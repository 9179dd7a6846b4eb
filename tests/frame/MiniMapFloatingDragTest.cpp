// The mini map floating: dragged by its caption down past the screen's bottom edge, it is brought
// back inside the work area once let go, as the tools palette is.
#include <wx/aui/aui.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include "FrameDriving.h"
#include "windows/MiniMapWnd.h"

TEST_F(MapFrameFixture, MiniMapDraggedByItsCaptionPastTheScreensBottomComesBackInside)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    wxAuiPaneInfo& pane = aui.GetPane(frame->m_miniMapWnd);
    ASSERT_TRUE(pane.IsOk());
    const wxRect area = wxDisplay(0u).GetClientArea();
    pane.Float().FloatingPosition(area.x + 300, area.GetBottom() - 400).FloatingSize(400, 274);
    aui.Update();
    ASSERT_TRUE(PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }, 3000));
    Settle();

    // the caption, above the thumbnail, dragged down in steps as a hand moves
    const wxRect client(frame->m_miniMapWnd->ClientToScreen(wxPoint(0, 0)), frame->m_miniMapWnd->GetClientSize());
    const wxPoint caption(client.x + client.width / 2, client.y - 6);
    MovePointerAndSettle(caption);
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpFor(100);
    for (int step = 1; step <= 10; ++step) {
        sim.MouseMove(caption + wxPoint(0, 30 * step));
        PumpFor(50);
    }
    sim.MouseUp();
    PumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
    Settle();
    PumpFor(300);
    Settle();
    ASSERT_TRUE(pane.IsFloating());
    ASSERT_NE(pane.frame, nullptr);
    const wxRect floating = pane.frame->GetScreenRect();
    EXPECT_GT(floating.y, area.GetBottom() - 400) << "the drag moved the mini map";
    EXPECT_TRUE(area.Contains(floating)) << "the floating mini map at " << floating.x << "," << floating.y << " "
                                         << floating.width << "x" << floating.height << " on the work area "
                                         << area.x << "," << area.y << " " << area.width << "x" << area.height;
}
