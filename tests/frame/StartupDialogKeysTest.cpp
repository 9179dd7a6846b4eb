// The startup dialog driven from the keyboard alone, as the frame opens it at start-up: Tab
// brings the focus to "Open map from file", which shows that it holds it, and Return or Space
// there opens a map file, not the new-map dialog of the default button.
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "controls/SplitButton.h"
#include "dialogs/app/StartupDlg.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

namespace {

constexpr int kOpenMapButton = 9005;

// Presses Tab until the window has the keyboard focus; false when a round of the dialog's
// controls never reaches it.
bool TabTo(wxWindow* target)
{
    wxUIActionSimulator sim;
    for (int i = 0; i < 12 && wxWindow::FindFocus() != target; ++i) {
        sim.Char(WXK_TAB);
        Settle();
    }
    return wxWindow::FindFocus() == target;
}

struct KeyCase {
    int key;
    const char* name;
};

TEST_F(MapFrameFixture, StartupOpenMapFromFileShowsItsFocusAndTakesReturnAndSpace)
{
    for (const KeyCase& c : {KeyCase{WXK_RETURN, "Return"}, KeyCase{WXK_SPACE, "Space"}}) {
        SCOPED_TRACE(c.name);
        CAppSettings settings;
        settings.autoUpdate = false;
        settings.showStartup = true;
        RecordingFrame* frame = MakeMapFrame(settings);
        PumpFor(100);
        bool reached = false;
        long focusShown = -1;
        bool fileChooser = false, newMap = false;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CStartupDlg*>(dialog) == nullptr) {
                // what the key opened, closed at once
                fileChooser = fileChooser || dynamic_cast<wxFileDialog*>(dialog) != nullptr;
                newMap = newMap || dynamic_cast<CNewMapDlg*>(dialog) != nullptr;
                return int(wxID_CANCEL);
            }
            dialog->CallAfter([&, dialog] {
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                Settle();
                auto* open = dynamic_cast<wxSplitButton*>(dialog->FindWindow(kOpenMapButton));
                if (open == nullptr) {
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                const wxRect area = open->GetScreenRect();
                const wxImage before = viewtest::ReadScreen(area);
                reached = TabTo(open);
                PumpFor(100);
                focusShown = viewtest::DifferingPixels(before, viewtest::ReadScreen(area));
                if (!reached) {
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                wxUIActionSimulator().Char(c.key);
                PumpUntil([dialog] { return !dialog->IsModal(); }, 2000);
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
            return int(wxID_NONE);
        });
        frame->SetShowStartup(true);
        wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
        frame->GetEventHandler()->ProcessEvent(startup);
        Settle();
        ASSERT_TRUE(reached) << "Tab never brought the focus to \"Open map from file\"";
        EXPECT_GT(focusShown, 0) << "\"Open map from file\" looks the same with the focus as without";
        EXPECT_TRUE(fileChooser) << "the key did not open the file chooser";
        EXPECT_FALSE(newMap) << "the key opened the new-map dialog";
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        wxTheApp->SetTopWindow(nullptr);
        DestroyFrames();
    }
}

} // namespace
