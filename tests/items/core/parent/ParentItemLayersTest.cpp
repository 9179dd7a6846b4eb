// Layers-tree operations on children: showing and hiding entries and groups at every depth,
// selecting an entry or a whole kind, finding the child an entry names, and moving a child
// within its list.
#include <gtest/gtest.h>

#include "items/SelectTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using itemtest::CFakeItem;
using seltest::Box;
using seltest::CSelParent;
using seltest::Listed;

namespace {

class ParentLayers : public ::testing::Test
{
protected:
    // The remembered selection is cleared through a static call, so it belongs to the class and
    // not to a single parent. Without this reset, what one test selected could still be remembered
    // when the next one starts with a new tree.
    void SetUp() override { CParentItem::ResetPreviousSelection(); }
};

// The position is an index into the list of that kind, and -1 serves the tests that name a whole
// kind. The parent fields are left untouched, so the entry addresses a direct child of the item it
// is passed to; a test that means something deeper sets the parents afterwards.
CLayersItem Entry(ItemType kind, int position, int visible = 0)
{
    CLayersItem entry;
    entry.SetItemType(kind);
    entry.SetItemPosition(position);
    entry.SetVisible(visible != 0);
    return entry;
}

// This tells only the item that it is selected. The parent's selectedChildren is not touched, so a
// test that needs the parent to list the item pushes it there itself.
void Select(CItem* item)
{
    item->SetSelected(true, PointF(0, 0), itemtest::Context(TOOL_SELECT));
}

// landmass -> room (closed area 0) -> wall (0) -> doors; the landmass also holds structures.
struct Tree {
    // Both the landmass and the room hold a structure list, so a structure entry at position 0 is
    // ambiguous until its parent fields are read. The tests use this to tell the two levels apart.
    Tree()
    {
        land = std::make_unique<CSelParent>(ITEM_LANDMASS, std::vector<ItemType>{ITEM_CLOSED_AREA, ITEM_STRUCTURE},
                                            std::vector<RectF>{RectF(0, 0, 1000, 1000)});
        room = land->Add(new CSelParent(ITEM_CLOSED_AREA, {ITEM_WALL, ITEM_STRUCTURE}, {RectF(0, 0, 300, 300)}));
        wall = room->Add(new CSelParent(ITEM_WALL, {ITEM_DOOR_WINDOW}, {RectF(100, 100, 100, 10)}));
        door = wall->Add(Box(ITEM_DOOR_WINDOW, 120, 100, 10, 10, PATH_KIND_POINT));
        roomChild = room->Add(Box(ITEM_STRUCTURE, 20, 20, 10, 10));
        // Left edges fall at 400, 450 and 500 with a width of 20, so the last structure ends at
        // 520. The group test counts on that number for the right edge of its dirty area.
        for (int i = 0; i < 3; ++i)
            structures.push_back(land->Add(Box(ITEM_STRUCTURE, 400.0f + 50 * i, 400, 20, 20)));
    }
    // Only the landmass is held by an owning pointer. The members below are plain pointers into
    // its tree and are good only as long as it lives.
    std::unique_ptr<CSelParent> land;
    CSelParent* room;
    CSelParent* wall;
    CFakeItem* door;
    CFakeItem* roomChild;
    std::vector<CFakeItem*> structures;
};

} // namespace

TEST_F(ParentLayers, HidingAndShowingReportTheGroupAndHidingDeselects)
{
    Tree t;
    CFakeItem* s = t.structures[1];
    s->groupNumber = 6;
    Select(s);
    // The item's flag and the parent's list are set separately, so that hiding can be seen to
    // clear both of them.
    t.land->selectedChildren.push_back(s);

    // No group used here has the number -1, so a changed value proves that the call wrote to it.
    int group = -1;
    const RectF dirty = t.land->SetChildVisibility(Entry(ITEM_STRUCTURE, 1, 0), &group);
    EXPECT_FALSE(s->GetVisibility());
    EXPECT_FALSE(s->IsSelected());
    EXPECT_TRUE(t.land->selectedChildren.empty());
    EXPECT_EQ(group, 6);
    EXPECT_EQ(dirty.X, s->GetRotatedBounds().X);
    ASSERT_EQ(t.land->combinedRenders.size(), 1u);

    group = -1;
    t.land->SetChildVisibility(Entry(ITEM_STRUCTURE, 1, 1), &group);
    EXPECT_TRUE(s->GetVisibility());
    EXPECT_FALSE(s->IsSelected());  // showing does not select
    EXPECT_EQ(group, 6);

    // An ungrouped child leaves the out value alone; a null pointer is allowed.
    group = -1;
    t.land->SetChildVisibility(Entry(ITEM_STRUCTURE, 0, 0), &group);
    EXPECT_EQ(group, -1);
    t.land->SetChildVisibility(Entry(ITEM_STRUCTURE, 0, 1), nullptr);
}

// A door is drawn as part of its wall, so hiding it has to redraw the wall itself and not just
// recombine the layers above it.
TEST_F(ParentLayers, HidingADoorRedrawsItsWallOverTheInflatedDoor)
{
    Tree t;
    Select(t.door);
    // The bounds are read while the door is still visible and must not be empty; otherwise the
    // margin below would be zero and the comparison would prove nothing.
    const RectF doorRect = t.door->GetRotatedBounds();
    ASSERT_FALSE(IsEmptyRect(doorRect));

    // landmass -> room 0 -> wall 0 -> door 0
    CLayersItem entry = Entry(ITEM_DOOR_WINDOW, 0, 0);
    // The first parent is the outer one, looked up in the landmass, and the second parent is
    // looked up inside the first. Swapping them would ask the landmass for a wall list it does not
    // have.
    entry.SetParentItemType(ITEM_CLOSED_AREA);
    entry.SetParentPosition(0);
    entry.SetSecondParentItemType(ITEM_WALL);
    entry.SetSecondParentPosition(0);
    t.land->SetChildVisibility(entry, nullptr);

    EXPECT_FALSE(t.door->GetVisibility());
    ASSERT_EQ(t.wall->ownRenders.size(), 1u);
    // The margin is the longer side of the door, added on all four sides. For a 10 by 10 door at
    // 120, 100 it is 10, which gives a 30 by 30 area starting at 110, 90.
    const float m = std::max(doorRect.Width, doorRect.Height);
    const RectF drawn = t.wall->ownRenders[0];
    EXPECT_FLOAT_EQ(drawn.X, doorRect.X - m);
    EXPECT_FLOAT_EQ(drawn.Y, doorRect.Y - m);
    EXPECT_FLOAT_EQ(drawn.Width, doorRect.Width + 2 * m);
    EXPECT_FLOAT_EQ(drawn.Height, doorRect.Height + 2 * m);
    // The room between the wall and the landmass does not redraw its own content; the landmass
    // recombines once.
    EXPECT_EQ(t.room->ownRenders.size(), 0u);
    EXPECT_EQ(t.land->combinedRenders.size(), 1u);
}

TEST_F(ParentLayers, PositionsOutsideTheListNameNothing)
{
    Tree t;
    // With three structures the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on
    // either side.
    for (int position : {-1, 3, 100}) {
        EXPECT_EQ(t.land->FindChildFromLayer(Entry(ITEM_STRUCTURE, position)), nullptr) << position;
        const RectF dirty = t.land->SetChildVisibility(Entry(ITEM_STRUCTURE, position, 0), nullptr);
        EXPECT_TRUE(IsEmptyRect(dirty));
        EXPECT_FALSE(t.land->SetSelectedFromLayers(Entry(ITEM_STRUCTURE, position)));
    }
    EXPECT_EQ(t.land->FindChildFromLayer(Entry(ITEM_LABEL, 0)), nullptr);  // no such list
    for (CFakeItem* s : t.structures)
        EXPECT_TRUE(s->GetVisibility());
    EXPECT_TRUE(t.land->combinedRenders.empty());
    EXPECT_TRUE(t.land->selectedChildren.empty());

    // The landmass has a single room, so room 5 does not exist. The walk has to end there with
    // null and not fall back to searching the landmass itself.
    CLayersItem missingParent = Entry(ITEM_DOOR_WINDOW, 0);
    missingParent.SetParentItemType(ITEM_CLOSED_AREA);
    missingParent.SetParentPosition(5);
    EXPECT_EQ(t.land->FindChildFromLayer(missingParent), nullptr);
}

TEST_F(ParentLayers, FindChildWalksDownTwoLevels)
{
    Tree t;
    CLayersItem entry = Entry(ITEM_DOOR_WINDOW, 0);
    entry.SetParentItemType(ITEM_CLOSED_AREA);
    entry.SetParentPosition(0);
    entry.SetSecondParentItemType(ITEM_WALL);
    entry.SetSecondParentPosition(0);
    EXPECT_EQ(t.land->FindChildFromLayer(entry), t.door);

    // The landmass has a structure 0 of its own, so this finds the room's child only if the parent
    // fields are followed first.
    CLayersItem one = Entry(ITEM_STRUCTURE, 0);
    one.SetParentItemType(ITEM_CLOSED_AREA);
    one.SetParentPosition(0);
    EXPECT_EQ(t.land->FindChildFromLayer(one), t.roomChild);
    EXPECT_EQ(t.land->FindChildFromLayer(Entry(ITEM_STRUCTURE, 2)), t.structures[2]);
}

// Group 3 spans two levels: structures 0 and 2 in the landmass and the door two parents down.
// Structure 1 is in group 4 and has to stay visible.
TEST_F(ParentLayers, GroupVisibilityReachesEveryDepthWithAddressedEntries)
{
    Tree t;
    t.structures[0]->groupNumber = 3;
    t.structures[2]->groupNumber = 3;
    t.structures[1]->groupNumber = 4;
    t.door->groupNumber = 3;
    Select(t.structures[0]);
    t.land->selectedChildren.push_back(t.structures[0]);

    CLayersItem base;
    // The base entry is the starting address: its landmass position is expected again in the
    // reported door entry, with the parents passed on the way down filled in.
    base.SetLandmassPosition(2);
    std::vector<CLayersItem> changed;
    const RectF dirty = t.land->ChangeChildGroupVisibility(3, false, base, &changed);
    EXPECT_FALSE(t.structures[0]->GetVisibility());
    EXPECT_FALSE(t.structures[2]->GetVisibility());
    EXPECT_TRUE(t.structures[1]->GetVisibility());
    EXPECT_FALSE(t.door->GetVisibility());
    EXPECT_FALSE(t.structures[0]->IsSelected());
    EXPECT_TRUE(t.land->selectedChildren.empty());

    // Kinds ascending (the room's entries first), each list from the end.
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].GetItemType(), ITEM_DOOR_WINDOW);
    EXPECT_EQ(changed[0].GetLandmassPosition(), 2);
    EXPECT_EQ(changed[0].GetParentItemType(), ITEM_CLOSED_AREA);
    EXPECT_EQ(changed[0].GetParentPosition(), 0);
    EXPECT_EQ(changed[0].GetSecondParentItemType(), ITEM_WALL);
    EXPECT_EQ(changed[0].GetSecondParentPosition(), 0);
    EXPECT_EQ(changed[0].GetItemPosition(), 0);
    EXPECT_EQ(changed[1].GetItemPosition(), 2);
    EXPECT_EQ(changed[2].GetItemPosition(), 0);
    for (const CLayersItem& c : changed)
        EXPECT_EQ(c.GetVisible(), TREE_STATE_HIDDEN);
    EXPECT_EQ(changed[1].GetParentItemType(), ITEM_NONE);
    EXPECT_EQ(dirty.X, 120.0f);  // from the door in the wall to the last structure
    EXPECT_EQ(dirty.X + dirty.Width, 520.0f);

    // Emptied first, so that the count of three belongs to the showing call alone.
    changed.clear();
    t.land->ChangeChildGroupVisibility(3, true, base, &changed);
    EXPECT_TRUE(t.door->GetVisibility());
    EXPECT_TRUE(t.structures[2]->GetVisibility());
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0].GetVisible(), TREE_STATE_SHOWN);
}

TEST_F(ParentLayers, SelectingAnEntrySelectsItsGroup)
{
    Tree t;
    t.structures[0]->groupNumber = 2;
    t.structures[2]->groupNumber = 2;
    // The landmass starts out selected with a nonzero tick count, to show that selecting one of
    // its children takes both away.
    t.land->selected = true;
    t.land->selectedTickCount = 77;
    EXPECT_TRUE(t.land->SetSelectedFromLayers(Entry(ITEM_STRUCTURE, 2)));
    EXPECT_FALSE(t.land->IsSelected());
    EXPECT_EQ(t.land->selectedTickCount, 0);
    EXPECT_TRUE(t.structures[0]->IsSelected());
    EXPECT_TRUE(t.structures[2]->IsSelected());
    EXPECT_FALSE(t.structures[1]->IsSelected());

    // A false result does not mean that nothing was selected. Here it comes back for a child
    // without a group, which is selected all the same; the grouped entry above gave true.
    EXPECT_FALSE(t.land->SetSelectedFromLayers(Entry(ITEM_STRUCTURE, 1)));
    EXPECT_TRUE(t.structures[1]->IsSelected());

    // Through a second parent: the room passes the entry to the wall.
    CLayersItem entry = Entry(ITEM_DOOR_WINDOW, 0);
    entry.SetSecondParentItemType(ITEM_WALL);
    entry.SetSecondParentPosition(0);
    EXPECT_FALSE(t.room->SetSelectedFromLayers(entry));
    EXPECT_TRUE(t.door->IsSelected());
    // Each level lists the next one down, so the selected door can be reached from the room by way
    // of the wall.
    EXPECT_EQ(Listed(*t.room), std::vector<CItem*>{t.wall});
    EXPECT_EQ(Listed(*t.wall), std::vector<CItem*>{t.door});
}

TEST_F(ParentLayers, SelectingAKindSelectsItsWholeList)
{
    Tree t;
    t.land->SetSelectedTypeFromLayers(Entry(ITEM_STRUCTURE, -1));
    EXPECT_EQ(Listed(*t.land),
              (std::vector<CItem*>{t.structures[0], t.structures[1], t.structures[2]}));
    for (CFakeItem* s : t.structures)
        EXPECT_TRUE(s->IsSelected());
    EXPECT_EQ(t.land->appData.m_ptDown.X, -1.0f);
    EXPECT_FALSE(t.roomChild->IsSelected());

    // A kind inside a nested parent: the landmass lists the room, the room its structures.
    CLayersItem nested = Entry(ITEM_STRUCTURE, -1);
    nested.SetParentItemType(ITEM_CLOSED_AREA);
    nested.SetParentPosition(0);
    t.land->SetSelectedTypeFromLayers(nested);
    EXPECT_TRUE(t.roomChild->IsSelected());
    EXPECT_FALSE(t.room->IsSelected());
    EXPECT_EQ(Listed(*t.room), std::vector<CItem*>{t.roomChild});
    // Calling back() on an empty vector is undefined, hence the assertion that stops the test
    // first. The room is listed as the holder of a selected child although it is not selected
    // itself.
    ASSERT_FALSE(t.land->selectedChildren.empty());
    EXPECT_EQ(t.land->selectedChildren.back(), t.room);
}

TEST_F(ParentLayers, ChangeOrderDropsTheChildAfterTheTarget)
{
    struct Case {
        // Both numbers are indexes before the move, and the child lands right behind the one at
        // the target. For 0 to 2, child 0 ends up after child 2, giving 1, 2, 0, 3. Since a child
        // goes behind its target, 3 to 0 makes it second, not first.
        int from, to;
        std::vector<int> order;  // the original indexes in the new order
    };
    const Case cases[] = {
        {0, 2, {1, 2, 0, 3}},
        {3, 1, {0, 1, 3, 2}},
        {0, 3, {1, 2, 3, 0}},
        {2, 2, {0, 1, 2, 3}},
        {1, 0, {0, 1, 2, 3}},  // just after the first: where it stood
        {3, 0, {0, 3, 1, 2}},
        // Positions outside the list are refused.
        {-1, 2, {0, 1, 2, 3}},
        {0, 4, {0, 1, 2, 3}},
        {7, 1, {0, 1, 2, 3}},
        {1, -3, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CSelParent room(ITEM_CLOSED_AREA, {ITEM_STRUCTURE}, {RectF(0, 0, 300, 300)});
        std::vector<CItem*> original;
        for (int i = 0; i < 4; ++i)
            original.push_back(room.Add(Box(ITEM_STRUCTURE, 10.0f + 50 * i, 10, 20, 20)));
        // Child 0 is selected in every case, whether or not it is the one moved, because the
        // selection is dropped even when the positions are refused.
        Select(original[0]);
        room.selectedChildren.push_back(original[0]);

        const RectF dirty = room.ChangeOrderOfChildren(c.from, ITEM_STRUCTURE, c.to);
        std::vector<CItem*> expected;
        for (int i : c.order)
            expected.push_back(original[static_cast<size_t>(i)]);
        EXPECT_EQ(room.lists[ITEM_STRUCTURE], expected) << c.from << " -> " << c.to;
        EXPECT_TRUE(room.selectedChildren.empty());
        EXPECT_FALSE(original[0]->IsSelected());
        const bool valid = c.from >= 0 && c.from < 4 && c.to >= 0 && c.to < 4;
        // Moves that leave the order as it was, such as 2 to 2 and 1 to 0, still count as valid:
        // they report the child's area and recombine once.
        if (valid) {
            EXPECT_EQ(dirty.X, 10.0f + 50 * c.from) << c.from << " -> " << c.to;
            EXPECT_EQ(room.combinedRenders.size(), 1u);
        } else {
            EXPECT_TRUE(IsEmptyRect(dirty));
            EXPECT_TRUE(room.combinedRenders.empty());
        }
    }
    // With no children even position 0 is out of range, and a kind without a list is refused the
    // same way.
    CSelParent empty(ITEM_CLOSED_AREA, {ITEM_STRUCTURE}, {RectF(0, 0, 300, 300)});
    EXPECT_TRUE(IsEmptyRect(empty.ChangeOrderOfChildren(0, ITEM_STRUCTURE, 0)));
    EXPECT_TRUE(IsEmptyRect(empty.ChangeOrderOfChildren(0, ITEM_LABEL, 0)));
}
