// CLandmassItem: adding a finished item. The landmass keeps its own copy: in a nested parent
// under the item, joined into touching open paths of its kind (Merge) when one of them takes it,
// or appended to its list; it works out the area to redraw and refreshes its combined bitmap.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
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

// A river's water as built, in whole pixels: an end on the coast runs on past its end point into
// the coast, beyond the river's bounds, and the coast is cut open under it there.
RectF WaterOf(CRiverItem* river)
{
    RectF water;
    river->GetCurrentRiverOutline()->GetBounds(&water);
    if (IsEmptyRect(water))
        return kEmpty;
    const float left = std::floor(water.X), top = std::floor(water.Y);
    return RectF(left, top, std::ceil(water.X + water.Width) - left, std::ceil(water.Y + water.Height) - top);
}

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

// The children of one kind of a landmass by the cells of a grid their bounds cover: during a
// batch of adds (an import) the children whose bounds hold an end of the new item are found
// without asking every child. Kept for the kinds whose hit test starts with the item's bounds
// (rivers, roads, dungeon paths and streams), where a child outside its bounds is never hit;
// selected children (whose hit test may follow the selection box) are always asked.
class CEndIndex : public CBatchCache
{
public:
    static bool Serves(ItemType kind)
    {
        return kind == ITEM_RIVER || kind == ITEM_ROAD || kind == ITEM_PATH || kind == ITEM_STREAM;
    }

    // Takes in the children appended since the last call; starts over when the list changed
    // otherwise.
    void Sync(const std::vector<CItem*>& list)
    {
        if (m_count > list.size() || (m_count > 0 && list[m_count - 1] != m_last)) {
            m_entries.clear();
            m_cells.clear();
            m_always.clear();
            m_count = 0;
        }
        for (size_t i = m_count; i < list.size(); ++i)
            Insert(list[i]);
        Resync(list);
    }
    void Resync(const std::vector<CItem*>& list)
    {
        m_count = list.size();
        m_last = list.empty() ? nullptr : list.back();
    }

    // The children whose noted bounds hold a or b, or that are always asked, in list order.
    std::vector<CItem*> Candidates(PointF a, PointF b) const
    {
        std::vector<std::pair<std::uint64_t, CItem*>> found;
        const auto take = [&](CItem* item) {
            const auto it = m_entries.find(item);
            if (it != m_entries.end())
                found.emplace_back(it->second.order, item);
        };
        for (CItem* item : m_always)
            take(item);
        for (const PointF& p : {a, b}) {
            const auto cell = m_cells.find(Key(Cell(p.X), Cell(p.Y)));
            if (cell == m_cells.end())
                continue;
            for (CItem* item : cell->second) {
                const auto it = m_entries.find(item);
                if (it != m_entries.end() && !it->second.always && InBounds(it->second.bounds, p))
                    take(item);
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<CItem*> out;
        out.reserve(found.size());
        for (const auto& f : found)
            out.push_back(f.second);
        return out;
    }

    // The child's bounds changed (it took in another): noted again, its place kept.
    void Update(CItem* item)
    {
        const auto it = m_entries.find(item);
        if (it == m_entries.end())
            return;
        const std::uint64_t order = it->second.order;
        Remove(item);
        Insert(item, order);
    }
    void Remove(CItem* item)
    {
        const auto it = m_entries.find(item);
        if (it == m_entries.end())
            return;
        for (std::int64_t key : it->second.cells) {
            auto cell = m_cells.find(key);
            if (cell != m_cells.end())
                cell->second.erase(std::remove(cell->second.begin(), cell->second.end(), item), cell->second.end());
        }
        if (it->second.always)
            m_always.erase(std::remove(m_always.begin(), m_always.end(), item), m_always.end());
        m_entries.erase(it);
    }

private:
    static constexpr double kCell = 128.0;
    static constexpr std::int64_t kMostCells = 4096;   // a child over more is always asked

    struct Entry {
        RectF bounds;
        std::uint64_t order = 0;
        bool always = false;
        std::vector<std::int64_t> cells;
    };

    static std::int64_t Cell(double v) { return static_cast<std::int64_t>(std::floor(v / kCell)); }
    static std::int64_t Key(std::int64_t x, std::int64_t y) { return x * 4294967311LL + y; }
    // The hit test's own bounds check, half open.
    static bool InBounds(const RectF& r, PointF p)
    {
        return r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height;
    }

    void Insert(CItem* item) { Insert(item, m_nextOrder++); }
    void Insert(CItem* item, std::uint64_t order)
    {
        Entry entry;
        entry.order = order;
        entry.bounds = item->GetBounds(false);
        const RectF& r = entry.bounds;
        const double far = 1.0e12;
        const bool finite = std::fabs(r.X) < far && std::fabs(r.Y) < far && r.Width >= 0 && r.Height >= 0 &&
                            r.Width < far && r.Height < far;
        std::int64_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;
        if (finite) {
            x0 = Cell(r.X);
            x1 = Cell(double(r.X) + r.Width);
            y0 = Cell(r.Y);
            y1 = Cell(double(r.Y) + r.Height);
        }
        entry.always = item->IsSelected() || !finite || (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells;
        if (entry.always) {
            m_always.push_back(item);
        } else {
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y) {
                    entry.cells.push_back(Key(x, y));
                    m_cells[Key(x, y)].push_back(item);
                }
        }
        m_entries[item] = std::move(entry);
    }

    std::unordered_map<CItem*, Entry> m_entries;
    std::unordered_map<std::int64_t, std::vector<CItem*>> m_cells;
    std::vector<CItem*> m_always;
    size_t m_count = 0;
    CItem* m_last = nullptr;
    std::uint64_t m_nextOrder = 0;
};

} // namespace

bool CLandmassItem::JoinOpenPath(CItem* copy, RectF& rect, int landmass)
{
    const ItemType kind = copy->GetItemType();
    const AddRule rule = RuleOf(kind);
    std::vector<CItem*>& list = lists[kind];
    const PointF start = copy->GetStartingPoint();
    const PointF end = EndPointOf(copy);
    // The children to ask, in list order: those whose bounds hold an end (through the batch's
    // index) or, outside a batch or for kinds whose hit test reaches past the bounds, every one.
    CEndIndex* index = nullptr;
    if (CDeferredPreRenders* batch = CDeferredPreRenders::Active(); batch != nullptr && CEndIndex::Serves(kind)) {
        const void* key = &list;
        index = static_cast<CEndIndex*>(batch->Cache(key));
        if (index == nullptr) {
            auto made = std::make_unique<CEndIndex>();
            index = made.get();
            batch->KeepCache(key, std::move(made));
        }
        index->Sync(list);
    }
    const std::vector<CItem*> asked = index != nullptr ? index->Candidates(start, end) : list;
    CItem* first = nullptr;
    CItem* absorbing = nullptr;
    for (CItem* child : asked) {
        if (!child->ContainsPoint(start, appData) && !child->ContainsPoint(end, appData))
            continue;
        if (first == nullptr) {
            // A child that takes nothing of the new item is passed over: with none taking it,
            // the new item is kept on its own rather than lost.
            CToolSettings* settings = copy->GetToolSettings();
            // what the child covered before the join, its name included: a join may lay its
            // picture out anew, and its name moves to the middle of the longer path
            RectF before = child->GetBounds(false);
            child->AddAutoLabelRect(&before);
            // a river's water as it runs into the coast, where it ran before and after (outside
            // a batch of adds: each would build the river's outline again)
            auto* river = CDeferredPreRenders::Active() == nullptr ? dynamic_cast<CRiverItem*>(child) : nullptr;
            if (river != nullptr)
                before = UniteDirty(before, WaterOf(river));
            const bool took = rule.shapeMerge && settings != nullptr && settings->PenType == PEN_SHAPE
                                  ? child->Merge(copy, BooleanPathUnion, nullptr)
                                  : JoinInto(child, copy);
            if (!took)
                continue;
            first = child;
            TouchChildBox(child);
            RectF::Union(rect, before, first->GetBounds(false));
            if (river != nullptr)
                rect = UniteDirty(rect, WaterOf(river));
            continue;
        }
        // The second touching child absorbs the first; at most two take part.
        // (its name moves too: where it stood is redrawn)
        RectF absorbed(0.0f, 0.0f, 0.0f, 0.0f);
        child->AddAutoLabelRect(&absorbed);
        if (child->Merge(first, BooleanPathUnion, nullptr)) {
            rect = UniteDirty(rect, absorbed);
            absorbing = child;
            const size_t firstIndex = size_t(std::find(list.begin(), list.end(), first) - list.begin());
            const size_t i = size_t(std::find(list.begin(), list.end(), child) - list.begin());
            TouchChildBox(child);
            RemoveFromSelection(first);
            if (index != nullptr)
                index->Remove(first);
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
    if (CItem* joined = absorbing != nullptr ? absorbing : first)
        AddNewChildAutoLabel(joined, rect);
    if (index != nullptr) {
        if (absorbing != nullptr)
            index->Update(absorbing);
        else if (first != nullptr)
            index->Update(first);
        index->Resync(list);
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
            case HandedRect::Parent: rect = parent->GetBoundsWithDangle(); break;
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
            // A pasted area brings its children: a label or an opening drawn past its outline is
            // composed, redrawn and named by the paste's undo step with it.
            if (newChild->GetChildrenCount() != 0)
                rect = UniteDirty(rect, newChild->GetBoundsWithDangle());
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
            auto* river = dynamic_cast<CRiverItem*>(newChild);
            if (river != nullptr)
                river->BuildRiverPath();
            newChild->PreRenderItem(false, wxString(), kEmpty);
            rect = copy->GetBounds(false);
            if (river != nullptr)
                rect = UniteDirty(rect, WaterOf(river));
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
