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


namespace viewtest {
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
}

// The Edit menu as the user opens it after an undo step with a long name: drawn as a second
// opening draws it (the label already long when the menu was laid out), the label clear of its
// shortcut.
TEST_F(MapFrameFixture, EditMenuGivesALongUndoLabelRoomBesideItsShortcut)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    doc->DocVarsUpdate(ITEM_REGION, UNDO_ACTION_VISIBILITY_CHANGE, Gdiplus::RectF(), {});
    ASSERT_EQ(doc->GetUndoString(), "Undo Visibility Change Region");
    Settle();
    const wxRect frameRect = frame->GetScreenRect();
    const wxRect area(frameRect.x, frameRect.y, 600, 300);
    std::vector<wxImage> openings;
    for (int k = 0; k < 2; ++k) {
        // a click on the menu bar's "Edit"
        MovePointerAndSettle(wxPoint(frameRect.x + 60, frameRect.y + 12));
        wxUIActionSimulator().MouseClick();
        PumpFor(400);
        openings.push_back(viewtest::ReadScreen(area));
        wxUIActionSimulator().Char(WXK_ESCAPE);
        PumpFor(300);
    }
    EXPECT_EQ(viewtest::DifferingPixels(openings[0], openings[1]), 0);
}
