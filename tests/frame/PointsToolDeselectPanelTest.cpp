// A path picked, the points tool chosen and a click of that tool away from the path: the path is
// no longer selected, and the properties pane no longer offers the path's panel. A panel left
// showing the path's name and size took what the user typed into it and applied it to the path
// tool's settings instead, while the path on the map kept its size.
#include "ScreenStaleSupport.h"
#include "windows/PropertiesWndWx.h"

using Gdiplus::PointF;

namespace {

class PointsToolDeselect : public stale::Synthesized
{
};

TEST_F(PointsToolDeselect, AClickAwayFromThePathLeavesNoPanelOfTheDeselectedPath)
{
    OpenBlankMap();
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_PATH, PEN_LINE);
    ClickPath(PointF(100, 300), PointF(250, 300), PointF(400, 300));
    ASSERT_EQ(List(ITEM_PATH).size(), 1u);
    CItem* path = List(ITEM_PATH).front();

    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    window->SetFocus();
    Tap(PointF(250, 300));
    Settle();
    ASSERT_TRUE(path->IsSelected());
    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    ASSERT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_PATH)) << "the picked path's panel";

    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    window->SetFocus();
    ASSERT_TRUE(path->IsSelected()) << "choosing the points tool keeps the path picked";
    ASSERT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_PATH));

    Tap(PointF(600, 600));
    Settle();
    ASSERT_FALSE(path->IsSelected()) << "the click away from the path lets it go";
    EXPECT_EQ(properties->GetShownPanel(), nullptr)
        << "with nothing selected the pane offers no panel of the path let go";
}

} // namespace
