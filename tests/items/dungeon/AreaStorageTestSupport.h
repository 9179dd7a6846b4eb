#pragma once
// Rooms, corridors and caves holding real children of every kind (read from the fixtures of each
// kind), and the stores and loads of the three archive forms.
#include "VltPaths.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LinkItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"
#include "FileBytes.h"

namespace areastore {

inline std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-area-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

inline std::string DataFile(const char* folder, const char* name)
{
    return std::string(VLT_TEST_DATA_DIR) + "/" + folder + "/" + name;
}

// An item of class T read from a fixture file, with a fresh id.
template <class T>
T* FromFixture(const char* folder, const char* name)
{
    auto* item = new T();
    const std::string path = DataFile(folder, name);
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item->Serialize(ar, 0, 27, false);
    item->SetItemID(CItem::GetNewUniqueID());
    return item;
}

// The plain (file-mode) record of an item in the memory form.
inline std::vector<std::uint8_t> Plain(CItem& item, int minor = 27)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    item.Serialize(ar, 0, minor, false);
    ar.Close();
    return buffer;
}

// An undo snapshot of an item: its record with the identities.
inline std::vector<std::uint8_t> Snapshot(CItem& item)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    item.Serialize(ar, 0, 27, true);
    ar.Close();
    return buffer;
}

// Re-reads a snapshot into the item as the undo manager does (the container reads the id ahead).
inline bool LoadSnapshot(CItem& item, std::vector<std::uint8_t> bytes)
{
    CXMLArchive ar(bytes, false);
    int id = 0;
    ar.PeakID(id);
    item.Serialize(ar, 0, 27, true);
    return ar.IsOk();
}

inline bool LoadPlain(CItem& item, std::vector<std::uint8_t> bytes, int minor = 27)
{
    CXMLArchive ar(bytes, false);
    item.Serialize(ar, 0, minor, false);
    return ar.IsOk();
}

inline bool StoreFile(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
    item.Serialize(ar, 0, 27, false);
    return ar.Close();
}

inline bool LoadFile(CItem& item, const std::string& path)
{
    CXMLArchive ar(wxString(path), GetVLTFileType(wxString(path)), false);
    item.Serialize(ar, 0, 27, false);
    return ar.IsOk();
}

inline CDungeonChildLists& ListsOf(CItem& area)
{
    if (auto* room = dynamic_cast<CRoomItem*>(&area))
        return room->children;
    if (auto* corridor = dynamic_cast<CCorridorItem*>(&area))
        return corridor->children;
    return dynamic_cast<CCaveItem&>(area).children;
}

// The door of the room fixture (fitted to a 200 x 200 square room at (200, 90)), with a fresh id.
inline CDoorWinItem* FixtureDoor()
{
    std::unique_ptr<CRoomItem> room(FromFixture<CRoomItem>("dungeon", "door-in-room.vltx"));
    CItem* door = room->children.doorWins.at(0)->Clone();
    door->SetItemID(CItem::GetNewUniqueID());
    return dynamic_cast<CDoorWinItem*>(door);
}

// A new child of the kind, real and with a fresh id.
inline CItem* RealChild(ItemType kind)
{
    switch (kind) {
    case ITEM_STRUCTURE:
        return FromFixture<CStructureItem>("dungeon", "structure.vltx");
    case ITEM_WALL:
        return FromFixture<CWallItem>("dungeon", "wall-door.vltx");
    case ITEM_STAIRS:
        return FromFixture<CStairsItem>("dungeon", "stairs-segment.vltx");
    case ITEM_POOL:
        return FromFixture<CPoolItem>("dungeon", "pool.vltx");
    case ITEM_DOOR_WINDOW:
        return FixtureDoor();
    case ITEM_LABEL: {
        auto* label = new CLabelItem();
        label->SetItemID(CItem::GetNewUniqueID());
        return label;
    }
    case ITEM_FEATURE:
        return FromFixture<CFeatureItem>("items", "feature_fill.xml");
    case ITEM_LINK:
        return FromFixture<CLinkItem>("items", "LinkItem.xml");
    case ITEM_ZONE:
        return FromFixture<CZoneItem>("dungeon", "zone.vltx");
    case ITEM_PATH:
        return FromFixture<CPathItem>("dungeon", "path.vltx");
    case ITEM_STREAM:
        return FromFixture<CStreamItem>("dungeon", "stream.vltx");
    case ITEM_LIGHT_SOURCE:
        return FromFixture<CLightSourceItem>("dungeon", "light-cone.vltx");
    default:
        return nullptr;
    }
}

// The twelve lists in their stored order.
inline const std::vector<ItemType>& StoredKinds()
{
    static const std::vector<ItemType> kinds{ITEM_STRUCTURE, ITEM_WALL, ITEM_STAIRS, ITEM_POOL,
                                             ITEM_DOOR_WINDOW, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK,
                                             ITEM_ZONE, ITEM_PATH, ITEM_STREAM, ITEM_LIGHT_SOURCE};
    return kinds;
}

// The outline of the door fixture's room, the same figure as click path.
inline void SquareOutline(Gdiplus::GraphicsPath* path, Gdiplus::GraphicsPath* click, float size = 200.0f)
{
    const Gdiplus::PointF square[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    for (Gdiplus::GraphicsPath* p : {path, click}) {
        p->Reset();
        p->AddLines(square, 4);
        p->CloseFigure();
    }
}

// A room, corridor or cave with an outline (a corridor: two segments 30 and 40 wide), its own id,
// and one real child of every kind it holds (a cave no door), unless empty is set.
inline std::unique_ptr<CItem> MakeArea(ItemType kind, bool empty = false)
{
    std::unique_ptr<CItem> area;
    if (kind == ITEM_CLOSED_AREA) {
        auto* room = new CRoomItem();
        SquareOutline(room->itemPath, room->clickPath);
        area.reset(room);
    } else if (kind == ITEM_CORRIDOR) {
        auto* corridor = new CCorridorItem();
        for (Gdiplus::GraphicsPath* p : {corridor->itemPath, corridor->clickPath}) {
            p->StartFigure();
            p->AddLine(0.0f, 100.0f, 200.0f, 100.0f);
            p->StartFigure();
            p->AddLine(100.0f, 100.0f, 100.0f, 300.0f);
        }
        corridor->pathStartWidths = {30, 40};
        area.reset(corridor);
    } else {
        auto* cave = new CCaveItem();
        SquareOutline(cave->itemPath, cave->clickPath);
        area.reset(cave);
    }
    area->SetItemID(CItem::GetNewUniqueID());
    if (!empty)
        for (ItemType child : StoredKinds())
            if (kind != ITEM_CAVE || child != ITEM_DOOR_WINDOW)
                ListsOf(*area).AnyList(child)->push_back(RealChild(child));
    return area;
}

} // namespace areastore
