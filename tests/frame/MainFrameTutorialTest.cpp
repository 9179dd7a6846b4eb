// The main frame tells the tutorial pane the tool in use while the tutorial mode is on, and the
// current tool again when the mode is switched back on.
#include <wx/aui/aui.h>
#include <wx/richtext/richtextctrl.h>
#include "FrameDriving.h"
#include "frame/PaneWindows.h"
#include "view/ViewEvents.h"
#include "windows/TutorialWnd.h"

namespace {

void SelectTool(CMainFrameWx* frame, ToolSubType tool, ToolType type)
{
    wxCommandEvent event(UWM_TOOL_SELECTION, 0);
    event.SetInt(tool);
    event.SetExtraLong(type);
    frame->GetEventHandler()->ProcessEvent(event);
}

void TutorialModeCommand(CMainFrameWx* frame)
{
    wxCommandEvent event(wxEVT_MENU, 8144);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

wxString Shown(CMainFrameWx* frame) { return frame->m_tutorialWnd->GetRichTextCtrl()->GetValue(); }

} // namespace

TEST_F(MapFrameFixture, TutorialFollowsTheToolWhileTheModeIsOn)
{
    CAppSettings settings;
    settings.tutorialMode = true;
    CMainFrameWx* frame = MakeMapFrame(settings);
    ASSERT_NE(frame->m_tutorialWnd, nullptr);
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->m_tutorialWnd).IsShown());

    SelectTool(frame, TOOL_LAKE, TOOL_TYPE_CREATE);
    EXPECT_EQ(frame->m_tutorialWnd->GetTextIndex(), int(TOOL_LAKE));
    EXPECT_TRUE(Shown(frame).StartsWith("Water Tool")) << Shown(frame);

    // mode off: the pane hides and keeps its text while the tool changes
    TutorialModeCommand(frame);
    EXPECT_FALSE(frame->GetAppSettings().tutorialMode);
    SelectTool(frame, TOOL_ROAD, TOOL_TYPE_CREATE);
    EXPECT_EQ(frame->m_tutorialWnd->GetTextIndex(), int(TOOL_LAKE));

    // mode on again: the current tool is passed at once
    TutorialModeCommand(frame);
    EXPECT_TRUE(frame->GetAppSettings().tutorialMode);
    EXPECT_EQ(frame->m_tutorialWnd->GetTextIndex(), int(TOOL_ROAD));
    EXPECT_TRUE(Shown(frame).StartsWith("Road Tool")) << Shown(frame);
    MaybeScreenshot("tutorial-frame");
}
