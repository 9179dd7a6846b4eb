// What the main frame hands the presets palette: a saved preset's theme reloaded, and a creation
// tool's kind with the view's recent presets, showing the theme of the last of them.
#include <utility>
#include <wx/aui/tabmdi.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include "FrameDriving.h"
#include "archive/settings/Preset.h"
#include "archive/settings/PresetStack.h"
#include "archive/files/XMLArchive.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "view/VLTView.h"
#include "windows/PresetPaletteWnd.h"

TEST_F(MapFrameFixture, PresetPaletteReloadsASavedThemeAndFollowsTheToolsRecentPresets)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);

    for (const char* theme : {"Alpha", "Beta"})
        wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    palette->ReLoadAllPresets();
    palette->SetTheme("Alpha");

    // a preset saved into Beta: that theme is read for the kind and shown
    CPreset bog;
    bog.m_itemType = ITEM_REGION;
    const wxString path = GetVLTFolder(VLT_FOLDER_THEMES) + "Beta/Bog.vttrg";
    {
        CXMLArchive ar(path, VLT_FILE_XML, true);
        bog.GetProperties()->Serialize(ar);
        ASSERT_TRUE(ar.Close());
    }
    wxCommandEvent saved = MakeRecordEvent(UWM_PRESET_SAVED, std::make_pair(wxString("Beta"), wxString("Bog")));
    saved.SetExtraLong(ITEM_REGION);
    PostRecordEvent(frame, saved);
    PumpFor(50);
    ASSERT_EQ(palette->GetPresets(ITEM_REGION, 1).size(), 1u);
    EXPECT_EQ(palette->GetPresets(ITEM_REGION, 1)[0].GetFilePath(), path);
    EXPECT_EQ(palette->GetTheme(), "Beta");

    // the region tool with a recent region preset of Alpha: the palette shows Alpha's regions
    palette->SetTheme("Beta");
    bog.m_filePath = GetVLTFolder(VLT_FOLDER_THEMES) + "Alpha/Old.vttrg";
    bog.m_themeName = "Alpha";
    bog.m_presetName = "Old";
    view->AddPresetToHistory(&bog);
    // (from another tool: the palette follows a change of tool only)
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, false, false);
    frame->ToolSelection(TOOL_REGION, TOOL_TYPE_CREATE, false, false);
    EXPECT_EQ(palette->GetItemType(), ITEM_REGION);
    EXPECT_EQ(palette->GetTheme(), "Alpha");
    EXPECT_EQ(palette->GetHistoryPresets(), view->GetPresetHistoryList()->GetPresetList(ITEM_REGION));
    EXPECT_EQ(palette->GetLabel(), "Region Presets");
    // a tool without a recent preset: its kind alone
    frame->ToolSelection(TOOL_BOUNDARY, TOOL_TYPE_CREATE, false, false);
    EXPECT_EQ(palette->GetItemType(), ITEM_BOUNDARY);
    EXPECT_EQ(palette->GetHistoryPresets(), nullptr);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
}

// A map opened after the last one was closed (which leaves the palette without a kind, its theme
// box disabled): the palette shows the current tool's kind with its controls enabled, as for a new map.
TEST_F(MapFrameFixture, PresetPaletteShowsTheToolsKindForAnOpenedMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    wxWindow* theme = palette->FindWindow(CPresetPaletteWnd::kThemeChoiceId);
    ASSERT_NE(theme, nullptr);
    const wxString path = m_folder + "/reopened.vlt";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    wxDocManager* manager = wxDocManager::GetDocumentManager();

    struct Case {
        ToolSubType tool;
        ToolType type;
        ItemType shown;
    };
    for (const Case& c : {Case{TOOL_RAILROAD, TOOL_TYPE_CREATE, ITEM_RAILROAD}, Case{TOOL_SELECT, TOOL_TYPE_EDIT, ITEM_CANVAS}}) {
        SCOPED_TRACE(int(c.tool));
        ASSERT_NE(manager->GetCurrentDocument(), nullptr);
        frame->ToolSelection(c.tool, c.type, false, false);
        ASSERT_TRUE(manager->CloseDocuments(true));
        PumpUntil([&] { return palette->GetItemType() == 0; });
        ASSERT_FALSE(theme->IsEnabled());
        ASSERT_NE(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
        PumpUntil([&] {
            auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return view != nullptr && view->IsInitialized() && palette->GetItemType() != 0;
        });
        PumpFor(50);
        EXPECT_EQ(palette->GetItemType(), c.shown);
        EXPECT_TRUE(theme->IsEnabled());
    }
}

// Choosing an editing tool sets the palette's kind as a creation tool does: canvas presets for box
// select, select and transform with nothing selected, no kind (the palette disabled, the caption
// "Presets") for the other editing tools. Before, the last creation tool's caption and presets stayed.
TEST_F(MapFrameFixture, PresetPaletteFollowsAChosenEditingTool)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    wxWindow* theme = palette->FindWindow(CPresetPaletteWnd::kThemeChoiceId);
    ASSERT_NE(theme, nullptr);
    const auto choose = [&](ToolType type, ToolSubType tool) {
        wxCommandEvent event(UWM_TOOL_SELECTION, 0);
        event.SetInt(tool);
        event.SetExtraLong(type);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(50);
    };
    const struct {
        ToolType type;
        ToolSubType tool;
        int kind;
        const char* caption;
    } steps[] = {
        {TOOL_TYPE_CREATE, TOOL_LABEL, ITEM_LABEL, "Label Presets"},
        {TOOL_TYPE_EDIT, TOOL_SELECT, ITEM_CANVAS, "Canvas Presets"},
        {TOOL_TYPE_CREATE, TOOL_ROAD, ITEM_ROAD, "Road Presets"},
        {TOOL_TYPE_EDIT, TOOL_PAN, 0, "Presets"},
        {TOOL_TYPE_CREATE, TOOL_REGION, ITEM_REGION, "Region Presets"},
        {TOOL_TYPE_EDIT, TOOL_TRANSFORM, ITEM_CANVAS, "Canvas Presets"},
        {TOOL_TYPE_EDIT, TOOL_ZOOM, 39, "Presets"},
        {TOOL_TYPE_EDIT, TOOL_BOX_SELECT, ITEM_CANVAS, "Canvas Presets"},
        {TOOL_TYPE_EDIT, TOOL_MEASURE, 36, "Presets"},
        {TOOL_TYPE_EDIT, TOOL_POINTS_EDIT, 40, "Presets"},
        {TOOL_TYPE_EDIT, TOOL_PARTITION, 37, "Presets"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption + std::string(" after tool ") + std::to_string(int(step.tool)));
        choose(step.type, step.tool);
        EXPECT_EQ(palette->GetItemType(), step.kind);
        EXPECT_EQ(palette->GetLabel(), step.caption);
        EXPECT_EQ(frame->GetAuiManager().GetPane("Presets").caption, step.caption);
        EXPECT_EQ(theme->IsEnabled(), step.kind >= 1 && step.kind <= 33);
    }
}

// Escape pressed in the map window ends a creation tool for the select tool: the presets palette
// follows as it does when the select tool is chosen in the palette.
TEST_F(MapFrameFixture, PresetPaletteFollowsEscapeToTheSelectTool)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    for (ToolSubType tool : {TOOL_ROAD, TOOL_LABEL}) {
        SCOPED_TRACE(int(tool));
        wxCommandEvent event(UWM_TOOL_SELECTION, 0);
        event.SetInt(tool);
        event.SetExtraLong(TOOL_TYPE_CREATE);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(50);
        ASSERT_EQ(palette->GetItemType(), int(GetItemTypeFromToolSubType(tool)));
        doc->GetFirstView()->GetFrame()->Raise();
        dynamic_cast<CVLTView*>(doc->GetFirstView())->GetScrolledWindow()->SetFocus();
        PumpFor(50);
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
        PumpUntil([frame] { return frame->GetAppData()->m_nToolSubType == TOOL_SELECT; }, 2000);
        PumpFor(50);
        ASSERT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_SELECT);
        EXPECT_EQ(palette->GetItemType(), int(ITEM_CANVAS));
        EXPECT_EQ(palette->GetLabel(), "Canvas Presets");
        EXPECT_EQ(frame->GetAuiManager().GetPane("Presets").caption, "Canvas Presets");
    }
}

// The new-map dialog's "Default Theme" is the factory defaults, no theme folder: the map's theme
// has no name, and the palette, which lists only the theme folders, shows "My Theme". A theme
// folder chosen in the dialog is the theme the palette shows.
TEST_F(MapFrameFixture, PresetPaletteShowsTheThemeChosenForANewMapOrMyThemeForTheDefaults)
{
    for (const char* theme : {"Dungeon", "My Theme", "Overland"})
        wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CMainFrameWx* frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    palette->ReLoadAllPresets();
    wxDocManager* manager = wxDocManager::GetDocumentManager();

    struct Case {
        const char* entry;   // chosen in the dialog's theme list
        const char* mapTheme;
        const char* shown;
    };
    for (const Case c : {Case{"Default Theme", "", "My Theme"}, Case{"Dungeon", "Dungeon", "Dungeon"},
                         Case{"Default Theme", "", "My Theme"}}) {
        SCOPED_TRACE(c.entry);
        std::vector<wxString> offered;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr)
                return int(wxID_OK);
            dialog->CallAfter([&, dialog] {
                auto* themes = dynamic_cast<wxChoice*>(dialog->FindWindow(9023));
                if (themes == nullptr) {
                    ADD_FAILURE() << "the new-map dialog lacks its theme list";
                    return;
                }
                for (unsigned i = 0; i < themes->GetCount(); ++i)
                    offered.push_back(themes->GetString(i));
                // as a choice from the list sends it
                themes->SetStringSelection(c.entry);
                wxCommandEvent chosen(wxEVT_CHOICE, themes->GetId());
                chosen.SetEventObject(themes);
                chosen.SetInt(themes->GetSelection());
                chosen.SetString(themes->GetStringSelection());
                themes->GetEventHandler()->ProcessEvent(chosen);
                FillNewMapDialog(dialog, 800, 600);
            });
            return int(wxID_NONE);
        });
        const std::size_t before = manager->GetDocumentsVector().size();
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(0);
        event.SetExtraLong(1);
        frame->GetEventHandler()->AddPendingEvent(event);
        PumpUntil([&] {
            auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return manager->GetDocumentsVector().size() > before && view != nullptr && view->IsInitialized();
        });
        Settle();
        ASSERT_GT(manager->GetDocumentsVector().size(), before);
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(offered, (std::vector<wxString> {"Default Theme", "Dungeon", "My Theme", "Overland"}));
        EXPECT_EQ(doc->GetMapTheme().GetName(), c.mapTheme);
        EXPECT_EQ(palette->GetTheme(), c.shown);
        EXPECT_EQ(palette->GetLabel(), "Canvas Presets");
    }
}

namespace {

// File > New with the theme folder chosen in the new-map dialog; the map made, once its view is up.
CVizOdirazaDoc* NewMapOfTheme(CMainFrameWx* frame, const wxString& entry)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr)
            return int(wxID_OK);
        dialog->CallAfter([&, dialog] {
            auto* themes = dynamic_cast<wxChoice*>(dialog->FindWindow(9023));
            if (themes == nullptr || !themes->SetStringSelection(entry)) {
                ADD_FAILURE() << "the new-map dialog offers no " << entry;
                return;
            }
            wxCommandEvent chosen(wxEVT_CHOICE, themes->GetId());
            chosen.SetEventObject(themes);
            chosen.SetInt(themes->GetSelection());
            chosen.SetString(themes->GetStringSelection());
            themes->GetEventHandler()->ProcessEvent(chosen);
            FillNewMapDialog(dialog, 800, 600);
        });
        return int(wxID_NONE);
    });
    const std::size_t before = manager->GetDocumentsVector().size();
    SendMenuCommand(frame, wxID_NEW);
    PumpUntil([&] {
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        return manager->GetDocumentsVector().size() > before && view != nullptr && view->IsInitialized();
    });
    Settle();
    if (manager->GetDocumentsVector().size() <= before)
        return nullptr;
    return dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
}

} // namespace

// Two maps of different themes open: the user's pick of either map's tab shows that map's theme
// in the palette, back and forth (it kept the theme of the map made last).
TEST_F(MapFrameFixture, PresetPaletteShowsTheThemeOfTheMapWhoseTabIsPicked)
{
    for (const char* theme : {"City", "Dungeon", "My Theme"})
        wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CMainFrameWx* frame = MakeMapFrame();
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CPresetPaletteWnd* palette = frame->m_presetPaletteWnd;
    ASSERT_NE(palette, nullptr);
    palette->ReLoadAllPresets();
    wxDocManager* manager = wxDocManager::GetDocumentManager();

    CVizOdirazaDoc* dungeon = NewMapOfTheme(frame, "Dungeon");
    ASSERT_NE(dungeon, nullptr);
    ASSERT_EQ(palette->GetTheme(), "Dungeon");
    CVizOdirazaDoc* city = NewMapOfTheme(frame, "City");
    ASSERT_NE(city, nullptr);
    ASSERT_EQ(palette->GetTheme(), "City");

    for (CVizOdirazaDoc* picked : {dungeon, city, dungeon}) {
        const wxString theme = picked->GetMapTheme().GetName();
        SCOPED_TRACE(theme.ToStdString());
        auto* tab = dynamic_cast<wxAuiMDIChildFrame*>(picked->GetFirstView()->GetFrame());
        ASSERT_NE(tab, nullptr);
        tab->Activate();
        ASSERT_TRUE(PumpUntil([&] { return manager->GetCurrentDocument() == picked; }));
        Settle();
        EXPECT_EQ(palette->GetTheme().ToStdString(), theme.ToStdString());
        EXPECT_EQ(palette->GetLabel(), "Canvas Presets");
    }
}
