#pragma once
// The map of every kind, for the tests of damaged files, the damaged fixture's generator and the
// map fuzz target: an island holding one plain child of every kind a landmass holds on a grid,
// and real items read from the kinds' fixtures (a room, a corridor and a cave with a real child of
// every kind they take, a wall with its door, a city wall with its tower, the other city kinds
// and the overland kinds). Everything it makes is the same on every call but the item ids.
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/PlotItem.h"
#include "items/dungeon/AreaStorageTestSupport.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/landmass/Shoreline.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

namespace allkinds {

// The island's coast.
inline const Gdiplus::RectF kCoast(0.0f, 0.0f, 700.0f, 600.0f);

// The grid cell of the n-th plain child: ten a row, the first at (20, 400), below the real items
// (which lie within 0 to 320 each way), apart from each other.
inline Gdiplus::RectF Cell(int n)
{
    return Gdiplus::RectF(20.0f + float(n % 10) * 65.0f, 400.0f + float(n / 10) * 60.0f, 50.0f, 35.0f);
}

// The cell of the plain child of the kind.
inline Gdiplus::RectF CellOf(ItemType kind)
{
    const std::vector<ItemType> kinds = landtest::HeldKinds();
    return Cell(int(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()));
}

// The first point of the island's plain wall (the eleventh kind, its cell's corner): the point the
// damaged fixture moves far away.
inline const Gdiplus::PointF kWallStart(20.0f, 460.0f);

// Gives a landmass its children: one plain child of every kind on the grid, and the real items.
inline void FillChildren(CLandmassItem& island)
{
    using areastore::FromFixture;
    int n = 0;
    for (ItemType kind : landtest::HeldKinds())
        island.lists[kind].push_back(landtest::MakeChild(kind, Cell(n++)));
    for (ItemType area : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE})
        island.lists[area].push_back(areastore::MakeArea(area).release());
    island.lists[ITEM_WALL].push_back(FromFixture<CWallItem>("dungeon", "wall-door.vltx"));
    island.lists[ITEM_CITY_WALL].push_back(FromFixture<CCityWallItem>("city", "city-wall-tower.vltx"));
    island.lists[ITEM_BRIDGE].push_back(FromFixture<CBridgeItem>("city", "bridge.vltx"));
    island.lists[ITEM_BUILDING].push_back(FromFixture<CBuildingItem>("city", "building.vltx"));
    island.lists[ITEM_PLOT].push_back(FromFixture<CPlotItem>("city", "plot.vltx"));
    island.lists[ITEM_BOUNDARY].push_back(FromFixture<CBoundaryItem>("overland", "boundary.vltx"));
    island.lists[ITEM_CONTOUR_REGION].push_back(FromFixture<CContourRegionItem>("overland", "contour-region.vltx"));
    island.lists[ITEM_RAILROAD].push_back(FromFixture<CRailroadItem>("overland", "railroad.vltx"));
    island.lists[ITEM_REGION].push_back(FromFixture<CRegionItem>("overland", "region.vltx"));
    island.lists[ITEM_RIVER].push_back(FromFixture<CRiverItem>("overland", "river.vltx"));
    island.lists[ITEM_ROAD].push_back(FromFixture<CRoadItem>("overland", "road.vltx"));
    island.lists[ITEM_TRAVEL_ROUTE].push_back(FromFixture<CSearouteItem>("overland", "travel-route.vltx"));
    island.lists[ITEM_WATER].push_back(FromFixture<CLakeItem>("overland", "water.vltx"));
}

// Makes a new landmass the island of every kind: the coast kCoast and the children.
inline void Fill(CLandmassItem& island)
{
    landtest::SetRectCoast(island, kCoast);
    FillChildren(island);
}

// Bitmap slots for the landmass's children, as the document gives them when it opens a map:
// dungeon areas, walls, city walls and legends get their own and a combined slot, every other
// item one; the children of parents get theirs the same way.
inline void AssignSlots(CItem* item, landtest::Slots& slots)
{
    auto* parent = dynamic_cast<CParentItem*>(item);
    const ItemType kind = item->GetItemType();
    if (parent != nullptr && (kind == ITEM_CLOSED_AREA || kind == ITEM_CORRIDOR || kind == ITEM_CAVE ||
                              kind == ITEM_WALL || kind == ITEM_CITY_WALL || kind == ITEM_LEGEND))
        parent->AssignRenderBitmap(slots.Make(), slots.Make());
    else
        item->AssignRenderBitmap(slots.Make());
    if (parent == nullptr)
        return;
    for (int k = 0; k < CLandmassItem::kKindCount; ++k)
        if (std::vector<CItem*>* list = parent->GetItemArrayForItem(static_cast<ItemType>(k)))
            for (CItem* child : *list)
                if (child != nullptr)
                    AssignSlots(child, slots);
}

inline void AssignSlots(CLandmassItem& land, landtest::Slots& slots)
{
    for (int k = 0; k < CLandmassItem::kKindCount; ++k)
        if (CLandmassItem::HoldsKind(static_cast<ItemType>(k)))
            for (CItem* item : land.lists[k])
                AssignSlots(item, slots);
}

// Reads a landmass file of either form into a landmass that is the base one (the map-sized
// landmass every map has) or an island, with bitmap slots as the document gives them.
inline std::unique_ptr<CLandmassItem> Open(const std::string& path, bool base, landtest::Slots& slots,
                                           wxSize mapSize)
{
    auto land = std::make_unique<CLandmassItem>();
    {
        const wxString file = wxString::FromUTF8(path);
        CXMLArchive ar(file, GetVLTFileType(file), false);
        land->Serialize(ar, 0, 27, false);
    }
    if (base)
        land->AssignRenderBitmap(slots.Make(), mapSize);
    else
        land->AssignRenderBitmap(slots.Make(), slots.Make());
    AssignSlots(*land, slots);
    return land;
}

// Draws the landmasses (the base one first) once as a document's first render draws a map: each
// rendered over three times the map's size, the shoreline rings around the islands, and the
// landmasses composed onto a screen bitmap of the map's size.
inline void DrawFirstRender(const std::vector<CLandmassItem*>& lands, wxSize mapSize)
{
    const Gdiplus::REAL w = Gdiplus::REAL(mapSize.GetWidth()), h = Gdiplus::REAL(mapSize.GetHeight());
    for (CLandmassItem* land : lands) {
        land->SetAppData(CAppData());
        land->ReRenderAll(Gdiplus::RectF(-w, -h, 3 * w, 3 * h), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    }
    CShoreline shoreline;
    CShorelineOptions rings = shoreline.GetShorelineOptions(0);
    rings.m_edge.SetShow(true);
    shoreline.SetShorelineOptions(rings, 0);
    shoreline.PreRenderShoreline(mapSize, lands, 1.0, PREVIEW_QUALITY_3, Gdiplus::RectF(), false);
    Gdiplus::Bitmap screen(mapSize.GetWidth(), mapSize.GetHeight(), PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&screen);
    shoreline.RenderShorelines(&graphics, mapSize);
    for (CLandmassItem* land : lands)
        land->RenderItem(&graphics);
}

} // namespace allkinds
