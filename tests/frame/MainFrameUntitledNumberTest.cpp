// The number in the name a new map is proposed: a new map cancelled in its dialog (asked for from
// the startup dialog, File New or a template) leaves the number to the next map.
#include <wx/filedlg.h>
#include <wx/textctrl.h>
#include "FrameDriving.h"
#include "app/VizOdirazaDocManager.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "frame/MainFrameEvents.h"

namespace {

// A press of a dialog's button, as its click sends it.
void Press(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST_F(MapFrameFixture, ACancelledNewMapLeavesTheUntitledNumberToTheNextMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(wxDocManager::GetDocumentManager());
    ASSERT_NE(manager, nullptr);
    const int start = manager->GetUntitledNumber();
    const wxString mapTemplate = wxString(VLT_RESOURCES_DIR) + "/Templates/Overland Map.vltt";
    ASSERT_TRUE(wxFileExists(mapTemplate));

    // the name each new-map dialog proposes, read once it is up; its Cancel button then pressed
    std::vector<std::string> proposed;
    bool makeMap = false;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CStartupDlg*>(dialog) != nullptr) {
            dialog->CallAfter([dialog] { Press(dialog->FindWindow(9002)); });   // "New map"
            return int(wxID_NONE);
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            AcceptFile(files, mapTemplate);
            return int(wxID_NONE);
        }
        if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
            if (makeMap) {
                FillNewMapDialog(dialog, 900, 600);
                return int(wxID_NONE);
            }
            dialog->CallAfter([&proposed, dialog] {
                auto* name = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9000));
                proposed.push_back(name != nullptr ? name->GetValue().ToStdString() : "no name field");
                Press(dialog->FindWindow(wxID_CANCEL));
            });
            return int(wxID_NONE);
        }
        return int(wxID_CANCEL);
    });
    const auto fileNew = [&] {
        wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
        manager->ProcessEvent(menu);
    };
    const auto fromTemplate = [&] {
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(3);
        frame->GetEventHandler()->AddPendingEvent(event);
    };

    frame->SetShowStartup(true);
    wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(startup);
    ASSERT_TRUE(PumpUntil([&] { return proposed.size() == 1; })) << "the startup dialog's New map opens the dialog";
    fileNew();
    ASSERT_TRUE(PumpUntil([&] { return proposed.size() == 2; }));
    fromTemplate();
    ASSERT_TRUE(PumpUntil([&] { return proposed.size() == 3; }));
    fileNew();
    ASSERT_TRUE(PumpUntil([&] { return proposed.size() == 4; }));
    const std::string first = "Untitled-" + std::to_string(start + 1);
    EXPECT_EQ(proposed, std::vector<std::string>(4, first));
    EXPECT_EQ(manager->GetUntitledNumber(), start);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());

    // the map made at last takes the number
    makeMap = true;
    fileNew();
    ASSERT_TRUE(PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }));
    Settle();
    EXPECT_EQ(manager->GetDocumentsVector().front()->GetTitle().ToStdString(), first);
}
