// Lookups of a landmass: selecting through layers-tree entries, the parent of a new door or
// tower, selected path labels and relinking artwork.
#include <gtest/gtest.h>

#include "items/landmass/LandmassTestSupport.h"
#include "properties/annotation/FeatureListEntry.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

struct Island {
    Island() { landtest::SetRectCoast(land, RectF(0, 0, 400, 400)); }
    template <class T = CItem>
    T* Add(ItemType kind, RectF rect)
    {
        CItem* child = MakeChild(kind, rect);
        land.lists[kind].push_back(child);
        return static_cast<T*>(child);
    }
    CLandmassItem land;
};

CLayersItem Entry(ItemType item, ItemType parent = ITEM_NONE, int parentPosition = -1, int itemPosition = 0)
{
    CLayersItem entry;
    entry.SetItemType(item);
    entry.SetParentItemType(parent);
    entry.SetParentPosition(parentPosition);
    entry.SetItemPosition(itemPosition);
    return entry;
}

} // namespace

TEST(LandmassLookups, SelectingThroughLayersEntries)
{
    Island island;
    EXPECT_FALSE(island.land.SetSelectedFromLayers(Entry(ITEM_LANDMASS)));
    EXPECT_TRUE(island.land.IsSelected());

    CLandmassItem base;
    base.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(10, 10));
    base.SetSelectedFromLayers(Entry(ITEM_LANDMASS));
    EXPECT_FALSE(base.IsSelected());

    island.land.selected = false;
    auto* room = island.Add<CParentItem>(ITEM_CLOSED_AREA, RectF(10, 10, 100, 100));
    std::unique_ptr<CItem> pool(MakeChild(ITEM_POOL, RectF(20, 20, 5, 5)));
    CItem* stored = room->AddPool(pool.get(), CAppData(), nullptr);
    EXPECT_FALSE(island.land.SetSelectedFromLayers(Entry(ITEM_POOL, ITEM_CLOSED_AREA, 3)));  // no such room
    island.land.SetSelectedFromLayers(Entry(ITEM_POOL, ITEM_CLOSED_AREA, 0));  // answers the room's result
    EXPECT_TRUE(stored->IsSelected());
    EXPECT_TRUE(island.land.IsGrandchildSelected());
    EXPECT_EQ(island.land.selectedChildren, std::list<CItem*>{room});
}

TEST(LandmassLookups, TheParentOfANewDoorOrTower)
{
    Island island;
    auto* room = island.Add<CParentItem>(ITEM_CLOSED_AREA, RectF(100, 100, 100, 100));
    std::unique_ptr<CItem> inner(MakeChild(ITEM_WALL, RectF(120, 150, 60, 0)));
    CItem* roomWall = room->AddWall(inner.get(), CAppData(), nullptr, 0, 0);
    // On the room's own outline: the room; in its middle: nothing; on its wall: the wall.
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(150, 101)), room);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(130, 180)), nullptr);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(150, 150)), roomWall);
    // A landmass-level wall comes before the room.
    CItem* wall = island.Add(ITEM_WALL, RectF(140, 150, 40, 0));
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(150, 150)), wall);
    wall->SetVisibility(false);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(150, 150)), roomWall);
    // A cave's floor is no parent, its walls are.
    auto* cave = island.Add<CParentItem>(ITEM_CAVE, RectF(250, 250, 100, 100));
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(300, 320)), nullptr);
    std::unique_ptr<CItem> caveWall(MakeChild(ITEM_WALL, RectF(260, 300, 60, 0)));
    CItem* storedCaveWall = cave->AddWall(caveWall.get(), CAppData(), nullptr, 0, 0);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(300, 300)), storedCaveWall);

    CItem* cityWall = island.Add(ITEM_CITY_WALL, RectF(20, 380, 200, 0));
    EXPECT_EQ(island.land.GetWallTowerParent(PointF(100, 380)), cityWall);
    cityWall->SetVisibility(false);
    EXPECT_EQ(island.land.GetWallTowerParent(PointF(100, 380)), nullptr);
}

TEST(LandmassLookups, ACorridorHoldsDoorsOnItsWallBandOnly)
{
    Island island;
    // A straight corridor along y = 200, wide enough that its centre line lies far from its walls.
    auto* corridor = island.Add<CCorridorItem>(ITEM_CORRIDOR, RectF(100, 200, 200, 0));
    corridor->SetPathStartWidths({40});
    corridor->SetPathEndWidths({40});
    corridor->properties.m_walls.m_size = 6;
    // The wall band lies between the floor's edge and the outer edge: halfway between them
    // below the centre line, away from the corridor's ends.
    GraphicsPath inner, outer;
    corridor->GetPerimeterPath(&inner, PERIMETER_INNER);
    corridor->GetPerimeterPath(&outer, PERIMETER_OUTER);
    RectF floorBox, outerBox;
    inner.GetBounds(&floorBox);
    outer.GetBounds(&outerBox);
    ASSERT_GT(outerBox.GetBottom() - floorBox.GetBottom(), 2.0f);
    const PointF onBand(200, (floorBox.GetBottom() + outerBox.GetBottom()) / 2);
    ASSERT_GT(onBand.Y - 200.0f, 15.0f);
    EXPECT_EQ(island.land.GetDoorWinParent(onBand), corridor);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(onBand.X, 400.0f - onBand.Y)), corridor);
    // On the centre line, on the corridor's floor, no wall is near: no parent.
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(200, 200)), nullptr);
    EXPECT_EQ(island.land.GetDoorWinParent(PointF(150, 205)), nullptr);
    // A hidden corridor holds nothing.
    corridor->SetVisibility(false);
    EXPECT_EQ(island.land.GetDoorWinParent(onBand), nullptr);
}

TEST(LandmassLookups, PathLabelsAndRelinkingWithoutFeatures)
{
    Island island;
    auto* label = island.Add<CLabelItem>(ITEM_LABEL, RectF(10, 10, 20, 5));
    label->selected = true;
    EXPECT_FALSE(island.land.IsSelectedLabelPathLabel());
    label->labelType = LABEL_TYPE_PATH;
    EXPECT_TRUE(island.land.IsSelectedLabelPathLabel());

    std::vector<int> ids;
    const RectF dirty = island.land.RelinkFeatures(CFeatureListEntry(), CFeatureListEntry(), &ids);
    EXPECT_EQ(dirty.Width, 0.0f);
    EXPECT_TRUE(ids.empty());
}
