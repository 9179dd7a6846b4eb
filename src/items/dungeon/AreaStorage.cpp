// Storage of rooms, corridors and caves: the area's own record, then its twelve child lists. One
// body stores and loads; the order below is the file format in the binary, XML and memory forms.
// An undo snapshot re-reads the children it still names in place, so that they keep their objects.
#include <type_traits>
#include <unordered_set>

#include "archive/AppServices.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/ChildListStorage.h"

using namespace Gdiplus;

namespace {

// Lists 1 to 11 in the order of the record; the light sources follow the perimeter caches.
constexpr ItemType kStoredLists[] = {ITEM_STRUCTURE, ITEM_WALL,    ITEM_STAIRS, ITEM_POOL,
                                     ITEM_DOOR_WINDOW, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK,
                                     ITEM_ZONE,      ITEM_PATH,    ITEM_STREAM};

// Light sources are stored from format 0.22 on.
bool HoldsLightList(int major, int minor)
{
    return major == 0 && minor >= 22;
}

bool TakesTextures(ItemType kind)
{
    switch (kind) {
    case ITEM_STRUCTURE: case ITEM_WALL: case ITEM_STAIRS: case ITEM_POOL: case ITEM_DOOR_WINDOW: case ITEM_ZONE:
    case ITEM_PATH: case ITEM_STREAM:
        return true;
    default:
        return false;
    }
}

// One list of the area: new children get the area's libraries as their kind needs them, and each
// new door is handed to placeDoor after the list is read.
void SerializeAreaList(CItem& area, std::vector<CItem*>& list, ItemType kind, CXMLArchive& ar, int major, int minor,
                       bool identity, const std::function<void(CItem*)>& drop,
                       const std::function<void(CDoorWinItem*)>& placeDoor)
{
    std::unordered_set<CItem*> made;
    const auto prepare = [&](CItem* child) {
        if (TakesTextures(kind))
            child->SetTextureImageList(area.textureImageList);
        if (auto* feature = dynamic_cast<CFeatureItem*>(child))
            feature->SetImageList(area.featureImageList);
        made.insert(child);
    };
    SerializeChildList(ar, list, kind, major, minor, identity, prepare, drop);
    if (ar.IsStoring() || kind != ITEM_DOOR_WINDOW || !placeDoor)
        return;
    for (CItem* child : list)
        if (made.count(child) != 0)
            if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                placeDoor(door);
}

// The whole record of one area. drop disposes of a child that a snapshot no longer holds.
template <class Area>
void SerializeArea(Area& area, CXMLArchive& ar, int major, int minor, bool identity,
                   const std::function<void(CItem*)>& drop, const std::function<void(CDoorWinItem*)>& placeDoor)
{
    constexpr bool kCorridor = std::is_same_v<Area, CCorridorItem>;
    constexpr bool kCaches = !std::is_same_v<Area, CCaveItem>;

    ar.StartObjectGroup(area.GetItemType());
    area.CItem::Serialize(ar, major, minor, identity);
    if constexpr (kCorridor) {
        if (ar.IsStoring()) {
            ar.SaveSegmentWidthsToArchive(&area.pathStartWidths, true);
        } else {
            area.pathStartWidths.clear();
            ar.LoadSegmentWidthsFromArchive(&area.pathStartWidths, true);
        }
    }
    SerializeOwnedPath(ar, &area.itemPath);
    SerializeOwnedPath(ar, &area.clickPath);
    area.properties.Serialize(ar);
    for (ItemType kind : kStoredLists) {
        if (!ar.IsStoring() && !ar.IsOk())
            break;
        SerializeAreaList(area, *area.children.AnyList(kind), kind, ar, major, minor, identity, drop, placeDoor);
    }
    // Snapshots keep the three perimeter places empty: a read rebuilds the perimeters on first use
    // whatever they hold, and an area's bytes then depend on its shape alone, not on whether a
    // drawing or a click built its perimeters since it last changed.
    if constexpr (kCaches) {
        if (identity && ar.IsStoring()) {
            for (int k = 0; k < 3; ++k)
                ar.SavePathToArchive(&itemfigures::ThreadsEmptyPath());
        } else if (identity) {
            for (GraphicsPath*& cache : area.perimeterCache)
                SerializeOwnedPath(ar, &cache);
        }
    }
    if constexpr (kCorridor) {
        if (!ar.IsStoring()) {
            // Surplus widths go; a segment without a width takes the last one (the record's Size
            // when none was stored), so that every width reader finds one per segment.
            const size_t figures = static_cast<size_t>(itemfigures::CountFigures(area.itemPath));
            std::vector<int>& widths = area.pathStartWidths;
            if (widths.size() > figures)
                widths.resize(figures);
            const int pad = widths.empty() ? area.properties.m_size : widths.back();
            widths.resize(figures, pad);
        }
    }
    // Stored under the same gate as it is read, so that a record written for an older format reads
    // back whole (the program itself always writes the current one).
    if (HoldsLightList(major, minor) && (ar.IsStoring() || ar.IsOk()))
        SerializeAreaList(area, area.children.lightSources, ITEM_LIGHT_SOURCE, ar, major, minor, identity, drop,
                          nullptr);
    if (!ar.IsStoring()) {
        dungeonarea::MarkBoundsStale(area);
        // The perimeters read from a snapshot are rebuilt on first use, as after a file.
        area.geometryDirty = true;
    }
    ar.EndObjectGroup();
}

} // namespace

void CRoomItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    // A door read from a file is fitted to the room's outline with the width every live fit gives
    // it (wall size plus outline size), so that it reopens as it was saved; one a snapshot makes
    // anew keeps the shape its record carries and is linked to the room.
    const auto placeDoor = [this, identity](CDoorWinItem* door) {
        if (identity)
            door->SetPreviewParent(this);
        else
            door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke, itemPath,
                               properties.m_walls.GetTotalSize(), true);
    };
    SerializeArea(*this, ar, fileVersionMajor, fileVersionMinor, identity, drop, placeDoor);
    if (!ar.IsStoring()) {
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

void CCorridorItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    // A door read from a file is fitted to the corridor's wall core (not rendered here); one a
    // snapshot makes anew keeps its stored shape and is linked to the corridor.
    const auto placeDoor = [this, identity](CDoorWinItem* door) {
        if (identity) {
            door->SetPreviewParent(this);
            return;
        }
        GraphicsPath core;
        GetWallCorePath(itemPath, &core, nullptr, 1.0);   // the floor alone: no band is used
        door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke, &core,
                           properties.m_walls.GetTotalSize(), false);
    };
    SerializeArea(*this, ar, fileVersionMajor, fileVersionMinor, identity, drop, placeDoor);
    if (!ar.IsStoring()) {
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

void CCaveItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    // A cave attaches no door: it holds its doors in its walls.
    SerializeArea(*this, ar, fileVersionMajor, fileVersionMinor, identity, drop, nullptr);
    if (!ar.IsStoring()) {
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}
