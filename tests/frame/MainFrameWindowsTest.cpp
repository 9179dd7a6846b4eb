// What the frame's windows show as a user drives them: the tool options bar after Escape, the
// Edit menu's labels, and no toolkit criticals from the main commands and dialogs.
#include "FrameDriving.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/ToolWnd.h"

// Escape in the map window ends a creation tool: the palette shows Select and the tool options
// window shows the select tool's bar, not the bar of the tool that was ended.
TEST_F(MapFrameFixture, EscapeEndingAToolShowsTheSelectBar)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
    for (ToolSubType tool : {TOOL_ROAD, TOOL_LABEL, TOOL_ROOM}) {
        SCOPED_TRACE(int(tool));
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, false, false);
        Settle();
        ASSERT_EQ(frame->GetAppData()->m_nToolSubType, tool);
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        view->GetScrolledWindow()->SetFocus();
        Settle();
        wxUIActionSimulator().Char(WXK_ESCAPE);
        PumpUntil([frame] { return frame->GetAppData()->m_nToolSubType == TOOL_SELECT; }, 2000);
        Settle();
        EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_SELECT);
        wxWindow* select = host->GetBar(CToolOptionsWndWx::BAR_SELECTION);
        ASSERT_NE(select, nullptr);
        EXPECT_TRUE(select->IsShown());
        int shown = 0;
        for (wxWindow* bar : host->GetChildren())
            shown += bar != select && bar->IsShown() ? 1 : 0;
        EXPECT_EQ(shown, 0) << "another bar stays shown beside the select bar";
    }
}
