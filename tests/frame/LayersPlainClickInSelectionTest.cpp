// A plain click on one row of a multiple selection in the layers tree selects that row's item
// alone, in the tree and on the map, at the first click; a drag that starts on a selected row
// still moves the whole selection. Three walls drawn with their tool, rows clicked and dragged
// with the pointer.
#include <algorithm>
#include <string>
#include <vector>
#include <wx/uiaction.h>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace layersplainclick {

class LayersPlainClickInSelection : public layersrows::Walls
{
protected:
    void DragRow(CItem* from, CItem* onto)
    {
        const wxPoint start = OnRow(from);
        DragBetween(start, OnRow(onto));
    }
};

// Walls picked together in the tree, the first row plainly and the others with Ctrl; one plain
// click on any of their rows leaves that wall alone selected in the tree and on the map.
TEST_F(LayersPlainClickInSelection, OneClickOnASelectedRowSelectsItAlone)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;  // walls by index, in the order their rows are picked
        int clicked;
    };
    const Case cases[] = {
        {"two picked, the last picked clicked", {1, 0}, 0},
        {"two picked, the first picked clicked", {1, 0}, 1},
        {"three picked, the middle one clicked", {0, 2, 1}, 2},
        {"three picked, the second picked clicked", {1, 2, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CItem*> together;
        for (size_t i = 0; i < c.picked.size(); ++i) {
            together.push_back(walls[size_t(c.picked[i])]);
            ClickRow(together.back(), i > 0);
        }
        ASSERT_EQ(OnMap(), Ids(together)) << "the walls are selected together first";
        ASSERT_EQ(InTree(), Ids(together));

        CItem* clicked = walls[size_t(c.clicked)];
        ClickRow(clicked);
        EXPECT_EQ(InTree(), Ids({clicked}));
        EXPECT_EQ(OnMap(), Ids({clicked}));
        EXPECT_EQ(Tree()->GetSelectionList().size(), 1u);
        for (CItem* wall : walls)
            EXPECT_EQ(wall->IsSelected(), wall == clicked) << Name(wall);
    }
}

// Two walls picked in the tree, dragged by the first one's row onto the third wall's row: both
// move behind the third, which comes first in the list now, and stay the two selected.
TEST_F(LayersPlainClickInSelection, ADragFromASelectedRowMovesTheWholeSelection)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    ClickRow(walls[0]);
    ClickRow(walls[1], true);
    ASSERT_EQ(OnMap(), Ids({walls[0], walls[1]}));
    CItem* third = walls[2];
    const std::vector<int> moved = Ids({walls[0], walls[1]});
    DragRow(walls[0], third);
    const std::vector<CItem*>& now = List(ITEM_WALL);
    ASSERT_EQ(now.size(), 3u);
    std::vector<int> order;
    for (CItem* wall : now)
        order.push_back(wall->GetItemID());
    EXPECT_EQ(order.front(), third->GetItemID()) << "the dragged walls go behind the third";
    EXPECT_EQ(OnMap(), moved);
    EXPECT_EQ(InTree(), moved);
}

// A drag that starts with a press the tree takes for itself (Ctrl held: it toggles the row) still
// ends on its release: the tree lets go of the mouse and takes clicks again, not holding the
// capture until another window takes it from it.
TEST_F(LayersPlainClickInSelection, ADragFromACtrlPressEndsOnItsRelease)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    ClickRow(walls[0]);
    ASSERT_EQ(OnMap(), Ids({walls[0]}));
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    DragRow(walls[1], walls[2]);
    sim.KeyUp(WXK_CONTROL);
    Settle();
    EXPECT_FALSE(Tree()->HasCapture()) << "the tree still holds the mouse after the release";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_FALSE(Tree()->IsItemDragging());
    ClickRow(walls[2]);
    EXPECT_EQ(InTree(), Ids({walls[2]}));
    EXPECT_EQ(OnMap(), Ids({walls[2]}));
}

} // namespace layersplainclick
