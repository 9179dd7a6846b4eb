#pragma once
// Rows of the layers tree found by their labels, as a user reads them.
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "windows/LayersWnd.h"

namespace layersrows {

// The row reached by labels from the tree's root, e.g. {"Canvas", "Walls", "Wall 1"}; unset when
// a label is not found.
inline wxTreeItemId Row(CCustomTreeCtrl* tree, const std::vector<std::string>& labels)
{
    wxTreeItemId node = tree->GetRootItem();
    for (const std::string& label : labels) {
        wxTreeItemId found;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c))
            if (tree->GetItemText(c).ToStdString() == label)
                found = c;
        if (!found.IsOk())
            return found;
        node = found;
    }
    return node;
}

// A map frame whose layers tree is clicked as a user clicks it, over any map fixture.
template <class Base>
class TreeClicks : public Base
{
protected:
    CCustomTreeCtrl* Tree() { return this->frame->m_layersWnd->GetTreeCtrl(); }
    // A click at the screen point (a row's label), with Ctrl held when asked.
    void ClickTreeAt(const wxPoint& screen, bool control)
    {
        MovePointerUntilReceived(screen);
        wxUIActionSimulator sim;
        if (control)
            sim.KeyDown(WXK_CONTROL);
        LeftClickAndSettle();
        if (control)
            sim.KeyUp(WXK_CONTROL);
        PumpFor(100);
        Settle();
    }
    // A plain click in the tree below its last row, which clears every selection.
    void ClickBelowTheRows()
    {
        CCustomTreeCtrl* tree = Tree();
        const wxSize size = tree->GetClientSize();
        ClickTreeAt(tree->ClientToScreen(wxPoint(size.x / 2, size.y - 8)), false);
    }
    // Waits out the double-click time, so that the next click is not the second of a double click.
    static void PastTheDoubleClickTime()
    {
        const int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        PumpFor((doubleClick > 0 ? doubleClick : 500) + 100);
    }
    // A press at one point, moves to the other and a release there, as a user drags a row.
    void DragBetween(const wxPoint& start, const wxPoint& end)
    {
        MovePointerUntilReceived(start);
        wxUIActionSimulator sim;
        sim.MouseDown();
        PumpFor(60);
        for (int i = 1; i <= 8; ++i) {
            const wxPoint at(start.x + (end.x - start.x) * i / 8, start.y + (end.y - start.y) * i / 8);
            sim.MouseMove(at);
            PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
            PumpFor(30);
        }
        sim.MouseUp();
        PumpFor(100);
        Settle();
    }
    // The screen point in the middle of a part of the row (its eye, its button: a hit-test flag).
    wxPoint OnPartOfRow(wxTreeItemId row, int part)
    {
        CCustomTreeCtrl* tree = Tree();
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        tree->GetBoundingRect(row, rect, false);
        const int y = rect.y + rect.height / 2;
        int first = -1, last = -1;
        for (int x = 0; x < tree->GetClientSize().x; ++x) {
            int flags = 0;
            if (tree->HitTest(wxPoint(x, y), flags) == row && (flags & part)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        EXPECT_GE(first, 0) << tree->GetItemText(row) << " shows no such part";
        return tree->ClientToScreen(wxPoint((first + last) / 2, y));
    }
};

class Fixture : public TreeClicks<stale::Fixture>
{};

// Three walls drawn with their tool in a new map, their rows clicked with the pointer; what the
// tree and the map hold selected read back by the walls' ids.
class Walls : public Fixture
{
protected:
    void DrawWalls()
    {
        Open();
        if (::testing::Test::HasFatalFailure())
            return;
        BecomeMainFrame(frame);  // the frame the view's selection notices go to
        for (float y : {150.0f, 300.0f, 450.0f})
            Draw(TOOL_WALL, {Gdiplus::PointF(100, y), Gdiplus::PointF(400, y)});
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        Settle();
        ASSERT_EQ(List(ITEM_WALL).size(), 3u);
        walls = List(ITEM_WALL);
    }
    static std::string Name(CItem* item) { return item->GetProperties()->m_name.GetName().ToStdString(); }

    wxTreeItemId RowOf(CItem* item) { return Row(Tree(), {"Canvas", "Walls", Name(item)}); }
    // The screen point on the label of the row reached by the labels, scrolled into view.
    wxPoint OnLabel(const std::vector<std::string>& labels)
    {
        const wxTreeItemId row = Row(Tree(), labels);
        EXPECT_TRUE(row.IsOk()) << labels.back() << " has no row";
        CCustomTreeCtrl* tree = Tree();
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(row, rect, true)) << labels.back() << " not shown";
        return tree->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2));
    }
    wxPoint OnRow(CItem* item) { return OnLabel({"Canvas", "Walls", Name(item)}); }
    // The screen point in the middle of a part of the row reached by the labels (its eye, its
    // button: a hit-test flag).
    wxPoint OnRowPart(const std::vector<std::string>& labels, int part)
    {
        const wxTreeItemId row = Row(Tree(), labels);
        EXPECT_TRUE(row.IsOk()) << labels.back() << " has no row";
        return OnPartOfRow(row, part);
    }
    wxPoint EyeOf(CItem* item) { return OnRowPart({"Canvas", "Walls", Name(item)}, wxTREE_HITTEST_ONITEMSTATEICON); }
    void ClickRow(CItem* item, bool control = false) { ClickTreeAt(OnRow(item), control); }

    // The items selected on the map and the items whose rows the tree shows selected, by id.
    std::vector<int> OnMap()
    {
        std::vector<int> ids = view->GetVectorSelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The walls of the rows given, by id; a row that is no wall's shows as -1.
    std::vector<int> WallsOf(const std::vector<wxTreeItemId>& rows)
    {
        std::vector<int> ids;
        for (const wxTreeItemId& row : rows) {
            int id = -1;
            for (CItem* wall : walls)
                if (RowOf(wall) == row)
                    id = wall->GetItemID();
            ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<int> InTree()
    {
        wxArrayTreeItemIds rows;
        Tree()->GetSelections(rows);
        return WallsOf(std::vector<wxTreeItemId>(rows.begin(), rows.end()));
    }
    // The rows of the tree's own selection list, which the next click with a modifier builds on.
    std::vector<int> Listed() { return WallsOf(Tree()->GetSelectionList()); }
    static std::vector<int> Ids(std::vector<CItem*> items)
    {
        std::vector<int> ids;
        for (CItem* item : items)
            ids.push_back(item->GetItemID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The tree's selected rows, its selection list, the map's selection and each wall's own
    // selected state all hold exactly these walls.
    void ExpectSelected(const std::vector<CItem*>& expected)
    {
        const std::vector<int> ids = Ids(expected);
        EXPECT_EQ(InTree(), ids) << "the rows shown selected";
        EXPECT_EQ(Listed(), ids) << "the tree's selection list";
        EXPECT_EQ(OnMap(), ids) << "the map's selection";
        for (CItem* wall : walls)
            EXPECT_EQ(wall->IsSelected(), std::find(expected.begin(), expected.end(), wall) != expected.end())
                << Name(wall) << " selected";
    }
    // The walls' rows picked in order, the first plainly and the rest with Ctrl.
    void Pick(const std::vector<CItem*>& together)
    {
        for (size_t i = 0; i < together.size(); ++i)
            ClickRow(together[i], i > 0);
    }

    std::vector<CItem*> walls;
};

} // namespace layersrows
