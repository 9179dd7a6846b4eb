// The parent's child lists: nesting of new items, kind checks, indexes, copies, hit lookups,
// visibility, projection and the transform hover.
#include <gtest/gtest.h>

#include "items/ParentCoreTestSupport.h"
#include "items/core/BaseProjection.h"

using namespace coretest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Pools and rivers are left out on purpose for the kind checks: a pool is possible only through
// the room, a river nowhere.
const std::vector<ItemType> kLandmassKinds = {ITEM_CAVE, ITEM_CLOSED_AREA, ITEM_WALL, ITEM_CITY_WALL,
                                              ITEM_STRUCTURE, ITEM_LABEL, ITEM_FEATURE, ITEM_WINDROSE,
                                              ITEM_LIGHT_SOURCE};
// Labels are missing here, so a label never belongs in the room, while pools are listed only here.
const std::vector<ItemType> kRoomKinds = {ITEM_WALL, ITEM_STRUCTURE, ITEM_LIGHT_SOURCE, ITEM_POOL};

// A landmass 0..1000 with a room 100..300 in it.
struct World {
    // The landmass is built before this body, so the room can be added to it at once. The room
    // pointer has no value until then.
    World()
    {
        landmass.baseLandmass = true;
        room = landmass.Add(new CParent(ITEM_CLOSED_AREA, R(100, 100, 200, 200), kRoomKinds));
    }
    CParent landmass{ITEM_LANDMASS, R(0, 0, 1000, 1000), kLandmassKinds};
    CParent* room;
};

// Looks only in the parent's own lists and not below them, so a test can tell an item in the room
// from one in the landmass around it.
bool Holds(CParent& parent, CItem* item)
{
    for (auto& [kind, list] : parent.lists)
        if (std::find(list.begin(), list.end(), item) != list.end())
            return true;
    return false;
}

} // namespace

TEST(ParentChildren, NewItemGoesIntoTheVisibleRoomUnderItsCentreElseIntoTheLandmass)
{
    World w;
    auto* inRoom = new CLeaf(ITEM_STRUCTURE, R(150, 150, 20, 20));
    // Set by hand so that the check further down has a selection to see removed.
    inRoom->selected = true;
    EXPECT_TRUE(w.landmass.AddItemActual(inRoom));
    EXPECT_TRUE(Holds(*w.room, inRoom));
    EXPECT_FALSE(Holds(w.landmass, inRoom));
    EXPECT_FALSE(inRoom->selected);  // deselected when it enters its list
    // Both the receiving room and the landmass draw the new item's area again.
    EXPECT_EQ(w.room->preRenderCombined, 1);
    // The room took the item, yet the landmass redraws the same area too, and only once.
    EXPECT_EQ(w.landmass.preRenderCombined, 1);
    const RectF expected = inRoom->GetRotatedBounds();
    EXPECT_TRUE(w.landmass.lastCombinedRect.Equals(expected));
    EXPECT_FALSE(w.landmass.lastCombinedFlag);

    // The second item has the same place and kind as the first, so the room's visibility is the
    // only difference that sends it to the landmass.
    w.room->visible = false;
    auto* hidden = new CLeaf(ITEM_STRUCTURE, R(150, 150, 20, 20));
    EXPECT_TRUE(w.landmass.AddItemActual(hidden));
    EXPECT_TRUE(Holds(w.landmass, hidden));
    EXPECT_FALSE(Holds(*w.room, hidden));
}

TEST(ParentChildren, WallsAreNeverChosenAndTheLaterOfTwoContainingParentsWins)
{
    World w;
    // The wall lists structures and contains the item's centre at (550, 550), so neither kind nor
    // place explains why it is passed over, only its being a wall.
    auto* wall = w.landmass.Add(new CParent(ITEM_WALL, R(500, 500, 100, 100), {ITEM_STRUCTURE}));
    auto* onWall = new CLeaf(ITEM_STRUCTURE, R(540, 540, 20, 20));
    EXPECT_TRUE(w.landmass.AddItemActual(onWall));
    EXPECT_TRUE(Holds(w.landmass, onWall));
    EXPECT_FALSE(Holds(*wall, onWall));

    // This room spans 120 to 220 inside the first one's 100 to 300. The new centre (160, 160) is
    // in both, and the room added later gets it.
    auto* second = w.landmass.Add(new CParent(ITEM_CLOSED_AREA, R(120, 120, 100, 100), kRoomKinds));
    auto* both = new CLeaf(ITEM_STRUCTURE, R(150, 150, 20, 20));
    EXPECT_TRUE(w.landmass.AddItemActual(both));
    EXPECT_TRUE(Holds(*second, both));
    EXPECT_FALSE(Holds(*w.room, both));
}

TEST(ParentChildren, NestedParentsThatCannotTakeTheKindArePassedOverAndARefusalIsReported)
{
    World w;
    // A city wall under the centre holds only towers: the label goes to the landmass instead.
    auto* cityWall = w.landmass.Add(new CParent(ITEM_CITY_WALL, R(600, 600, 200, 200), {ITEM_WALL_TOWER}));
    // Its centre is (700, 700), inside the city wall, which has no list for labels.
    auto* label = new CLabel(R(690, 690, 20, 20));
    EXPECT_TRUE(w.landmass.AddItemActual(label));
    EXPECT_TRUE(Holds(w.landmass, label));
    EXPECT_FALSE(Holds(*cityWall, label));
    EXPECT_EQ(cityWall->preRenderCombined, 0);  // not even asked

    // The room takes pools only through a nested parent that is not under the centre: the room
    // refuses and the search goes on, here to nothing, so the landmass reports the refusal.
    auto* inner = new CParent(ITEM_CAVE, R(250, 250, 40, 40), {ITEM_POOL});
    // The cave is put into the list directly, without Add, and the room then loses its own list of
    // pools. That leaves the cave as the room's only way to hold one.
    w.room->lists[ITEM_CAVE].push_back(inner);
    w.room->lists.erase(ITEM_POOL);
    auto* pool = new CLeaf(ITEM_POOL, R(110, 110, 20, 20));
    // The check by kind looks at nested parents without regard to place, so it says yes even
    // though the add below is refused. A yes here is no promise that an item at a given point will
    // be taken.
    EXPECT_TRUE(w.room->IsItemTypeChild(ITEM_POOL));
    EXPECT_FALSE(w.landmass.AddItemActual(pool));
    EXPECT_FALSE(Holds(w.landmass, pool) || Holds(*w.room, pool) || Holds(*inner, pool));
    // An item that was taken belongs to the parent and must not be deleted here; only a refusal
    // leaves it with the caller.
    delete pool;  // the caller keeps what was refused

    // A parent without any list refuses outright.
    CParent bare(ITEM_LEGEND, R(0, 0, 100, 100), {});
    // A local object can be offered only because the parent refuses it. A parent that accepted it
    // would later delete it.
    CLeaf shape(ITEM_SHAPE, R(10, 10, 10, 10));
    EXPECT_FALSE(bare.AddItemActual(&shape));
    EXPECT_FALSE(bare.AddItemActual(nullptr));
}

TEST(ParentChildren, KindChecksFollowListsVisibleNestedParentsAndTheWindroseRule)
{
    World w;
    CParent other(ITEM_LANDMASS, R(0, 0, 10, 10), kLandmassKinds);
    EXPECT_TRUE(w.landmass.IsItemTypeChild(ITEM_WINDROSE));
    // The list of kinds is the same as the landmass's, but this one is not the base landmass, and
    // that alone makes the windrose impossible.
    EXPECT_FALSE(other.IsItemTypeChild(ITEM_WINDROSE));
    EXPECT_TRUE(w.landmass.IsItemTypeChild(ITEM_POOL));  // through the room
    w.room->visible = false;
    // The room still has its list of pools; hiding it is enough for the landmass to stop counting
    // it.
    EXPECT_FALSE(w.landmass.IsItemTypeChild(ITEM_POOL));
    EXPECT_FALSE(w.landmass.IsItemTypeChild(ITEM_RIVER));
}

TEST(ParentChildren, IndexesInTheListOfTheKind)
{
    World w;
    auto* a = w.room->Add(new CLeaf(ITEM_STRUCTURE, R(110, 110, 5, 5)));
    auto* b = w.room->Add(new CLeaf(ITEM_STRUCTURE, R(120, 110, 5, 5)));
    auto* c = w.room->Add(new CLeaf(ITEM_STRUCTURE, R(130, 110, 5, 5)));
    auto* pool = w.room->Add(new CLeaf(ITEM_POOL, R(140, 110, 5, 5)));
    CLeaf stranger(ITEM_STRUCTURE, R(0, 0, 5, 5));
    CLeaf noList(ITEM_RIVER, R(0, 0, 5, 5));
    struct Case { CItem* item; int index; };
    // An item that is not in the list, a kind without a list and null all give 0, the same as the
    // first child. The result therefore cannot be used to find out whether an item is a child.
    const Case cases[] = {{a, 0}, {b, 1}, {c, 2}, {pool, 0}, {&stranger, 0}, {&noList, 0}, {nullptr, 0}};
    for (const Case& k : cases) {
        // Both methods must agree in every case, the ones without a real index included.
        EXPECT_EQ(w.room->GetIndexFromList(k.item), k.index);
        EXPECT_EQ(w.room->GetSelectedChildArrayPosition(k.item), k.index);
    }
    // Nested parents count once, their children not at all; light sources come first.
    auto* light = w.room->Add(new CLeaf(ITEM_LIGHT_SOURCE, R(150, 150, 5, 5)));
    // Three structures, the pool and the light source.
    EXPECT_EQ(w.room->GetChildrenCount(), 5);
    // The room counts as one and its five children are left out.
    EXPECT_EQ(w.landmass.GetChildrenCount(), 1);
    std::vector<CItem*> all;
    w.room->GetAllChildrenVector(&all);
    // The light source was added last, so its place at the front comes from its kind and not from
    // the order of adding.
    EXPECT_EQ(all.front(), light);
}

TEST(ParentChildren, CopiedListsHoldClonesAndOldItemsAreDestroyedAsTheirKind)
{
    std::vector<CItem*> source = {new CLeaf(ITEM_SHAPE, R(0, 0, 5, 5)), new CLeaf(ITEM_SHAPE, R(10, 0, 5, 5))};
    // The old content mixes a leaf, a parent with a child of its own and a null entry, which the
    // clearing has to get past.
    std::vector<CItem*> target = {new CLeaf(ITEM_LINE, R(0, 0, 1, 1)),
                                  new CParent(ITEM_CAVE, R(0, 0, 9, 9), {ITEM_POOL}), nullptr};
    static_cast<CParent*>(target[1])->Add(new CLeaf(ITEM_POOL, R(1, 1, 2, 2)));
    // The counters run on through the whole program, so the checks use differences from these
    // starting values. Leaves and parents are counted apart.
    const int leavesBefore = itemtest::CFakeItem::destroyed;
    const int parentsBefore = itemtest::CFakeParent::destroyed;

    CParentItem::CopyChildArray(&target, &source, 4);
    EXPECT_EQ(itemtest::CFakeItem::destroyed - leavesBefore, 2);  // the line and the cave's pool
    EXPECT_EQ(itemtest::CFakeParent::destroyed - parentsBefore, 1);
    ASSERT_EQ(target.size(), 2u);
    // The last argument asks for spare room: two clones plus four further places.
    EXPECT_GE(target.capacity(), 6u);
    for (size_t i = 0; i < 2; ++i) {
        // Same kind and bounds but another object, so source and target can each delete their own
        // items.
        EXPECT_NE(target[i], source[i]);
        EXPECT_EQ(target[i]->GetItemType(), ITEM_SHAPE);
        EXPECT_TRUE(target[i]->GetBounds(false).Equals(source[i]->GetBounds(false)));
    }

    const std::vector<CItem*> empty;
    CParentItem::CopyChildArray(&target, &empty, 0);
    EXPECT_TRUE(target.empty());
    // The copy of an empty list destroys the two clones: 2 + 2 = 4. The originals are still alive.
    EXPECT_EQ(itemtest::CFakeItem::destroyed - leavesBefore, 4);

    // Deleting through CItem* runs the concrete destructors (the parent's lists with it).
    CItem* cave = new CParent(ITEM_CAVE, R(0, 0, 9, 9), {ITEM_POOL});
    static_cast<CParent*>(cave)->Add(new CLeaf(ITEM_POOL, R(1, 1, 2, 2)));
    delete cave;
    // The pool goes with the cave that holds it, which makes five leaves, while the cave adds to
    // the count of parents.
    EXPECT_EQ(itemtest::CFakeItem::destroyed - leavesBefore, 5);
    EXPECT_EQ(itemtest::CFakeParent::destroyed - parentsBefore, 2);
    CParentItem::DeleteChildrenArray(&source);
    // The two originals go last, 5 + 2 = 7. Copying had left them to their own vector.
    EXPECT_EQ(itemtest::CFakeItem::destroyed - leavesBefore, 7);
}

TEST(ParentChildren, ChildAtPointIsTheDeepestItemAndNothingOutsideTheParent)
{
    World w;
    CAppData data;
    // The item spans x 280 to 340 while the room ends at 300, so its part from 300 on lies outside
    // its parent.
    auto* sticking = w.room->Add(new CLeaf(ITEM_STRUCTURE, R(280, 150, 60, 20)));  // reaches outside the room
    auto* pool = w.room->Add(new CLeaf(ITEM_POOL, R(150, 150, 20, 20)));
    // The point is on the item but outside the room, and the parent's outline is tested first: the
    // answer is null, not the item.
    EXPECT_EQ(w.room->GetChildAtPoint(PointF(320, 160), data), nullptr);
    EXPECT_EQ(w.room->GetChildAtPoint(PointF(290, 160), data), sticking);
    EXPECT_EQ(w.landmass.GetChildAtPoint(PointF(160, 160), data), pool);
    // A point in the room with no item on it gives the room itself, and the same holds one level
    // up for the landmass.
    EXPECT_EQ(w.landmass.GetChildAtPoint(PointF(200, 250), data), w.room);
    EXPECT_EQ(w.landmass.GetChildAtPoint(PointF(600, 600), data), &w.landmass);
    pool->visible = false;
    // A hidden item is skipped and the search falls back to the parent below it.
    EXPECT_EQ(w.landmass.GetChildAtPoint(PointF(160, 160), data), w.room);
    // A hidden room still answers for its visible children.
    pool->visible = true;
    w.room->visible = false;
    EXPECT_EQ(w.landmass.GetChildAtPoint(PointF(160, 160), data), pool);
    CParent empty(ITEM_CAVE, R(0, 0, 10, 10), {ITEM_POOL});
    EXPECT_EQ(empty.GetChildAtPoint(PointF(5, 5), data), &empty);
}

TEST(ParentChildren, AllChildrenVisibleLooksIntoNestedParents)
{
    World w;
    CParent empty(ITEM_CAVE, R(0, 0, 10, 10), {ITEM_POOL});
    // With no children there is nothing hidden, so the answer is true.
    EXPECT_TRUE(empty.AreAllChildrenVisible());
    auto* pool = w.room->Add(new CLeaf(ITEM_POOL, R(150, 150, 20, 20)));
    w.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(500, 500, 20, 20)));
    EXPECT_TRUE(w.landmass.AreAllChildrenVisible());
    pool->visible = false;
    EXPECT_FALSE(w.landmass.AreAllChildrenVisible());
    pool->visible = true;
    // The pool is visible again here, so the false below comes from the hidden room itself.
    w.room->visible = false;
    EXPECT_FALSE(w.landmass.AreAllChildrenVisible());
}

TEST(ParentChildren, HoverBoxOfTheUnselectedChildOfAKindUnderThePointer)
{
    World w;
    // The two squares overlap from 450 to 500. The checks below use points in the overlap and a
    // point that only this one covers.
    auto* lower = w.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(400, 400, 100, 100)));
    auto* upper = w.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(450, 450, 100, 100)));
    auto* fill = w.landmass.Add(new CFeature(R(700, 700, 50, 50), FEATURE_TYPE_FILL));
    auto* single = w.landmass.Add(new CFeature(R(800, 700, 50, 50)));

    std::vector<PointF> corners = w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(470, 470));
    ASSERT_EQ(corners.size(), 4u);
    std::vector<PointF> expected;
    // At (470, 470) both squares match and the one added later wins. Its corners are computed here
    // from its box and angle, the same way a caller would see them.
    upper->boundingBox.GetCorners(&expected, upper->rotationAngle);
    EXPECT_EQ(corners, expected);

    // A fill feature gets no highlight even when the pointer is inside its bounds, while the
    // ordinary one beside it gets four corners.
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_FEATURE, PointF(720, 720)).empty());
    EXPECT_EQ(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_FEATURE, PointF(820, 720)).size(), 4u);
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_RIVER, PointF(470, 470)).empty());
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(900, 100)).empty());

    // The child under the pointer is selected: no highlight.
    w.landmass.Select(upper);
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(470, 470)).empty());
    // The first selected child of the kind covers the point: no highlight of the one below.
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(460, 460)).empty());
    // The selected child starts at 450, so it does not cover (420, 420), and the other one is
    // highlighted although a child of its kind is selected.
    EXPECT_EQ(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(420, 420)).size(), 4u);
    // The same point as before now gives nothing: while the pointer is on the selected child's
    // rotate handle, no other child is highlighted.
    upper->rotateHandleHover = true;
    EXPECT_TRUE(w.landmass.GetChildBoundingBoxContainingPoint(ITEM_STRUCTURE, PointF(420, 420)).empty());
    (void)lower;
    (void)fill;
    (void)single;
}

namespace {

// Map points as "latitude" y and "longitude" x, one to one.
class CIdentityProjection : public CBaseProjection
{
public:
    // Latitude comes first but is the y value, so the arguments are swapped on their way into the
    // point. The test's small whole numbers go through float without rounding.
    Gdiplus::PointF Forward(double latitude, double longitude) override
    {
        return PointF(static_cast<float>(longitude), static_cast<float>(latitude));
    }
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override
    {
        latitude = point.Y;
        longitude = point.X;
    }
};

// Moves every point by (dx, dy) on the way out.
class CShiftProjection : public CIdentityProjection
{
public:
    // Only the way out is shifted; Reverse is inherited and does not take the shift back, so the
    // class suits the target side of a conversion only.
    Gdiplus::PointF Forward(double latitude, double longitude) override
    {
        return PointF(static_cast<float>(longitude + 10.0), static_cast<float>(latitude + 20.0));
    }
};

} // namespace

TEST(ParentChildren, ProjectionMovesTheParentAndEveryDescendantWithTheParentsContext)
{
    World w;
    auto* pool = w.room->Add(new CLeaf(ITEM_POOL, R(150, 150, 20, 20)));
    // Set on the landmass alone. Finding it in the room and the pool afterwards shows that the
    // parent's context was handed down with the call.
    w.landmass.WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
    CIdentityProjection from;
    CShiftProjection to;
    w.landmass.TransformProjection(&from, &to);
    EXPECT_TRUE(w.landmass.GetBounds(false).Equals(R(10, 20, 1000, 1000)));
    EXPECT_TRUE(w.room->GetBounds(false).Equals(R(110, 120, 200, 200)));
    // The pool is two levels down and moved by (10, 20) exactly once: 150 becomes 160 across and
    // 170 down.
    EXPECT_TRUE(pool->GetBounds(false).Equals(R(160, 170, 20, 20)));
    EXPECT_EQ(pool->appData.GetTool(), TOOL_TRANSFORM);
    EXPECT_EQ(w.room->appData.GetTool(), TOOL_TRANSFORM);
}

TEST(ParentChildren, TransformHoverAsksTheParentOrItsLastSelectedChild)
{
    World w;
    auto* first = w.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(400, 400, 100, 100)));
    auto* last = w.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(600, 600, 100, 100)));
    // Starts as true so that a call with no one to ask can be seen to leave it as it was.
    bool overRotate = true;
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(650, 650), &overRotate), 0);
    EXPECT_TRUE(overRotate);  // left alone

    w.landmass.Select(first);
    w.landmass.Select(last);
    // The child selected last is asked, and it writes the flag as well, here to false.
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(650, 650), &overRotate), 1);
    EXPECT_FALSE(overRotate);
    // The point is on a selected child, but not on the one selected last, so the answer is 0.
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(450, 450), &overRotate), 0);

    w.landmass.selected = true;
    // The point is away from both children and inside the landmass, so the 1 comes from the
    // parent, which now answers for itself.
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(50, 50), &overRotate), 1);
    w.landmass.visible = false;
    overRotate = true;
    // A hidden parent answers 0 before anyone is asked, so the flag keeps the value set just
    // above.
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(50, 50), &overRotate), 0);
    EXPECT_TRUE(overRotate);
    w.landmass.selected = false;
    // The last selected child is visible and under the point, but its hidden parent still stops
    // the question.
    EXPECT_EQ(w.landmass.ProcessTransformEditMouseOver(PointF(650, 650), &overRotate), 0);
}
