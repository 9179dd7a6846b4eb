// The map view's commands given as a user gives them: menu accelerators pressed over the map
// window reach the view through the main frame.
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "view/overlays/GridOverlay.h"

namespace {

TEST_F(MapFrameFixture, AcceleratorsReachTheViewsCommands)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 2400, 1600, 1);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    window->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(100, 100));
    PumpFor(100);

    // Show Grid (Ctrl+G): the new map's grid flips, one Grid step
    const bool shown = view->GetGridOverlay()->GetAnyVisible();
    sim.Char('g', wxMOD_CONTROL);
    PumpUntil([&] { return view->GetGridOverlay()->GetAnyVisible() != shown; }, 2000);
    EXPECT_NE(shown, view->GetGridOverlay()->GetAnyVisible());
    EXPECT_EQ("Undo Change Grid", doc->GetUndoString());

    // Fit To Screen (Ctrl+0), then Actual Pixels (Ctrl+1)
    sim.Char('0', wxMOD_CONTROL);
    PumpUntil([&] { return view->GetZoom() < 1.0; }, 2000);
    EXPECT_LT(view->GetZoom(), 1.0);
    EXPECT_GT(view->GetZoom(), 0.0);
    sim.Char('1', wxMOD_CONTROL);
    PumpUntil([&] { return view->GetZoom() == 1.0; }, 2000);
    EXPECT_EQ(1.0, view->GetZoom());
}

} // namespace
