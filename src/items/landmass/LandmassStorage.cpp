// CLandmassItem: the stored record (common record, outline, flags, properties, then the child
// lists) and its in-place reload, which keeps the objects of children that an undo snapshot
// still names.
#include <optional>

#include "archive/AppServices.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LegendItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/core/ItemRecord.h"
#include "items/core/Prefetch.h"
#include "items/core/parent/WalkInOrder.h"
#include "items/core/ReadBoxes.h"
#include "items/landmass/ChildListStorage.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

struct StoredList {
    ItemType kind;
    int sinceMinor;  // first minor version (of major 0) that holds the list
};

// The order of the lists in the record.
constexpr StoredList kStoredLists[] = {
    {ITEM_REGION, 0},        {ITEM_BOUNDARY, 0},   {ITEM_WATER, 0},      {ITEM_RIVER, 0},
    {ITEM_ROAD, 0},          {ITEM_RAILROAD, 0},   {ITEM_TRAVEL_ROUTE, 0}, {ITEM_LABEL, 0},
    {ITEM_FEATURE, 0},       {ITEM_LINK, 0},       {ITEM_CAVE, 0},       {ITEM_CORRIDOR, 0},
    {ITEM_CLOSED_AREA, 0},   {ITEM_STRUCTURE, 0},  {ITEM_STAIRS, 0},     {ITEM_WALL, 0},
    {ITEM_POOL, 0},          {ITEM_ZONE, 0},       {ITEM_PATH, 0},       {ITEM_STREAM, 0},
    {ITEM_SHAPE, 0},         {ITEM_LINE, 0},       {ITEM_PLOT, 0},       {ITEM_BUILDING, 0},
    {ITEM_CITY_WALL, 0},     {ITEM_BRIDGE, 0},     {ITEM_LIGHT_SOURCE, 22}, {ITEM_CONTOUR_REGION, 22},
    {ITEM_WINDROSE, 24},     {ITEM_LEGEND, 27}};

bool HasVersion(int major, int minor, int sinceMinor)
{
    return major > 0 || minor >= sinceMinor;
}

// The kinds whose new children are handed the landmass's texture library before they load.
bool TakesTextures(ItemType kind)
{
    switch (kind) {
    case ITEM_REGION: case ITEM_BOUNDARY: case ITEM_WATER: case ITEM_RIVER: case ITEM_ROAD: case ITEM_RAILROAD:
    case ITEM_STRUCTURE: case ITEM_STAIRS: case ITEM_WALL: case ITEM_POOL: case ITEM_ZONE: case ITEM_PATH:
    case ITEM_STREAM: case ITEM_SHAPE: case ITEM_PLOT: case ITEM_BUILDING: case ITEM_CITY_WALL: case ITEM_BRIDGE:
    case ITEM_CONTOUR_REGION:
        return true;
    default:
        return false;
    }
}

// A new nested parent that draws from both libraries and hands them to its own children as they
// load (a room's floor and pools, a legend's feature and textured samples) takes them before it
// loads; without them it would show its textures and artwork as missing.
void GiveBothLibraries(CItem* child, CTileImageList* artwork, CTileImageList* textures)
{
    switch (child->GetItemType()) {
    case ITEM_CLOSED_AREA:
        if (auto* room = dynamic_cast<CRoomItem*>(child))
            room->SetImageLists(artwork, textures);
        break;
    case ITEM_CORRIDOR:
        if (auto* corridor = dynamic_cast<CCorridorItem*>(child))
            corridor->SetImageLists(artwork, textures);
        break;
    case ITEM_CAVE:
        if (auto* cave = dynamic_cast<CCaveItem*>(child))
            cave->SetImageLists(artwork, textures);
        break;
    case ITEM_LEGEND:
        if (auto* legend = dynamic_cast<CLegendItem*>(child))
            legend->SetImageLists(artwork, textures);
        break;
    default:
        break;
    }
}

} // namespace

void CLandmassItem::Serialize(CXMLArchive& ar, int major, int minor, bool identity)
{
    ar.StartObjectGroup(ITEM_LANDMASS);
    // A reload that makes no item and writes no item's context (an undo of an edit, its records
    // passed over but the changed ones) keeps the children's boxes: each kind's index follows its
    // list, and a child read back in place is measured again by the rectangle its step composes,
    // as any child changed behind the landmass's back. Any other load measures them all again.
    const std::uint64_t writesBefore = CItem::GetAppDataWrites();
    CItem::Serialize(ar, major, minor, identity);
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Base, baseLandmass);
        SerializeOwnedPath(ar, &outline);
        SerializeOwnedPath(ar, &clickPath);
        // The same version gates as loading, so that a record written for an older version
        // reads back whole (the program itself writes the current one).
        if (HasVersion(major, minor, 22))
            ar.AddAttribute(XMLAttributeVLT::IsShorelineVisible, shorelineVisible);
        properties.Serialize(ar);
        for (const StoredList& stored : kStoredLists)
            if (HasVersion(major, minor, stored.sinceMinor))
                SerializeChildList(ar, stored.kind, major, minor, identity);
        ar.EndObjectGroup();
        return;
    }

    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    ar.LoadAttribute(XMLAttributeVLT::Base, baseLandmass);
    SerializeOwnedPath(ar, &outline);
    outline->SetFillMode(FillModeAlternate);
    SerializeOwnedPath(ar, &clickPath);
    if (HasVersion(major, minor, 22))
        ar.LoadAttribute(XMLAttributeVLT::IsShorelineVisible, shorelineVisible);
    properties.Serialize(ar);
    for (const StoredList& stored : kStoredLists) {
        if (!ar.IsOk())
            break;
        if (HasVersion(major, minor, stored.sinceMinor))
            SerializeChildList(ar, stored.kind, major, minor, identity);
    }
    if (!ar.IsOk() || CItem::GetAppDataWrites() != writesBefore || !FollowsChanges())
        InvalidateChildBoxes();
    // Entries dropped above may have been listed as selected.
    selectedChildren.clear();
    UpdateSelectionList();
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
    ar.EndObjectGroup();
}

void CLandmassItem::SerializeChildList(CXMLArchive& ar, ItemType kind, int major, int minor, bool identity)
{
    // Frees an entry no longer listed; the view and the layers tree forget it first.
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    const auto prepare = [this, kind](CItem* child) {
        if (TakesTextures(kind) && textureImageList != nullptr)
            child->SetTextureImageList(textureImageList);
        GiveBothLibraries(child, featureImageList, textureImageList);
    };
    {
        // a map's read goes on while the boxes of its regions, roads and point labels are set
        // apart (the read's owner sets them all before the map is used)
        std::optional<readboxes::List> boxes;
        if ((kind == ITEM_REGION || kind == ITEM_ROAD || kind == ITEM_LABEL) && !identity && !ar.IsStoring())
            boxes.emplace();
        ::SerializeChildList(ar, lists[kind], kind, major, minor, identity, prepare, drop);
    }
    // Loaded features find their art in the landmass's library. (Without a library there is
    // nothing to hand: a feature without one keeps none.) On a big map the features without one
    // are found on a few threads at once, reading only; they take it here, in the list's order.
    if (kind == ITEM_FEATURE && !ar.IsStoring() && featureImageList != nullptr) {
        const std::vector<CItem*>& features = lists[kind];
        std::vector<CFeatureItem*> without;
        walkinorder::Gather(features.size(), DeselectsAskedApartFrom(), without,
                            [&features](std::size_t begin, std::size_t end, std::vector<CFeatureItem*>& out) {
            constexpr std::size_t ahead = 8;
            for (std::size_t i = begin; i < end; ++i) {
                if (i + ahead < end && features[i + ahead] != nullptr)
                    PrefetchBytes(features[i + ahead], 64);
                auto* feature = dynamic_cast<CFeatureItem*>(features[i]);
                if (feature != nullptr && feature->GetImageList() == nullptr)
                    out.push_back(feature);
            }
        });
        for (CFeatureItem* feature : without)
            if (feature->GetImageList() == nullptr)
                feature->SetImageList(featureImageList);
    }
}
