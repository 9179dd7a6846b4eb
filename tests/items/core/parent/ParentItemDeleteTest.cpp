// Deleting children: the layers-tree entries of deleted items at every depth, trimming one
// selected subpath, the area to draw again with its growth by light sources, lakes and the
// parent that draws doors, children outside a cut-back outline, and single deletions with the
// events posted to the main frame.
#include <gtest/gtest.h>

#include "items/SelectTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using itemtest::CFakeItem;
using seltest::Box;
using seltest::CRecordingServices;
using seltest::CSelParent;
using seltest::Line;
using seltest::Listed;

namespace {

class ParentDelete : public ::testing::Test
{
protected:
    // ResetPreviousSelection is static, so what it clears outlives the parents built in a test.
    // Running it before each case keeps a selection left by one test out of the next, whatever
    // order they run in.
    void SetUp() override { CParentItem::ResetPreviousSelection(); }
};

// One entry's address as a tuple for comparisons.
struct Address {
    // In the expected values -1 goes with ITEM_NONE where an entry has no parent at that level. A
    // position counts within the list of its own kind: in the nested test the wall is 0 although
    // the room holds two structures as well.
    int landmass, parent, second, item;
    ItemType parentKind, secondKind, kind;
    bool operator==(const Address&) const = default;
};

// The aggregate is filled by position, so this list must keep the order of the members in Address:
// four positions, then three kinds. The positions are all int and would swap without a compile
// error.
Address Of(const CLayersItem& e)
{
    return {e.GetLandmassPosition(),    e.GetParentPosition(),       e.GetSecondParentPosition(),
            e.GetItemPosition(),        e.GetParentItemType(),       e.GetSecondParentItemType(),
            e.GetItemType()};
}

std::ostream& operator<<(std::ostream& os, const Address& a)
{
    return os << "{" << a.landmass << "," << a.parent << "," << a.second << "," << a.item << ",k" << a.parentKind
              << ",k" << a.secondKind << ",k" << a.kind << "}";
}

// Selected the way a click selects it, so that its rotated box is current.
void Select(CItem* item)
{
    item->SetSelected(true, PointF(0, 0), itemtest::Context(TOOL_SELECT));
}

// Only the landmass level is filled in. Tests that delete direct children of the landmass expect
// both parent levels still at -1 and ITEM_NONE, so a caller working inside a nested parent has to
// set those fields itself.
CLayersItem LandmassEntry(int position)
{
    CLayersItem entry;
    entry.SetLandmassPosition(position);
    return entry;
}

std::unique_ptr<CSelParent> Landmass()
{
    return std::make_unique<CSelParent>(
        ITEM_LANDMASS,
        std::vector<ItemType>{ITEM_WATER, ITEM_RIVER, ITEM_CLOSED_AREA, ITEM_WALL, ITEM_STRUCTURE, ITEM_LIGHT_SOURCE,
                              ITEM_ROAD, ITEM_LABEL},
        std::vector<RectF>{RectF(0, 0, 1000, 1000)});
}

CSelParent* AddRoom(CSelParent& holder, float x, float y)
{
    return holder.Add(new CSelParent(ITEM_CLOSED_AREA, {ITEM_STRUCTURE, ITEM_WALL, ITEM_LIGHT_SOURCE},
                                     {RectF(x, y, 200, 200)}));
}

} // namespace

TEST_F(ParentDelete, RoomDeletedFromLandmassGivesOneEntryForItAndNoneForItsChildren)
{
    auto land = Landmass();
    AddRoom(*land, 0, 0);
    CSelParent* room = AddRoom(*land, 300, 0);
    room->Add(Box(ITEM_STRUCTURE, 310, 10, 20, 20));
    room->Add(Box(ITEM_STRUCTURE, 350, 10, 20, 20));
    // A child that is itself selected goes whole. The nested test leaves this flag off the room
    // and only lists it in selectedChildren, which sends the deletion on to the room's own
    // children.
    room->selected = true;
    land->selectedChildren.push_back(room);

    const int destroyedBefore = CFakeItem::destroyed;
    std::vector<CLayersItem> records;
    land->DeleteSelectedChildren(LandmassEntry(2), &records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Of(records[0]), (Address{2, -1, -1, 1, ITEM_NONE, ITEM_NONE, ITEM_CLOSED_AREA}));
    EXPECT_EQ(records[0].GetRootType(), LAYER_ROOT_NONE);
    EXPECT_EQ(CFakeItem::destroyed - destroyedBefore, 2);  // the room's children went with it
    EXPECT_EQ(land->lists[ITEM_CLOSED_AREA].size(), 1u);
    EXPECT_TRUE(land->selectedChildren.empty());
}

TEST_F(ParentDelete, NestedDeletionsCarryTheirParentsInTheEntry)
{
    auto land = Landmass();
    // Unselected siblings stand in front of the room, the structure and the door, so each of these
    // has index 1. A position left at zero by mistake would therefore fail the comparison.
    AddRoom(*land, 500, 500);
    CSelParent* room = AddRoom(*land, 0, 0);
    room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* structure = room->Add(Box(ITEM_STRUCTURE, 50, 10, 20, 20));
    CSelParent* wall = room->Add(new CSelParent(ITEM_WALL, {ITEM_DOOR_WINDOW}, {RectF(100, 100, 80, 10)}));
    wall->Add(Box(ITEM_DOOR_WINDOW, 100, 100, 10, 10, PATH_KIND_POINT));
    CFakeItem* door = wall->Add(Box(ITEM_DOOR_WINDOW, 140, 100, 10, 10, PATH_KIND_POINT));

    // landmass -> room -> structure, and landmass -> room -> wall -> door
    structure->selected = true;
    door->selected = true;
    wall->selectedChildren.push_back(door);
    // Neither the room nor the wall has its selected flag set; they are listed only as the way
    // down to the selected items, and so both survive. The room's list must be empty afterwards,
    // since an entry for the structure would point at a deleted item.
    room->selectedChildren = {structure, wall};
    land->selectedChildren.push_back(room);

    std::vector<CLayersItem> records;
    land->DeleteSelectedChildren(LandmassEntry(0), &records);
    ASSERT_EQ(records.size(), 2u);
    // Kinds ascending: the wall (13) is reached before the structures (14).
    EXPECT_EQ(Of(records[0]), (Address{0, 1, 0, 1, ITEM_CLOSED_AREA, ITEM_WALL, ITEM_DOOR_WINDOW}));
    EXPECT_EQ(Of(records[1]), (Address{0, 1, -1, 1, ITEM_CLOSED_AREA, ITEM_NONE, ITEM_STRUCTURE}));
    EXPECT_EQ(room->lists[ITEM_STRUCTURE].size(), 1u);
    EXPECT_EQ(wall->lists[ITEM_DOOR_WINDOW].size(), 1u);
    EXPECT_EQ(land->lists[ITEM_CLOSED_AREA].size(), 2u);  // the nested parents stay
    EXPECT_TRUE(land->selectedChildren.empty());
    EXPECT_TRUE(room->selectedChildren.empty());
}

TEST_F(ParentDelete, EntriesComeKindsAscendingAndIndexesDescending)
{
    auto land = Landmass();
    for (int i = 0; i < 4; ++i)
        land->Add(Box(ITEM_STRUCTURE, 10.0f + 30 * i, 10, 20, 20))->selected = i != 1;
    land->Add(Box(ITEM_WATER, 500, 500, 50, 50))->selected = true;
    std::vector<CLayersItem> records;
    land->DeleteSelectedChildren(LandmassEntry(0), &records);
    std::vector<std::pair<ItemType, int>> order;
    for (const CLayersItem& r : records)
        order.emplace_back(r.GetItemType(), r.GetItemPosition());
    // Going down through the indexes keeps the later entries valid for whoever replays them:
    // removing 3 and then 2 leaves 0 where it was, whereas removing 0 first would turn 2 and 3
    // into 1 and 2.
    EXPECT_EQ(order, (std::vector<std::pair<ItemType, int>>{
                         {ITEM_WATER, 0}, {ITEM_STRUCTURE, 3}, {ITEM_STRUCTURE, 2}, {ITEM_STRUCTURE, 0}}));
    ASSERT_EQ(land->lists[ITEM_STRUCTURE].size(), 1u);
    EXPECT_FALSE(land->lists[ITEM_STRUCTURE][0]->IsSelected());
}

TEST_F(ParentDelete, OneSelectedSubpathIsTrimmedAndTheItemStays)
{
    auto land = Landmass();
    CSelParent* room = land->Add(
        new CSelParent(ITEM_CLOSED_AREA, {ITEM_STRUCTURE}, {RectF(0, 0, 100, 100), RectF(200, 0, 100, 100)}));
    room->selected = true;
    room->selectedSegment = 1;
    land->selectedChildren.push_back(room);

    std::vector<CLayersItem> records;
    const RectF area = land->DeleteSelectedChildren(LandmassEntry(0), &records);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(Listed(*land), std::vector<CItem*>{room});
    EXPECT_TRUE(room->IsSelected());
    EXPECT_EQ(room->selectedSegment, -1);
    EXPECT_EQ(itemtest::Bounds(room->path).Width, 100.0f);  // the second part is gone
    EXPECT_FALSE(IsEmptyRect(area));

    // The same below a nested parent: the first selected item decides.
    CSelParent* other = AddRoom(*land, 500, 500);
    CFakeItem* region = other->Add(Box(ITEM_STRUCTURE, 510, 510, 20, 20));
    // Both paths get the second rectangle, so that the segment index means the same part in each.
    // The region then has 8 points, and removing part 0 leaves the 4 checked below.
    itemtest::AddRect(*region->itemPath, 600, 600, 20, 20);
    itemtest::AddRect(*region->clickPath, 600, 600, 20, 20);
    region->selected = true;
    region->selectedSegment = 0;
    other->selectedChildren.push_back(region);
    room->selected = false;
    land->selectedChildren = {other};
    land->DeleteSelectedChildren(LandmassEntry(0), &records);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(Listed(*land), std::vector<CItem*>{other});
    EXPECT_EQ(Listed(*other), std::vector<CItem*>{region});
    EXPECT_EQ(region->GetNumberPoints(), 4);
}

TEST_F(ParentDelete, DoorDeletionRedrawsTheWallOverItsGrownBounds)
{
    CSelParent wall(ITEM_WALL, {ITEM_DOOR_WINDOW}, {RectF(100, 100, 80, 10)});
    // The margin is 4 x 2 = 8 on each side: left and top go from 100 to 92, the width from 80 to
    // 96 and the height from 10 to 26.
    wall.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
    CFakeItem* door = wall.Add(Box(ITEM_DOOR_WINDOW, 140, 100, 10, 10, PATH_KIND_POINT));
    door->selected = true;
    // The wall is the parent the call runs on, so the caller's entry must already name it, here as
    // number 4 among the walls. The deletion adds just the door's own index and kind.
    CLayersItem entry = LandmassEntry(0);
    entry.SetParentPosition(4);
    entry.SetParentItemType(ITEM_WALL);

    std::vector<CLayersItem> records;
    const RectF area = wall.DeleteSelectedChildren(entry, &records);
    EXPECT_EQ(area.X, 92.0f);  // the wall's bounds grown by 4 x zoom on every side
    EXPECT_EQ(area.Y, 92.0f);
    EXPECT_EQ(area.Width, 96.0f);
    EXPECT_EQ(area.Height, 26.0f);
    ASSERT_EQ(wall.ownRenders.size(), 1u);  // the wall draws its openings
    ASSERT_EQ(wall.combinedRenders.size(), 1u);
    EXPECT_EQ(wall.combinedRenders[0].Width, 96.0f);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Of(records[0]), (Address{0, 4, -1, 0, ITEM_WALL, ITEM_NONE, ITEM_DOOR_WINDOW}));
}

TEST_F(ParentDelete, LightBlockingChildGrowsTheAreaByTheLightsItMeets)
{
    auto land = Landmass();
    CFakeItem* near = land->Add(Box(ITEM_LIGHT_SOURCE, 120, 0, 100, 100));
    CFakeItem* chained = land->Add(Box(ITEM_LIGHT_SOURCE, 210, 0, 100, 100));  // meets only the first light
    CFakeItem* far = land->Add(Box(ITEM_LIGHT_SOURCE, 700, 700, 50, 50));
    (void)near;
    (void)far;
    CFakeItem* wall = land->Add(Box(ITEM_STRUCTURE, 0, 0, 120, 20));
    wall->lightBlockingCapable = true;
    // The box spans 0 to 120 and the first light begins at 120, so they just touch. Grown by 4 it
    // meets that light and the area reaches 220; this in turn meets the second light from 210 and
    // ends at 310. The light at 700 is out of reach.
    Select(wall);
    std::vector<CLayersItem> records;
    const RectF area = land->DeleteSelectedChildren(LandmassEntry(0), &records);
    EXPECT_EQ(area.X, -4.0f);
    EXPECT_EQ(area.X + area.Width, 310.0f);  // through the chained light
    EXPECT_EQ(area.Y + area.Height, 100.0f);

    // The chain needs list order: a light listed before the one that reaches it stays out.
    RectF small(0, 0, 125, 10);
    // The light from 210 is now tested first, while the area still ends at 125, and is passed
    // over. The light from 120 then extends the area to 220, but the earlier one is not looked at
    // again.
    std::swap(land->lists[ITEM_LIGHT_SOURCE][0], land->lists[ITEM_LIGHT_SOURCE][1]);
    land->AddLightSourceUpdate(&small);
    EXPECT_EQ(small.X + small.Width, 220.0f);
    chained->visible = false;
    // Back in the first order the second light would be reached once the area ends at 220, so that
    // being hidden is the one thing that keeps it out.
    std::swap(land->lists[ITEM_LIGHT_SOURCE][0], land->lists[ITEM_LIGHT_SOURCE][1]);
    RectF again(0, 0, 125, 10);
    land->AddLightSourceUpdate(&again);
    EXPECT_EQ(again.X + again.Width, 220.0f);  // hidden lights do not count
}

TEST_F(ParentDelete, RiverRunningIntoALakeRedrawsTheLakeAndTheParent)
{
    auto land = Landmass();
    // Turned on at the landmass so that the false checked on the lake says something: the lake is
    // rendered with dragging off although the parent has it on.
    land->WriteAppData().m_bDragging = true;
    CFakeItem* lake = land->Add(Box(ITEM_WATER, 95, 0, 100, 100));
    CFakeItem* away = land->Add(Box(ITEM_WATER, 600, 600, 50, 50));
    CFakeItem* river = land->Add(Line(ITEM_RIVER, {PointF(10, 45), PointF(100, 55)}));
    Select(river);
    std::vector<CLayersItem> records;
    land->DeleteSelectedChildren(LandmassEntry(0), &records);
    EXPECT_EQ(lake->preRenders, 1);
    EXPECT_FALSE(lake->appData.m_bDragging);
    EXPECT_EQ(away->preRenders, 0);
    EXPECT_EQ(land->ownRenders.size(), 1u);  // the river met the landmass
    EXPECT_TRUE(land->lists[ITEM_RIVER].empty());
}

TEST_F(ParentDelete, ChildrenOutsideACutBackOutlineAreDeletedAndAnnounced)
{
    CRecordingServices services;
    auto land = Landmass();
    land->path->Reset();
    itemtest::AddRect(*land->path, 0, 0, 100, 100);
    // The road starts inside the new square and runs far out of it; partly inside is enough to
    // stay. For a label the centre decides instead: the second one covers 90 to 130, so its corner
    // is inside but its centre at 110 is not.
    CFakeItem* road = land->Add(Line(ITEM_ROAD, {PointF(50, 50), PointF(400, 50), PointF(400, 300)}));
    land->Add(Line(ITEM_ROAD, {PointF(300, 300), PointF(400, 400)}));
    CFakeItem* labelIn = land->Add(Box(ITEM_LABEL, 40, 40, 20, 20, PATH_KIND_POINT));
    land->Add(Box(ITEM_LABEL, 90, 90, 40, 40, PATH_KIND_POINT));  // its centre lies outside
    CFakeItem* kept = land->Add(Box(ITEM_STRUCTURE, 300, 300, 10, 10, PATH_KIND_POINT));  // point kinds of this sort stay
    CSelParent* room = AddRoom(*land, 500, 500);
    room->Add(Box(ITEM_STRUCTURE, 510, 510, 20, 20));
    land->WriteAppData().m_ptDown = PointF(520, 520);  // the last click lay on the room's child

    land->DeleteChildrenOutsideOutline(LandmassEntry(1));
    EXPECT_EQ(land->lists[ITEM_ROAD], std::vector<CItem*>{road});
    EXPECT_EQ(land->lists[ITEM_LABEL], std::vector<CItem*>{labelIn});
    EXPECT_EQ(land->lists[ITEM_STRUCTURE], std::vector<CItem*>{kept});
    EXPECT_TRUE(land->lists[ITEM_CLOSED_AREA].empty());  // the room went whole
    ASSERT_EQ(services.deletedLists.size(), 1u);
    std::vector<Address> got;
    for (const CLayersItem& r : services.deletedLists[0])
        got.push_back(Of(r));
    EXPECT_EQ(got, (std::vector<Address>{{1, -1, -1, 1, ITEM_NONE, ITEM_NONE, ITEM_ROAD},
                                         {1, -1, -1, 0, ITEM_NONE, ITEM_NONE, ITEM_CLOSED_AREA},
                                         {1, -1, -1, 1, ITEM_NONE, ITEM_NONE, ITEM_LABEL}}));
    EXPECT_TRUE(land->geometryDirty);
    EXPECT_TRUE(land->selectedChildren.empty());
}

TEST_F(ParentDelete, NothingIsPostedWithoutAMainFrame)
{
    CRecordingServices services;
    services.frame = false;
    auto land = Landmass();
    land->path->Reset();
    itemtest::AddRect(*land->path, 0, 0, 100, 100);
    land->Add(Box(ITEM_STRUCTURE, 300, 300, 10, 10));
    // This one lies inside the cut-back outline and survives the first call, so the empty list at
    // the end shows that both ways of deleting still work with no frame to tell.
    CFakeItem* single = land->Add(Box(ITEM_STRUCTURE, 10, 10, 10, 10));
    land->DeleteChildrenOutsideOutline(LandmassEntry(0));
    land->DeleteChild(single);
    EXPECT_TRUE(land->lists[ITEM_STRUCTURE].empty());
    EXPECT_TRUE(services.deletedLists.empty());
    EXPECT_TRUE(services.deletedItems.empty());
}

TEST_F(ParentDelete, DeleteChildAnnouncesItsAddressAndLeavesNoSelectionEntry)
{
    CRecordingServices services;
    CSelParent room(ITEM_CLOSED_AREA, {ITEM_STRUCTURE}, {RectF(0, 0, 200, 200)});
    room.Add(Box(ITEM_STRUCTURE, 10, 10, 10, 10));
    CFakeItem* b = room.Add(Box(ITEM_STRUCTURE, 50, 10, 10, 10));
    CFakeItem* c = room.Add(Box(ITEM_STRUCTURE, 90, 10, 10, 10));
    CLayersItem parentage = LandmassEntry(3);
    parentage.SetParentPosition(7);
    parentage.SetParentItemType(ITEM_CLOSED_AREA);
    parentage.SetItemPosition(99);  // replaced by the child's own index
    // The announced entry keeps the landmass and parent fields given here, while its position
    // comes from the child's index, 1, which has to be read before the child leaves the list.
    services.parentage[b] = parentage;
    b->selected = true;
    room.selectedChildren = {b, c};

    room.DeleteChild(b);
    ASSERT_EQ(services.deletedItems.size(), 1u);
    EXPECT_EQ(Of(services.deletedItems[0]), (Address{3, 7, -1, 1, ITEM_CLOSED_AREA, ITEM_NONE, ITEM_STRUCTURE}));
    EXPECT_EQ(Listed(room), std::vector<CItem*>{c});
    EXPECT_EQ(room.lists[ITEM_STRUCTURE].size(), 2u);
    EXPECT_EQ(room.lists[ITEM_STRUCTURE][1], c);

    // An item that is not a child of this parent is left alone.
    CFakeItem stranger(ITEM_STRUCTURE, PATH_KIND_CLOSED);
    // The stranger lives on the stack, so deleting it without first finding it among the children
    // would free memory that is not from the heap. A null pointer likewise posts nothing.
    room.DeleteChild(&stranger);
    room.DeleteChild(nullptr);
    EXPECT_EQ(services.deletedItems.size(), 1u);
    EXPECT_EQ(room.lists[ITEM_STRUCTURE].size(), 2u);
}
