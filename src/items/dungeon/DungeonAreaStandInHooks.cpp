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
using dungeonarea::StoreChildCopy;

// ---------------------------------------------------------------- CRoomItem

void CRoomItem::RenderItem(Graphics* graphics)
{
    // The qualified call goes straight to the base version; an unqualified one would dispatch back
    // to this override and recurse without end.
    CItem::RenderItem(graphics);
}

// The unnamed flag has no effect. The result is true only if at least one child was drawn, so a
// caller gets false when the mask, visibility or selection leaves nothing to show.
bool CRoomItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool, bool selectedOnly)
{
    return dungeonarea::DrawChildrenStandIn(*this, children, graphics, scale, mask, selectedOnly);
}

// Serves both saving and loading, for files and for snapshots (identity). On load the order
// matters: the outline and child lists must be in place before doors are fitted, and the bounding
// box is renewed last, from the loaded content.
void CRoomItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    // A dropped child leaves the selection and the application's services before it is freed,
    // because both calls take the pointer; deleting first would hand them a dangling one.
    const auto drop = [this](CItem* entry) {
        RemoveFromSelection(entry);
        AppServices().ForgetItem(entry);
        delete entry;
    };
    // The address of itemPath is passed so that loading can put another path in its place. Do not
    // keep a copy of the pointer across this call.
    dungeonarea::SerializeAreaStandIn(*this, children, &itemPath, ar, fileVersionMajor, fileVersionMinor, identity,
                                      drop);
    // Saving ends above. After a load the doors come first: AttachLoaded is given the loaded
    // outline together with this room's wall and stroke settings. The cast skips entries that are
    // not CDoorWinItem.
    if (!ar.IsStoring()) {
        // Doors read from a file are fitted to the room's outline; a snapshot's keep their own.
        if (!identity)
            for (CItem* child : children.doorWins)
                if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                    door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke,
                                       itemPath, properties.m_walls.GetTotalSizeAutoWall(), true);
        dungeonarea::MarkBoundsStale(*this);
        geometryDirty = true;
        // The load may have destroyed children, so the old selection pointers are discarded before
        // the selection list is brought up to date.
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

// Like the other Add methods, this stores a clone and leaves the passed item with its caller. The
// target list follows the item's own kind, not the method called. The returned pointer is the
// stored clone, owned by the list. It is null if the item is null, its kind has no list or cloning
// fails, and dirty then keeps its old value.
CItem* CRoomItem::AddLabel(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
// The placement and the flag are ignored; the feature is stored just as it was cloned.
CItem* CRoomItem::AddFeature(CItem* item, CAppData, RectF* dirty, FeaturePlacement, bool)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CRoomItem::AddLink(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
// The two integers are unused, so the wall is not joined with walls already in the list.
CItem* CRoomItem::AddWall(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddPool(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddStructure(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddZone(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddPath(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddStream(CItem* item, CAppData, RectF* dirty, int, int)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CRoomItem::AddStairs(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddDoorWin(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CRoomItem::AddLightSource(CItem* item, CAppData, RectF* dirty)
{
    return StoreChildCopy(children, item, dirty);
}

// ---------------------------------------------------------------- CCorridorItem

void CCorridorItem::RenderItem(Graphics* graphics)
{
    CItem::RenderItem(graphics);
}

bool CCorridorItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool, bool selectedOnly)
{
    return dungeonarea::DrawChildrenStandIn(*this, children, graphics, scale, mask, selectedOnly);
}

// Follows the same sequence as the room, except that the doors need a path derived from the
// outline, which can be built only once the load has filled itemPath.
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
            // Both paths are locals filled by the next call. Only core goes to the doors, and it
            // lives just for this block, so a door must not hold on to its address after
            // AttachLoaded returns.
            GraphicsPath core, band;
            GetWallCorePath(itemPath, &core, &band, 1.0);
            for (CItem* child : children.doorWins)
                if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                    door->AttachLoaded(this, properties.m_walls, properties.m_innerStroke, properties.m_outerStroke,
                                       &core, properties.m_walls.GetTotalSize(), false);
        }
        // Runs for snapshots as well as files: in either case the bounds, geometry and selection
        // held before the load no longer match the children.
        dungeonarea::MarkBoundsStale(*this);
        geometryDirty = true;
        selectedChildren.clear();
        UpdateSelectionList();
        RecomputeBoundingBox();
    }
}

CItem* CCorridorItem::AddLabel(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddFeature(CItem* item, CAppData, RectF* dirty, FeaturePlacement, bool)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CCorridorItem::AddLink(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddWall(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddPool(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddStructure(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddZone(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddPath(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddStream(CItem* item, CAppData, RectF* dirty, int, int)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CCorridorItem::AddStairs(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddDoorWin(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCorridorItem::AddLightSource(CItem* item, CAppData, RectF* dirty)
{
    return StoreChildCopy(children, item, dirty);
}

// ---------------------------------------------------------------- CCaveItem

void CCaveItem::RenderItem(Graphics* graphics)
{
    CItem::RenderItem(graphics);
}

bool CCaveItem::DrawChildren(Graphics* graphics, double scale, unsigned long long mask, bool, bool selectedOnly)
{
    return dungeonarea::DrawChildrenStandIn(*this, children, graphics, scale, mask, selectedOnly);
}

// No door fitting follows the load here: doors read into a cave's list stay as they were read.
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

CItem* CCaveItem::AddLabel(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddFeature(CItem* item, CAppData, RectF* dirty, FeaturePlacement, bool)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CCaveItem::AddLink(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddWall(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddPool(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddStructure(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddZone(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddPath(CItem* item, CAppData, RectF* dirty, int, int) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddStream(CItem* item, CAppData, RectF* dirty, int, int)
{
    return StoreChildCopy(children, item, dirty);
}
CItem* CCaveItem::AddStairs(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
// For lists that do not hand out doors, as a cave's, ForKind answers null: nothing is stored,
// dirty is left alone and the caller gets null.
CItem* CCaveItem::AddDoorWin(CItem* item, CAppData, RectF* dirty) { return StoreChildCopy(children, item, dirty); }
CItem* CCaveItem::AddLightSource(CItem* item, CAppData, RectF* dirty)
{
    return StoreChildCopy(children, item, dirty);
}
