// The undo/redo depth chosen in the advanced settings dialog is the depth of the maps opened after
// it, as of those made new, without a restart.
#include <wx/docview.h>
#include "FrameDriving.h"
#include "UserTyping.h"
#include "app/UpdateMgr.h"
#include "controls/ComboSlider.h"
#include "dialogs/app/AdvancedSettingsDlg.h"

namespace {

TEST_F(MapFrameFixture, AnUndoDepthChosenInTheDialogIsTheDepthOfMapsOpenedAfter)
{
    CMainFrameWx* frame = MakeMapFrame();
    CWxMyApp* app = GetVltApp();
    ASSERT_NE(app, nullptr);
    // the program's main frame while the test runs
    struct MainFrameFor {
        CWxMyApp* app;
        CMainFrameWx* previous;
        ~MainFrameFor() { app->SetMainFrameForTesting(previous); }
    } restore{app, app->GetMainFrame()};
    app->SetMainFrameForTesting(frame);
    ASSERT_NE(frame->GetAdvAppSettings().undoRedoDepth, 12);

    // the user types 12 into the field and presses OK
    {
        DialogScript script([](wxDialog* dialog) {
            auto* settings = dynamic_cast<CAdvancedSettingsDlg*>(dialog);
            if (settings == nullptr)
                return int(wxID_OK);
            settings->CallAfter([settings] {
                PumpUntil([settings] { return settings->IsShownOnScreen(); }, 3000);
                Settle();
                auto* depth = dynamic_cast<wxComboSlider*>(settings->FindWindow(CAdvancedSettingsDlg::ID_UNDO_REDO));
                if (depth != nullptr)
                    user::TypeInto(depth->GetTextCtrl(), "12");
                user::ClickAt(settings->FindWindow(CAdvancedSettingsDlg::ID_OK),
                              wxPoint(10, settings->FindWindow(CAdvancedSettingsDlg::ID_OK)->GetClientSize().y / 2));
                if (settings->IsModal())
                    settings->EndModal(wxID_ABORT);   // the click did not reach OK
            });
            return int(wxID_NONE);
        });
        SendMenuCommand(frame, 8135);
    }
    ASSERT_EQ(frame->GetAdvAppSettings().undoRedoDepth, 12);

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    auto* opened = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(
        wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Dungeon - The Drowned Crypt.vltx", wxDOC_SILENT));
    ASSERT_NE(opened, nullptr);
    Settle();
    EXPECT_EQ(opened->GetUpdateMgr()->GetDepth(), 12) << "a map opened from its file";
}

} // namespace
