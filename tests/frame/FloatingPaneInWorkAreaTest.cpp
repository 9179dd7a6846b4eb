// A floating pane stays inside the work area of its screen, as a desktop program's palettes do:
// the tools palette (taller than a laptop screen leaves below a frame's tool bars) dragged out low
// on the screen (or, floating, dragged down by its gripper), or floated at a place low on the screen, ran off its bottom with the dungeon and
// city tools out of reach. It is kept inside, no taller than the work area, and scrolls to its
// last button.
#include <wx/aui/aui.h>
#include <wx/display.h>
#include <wx/tglbtn.h>
#include "FrameDriving.h"
#include "windows/ToolWnd.h"

namespace {

wxString Describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height);
}

class FloatingPaneInWorkArea : public MapFrameFixture
{
protected:
    // A frame not maximised, low on the screen: its area below the tool bars is lower than the
    // palette is high.
    CMainFrameWx* MakeLowFrame()
    {
        CMainFrameWx* frame = MakeMapFrame();
        const wxRect area = wxDisplay(0u).GetClientArea();
        frame->SetSize(wxRect(area.x + 40, area.GetBottom() - 620, 1100, 600));
        EXPECT_NE(NewBlankMap(frame, 900, 600), nullptr);
        PumpUntil([frame] { return frame->m_toolWnd->IsShownOnScreen(); }, 3000);
        Settle();
        return frame;
    }

    // The palette's floating frame inside the work area, the palette inside its frame, and its
    // last button brought inside both by scrolling the palette.
    void ExpectPaletteInside(CMainFrameWx* frame, wxAuiPaneInfo& pane)
    {
        ASSERT_TRUE(pane.IsFloating());
        ASSERT_NE(pane.frame, nullptr);
        PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 3000);
        PumpFor(300);
        Settle();
        MaybeScreenshot("tools-palette-low");
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect floating = pane.frame->GetScreenRect();
        EXPECT_TRUE(area.Contains(floating)) << "the floating palette at " << Describe(floating) << " on the screen's "
                                             << Describe(area);
        CToolWnd* palette = frame->m_toolWnd;
        const wxRect shown(palette->ClientToScreen(wxPoint(0, 0)), palette->GetClientSize());
        EXPECT_TRUE(floating.Contains(shown)) << "the palette's " << Describe(shown) << " in its frame's "
                                              << Describe(floating);
        // as the user scrolls to the end
        palette->Scroll(0, palette->GetVirtualSize().y);
        PumpFor(100);
        const wxRect last = palette->GetToolButton(TOOL_BRIDGE)->GetScreenRect();
        EXPECT_TRUE(shown.Contains(last) && area.Contains(last))
            << "the last button at " << Describe(last) << ", the palette shows " << Describe(shown);
    }
};

TEST_F(FloatingPaneInWorkArea, TheToolsPaletteDraggedOutLowOnTheScreenStaysInside)
{
    CMainFrameWx* frame = MakeLowFrame();
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    ASSERT_TRUE(pane.IsOk());
    ASSERT_FALSE(pane.IsFloating());
    // the gripper strip just above the buttons
    const wxRect docked = frame->m_toolWnd->GetScreenRect();
    const wxPoint gripper(docked.x + docked.width / 2, docked.y - 3);
    MovePointerAndSettle(gripper);
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpFor(100);
    // into the map, in steps as a hand moves
    for (int step = 1; step <= 10; ++step) {
        sim.MouseMove(gripper + wxPoint(40 * step, 8 * step));
        PumpFor(50);
    }
    sim.MouseUp();
    PumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
    Settle();
    ExpectPaletteInside(frame, pane);

    // floating, dragged by its gripper down the screen
    ASSERT_NE(pane.frame, nullptr);
    const wxRect floating = frame->m_toolWnd->GetScreenRect();
    const wxPoint grip(floating.x + floating.width / 2, floating.y - 3);
    MovePointerAndSettle(grip);
    sim.MouseDown();
    PumpFor(100);
    for (int step = 1; step <= 10; ++step) {
        sim.MouseMove(grip + wxPoint(10 * step, 30 * step));
        PumpFor(50);
    }
    sim.MouseUp();
    PumpUntil([] { return !wxGetMouseState().LeftIsDown(); }, 2000);
    Settle();
    ExpectPaletteInside(frame, pane);
    // the frame's layout done again keeps it where it was brought
    frame->GetAuiManager().Update();
    Settle();
    ExpectPaletteInside(frame, pane);
}

TEST_F(FloatingPaneInWorkArea, TheToolsPaletteFloatedAtAPlaceLowOnTheScreenStaysInside)
{
    CMainFrameWx* frame = MakeLowFrame();
    wxAuiManager& aui = frame->GetAuiManager();
    wxAuiPaneInfo& pane = aui.GetPane(frame->m_toolWnd);
    ASSERT_TRUE(pane.IsOk());
    // as a stored layout floats it, at a place inside the frame
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    pane.Float().FloatingPosition(client.GetPosition() + wxPoint(400, 60));
    aui.Update();
    ExpectPaletteInside(frame, pane);
    // kept on the screen it covers the frame's menus; View > Tools brings it to the front, below
    // the menus only as far as the screen lets it go
    SendMenuCommand(frame, 8150);
    Settle();
    ExpectPaletteInside(frame, pane);
}

} // namespace
