// Rooms, corridors and caves: AddItem's dispatch by kind and the hooks that keep a plain copy
// (pools, structures, zones, stairs, light sources, links, labels, doors and windows).
#include "items/dungeon/AreaChildHooks.h"

#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LinkItem.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"

using namespace Gdiplus;

namespace {

// Adding a child to a room, corridor or cave starts in the area's AddItem, which picks the area's
// own hook by the item's kind. The hook passes the area and its child lists to a body shared by
// the three classes. That body stores the view context, puts a copy into the matching list and
// then redraws, so the new child is already listed when the bitmap is drawn. The returned pointer
// is the very object in the list, so a caller must not delete it.
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The cast checks the object's real class against what its kind promised, so a mismatch gives
// null. An object of a class derived from T passes, but the copy is a plain T holding only T's
// part.
template <class T>
CItem* CopyAs(CItem* item)
{
    auto* source = dynamic_cast<T*>(item);
    if (source == nullptr)
        return nullptr;
    auto* copy = new T();
    *copy = *source;
    return copy;
}

} // namespace

namespace dungeonarea {

// Pairs each kind with its class. A new kind needs a row here and in DispatchAddItem, or the
// default answers null. Labels and features are copied by their own add bodies, so a change here
// does not reach those paths.
CItem* NewChildCopy(CItem* item)
{
    if (item == nullptr)
        return nullptr;
    switch (item->GetItemType()) {
    case ITEM_POOL: return CopyAs<CPoolItem>(item);
    case ITEM_WALL: return CopyAs<CWallItem>(item);
    case ITEM_STRUCTURE: return CopyAs<CStructureItem>(item);
    case ITEM_STAIRS: return CopyAs<CStairsItem>(item);
    case ITEM_DOOR_WINDOW: return CopyAs<CDoorWinItem>(item);
    case ITEM_PATH: return CopyAs<CPathItem>(item);
    case ITEM_STREAM: return CopyAs<CStreamItem>(item);
    case ITEM_ZONE: return CopyAs<CZoneItem>(item);
    case ITEM_LIGHT_SOURCE: return CopyAs<CLightSourceItem>(item);
    case ITEM_LABEL: return CopyAs<CLabelItem>(item);
    case ITEM_FEATURE: return CopyAs<CFeatureItem>(item);
    case ITEM_LINK: return CopyAs<CLinkItem>(item);
    default: return nullptr;
    }
}

// The lists are read here only to ask about doors; the hooks do the changing, through the area.
CItem* DispatchAddItem(CParentItem& area, const CDungeonChildLists& children, CItem* item, const CAppData& data,
                       RectF* dirty, int landmass)
{
    if (item == nullptr)
        return nullptr;
    switch (item->GetItemType()) {
    case ITEM_POOL: return area.AddPool(item, data, dirty);
    // landmass and the parent position go along because a join of two children addresses the area
    // by them in its layers-tree record.
    case ITEM_WALL: return area.AddWall(item, data, dirty, landmass, -1);
    case ITEM_STRUCTURE: return area.AddStructure(item, data, dirty);
    case ITEM_STAIRS: return area.AddStairs(item, data, dirty);
    // The refusal comes before the hook runs, so the walls are not searched either. A direct call
    // of AddDoorWin still offers the door to them.
    case ITEM_DOOR_WINDOW: return children.HandsOutDoors() ? area.AddDoorWin(item, data, dirty) : nullptr;
    case ITEM_PATH: return area.AddPath(item, data, dirty, landmass, -1);
    case ITEM_STREAM: return area.AddStream(item, data, dirty, landmass, -1);
    case ITEM_ZONE: return area.AddZone(item, data, dirty);
    case ITEM_LIGHT_SOURCE: return area.AddLightSource(item, data, dirty);
    case ITEM_LABEL: return area.AddLabel(item, data, dirty);
    // The areas' AddFeature ignores the final true.
    case ITEM_FEATURE: return area.AddFeature(item, data, dirty, FEATURE_PLACEMENT_TOP, true);
    case ITEM_LINK: return area.AddLink(item, data, dirty);
    default: return nullptr;
    }
}

CItem* AddPlainChild(CParentItem& area, CDungeonChildLists& children, ItemType kind, CItem* item,
                     const CAppData& data)
{
    // Stored before the checks, so even a refused item leaves the area with the new context,
    // though nothing is redrawn.
    area.WriteAppData() = data;
    // The hook fixes the kind: a pool handed to AddZone is refused instead of landing among the
    // zones.
    if (item == nullptr || item->GetItemType() != kind)
        return nullptr;
    CItem* copy = NewChildCopy(item);
    if (copy == nullptr)
        return nullptr;
    // ForKind's answer is used without a test, so kind must be one that has a list.
    children.ForKind(kind)->push_back(copy);
    area.PreRenderCombined(false, wxString(), copy->GetBounds(false), false);
    return copy;
}

// Labels are checked by class alone, not by kind, and their redraw uses the rotated bounds where
// the plain children use GetBounds.
CItem* AddLabelChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data)
{
    area.WriteAppData() = data;
    auto* label = dynamic_cast<CLabelItem*>(item);
    if (label == nullptr)
        return nullptr;
    for (CItem* child : children.labels) {
        auto* edited = dynamic_cast<CLabelItem*>(child);
        if (edited == nullptr || !edited->IsSelected())
            continue;
        // The label being edited in place takes the new content and keeps its object.
        *edited = *label;
        // Runs after the assignment, so it acts on the label with its new content; the bounds
        // below are read after both for the same reason.
        edited->FinishEditing();
        // This changes the selection list, not the label list being walked, and the function
        // returns straight after.
        area.selectedChildren.remove(edited);
        area.PreRenderCombined(false, wxString(), edited->GetRotatedBounds(), false);
        // Null here means the content was taken over. A refused item gives null too, so the result
        // alone does not tell the two apart.
        return nullptr;
    }
    auto* copy = new CLabelItem();
    *copy = *label;
    children.labels.push_back(copy);
    area.PreRenderCombined(false, wxString(), copy->GetRotatedBounds(), false);
    return copy;
}

// Redraws the whole area even when neither a wall nor the area's own list took the door.
CItem* AddDoorWinChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data,
                       RectF* dirty)
{
    area.WriteAppData() = data;
    auto* door = dynamic_cast<CDoorWinItem*>(item);
    if (door == nullptr)
        return nullptr;
    const PointF position = door->GetPosition();
    CItem* result = nullptr;
    bool taken = false;
    // The test comes before the decrement, which keeps the unsigned index in range: three walls
    // are visited as 2, 1, 0, and an empty list ends at once.
    for (size_t i = children.walls.size(); i-- > 0;) {
        auto* wall = dynamic_cast<CParentItem*>(children.walls[i]);
        // The hit test uses the area's context, which was overwritten from data above.
        if (wall == nullptr || !wall->GetVisibility() || !wall->ContainsPoint(position, area.appData))
            continue;
        result = wall->AddDoorWin(item, data, dirty);
        // Kept apart from result: a wall that answers null still counts as having taken the door,
        // so the area's own list is not tried after it.
        taken = true;
        break;
    }
    if (!taken && children.HandsOutDoors()) {
        result = NewChildCopy(door);
        children.doorWins.push_back(result);
    }
    // The openings change the area's own drawing: it is drawn again whole.
    area.PreRenderItem(false, wxString(), kEmpty);
    const RectF bounds = area.GetBounds(false);
    area.PreRenderCombined(false, wxString(), bounds, false);
    // The wall was given the same pointer, so this replaces whatever it wrote with the bounds of
    // the whole area.
    if (dirty != nullptr)
        *dirty = bounds;
    return result;
}

} // namespace dungeonarea

using namespace dungeonarea;

// ---------------------------------------------------------------- CRoomItem

CItem* CRoomItem::AddItem(CItem* item, CAppData data, RectF* dirty, int landmass)
{
    // The dispatch calls back into this room's hooks through the CParentItem reference.
    return DispatchAddItem(*this, children, item, data, dirty, landmass);
}
// data arrives by value, so the body can overwrite the area's context without changing the data it
// is reading from, even if the caller passed that very context.
CItem* CRoomItem::AddPool(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_POOL, item, data);
}
CItem* CRoomItem::AddStructure(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STRUCTURE, item, data);
}
CItem* CRoomItem::AddZone(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_ZONE, item, data);
}
CItem* CRoomItem::AddStairs(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STAIRS, item, data);
}
CItem* CRoomItem::AddLightSource(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LIGHT_SOURCE, item, data);
}
CItem* CRoomItem::AddLink(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LINK, item, data);
}
CItem* CRoomItem::AddLabel(CItem* item, CAppData data, RectF*) { return AddLabelChild(*this, children, item, data); }
CItem* CRoomItem::AddDoorWin(CItem* item, CAppData data, RectF* dirty)
{
    // Unlike the plain hooks, this one passes dirty on, since the door body fills it.
    return AddDoorWinChild(*this, children, item, data, dirty);
}

// ---------------------------------------------------------------- CCorridorItem

CItem* CCorridorItem::AddItem(CItem* item, CAppData data, RectF* dirty, int landmass)
{
    return DispatchAddItem(*this, children, item, data, dirty, landmass);
}
CItem* CCorridorItem::AddPool(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_POOL, item, data);
}
CItem* CCorridorItem::AddStructure(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STRUCTURE, item, data);
}
CItem* CCorridorItem::AddZone(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_ZONE, item, data);
}
CItem* CCorridorItem::AddStairs(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STAIRS, item, data);
}
CItem* CCorridorItem::AddLightSource(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LIGHT_SOURCE, item, data);
}
CItem* CCorridorItem::AddLink(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LINK, item, data);
}
CItem* CCorridorItem::AddLabel(CItem* item, CAppData data, RectF*)
{
    return AddLabelChild(*this, children, item, data);
}
CItem* CCorridorItem::AddDoorWin(CItem* item, CAppData data, RectF* dirty)
{
    // The search covers this corridor's own walls first; its door list is the fallback.
    return AddDoorWinChild(*this, children, item, data, dirty);
}

// ---------------------------------------------------------------- CCaveItem

CItem* CCaveItem::AddItem(CItem* item, CAppData data, RectF* dirty, int landmass)
{
    // A door stops in the dispatch when the cave's lists hand none out.
    return DispatchAddItem(*this, children, item, data, dirty, landmass);
}
CItem* CCaveItem::AddPool(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_POOL, item, data);
}
CItem* CCaveItem::AddStructure(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STRUCTURE, item, data);
}
CItem* CCaveItem::AddZone(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_ZONE, item, data);
}
CItem* CCaveItem::AddStairs(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_STAIRS, item, data);
}
CItem* CCaveItem::AddLightSource(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LIGHT_SOURCE, item, data);
}
CItem* CCaveItem::AddLink(CItem* item, CAppData data, RectF*)
{
    return AddPlainChild(*this, children, ITEM_LINK, item, data);
}
CItem* CCaveItem::AddLabel(CItem* item, CAppData data, RectF*) { return AddLabelChild(*this, children, item, data); }
// Called directly, this can still place a door in one of the cave's walls, as the wall search
// comes before the question whether the lists hand out doors.
CItem* CCaveItem::AddDoorWin(CItem* item, CAppData data, RectF* dirty)
{
    return AddDoorWinChild(*this, children, item, data, dirty);
}
