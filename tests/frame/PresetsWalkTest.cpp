// The presets palette as a user walks it in the shown frame: a preset clicked, then the palette
// left without a kind (the map closed, a tool without presets chosen); themes made whose names
// differ from another's in letter case only, and presets saved into them.
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "archive/files/XMLArchive.h"
#include "archive/settings/Preset.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/presets/SavePresetDlg.h"
#include "properties/overland/LandmassProperties.h"
#include "frame/MainFrameEvents.h"
#include "view/VLTView.h"
#include "windows/PresetPaletteWnd.h"

namespace {

// Writes a landmass preset of the factory record into the theme folder.
void WriteLandmassPreset(const wxString& theme, const wxString& name)
{
    const wxString folder = GetVLTFolder(VLT_FOLDER_THEMES) + theme;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CPreset preset;
    preset.m_itemType = ITEM_LANDMASS;
    CXMLArchive ar(folder + "/" + name + GetPresetExtensionFromItemType(ITEM_LANDMASS, false), VLT_FILE_XML, true);
    preset.GetProperties()->Serialize(ar);
    ASSERT_TRUE(ar.Close());
}

// Presses the dialog's OK as its button does.
void PressOk(wxDialog* dialog)
{
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(event);
}

void ChooseTool(CMainFrameWx* frame, ToolType type, ToolSubType tool)
{
    wxCommandEvent event(UWM_TOOL_SELECTION, 0);
    event.SetInt(tool);
    event.SetExtraLong(type);
    frame->GetEventHandler()->ProcessEvent(event);
    PumpFor(50);
}

} // namespace

// A preset clicked enables the buttons that act on it; when the palette then loses its kind, its
// lists are emptied and the bookmark, move and delete buttons have nothing to act on: they are
// disabled, as after any refill. Before, they stayed enabled beside the empty, greyed lists, and
// "Delete Preset" asked about a preset that was not there.
TEST_F(MapFrameFixture, PresetButtonsAreDisabledWhenThePaletteLosesItsKind)
{
    WriteLandmassPreset("Walk", "Moor");
    CMainFrameWx* frame = MakeMapFrame();
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    palette->ReLoadAllPresets();
    auto* list = dynamic_cast<wxListCtrl*>(palette->FindWindow(CPresetPaletteWnd::kPresetListId));
    ASSERT_NE(list, nullptr);
    const int buttonIds[] = {CPresetPaletteWnd::kBookmarkId, CPresetPaletteWnd::kMoveId, CPresetPaletteWnd::kDeleteId};
    wxDocManager* manager = wxDocManager::GetDocumentManager();

    struct Case {
        const char* how;
        bool closeMap;   // else the pan tool, which has no presets
    };
    for (const Case c : {Case{"the pan tool chosen", false}, Case{"the map closed", true}}) {
        SCOPED_TRACE(c.how);
        ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
        ChooseTool(frame, TOOL_TYPE_CREATE, TOOL_LANDMASS);
        palette->SetTheme("Walk");
        Settle();
        ASSERT_EQ(palette->GetItemType(), int(ITEM_LANDMASS));
        ASSERT_EQ(list->GetItemCount(), 1);

        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(0, rect, wxLIST_RECT_LABEL));
        MovePointerAndSettle(list->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        LeftClickAndSettle();
        for (int id : buttonIds)
            ASSERT_TRUE(palette->FindWindow(id)->IsEnabled()) << id << " after the click";

        if (c.closeMap) {
            ASSERT_TRUE(manager->CloseDocuments(true));
            PumpUntil([&] { return palette->GetItemType() == 0; });
        } else {
            ChooseTool(frame, TOOL_TYPE_EDIT, TOOL_PAN);
        }
        Settle();
        ASSERT_EQ(palette->GetItemType(), 0);
        EXPECT_EQ(list->GetItemCount(), 0);
        for (int id : buttonIds)
            EXPECT_FALSE(palette->FindWindow(id)->IsEnabled()) << id << " with no kind";
        if (!c.closeMap) {
            ASSERT_TRUE(manager->CloseDocuments(true));
        }
        Settle();
    }
}

// On this system "my theme" and "My Theme" are two theme folders. The one the user just made, or
// the one a map names, is the one shown and the one a preset is saved into; letter case decides
// only when no name matches exactly. Before, the first folder equal but for case was taken: a new
// theme "my theme" showed "My Theme" with an empty list beside it, and a preset saved into a new
// "MY THEME" was written into "My Theme".
TEST_F(MapFrameFixture, AThemeWhoseNameDiffersInCaseOnlyIsTheOneShownAndSavedInto)
{
    const wxString themes = GetVLTFolder(VLT_FOLDER_THEMES);
    WriteLandmassPreset("My Theme", "Moor");
    CMainFrameWx* frame = MakeMapFrame();
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    palette->ReLoadAllPresets();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    ChooseTool(frame, TOOL_TYPE_CREATE, TOOL_LANDMASS);
    palette->SetTheme("My Theme");
    Settle();
    auto* list = dynamic_cast<wxListCtrl*>(palette->FindWindow(CPresetPaletteWnd::kPresetListId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);

    // the palette's "New Theme" button
    {
        DialogScript script([](wxDialog* dialog) {
            auto* named = dynamic_cast<CNewThemeDlg*>(dialog);
            if (named == nullptr)
                return int(wxID_OK);
            named->CallAfter([named] {
                named->GetNameField()->SetValue("my theme");
                PressOk(named);
            });
            return int(wxID_NONE);
        });
        wxWindow* button = palette->FindWindow(CPresetPaletteWnd::kNewThemeId);
        MovePointerAndSettle(button->GetScreenRect().GetPosition() + button->GetClientSize() / 2);
        LeftClickAndSettle();
        EXPECT_EQ(script.seen, (std::vector<wxString> {"CNewThemeDlg"}));
    }
    ASSERT_TRUE(wxFileName::DirExists(themes + "my theme"));
    EXPECT_EQ(palette->GetTheme().ToStdString(), "my theme");
    EXPECT_EQ(list->GetItemCount(), 0);

    // a map that names "my theme" shows it
    palette->SetTheme("Overland");
    palette->SetTheme("my theme");
    EXPECT_EQ(palette->GetTheme().ToStdString(), "my theme");

    // a preset saved as the panel's save button does: a theme made in the dialog ("MY THEME") is
    // the one chosen and saved into; then the dialog's default, "My Theme" here (the tests have no
    // application main frame to ask for the palette's theme), which sorts after "MY THEME"
    struct Case {
        const char* made;   // through the dialog's "New Theme" button, or none
        const char* into;
        const char* preset;
    };
    const char* const folders[] = {"MY THEME", "My Theme", "my theme"};
    for (const Case c : {Case{"MY THEME", "MY THEME", "Dusk"}, Case{nullptr, "My Theme", "Heath"}}) {
        SCOPED_TRACE(c.into);
        wxString offered;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* named = dynamic_cast<CNewThemeDlg*>(dialog)) {
                named->CallAfter([named, &c] {
                    named->GetNameField()->SetValue(c.made);
                    PressOk(named);
                });
                return int(wxID_NONE);
            }
            auto* save = dynamic_cast<CSavePresetDlg*>(dialog);
            if (save == nullptr)
                return int(wxID_OK);
            save->CallAfter([save, &c, &offered] {
                if (c.made != nullptr) {
                    wxCommandEvent click(wxEVT_BUTTON, CSavePresetDlg::ID_NEW_THEME);
                    click.SetEventObject(save->FindWindow(CSavePresetDlg::ID_NEW_THEME));
                    save->FindWindow(CSavePresetDlg::ID_NEW_THEME)->GetEventHandler()->ProcessEvent(click);
                }
                offered = save->GetThemeChoice()->GetStringSelection();
                save->GetNameField()->SetValue(c.preset);
                PressOk(save);
                if (save->IsModal()) {   // refused: ends here rather than waiting
                    ADD_FAILURE() << "the save-preset dialog stayed open";
                    save->EndModal(wxID_CANCEL);
                }
            });
            return int(wxID_NONE);
        });
        CLandmassProperties record;
        SavePreset(ITEM_LANDMASS, &record);
        Settle();
        EXPECT_EQ(offered.ToStdString(), c.into);
        const wxString file = "/" + wxString(c.preset) + GetPresetExtensionFromItemType(ITEM_LANDMASS, false);
        for (const char* folder : folders)
            EXPECT_EQ(wxFileName::FileExists(themes + folder + file), wxString(folder) == c.into) << folder;
    }
}
