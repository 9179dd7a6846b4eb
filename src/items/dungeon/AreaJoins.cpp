// Rooms, corridors and caves: adding walls, paths and streams. With the new item's Merge flag
// set, the first child of its kind that its first (else last) point touches takes it in, and a
// second touched child then absorbs the first; the layers tree hears of the child that went.
#include <memory>
#include <type_traits>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "archive/AppServices.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/LayersItem.h"
#include "items/dungeon/AreaChildHooks.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The child takes the new item in: a shape-button item (pen 6) as an outline union, any other
// end to end through the kind's own join (which redraws the child). False when the child took
// nothing of it (the join found no subpath to meet), the child then as it was.
bool Absorb(CItem* child, CItem* item, MapPenType pen)
{
    if (pen == PEN_SHAPE)
        return child->Merge(item, BooleanPathUnion, nullptr);
    auto* wall = dynamic_cast<CWallItem*>(child);
    auto* path = dynamic_cast<CPathItem*>(child);
    auto* stream = dynamic_cast<CStreamItem*>(child);
    if (auto* newWall = dynamic_cast<CWallItem*>(item); wall != nullptr && newWall != nullptr)
        return wall->AddWall(*newWall);
    if (auto* newPath = dynamic_cast<CPathItem*>(item); path != nullptr && newPath != nullptr)
        return path->AddPath(*newPath);
    if (auto* newStream = dynamic_cast<CStreamItem*>(item); stream != nullptr && newStream != nullptr)
        return stream->AddStream(*newStream);
    return false;
}

#if !defined(__SSE2__)
bool InHalfOpen(const RectF& box, const PointF& p)
{
    return box.X <= p.X && p.X < box.X + box.Width && box.Y <= p.Y && p.Y < box.Y + box.Height;
}
#endif

// The box a child of the list's own class exactly answers for GetBounds(false) (a subclass may
// test otherwise): read through the class, so that the path kind's remembered box is inlined.
RectF KindBounds(CPathItem* path) { return path->CPathItem::GetBounds(false); }
RectF KindBounds(CStreamItem* stream) { return stream->CStreamItem::GetBounds(false); }
RectF KindBounds(CWallItem* wall) { return wall->CWallItem::GetBounds(false); }

// Which of a and b the box holds (InHalfOpen for each): bit 0 for a, bit 2 for b. All eight
// comparisons are made at once.
int BoxHolds(const RectF& box, PointF a, PointF b)
{
#if defined(__SSE2__)
    // (X, Y, X, Y) and (Width, Height, Width, Height); the far edges summed in single
    // precision as InHalfOpen sums them.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&box.X)));
    const __m128 wh = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&box.Width)));
    const __m128 corner = _mm_movelh_ps(xy, xy);
    const __m128 far = _mm_add_ps(corner, _mm_movelh_ps(wh, wh));
    const __m128 points = _mm_setr_ps(a.X, a.Y, b.X, b.Y);
    // One bit per coordinate inside: x and y of a, then of b.
    const int inside = _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(corner, points), _mm_cmplt_ps(points, far)));
    return inside & (inside >> 1) & 5;
#else
    return (InHalfOpen(box, a) ? 1 : 0) | (InHalfOpen(box, b) ? 4 : 0);
#endif
}

// BoxHolds for the child's KindBounds box: paths and streams answer from their remembered box
// when it still stands, without copying it out.
template <class Kind>
int KindBoxHolds(Kind* child, PointF a, PointF b)
{
    if constexpr (!std::is_same_v<Kind, CWallItem>) {
        if (const RectF* box = child->RememberedBox(child->Kind::BoundsGrowth()))
            return BoxHolds(*box, a, b);
    }
    return BoxHolds(KindBounds(child), a, b);
}

// Whether the child's hit test answers false for both points of its box (inA, inB: which of
// the two its box holds) by its perimeter alone, read as it stands: paths whose remembered
// hulls lie farther than the tolerance from both, and streams alike. Walls test their own way
// and are left to their hit test.
bool PerimeterFarFromBoth(CPathItem* path, PointF a, bool inA, PointF b, bool inB, double tolerance)
{
    return (!inA || path->PerimeterFarFrom(a, tolerance)) && (!inB || path->PerimeterFarFrom(b, tolerance));
}
bool PerimeterFarFromBoth(CStreamItem* stream, PointF a, bool inA, PointF b, bool inB, double tolerance)
{
    return (!inA || stream->PerimeterFarFrom(a, tolerance)) && (!inB || stream->PerimeterFarFrom(b, tolerance));
}
bool PerimeterFarFromBoth(CItem*, PointF, bool, PointF, bool, double) { return false; }

// The first child from `from` on whose hit test might answer true for a or b, else the list's
// size. Paths, streams and walls answer false outside their bounds unless they are selected
// under the transform or point-edit tool (selectionTests), which test other shapes; any other
// child is left to its own hit test. A path whose box holds a point is passed over too when
// its perimeter lies farther than the hit test's tolerance from it. One loop per kind, with
// the tool read once: most children of a big area are passed over here.
template <class Kind>
size_t NextByBounds(const std::vector<CItem*>& list, size_t from, PointF a, PointF b, bool selectionTests,
                    double tolerance)
{
    const size_t count = list.size();
    for (size_t i = from; i < count; ++i) {
        CItem* child = list[i];
        // The class's own type record is nearly always the one met: its address is compared
        // before the names are.
        const std::type_info& type = typeid(*child);
        if ((&type != &typeid(Kind) && type != typeid(Kind)) || (selectionTests && child->CItem::IsSelected()))
            return i;
        Kind* kind = static_cast<Kind*>(child);
        const int held = KindBoxHolds(kind, a, b);
        if (held != 0 && !PerimeterFarFromBoth(kind, a, (held & 1) != 0, b, (held & 4) != 0, tolerance))
            return i;
    }
    return count;
}

size_t NextCandidate(ItemType kind, const std::vector<CItem*>& list, size_t from, PointF a, PointF b,
                     const CAppData& data, dungeonarea::JoinScan scan)
{
    if (scan == dungeonarea::JoinScan::EveryChild)
        return from;
    const ToolSubType tool = data.GetTool();
    const bool selectionTests = tool == TOOL_TRANSFORM || tool == TOOL_POINTS_EDIT;
    // The outline tolerance of the hit test (CItem::ContainsPoint).
    const double tolerance = 5.0 / itemfigures::Usable(data.GetZoom());
    switch (kind) {
    case ITEM_PATH: return NextByBounds<CPathItem>(list, from, a, b, selectionTests, tolerance);
    case ITEM_STREAM: return NextByBounds<CStreamItem>(list, from, a, b, selectionTests, tolerance);
    case ITEM_WALL: return NextByBounds<CWallItem>(list, from, a, b, selectionTests, tolerance);
    default: return from;
    }
}

// A layers-tree record of the area's child list: the area addressed by the two positions, no
// second parent, no root, hidden, no name.
std::unique_ptr<CLayersItem> AreaRecord(ItemType areaKind, int landmass, int parent)
{
    auto record = std::make_unique<CLayersItem>();
    record->SetLandmassPosition(landmass);
    record->SetParentPosition(parent);
    record->SetSecondParentPosition(-1);
    record->SetItemPosition(-1);
    record->SetParentItemType(areaKind);
    record->SetSecondParentItemType(ITEM_NONE);
    record->SetItemType(ITEM_NONE);
    record->SetRootType(LAYER_ROOT_NONE);
    record->SetVisible(false);
    return record;
}

// The child at index removed by a join; walls also have the surviving wall's doors listed again.
void PostJoinRecords(ItemType areaKind, ItemType kind, int landmass, int parent, int removed, int survivor)
{
    CAppServices& services = AppServices();
    if (!services.HasMainFrame())
        return;
    std::unique_ptr<CLayersItem> gone = AreaRecord(areaKind, landmass, parent);
    gone->SetItemPosition(removed);
    gone->SetItemType(kind);
    services.PostLayersDeleteItem(gone.release());
    if (kind != ITEM_WALL)
        return;
    std::unique_ptr<CLayersItem> refill = AreaRecord(areaKind, landmass, parent);
    refill->SetSecondParentPosition(survivor);
    refill->SetSecondParentItemType(ITEM_WALL);
    services.PostLayersAddChildren(refill.release());
}

} // namespace

namespace dungeonarea {

CItem* AddJoinableChild(CParentItem& area, CDungeonChildLists& children, ItemType kind, CItem* item,
                        const CAppData& data, RectF* dirty, int landmass, int parent, JoinScan scan)
{
    area.WriteAppData() = data;
    if (item == nullptr || item->GetItemType() != kind)
        return nullptr;
    std::vector<CItem*>& list = *children.ForKind(kind);
    const PointF start = item->GetStartingPoint();
    const size_t count = list.size();
    CToolSettings* settings = item->GetToolSettings();

    RectF rect = kEmpty;
    CItem* first = nullptr;
    if (settings != nullptr && settings->Merge && count > 0) {
        size_t firstIndex = 0;
        // Read once rather than for every child; a join may change the item, so it is read again
        // after one.
        PointF end = item->GetLastPoint();
        // Most children lie away from both ends: their bounds tell so without the hit test's
        // copies of the view context.
        for (size_t i = NextCandidate(kind, list, 0, start, end, area.appData, scan); i < count;
             i = NextCandidate(kind, list, i + 1, start, end, area.appData, scan)) {
            CItem* child = list[i];
            if (!child->ContainsPoint(start, area.appData) && !child->ContainsPoint(end, area.appData))
                continue;
            if (first == nullptr) {
                // A child that takes nothing is passed over; with none taking it the new item
                // becomes a child of its own below.
                const bool took = Absorb(child, item, settings->PenType);
                end = item->GetLastPoint();
                if (!took)
                    continue;
                first = child;
                firstIndex = i;
                rect = child->GetBounds(false);
                continue;
            }
            // The second touched child absorbs the first; no further child takes part.
            if (child->Merge(first, BooleanPathUnion, nullptr)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(firstIndex));
                // No selection entry may outlive the child.
                area.selectedChildren.remove(first);
                first->ClearOffScreenBitmaps();
                delete first;
                PostJoinRecords(area.GetItemType(), kind, landmass, parent, static_cast<int>(firstIndex),
                                static_cast<int>(i) - 1);
            }
            break;
        }
    }

    CItem* result = nullptr;
    if (first == nullptr) {
        result = NewChildCopy(item);
        if (result == nullptr)
            return nullptr;
        list.push_back(result);
        rect = result->GetBounds(false);
        if (kind == ITEM_WALL && result->IsLightBlockingCapable())
            area.AddLightSourceUpdate(&rect);
    }
    area.PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return result;
}

} // namespace dungeonarea

using namespace dungeonarea;

CItem* CRoomItem::AddWall(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_WALL, item, data, dirty, landmass, parent);
}
CItem* CRoomItem::AddPath(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_PATH, item, data, dirty, landmass, parent);
}
CItem* CRoomItem::AddStream(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_STREAM, item, data, dirty, landmass, parent);
}

CItem* CCorridorItem::AddWall(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_WALL, item, data, dirty, landmass, parent);
}
CItem* CCorridorItem::AddPath(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_PATH, item, data, dirty, landmass, parent);
}
CItem* CCorridorItem::AddStream(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_STREAM, item, data, dirty, landmass, parent);
}

CItem* CCaveItem::AddWall(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_WALL, item, data, dirty, landmass, parent);
}
CItem* CCaveItem::AddPath(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_PATH, item, data, dirty, landmass, parent);
}
CItem* CCaveItem::AddStream(CItem* item, CAppData data, RectF* dirty, int landmass, int parent)
{
    return AddJoinableChild(*this, children, ITEM_STREAM, item, data, dirty, landmass, parent);
}
