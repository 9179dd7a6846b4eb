/*
 * Walks the layers tree beside the item lists of the open map and writes each difference as a line
 * of text, so a test passes when it gets an empty string. The walk starts at the Canvas row and
 * goes down by turns through kind branches and item rows, noting every row it compares in one
 * shared list. The click helpers rebuild that list first and then work from its rows and items. It
 * describes the tree only as it stood at the last walk, so walk again after a click, an undo or a
 * reopen before reading it.
 */
#pragma once
// The layers tree read against the map it lists: every row names the item at its place in the
// map's lists, with the item's eye and lock, and every item has its row; rows clicked as a user
// clicks them.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include <wx/filename.h>
#include "LayersRows.h"
#include "controls/CustomTreeCtrl.h"
#include "items/core/Item.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "windows/LayersWnd.h"

namespace layersrows {

class AgainstMap : public Fixture
{
protected:
    CCustomTreeCtrl* Tree() { return frame->m_layersWnd->GetTreeCtrl(); }
    CDocVars& Vars() { return *doc->DocVarsGetPointer(); }
    std::vector<CLandmassItem*>& Landmasses() { return Vars().m_landmasses; }

    // The opened map's frame made the program's main frame, the select tool chosen.
    void ReadyWithSelectTool()
    {
        BecomeMainFrame(frame);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        Settle();
    }
    void OpenMap(const char* file)
    {
        OpenSample(file);
        // A fatal assertion inside a helper returns from that helper only, so the failure has to
        // be asked for here before the frame is used.
        if (HasFatalFailure())
            return;
        ReadyWithSelectTool();
    }

    // ------------------------------------------------------------ the tree against the map
    struct Shown {
        wxTreeItemId row;
        CItem* item;
        std::string path;
        bool end;   // the first or last row of its branch
    };

    static std::string Text(const wxString& s) { return s.utf8_string(); }
    // The row's label shows the name, whole or cut with "..." (line feeds left out).
    static bool Names(const wxString& label, wxString name)
    {
        // The name is taken by value because it is changed here.
        name.Replace("\n", wxString());
        if (label == name)
            return true;
        // A cut label "Salt..." gives up its last three characters and "Salt" must then begin the
        // name. The check of the ending comes first, so the subtraction cannot go below zero.
        return label.EndsWith("...") && name.StartsWith(label.Left(label.length() - 3));
    }
    static ItemType KindOfBranch(const wxString& label)
    {
        // Reads the kind back from the label by trying each branch's label in turn; a label that
        // matches none yields ITEM_NONE, which CompareContainer reports.
        for (int r = 0; r < CLayersWnd::kBranchCount; ++r)
            if (label == CLayersWnd::BranchLabel(r))
                return CLayersWnd::BranchKind(r);
        return ITEM_NONE;
    }
    void CompareRow(wxTreeItemId row, CItem* item, const std::string& path, std::ostringstream& out)
    {
        CCustomTreeCtrl* tree = Tree();
        const wxString label = tree->GetItemText(row);
        const wxString name = item->GetItemType() == ITEM_LANDMASS ? item->GetProperties()->m_name.GetName()
                                                                  : CLayersWnd::ChildName(item);
        if (!Names(label, name))
            out << path << ": the row shows \"" << Text(label) << "\", the item there is \"" << Text(name) << "\"\n";
        // State 1 is the open eye; any other state counts as closed.
        if ((tree->GetItemState(row) == 1) != item->GetVisibility())
            out << path << ": the eye shows " << tree->GetItemState(row) << ", the item's visibility is "
                << item->GetVisibility() << "\n";
        // Image 0 stands for locked, so the comparison is with zero, not with one as for the eye.
        if ((tree->GetItemImage(row) == 0) != item->GetLockStatus())
            out << path << ": the lock shows " << (tree->GetItemImage(row) == 0) << ", the item is locked "
                << item->GetLockStatus() << "\n";
        // A row lacking a sibling on either side is an end: of three rows, [0] and [2] are, and a
        // lone row is too.
        const bool end = !tree->GetPrevSibling(row).IsOk() || !tree->GetNextSibling(row).IsOk();
        // Noted even when it differs, so callers still find the row.
        shown.push_back({row, item, path, end});
    }
    // The kind branches below the node against the parent's lists.
    void CompareContainer(wxTreeItemId node, CItem* parent, const std::string& path, std::ostringstream& out)
    {
        CCustomTreeCtrl* tree = Tree();
        auto* asParent = dynamic_cast<CParentItem*>(parent);
        std::vector<CItem*> children;
        parent->GetAllChildrenVector(&children);
        // The distinct kinds among the children, kept to find, after the loop over the branches, a
        // kind that has items but no branch.
        std::vector<ItemType> kinds;
        for (CItem* child : children)
            if (child != nullptr && std::find(kinds.begin(), kinds.end(), child->GetItemType()) == kinds.end())
                kinds.push_back(child->GetItemType());
        std::vector<ItemType> branches;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId branch = tree->GetFirstChild(node, cookie); branch.IsOk(); branch = tree->GetNextSibling(branch)) {
            const wxString label = tree->GetItemText(branch);
            const ItemType kind = KindOfBranch(label);
            // The Canvas row stands for the front landmass, and the Landmasses branch below it
            // lists the map's other landmasses, not children of that one. Mismatches compares it
            // separately.
            if (kind == ITEM_LANDMASS && parent == Landmasses().front())
                continue;
            const std::string at = path + "/" + Text(label);
            if (kind == ITEM_NONE) {
                out << at << ": a row no branch of an item kind\n";
                continue;
            }
            branches.push_back(kind);
            std::vector<CItem*> list;
            for (CItem* child : children)
                if (child != nullptr && child->GetItemType() == kind)
                    list.push_back(child);
            // Checks the map against itself: the parent's own list must hold the same pointers in
            // the same order as its children of this kind. Null children were left out above, so a
            // null in the parent's list shows up as a difference.
            if (asParent != nullptr)
                if (std::vector<CItem*>* own = asParent->GetItemArrayForItem(kind))
                    if (*own != list)
                        out << at << ": the parent's list of the kind differs from its children in order\n";
            // Without recursion, so rows nested deeper are not counted.
            const size_t rows = tree->GetChildrenCount(branch, false);
            if (rows != list.size())
                out << at << ": " << rows << " rows for " << list.size() << " items\n";
            bool anyShown = false;
            size_t i = 0;
            wxTreeItemIdValue rowCookie;
            // Stops at the shorter side, as the counts were compared already: three rows for two
            // items give one line for the count, and rows 0 and 1 are still compared.
            for (wxTreeItemId row = tree->GetFirstChild(branch, rowCookie); row.IsOk() && i < list.size();
                 row = tree->GetNextSibling(row), ++i) {
                const std::string rowPath = at + "[" + std::to_string(i) + "]";
                CompareRow(row, list[i], rowPath, out);
                anyShown = anyShown || list[i]->GetVisibility();
                CompareContainer(row, list[i], rowPath, out);
            }
            // A branch's eye is open when at least one item directly in it is visible; flags 0, 1,
            // 0 call for an open eye, and an empty branch for a closed one.
            if ((tree->GetItemState(branch) == 1) != anyShown)
                out << at << ": the branch's eye shows " << tree->GetItemState(branch) << "\n";
        }
        for (ItemType kind : kinds)
            if (std::find(branches.begin(), branches.end(), kind) == branches.end())
                out << path << ": no branch for the items of kind " << int(kind) << "\n";
    }
    // Every difference between the tree and the map, a line each; empty when none.
    std::string Mismatches()
    {
        shown.clear();
        std::ostringstream out;
        const wxTreeItemId canvas = layersrows::Row(Tree(), {"Canvas"});
        if (!canvas.IsOk())
            return "no Canvas row\n";
        // Compares only what lies below the Canvas; the Canvas row's own eye is not checked here
        // and it gets no entry in shown.
        CompareContainer(canvas, Landmasses().front(), "Canvas", out);
        const wxTreeItemId branch = layersrows::Row(Tree(), {"Canvas", "Landmasses"});
        const size_t further = Landmasses().size() - 1;
        // A missing branch counts as zero rows, which agrees with a map holding just the front
        // landmass.
        const size_t rows = branch.IsOk() ? Tree()->GetChildrenCount(branch, false) : 0;
        if (rows != further)
            out << "Canvas/Landmasses: " << rows << " rows for " << further << " landmasses\n";
        if (branch.IsOk()) {
            // Starts past the front landmass: the first row is compared with landmass 1 and
            // reported as Landmasses[0], the row's number.
            size_t i = 1;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId row = Tree()->GetFirstChild(branch, cookie); row.IsOk() && i < Landmasses().size();
                 row = Tree()->GetNextSibling(row), ++i) {
                const std::string path = "Canvas/Landmasses[" + std::to_string(i - 1) + "]";
                CompareRow(row, Landmasses()[i], path, out);
                CompareContainer(row, Landmasses()[i], path, out);
            }
        }
        return out.str();
    }

    // ------------------------------------------------------------ clicks on rows
    wxPoint OnLabel(wxTreeItemId row)
    {
        CCustomTreeCtrl* tree = Tree();
        // Scrolling has to come before measuring, since the rectangle is relative to the visible
        // window and a row out of view has none.
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(row, rect, true)) << Text(tree->GetItemText(row)) << " not shown";
        // Aims at the middle of the label but at most 12 pixels in: a width of 100 gives 12, a
        // width of 10 gives 5, and a width of 3 counts as 8 and gives 4.
        return tree->ClientToScreen(wxPoint(rect.x + std::min(std::max(rect.width, 8) / 2, 12), rect.y + rect.height / 2));
    }
    // A click on the row's label; a click where the last one was waits out the double-click time
    // first, as a user's second click on a row is not a double click.
    void ClickRow(wxTreeItemId row, bool control = false)
    {
        const wxPoint at = OnLabel(row);
        if (std::abs(at.x - lastClick.x) <= 8 && std::abs(at.y - lastClick.y) <= 8)
            PastTheDoubleClickTime();
        lastClick = at;
        ClickTreeAt(at, control);
    }
    wxPoint lastClick;
    std::vector<int> Selected()
    {
        // Sorted, so that the order of selecting does not matter in comparisons.
        std::vector<int> ids = view->GetVectorSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A click on each row whose path holds the text (every row with none): the map then holds
    // the row's item selected alone, or nothing for a hidden row's.
    std::string ClickRows(const std::string& holding = std::string(), bool ends = true)
    {
        // Called to refill shown; the text it returns is not used.
        Mismatches();
        const std::vector<Shown> rows = shown;
        std::ostringstream out;
        for (const Shown& s : rows) {
            // With ends left true, middle rows are skipped; pass false to click every matching
            // row.
            if ((!holding.empty() && s.path.find(holding) == std::string::npos) || (ends && !s.end))
                continue;
            const wxPoint at = OnLabel(s.row);
            int flags = 0;
            const wxTreeItemId hit = Tree()->HitTest(Tree()->ScreenToClient(at), flags);
            // Read after OnLabel has scrolled the row into view, so a change seen later comes from
            // the click.
            const wxPoint before = Tree()->GetViewStart();
            ClickRow(s.row);
            PumpFor(50);
            Settle();
            const wxPoint after = Tree()->GetViewStart();
            if (before != after)
                out << "(scrolled " << before.y << " to " << after.y << ") ";
            wxArrayTreeItemIds picked;
            Tree()->GetSelections(picked);
            // These notes go into the result as well, so a wrong row picked in the tree is
            // reported even when the map's selection is right.
            if (hit != s.row || picked.size() != 1 || picked[0] != s.row)
                out << s.path << " (hit the row " << (hit == s.row) << ", rows selected " << picked.size()
                    << (picked.size() == 1 && picked[0] == s.row ? " it" : " other") << ") ";
            const std::vector<int> expected = s.item->GetVisibility() ? std::vector<int> {s.item->GetItemID()}
                                                                      : std::vector<int> {};
            if (Selected() != expected) {
                out << s.path << ": a click selects";
                for (int id : Selected())
                    out << " " << id;
                out << " for the item " << s.item->GetItemID() << "\n";
            }
        }
        return out.str();
    }
    // The row of the item, found in the last comparison.
    wxTreeItemId RowOf(CItem* item)
    {
        // Walks afresh on each call; an item without a row gives an invalid id, which ClickEye
        // refuses.
        Mismatches();
        for (const Shown& s : shown)
            if (s.item == item)
                return s.row;
        return wxTreeItemId();
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpFor(100);
        Settle();
        PumpFor(100);
        Settle();
    }
    wxPoint OnEye(wxTreeItemId row) { return OnPartOfRow(row, wxTREE_HITTEST_ONITEMSTATEICON); }
    void ClickScreen(const wxPoint& at) { ClickTreeAt(at, false); }
    void ClickEye(wxTreeItemId row)
    {
        ASSERT_TRUE(row.IsOk());
        ClickScreen(OnEye(row));
        PumpFor(50);
        Settle();
    }
    // The map saved and opened again in the same frame, the select tool chosen again.
    void SaveAndReopen()
    {
        const wxString base = wxFileName::CreateTempFileName("vlt-layers");
        // Creating the temporary name also creates a file, which is removed because the map is
        // saved under the name with its extension added.
        wxRemoveFile(base);
        const wxString path = base + ".vltx";
        ASSERT_TRUE(doc->DoSaveDocument(path));
        ReopenFrom(path);
        if (HasFatalFailure())
            return;
        ReadyWithSelectTool();
        wxRemoveFile(path);
    }
    void Button(wxWindow* button)
    {
        ClickTreeAt(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)), false);
        PumpFor(100);
        Settle();
    }
    std::string Dump(wxTreeItemId node = wxTreeItemId(), int depth = 0)
    {
        CCustomTreeCtrl* tree = Tree();
        // An invalid node means the whole tree; the recursion passes valid rows only, so this
        // happens just at the top.
        if (!node.IsOk())
            node = tree->GetRootItem();
        std::string out;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c))
            out += std::string(size_t(depth) * 2, ' ') + Text(tree->GetItemText(c)) + "(" +
                   std::to_string(tree->GetItemState(c)) + ")\n" + Dump(c, depth + 1);
        return out;
    }

    // Filled in tree order, each row before the rows below it, and cleared at the start of every
    // Mismatches; take a copy to keep it longer.
    std::vector<Shown> shown;
};

} // namespace layersrows
