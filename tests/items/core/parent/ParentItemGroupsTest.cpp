// Grouping the selected children, cropping children to a rectangle and moving one selected
// child within the drawing order of its kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/ParentPropsTestSupport.h"

using namespace propstest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const RectF kNone(0, 0, 0, 0);
const RectF kArea(0, 0, 1000, 1000);

// The default box suits tests about group numbers, locks and selection, where position plays no
// part. The returned pointer is usable only while the child exists, so a test must not follow it
// after a crop has deleted that child.
CLeaf* AddRegion(CNode& parent, RectF box = RectF(0, 0, 10, 10))
{
    return parent.Add(new CLeaf(ITEM_REGION, box));
}

} // namespace

// ---------------------------------------------------------------- cropping

class ParentCropTest : public ServicesFixture
{
};

// The list positions matter for the checks at the end: the kept regions sit at 0 and 1, the two
// that go at 2 and 3, and the unselected one at 4.
TEST_F(ParentCropTest, ChildrenOverlappingTheRectangleStayAndTheOthersAreDeletedAndPosted)
{
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_ROAD});
    const RectF crop(0, 0, 100, 100);
    CLeaf* inside = AddRegion(landmass, RectF(10, 10, 20, 20));
    // Shares the square from (90, 90) to (100, 100) with the rectangle; a partial overlap is
    // enough to stay.
    CLeaf* across = AddRegion(landmass, RectF(90, 90, 20, 20));
    // Its left edge is x 100, just where the rectangle ends (0 + 100), so the shared area has no
    // width and the region counts as outside.
    AddRegion(landmass, RectF(100, 0, 20, 20));                                          // touches the right edge
    AddRegion(landmass, RectF(200, 200, 5, 5));                                          // wholly outside
    // The same edge case on the other side: -30 + 30 = 0, the rectangle's left edge. Being a road,
    // it also shows that one crop works through the lists of several kinds.
    CLeaf* road = landmass.Add(new CLeaf(ITEM_ROAD, RectF(-30, 40, 30, 5), PATH_KIND_OPEN));  // touches the left
    CLeaf* unselected = AddRegion(landmass, RectF(500, 500, 5, 5));
    // The region at (500, 500) lies far outside the rectangle, yet it must survive, because
    // cropping deals with selected children.
    for (CItem* child : landmass.lists[ITEM_REGION])
        if (child != unselected)
            landmass.Pick(child);
    landmass.Pick(road);

    // The 3 is the landmass position that the layer entries carry, not an index into a child list.
    // After this call the road and two of the regions no longer exist, which is why the road is
    // checked through its list and not through its pointer.
    landmass.CropItems(3, crop);

    // The kept children left the selection; the others are gone.
    const std::vector<CItem*> regions = landmass.lists[ITEM_REGION];
    EXPECT_EQ((std::vector<CItem*>{inside, across, unselected}), regions);
    EXPECT_FALSE(inside->selected);
    EXPECT_FALSE(across->selected);
    EXPECT_TRUE(landmass.lists[ITEM_ROAD].empty());

    // The deletion got the landmass position and defaults elsewhere.
    ASSERT_EQ(1u, landmass.deleteEntries.size());
    const CLayersItem& entry = landmass.deleteEntries[0];
    EXPECT_EQ(3, entry.GetLandmassPosition());
    // -1 and ITEM_NONE mean "not set" here; the parent and item fields are still blank when the
    // entry reaches the deletion.
    EXPECT_EQ(-1, entry.GetParentPosition());
    EXPECT_EQ(-1, entry.GetSecondParentPosition());
    EXPECT_EQ(-1, entry.GetItemPosition());
    EXPECT_EQ(ITEM_NONE, entry.GetParentItemType());
    EXPECT_EQ(ITEM_NONE, entry.GetItemType());
    EXPECT_EQ(LAYER_ROOT_NONE, entry.GetRootType());
    EXPECT_EQ(0, static_cast<int>(entry.GetVisible()));
    EXPECT_TRUE(entry.GetItemName().empty());

    // One event carries the entries the deletion filled in.
    ASSERT_EQ(1u, services.posted.size());
    const std::vector<CLayersItem>& posted = services.posted[0];
    // Two regions and one road were deleted. The assertion stops the test before the indexing
    // below could run past the end.
    ASSERT_EQ(3u, posted.size());
    EXPECT_EQ(ITEM_REGION, posted[0].GetItemType());
    // The higher position is deleted first. Taking 3 before 2 leaves position 2 valid, whereas
    // taking 2 first would shift the other region from 3 down to 2.
    EXPECT_EQ(3, posted[0].GetItemPosition());
    EXPECT_EQ(2, posted[1].GetItemPosition());
    EXPECT_EQ(ITEM_ROAD, posted[2].GetItemType());
    EXPECT_EQ(3, posted[2].GetLandmassPosition());
}

TEST_F(ParentCropTest, WithoutAMainFrameNothingIsPosted)
{
    // Without a frame there is nobody to receive the event, but the deletion itself must still
    // take place.
    services.frame = false;
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION});
    landmass.Pick(AddRegion(landmass, RectF(200, 200, 5, 5)));
    landmass.CropItems(0, RectF(0, 0, 100, 100));
    EXPECT_TRUE(landmass.lists[ITEM_REGION].empty());
    EXPECT_TRUE(services.posted.empty());
}

// ---------------------------------------------------------------- groups

TEST(ParentGroupTest, GroupingGivesTheNumberAndUnlocksTheGroupUnlessAllWereLocked)
{
    // With one member unlocked the whole group ends up unlocked, so the expected lock is
    // !oneUnlocked = false. With both locked, the group stays locked.
    for (bool oneUnlocked : {true, false}) {
        CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION});
        CLeaf* a = AddRegion(landmass);
        CLeaf* b = AddRegion(landmass);
        CLeaf* outside = AddRegion(landmass);
        a->locked = true;
        b->locked = !oneUnlocked;
        // Locked but not selected: it must keep both its lock and the group number -1, which means
        // no group.
        outside->locked = true;
        landmass.Pick(a);
        landmass.Pick(b);

        landmass.GroupChildren(7);
        EXPECT_EQ(7, a->groupNumber);
        EXPECT_EQ(7, b->groupNumber);
        EXPECT_EQ(-1, outside->groupNumber);
        EXPECT_EQ(!oneUnlocked, a->locked);
        EXPECT_EQ(!oneUnlocked, b->locked);
        EXPECT_TRUE(outside->locked);
    }
}

TEST(ParentGroupTest, GroupingASelectionInsideARoomNumbersTheRoomsChildren)
{
    // The selection lies one level down, so the landmass has to hand the grouping on to the room
    // it lists. The room is a container here, not a member of the group.
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_CLOSED_AREA});
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    CLeaf* s1 = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    CLeaf* s2 = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    room->Pick(s1);
    room->Pick(s2);
    s1->locked = true;
    // The room starts locked so that the last check can tell whether grouping its children touched
    // the room's own lock.
    room->locked = true;
    landmass.PickNested(room);

    landmass.GroupChildren(4);
    EXPECT_EQ(-1, room->groupNumber);
    EXPECT_EQ(4, s1->groupNumber);
    EXPECT_EQ(4, s2->groupNumber);
    EXPECT_FALSE(s1->locked);  // s2 was unlocked: the room's group is unlocked
    EXPECT_TRUE(room->locked);  // at the landmass no entry took the number

    // A room listed beside a selected child of the landmass is unlocked with the group.
    CNode mixed(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_CLOSED_AREA});
    CLeaf* region = AddRegion(mixed);
    CNode* hall = mixed.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    hall->Pick(hall->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5))));
    hall->locked = true;
    mixed.Pick(region);
    mixed.PickNested(hall);
    mixed.GroupChildren(5);
    EXPECT_EQ(5, region->groupNumber);
    // Unlike the first room, this one is unlocked: the region at the landmass took number 5 and
    // was not locked, so the unlocking covers the other entries listed beside it.
    EXPECT_FALSE(hall->locked);
}

TEST(ParentGroupTest, UngroupingClearsTheNumberAtEveryDepthBelowANestedParentWithoutIt)
{
    // Two rooms are set against each other. The first has no number, so the search passes through
    // it and its wall down to the door; the second carries number 2 itself, so the search stops
    // there.
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_CLOSED_AREA});
    CLeaf* region = AddRegion(landmass);
    CLeaf* otherGroup = AddRegion(landmass);
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_WALL}));
    CNode* wall = room->Add(new CNode(ITEM_WALL, kArea, {ITEM_DOOR_WINDOW}));
    CLeaf* door = wall->Add(new CLeaf(ITEM_DOOR_WINDOW, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    CNode* groupedRoom = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    CLeaf* inside = groupedRoom->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    region->groupNumber = 2;
    otherGroup->groupNumber = 3;
    door->groupNumber = 2;
    groupedRoom->groupNumber = 2;
    inside->groupNumber = 2;

    landmass.UngroupChildren(2);
    EXPECT_EQ(-1, region->groupNumber);
    // Number 3 differs from the number being cleared, so it stays.
    EXPECT_EQ(3, otherGroup->groupNumber);
    EXPECT_EQ(-1, door->groupNumber);
    EXPECT_EQ(-1, groupedRoom->groupNumber);
    EXPECT_EQ(2, inside->groupNumber);  // its room carried the number: not visited
}

TEST(ParentGroupTest, SelectingAGroupSelectsItsMembersAtEveryDepth)
{
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_CLOSED_AREA});
    CLeaf* a = AddRegion(landmass);
    CLeaf* b = AddRegion(landmass);
    CLeaf* stranger = AddRegion(landmass);
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    CLeaf* inRoom = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    // Members sit both directly on the landmass and inside a room, so the selection has to be
    // spread over two parents.
    a->groupNumber = b->groupNumber = inRoom->groupNumber = 6;
    stranger->groupNumber = 1;

    landmass.SelectGroupedChildren(6);
    EXPECT_TRUE(a->selected);
    EXPECT_TRUE(b->selected);
    EXPECT_TRUE(inRoom->selected);
    EXPECT_FALSE(stranger->selected);
    // Selecting a member inside a room does not select the room, and the landmass list below does
    // not name the room either. Each parent lists its own selected members.
    EXPECT_FALSE(room->selected);
    EXPECT_EQ((std::list<CItem*>{a, b}), landmass.selectedChildren);
    EXPECT_EQ((std::list<CItem*>{inRoom}), room->selectedChildren);
}

TEST(ParentGroupTest, GroupSelectedMeansEverySelectedItemCarriesOneNumber)
{
    struct Case {
        const char* name;
        std::vector<int> groups;  // one selected region each
        bool expected;
    };
    // The last two mixed cases differ in where the mismatch sits: {4, 5} fails on a later item,
    // {-1, 4} already on the first one.
    const Case cases[] = {
        {"empty", {}, false},
        {"one grouped", {4}, true},
        {"same group", {4, 4, 4}, true},
        {"one without a group", {4, -1}, false},
        {"two groups", {4, 5}, false},
        {"first without a group", {-1, 4}, false},
    };
    for (const Case& c : cases) {
        CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION});
        for (int g : c.groups) {
            CLeaf* region = AddRegion(landmass);
            region->groupNumber = g;
            landmass.Pick(region);
        }
        EXPECT_EQ(c.expected, landmass.IsChildGroupSelected()) << c.name;
    }

    // A listed room holding the selection answers for it, whatever came before.
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_CLOSED_AREA});
    // The region has number 9 and the selected structure number 1. Two numbers side by side would
    // give false, yet the answer is true, because the room's selection is judged alone and holds
    // the single number 1.
    CLeaf* grouped = AddRegion(landmass);
    grouped->groupNumber = 9;
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    room->groupNumber = 9;
    CLeaf* s = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    s->groupNumber = 1;
    room->Pick(s);
    landmass.Pick(grouped);
    landmass.PickNested(room);
    EXPECT_TRUE(landmass.IsChildGroupSelected());
    // Now the region and the room both still carry 9, but the structure inside has no group, and
    // that decides the answer.
    s->groupNumber = -1;
    EXPECT_FALSE(landmass.IsChildGroupSelected());
}

TEST(ParentGroupTest, GroupLockedIsTheFirstGroupedEntrysLock)
{
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_CLOSED_AREA});
    EXPECT_FALSE(landmass.IsChildGroupLocked());

    // With this child alone the answer is false although it is locked, since it belongs to no
    // group.
    CLeaf* loose = AddRegion(landmass);
    loose->locked = true;  // no group: passed over
    CLeaf* member = AddRegion(landmass);
    member->groupNumber = 2;
    CLeaf* lockedMember = AddRegion(landmass);
    lockedMember->groupNumber = 2;
    lockedMember->locked = true;
    landmass.Pick(loose);
    EXPECT_FALSE(landmass.IsChildGroupLocked());
    landmass.Pick(member);
    landmass.Pick(lockedMember);
    // The unlocked member was picked before the locked one and decides; the later lock has no say.
    // Locking that first member turns the answer to true.
    EXPECT_FALSE(landmass.IsChildGroupLocked());
    member->locked = true;
    EXPECT_TRUE(landmass.IsChildGroupLocked());

    // An ungrouped room holding the selection answers from its own selection.
    CNode outer(ITEM_LANDMASS, kArea, {ITEM_CLOSED_AREA});
    // The room keeps the default of no group, so the landmass cannot answer from the room's own
    // lock and has to ask further down.
    CNode* room = outer.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STRUCTURE}));
    CLeaf* s = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    s->groupNumber = 3;
    s->locked = true;
    room->Pick(s);
    outer.PickNested(room);
    EXPECT_TRUE(outer.IsChildGroupLocked());
}

// ---------------------------------------------------------------- stacking order

namespace {

// A landmass with five regions r0..r4 and one of them selected.
struct Stack {
    // Creation order equals list order at the start, so r0 is at the back and r4 in front. The
    // index must lie between 0 and 4.
    explicit Stack(int selectedIndex)
        : landmass(ITEM_LANDMASS, kArea, {ITEM_REGION, ITEM_ROAD})
    {
        // The boxes stand side by side at x 0, 10, 20, 30 and 40, so a redrawn rectangle tells
        // which region it belongs to.
        for (int i = 0; i < 5; ++i)
            regions.push_back(AddRegion(landmass, RectF(float(10 * i), 0, 10, 10)));
        landmass.Pick(regions[static_cast<size_t>(selectedIndex)]);
    }
    // The positions of r0..r4 in the list, as indexes into `regions`.
    std::vector<int> Order()
    {
        // The result reads from back to front. For example, {0, 2, 1, 3, 4} means that r1 and r2
        // have changed places.
        std::vector<int> order;
        for (CItem* child : landmass.lists[ITEM_REGION])
            order.push_back(static_cast<int>(std::find(regions.begin(), regions.end(), child) - regions.begin()));
        return order;
    }
    CNode landmass;
    // Keeps the order of creation while the landmass reorders its own list, so an index here names
    // the same region throughout.
    std::vector<CLeaf*> regions;
};

} // namespace

TEST(ParentStackTest, MovesChangeTheOrderOfTheSelectedChildsList)
{
    using Move = RectF (CParentItem::*)();
    // The four moves share one signature, so a pointer to member lets a single loop run them all.
    // Each order is the whole list after the move, with the front at the end.
    struct Case {
        const char* name;
        Move move;
        int selected;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"to front", &CParentItem::BringChildtoFront, 1, {0, 2, 3, 4, 1}},
        {"to front, already", &CParentItem::BringChildtoFront, 4, {0, 1, 2, 3, 4}},
        {"forward", &CParentItem::BringChildForward, 1, {0, 2, 1, 3, 4}},
        {"forward, already in front", &CParentItem::BringChildForward, 4, {0, 1, 2, 3, 4}},
        {"backward", &CParentItem::SendChildBackward, 3, {0, 1, 3, 2, 4}},
        {"backward, already at the back", &CParentItem::SendChildBackward, 0, {0, 1, 2, 3, 4}},
        {"to back", &CParentItem::SendChildtoBack, 3, {3, 0, 1, 2, 4}},
        {"to back, already", &CParentItem::SendChildtoBack, 0, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A fresh stack for each case, so that no move starts from the order the previous one
        // left.
        Stack stack(c.selected);
        CLeaf* moving = stack.regions[static_cast<size_t>(c.selected)];
        const RectF area = (stack.landmass.*c.move)();
        EXPECT_EQ(c.order, stack.Order()) << c.name;
        // Moved or not, the combined bitmap is drawn again over the selected child.
        EXPECT_RECT(area, moving->GetRotatedBounds());
        // Exactly one redraw is expected, even when the child was already at the end and nothing
        // changed places.
        ASSERT_EQ(1u, stack.landmass.renders.size()) << c.name;
        EXPECT_RECT(stack.landmass.renders[0].rect, moving->GetRotatedBounds());
        EXPECT_EQ((std::list<CItem*>{moving}), stack.landmass.selectedChildren) << c.name;
    }
}

TEST(ParentStackTest, TheSelectedChildNearestTheEndMovesAndIsListedLast)
{
    // Picked in the order r1, r3, r0, so the order of selection and the order in the list differ,
    // and the test can tell which of them chooses the child to move.
    Stack stack(1);
    stack.landmass.Pick(stack.regions[3]);
    stack.landmass.Pick(stack.regions[0]);
    // First listed is r1; the child nearest the end of the list, r3, moves.
    const RectF area = stack.landmass.BringChildForward();
    // r3 changes places with r4 in front of it; r1 and r0 are selected too but stay where they
    // are.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 4, 3}), stack.Order());
    EXPECT_EQ((std::list<CItem*>{stack.regions[1], stack.regions[0], stack.regions[3]}),
              stack.landmass.selectedChildren);
    // Drawn again over the first entry and over the child that moved, which lies elsewhere.
    RectF both;
    // The boxes of r1 (x 10 to 20) and r3 (x 30 to 40) join to x 10 to 40. r0 is selected as well,
    // but its box at x 0 to 10 is not part of the area.
    RectF::Union(both, stack.regions[1]->GetRotatedBounds(), stack.regions[3]->GetRotatedBounds());
    EXPECT_RECT(area, both);
    ASSERT_EQ(1u, stack.landmass.renders.size());
    EXPECT_RECT(stack.landmass.renders[0].rect, both);
}

TEST(ParentStackTest, FrontAndBackQueries)
{
    for (int i = 0; i < 5; ++i) {
        Stack stack(i);
        EXPECT_EQ(i == 4, stack.landmass.IsChildInFront()) << i;
        EXPECT_EQ(i == 0, stack.landmass.IsChildInBack()) << i;
    }
    CNode empty(ITEM_LANDMASS, kArea, {ITEM_REGION});
    // This lone region is both first and last in its list, but it is not selected, so both queries
    // must answer false.
    AddRegion(empty);
    EXPECT_FALSE(empty.IsChildInFront());
    EXPECT_FALSE(empty.IsChildInBack());
}

TEST(ParentStackTest, MixedKindsMoveNothingAndAnswerFalse)
{
    Stack stack(2);
    CLeaf* road = stack.landmass.Add(new CLeaf(ITEM_ROAD, RectF(0, 0, 5, 5), PATH_KIND_OPEN));
    stack.landmass.Add(new CLeaf(ITEM_ROAD, RectF(0, 0, 5, 5), PATH_KIND_OPEN));
    stack.landmass.Pick(road);
    // The type reported for a selection of a region and a road together. The checks below rest on
    // it, so the test stops here if it differs.
    ASSERT_EQ(38, static_cast<int>(stack.landmass.GetSelectedChildType()));
    EXPECT_FALSE(stack.landmass.IsChildInFront());
    EXPECT_FALSE(stack.landmass.IsChildInBack());
    stack.landmass.BringChildtoFront();
    stack.landmass.SendChildtoBack();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), stack.Order());
    EXPECT_EQ(road, stack.landmass.lists[ITEM_ROAD][0]);
}

TEST(ParentStackTest, ASelectionInsideARoomIsMovedByTheRoom)
{
    CNode landmass(ITEM_LANDMASS, kArea, {ITEM_CLOSED_AREA});
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, RectF(100, 100, 50, 50), {ITEM_STRUCTURE}));
    // A second room gives the first one somewhere to go: had the landmass moved the room instead
    // of its child, the room would no longer be at index 0.
    landmass.Add(new CNode(ITEM_CLOSED_AREA, RectF(0, 0, 5, 5), {ITEM_STRUCTURE}));
    CLeaf* s0 = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    CLeaf* s1 = room->Add(new CLeaf(ITEM_STRUCTURE, RectF(0, 0, 5, 5)));
    room->Pick(s0);
    landmass.PickNested(room);

    // The answer comes from the room's list, where s0 is the first of two structures.
    EXPECT_TRUE(landmass.IsChildInBack());
    EXPECT_FALSE(landmass.IsChildInFront());
    const RectF area = landmass.BringChildtoFront();
    EXPECT_EQ((std::vector<CItem*>{s1, s0}), room->lists[ITEM_STRUCTURE]);
    EXPECT_EQ(room, landmass.lists[ITEM_CLOSED_AREA][0]);  // the room itself stays in place
    // The structure's own box is at (0, 0), well away from the room, so this value can only come
    // from the room.
    EXPECT_RECT(area, RectF(100, 100, 50, 50));             // the room's bounds
    // Both levels draw their combined bitmap again, once each, because the room's picture is part
    // of the landmass's.
    EXPECT_EQ(1, landmass.CountRenders("combined"));
    EXPECT_EQ(1, room->CountRenders("combined"));
    EXPECT_TRUE(landmass.IsChildInFront());
    EXPECT_FALSE(landmass.IsChildInBack());
}
