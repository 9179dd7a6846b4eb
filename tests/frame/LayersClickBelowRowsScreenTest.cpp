// A room of the dungeon sample picked on the map with the view zoomed and scrolled, then a click
// in the layers window below its last row, which lets go of the room: its dashed selection box
// leaves the window, which shows what a full re-render shows.
#include "LayersRows.h"
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

class LayersClickBelowRowsScreen : public layersrows::TreeClicks<stale::SampleNodes>
{};

TEST_F(LayersClickBelowRowsScreen, TheLetGoRoomLosesItsBoxOnTheScreen)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), 1.17);
    view->SetScrollPosition(wxPoint(163, 143));
    Settle();
    Tool(TOOL_SELECT);
    // the floor of "Crypt of the Tide Kings", clear of what lies in it
    Tap(PointF(702, 602));
    CItem* room = view->GetFirstSelectedItem();
    ASSERT_TRUE(room != nullptr && room->GetItemType() == ITEM_CLOSED_AREA);
    const stale::Difference picked = ScreenAgainstFullRender();
    ASSERT_EQ(picked.pixels, 0) << "the room picked: " << picked.Text();
    {
        int flags = 0;
        const wxSize size = Tree()->GetClientSize();
        ASSERT_FALSE(Tree()->HitTest(wxPoint(size.x / 2, size.y - 8), flags).IsOk()) << "the tree's rows fill it";
    }
    ClickBelowTheRows();
    EXPECT_FALSE(view->IsItemSelected()) << "the click below the rows lets go of the room";
    const stale::Difference d = ScreenAgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << "let go, on the screen: " << d.Text();
}

} // namespace
