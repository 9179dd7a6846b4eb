// The program's shortcuts keep working while the layers tree has the keyboard focus, as after a
// click on the expand button of a row (which selects nothing, so the focus stays in the tree): a
// user who opens a branch and then presses Ctrl+N or Ctrl+S gets the command. The tree's own key
// handler consumes every key it is sent, so the frame's menu shortcuts never run.
#include <wx/uiaction.h>
#include "LayersRows.h"
#include "WindowManager.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "windows/LayersWnd.h"

namespace layersexpander {

class ShortcutsAfterLayersExpander : public layersrows::Fixture
{
protected:
    // The screen point on the expand button of the row.
    wxPoint OnButton(const wxTreeItemId& row)
    {
        CCustomTreeCtrl* tree = Tree();
        wxRect text;
        EXPECT_TRUE(tree->GetBoundingRect(row, text, true));
        const int y = text.y + text.height / 2;
        for (int x = text.x; x >= 0; --x) {
            int flags = 0;
            if (tree->HitTest(wxPoint(x, y), flags) == row && (flags & wxTREE_HITTEST_ONITEMBUTTON))
                return tree->ClientToScreen(wxPoint(x, y));
        }
        ADD_FAILURE() << "no expand button on the row";
        return wxPoint();
    }
};

TEST_F(ShortcutsAfterLayersExpander, CtrlNAfterOpeningABranchOpensTheNewMapDialog)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    OpenSample("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    const wxTreeItemId rooms = layersrows::Row(Tree(), {"Canvas", "Closed Areas"});
    ASSERT_TRUE(rooms.IsOk());
    ASSERT_FALSE(Tree()->IsExpanded(rooms));
    MovePointerUntilReceived(OnButton(rooms));
    LeftClickAndSettle();
    PumpFor(100);
    Settle();
    ASSERT_TRUE(Tree()->IsExpanded(rooms)) << "the click opened the branch";
    ASSERT_EQ(wxWindow::FindFocus(), Tree()) << "the click gave the tree the keyboard focus";

    int newMaps = 0;
    DialogScript cancel([&](wxDialog* dialog) {
        newMaps += dynamic_cast<CNewMapDlg*>(dialog) != nullptr ? 1 : 0;
        return int(wxID_CANCEL);
    });
    wxUIActionSimulator().Char('n', wxMOD_CONTROL);
    PumpUntil([&] { return newMaps > 0; }, 3000);
    EXPECT_EQ(newMaps, 1) << "Ctrl+N did nothing";
}

} // namespace layersexpander
