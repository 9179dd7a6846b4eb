// The layers window's eyes and selection, driven by real clicks on labels and eyes.
#include "LayersTestSupport.h"

namespace {

using LayersSelection = LayersFixture;

// A branch has no address of its own in these events: hiding it reports its items one by one, each
// with the new state v0. The integer is 1 on the last event and 0 on the others.
TEST_F(LayersSelection, HidingABranchPostsOneEventPerItem)
{
    BuildWorld();
    m_recorder.events.clear();
    ClickEye(Node({"Canvas", "Roads"}));
    EXPECT_EQ(m_recorder.Summary(), "VISIBLE_CHANGE 0 [0/-1:0/-1:0/0:7/r5/v0]\n"
                                    "VISIBLE_CHANGE 0 [0/-1:0/-1:0/1:7/r5/v0]\n"
                                    "VISIBLE_CHANGE 0 [0/-1:0/-1:0/2:7/r5/v0]\n"
                                    "VISIBLE_CHANGE 0 [0/-1:0/-1:0/3:7/r5/v0]\n"
                                    "VISIBLE_CHANGE 1 [0/-1:0/-1:0/4:7/r5/v0]\n");
    EXPECT_EQ(Dump(Node({"Canvas", "Roads"})), "Road 0(0)\nRoad 1(0)\nRoad 2(0)\nRoad 3(0)\nRoad 4(0)\n");
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Roads"})), 0);

    m_recorder.events.clear();
    // The Landmasses branch differs from the item branches: one event stands for all isles, with
    // item place -1, while the tree switches off everything below, down to the road of the third
    // isle.
    ClickEye(Node({"Canvas", "Landmasses"}));
    EXPECT_EQ(m_recorder.Summary(), "VISIBLE_CHANGE 1 [1/-1:0/-1:0/-1:2/r5/v0]\n");
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Landmasses", "Isle C", "Roads", "C road"})), 0);

    // Showing a branch of a nested item: the walls of the hall, with their container.
    m_recorder.events.clear();
    ClickEye(Node({"Canvas", "Closed Areas", "Hall", "Walls"}));
    // Each wall is addressed through its container, closed area 0 of type 10, with the wall's own
    // place at the end.
    EXPECT_EQ(m_recorder.Summary(), "VISIBLE_CHANGE 0 [0/0:10/-1:0/0:13/r5/v0]\n"
                                    "VISIBLE_CHANGE 1 [0/0:10/-1:0/1:13/r5/v0]\n");
}

// The canvas is hidden as if each of its branches were clicked in turn, but the branches share a
// single final event.
TEST_F(LayersSelection, HidingTheCanvasGoesBranchByBranch)
{
    BuildWorld();
    m_recorder.events.clear();
    ClickEye(Node({"Canvas"}));
    const std::vector<PostedEvent> events = m_recorder.Of(UWM_LAYERS_VISIBLE_CHANGE);
    // Closed Areas, Roads, Labels, then the Landmasses event, which addresses the map: one click
    // is one undo step, recorded on the last event only
    ASSERT_EQ(events.size(), 1u + 5u + 3u + 1u) << m_recorder.Summary();
    EXPECT_EQ(Address(events[0].entry), "0/-1:0/-1:0/0:10/r5/v0");
    // Landmass 0 here, where a click on the Landmasses branch itself reports landmass 1.
    EXPECT_EQ(Address(events.back().entry), "0/-1:0/-1:0/-1:2/r5/v0");
    std::string integers;
    for (const PostedEvent& e : events)
        integers += std::to_string(e.integer);
    // The literals join to ten digits, grouped as hall, roads, labels and landmasses: nine zeros
    // and a closing 1.
    EXPECT_EQ(integers, "0" "00000" "000" "1");
    // Every eye below the canvas root is off.
    const std::string dump = Dump(Node({"Canvas"}));
    EXPECT_EQ(dump.find("(1)"), std::string::npos) << dump;
    EXPECT_EQ(m_tree->GetItemState(Node({"Grid"})), 1) << "the overlays are not below the canvas";
}

// A click on a single node posts a single event with integer 1, however many nodes below it change
// along.
TEST_F(LayersSelection, OneEventForLandmassesOverlaysAndItems)
{
    BuildWorld();
    struct Case {
        std::vector<const char*> path;
        const char* summary;
    };
    // The cases run on one tree and build on each other: Grid 2 is hidden before the Grid root is,
    // so the root's click finds one entry already off.
    const Case cases[] = {
        {{"Canvas", "Landmasses", "Isle B"}, "VISIBLE_CHANGE 1 [2/-1:0/-1:0/0:2/r5/v0]\n"},
        {{"Grid", "Grid 2"}, "VISIBLE_CHANGE 1 [0/-1:0/-1:0/1:0/r1/v0]\n"},
        {{"Grid"}, "VISIBLE_CHANGE 1 [0/-1:0/-1:0/-1:0/r1/v0]\n"},
        {{"Canvas", "Closed Areas", "Hall", "Walls", "W0", "Openings", "D1"}, "VISIBLE_CHANGE 1 [0/0:10/0:13/1:16/r5/v0]\n"},
    };
    for (const Case& c : cases) {
        wxTreeItemId node = m_tree->GetRootItem();
        for (const char* label : c.path)
            node = m_tree->FindItemFromText(node, label);
        m_recorder.events.clear();
        ClickEye(node);
        EXPECT_EQ(m_recorder.Summary(), c.summary) << c.path.back();
    }
    // Hiding the isle reached the pool two levels below it, although the event named the isle
    // alone.
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Landmasses", "Isle B", "Pools", "Pool"})), 0);
    EXPECT_EQ(m_tree->GetItemState(Node({"Grid", "Grid 1"})), 0) << "the Grid root took its entries along";
    // A second click shows again.
    m_recorder.events.clear();
    ClickEye(Node({"Grid", "Grid 2"}));
    // Grid 2 was switched off by its own click and stayed off under the root's, so this click
    // turns it on and reports v1.
    EXPECT_EQ(m_recorder.Summary(), "VISIBLE_CHANGE 1 [0/-1:0/-1:0/1:0/r1/v1]\n");

    // An empty branch toggles and tells nobody.
    const wxTreeItemId empty = m_wnd->InsertBranch(ITEM_BRIDGE, Node({"Canvas"}));
    m_tree->ExpandAll();
    m_recorder.events.clear();
    ClickEye(empty);
    EXPECT_EQ(m_tree->GetItemState(empty), 1);
    EXPECT_EQ(m_recorder.Summary(), "");
}

// A click first drops the view's old selection, then sends the new one, then says that it is
// finished. The kind of node decides what stands in the middle.
TEST_F(LayersSelection, ClicksOnLabels)
{
    BuildWorld();
    m_recorder.events.clear();
    ClickLabel(Node({"Canvas", "Roads", "Road 2"}));
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\n"
                                    "SELECTION_CHANGE 0 [0/-1:0/-1:0/2:7/r5/v1]\n"
                                    "SELECTION_FINISHED 0\n");
    EXPECT_TRUE(m_wnd->GetCopyButton()->IsEnabled());
    EXPECT_TRUE(m_wnd->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(Address(m_wnd->GetCurrentEntry()), "0/-1:0/-1:0/2:7/r5/v1");

    // A branch: its children are selected and listed, the branch itself unselected and open.
    const wxTreeItemId labels = Node({"Canvas", "Labels"});
    // Closed beforehand, so that the branch found open below was opened by the click.
    m_tree->Collapse(labels);
    Pump(3);
    m_recorder.events.clear();
    ClickLabel(labels);
    // One event stands for all three labels: item place -1 with the labels' type, integer 1, and
    // no finishing event after it.
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\nSELECTION_CHANGE 1 [0/-1:0/-1:0/-1:33/r5/v1]\n");
    EXPECT_EQ(m_tree->GetSelectionList().size(), 3u);
    EXPECT_EQ(SelectedCount(), 3);
    EXPECT_FALSE(m_tree->IsSelected(labels));
    EXPECT_TRUE(m_tree->IsExpanded(labels));
    EXPECT_TRUE(m_wnd->IsBranchSelected());

    // A hidden node: a blank entry, Copy and Delete off.
    m_tree->SetItemState(Node({"Canvas", "Roads", "Road 4"}), 0);
    m_recorder.events.clear();
    ClickLabel(Node({"Canvas", "Roads", "Road 4"}));
    // The blank entry has landmass -1 and type 0, so it addresses nothing in the map.
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\nSELECTION_CHANGE 0 [-1/-1:0/-1:0/-1:0/r5/v0]\nSELECTION_FINISHED 0\n");
    EXPECT_FALSE(m_wnd->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(m_wnd->GetDeleteButton()->IsEnabled());

    // The canvas root with its eye on.
    m_recorder.events.clear();
    ClickLabel(Node({"Canvas"}));
    // The canvas adds a second DESELECT_ALL and posts ITEM_SELECTION in place of a selection
    // change.
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\nDESELECT_ALL 1\nITEM_SELECTION 1\nSELECTION_FINISHED 0\n");

    // An overlay entry updates the current entry only; the buttons stay as they were.
    ClickLabel(Node({"Canvas", "Roads", "Road 1"}));
    m_recorder.events.clear();
    ClickLabel(Node({"Grid", "Grid 2"}));
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\nSELECTION_FINISHED 0\n");
    EXPECT_TRUE(m_wnd->GetCopyButton()->IsEnabled());
    // The current entry has moved on to Grid 2, place 1 below root 1, although the view was sent
    // no selection change.
    EXPECT_EQ(Address(m_wnd->GetCurrentEntry()), "0/-1:0/-1:0/1:0/r1/v1");
}

// After a modifier click the view is cleared and told the complete list again, so it need not work
// out what was added or removed.
TEST_F(LayersSelection, ModifierClicksReportTheWholeList)
{
    BuildWorld();
    ClickLabel(Node({"Canvas", "Roads", "Road 0"}));
    m_recorder.events.clear();
    ClickLabel(Node({"Canvas", "Roads", "Road 3"}), wxMOD_CONTROL);
    EXPECT_EQ(m_recorder.Summary(), "DESELECT_ALL 1\n"
                                    "SELECTION_CHANGE 0 [0/-1:0/-1:0/0:7/r5/v1]\n"
                                    "SELECTION_CHANGE 0 [0/-1:0/-1:0/3:7/r5/v1]\n"
                                    "SELECTION_FINISHED 0\n");
    // A hidden node in the list cancels what came before it.
    m_tree->SetItemState(Node({"Canvas", "Roads", "Road 4"}), 0);
    m_recorder.events.clear();
    // Road 0 and Road 3 are still listed, so three changes follow: the two roads and then the
    // blank entry for the hidden one.
    ClickLabel(Node({"Canvas", "Roads", "Road 4"}), wxMOD_CONTROL);
    const std::vector<PostedEvent> changes = m_recorder.Of(UWM_LAYERS_SELECTION_CHANGE);
    ASSERT_EQ(changes.size(), 3u) << m_recorder.Summary();
    EXPECT_EQ(changes[2].entry.GetItemType(), ITEM_NONE) << "the blank entry comes last";
    EXPECT_FALSE(m_wnd->GetDeleteButton()->IsEnabled());
}

TEST_F(LayersSelection, SelectionFromTheView)
{
    BuildWorld();
    // With everything closed, any node found open later was opened by the selection.
    m_tree->CollapseAll();
    Pump(3);
    m_recorder.events.clear();
    std::vector<CLayersItem> entries {ItemEntry(0, ITEM_ROAD, 1), ItemEntry(1, ITEM_LANDMASS, -1),
                                      ItemEntry(1, ITEM_DOOR_WINDOW, 1, ITEM_CLOSED_AREA, 3, ITEM_WALL, 0)};
    m_wnd->SetSelectedItems(&entries);
    Pump(6);
    // The view made this selection itself; an event would send its own choice back to it.
    EXPECT_EQ(m_recorder.Summary(), "") << "nothing is posted";
    EXPECT_EQ(SelectedCount(), 3);
    const wxTreeItemId door = Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3", "Walls", "AW0", "Openings", "AD1"});
    EXPECT_TRUE(m_tree->IsSelected(door));
    // Reaching the door means opening each level above it, from the isle down to its wall.
    EXPECT_TRUE(m_tree->IsExpanded(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3", "Walls", "AW0"})));
    EXPECT_TRUE(m_tree->IsExpanded(Node({"Canvas", "Roads"})));
    EXPECT_EQ(m_tree->GetFocusedItem(), door);
    // The current entry is the one sent, v0 included; it is not filled in from the door's node.
    EXPECT_EQ(Address(m_wnd->GetCurrentEntry()), "1/3:10/0:13/1:16/r5/v0") << "the last entry is the current one";
    EXPECT_TRUE(m_wnd->GetCopyButton()->IsEnabled());

    // A road at place 7 of a branch of three selects nothing; alone, it clears the selection.
    for (const char* name : {"C road 2", "C road 3"}) {
        CLayersItem road = ItemEntry(3, ITEM_ROAD, -1);
        road.SetItemName(name);
        m_wnd->AddSingleItemToTree(&road, true);
    }
    // False counts direct children alone: "C road" and the two just added. Place 7 is then surely
    // beyond the end.
    ASSERT_EQ(m_tree->GetChildrenCount(Node({"Canvas", "Landmasses", "Isle C", "Roads"}), false), 3u);
    std::vector<CLayersItem> beyond {ItemEntry(3, ITEM_ROAD, 7)};
    m_wnd->SetSelectedItems(&beyond);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_FALSE(m_wnd->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(m_wnd->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(m_wnd->GetCurrentEntry().GetItemType(), ITEM_NONE);

    // Place 7 of five roads and landmass -1 lead to no node and are passed over; the valid entry
    // between them is still selected.
    std::vector<CLayersItem> mixed {ItemEntry(0, ITEM_ROAD, 7), ItemEntry(0, ITEM_ROAD, 2), ItemEntry(-1, ITEM_ROAD, 0)};
    m_wnd->SetSelectedItems(&mixed);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(m_tree->IsSelected(Node({"Canvas", "Roads", "Road 2"})));
    Pump(4);
    EXPECT_EQ(m_recorder.Summary(), "");
}

TEST_F(LayersSelection, VisibilityFromTheView)
{
    BuildWorld();
    // Something has to be selected first, so that the checks at the end can show that the update
    // clears it.
    ClickLabel(Node({"Canvas", "Roads", "Road 1"}));
    std::vector<CLayersItem> changes;
    CLayersItem hall = ItemEntry(0, ITEM_CLOSED_AREA, 0);
    hall.SetVisible(false);
    changes.push_back(hall);
    CLayersItem grid = Overlay(LAYER_ROOT_GRID, 1, "", false);
    changes.push_back(grid);
    // Position -1 addresses the overlay root itself, position 1 above the second entry of the
    // Grid.
    CLayersItem border = Overlay(LAYER_ROOT_BORDER, -1, "Border", false);
    changes.push_back(border);
    // There is no road at place 12 of five. The entry must change nothing and must not keep the
    // others from being applied.
    CLayersItem missing = ItemEntry(0, ITEM_ROAD, 12);
    changes.push_back(missing);
    m_wnd->UpdateItemLayersVisibility(&changes);
    // Hiding the hall takes its walls and doors along, while the Grid update below touches the one
    // entry it names.
    EXPECT_EQ(Dump(Node({"Canvas", "Closed Areas"})), "Hall(0)\n  Walls(0)\n    W0(0)\n      Openings(0)\n        D0(0)\n"
                                                      "        D1(0)\n    W1(0)\n");
    EXPECT_EQ(Dump(Node({"Grid"})), "Grid 1(1)\nGrid 2(0)\n");
    EXPECT_EQ(m_tree->GetItemState(Node({"Border"})), 0);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(m_wnd->GetCurrentEntry().GetItemType(), ITEM_NONE);
    // The tree must not be left frozen after the update, or it would no longer repaint.
    EXPECT_FALSE(m_tree->IsFrozen());
}

TEST_F(LayersSelection, ExpandedStateRoundTrip)
{
    BuildWorld();
    m_tree->CollapseAll();
    m_tree->Expand(Node({"Canvas"}));
    m_tree->Expand(Node({"Canvas", "Roads"}));
    const std::vector<bool> state = m_wnd->GetTreeExpandedState();
    // Opening everything in between means that restoring has to close nodes too, not just open the
    // saved ones.
    m_tree->ExpandAll();
    m_wnd->SetTreeExpandedState(state);
    EXPECT_TRUE(m_tree->IsExpanded(Node({"Canvas", "Roads"})));
    EXPECT_FALSE(m_tree->IsExpanded(Node({"Canvas", "Labels"})));
    // The state is a plain row of flags without names, so it fits a tree of the same shape, as
    // here.
    EXPECT_EQ(m_wnd->GetTreeExpandedState(), state);
}

} // namespace
