// CLandmassItem: adding a finished item. The landmass keeps its own copy: in a nested parent
// under the item, joined into touching open paths of its kind (Merge) when one of them takes it,
// or appended to its list; it works out the area to redraw and refreshes its combined bitmap.
#include "archive/AppServices.h"
#include "items/annotation/LineItem.h"
#include "items/city/BridgeItem.h"
#include "items/city/CityWallItem.h"
#include "items/core/DeferredPreRender.h"
#include "items/core/DirtyRect.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// Which parents' hook takes a kind, and what the landmass does around it.
enum class Hook { None, Region, Boundary, Lake, River, Road, Travelroute, Pool, Wall, Structure, Stairs, DoorWin,
                  Path, Stream, Zone, Shape, Railroad, Line, WallTower, ContourRegion };
// Where the rectangle comes from when a parent took the item.
enum class HandedRect { Empty, Copy, Hook, Parent };

struct AddRule {
    Hook hook = Hook::None;
    bool join = false;       // joined into touching children when the Merge flag is set
    bool shapeMerge = false; // a shape (pen 6) is merged as an outline rather than joined
    bool rectFromNew = false; // the rectangle is the new child's bounds (else the working copy's)
    bool light = false;      // the rectangle grows by the lights a new light-blocking child touches
    bool autoLabel = false;  // the rectangle grows by a new child's automatic label
    HandedRect handed = HandedRect::Empty;
    bool written = true;     // the caller's rectangle receives the result
    bool wholeNewChild = false; // the new child is re-rendered whole
};

AddRule RuleOf(ItemType kind)
{
    AddRule r;
    switch (kind) {
    case ITEM_REGION: r.hook = Hook::Region; break;
    case ITEM_BOUNDARY: r.hook = Hook::Boundary; break;
    case ITEM_WATER: r.hook = Hook::Lake; r.wholeNewChild = true; break;
    case ITEM_RIVER: r.hook = Hook::River; r.join = r.shapeMerge = true; r.autoLabel = true; break;
    case ITEM_ROAD: r.hook = Hook::Road; r.join = r.shapeMerge = true; r.rectFromNew = r.autoLabel = true; break;
    case ITEM_TRAVEL_ROUTE: r.hook = Hook::Travelroute; r.join = true; r.rectFromNew = r.autoLabel = true; break;
    case ITEM_CORRIDOR: r.join = true; r.light = true; break;
    case ITEM_CLOSED_AREA: r.light = true; break;
    case ITEM_CAVE: break;
    case ITEM_POOL: r.hook = Hook::Pool; r.handed = HandedRect::Copy; r.written = false; break;
    case ITEM_WALL:
        r.hook = Hook::Wall; r.join = r.shapeMerge = true; r.rectFromNew = r.light = true; r.handed = HandedRect::Hook;
        break;
    case ITEM_STRUCTURE: r.hook = Hook::Structure; r.handed = HandedRect::Copy; r.written = false; break;
    case ITEM_STAIRS: r.hook = Hook::Stairs; r.handed = HandedRect::Copy; r.written = false; break;
    case ITEM_DOOR_WINDOW: r.hook = Hook::DoorWin; r.handed = HandedRect::Parent; break;
    case ITEM_PATH: r.hook = Hook::Path; r.join = r.shapeMerge = true; r.handed = HandedRect::Hook; break;
    case ITEM_STREAM: r.hook = Hook::Stream; r.join = r.shapeMerge = true; r.handed = HandedRect::Hook; break;
    case ITEM_ZONE: r.hook = Hook::Zone; r.handed = HandedRect::Copy; break;
    case ITEM_SHAPE: r.hook = Hook::Shape; break;
    case ITEM_RAILROAD: r.hook = Hook::Railroad; r.join = r.shapeMerge = true; r.rectFromNew = r.autoLabel = true; break;
    case ITEM_LINE: r.hook = Hook::Line; r.join = true; r.rectFromNew = true; break;
    case ITEM_PLOT: break;
    case ITEM_BUILDING: r.light = true; break;
    case ITEM_CITY_WALL: r.join = r.shapeMerge = true; r.rectFromNew = true; break;
    case ITEM_WALL_TOWER: r.hook = Hook::WallTower; r.handed = HandedRect::Parent; break;
    case ITEM_BRIDGE: r.join = true; break;
    case ITEM_CONTOUR_REGION: r.hook = Hook::ContourRegion; break;
    default: break;
    }
    return r;
}

CItem* CallHook(CParentItem* parent, Hook hook, CItem* item, const CAppData& data, RectF* rect, int landmass,
                int parentIndex)
{
    switch (hook) {
    case Hook::Region: return parent->AddRegion(item, data, rect);
    case Hook::Boundary: return parent->AddBoundary(item, data, rect);
    case Hook::Lake: return parent->AddLake(item, data, rect);
    case Hook::River: return parent->AddRiver(item, data, rect, landmass);
    case Hook::Road: return parent->AddRoad(item, data, rect, landmass);
    case Hook::Travelroute: return parent->AddTravelroute(item, data, rect, landmass);
    case Hook::Pool: return parent->AddPool(item, data, rect);
    case Hook::Wall: return parent->AddWall(item, data, rect, landmass, parentIndex);
    case Hook::Structure: return parent->AddStructure(item, data, rect);
    case Hook::Stairs: return parent->AddStairs(item, data, rect);
    case Hook::DoorWin: return parent->AddDoorWin(item, data, rect);
    case Hook::Path: return parent->AddPath(item, data, rect, landmass, parentIndex);
    case Hook::Stream: return parent->AddStream(item, data, rect, landmass, parentIndex);
    case Hook::Zone: return parent->AddZone(item, data, rect);
    case Hook::Shape: return parent->AddShape(item, data, rect);
    case Hook::Railroad: return parent->AddRailroad(item, data, rect, landmass);
    case Hook::Line: return parent->AddLine(item, data, rect, landmass);
    case Hook::WallTower: return parent->AddWallTower(item, data, rect);
    case Hook::ContourRegion: return parent->AddContourRegion(item, data, rect);
    case Hook::None: break;
    }
    return nullptr;
}

// The end of an open path: its last point, its start point with one point, else unset.
PointF EndPointOf(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    const int n = path != nullptr ? path->GetPointCount() : 0;
    if (n >= 2) {
        std::vector<PointF> points(static_cast<size_t>(n));
        path->GetPathPoints(points.data(), n);
        return points.back();
    }
    if (n == 1)
        return item->GetStartingPoint();
    return PointF(-1.0f, -1.0f);
}

// The kind's own end-to-end join of other into target; false when target took nothing of it.
// A kind's join may find no subpath to take a new item that only touches target's band (past an
// end, say); target is then left as it was.
bool JoinInto(CItem* target, CItem* other)
{
    if (auto* river = dynamic_cast<CRiverItem*>(target); river != nullptr && dynamic_cast<CRiverItem*>(other))
        river->AddRiver(*static_cast<CRiverItem*>(other));
    else if (auto* road = dynamic_cast<CRoadItem*>(target); road != nullptr && dynamic_cast<CRoadItem*>(other))
        road->AddRoad(*static_cast<CRoadItem*>(other));
    else if (auto* route = dynamic_cast<CSearouteItem*>(target);
             route != nullptr && dynamic_cast<CSearouteItem*>(other))
        route->AddSearoute(*static_cast<CSearouteItem*>(other));
    else if (auto* railroad = dynamic_cast<CRailroadItem*>(target);
             railroad != nullptr && dynamic_cast<CRailroadItem*>(other))
        railroad->AddRailroad(*static_cast<CRailroadItem*>(other));
    else if (auto* wall = dynamic_cast<CWallItem*>(target); wall != nullptr && dynamic_cast<CWallItem*>(other))
        return wall->AddWall(*static_cast<CWallItem*>(other));
    else if (auto* corridor = dynamic_cast<CCorridorItem*>(target);
             corridor != nullptr && dynamic_cast<CCorridorItem*>(other))
        return corridor->AddToItem(*static_cast<CCorridorItem*>(other));
    else if (auto* path = dynamic_cast<CPathItem*>(target); path != nullptr && dynamic_cast<CPathItem*>(other))
        return path->AddPath(*static_cast<CPathItem*>(other));
    else if (auto* stream = dynamic_cast<CStreamItem*>(target);
             stream != nullptr && dynamic_cast<CStreamItem*>(other))
        return stream->AddStream(*static_cast<CStreamItem*>(other));
    else if (auto* bridge = dynamic_cast<CBridgeItem*>(target);
             bridge != nullptr && dynamic_cast<CBridgeItem*>(other))
        return bridge->AddBridge(*static_cast<CBridgeItem*>(other));
    else if (auto* cityWall = dynamic_cast<CCityWallItem*>(target);
             cityWall != nullptr && dynamic_cast<CCityWallItem*>(other))
        return cityWall->AddCityWall(*static_cast<CCityWallItem*>(other));
    else if (auto* line = dynamic_cast<CLineItem*>(target); line != nullptr && dynamic_cast<CLineItem*>(other))
        line->AddLine(*static_cast<CLineItem*>(other));   // a line keeps any stroke as one of its own
    else
        target->MergeOpenPath(other->GetItemPath(), other->GetItemClickPath(), other->GetPathStartWidths(),
                              other->GetPathEndWidths(), other->GetPenWidth());
    return true;
}

} // namespace

bool CLandmassItem::JoinOpenPath(CItem* copy, RectF& rect, int landmass)
{
    const ItemType kind = copy->GetItemType();
    const AddRule rule = RuleOf(kind);
    std::vector<CItem*>& list = lists[kind];
    const PointF start = copy->GetStartingPoint();
    const PointF end = EndPointOf(copy);
    CItem* first = nullptr;
    size_t firstIndex = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        CItem* child = list[i];
        if (!child->ContainsPoint(start, appData) && !child->ContainsPoint(end, appData))
            continue;
        if (first == nullptr) {
            // A child that takes nothing of the new item is passed over: with none taking it,
            // the new item is kept on its own rather than lost.
            CToolSettings* settings = copy->GetToolSettings();
            const bool took = rule.shapeMerge && settings != nullptr && settings->PenType == PEN_SHAPE
                                  ? child->Merge(copy, BooleanPathUnion, nullptr)
                                  : JoinInto(child, copy);
            if (!took)
                continue;
            first = child;
            firstIndex = i;
            TouchChildBox(child);
            rect = first->GetBounds(false);
            continue;
        }
        // The second touching child absorbs the first; at most two take part.
        if (child->Merge(first, BooleanPathUnion, nullptr)) {
            TouchChildBox(child);
            RemoveFromSelection(first);
            delete first;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(firstIndex));
            auto* removed = new CLayersItem();
            removed->SetLandmassPosition(landmass);
            removed->SetItemType(kind);
            removed->SetItemPosition(static_cast<int>(firstIndex));
            AppServices().PostLayersDeleteItem(removed);
            if (kind == ITEM_CORRIDOR || kind == ITEM_WALL || kind == ITEM_CITY_WALL) {
                auto* refill = new CLayersItem();
                refill->SetLandmassPosition(landmass);
                refill->SetParentItemType(kind);
                refill->SetParentPosition(static_cast<int>(i) - 1);
                AppServices().PostLayersAddChildren(refill);
            }
        }
        break;
    }
    return first != nullptr;
}

void CLandmassItem::AddNewChildAutoLabel(CItem* child, RectF& rect)
{
    const int member = CAutoLabelOptions::MemberOf(child->GetItemType());
    if (member < 0 || !autoLabelOptions.m_labels[member].show)
        return;
    const CAutoLabelOptions::Label& label = autoLabelOptions.m_labels[member];
    Bitmap scratch(1, 1, PixelFormat32bppARGB);
    Graphics graphics(&scratch);
    child->DrawAutoLabel(&graphics, label.font.GetFace(), label.font.GetColor(), label.font.GetSize(),
                         label.opacity, 1.0);
    child->AddAutoLabelRect(&rect);
}

CItem* CLandmassItem::AddItem(CItem* item, CAppData data, RectF* dirty, int landmass)
{
    WriteAppData() = data;
    if (item == nullptr)
        return nullptr;
    const ItemType kind = item->GetItemType();
    switch (kind) {
    case ITEM_LIGHT_SOURCE: return AddLightSource(item, data, dirty);
    case ITEM_WINDROSE: return AddWindrose(item, data, dirty);
    case ITEM_LABEL: return AddLabel(item, data, dirty);
    case ITEM_LINK: return AddLink(item, data, dirty);
    case ITEM_FEATURE: return AddFeature(item, data, dirty, FEATURE_PLACEMENT_TOP, true);
    default: break;
    }
    if (kind < ITEM_REGION || kind > ITEM_LINK || kind == ITEM_GUIDELINE)
        return nullptr;

    const AddRule rule = RuleOf(kind);
    CItem* copy = item->Clone();
    if (copy == nullptr)
        return nullptr;
    const bool pointLike = kind == ITEM_DOOR_WINDOW || kind == ITEM_WALL_TOWER;
    // Doors, windows and wall towers answer their position as their starting point.
    const PointF anchor = copy->GetStartingPoint();

    // Nested hand-over: the last parent that takes the kind and holds the anchor.
    CItem* result = nullptr;
    bool handed = false;
    RectF rect = kEmpty;
    if (rule.hook != Hook::None) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (size_t n = parents.size(); n-- > 0;) {
            CParentItem* parent = parents[n];
            if (pointLike)
                parent->SetAppData(data);
            if (!parent->IsItemTypeChild(kind) || !parent->GetVisibility() || !parent->ContainsPoint(anchor, appData))
                continue;
            RectF hookRect = kEmpty;
            RectF* passed = rule.handed == HandedRect::Hook ? &hookRect : dirty;
            result = CallHook(parent, rule.hook, copy, data, passed, landmass, static_cast<int>(n));
            TouchChildBox(parent);
            handed = true;
            switch (rule.handed) {
            case HandedRect::Empty: rect = kEmpty; break;
            case HandedRect::Copy: rect = copy->GetBounds(false); break;
            case HandedRect::Hook: rect = hookRect; break;
            case HandedRect::Parent: rect = parent->GetBounds(false); break;
            }
            break;
        }
        if (!handed && pointLike) {
            delete copy;
            return nullptr;
        }
    }

    bool joined = false;
    CItem* newChild = nullptr;
    if (!handed) {
        CToolSettings* settings = copy->GetToolSettings();
        if (rule.join && settings != nullptr && settings->Merge)
            joined = JoinOpenPath(copy, rect, landmass);
        if (!joined) {
            // The working copy, itself a copy of the item, becomes the new child: a copy of it
            // would be the same item. A kind whose rectangle comes from the new child, and a
            // river (measured after its path is rebuilt), still take a copy of their own.
            newChild = rule.rectFromNew || kind == ITEM_RIVER ? copy->Clone() : copy;
            lists[kind].push_back(newChild);
            result = newChild;
            rect = rule.rectFromNew ? newChild->GetBounds(false) : copy->GetBounds(false);
            if (rule.wholeNewChild)
                newChild->PreRenderItem(false, wxString(), kEmpty);
        }
    }

    // In a batch of many adds (an import) the landmass's own renders are noted like its children's.
    CDeferredPreRenders* batch = CDeferredPreRenders::Active();
    const auto renderSelf = [this, batch] {
        if (batch != nullptr)
            batch->NoteItem(this);
        else
            PreRenderItem(false, wxString(), kEmpty);
    };
    bool riverWhole = false;
    if (kind == ITEM_RIVER && !handed) {
        if (newChild != nullptr) {
            if (auto* river = dynamic_cast<CRiverItem*>(newChild))
                river->BuildRiverPath();
            newChild->PreRenderItem(false, wxString(), kEmpty);
            rect = copy->GetBounds(false);
            renderSelf();
        }
        for (CItem* lake : lists[ITEM_WATER])
            lake->PreRenderItem(false, wxString(), kEmpty);
        const RectF l = GetBounds(false);
        riverWhole = rect.X + rect.Width > l.X && rect.Y + rect.Height > l.Y && l.X + l.Width > rect.X &&
                     l.Y + l.Height > rect.Y;
        if (riverWhole)
            renderSelf();
    }
    if (newChild != nullptr && rule.light && newChild->IsLightBlockingCapable())
        AddLightSourceUpdate(&rect);
    if (newChild != nullptr && rule.autoLabel)
        AddNewChildAutoLabel(newChild, rect);
    if (batch != nullptr)
        batch->NoteCombined(this, riverWhole);
    else
        PreRenderCombined(false, wxString(), rect, riverWhole);
    if (dirty != nullptr && rule.written)
        *dirty = rect;
    if (copy != newChild)
        delete copy;
    return result;
}
