// The menus' shortcuts while the keyboard focus is in a floating pane (a pane the user dragged
// out of the frame, its fields included): Ctrl+W closes the map as it does from the frame.
#include <wx/aui/aui.h>
#include "FrameDriving.h"
#include "windows/PropertiesWndWx.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp: the window's own shortcut handling, as it runs for a key typed
// into it (the test display has no window manager to give a floating window the keyboard)
bool ActivateShortcut(wxWindow* topLevel, unsigned key, bool control);
}

namespace {

TEST_F(MapFrameFixture, MenuShortcutsWorkInAFloatingPane)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1400, 900));
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_propertiesWnd);
    ASSERT_TRUE(pane.IsOk());
    pane.Float().FloatingPosition(900, 300);
    frame->GetAuiManager().Update();
    PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); });
    Settle();
    ASSERT_NE(pane.frame, nullptr);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    // an unchanged map: no question
    DialogScript no([](wxDialog*) { return int(wxID_NO); });
    EXPECT_TRUE(viewtest::ActivateShortcut(pane.frame, 'w', true)) << "the floating pane knows Ctrl+W";
    PumpUntil([&] { return manager->GetDocumentsVector().empty(); }, 3000);
    EXPECT_TRUE(manager->GetDocumentsVector().empty()) << "Ctrl+W closed the map";
}

} // namespace
