// The layers tree's shape and addressing, filling, removal and names.
#include "LayersTestSupport.h"

#include <algorithm>
#include <functional>

#include "app/DocVars.h"
#include "frame/MainFrameEvents.h"
#include "items/core/parent/ParentItem.h"

namespace {

using LayersStructure = LayersFixture;

// Dump prints the nodes below the hidden root as label(eye), with "-" for a node that has no eye
// image, so "Canvas(-)" also shows that a canvas node made here gets no eye. Asking a second time
// has to return the same node, not add another.
TEST_F(LayersStructure, CanvasRootIsMadeOnlyInAnEmptyTree)
{
    const wxTreeItemId canvas = m_wnd->GetCanvasTreeRoot();
    ASSERT_TRUE(canvas.IsOk());
    EXPECT_EQ(Dump(), "Canvas(-)\n") << "the hidden root holds an eyeless Canvas node";
    EXPECT_EQ(m_wnd->GetCanvasTreeRoot(), canvas);

    // With the tree emptied, the Grid root comes first. The top level is then no longer empty, so
    // asking for the canvas gives an invalid id and leaves Grid as the sole node.
    m_wnd->ClearTree(true);
    m_wnd->GetOverlayTreeRoot(LAYER_ROOT_GRID, 1);
    EXPECT_FALSE(m_wnd->GetCanvasTreeRoot().IsOk());
    EXPECT_EQ(Dump(), "Grid(1)\n") << "nothing made beside the overlay roots";
    // The value 6 names no overlay root. The call answers with an invalid id, so a caller has to
    // check IsOk before using what it gets.
    EXPECT_FALSE(m_wnd->GetOverlayTreeRoot(LayerRoot(6), 1).IsOk());
}

// An overlay root takes its eye from the entry that causes it to be made, and later entries leave
// it alone. Grid 1 is hidden, so Grid starts at 0 and stays at 0 even after the visible Grid 2 is
// added below it.
TEST_F(LayersStructure, OverlayRootsAndEntries)
{
    m_wnd->GetCanvasTreeRoot();
    CLayersItem projection = Overlay(LAYER_ROOT_PROJECTION, 0, "Projection 1");
    m_wnd->AddOverlayToTree(&projection);
    CLayersItem grid = Overlay(LAYER_ROOT_GRID, 0, "Grid 1", false);
    m_wnd->AddOverlayToTree(&grid);
    // The eye passed here, 1, counts when the root has to be made. Grid already exists with eye 0
    // from the hidden entry, so this call just finds it.
    const wxTreeItemId gridRoot = m_wnd->GetOverlayTreeRoot(LAYER_ROOT_GRID, 1);
    EXPECT_EQ(m_tree->GetItemState(gridRoot), 0) << "an existing root keeps its eye";
    CLayersItem second = Overlay(LAYER_ROOT_GRID, 1, "Grid 2");
    m_wnd->AddOverlayToTree(&second);
    EXPECT_EQ(Dump(), "Canvas(-)\nProjection(1)\nGrid(0)\n  Grid 1(0)\n  Grid 2(1)\n")
        << "a projection entry only makes its root";
}

// The place of a new branch depends on the fixed table of kinds, not on the order of the calls.
// Labels goes in first, Regions lands before it, Rivers between the two, Legends after Labels and
// Landmasses in front.
TEST_F(LayersStructure, BranchesStandInTableOrder)
{
    const wxTreeItemId canvas = m_wnd->GetCanvasTreeRoot();
    m_wnd->InsertBranch(ITEM_LABEL, canvas);
    m_wnd->InsertBranch(ITEM_REGION, canvas);
    EXPECT_EQ(Labels(canvas), "Regions,Labels") << "no earlier row present: first child";
    m_wnd->InsertBranch(ITEM_RIVER, canvas);
    m_wnd->InsertBranch(ITEM_LEGEND, canvas);
    m_wnd->InsertBranch(ITEM_LANDMASS, canvas);
    EXPECT_EQ(Labels(canvas), "Landmasses,Regions,Rivers,Labels,Legends");
    EXPECT_EQ(m_tree->GetItemState(m_wnd->GetBranchFromItemType(canvas, ITEM_RIVER)), 0) << "a new branch is hidden";
    EXPECT_EQ(m_wnd->GetBranchNameFromType(ITEM_GUIDELINE), "Invalid");
    EXPECT_EQ(m_wnd->GetBranchNameFromType(ITEM_DOOR_WINDOW), "Openings");
    EXPECT_FALSE(m_wnd->GetBranchFromItemType(canvas, ITEM_ROAD).IsOk());
    // An invalid parent is accepted and gives an invalid id, the same answer as for a kind with no
    // branch, so lookups can be chained before one check at the end.
    EXPECT_FALSE(m_wnd->GetBranchFromItemType(wxTreeItemId(), ITEM_ROAD).IsOk());
    std::vector<wxTreeItemId> children;
    m_wnd->GetChildren(m_wnd->GetBranchFromItemType(canvas, ITEM_RIVER), &children);
    EXPECT_TRUE(children.empty());
}

// The first landmass made is the base one: its items hang directly below Canvas and it gets no
// node of its own. The later ones are listed under Landmasses, which stands before Roads although
// the roads were added to the map first.
TEST_F(LayersStructure, RebuildShowsTheMapInListOrder)
{
    CLandmassItem* base = Landmass("Base");
    Add(base, Child(ITEM_ROAD, "Road 0"));
    Add(base, Child(ITEM_ROAD, "Road 1"));
    CLandmassItem* isle = Landmass("Isle");
    CItem* room = Add(isle, Child(ITEM_CLOSED_AREA, "Room"));
    Add(room, Child(ITEM_WALL, "W0"));
    Add(room, Child(ITEM_WALL, "W1", false));
    Rebuild();
    // Walls shows 1 although W1, its last entry, is hidden, because W0 still shows. Hidden items
    // keep their line in the tree and differ just in the eye.
    EXPECT_EQ(Dump(), "Canvas(1)\n"
                      "  Landmasses(1)\n"
                      "    Isle(1)\n"
                      "      Closed Areas(1)\n"
                      "        Room(1)\n"
                      "          Walls(1)\n"
                      "            W0(1)\n"
                      "            W1(0)\n"
                      "  Roads(1)\n"
                      "    Road 0(1)\n"
                      "    Road 1(1)\n");
    // A branch shows the eye of the entry added last. Rebuilding again gives the same tree.
    Rebuild();
    EXPECT_EQ(Labels(Node({"Canvas"})), "Landmasses,Roads");
}

// Checks the way back from a node to its entry. Other tests and the drag code of the window depend
// on positions counted among siblings of one kind, so a branch inserted in the wrong place or a
// miscounted sibling shows up here as a changed number.
TEST_F(LayersStructure, AddressesOfNodes)
{
    BuildWorld();
    struct Case {
        std::vector<const char*> path;
        const char* address;
    };
    // An address reads landmass / parent position:kind / second parent position:kind / item
    // position:kind / root / eye. A position of -1 at the item means a branch, not an entry: Roads
    // is "-1:7" while Label 2 is "2:33". Map nodes below Canvas carry root 5 and Canvas itself
    // root 0. The eye stays at v0 even for shown nodes, so it can't be read from such an entry.
    const Case cases[] = {
        {{"Canvas"}, "0/-1:0/-1:0/-1:2/r0/v0"},
        {{"Canvas", "Landmasses"}, "1/-1:0/-1:0/-1:2/r5/v0"},
        {{"Canvas", "Landmasses", "Isle B"}, "2/-1:0/-1:0/0:2/r5/v0"},
        {{"Canvas", "Labels", "Label 2"}, "0/-1:0/-1:0/2:33/r5/v0"},
        {{"Canvas", "Roads"}, "0/-1:0/-1:0/-1:7/r5/v0"},
        {{"Canvas", "Closed Areas", "Hall", "Walls"}, "0/0:10/-1:0/-1:13/r5/v0"},
        {{"Canvas", "Closed Areas", "Hall", "Walls", "W0", "Openings"}, "0/0:10/0:13/-1:16/r5/v0"},
        {{"Canvas", "Closed Areas", "Hall", "Walls", "W1"}, "0/0:10/-1:0/1:13/r5/v0"},
        // the second door under the first wall of the fourth closed area of landmass 1
        {{"Canvas", "Landmasses", "Isle A", "Closed Areas", "A3", "Walls", "AW0", "Openings", "AD1"},
         "1/3:10/0:13/1:16/r5/v0"},
        {{"Canvas", "Landmasses", "Isle A", "Regions"}, "1/-1:0/-1:0/-1:3/r5/v0"},
        {{"Grid"}, "0/-1:0/-1:0/-1:0/r1/v0"},
        {{"Grid", "Grid 2"}, "0/-1:0/-1:0/1:0/r1/v0"},
        {{"Shorelines", "Shoreline 1"}, "0/-1:0/-1:0/0:0/r3/v0"},
        {{"Border"}, "0/-1:0/-1:0/-1:0/r4/v0"},
    };
    // Node takes an initializer list, which can't be built from a stored vector, so the path is
    // walked here label by label from the hidden root.
    for (const Case& c : cases) {
        wxTreeItemId node = m_tree->GetRootItem();
        for (const char* label : c.path)
            node = m_tree->FindItemFromText(node, label);
        ASSERT_TRUE(node.IsOk()) << c.path.back();
        EXPECT_EQ(Address(EntryOf(node)), c.address) << c.path.back();
    }
    // Branches and overlay roots answer NONE; entries answer with their kind. Code that acts on a
    // selected node can therefore tell a heading from something that can be moved or deleted.
    EXPECT_EQ(m_wnd->FindSelectedItemType(Node({"Canvas", "Roads"})), ITEM_NONE);
    EXPECT_EQ(m_wnd->FindSelectedItemType(Node({"Canvas", "Landmasses", "Isle A"})), ITEM_LANDMASS);
    EXPECT_EQ(m_wnd->FindSelectedItemType(Node({"Canvas", "Roads", "Road 1"})), ITEM_ROAD);
    EXPECT_EQ(m_wnd->FindSelectedOverlayType(Node({"Grid"})), LAYER_ROOT_NONE);
    EXPECT_EQ(m_wnd->FindSelectedOverlayType(Node({"Grid", "Grid 1"})), LAYER_ROOT_GRID);
    EXPECT_EQ(m_wnd->FindSelectedOverlayType(Node({"Shorelines", "Shoreline 1"})), LAYER_ROOT_SHORELINES);
    // A node the caller's entry is left alone for: no parent.
    CLayersItem untouched;
    untouched.SetItemName("keep");
    m_wnd->GetItemParentage(m_tree->GetRootItem(), &untouched);
    EXPECT_EQ(Address(untouched), Address(CLayersItem()));
}

// Roles come from places, not from the labels of the items above: rooms named like branch or
// overlay roots keep their branches as branches.
TEST_F(LayersStructure, RolesComeFromPlacesNotNames)
{
    // The rooms and walls are named Stairs, Grid and Shorelines, which are also labels of a branch
    // and of overlay roots. Looking up a role by the label of an ancestor would give wrong answers
    // for the nodes below them.
    CLandmassItem* base = Landmass("Base");
    CItem* stairsRoom = Add(base, Child(ITEM_CLOSED_AREA, "Stairs"));
    Add(stairsRoom, Child(ITEM_WALL, "Grid"));
    CItem* gridRoom = Add(base, Child(ITEM_CLOSED_AREA, "Grid"));
    CItem* wall = Add(gridRoom, Child(ITEM_WALL, "Shorelines"));
    Add(wall, Child(ITEM_DOOR_WINDOW, "Door"));
    Add(base, Child(ITEM_STAIRS, "Steps"));
    Rebuild();
    const wxTreeItemId walls = Node({"Canvas", "Closed Areas", "Stairs", "Walls"});
    ASSERT_TRUE(walls.IsOk());
    EXPECT_EQ(m_wnd->FindSelectedItemType(walls), ITEM_NONE) << "a branch below a room named Stairs";
    EXPECT_EQ(m_wnd->FindSelectedItemType(Node({"Canvas", "Closed Areas", "Stairs", "Walls", "Grid"})), ITEM_WALL);
    const wxTreeItemId openings = Node({"Canvas", "Closed Areas", "Grid", "Walls", "Shorelines", "Openings"});
    EXPECT_EQ(m_wnd->FindSelectedOverlayType(Node({"Canvas", "Closed Areas", "Grid", "Walls"})), LAYER_ROOT_NONE);
    EXPECT_EQ(m_wnd->FindSelectedOverlayType(Node({"Canvas", "Closed Areas", "Grid", "Walls", "Shorelines"})),
              LAYER_ROOT_NONE);
    // The room named Grid is the second closed area of the base landmass, hence 1:10. Its wall is
    // the first, hence 0:13, and Openings is a branch, hence -1:16. The root stays 5, so the names
    // Grid and Shorelines do not turn it into an overlay.
    EXPECT_EQ(Address(EntryOf(openings)), "0/1:10/0:13/-1:16/r5/v0");
    EXPECT_EQ(Address(EntryOf(walls)), "0/0:10/-1:0/-1:13/r5/v0");

    // Stairs dropped on that Walls branch: a drop on a branch of walls, refused; a role taken from
    // the room's name would have put the stairs among the room's branches.
    m_tree->ExpandAll();
    const std::string before = Dump();
    // DragEntries empties the recorder just before the drag starts, so an order event found
    // afterwards can come just from the drop. A change of parent would be noted by the handler
    // installed in SetUp.
    DragEntries({ItemEntry(0, ITEM_STAIRS, 0)}, Node({"Canvas", "Stairs", "Steps"}), walls);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(m_recorder.Of(UWM_LAYERS_ORDER_CHANGE).empty());
    EXPECT_TRUE(m_parentChanges.empty());
}

// ---------------------------------------------------------------- adding

TEST_F(LayersStructure, FeaturesGoToTheirPlaceOtherKindsLast)
{
    // Position -1 appends, so the five features end up in the order they were made, and the first
    // of them also brings its Features branch into being.
    m_wnd->GetCanvasTreeRoot();
    for (int i = 0; i < 5; ++i) {
        CLayersItem feature = ItemEntry(0, ITEM_FEATURE, -1);
        feature.SetItemName(wxString::Format("F%d", i));
        m_wnd->AddSingleItemToTree(&feature, true);
    }
    const wxTreeItemId features = Node({"Canvas", "Features"});
    struct Case {
        int position;
        const char* name;
        const char* order;
    };
    // The cases build on each other, so their order matters. After "first" the list has six
    // entries, and position 2 puts "third" behind first and F0. Position 9 is past the seven
    // entries then present and falls back to the end, like -1.
    const Case cases[] = {
        {0, "first", "first,F0,F1,F2,F3,F4"},
        {2, "third", "first,F0,third,F1,F2,F3,F4"},
        {9, "beyond", "first,F0,third,F1,F2,F3,F4,beyond"},
        {-1, "end", "first,F0,third,F1,F2,F3,F4,beyond,end"},
    };
    for (const Case& c : cases) {
        CLayersItem feature = ItemEntry(0, ITEM_FEATURE, c.position);
        feature.SetItemName(c.name);
        m_wnd->AddSingleItemToTree(&feature, false);
        EXPECT_EQ(Labels(features), c.order) << c.position;
    }
    for (const char* name : {"Road A", "Road B"}) {
        CLayersItem road = ItemEntry(0, ITEM_ROAD, 0);
        road.SetItemName(name);
        m_wnd->AddSingleItemToTree(&road, true);
    }
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "Road A,Road B") << "a road at position 0 is still appended";
    // Freezes are counted in wxWidgets, so one Freeze without its Thaw would leave the tree
    // undrawn. This checks the balance after adding with the second argument both true and false.
    EXPECT_FALSE(m_tree->IsFrozen());
    // An entry whose container is missing makes nothing.
    CLayersItem lost = ItemEntry(4, ITEM_ROAD, 0);
    lost.SetItemName("lost");
    m_wnd->AddSingleItemToTree(&lost, true);
    // Neither landmass 4 nor closed area 0 of the base is in the tree. The final check shows that
    // no half-built path, such as an empty Closed Areas branch, is left behind. It also shows
    // Roads ahead of Features, although Features was made first.
    CLayersItem lostParent = ItemEntry(0, ITEM_WALL, 0, ITEM_CLOSED_AREA, 0);
    m_wnd->AddSingleItemToTree(&lostParent, true);
    EXPECT_EQ(Labels(Node({"Canvas"})), "Roads,Features");
}

// Follows a branch's eye through its whole life: when it is made, when more entries join it, and
// when entries are hidden or shown later from the view.
TEST_F(LayersStructure, EyesOfAddedEntriesAndBranches)
{
    m_wnd->GetCanvasTreeRoot();
    CLayersItem road = ItemEntry(0, ITEM_ROAD, -1);
    road.SetItemName("shown");
    road.SetVisible(true);
    m_wnd->AddSingleItemToTree(&road, true);
    EXPECT_EQ(Dump(), "Canvas(-)\n  Roads(1)\n    shown(1)\n");
    road.SetItemName("hidden");
    road.SetVisible(false);
    m_wnd->AddSingleItemToTree(&road, true);
    EXPECT_EQ(Dump(), "Canvas(-)\n  Roads(1)\n    shown(1)\n    hidden(0)\n")
        << "the branch shows while any of its entries shows";

    // A landmass is addressed by its landmass position alone and keeps item position -1. The
    // number 1 stands for the first node under Landmasses, because 0 is the base landmass.
    CLayersItem landmass = ItemEntry(1, ITEM_LANDMASS, -1);
    landmass.SetItemName("Shown isle");
    landmass.SetVisible(true);
    m_wnd->AddSingleItemToTree(&landmass, true);
    landmass.SetItemName("Hidden isle");
    landmass.SetVisible(false);
    m_wnd->AddSingleItemToTree(&landmass, true);
    EXPECT_EQ(Dump(Node({"Canvas"})), "Landmasses(1)\n  Shown isle(1)\n  Hidden isle(0)\nRoads(1)\n  shown(1)\n  hidden(0)\n")
        << "a hidden landmass leaves the Landmasses eye";

    // A branch of hidden entries only is hidden; its eye follows the entries as they change.
    CLayersItem lake = ItemEntry(0, ITEM_WATER, -1);
    lake.SetItemName("dry");
    lake.SetVisible(false);
    m_wnd->AddSingleItemToTree(&lake, true);
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Water"})), 0);
    // Position 0 is the road "shown" and position 1 the road "hidden". Hiding the first leaves
    // both at 0 and the branch follows to 0; showing the second brings the branch back to 1
    // although the first stays hidden.
    std::vector<CLayersItem> hideShown {ItemEntry(0, ITEM_ROAD, 0)};
    hideShown[0].SetVisible(false);
    m_wnd->UpdateItemLayersVisibility(&hideShown);
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Roads"})), 0) << "its last shown entry hidden from the view";
    std::vector<CLayersItem> showHidden {ItemEntry(0, ITEM_ROAD, 1)};
    showHidden[0].SetVisible(true);
    m_wnd->UpdateItemLayersVisibility(&showHidden);
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Roads"})), 1);

    // Many entries under one freeze.
    std::vector<CLayersItem> many;
    for (const char* name : {"L1", "L2"}) {
        // Landmass 2 is the second node under Landmasses, "Hidden isle". It has no Labels branch
        // yet, so the first label makes one and the second joins it.
        CLayersItem label = ItemEntry(2, ITEM_LABEL, -1);
        label.SetItemName(name);
        label.SetVisible(true);
        many.push_back(label);
    }
    m_wnd->AddItemsToTree(&many);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Hidden isle", "Labels"})), "L1,L2");
    EXPECT_FALSE(m_tree->IsFrozen());
}

// A landmass entry named like the canvas: further landmasses stay under Landmasses (so later
// landmass positions keep addressing the right nodes); only an entry without a landmass position
// goes to the top level.
TEST_F(LayersStructure, ALandmassNamedCanvasStaysInItsBranch)
{
    // Base gets no node under Landmasses, so the isle named Canvas is landmass 1 and Second is
    // landmass 2. A new landmass placed outside this branch would shift what later positions point
    // to.
    CLandmassItem* base = Landmass("Base");
    Landmass("Canvas");
    CLandmassItem* second = Landmass("Second");
    Add(second, Child(ITEM_ROAD, "R"));
    (void)base;
    Rebuild();
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Canvas,Second");

    CLayersItem added = ItemEntry(3, ITEM_LANDMASS, -1);
    added.SetItemName("Canvas");
    m_wnd->AddSingleItemToTree(&added, true);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Canvas,Second,Canvas");
    // Hiding landmass 2 reaches "Second".
    std::vector<CLayersItem> hide {ItemEntry(2, ITEM_LANDMASS, -1)};
    // ItemEntry sets no eye, so this relies on a fresh entry being hidden. Hiding a landmass
    // reaches down to its contents, which is why road R must read 0 as well.
    m_wnd->UpdateItemLayersVisibility(&hide);
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Landmasses", "Second"})), 0);
    EXPECT_EQ(m_tree->GetItemState(Node({"Canvas", "Landmasses", "Second", "Roads", "R"})), 0);

    CLayersItem top = ItemEntry(-1, ITEM_LANDMASS, -1);
    top.SetItemName("Canvas");
    m_wnd->AddSingleItemToTree(&top, true);
    EXPECT_EQ(Labels(m_tree->GetRootItem()), "Canvas,Canvas");
}

// ---------------------------------------------------------------- removing

TEST_F(LayersStructure, RemovingEntriesPrunesEmptiedBranches)
{
    // Removal works by position, so after a deletion the siblings behind it move up by one. The
    // entries below are ordered with that in mind.
    BuildWorld();
    CLayersItem pool = ItemEntry(2, ITEM_POOL, 0);
    m_wnd->DeleteSingleItemFromTree(&pool);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle B"})), "") << "the emptied Pools branch goes";

    // D1 is listed before D0. If D0 went first, D1 would become position 0 and the address with
    // position 1 would find nothing. The last entry names a tenth road that does not exist; it is
    // skipped and the five roads stay. W0 loses its emptied Openings branch but remains itself.
    std::vector<CLayersItem> doors {ItemEntry(0, ITEM_DOOR_WINDOW, 1, ITEM_CLOSED_AREA, 0, ITEM_WALL, 0),
                                    ItemEntry(0, ITEM_DOOR_WINDOW, 0, ITEM_CLOSED_AREA, 0, ITEM_WALL, 0),
                                    ItemEntry(0, ITEM_ROAD, 9)};
    m_wnd->DeleteItemsFromTree(&doors);
    EXPECT_EQ(Labels(Node({"Canvas", "Closed Areas", "Hall", "Walls", "W0"})), "");
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "Road 0,Road 1,Road 2,Road 3,Road 4");
    EXPECT_FALSE(m_tree->IsFrozen());
    EXPECT_FALSE(m_wnd->IsUpdating());

    // Overlays go by name with their entries; root type 0 removes nothing.
    CLayersItem grid = Overlay(LAYER_ROOT_GRID, -1, "Grid");
    m_wnd->DeleteSingleItemFromTree(&grid);
    CLayersItem canvasEntry = ItemEntry(0, ITEM_LANDMASS, -1);
    canvasEntry.SetRootType(LAYER_ROOT_CANVAS);
    canvasEntry.SetItemName("Canvas");
    m_wnd->DeleteSingleItemFromTree(&canvasEntry);
    EXPECT_EQ(Labels(m_tree->GetRootItem()), "Canvas,Shorelines,Projection,Border");

    // Counts down from 3 so that the remaining landmasses keep their positions. Going up from 1,
    // the second step would remove what had been landmass 3 and the third would find nothing.
    for (int landmass = 3; landmass >= 1; --landmass) {
        CLayersItem entry = ItemEntry(landmass, ITEM_LANDMASS, -1);
        m_wnd->DeleteSingleItemFromTree(&entry);
    }
    EXPECT_EQ(Labels(Node({"Canvas"})), "Closed Areas,Roads,Labels") << "the last landmass takes its branch";
}

TEST_F(LayersStructure, ClearChildrenRepopulateAndRename)
{
    BuildWorld();
    // With item kind NONE the entry names a container by its parent fields, here closed area 0 of
    // the base landmass. Its Walls branch and what lies below go, while Hall itself stays.
    CLayersItem hall = ItemEntry(0, ITEM_NONE, -1, ITEM_CLOSED_AREA, 0);
    m_wnd->ClearChildren(&hall);
    EXPECT_EQ(Labels(Node({"Canvas", "Closed Areas", "Hall"})), "");
    EXPECT_EQ(m_wnd->GetCurrentEntry().GetItemType(), ITEM_NONE);

    std::vector<CLayersItem> roads;
    for (const char* name : {"New 0", "New 1"}) {
        CLayersItem road = ItemEntry(0, ITEM_ROAD, -1);
        road.SetItemName(name);
        road.SetVisible(false);
        roads.push_back(road);
    }
    // Repopulating replaces the contents instead of adding to them: five roads become two. The
    // Grid root further down behaves the same way, with two entries giving way to "G".
    m_wnd->RepopulateSubBranch(roads.data(), int(roads.size()));
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "New 0,New 1");
    m_wnd->RepopulateSubBranch(roads.data(), 0);
    EXPECT_EQ(Labels(Node({"Canvas", "Roads"})), "New 0,New 1") << "no entries: nothing read";
    std::vector<CLayersItem> grids {Overlay(LAYER_ROOT_GRID, 0, "G")};
    m_wnd->RepopulateSubBranch(grids.data(), 1);
    EXPECT_EQ(Labels(Node({"Grid"})), "G");
    EXPECT_FALSE(m_wnd->IsUpdating());

    // The entry carries the address of the node and the new text together. Landmass 1, closed area
    // 2 is the node "A2", so its neighbours A1 and A3 must keep their names.
    CLayersItem rename = ItemEntry(1, ITEM_CLOSED_AREA, 2);
    rename.SetItemName("Renamed");
    m_wnd->ChangeItemName(&rename);
    CLayersItem isle = ItemEntry(3, ITEM_LANDMASS, -1);
    isle.SetItemName("Isle Z");
    m_wnd->ChangeItemName(&isle);
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses"})), "Isle A,Isle B,Isle Z");
    EXPECT_EQ(Labels(Node({"Canvas", "Landmasses", "Isle A", "Closed Areas"})), "A0,A1,Renamed,A3");
}

// ---------------------------------------------------------------- names

TEST_F(LayersStructure, EditNameCutsByMeasuredWidth)
{
    // EditName shortens a name to the window's width less the entry's indentation and a further 20
    // pixels. The test recomputes the cut from the measured text, so it holds for whatever font is
    // in use.
    m_wnd->GetCanvasTreeRoot();
    const wxString name = "The Long Winding Road Of The North Kings";   // 40 characters
    ASSERT_EQ(name.length(), 40u);
    CLayersItem entry = ItemEntry(0, ITEM_ROAD, 0);
    entry.SetItemName(name);
    const int measured = m_wnd->GetTextExtent(name).x;
    ASSERT_GT(measured, 300 - 90 - 20) << "the name must not fit";
    // The room worked out below allows nothing for a vertical scroll bar, so the sums hold just
    // while the tree has none.
    ASSERT_FALSE(m_tree->HasScrollbar(wxVERTICAL));

    struct Case {
        int width;
        int indent;   // of the entry
    };
    for (const Case c : {Case {300, 90}, Case {100, 90}}) {
        m_wnd->SetSize(c.width, 700);
        // With width 300 the room is 300 - 90 - 20 = 190. If the 40 characters measured 280
        // pixels, the average would be 7, so 27 fit; four are given up for the dots and 23 are
        // kept. With width 100 the room is -10, and the lower bound of 0 leaves the dots alone.
        const int room = c.width - c.indent - 20;
        const int average = measured / 40;
        const int fits = room / average;
        const int keep = std::max(0, fits > 4 ? fits - 4 : fits);
        EXPECT_EQ(m_wnd->EditName(entry), name.Left(size_t(keep)) + "...") << c.width;
    }
    EXPECT_EQ(m_wnd->EditName(entry), "...") << "narrower than the indentation";

    // The indentation follows the address: a landmass keeps 60, a grandchild of landmass 1 210.
    m_wnd->SetSize(320, 700);
    const wxString shortName = "Hall";
    const int shortWidth = m_wnd->GetTextExtent(shortName).x;
    CLayersItem deep = ItemEntry(1, ITEM_DOOR_WINDOW, 0, ITEM_CLOSED_AREA, 0, ITEM_WALL, 0);
    deep.SetItemName(shortName);
    // At 210 + 20 + the text's width the name fits exactly and stays whole; one pixel less and it
    // is cut. This pins both the indentation of a nested door and the inclusive limit.
    m_wnd->SetSize(210 + 20 + shortWidth, 700);
    EXPECT_EQ(m_wnd->EditName(deep), shortName);
    m_wnd->SetSize(210 + 20 + shortWidth - 1, 700);
    EXPECT_TRUE(m_wnd->EditName(deep).EndsWith("...")) << m_wnd->EditName(deep);

    // Line feeds leave the label but count in width and length; an empty name stays empty.
    m_wnd->SetSize(320, 700);
    CLayersItem twoLines = ItemEntry(0, ITEM_LABEL, 0);
    twoLines.SetItemName("North\nRoad");
    EXPECT_EQ(m_wnd->EditName(twoLines), "NorthRoad");
    twoLines.SetItemName("");
    EXPECT_EQ(m_wnd->EditName(twoLines), "");
}

// Names that fit by their characters' widths are not measured whole: at the room of their
// measured width each stays whole, a pixel less and each is cut, whatever pairs it holds.
TEST_F(LayersStructure, LabelsAreCutByTheirWholeMeasuredWidth)
{
    m_wnd->GetCanvasTreeRoot();
    m_wnd->SetSize(320, 700);
    ASSERT_FALSE(m_tree->HasScrollbar(wxVERTICAL));
    CLayersItem entry = ItemEntry(0, ITEM_ROAD, 0);   // kept free at its left: 90
    // The samples hold kerning pairs, possible ligatures, runs of spaces, a tab and a letter
    // outside ASCII. For such text the sum of single character widths can differ from the width of
    // the whole string, and that whole width is what decides the cut.
    for (const char* text : {"AVAVAVAVAVAV", "WAWA To Ty Yo LT", "office fiflffi", "iiiiiiiiiiiiiiii",
                             "MMMMMMMMMM", "Road number 9999", "a b  c   d", "~!@#$%^&*()_+{}|:\"<>?", "x",
                             "Ta Te Vo Wa P. F, r.", "0123456789 ...", "Zürich Fjord", "Two\tTabs"}) {
        // The literals are decoded as UTF-8 explicitly, because a plain conversion would depend on
        // the locale of the machine running the test.
        const wxString name = wxString::FromUTF8(text);
        entry.SetItemName(name);
        const int measured = m_wnd->GetTextExtent(name).x;
        m_wnd->SetSize(90 + 20 + measured, 700);
        EXPECT_EQ(m_wnd->EditName(entry), name) << text;
        m_wnd->SetSize(90 + 20 + measured - 1, 700);
        EXPECT_TRUE(m_wnd->EditName(entry).EndsWith("...")) << text << ": " << m_wnd->EditName(entry);
    }
}

// The eyes of nodes in collapsed branches are held by the tree until their branch opens; the
// rebuilt tree reads exactly as one whose every eye went to the toolkit at once, and each held
// eye is on screen, clickable, once its branch is open.
TEST_F(LayersStructure, HeldEyesReadAsTheTreeFilledAtOnce)
{
    // The map mixes shown and hidden items at several depths, a label with a line feed, one with
    // non-Latin text and a name too long for the window, so the two ways of filling are compared
    // on unlike nodes.
    CLandmassItem* base = Landmass("Base");
    for (int i = 0; i < 4; ++i)
        Add(base, Child(ITEM_ROAD, wxString::Format("Road %d", i), i != 2));
    Add(base, Child(ITEM_LABEL, "North\nRoad"));
    Add(base, Child(ITEM_LABEL, wxString::FromUTF8("東の道 Zürich"), false));
    Add(base, Child(ITEM_ROAD, "A Very Long Road Name That Never Fits In This Window"));
    CItem* hall = Add(base, Child(ITEM_CLOSED_AREA, "Hall"));
    CItem* w0 = Add(hall, Child(ITEM_WALL, "W0", false));
    Add(w0, Child(ITEM_DOOR_WINDOW, "D0"));
    Add(w0, Child(ITEM_DOOR_WINDOW, "D1", false));
    Add(hall, Child(ITEM_WALL, "W1"));
    CLandmassItem* hidden = Landmass("Hidden Isle", false);
    Add(hidden, Child(ITEM_REGION, "Reg", false));
    CItem* room = Add(hidden, Child(ITEM_CLOSED_AREA, "Room"));
    Add(Add(room, Child(ITEM_WALL, "RW")), Child(ITEM_DOOR_WINDOW, "RD"));
    CLandmassItem* isle = Landmass("Isle");
    Add(isle, Child(ITEM_POOL, "Pool"));
    m_wnd->SetSize(240, 700);

    // Builds the reference first, with holding switched off. Rebuild clears the tree and refills
    // it from the landmasses alone, so the overlays have to be added again after each rebuild in
    // this test.
    m_tree->SetDeferHiddenStates(false);
    Rebuild();
    AddOverlays();
    const std::string atOnce = Dump();
    ASSERT_NE(atOnce.find("Road 2(0)"), std::string::npos) << atOnce;
    ASSERT_NE(atOnce.find("..."), std::string::npos) << "a label is cut:\n" << atOnce;
    EXPECT_EQ(m_tree->GetDeferredStateCount(), 0u);

    m_tree->SetDeferHiddenStates(true);
    Rebuild();
    AddOverlays();
    EXPECT_GT(m_tree->GetDeferredStateCount(), 20u);
    // Reading an eye must give the held value while its branch is closed. Otherwise this dump
    // would differ from the reference, although nothing has been opened yet.
    EXPECT_EQ(Dump(), atOnce);

    // A held eye toggles and reads back; a deleted branch takes its held eyes with it.
    const wxTreeItemId w1 = Node({"Canvas", "Closed Areas", "Hall", "Walls", "W1"});
    ASSERT_TRUE(w1.IsOk());
    // NEXT steps to the following state image, and there are two, so 1 becomes 0 and a second step
    // returns to 1. The step has to start from the held value.
    m_tree->SetItemState(w1, wxTREE_ITEMSTATE_NEXT);
    EXPECT_EQ(m_tree->GetItemState(w1), 0);
    m_tree->SetItemState(w1, wxTREE_ITEMSTATE_NEXT);
    EXPECT_EQ(m_tree->GetItemState(w1), 1);
    const size_t held = m_tree->GetDeferredStateCount();
    m_tree->Delete(Node({"Canvas", "Landmasses", "Isle", "Pools"}));   // the branch and "Pool"
    // Both Pools and its one entry lie below closed nodes, so two held eyes go with them. A count
    // left behind would mean eyes kept for deleted nodes.
    EXPECT_EQ(m_tree->GetDeferredStateCount(), held - 2);
    // The deletion above changed the tree, so both fillings are made afresh and the comparison
    // after opening starts from equal contents.
    m_tree->SetDeferHiddenStates(false);
    Rebuild();
    AddOverlays();
    const std::string reference = Dump();
    m_tree->SetDeferHiddenStates(true);
    Rebuild();
    AddOverlays();

    // Opening one branch hands its children their eyes; opening all leaves none held.
    const wxTreeItemId roads = Node({"Canvas", "Roads"});
    const size_t before = m_tree->GetDeferredStateCount();
    m_tree->Expand(Node({"Canvas"}));
    m_tree->Expand(roads);
    // Passing false counts direct children. Canvas has four branches and Roads five entries, so
    // nine eyes are handed over; the entries below the other three branches stay held.
    EXPECT_EQ(m_tree->GetDeferredStateCount(), before - m_tree->GetChildrenCount(Node({"Canvas"}), false) -
                                                   m_tree->GetChildrenCount(roads, false));
    m_tree->ExpandAll();
    EXPECT_EQ(m_tree->GetDeferredStateCount(), 0u);
    EXPECT_EQ(Dump(), reference);
    Pump(5);
    const wxTreeItemId door = Node({"Canvas", "Closed Areas", "Hall", "Walls", "W0", "Openings", "D1"});
    ASSERT_TRUE(door.IsOk()) << reference;
    ASSERT_EQ(m_tree->GetItemState(door), 0);
    // EyePoint finds the eye by hit testing along the row, so it works just when the image is
    // really drawn there. D1 was hidden on the map, and the click must turn its 0 into 1.
    Click(m_tree, EyePoint(door));
    Pump(5);
    EXPECT_EQ(m_tree->GetItemState(door), 1) << "a click on the eye opens it";

    m_wnd->ClearTree(false);
    EXPECT_EQ(m_tree->GetDeferredStateCount(), 0u);
}

// A cut label has lost the rest of its text, so widening the window needs the full name from
// outside. The provider is asked with the entry's address and returns that name.
TEST_F(LayersStructure, WideningRecutsLabelsFromTheFullName)
{
    const wxString longName = "A Very Long Road Name That Never Fits Here";
    CLandmassItem* base = Landmass("Base");
    Add(base, Child(ITEM_ROAD, longName));
    Add(base, Child(ITEM_ROAD, "Short"));
    m_wnd->SetSize(180, 700);
    Rebuild();
    const wxTreeItemId road = Node({"Canvas", "Roads"});
    ASSERT_TRUE(road.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId cut = m_tree->GetFirstChild(road, cookie);
    ASSERT_TRUE(m_tree->GetItemText(cut).EndsWith("...")) << m_tree->GetItemText(cut);
    std::vector<std::string> asked;
    m_wnd->SetFullNameProvider([&](CLayersItem entry) {
        asked.push_back(Address(entry));
        return longName;
    });
    const wxString before = m_tree->GetItemText(cut);
    m_wnd->SetSize(700, 700);
    Pump(5);
    EXPECT_EQ(m_tree->GetItemText(cut), longName);
    // The address is that of the first road of the base landmass. "Short" was never cut and so is
    // not asked for, which keeps a resize cheap in a tree with many labels.
    EXPECT_EQ(asked, std::vector<std::string>({"0/-1:0/-1:0/0:7/r5/v0"})) << "only the cut label is fetched";
    EXPECT_EQ(m_tree->GetItemText(m_tree->GetNextSibling(cut)), "Short");
    m_wnd->SetSize(700, 300);
    Pump(5);
    EXPECT_EQ(asked.size(), 1u) << "a change of height re-cuts nothing";
}

TEST_F(LayersStructure, ButtonImagesByTemperatureAndSize)
{
    // The names come in the order copy, paste, delete, so index 1 below is the paste button. The
    // folder follows the colour temperature and the ending follows the size.
    m_wnd->SetUISize(UI_SIZE_MEDIUM);
    EXPECT_EQ(m_wnd->GetLoadedBitmapNames(),
              std::vector<wxString>({"/Dialog Buttons/Blue/CopyLayerMD", "/Dialog Buttons/Blue/PasteLayerMD",
                                     "/Dialog Buttons/Blue/DeleteItemMD"}));
    m_wnd->SetAppColorTemp(APP_COLOR_WARM);
    EXPECT_EQ(m_wnd->GetLoadedBitmapNames()[1], "/Dialog Buttons/Orange/PasteLayerMD");
    for (wxBitmapButton* button : {m_wnd->GetCopyButton(), m_wnd->GetPasteButton(), m_wnd->GetDeleteButton()})
        EXPECT_TRUE(button->GetBitmapLabel().IsOk());
    // The value 7 is no known size. The images loaded before stay in place, so the buttons are not
    // left without a picture.
    m_wnd->SetUISize(UISize(7));
    EXPECT_EQ(m_wnd->GetLoadedBitmapNames()[1], "/Dialog Buttons/Orange/PasteLayerMD") << "an unknown size loads nothing";
    EXPECT_EQ(m_wnd->GetAppColorTemp(), APP_COLOR_WARM);
}

// Every entry shows the lock exactly when the item it stands for is locked in place: through
// locks at every depth (a road, a wall's doors, a landmass, items of three kinds), and after the
// last lock is taken off, when no entry shows one any more.
TEST_F(LayersStructure, LockImagesShowTheLockedItems)
{
    BuildWorld();
    CDocVars vars;
    for (auto& landmass : m_landmasses)
        vars.m_landmasses.push_back(landmass.get());
    // Locals are destroyed in reverse order, so this guard empties the list before vars itself
    // goes. It does so too when a failed ASSERT leaves the test early, which a plain clear at the
    // end would miss.
    struct Release {
        CDocVars& vars;
        ~Release() { vars.m_landmasses.clear(); }  // the fixture owns the landmasses
    } release{vars};
    // every item of the map with its name
    std::vector<std::pair<CItem*, wxString>> items;
    // Held in a std::function so that the lambda can call itself. A label is named by its text, as
    // Child set it; other items by their name property. A kind that a parent does not hold gives a
    // null list and is passed over.
    const std::function<void(CItem*)> collect = [&](CItem* item) {
        auto* label = dynamic_cast<CLabelItem*>(item);
        items.emplace_back(item, label != nullptr ? label->GetText() : item->GetProperties()->m_name.GetName());
        if (auto* parent = dynamic_cast<CParentItem*>(item))
            for (int kind = ITEM_CANVAS; kind <= ITEM_PARTITION; ++kind)
                if (std::vector<CItem*>* list = parent->GetItemArrayForItem(ItemType(kind)))
                    for (CItem* child : *list)
                        collect(child);
    };
    for (CLandmassItem* landmass : vars.m_landmasses)
        collect(landmass);
    // The map has 27 items: 14 with the base landmass, 9 with Isle A and 2 each with the other
    // isles. A lower count would mean that the walk stopped short of the nested walls and doors.
    ASSERT_GT(items.size(), 25u);
    // Each step names the complete set of locked items, and the names are unique on this map, so
    // the size of a step is also the number of locks expected. The empty steps check that earlier
    // locks disappear.
    const std::vector<std::vector<wxString>> steps = {
        {}, {"Road 2"}, {"D1", "AD0"}, {"Isle B"}, {}, {"Reg", "Label 1", "W1", "Pool"}, {}, {"C road"}, {}};
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(step);
        // Writes true or false to every item, so locks from the step before are lifted without a
        // separate reset.
        for (auto& [item, name] : items)
            item->SetLockStatus(std::find(steps[step].begin(), steps[step].end(), name) != steps[step].end());
        m_wnd->ShowLocks(vars);
        int wrong = 0, shown = 0;
        const std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId node) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk();
                 child = m_tree->GetNextSibling(child)) {
                const CLayersItem entry = EntryOf(child);
                const bool onMap = entry.GetRootType() == LAYER_ROOT_NONE || entry.GetRootType() == LAYER_ROOT_CANVAS;
                // Branches have item position -1 and overlays belong to no map item. Both are left
                // without an item here and so must show no lock.
                CItem* item = onMap && entry.GetItemPosition() >= 0 && entry.GetItemType() != ITEM_NONE
                                  ? ResolveLayersRecord(entry, vars)
                                  : nullptr;
                const int image = m_tree->GetItemImage(child);
                // Image 0 is the lock and -1 means no image. The count rises both for a missing
                // lock and for one shown on an unlocked item, a branch or an overlay.
                wrong += image != (item != nullptr && item->GetLockStatus() ? 0 : -1) ? 1 : 0;
                shown += image == 0 ? 1 : 0;
                walk(child);
            }
        };
        walk(m_tree->GetRootItem());
        EXPECT_EQ(0, wrong) << Dump();
        // The walk above judges just the nodes it finds. Counting the locks as well catches a
        // locked item that has no node in the tree at all.
        EXPECT_EQ(int(steps[step].size()), shown) << "one entry per locked item";
    }
}

} // namespace
