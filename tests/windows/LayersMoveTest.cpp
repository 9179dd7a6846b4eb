// The layers window's drag and drop, buttons, double click and context menu.
#include "LayersTestSupport.h"

#include <wx/timer.h>

namespace {

using LayersMove = LayersFixture;

// A drop on a sibling places the dragged road right after it, and each moved entry posts one order
// event. An event gives places as they stand when that entry's turn comes, so a listener has to
// apply several events one after another.
TEST_F(LayersMove, ReorderingRoadsWithinTheirBranch)
{
    BuildWorld();
    DragEntries({ItemEntry(0, ITEM_ROAD, 2)}, Node({"Canvas", "Roads", "Road 2"}), Node({"Canvas", "Roads", "Road 0"}));
    std::vector<PostedEvent> orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 1u) << m_recorder.Summary();
    // An address reads landmass / container place:type / inner container place:type / item
    // place:type / root / visible flag. Here that is landmass 0, no container on either level
    // (-1:0) and the road at place 2, where it stood before the move.
    EXPECT_EQ(Address(orders[0].entry), "0/-1:0/-1:0/2:7/r5/v0") << "the old address";
    // The integer is the target's place, not the place the road ends at: Road 0 stands at 0, while
    // Road 2 lands at 1.
    EXPECT_EQ(orders[0].integer, 0);
    // The id is 1 on the last entry of the drag list and 0 on those before it, so a single entry
    // carries 1 at once.
    EXPECT_EQ(orders[0].id, 1);
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "Road 0,Road 2,Road 1,Road 3,Road 4");
    EXPECT_FALSE(m_tree->IsItemDragging());
    EXPECT_FALSE(m_wnd->IsUpdating());
    // The moved node is selected again, and the view hears of it as a selection from the tree.
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(m_tree->IsSelected(Node({"Canvas", "Roads", "Road 2"})));
    const std::vector<PostedEvent> selections = m_recorder.Of(UWM_LAYERS_SELECTION_CHANGE);
    ASSERT_EQ(selections.size(), 1u);
    // The selection event carries the new address: place 1 instead of 2, and v1 where the order
    // event has v0.
    EXPECT_EQ(Address(selections[0].entry), "0/-1:0/-1:0/1:7/r5/v1");

    // Two roads together land after the target in their order; the second follows the first.
    DragEntries({ItemEntry(0, ITEM_ROAD, 0), ItemEntry(0, ITEM_ROAD, 1)}, Node({"Canvas", "Roads", "Road 0"}),
                Node({"Canvas", "Roads", "Road 3"}));
    orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 2u) << m_recorder.Summary();
    EXPECT_EQ(Address(orders[0].entry), "0/-1:0/-1:0/0:7/r5/v0");
    EXPECT_EQ(orders[0].integer, 3);
    EXPECT_EQ(orders[0].id, 0);
    // Both addresses say place 0. The list starts as Road 0, 2, 1, 3, 4; once Road 0 has gone
    // behind Road 3 it reads 2, 1, 3, 0, 4, so Road 2 is now first and its target, Road 0, is at
    // place 3.
    EXPECT_EQ(Address(orders[1].entry), "0/-1:0/-1:0/0:7/r5/v0");
    EXPECT_EQ(orders[1].integer, 3);
    EXPECT_EQ(orders[1].id, 1);
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "Road 1,Road 3,Road 0,Road 2,Road 4");
    EXPECT_EQ(SelectedCount(), 2);
}

// Landmass 0 is the canvas itself, so the isles are numbered 1 to 3 although they are children 0
// to 2 of their branch. The integer of a landmass event is the number the isle has after the move,
// unlike the road events, which give the target's place.
TEST_F(LayersMove, ReorderingLandmassesCountsFromOne)
{
    BuildWorld();
    DragEntries({ItemEntry(3, ITEM_LANDMASS, -1)}, Node({"Canvas", "Landmasses", "Isle C"}),
                Node({"Canvas", "Landmasses", "Isle A"}));
    std::vector<PostedEvent> orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 1u) << m_recorder.Summary();
    EXPECT_EQ(Address(orders[0].entry), "3/-1:0/-1:0/0:2/r5/v0");
    // Isle C drops behind Isle A, number 1, and so becomes number 2.
    EXPECT_EQ(orders[0].integer, 2);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Isle A,Isle C,Isle B");
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle C", "Roads"})), "C road") << "its items travel along";

    // The drag changed the tree but not the map behind it, so a rebuild brings back the order A,
    // B, C for the next drag.
    Rebuild();
    DragEntries({ItemEntry(1, ITEM_LANDMASS, -1)}, Node({"Canvas", "Landmasses", "Isle A"}),
                Node({"Canvas", "Landmasses", "Isle C"}));
    orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 1u) << m_recorder.Summary();
    // Going down, Isle A leaves a gap that the others close: B becomes 1, C becomes 2, and A
    // behind C ends as 3.
    EXPECT_EQ(orders[0].integer, 3);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Isle B,Isle C,Isle A");
}

// A drop into another container goes through the frame's callback, recorded in m_parentChanges as
// "old address -> new address", with "last" on the final entry. The three drags build on each
// other, so their order and the places they use belong together.
TEST_F(LayersMove, MovingIntoAnotherContainerCallsTheFrame)
{
    BuildWorld();
    const wxTreeItemId road = Node({"Canvas", "Roads", "Road 1"});
    DragEntries({ItemEntry(0, ITEM_ROAD, 1)}, road, Node({"Canvas", "Landmasses", "Isle B"}));
    // An order event here would report the same move twice, once as a reorder and once as a change
    // of parent.
    EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE).empty());
    EXPECT_EQ(m_parentChanges, std::vector<std::string>({"0/-1:0/-1:0/1:7/r5/v0 -> 2/-1:0/-1:0/0:7/r5/v0 last"}));
    EXPECT_EQ(Dump(Node({"Canvas", "Landmasses", "Isle B"})), "Pools(1)\n  Pool(1)\nRoads(1)\n  Road 1(1)\n")
        << "the new branch at its place with the road's eye, no placeholder left";

    // Onto the Roads branch of another landmass: appended there.
    m_parentChanges.clear();
    DragEntries({ItemEntry(0, ITEM_ROAD, 0)}, Node({"Canvas", "Roads", "Road 0"}),
                Node({"Canvas", "Landmasses", "Isle C", "Roads"}));
    // Road 0 is appended behind "C road", at place 1, yet the new address says 0. The place in the
    // new address is therefore not to be read as the final index.
    EXPECT_EQ(m_parentChanges, std::vector<std::string>({"0/-1:0/-1:0/0:7/r5/v0 -> 3/-1:0/-1:0/0:7/r5/v0 last"}));
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle C", "Roads"})), "C road,Road 0");

    // A pool into a closed area: its Pools branch is made before the walls.
    m_parentChanges.clear();
    DragEntries({ItemEntry(2, ITEM_POOL, 0)}, Node({"Canvas", "Landmasses", "Isle B", "Pools", "Pool"}),
                Node({"Canvas", "Closed Areas", "Hall"}));
    // The new address names the closed area as container: place 0, type 10, within landmass 0. The
    // old one had the pool directly in landmass 2.
    EXPECT_EQ(m_parentChanges, std::vector<std::string>({"2/-1:0/-1:0/0:12/r5/v0 -> 0/0:10/-1:0/0:12/r5/v0 last"}));
    EXPECT_EQ(Labels(Node({"Canvas", "Closed Areas", "Hall"})), "Pools,Walls");
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle B"})), "Roads") << "the emptied Pools branch went";
}

// Every case runs on the same tree without a rebuild, which works because a refused drop leaves it
// as it was. A drop that did move something would fail its own case and could upset the following
// ones.
TEST_F(LayersMove, RefusedDropsMoveNothing)
{
    BuildWorld();
    // The fixture's world gets a legend added, so that the table can also drag an item of that
    // kind.
    CLayersItem legend = ItemEntry(0, ITEM_LEGEND, -1);
    legend.SetItemName("Key");
    legend.SetVisible(true);
    m_wnd->AddSingleItemToTree(&legend, true);
    m_tree->ExpandAll();
    struct Case {
        const char* what;
        CLayersItem entry;
        std::vector<const char*> dragged;
        std::vector<const char*> target;
    };
    // The table covers targets that do not take the dragged kind, a target item of another kind in
    // the same landmass, and a node dropped on itself. A closed area refuses the road here
    // although it accepts a pool in the test before.
    const Case cases[] = {
        {"road onto a closed area", ItemEntry(0, ITEM_ROAD, 0), {"Canvas", "Roads", "Road 0"}, {"Canvas", "Closed Areas", "Hall"}},
        {"landmass onto the canvas", ItemEntry(1, ITEM_LANDMASS, -1), {"Canvas", "Landmasses", "Isle A"}, {"Canvas"}},
        {"legend onto a landmass", ItemEntry(0, ITEM_LEGEND, 0), {"Canvas", "Legends", "Key"}, {"Canvas", "Landmasses", "Isle B"}},
        {"road onto the regions", ItemEntry(0, ITEM_ROAD, 1), {"Canvas", "Roads", "Road 1"}, {"Canvas", "Landmasses", "Isle A", "Regions"}},
        {"road onto a label", ItemEntry(0, ITEM_ROAD, 1), {"Canvas", "Roads", "Road 1"}, {"Canvas", "Labels", "Label 0"}},
        {"door onto a landmass", ItemEntry(0, ITEM_DOOR_WINDOW, 0, ITEM_CLOSED_AREA, 0, ITEM_WALL, 0),
         {"Canvas", "Closed Areas", "Hall", "Walls", "W0", "Openings", "D0"}, {"Canvas", "Landmasses", "Isle B"}},
        {"road onto itself", ItemEntry(0, ITEM_ROAD, 1), {"Canvas", "Roads", "Road 1"}, {"Canvas", "Roads", "Road 1"}},
    };
    for (const Case& c : cases) {
        const std::string before = Dump();
        // Both walks start at the root and go down one label at a time, so a path in the table
        // must name each level.
        wxTreeItemId dragged = m_tree->GetRootItem(), target = m_tree->GetRootItem();
        for (const char* label : c.dragged)
            dragged = m_tree->FindItemFromText(dragged, label);
        for (const char* label : c.target)
            target = m_tree->FindItemFromText(target, label);
        // A mistyped label would give an invalid node, and the drop would then be refused for the
        // wrong reason; the assertion stops that from passing as a success.
        ASSERT_TRUE(dragged.IsOk() && target.IsOk()) << c.what;
        m_parentChanges.clear();
        DragEntries({c.entry}, dragged, target);
        EXPECT_EQ(Dump(), before) << c.what;
        EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE).empty()) << c.what;
        EXPECT_TRUE(m_parentChanges.empty()) << c.what;
        // A refused drop also ends with nothing selected and an empty list, although the dragged
        // entry was in both when the drag began.
        EXPECT_EQ(SelectedCount(), 0) << c.what;
        EXPECT_TRUE(m_tree->GetSelectionList().empty()) << c.what;
    }
}

// Overlay entries can be reordered below their own root, and nowhere else among the targets tried:
// not in another overlay, not on the root itself and not in the canvas.
TEST_F(LayersMove, OverlayEntriesMoveOnlyAmongTheirOwn)
{
    BuildWorld();
    // One id serves all five drags. It stays valid because the first four are refused and leave
    // the node alone; the accepted drag has to come last.
    const wxTreeItemId grid1 = Node({"Grid", "Grid 1"});
    // Selection and selection list are separate, so the helper clears and fills both before the
    // drag starts. It returns nothing because ASSERT_TRUE leaves the function it stands in with a
    // plain return.
    auto dragGrid = [&](wxTreeItemId target) {
        m_tree->UnselectAll();
        m_tree->ClearList(false);
        m_tree->SelectItem(grid1, true, false);
        m_tree->AddToSelectionList(grid1);
        // Cleared before each drag, so that the events checked afterwards belong to that drag
        // alone.
        m_recorder.events.clear();
        ASSERT_TRUE(BeginDrag(grid1));
        EndDrag(target);
    };
    const std::string before = Dump();
    for (const wxTreeItemId target : {Node({"Shorelines", "Shoreline 1"}), Node({"Grid"}), Node({"Canvas", "Roads", "Road 0"}),
                                      Node({"Canvas"})}) {
        dragGrid(target);
        EXPECT_EQ(Dump(), before);
        EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE).empty());
    }
    dragGrid(Node({"Grid", "Grid 2"}));
    const std::vector<PostedEvent> orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 1u) << m_recorder.Summary();
    EXPECT_EQ(Address(orders[0].entry), "0/-1:0/-1:0/0:0/r1/v0");
    // As with roads, this is the target's place: Grid 2 stands at 1 when Grid 1, at place 0, is
    // dropped on it.
    EXPECT_EQ(orders[0].integer, 1);
    EXPECT_EQ(Labels(Node({"Grid"})), "Grid 2,Grid 1");
}

// Moving a room has to carry over the eye of each node below it, not one value for the whole room.
TEST_F(LayersMove, AMovedRoomKeepsEveryEye)
{
    BuildWorld();
    // The wall and one of its two openings are switched off. A move that turned everything on, or
    // gave the room's own eye to all below it, would change the dump.
    m_tree->SetItemState(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3", "Walls", "AW0"}), 0);
    m_tree->SetItemState(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3", "Walls", "AW0", "Openings", "AD0"}), 0);
    // Dump prints the nodes below the given one, without that node itself, so this text can be
    // compared wherever the room stands.
    const std::string room = Dump(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3"}));
    DragEntries({ItemEntry(1, ITEM_CLOSED_AREA, 3)}, Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3"}),
                Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A0"}));
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas"})), "A0,A3,A1,A2");
    // The room is looked up again by its path, since a moved node is not the node it was before
    // the drop.
    EXPECT_EQ(Dump(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3"})), room);
    ASSERT_EQ(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE).size(), 1u);
    EXPECT_EQ(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE)[0].integer, 0);
}

// A landmass and a road of it dragged together: moving the landmass takes the road's node
// along, and the drop must not touch the road's old node afterwards (run under ASan).
TEST_F(LayersMove, ANodeGoneWithAnEarlierMoveIsSkipped)
{
    BuildWorld();
    // The road is passed first, yet the landmass is handled first: the drag list follows the tree,
    // not the order of the entries given here.
    DragEntries({ItemEntry(3, ITEM_ROAD, 0), ItemEntry(3, ITEM_LANDMASS, -1)}, Node({"Canvas", "Landmasses", "Isle C"}),
                Node({"Canvas", "Landmasses", "Isle A"}));
    const std::vector<PostedEvent> orders = m_recorder.Of(UWM_LAYERS_ORDER_CHANGE);
    ASSERT_EQ(orders.size(), 1u) << m_recorder.Summary();
    EXPECT_EQ(Address(orders[0].entry), "3/-1:0/-1:0/0:2/r5/v0");
    EXPECT_EQ(orders[0].integer, 2);
    // The id 1 belongs to the last index, and that entry was skipped. So a drag can end without
    // any event carrying 1.
    EXPECT_EQ(orders[0].id, 0) << "the last index of the drag list was the road's";
    EXPECT_TRUE(m_parentChanges.empty());
    // "C road" appears once, below the moved Isle C, and has neither been lost nor doubled.
    EXPECT_EQ(Dump(Node({"Canvas", "Landmasses"})), "Isle A(1)\n  Regions(1)\n    Reg(1)\n  Closed Areas(1)\n    A0(1)\n    A1(1)\n"
                                                    "    A2(1)\n    A3(1)\n      Walls(1)\n        AW0(1)\n          Openings(1)\n"
                                                    "            AD0(1)\n            AD1(1)\nIsle C(1)\n  Roads(1)\n    C road(1)\n"
                                                    "Isle B(1)\n  Pools(1)\n    Pool(1)\n");
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(m_tree->IsSelected(Node({"Canvas", "Landmasses", "Isle C"})));
}

// Branches, the canvas, an overlay root and an invalid id cannot start a drag; a landmass can.
TEST_F(LayersMove, WhatMayBeDragged)
{
    BuildWorld();
    for (const wxTreeItemId node : {Node({"Canvas"}), Node({"Canvas", "Roads"}), Node({"Canvas", "Landmasses"}),
                                    Node({"Grid"}), wxTreeItemId()}) {
        EXPECT_FALSE(BeginDrag(node));
        EXPECT_FALSE(m_tree->IsItemDragging());
    }
    EXPECT_TRUE(BeginDrag(Node({"Canvas", "Landmasses", "Isle B"})));
    EXPECT_TRUE(m_tree->IsItemDragging());
    // An invalid id stands for a drop on no node. The drag ends and the order stays.
    EndDrag(wxTreeItemId());
    EXPECT_FALSE(m_tree->IsItemDragging());
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Isle A,Isle B,Isle C");
}

// A branch dragged stands for its children: they land after the target in their order.
TEST_F(LayersMove, ADraggedBranchMovesItsChildren)
{
    BuildWorld();
    // Position -1 appends: the branch then holds "C road" and "C two".
    CLayersItem extra = ItemEntry(3, ITEM_ROAD, -1);
    extra.SetItemName("C two");
    m_wnd->AddSingleItemToTree(&extra, true);
    const wxTreeItemId branch = Node({"Canvas", "Landmasses", "Isle C", "Roads"});
    m_tree->SelectItem(branch, true, false);
    m_tree->AddToSelectionList(branch);
    // A branch cannot start a drag itself; it travels with a dragged entry.
    m_tree->SelectItem(Node({"Canvas", "Roads", "Road 4"}), true, false);
    m_tree->AddToSelectionList(Node({"Canvas", "Roads", "Road 4"}));
    m_recorder.events.clear();
    ASSERT_TRUE(BeginDrag(Node({"Canvas", "Roads", "Road 4"})));
    EndDrag(Node({"Canvas", "Roads", "Road 1"}));
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "Road 0,Road 1,Road 4,C road,C two,Road 2,Road 3")
        << "the list holds Road 4 first (tree order among siblings), then the branch, whose roads follow it";
    // One change for each road that came from Isle C. Road 4 stays in its container and so is not
    // among them.
    EXPECT_EQ(m_parentChanges.size(), 2u);
    EXPECT_FALSE(Node({"Canvas", "Landmasses", "Isle C", "Roads"}).IsOk()) << "the emptied branch went";
}

// The handlers are tried twice: with events sent straight to them while nothing is selected, then
// with real clicks on enabled buttons.
TEST_F(LayersMove, Buttons)
{
    BuildWorld();
    EXPECT_FALSE(m_wnd->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(m_wnd->GetPasteButton()->IsEnabled());
    // A click would not reach a disabled button, so the event goes directly to its handler. That
    // shows what the handler does by itself when there is no current entry.
    auto press = [&](wxBitmapButton* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        Settle();
    };
    m_recorder.events.clear();
    press(m_wnd->GetCopyButton());
    press(m_wnd->GetDeleteButton());
    press(m_wnd->GetPasteButton());
    EXPECT_EQ(m_recorder.Summary(), "PASTE 0\n") << "no current entry: only Paste posts";

    // Paste is switched by this call, whereas Copy and Delete follow the selection.
    m_wnd->UpdatePasteButton(true);
    EXPECT_TRUE(m_wnd->GetPasteButton()->IsEnabled());
    ClickLabel(Node({"Canvas", "Roads", "Road 3"}));
    ASSERT_TRUE(m_wnd->GetCopyButton()->IsEnabled());
    m_recorder.events.clear();
    for (wxBitmapButton* button : {m_wnd->GetCopyButton(), m_wnd->GetDeleteButton()}) {
        const wxPoint centre(button->GetSize().x / 2, button->GetSize().y / 2);
        Click(button, centre);
        Settle();
    }
    EXPECT_EQ(m_recorder.Summary(), "COPY 0\nDELETE 0\n") << "neither carries an entry";
    // The list is emptied, but the current entry still points at Road 3, place 3.
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_EQ(m_wnd->GetCurrentEntry().GetItemPosition(), 3) << "the current entry stays";
    m_wnd->UpdatePasteButton(false);
    EXPECT_FALSE(m_wnd->GetPasteButton()->IsEnabled());
}

TEST_F(LayersMove, DoubleClicks)
{
    BuildWorld();
    // The simulator works in screen coordinates, hence the conversion. The pause lets the
    // pointer's move be handled before the double click arrives.
    auto doubleClick = [&](wxTreeItemId node) {
        wxUIActionSimulator sim;
        sim.MouseMove(m_tree->ClientToScreen(LabelPoint(node)));
        Pump(4);
        sim.MouseDblClick();
        Settle();
    };
    m_recorder.events.clear();
    doubleClick(Node({"Canvas", "Roads", "Road 3"}));
    std::vector<PostedEvent> centred = m_recorder.Of(UWM_LAYERS_CENTER_ITEM);
    ASSERT_EQ(centred.size(), 1u) << m_recorder.Summary();
    EXPECT_EQ(Address(centred[0].entry), "0/-1:0/-1:0/3:7/r5/v0");

    m_recorder.events.clear();
    doubleClick(Node({"Grid"}));
    std::vector<PostedEvent> opened = m_recorder.Of(UWM_LAYERS_OPEN_OVERLAY);
    ASSERT_EQ(opened.size(), 1u) << m_recorder.Summary();
    // Item place -1 addresses the Grid root itself rather than one of its entries.
    EXPECT_EQ(Address(opened[0].entry), "0/-1:0/-1:0/-1:0/r1/v0");

    m_recorder.events.clear();
    doubleClick(Node({"Shorelines", "Shoreline 1"}));
    EXPECT_EQ(m_recorder.Of(UWM_LAYERS_OPEN_OVERLAY).size(), 1u);

    m_recorder.events.clear();
    doubleClick(Node({"Canvas", "Labels"}));
    // The focus proves that the double click landed on the branch; without it the two empty lists
    // below would also pass after a miss.
    EXPECT_EQ(m_tree->GetFocusedItem(), Node({"Canvas", "Labels"}));
    EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_CENTER_ITEM).empty()) << m_recorder.Summary();
    EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_OPEN_OVERLAY).empty());
}

// Presses Escape every tick while it runs, which closes a popup menu however late it opens.
class MenuCloser : public wxTimer
{
public:
    // A popup menu holds its caller until it closes, so the test body cannot press the key itself.
    // wxTimer calls Notify at each tick, also while the menu is open.
    void Notify() override
    {
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
    }
};

TEST_F(LayersMove, ContextMenuOnlyOverANode)
{
    BuildWorld();
    bool opened = false;
    // Skip passes the event on, so the flag is set without taking the event from other handlers.
    m_wnd->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        opened = true;
        event.Skip();
    });
    MenuCloser closer;
    wxRect last;
    m_tree->GetBoundingRect(Node({"Border"}), last);
    // Border is the last node, so a point 30 pixels below its rectangle is inside the tree but
    // over no node.
    Click(m_tree, wxPoint(40, last.GetBottom() + 30), wxMOD_NONE, wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_FALSE(opened) << "no menu below the last node";

    // Started before the click, because the menu may already hold the program when the click is
    // handled.
    closer.Start(400);
    Click(m_tree, LabelPoint(Node({"Canvas", "Roads", "Road 1"})), wxMOD_NONE, wxMOUSE_BTN_RIGHT);
    // Waits for at most 200 rounds and ends as soon as the handler has seen the menu.
    for (int i = 0; i < 200 && !opened; ++i)
        Pump(2);
    Pump(40);   // the menu closes again
    closer.Stop();
    Settle();
    EXPECT_TRUE(opened) << "the map's context menu over a node";
}

} // namespace
