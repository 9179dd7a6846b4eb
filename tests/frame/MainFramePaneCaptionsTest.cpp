// The properties and presets panes' captions name the kind they show ("Canvas Properties",
// "Canvas Presets") also after a stored layout is loaded again: Reset Workspace, the end of full
// screen and Reset Application Settings bring back the places of the panes, not the captions
// they had then.
#include <wx/aui/aui.h>
#include <wx/config.h>
#include "FrameDriving.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"

namespace {

void Command(CMainFrameWx* frame, int id)
{
    SendMenuCommand(frame, id);
    PumpFor(150);
}

TEST_F(MapFrameFixture, PaneCaptionsNameTheShownKindAfterALayoutIsLoaded)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    // the select tool with nothing selected: the canvas is shown
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
    selection.SetInt(0);
    frame->GetEventHandler()->ProcessEvent(selection);
    Settle();
    wxAuiManager& aui = frame->GetAuiManager();
    wxAuiPaneInfo& properties = aui.GetPane(frame->m_propertiesWnd);
    wxAuiPaneInfo& presets = aui.GetPane(frame->m_presetPaletteWnd);
    ASSERT_TRUE(properties.IsOk());
    ASSERT_TRUE(presets.IsOk());
    ASSERT_EQ(properties.caption, "Canvas Properties");
    ASSERT_EQ(presets.caption, "Canvas Presets");

    {
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        Command(frame, 8122);   // Settings > Reset Workspace...
        Settle();
        ASSERT_EQ(yes.messages.size(), 1u);
    }
    EXPECT_EQ(aui.GetPane(frame->m_propertiesWnd).caption, "Canvas Properties") << "after Reset Workspace";
    EXPECT_EQ(aui.GetPane(frame->m_presetPaletteWnd).caption, "Canvas Presets") << "after Reset Workspace";

    // View > Map Only, then back: the layout saved as full screen began is loaded again
    Command(frame, 8102);
    Settle();
    frame->m_propertiesWnd->SetLabelForType("Feature Properties");
    frame->ExitFullscreen();
    Settle();
    EXPECT_EQ(aui.GetPane(frame->m_propertiesWnd).caption, "Feature Properties") << "after full screen";
    // the full-screen command changes the tool, and the palette's kind with it
    EXPECT_EQ(aui.GetPane(frame->m_presetPaletteWnd).caption, frame->m_presetPaletteWnd->GetLabel())
        << "after full screen";

    // Settings > Reset Application Settings... loads the default layout as well
    frame->m_propertiesWnd->SetLabelForType("Canvas Properties");
    {
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        Command(frame, 8134);
        Settle();
        ASSERT_EQ(yes.messages.size(), 1u);
    }
    EXPECT_EQ(aui.GetPane(frame->m_propertiesWnd).caption, "Canvas Properties") << "after the settings reset";
    EXPECT_EQ(aui.GetPane(frame->m_presetPaletteWnd).caption, frame->m_presetPaletteWnd->GetLabel())
        << "after the settings reset";
}

} // namespace

namespace {

// A layout stored while a map showed its canvas, read at the next start with no map open: the
// panes are where they were, their captions the ones of a frame without a map.
TEST_F(MapFrameFixture, AStoredLayoutBringsBackNoOldCaptionsAtStart)
{
    {
        CMainFrameWx* first = MakeMapFrame();
        ASSERT_NE(NewBlankMap(first, 800, 600), nullptr);
        first->m_propertiesWnd->SetLabelForType("Canvas Properties");
        first->m_presetPaletteWnd->UpdateItemTypeText(ITEM_CANVAS);
        Settle();
        wxAuiManager& aui = first->GetAuiManager();
        ASSERT_EQ(aui.GetPane(first->m_propertiesWnd).caption, "Canvas Properties");
        ASSERT_EQ(aui.GetPane(first->m_presetPaletteWnd).caption, "Canvas Presets");
        wxConfigBase* config = wxConfigBase::Get(true);
        ASSERT_NE(config, nullptr);
        config->Write(CFG_AUI_PERSPECTIVE, aui.SavePerspective());
        config->Flush();
    }
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    CMainFrameWx* next = MakeMapFrame();
    Settle();
    wxAuiManager& aui = next->GetAuiManager();
    EXPECT_EQ(aui.GetPane(next->m_propertiesWnd).caption, "Properties");
    EXPECT_EQ(aui.GetPane(next->m_presetPaletteWnd).caption, "Presets");
}

} // namespace
