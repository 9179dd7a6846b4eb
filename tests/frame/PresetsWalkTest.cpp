// The presets palette as a user walks it in the shown frame: a preset clicked, then the palette
// left without a kind (the map closed, a tool without presets chosen).
#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "archive/files/XMLArchive.h"
#include "archive/settings/Preset.h"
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
        if (!c.closeMap)
            ASSERT_TRUE(manager->CloseDocuments(true));
        Settle();
    }
}
