// The temporary drawing, storage and child hooks of rooms, corridors and caves.
// TODO: the area rendering, storage and child hooks replace this file.
#include "archive/AppServices.h"
#include "archive/XMLArchive.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonAreaStandIns.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;

// ---------------------------------------------------------------- CRoomItem

void CRoomItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}

void CRoomItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    dungeonarea::SerializeAreaStandIn(*this, children, &itemPath, ar, fileVersionMajor, fileVersionMinor, identity,
                                      drop);
    if (!ar.IsStoring()) {
        // Doors read from a file are fitted to the room's outline; a snapshot's keep their own.
        if (!identity)
            for (CItem* child : children.doorWins)
                if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                    door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke,
                                       itemPath, properties.m_walls.GetTotalSizeAutoWall(), true);
        dungeonarea::MarkBoundsStale(*this);
        geometryDirty = true;
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

// ---------------------------------------------------------------- CCorridorItem

void CCorridorItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}

void CCorridorItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    dungeonarea::SerializeAreaStandIn(*this, children, &itemPath, ar, fileVersionMajor, fileVersionMinor, identity,
                                      drop);
    if (!ar.IsStoring()) {
        // Doors read from a file are fitted to the corridor's wall core (not rendered here).
        if (!identity && !children.doorWins.empty()) {
            GraphicsPath core, band;
            GetWallCorePath(itemPath, &core, &band, 1.0);
            for (CItem* child : children.doorWins)
                if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                    door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke,
                                       &core, properties.m_walls.GetTotalSize(), false);
        }
        dungeonarea::MarkBoundsStale(*this);
        geometryDirty = true;
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

// ---------------------------------------------------------------- CCaveItem

void CCaveItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    dungeonarea::DrawAreaStandIn(*this, graphics, itemPath, ownBitmap, scale);
}

void CCaveItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    dungeonarea::SerializeAreaStandIn(*this, children, &itemPath, ar, fileVersionMajor, fileVersionMinor, identity,
                                      drop);
    if (!ar.IsStoring()) {
        dungeonarea::MarkBoundsStale(*this);
        geometryDirty = true;
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}
