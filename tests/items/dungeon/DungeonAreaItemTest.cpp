// Rooms, corridors and caves as parent items: identity, tool settings records, the child lists
// (lookup, walk orders, copying selected children), capacities, clones, assignment, destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "archive/GlobalFunctions.h"
#include "items/dungeon/DungeonSelectionRecords.h"
#include "items/dungeon/DungeonTestSupport.h"

using namespace Gdiplus;
using namespace dungeontest;

namespace {

// Takes the area by its base pointer, so one loop can read the settings of a room, a corridor and
// a cave alike.
CToolSettings* SettingsOf(CItem* area)
{
    return area->GetToolSettings();
}

} // namespace

// Builds the settings records on their own, with no item around them. An area's own settings can
// differ: the identity test below expects the line pen from a new room or cave, although their
// records start with the shape and the fractal pen.
TEST(DungeonToolSettings, EachToolStartsFromItsFactoryValues)
{
    const CRoomToolSettings room;
    EXPECT_EQ(room.PenType, PEN_SHAPE);
    EXPECT_EQ(room.ShapeKind, 0);
    EXPECT_EQ(room.PolygonSides, 5);
    EXPECT_EQ(room.DrawMode, 0);
    EXPECT_FALSE(room.KeepProportions);
    EXPECT_EQ(room.ProportionWidth, 1);
    EXPECT_EQ(room.ProportionHeight, 1);
    EXPECT_FALSE(room.FromCenter);
    EXPECT_FALSE(room.Merge);

    const CCorridorToolSettings corridor;
    EXPECT_EQ(corridor.PenType, PEN_LINE);
    EXPECT_TRUE(corridor.Merge);
    EXPECT_EQ(corridor.ShapeKind, 3);

    const CCaveToolSettings cave;
    EXPECT_EQ(cave.PenType, PEN_FRACTAL);
    EXPECT_EQ(cave.FractalAmplitude, 10);
    EXPECT_EQ(cave.FractalFactor, 5);
    EXPECT_TRUE(cave.AutoAmplitude);
    EXPECT_FALSE(cave.AutoSegment);
    // The literal is 0.1f widened to double. The comparison is exact, so a plain 0.1 here would
    // fail.
    EXPECT_EQ(cave.FractalTension, 0.10000000149011612);
    EXPECT_FALSE(cave.Merge);
    EXPECT_FALSE(cave.Following);
    EXPECT_EQ(cave.ShapeKind, 3);
}

// One table row holds what differs between the kinds, and the expectations after the row's fields
// are common to all three. The corridor is the one with an open path; the cave is the one that
// cannot block light and can have its segments edited.
TEST(DungeonArea, IdentityOfANewArea)
{
    struct Row {
        ItemType kind;
        PathKind path;
        bool lightBlocking;
        bool segmentEditable;
        const char* label;
    };
    const Row rows[] = {
        {ITEM_CLOSED_AREA, PATH_KIND_CLOSED, true, false, "Closed Area"},
        {ITEM_CORRIDOR, PATH_KIND_OPEN, true, false, "Corridor"},
        {ITEM_CAVE, PATH_KIND_CLOSED, false, true, "Cave"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CParentItem> area = MakeArea(row.kind);
        SCOPED_TRACE(row.label);
        EXPECT_EQ(area->GetItemType(), row.kind);
        EXPECT_EQ(GetLabelFromType(area->GetItemType()), wxString(row.label));
        EXPECT_EQ(area->GetPathType(), row.path);
        EXPECT_EQ(area->IsLightBlockingCapable(), row.lightBlocking);
        EXPECT_EQ(area->IsSegmentEditable(), row.segmentEditable);
        // Stops the test on null, because the next line dereferences the record.
        ASSERT_NE(area->GetProperties(), nullptr);
        EXPECT_EQ(area->GetProperties()->GetItemType(), row.kind);
        // The line pen, whatever the tool's own defaults (the room and cave tools start otherwise).
        EXPECT_EQ(SettingsOf(area.get())->PenType, PEN_LINE);
        // While the path has no points, the starting point reads (-1, -1) and not (0, 0), which
        // could be a real position.
        EXPECT_EQ(area->GetStartingPoint().X, -1.0f);
        EXPECT_EQ(area->GetStartingPoint().Y, -1.0f);
        EXPECT_EQ(area->GetItemPath()->GetPointCount(), 0);
        EXPECT_EQ(area->GetChildrenCount(), 0);
        EXPECT_EQ(area->GetCombinedBitmapSlot(), nullptr);
        EXPECT_EQ(area->GetRenderBitmapSlot(), nullptr);
    }
    CRoomItem room;
    // The entries are pointers and are dereferenced without a check, so a new room must already
    // hold a path object in each slot, though an empty one.
    for (GraphicsPath* cache : room.perimeterCache)
        EXPECT_EQ(cache->GetPointCount(), 0);
    CCorridorItem corridor;
    // A corridor without a single point already reports one start width, taken from its size
    // property.
    EXPECT_EQ(corridor.GetPathStartWidths(), std::vector<int>{corridor.properties.m_size});
}

// Tries every kind number from 0 to ITEM_PARTITION, so kinds that an area does not hold are
// checked to give null as well. A kind numbered above ITEM_PARTITION would not be visited, and the
// bound would have to move with it.
TEST(DungeonArea, ListLookupByKind)
{
    for (ItemType areaKind : AreaKinds()) {
        std::unique_ptr<CParentItem> area = MakeArea(areaKind);
        CDungeonChildLists& lists = ListsOf(area.get());
        for (int k = 0; k <= ITEM_PARTITION; ++k) {
            const auto kind = static_cast<ItemType>(k);
            const bool held = std::count(HeldKinds().begin(), HeldKinds().end(), kind) > 0;
            // A cave has the door list as a member like the others, but its lookup answers null
            // for doors. For the other held kinds, and for doors in a room or corridor, the lookup
            // must give a list.
            const bool handedOut = held && !(areaKind == ITEM_CAVE && kind == ITEM_DOOR_WINDOW);
            std::vector<CItem*>* list = area->GetItemArrayForItem(kind);
            EXPECT_EQ(list != nullptr, handedOut) << areaKind << " kind " << k;
            if (list != nullptr) {
                // Compares addresses, not contents: the lookup hands out the area's own list, so
                // whatever a caller pushes into it lands in the area.
                EXPECT_EQ(list, lists.AnyList(kind));
                EXPECT_EQ(list, area->GetItemArrayForItem(kind));  // the same list every time
            }
        }
    }
}

// Pins exact capacities, although the standard only promises that reserve gives at least what was
// asked. The test therefore also relies on the library allocating exactly that amount for an empty
// vector.
TEST(DungeonArea, CapacitiesOfNewAndCopiedLists)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(areaKind);
        std::unique_ptr<CParentItem> area = MakeArea(areaKind);
        CDungeonChildLists& lists = ListsOf(area.get());
        for (ItemType kind : {ITEM_STRUCTURE, ITEM_STAIRS, ITEM_PATH, ITEM_STREAM, ITEM_ZONE, ITEM_LIGHT_SOURCE,
                              ITEM_LABEL})
            EXPECT_EQ(lists.AnyList(kind)->capacity(), 300u) << kind;
        EXPECT_EQ(lists.features.capacity(), 3000u);
        for (ItemType kind : {ITEM_POOL, ITEM_WALL, ITEM_LINK})
            EXPECT_EQ(lists.AnyList(kind)->capacity(), 0u) << kind;
        EXPECT_EQ(lists.doorWins.capacity(), areaKind == ITEM_CAVE ? 0u : 300u);

        Census::Reset();
        FillEveryKind(area.get());
        // A second feature makes the count differ from one, so the expectation below shows that
        // the item count is added to the reserve: 2 + 3000 = 3002 for features, 1 + 300 = 301 for
        // the other kinds.
        lists.features.push_back(MakeCounted(ITEM_FEATURE, RectF(5, 5, 2, 2)));
        std::unique_ptr<CItem> copy(area->Clone());
        CDungeonChildLists& copied = ListsOf(copy.get());
        // Copied lists follow one rule for every held kind, also where a new area reserves
        // nothing: pools, walls, links and a cave's doors go from 0 to 301.
        for (ItemType kind : HeldKinds()) {
            const size_t count = lists.AnyList(kind)->size();
            EXPECT_EQ(copied.AnyList(kind)->capacity(), count + (kind == ITEM_FEATURE ? 3000u : 300u)) << kind;
        }
    }
}

// Both orders are part of the contract, so a list added to or moved within a walk must be changed
// here too. The two differ in the place of the light sources: first when listing, after the
// features when copying.
TEST(DungeonArea, WalkOrdersAppendAfterWhatTheVectorHolds)
{
    const std::vector<ItemType> listing{ITEM_LIGHT_SOURCE, ITEM_DOOR_WINDOW, ITEM_ZONE,   ITEM_STREAM,
                                        ITEM_POOL,         ITEM_PATH,        ITEM_STRUCTURE, ITEM_STAIRS,
                                        ITEM_WALL,         ITEM_FEATURE,     ITEM_LABEL,  ITEM_LINK};
    // Copies: doors first, light sources after features, links last (Cut deletes them too).
    const std::vector<ItemType> copying{ITEM_DOOR_WINDOW, ITEM_ZONE,    ITEM_STREAM,       ITEM_POOL,
                                        ITEM_PATH,        ITEM_STRUCTURE, ITEM_STAIRS,     ITEM_WALL,
                                        ITEM_FEATURE,     ITEM_LIGHT_SOURCE, ITEM_LABEL,   ITEM_LINK};
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(areaKind);
        Census::Reset();
        {
            // The inner block destroys the area before the census is read, so the final count of
            // zero covers the area's children as well as the copies.
            std::unique_ptr<CParentItem> area = MakeArea(areaKind);
            FillEveryKind(area.get());
            std::vector<ItemType> expectList = listing, expectCopy = copying;
            if (areaKind == ITEM_CAVE) {
                std::erase(expectList, ITEM_DOOR_WINDOW);
                std::erase(expectCopy, ITEM_DOOR_WINDOW);
            }
            // Two stack items stand in for what the caller's vector already holds. The walk must
            // leave them at the front, and nothing may delete them through the vector.
            CKindStandInItem a(ITEM_LABEL), b(ITEM_LABEL);
            std::vector<CItem*> all{&a, &b};
            area->GetAllChildrenVector(&all);
            ASSERT_GE(all.size(), 2u);
            EXPECT_EQ(all[0], &a);
            EXPECT_EQ(all[1], &b);
            // Skips the two markers, so only the appended part is compared with the expected
            // order.
            EXPECT_EQ(KindsOf(all, 2), expectList);
            EXPECT_EQ(area->GetChildrenCount(), static_cast<int>(expectList.size()));

            // Only the wall is a parent; its doors are not listed as the area's children.
            std::vector<CParentItem*> parents;
            area->GetAllParentsVector(&parents);
            ASSERT_EQ(parents.size(), 1u);
            EXPECT_EQ(parents[0], ListsOf(area.get()).walls[0]);

            // Nothing selected: nothing copied.
            std::vector<CItem*> none{&a};
            area->CopyChildren(&none);
            EXPECT_EQ(none.size(), 1u);

            std::vector<CItem*> children;
            area->GetAllChildrenVector(&children);
            // Marks just the area's direct children; the doors inside the wall stay unselected,
            // and the wall is still copied as one entry.
            for (CItem* child : children)
                child->selected = true;
            std::vector<CItem*> copies{&a};
            area->CopyChildren(&copies);
            EXPECT_EQ(copies[0], &a);
            EXPECT_EQ(KindsOf(copies, 1), expectCopy);
            // Starts at 1 because entry 0 is the stack marker, which must not be deleted. The
            // copies belong to the caller and are freed at the end of each pass.
            for (size_t i = 1; i < copies.size(); ++i) {
                // Finding the original by kind works because the area was filled with one child of
                // each kind; with two of a kind this would match the first one for both copies.
                auto original = std::find_if(children.begin(), children.end(),
                                             [&](CItem* c) { return c->GetItemType() == copies[i]->GetItemType(); });
                ASSERT_NE(original, children.end());
                EXPECT_NE(*original, copies[i]);
                // A copy is a new object but keeps the item ID of its original.
                EXPECT_EQ((*original)->GetItemID(), copies[i]->GetItemID());
                delete copies[i];
            }
        }
        EXPECT_EQ(Census::live, 0);
    }
}

// The lists are filled as link, label, pool, zone, yet the result must come out as zone, label,
// link: the order is that of the copy walk, not of insertion or selection. The pool stays out
// because it is not selected.
TEST(DungeonArea, CopyChildrenTakesTheSelectedZoneLabelAndLink)
{
    CRoomItem room;
    for (ItemType kind : {ITEM_LINK, ITEM_LABEL, ITEM_POOL, ITEM_ZONE})
        room.children.AnyList(kind)->push_back(MakeCounted(kind, RectF(10, 10, 5, 5)));
    room.children.links[0]->selected = true;
    room.children.labels[0]->selected = true;
    room.children.zones[0]->selected = true;
    // A door selected inside an unselected wall is not copied.
    room.children.walls.push_back(MakeCounted(ITEM_WALL, RectF(0, 0, 30, 0)));
    // Relies on the counted wall coming with doors of its own, since front() on an empty list is
    // undefined.
    static_cast<CParentItem*>(room.children.walls[0])->GetItemArrayForItem(ITEM_DOOR_WINDOW)->front()->selected = true;
    std::vector<CItem*> out;
    room.CopyChildren(&out);
    EXPECT_EQ(KindsOf(out), (std::vector<ItemType>{ITEM_ZONE, ITEM_LABEL, ITEM_LINK}));
    for (CItem* copy : out)
        delete copy;
}

// Follows the number of live children through a clone, an assignment and a destruction, so a
// leaked, shared or doubly freed child shows up as a wrong count.
TEST(DungeonArea, CloneAssignAndDestroyWithChildrenOfEveryKind)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(areaKind);
        Census::Reset();
        {
            std::unique_ptr<CParentItem> source = MakeArea(areaKind);
            FillEveryKind(source.get());
            source->SetItemID(4711);
            Bitmap* combined = nullptr;
            source->secondRenderBitmap = &combined;
            GraphicsPath outline;
            outline.AddRectangle(RectF(0, 0, 100, 50));
            source->SetBothItemPaths(&outline, &outline);
            // Twelve held kinds give 11 leaves and a wall, and the wall's two doors bring the
            // total to 14. The later expectations are multiples of it: 28 after the clone, 42 once
            // the target is filled.
            const int built = Census::live;  // 11 leaves and one wall with two doors
            EXPECT_EQ(built, static_cast<int>(HeldKinds().size()) + 2);

            std::unique_ptr<CItem> clone(source->Clone());
            EXPECT_EQ(Census::live, 2 * built);
            EXPECT_EQ(clone->GetItemType(), areaKind);
            EXPECT_EQ(clone->GetItemID(), 4711);
            // The clone points at the same bitmap slot as its source, whereas the item path must
            // be an object of its own, as checked below.
            EXPECT_EQ(clone->GetCombinedBitmapSlot(), &combined);
            EXPECT_EQ(PointsOf(clone->GetItemPath()).size(), PointsOf(source->GetItemPath()).size());
            EXPECT_NE(clone->GetItemPath(), source->GetItemPath());
            for (ItemType kind : HeldKinds()) {
                const std::vector<CItem*>& mine = *ListsOf(source.get()).AnyList(kind);
                const std::vector<CItem*>& theirs = *ListsOf(clone.get()).AnyList(kind);
                ASSERT_EQ(theirs.size(), mine.size()) << kind;
                EXPECT_NE(theirs[0], mine[0]);
                EXPECT_EQ(theirs[0]->GetItemID(), mine[0]->GetItemID());
                // Compares the dynamic types through the dereferenced pointers, so a child copied
                // as its base class would fail even if its ID and bounds matched.
                EXPECT_EQ(typeid(*theirs[0]), typeid(*mine[0]));
                const RectF a = theirs[0]->GetBounds(false), b = mine[0]->GetBounds(false);
                EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height) << kind;
            }
            // The copy goes a level deeper: the cloned wall has both doors, which the live count
            // shows to be new objects.
            CItem* wallCopy = ListsOf(clone.get()).walls[0];
            EXPECT_EQ(wallCopy->GetChildrenCount(), 2);

            // Assignment destroys the target's children before the copies take their place.
            std::unique_ptr<CParentItem> target = MakeArea(areaKind);
            FillEveryKind(target.get());
            EXPECT_EQ(Census::live, 3 * built);
            // Cleared after the target is filled, so the count below covers the assignment alone.
            Census::destroyed = 0;
            // Assignment is done on the concrete class, so the target's type picks the branch. The
            // source was made from the same kind, which is why its cast can be dereferenced
            // unchecked.
            if (auto* room = dynamic_cast<CRoomItem*>(target.get()))
                *room = *dynamic_cast<CRoomItem*>(source.get());
            else if (auto* corridor = dynamic_cast<CCorridorItem*>(target.get()))
                *corridor = *dynamic_cast<CCorridorItem*>(source.get());
            else
                *dynamic_cast<CCaveItem*>(target.get()) = *dynamic_cast<CCaveItem*>(source.get());
            // The target's 14 old children are gone and 14 copies have replaced them, so the live
            // count stays at 42.
            EXPECT_EQ(Census::destroyed, built);
            EXPECT_EQ(Census::live, 3 * built);
            EXPECT_EQ(target->GetItemID(), 4711);

            Census::destroyed = 0;
            // Destroying the clone leaves the 28 children of source and target alive; a child
            // shared with the clone would be lost here.
            clone.reset();
            EXPECT_EQ(Census::destroyed, built);  // each once, the wall's doors with it
            EXPECT_EQ(Census::live, 2 * built);
            for (ItemType kind : HeldKinds())
                EXPECT_EQ(ListsOf(source.get()).AnyList(kind)->size(), 1u);  // the source's stay
        }
        EXPECT_EQ(Census::live, 0);
    }
}

// Changes one record's name and another's size before copying, so a clone that took over the
// source's records would show "picked" or 99 instead of the defaults.
TEST(DungeonArea, CopiesStartWithDefaultSelectionRecords)
{
    CRoomItem room;
    room.SelectionRecords().m_ZoneSelectionProperties.m_name.SetName("picked");
    room.SelectionRecords().m_DoorWinSelectionProperties.m_size = 99;
    std::unique_ptr<CItem> clone(room.Clone());
    auto* copy = static_cast<CRoomItem*>(clone.get());
    EXPECT_EQ(copy->SelectionRecords().m_ZoneSelectionProperties.m_name.GetName(), wxString());
    EXPECT_EQ(copy->SelectionRecords().m_DoorWinSelectionProperties.m_size, CDoorWinProperties().m_size);
    EXPECT_NE(&copy->SelectionRecords(), &room.SelectionRecords());
    // Assignment leaves the target's scratch records as they were: they carry no state.
    CRoomItem target;
    target = room;
    EXPECT_EQ(target.SelectionRecords().m_DoorWinSelectionProperties.m_size, CDoorWinProperties().m_size);
}

// Shows that a cave's door list is hidden from lookup and listing but still takes part in cloning
// and destruction.
TEST(DungeonArea, ACaveKeepsCopiesAndFreesTheDoorsItNeverHandsOut)
{
    Census::Reset();
    {
        CCaveItem cave;
        // Pushed straight into the member, because the cave's lookup gives no list to push into.
        cave.children.doorWins.push_back(MakeCounted(ITEM_DOOR_WINDOW, RectF(1, 1, 4, 4)));
        EXPECT_EQ(cave.GetItemArrayForItem(ITEM_DOOR_WINDOW), nullptr);
        std::vector<CItem*> all;
        cave.GetAllChildrenVector(&all);
        EXPECT_TRUE(all.empty());
        std::unique_ptr<CItem> clone(cave.Clone());
        ASSERT_EQ(static_cast<CCaveItem*>(clone.get())->children.doorWins.size(), 1u);
        EXPECT_NE(static_cast<CCaveItem*>(clone.get())->children.doorWins[0], cave.children.doorWins[0]);
        // One door in the cave and one in its clone; both must be gone when the block ends, which
        // gives the two destructions counted below.
        EXPECT_EQ(Census::live, 2);
    }
    EXPECT_EQ(Census::live, 0);
    EXPECT_EQ(Census::destroyed, 2);
}
