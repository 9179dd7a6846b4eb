// The layers tree's clicks against the selection: after a right click on a row (its menu opened
// and closed again), a click or a double click on a row's eye, a row's button, a drop of rows,
// Shift with the arrows or the Delete button, the rows the tree shows selected, its own selection
// list, the map's selection and each item's selected state agree. A right click on an unselected
// row picks it alone before its menu opens, on a selected row it keeps the selection; an eye
// shows or hides its item and picks nothing, and a hidden item leaves the selection. Three walls
// drawn with their tool, the tree clicked with the pointer.
#include <algorithm>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "items/core/parent/ParentItem.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace layersrightclick {

// Notes a popup menu opening while it exists and closes it with Escape, as a user who changes
// their mind; a key held for the click (which the menu would take with Escape) is let go first.
class MenuDismissal : public wxEventFilter
{
public:
    explicit MenuDismissal(int heldKey = 0) : m_heldKey(heldKey) { wxEvtHandler::AddFilter(this); }
    ~MenuDismissal() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN && !opened) {
            opened = true;
            wxTheApp->CallAfter([key = m_heldKey] {
                wxUIActionSimulator sim;
                if (key != 0)
                    sim.KeyUp(key);
                sim.Char(WXK_ESCAPE);
            });
        } else if (event.GetEventType() == wxEVT_MENU_CLOSE && opened) {
            closed = true;
        }
        return Event_Skip;
    }
    bool opened = false;
    bool closed = false;

private:
    int m_heldKey;
};

class LayersRightClickAndEye : public layersrows::Walls
{
protected:
    // A right click on the row's label; true when the map's menu opened (it is closed again).
    // Shift or Ctrl held when asked.
    bool RightClickRow(CItem* item, int modifiers = wxMOD_NONE)
    {
        MovePointerUntilReceived(OnRow(item));
        const int key = modifiers == wxMOD_SHIFT ? WXK_SHIFT : modifiers == wxMOD_CONTROL ? WXK_CONTROL : 0;
        MenuDismissal menu(key);
        SeenEvents presses(wxEVT_RIGHT_DOWN);
        wxUIActionSimulator sim;
        if (key != 0)
            sim.KeyDown(key);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return presses.count > 0 && (!menu.opened || menu.closed); }, 3000);
        PumpUntil([&] { return menu.closed; }, 1000);
        if (key != 0)
            sim.KeyUp(key);
        PumpFor(100);
        Settle();
        return menu.opened;
    }
    // The rows shown selected, the tree's selection list, the map's selection and the walls'
    // own states agree, whatever they hold.
    void ExpectAgreeing(const char* after)
    {
        SCOPED_TRACE(after);
        std::vector<CItem*> selected;
        for (CItem* wall : walls)
            if (wall->IsSelected())
                selected.push_back(wall);
        ExpectSelected(selected);
    }
    void PickAfresh(const std::vector<CItem*>& together)
    {
        ClickBelowTheRows();
        {
            SCOPED_TRACE("a click below the rows clears the selection");
            ExpectSelected({});
        }
        Pick(together);
        ASSERT_EQ(OnMap(), Ids(together)) << "the walls are selected together first";
        ASSERT_EQ(InTree(), Ids(together));
    }
    // A click on the wall's eye, far enough in time from the last click not to make a double
    // click with it.
    void ClickEye(CItem* wall)
    {
        PastTheDoubleClickTime();
        ClickTreeAt(EyeOf(wall), false);
    }
    std::vector<CItem*> Walls(const std::vector<int>& indices)
    {
        std::vector<CItem*> out;
        for (int i : indices)
            out.push_back(walls[size_t(i)]);
        return out;
    }
};

TEST_F(LayersRightClickAndEye, ARightClickPicksAnUnselectedRowAloneAndKeepsASelectedOnesSelection)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;  // walls by index, in the order their rows are picked
        int clicked;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"nothing picked, a row", {}, 1, {1}},
        {"one picked, its own row", {1}, 1, {1}},
        {"one picked, another row", {0}, 2, {2}},
        {"two picked, the last picked", {1, 0}, 0, {0, 1}},
        {"two picked, the first picked", {1, 0}, 1, {0, 1}},
        {"three picked, the middle row", {0, 2, 1}, 1, {0, 1, 2}},
        {"three picked, the second picked", {1, 2, 0}, 2, {0, 1, 2}},
        {"two picked, the row between them", {0, 2}, 1, {1}},
        {"two picked, a row outside them", {1, 2}, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(RightClickRow(walls[size_t(c.clicked)])) << "no menu on the row";
        ExpectSelected(Walls(c.after));
        if (c.after.size() == walls.size())
            continue;
        // the next pick with Ctrl builds on what the right click left
        CItem* other = nullptr;
        for (CItem* wall : walls)
            if (!wall->IsSelected())
                other = wall;
        ClickRow(other, true);
        std::vector<CItem*> grown = Walls(c.after);
        grown.push_back(other);
        ExpectSelected(grown);
    }
}

// With Shift a right click selects the run from the row picked last, with Ctrl it changes
// nothing; neither leaves a stale list behind.
TEST_F(LayersRightClickAndEye, ARightClickWithShiftOrCtrl)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;
        int clicked;
        int modifiers;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"Shift, two rows down from a plain pick", {0}, 2, wxMOD_SHIFT, {0, 1, 2}},
        {"Shift, one row up from a plain pick", {2}, 1, wxMOD_SHIFT, {1, 2}},
        {"Ctrl, an unpicked row", {0, 2}, 1, wxMOD_CONTROL, {0, 2}},
        {"Ctrl, a picked row", {0, 2}, 2, wxMOD_CONTROL, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        RightClickRow(walls[size_t(c.clicked)], c.modifiers);
        ExpectSelected(Walls(c.after));
        // a plain click then picks one row alone
        ClickRow(walls[1]);
        ExpectSelected({walls[1]});
    }
}

// Everything selected on the map with Select All, then a row clicked: a plain click picks it
// alone, a right click keeps the selection, a Ctrl click drops the row, its eye hides it.
TEST_F(LayersRightClickAndEye, ClicksOnRowsOfASelectionMadeOnTheMap)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    enum Action { Plain, Right, Control, Eye };
    struct Case {
        const char* what;
        Action action;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"a plain click", Plain, {1}},
        {"a right click", Right, {0, 1, 2}},
        {"a Ctrl click", Control, {0, 2}},
        {"a click on the eye", Eye, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickBelowTheRows();
        window->SetFocus();
        wxUIActionSimulator().Char('a', wxMOD_CONTROL);
        PumpFor(80);
        Settle();
        ASSERT_EQ(OnMap(), Ids(walls)) << "Select All";
        ASSERT_EQ(InTree(), Ids(walls));
        CItem* wall = walls[1];
        switch (c.action) {
        case Plain: ClickRow(wall); break;
        case Right: EXPECT_TRUE(RightClickRow(wall)) << "no menu on the row"; break;
        case Control: ClickRow(wall, true); break;
        case Eye: ClickEye(wall); break;
        }
        ExpectSelected(Walls(c.after));
        if (c.action == Eye) {
            ClickEye(wall);
            ASSERT_TRUE(wall->GetVisibility());
        }
    }
}

// Two walls dragged by their rows behind the third, the drop undone and redone: after each step
// the tree and the map agree on what is selected, and a plain click on a row picks it alone.
TEST_F(LayersRightClickAndEye, ADropUndoneAndRedoneLeavesTheTreeAndTheMapAgreeing)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    PickAfresh({walls[0], walls[1]});
    if (HasFatalFailure())
        return;
    const wxPoint start = OnRow(walls[0]);
    const wxPoint end = OnRow(walls[2]);
    DragBetween(start, end);
    ASSERT_EQ(List(ITEM_WALL).front()->GetItemID(), walls[2]->GetItemID()) << "the drop moved the walls";
    ExpectAgreeing("after the drop");
    for (int modifiers : {int(wxMOD_CONTROL), int(wxMOD_CONTROL | wxMOD_SHIFT)}) {
        SCOPED_TRACE(modifiers == wxMOD_CONTROL ? "undone" : "redone");
        window->SetFocus();
        wxUIActionSimulator().Char('z', modifiers);
        PumpFor(80);
        Settle();
        walls = List(ITEM_WALL);  // the step brings back items of its own
        ASSERT_EQ(walls.size(), 3u);
        ExpectAgreeing("after the step");
        ClickRow(walls[1]);
        ExpectSelected({walls[1]});
        PickAfresh({walls[2], walls[0]});
        if (HasFatalFailure())
            return;
        ClickRow(walls[0]);
        ExpectSelected({walls[0]});
    }
}

TEST_F(LayersRightClickAndEye, AnEyeShowsOrHidesItsItemAndPicksNothing)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;
        int eye;
        std::vector<int> hidden;  // the selection while the wall is hidden
    };
    const Case cases[] = {
        {"one picked, its own eye", {1}, 1, {}},
        {"one picked, another eye", {1}, 0, {1}},
        {"two picked, the last picked's eye", {2, 0}, 0, {2}},
        {"two picked, the first picked's eye", {2, 0}, 2, {0}},
        {"three picked, the middle row's eye", {0, 2, 1}, 1, {0, 2}},
        {"two picked, the eye of the row between them", {0, 2}, 1, {0, 2}},
        {"nothing picked, an eye", {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        CItem* wall = walls[size_t(c.eye)];
        ClickEye(wall);
        EXPECT_FALSE(wall->GetVisibility()) << "the eye hides the wall";
        EXPECT_EQ(Tree()->GetCheck(RowOf(wall)), 0);
        ExpectSelected(Walls(c.hidden));
        ClickEye(wall);
        EXPECT_TRUE(wall->GetVisibility()) << "a second click shows it again";
        EXPECT_EQ(Tree()->GetCheck(RowOf(wall)), 1);
        ExpectSelected(Walls(c.hidden));
    }
}

// Two quick clicks on an eye make a double click: the eye turns twice, the wall is shown again,
// and the row is not picked; the selection is what the first click left (a hidden wall leaves it).
TEST_F(LayersRightClickAndEye, ADoubleClickOnAnEyeTurnsItTwiceAndPicksNothing)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;
        int eye;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"one picked, another eye", {1}, 0, {1}},
        {"two picked, the eye of the row between them", {0, 2}, 1, {0, 2}},
        {"two picked, the last picked's eye", {2, 0}, 0, {2}},
        {"three picked, the middle row's eye", {0, 2, 1}, 1, {0, 2}},
        {"nothing picked, an eye", {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        CItem* wall = walls[size_t(c.eye)];
        PastTheDoubleClickTime();
        MovePointerUntilReceived(EyeOf(wall));
        SeenEvents doubles(wxEVT_LEFT_DCLICK);
        SeenEvents releases(wxEVT_LEFT_UP);
        wxUIActionSimulator().MouseDblClick();
        PumpUntil([&] { return releases.count >= 2; }, 3000);
        Settle();
        ASSERT_EQ(doubles.count, 1) << "the two clicks made no double click";
        EXPECT_TRUE(wall->GetVisibility()) << "the eye turned twice";
        EXPECT_EQ(Tree()->GetCheck(RowOf(wall)), 1);
        ExpectSelected(Walls(c.after));
    }
}

// Other clicks on rows: a Shift range from a plainly picked row, and a double click on a row of a
// multiple selection, which picks that row alone as its first click does.
TEST_F(LayersRightClickAndEye, ShiftRangesAndDoubleClicksOnRowsAgree)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<int> picked;
        int clicked;
        bool shift;  // else a double click
        std::vector<int> after;
    };
    const Case cases[] = {
        {"a range down from a plainly picked row", {0}, 2, true, {0, 1, 2}},
        {"a range up from a plainly picked row", {2}, 1, true, {1, 2}},
        {"a double click on the last picked row", {1, 0}, 0, false, {0}},
        {"a double click on the first picked row", {1, 0}, 1, false, {1}},
        {"a double click on an unpicked row", {0, 2}, 1, false, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        PastTheDoubleClickTime();
        MovePointerUntilReceived(OnRow(walls[size_t(c.clicked)]));
        wxUIActionSimulator sim;
        SeenEvents releases(wxEVT_LEFT_UP);
        if (c.shift) {
            sim.KeyDown(WXK_SHIFT);
            sim.MouseClick();
            PumpUntil([&] { return releases.count >= 1; }, 3000);
            sim.KeyUp(WXK_SHIFT);
        } else {
            sim.MouseDblClick();
            PumpUntil([&] { return releases.count >= 2; }, 3000);
        }
        PumpFor(100);
        Settle();
        ExpectSelected(Walls(c.after));
    }
}

// Two walls dragged by their rows onto a room's row go into the room; the drop, its undo and its
// redo each leave the tree's rows, its list and the map holding the same items, and a plain
// click on a wall's row then picks that wall alone.
TEST_F(LayersRightClickAndEye, WallsDroppedIntoARoomThenUndoneAgree)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;  // a rectangle
    Drag(PointF(500, 100), PointF(800, 400));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Settle();
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    const std::string room = Name(List(ITEM_CLOSED_AREA)[0]);

    // every wall and room of the map, wherever it lies, by its name
    auto items = [&] {
        std::vector<CItem*> all = List(ITEM_WALL);
        for (CItem* area : List(ITEM_CLOSED_AREA)) {
            all.push_back(area);
            if (std::vector<CItem*>* inside = static_cast<CParentItem*>(area)->GetItemArrayForItem(ITEM_WALL))
                all.insert(all.end(), inside->begin(), inside->end());
        }
        return all;
    };
    auto labels = [&](const std::vector<wxTreeItemId>& rows) {
        std::vector<std::string> out;
        for (const wxTreeItemId& row : rows)
            out.push_back(Tree()->GetItemText(row).ToStdString());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expectAgreeing = [&](const char* after) {
        SCOPED_TRACE(after);
        std::vector<std::string> selected;
        for (CItem* item : items())
            if (item->IsSelected())
                selected.push_back(Name(item));
        std::sort(selected.begin(), selected.end());
        wxArrayTreeItemIds rows;
        Tree()->GetSelections(rows);
        EXPECT_EQ(labels(std::vector<wxTreeItemId>(rows.begin(), rows.end())), selected) << "the rows shown selected";
        EXPECT_EQ(labels(Tree()->GetSelectionList()), selected) << "the tree's selection list";
        EXPECT_EQ(view->GetVectorSelectedIDs().size(), selected.size()) << "the map's selection";
        EXPECT_EQ(frame->m_layersWnd->GetDeleteButton()->IsEnabled(), !selected.empty()) << "the Delete button";
    };

    const std::string first = Name(walls[0]), second = Name(walls[1]);
    PickAfresh({walls[0], walls[1]});
    if (HasFatalFailure())
        return;
    const wxPoint end = OnLabel({"Canvas", "Closed Areas", room});
    const wxPoint start = OnRow(walls[0]);
    ASSERT_EQ(OnLabel({"Canvas", "Closed Areas", room}), end) << "both rows shown at once";
    DragBetween(start, end);
    ASSERT_EQ(List(ITEM_WALL).size(), 1u) << "the drop moved two walls into the room";
    expectAgreeing("after the drop");
    ClickTreeAt(OnLabel({"Canvas", "Closed Areas", room, "Walls", second}), false);
    expectAgreeing("a click on a moved wall's row");
    EXPECT_EQ(view->GetVectorSelectedIDs().size(), 1u);

    for (int modifiers : {int(wxMOD_CONTROL), int(wxMOD_CONTROL | wxMOD_SHIFT)}) {
        const bool undo = modifiers == wxMOD_CONTROL;
        SCOPED_TRACE(undo ? "undone" : "redone");
        window->SetFocus();
        wxUIActionSimulator().Char('z', modifiers);
        PumpFor(80);
        Settle();
        ASSERT_EQ(List(ITEM_WALL).size(), undo ? 3u : 1u);
        expectAgreeing("after the step");
        const std::vector<std::string> path = undo ? std::vector<std::string> {"Canvas", "Walls", first}
                                                   : std::vector<std::string> {"Canvas", "Closed Areas", room, "Walls", first};
        ClickTreeAt(OnLabel(path), false);
        expectAgreeing("a click on a wall's row");
        EXPECT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    }
}

// A drag of picked rows that moves nothing (released on one of the dragged rows, on the row it
// began on, or below the rows) leaves no row selected, and the map lets go of the walls too.
TEST_F(LayersRightClickAndEye, ADropThatMovesNothingLeavesNothingSelected)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    enum Release { OnOtherDragged, OnItsOwnRow, BelowTheRows };
    struct Case {
        const char* what;
        Release release;
    };
    const Case cases[] = {
        {"released on the other dragged row", OnOtherDragged},
        {"released on the row it began on", OnItsOwnRow},
        {"released below the rows", BelowTheRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh({walls[0], walls[1]});
        if (HasFatalFailure())
            return;
        std::vector<int> order;
        for (CItem* wall : List(ITEM_WALL))
            order.push_back(wall->GetItemID());
        const wxPoint start = OnRow(walls[0]);
        const wxSize size = Tree()->GetClientSize();
        const wxPoint end = c.release == OnOtherDragged ? OnRow(walls[1])
                            : c.release == OnItsOwnRow  ? start + wxPoint(20, 0)
                                                        : Tree()->ClientToScreen(wxPoint(size.x / 2, size.y - 8));
        SeenEvents drags(wxEVT_TREE_BEGIN_DRAG);
        DragBetween(start, end);
        ASSERT_GT(drags.count, 0) << "no drag began";
        std::vector<int> now;
        for (CItem* wall : List(ITEM_WALL))
            now.push_back(wall->GetItemID());
        EXPECT_EQ(now, order) << "nothing moved";
        ExpectSelected({});
        EXPECT_FALSE(frame->m_layersWnd->GetDeleteButton()->IsEnabled());
    }
}

// Shift with the arrow keys grows and shrinks the run of picked rows from a plainly picked one; the
// map picks the walls of the run as the tree shows them.
TEST_F(LayersRightClickAndEye, ShiftArrowsGrowAndShrinkTheRunOnTheMapToo)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Step {
        int key;
        std::vector<int> after;
    };
    struct Case {
        const char* what;
        int picked;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"down from the first", 0, {{WXK_DOWN, {0, 1}}, {WXK_DOWN, {0, 1, 2}}, {WXK_UP, {0, 1}}}},
        {"up from the last", 2, {{WXK_UP, {1, 2}}, {WXK_UP, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh({walls[size_t(c.picked)]});
        if (HasFatalFailure())
            return;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.key == WXK_DOWN ? "Shift+Down" : "Shift+Up");
            // the keys to the tree (the map takes them after each pick)
            Tree()->SetFocus();
            PumpFor(50);
            wxUIActionSimulator().Char(step.key, wxMOD_SHIFT);
            PumpFor(80);
            Settle();
            ExpectSelected(Walls(step.after));
        }
    }
}

// A click on a row's button opens or closes the row and picks nothing: the walls picked before
// stay selected in the tree and on the map.
TEST_F(LayersRightClickAndEye, ARowsButtonOpensOrClosesItAndKeepsTheSelection)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        std::vector<std::string> row;
        std::vector<int> picked;
    };
    const Case cases[] = {
        {"an overlay root's button, one picked", {"Grid"}, {1}},
        {"an overlay root's button, two picked", {"Grid"}, {0, 2}},
        {"the walls' own branch, two picked", {"Canvas", "Walls"}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        const wxTreeItemId row = layersrows::Row(Tree(), c.row);
        const bool open = Tree()->IsExpanded(row);
        for (int time = 0; time < 2; ++time) {
            PastTheDoubleClickTime();
            ClickTreeAt(OnRowPart(c.row, wxTREE_HITTEST_ONITEMBUTTON), false);
            EXPECT_EQ(Tree()->IsExpanded(row), time == 0 ? !open : open) << "the button turns the row";
            ExpectSelected(Walls(c.picked));
        }
    }
}

// Two walls picked in the tree and deleted with the window's Delete button: the third stays, and
// nothing is selected; undone, the three are back, and the tree and the map agree again.
TEST_F(LayersRightClickAndEye, TheDeleteButtonThenUndoLeaveTheTreeAndTheMapAgreeing)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    for (const std::vector<int>& picked : {std::vector<int> {0, 2}, std::vector<int> {1}}) {
        SCOPED_TRACE(std::to_string(picked.size()) + " picked");
        PickAfresh(Walls(picked));
        if (HasFatalFailure())
            return;
        wxBitmapButton* button = frame->m_layersWnd->GetDeleteButton();
        ASSERT_TRUE(button->IsEnabled());
        const wxSize size = button->GetClientSize();
        MovePointerUntilReceived(button->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        LeftClickAndSettle();
        PumpFor(100);
        Settle();
        ASSERT_EQ(List(ITEM_WALL).size(), 3u - picked.size()) << "the picked walls deleted";
        walls = List(ITEM_WALL);
        ExpectSelected({});
        EXPECT_FALSE(button->IsEnabled());
        window->SetFocus();
        wxUIActionSimulator().Char('z', wxMOD_CONTROL);
        PumpFor(80);
        Settle();
        walls = List(ITEM_WALL);
        ASSERT_EQ(walls.size(), 3u) << "the walls back";
        ExpectAgreeing("after the undo");
        EXPECT_EQ(button->IsEnabled(), view->IsItemSelected());
        ClickRow(walls[1]);
        ExpectSelected({walls[1]});
    }
}

// A right click below the last row lets go of every selection, in the tree and on the map, and
// shows no menu.
TEST_F(LayersRightClickAndEye, ARightClickBelowTheRowsClearsTheSelection)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    for (const std::vector<int>& picked : {std::vector<int> {1}, std::vector<int> {0, 2}, std::vector<int> {2, 0, 1}}) {
        SCOPED_TRACE(std::to_string(picked.size()) + " picked");
        PickAfresh(Walls(picked));
        if (HasFatalFailure())
            return;
        const wxSize size = Tree()->GetClientSize();
        MovePointerUntilReceived(Tree()->ClientToScreen(wxPoint(size.x / 2, size.y - 8)));
        MenuDismissal menu;
        SeenEvents releases(wxEVT_RIGHT_UP);
        wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
        PumpUntil([&] { return releases.count > 0 || menu.closed; }, 3000);
        PumpFor(100);
        Settle();
        EXPECT_FALSE(menu.opened) << "a menu below the rows";
        ExpectSelected({});
    }
}

// A branch's row picks every item of the branch, with the left button and with the right one,
// whatever was picked before; the branch's own row is left unselected.
TEST_F(LayersRightClickAndEye, ABranchRowPicksItsItemsWithEitherButton)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    const wxTreeItemId branch = layersrows::Row(Tree(), {"Canvas", "Walls"});
    ASSERT_TRUE(branch.IsOk());
    struct Case {
        const char* what;
        std::vector<int> picked;
        bool right;
    };
    const Case cases[] = {
        {"nothing picked, the left button", {}, false},
        {"two picked, the left button", {0, 2}, false},
        {"nothing picked, the right button", {}, true},
        {"one picked, the right button", {1}, true},
        {"two picked, the right button", {0, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickAfresh(Walls(c.picked));
        if (HasFatalFailure())
            return;
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time == 0 ? "first click" : "second click");
            PastTheDoubleClickTime();
            if (c.right) {
                MovePointerUntilReceived(OnLabel({"Canvas", "Walls"}));
                MenuDismissal menu;
                wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
                PumpUntil([&] { return menu.closed; }, 3000);
                PumpFor(100);
                Settle();
                EXPECT_TRUE(menu.opened) << "no menu on the branch";
            } else {
                ClickTreeAt(OnLabel({"Canvas", "Walls"}), false);
            }
            ExpectSelected(walls);
            EXPECT_FALSE(Tree()->IsSelected(branch));
        }
    }
    // then a wall's row with Ctrl drops that wall, a plain click on another picks it alone, and
    // the branch's row with Ctrl, under another grandparent than the wall, lets go of everything
    ClickRow(walls[1], true);
    ExpectSelected({walls[0], walls[2]});
    ClickRow(walls[2]);
    ExpectSelected({walls[2]});
    ClickTreeAt(OnLabel({"Canvas", "Walls"}), true);
    ExpectSelected({});
    EXPECT_FALSE(Tree()->IsSelected(branch));
}

} // namespace layersrightclick
