// A kind's branch of a mixed map hidden and shown with its eye in the layers tree (one
// visibility change per item, the dirty region taking each item's area): the view shows what a
// full render shows, the branch's items hidden and shown as the eye says, one undo step each.
#include <string>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "MixedMapFixture.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

namespace {

class BigMapBranchEye : public stale::MixedMapFixture
{
protected:
    // The row of the base landmass's branch whose label starts with the name.
    wxTreeItemId Branch(const std::string& name)
    {
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie); top.IsOk();
             top = tree->GetNextSibling(top)) {
            if (tree->GetItemText(top) != "Canvas")
                continue;
            wxTreeItemIdValue inner;
            for (wxTreeItemId b = tree->GetFirstChild(top, inner); b.IsOk(); b = tree->GetNextSibling(b))
                if (tree->GetItemText(b).StartsWith(name))
                    return b;
        }
        return wxTreeItemId();
    }
    // A click on the row's eye with the pointer.
    void ClickEye(const wxTreeItemId& row)
    {
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(row, rect, false));
        const int y = rect.y + rect.height / 2;
        int first = -1, last = -1;
        for (int x = 0; x < tree->GetClientSize().x; ++x) {
            int flags = 0;
            if (tree->HitTest(wxPoint(x, y), flags) == row && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        ASSERT_GE(first, 0) << "the row shows no eye";
        MovePointerUntilReceived(tree->ClientToScreen(wxPoint((first + last) / 2, y)));
        LeftClickAndSettle();
        PumpFor(100);
        Settle();
    }
    int Shown(ItemType kind)
    {
        int shown = 0;
        for (CItem* item : List(kind))
            shown += item->GetVisibility() ? 1 : 0;
        return shown;
    }
};

TEST_F(BigMapBranchEye, ABranchHiddenAndShownWithItsEyeShowsWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    BuildMixedMap(7, 400, stale::kLakeMapSizes);
    for (const char* kind : {"Regions", "Roads", "Labels"}) {
        SCOPED_TRACE(kind);
        const ItemType type = std::string(kind) == "Regions" ? ITEM_REGION
                              : std::string(kind) == "Roads" ? ITEM_ROAD
                                                             : ITEM_LABEL;
        const int count = int(List(type).size());
        ASSERT_GT(count, 40);
        for (bool hide : {true, false}) {
            SCOPED_TRACE(hide ? "hidden" : "shown");
            const wxTreeItemId row = Branch(kind);
            ASSERT_TRUE(row.IsOk());
            ClickEye(row);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(Shown(type), hide ? 0 : count);
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
        // the show was one undo step: undone, the branch is hidden again
        Menu(8023);
        EXPECT_EQ(Shown(type), 0);
        const stale::Difference undone = AgainstFullRender();
        EXPECT_EQ(undone.pixels, 0) << undone.Text();
        Menu(8024);
        EXPECT_EQ(Shown(type), count);
    }
}

} // namespace
