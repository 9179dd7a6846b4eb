// CParentItem: keeping the cached bitmaps of a parent and its children current: the re-render
// after an undo step or a refresh, handing down the view context, the base combined
// pre-render, drawing the combined bitmap and binding the bitmap slots.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>

#include "items/core/DeferredPreRender.h"
#include "items/core/DirtyRect.h"
#include "items/core/Prefetch.h"
#include "items/core/StepIds.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/core/parent/ParentItem.h"
#include "items/core/parent/WalkInOrder.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

using stepids::Listed;

// The actions whose step moves an item as a whole: rotations, move, scale and flips.
bool IsTransformAction(UndoRedoAction action)
{
    switch (action) {
    case UNDO_ACTION_ROTATE_CW:
    case UNDO_ACTION_ROTATE_CCW:
    case UNDO_ACTION_MOVE:
    case UNDO_ACTION_ROTATE:
    case UNDO_ACTION_SCALE:
    case UNDO_ACTION_HORIZONTAL_FLIP:
    case UNDO_ACTION_VERTICAL_FLIP:
    // Aligning and centring move an item with everything it holds, as a move does.
    case UNDO_ACTION_ALIGN:
    case UNDO_ACTION_CENTER:
        return true;
    default:
        return false;
    }
}

// The kinds placed on their parent's line, whatever step changed it: wall towers and doors.
bool StandsOnItsParent(ItemType kind)
{
    return kind == ITEM_WALL_TOWER || kind == ITEM_DOOR_WINDOW;
}

// A coordinate cut toward zero, kept inside the int range (0 for a non-finite one).
int TruncateToInt(REAL value)
{
    if (!std::isfinite(value))
        return 0;
    const double cut = std::trunc(static_cast<double>(value));
    const double low = static_cast<double>(std::numeric_limits<int>::min());
    const double high = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(cut, low, high));
}

// The child's re-render; one that runs out of memory (on whichever thread of the crew) gives its
// bitmaps back and leaves the others to be drawn.
void ReRenderOrGiveBack(CItem* child, RectF area, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    try {
        child->ReRenderAll(area, ids, action, target);
    } catch (const std::bad_alloc&) {
        child->RenderRanOutOfMemory();
    }
}

// The kinds whose items hold children of their own (each such class sets one of them).
bool ParentKind(ItemType kind)
{
    switch (kind) {
    case ITEM_LANDMASS:
    case ITEM_CAVE:
    case ITEM_CORRIDOR:
    case ITEM_CLOSED_AREA:
    case ITEM_WALL:
    case ITEM_CITY_WALL:
    case ITEM_LEGEND:
        return true;
    default:
        return false;
    }
}

// Children drawn as a full re-render draws them: each run of children that need nothing but
// themselves is drawn side by side, in its place in the order; each draws only into its own
// bitmap. Children that may be drawn at any point (path labels) wait for a run and are drawn on
// the calling thread meanwhile; the ones left are drawn with the last run. Point labels read
// nothing another child's pre-render changes either, but lay their text out under the one font
// lock: they join the last run as the calling thread's own (after the path labels, which hold the
// same lock), so that one thread lays the texts out while the workers draw the others, instead of
// workers queueing on the lock; workers left without children take the labels still left.
class SideBySideRuns
{
public:
    explicit SideBySideRuns(std::function<void(CItem*)> render) : m_render(std::move(render)) {}
    // Queues a child that can be drawn side by side; false for one to be drawn in its place (after
    // Flush of the run before it).
    bool Take(CItem* child)
    {
        if (concurrentprerender::PreRendersAlone(child)) {
            (child->GetItemType() == ITEM_LABEL ? m_pointLabels : m_alone).push_back(child);
            return true;
        }
        if (concurrentprerender::PreRendersAnyTime(child)) {
            m_anyTime.push_back(child);
            return true;
        }
        return false;
    }
    // Draws the run queued so far; the last one draws every child still waiting.
    void Flush(bool last)
    {
        concurrentprerender::RenderEach(m_alone, last ? m_pointLabels : kNoLabels, m_render, m_anyTime, last);
        m_alone.clear();
        if (last)
            m_pointLabels.clear();
    }

private:
    inline static const std::vector<CItem*> kNoLabels;
    std::function<void(CItem*)> m_render;
    std::vector<CItem*> m_alone, m_anyTime, m_pointLabels;
};

} // namespace

bool CParentItem::ReRenderListedChildren(const std::vector<CItem*>& children, RectF area, std::vector<int>* ids,
                                         UndoRedoAction action, UndoRedoTarget target)
{
    // A re-render for a list of changed items draws again the listed children, every water
    // child and every nested parent that meets the area; the others keep their pictures. So
    // when nothing else needs a visit (the children hold the context, no child is carried along
    // by this parent, no step that redraws every child), only those children are measured: the
    // rest are passed by their kind and id alone, read from memory fetched a few places ahead.
    if (!followChanges || ids == nullptr || Listed(ids, itemID) || action == UNDO_ACTION_ADD_BRANCH
        || (action == UNDO_ACTION_MOVE && (target == UNDO_TARGET_OPENING || target == UNDO_TARGET_WALL_TOWER)))
        return false;
    std::vector<int> listed(*ids);
    std::sort(listed.begin(), listed.end());
    const auto self = reinterpret_cast<const char*>(static_cast<const CItem*>(this));
    const std::size_t typeAt = static_cast<std::size_t>(reinterpret_cast<const char*>(&itemType) - self);
    const std::size_t idAt = static_cast<std::size_t>(reinterpret_cast<const char*>(&itemID) - self);
    constexpr std::size_t ahead = 8;
    std::vector<CItem*> visited;
    walkinorder::Gather(children.size(), deselectsAskedApart, visited,
                        [&](std::size_t begin, std::size_t end, std::vector<CItem*>& out) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i + ahead < end && children[i + ahead] != nullptr) {
                const auto next = reinterpret_cast<const char*>(children[i + ahead]);
                PrefetchBytes(next + typeAt, 1);
                PrefetchBytes(next + idAt, 1);
            }
            CItem* child = children[i];
            if (child == nullptr)
                continue;
            const ItemType kind = child->GetItemType();
            if (kind == ITEM_WATER || ParentKind(kind)
                || std::binary_search(listed.begin(), listed.end(), child->GetItemID()))
                out.push_back(child);
        }
    });
    const bool everywhere = IsEmptyRect(area);
    // As a full re-render draws them (an undo of a delete of thousands gives them all back to
    // draw); not while this thread puts its pre-renders off: the workers' pre-renders are never
    // put off.
    const bool sideBySide = CDeferredPreRenders::Active() == nullptr;
    SideBySideRuns runs([&](CItem* c) { ReRenderOrGiveBack(c, area, ids, action, target); });
    for (auto it = visited.rbegin(); it != visited.rend(); ++it) {
        CItem* child = *it;
        if (!(everywhere || RectsIntersect(child->GetRotatedBounds(), area) || RectsIntersect(child->GetBounds(false), area)))
            continue;
        if (sideBySide && runs.Take(child))
            continue;
        runs.Flush(false);
        ReRenderOrGiveBack(child, area, ids, action, target);
    }
    runs.Flush(true);
    return true;
}

void CParentItem::ReRenderAll(RectF area, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    const bool parentListed = Listed(ids, itemID);
    const bool everywhere = IsEmptyRect(area);
    // A full re-render (no list) draws its children in side-by-side runs.
    SideBySideRuns runs([&](CItem* c) { ReRenderOrGiveBack(c, area, nullptr, action, target); });

    // Children that all still hold this parent's copy of the view context from its last hand-down
    // (no copy written since: an open's first render follows one) are not handed it one by one;
    // each would find it holds it already.
    const bool holding = ChildrenHoldHanded(appData);
    const bool listedOnly = holding && ReRenderListedChildren(children, area, ids, action, target);
    for (auto it = children.rbegin(); it != children.rend() && !listedOnly; ++it) {
        CItem* child = *it;
        if (child == nullptr)
            continue;
        if (!holding)
            child->SetAppData(appData);
        const bool concerned = everywhere || RectsIntersect(child->GetRotatedBounds(), area)
                               || RectsIntersect(child->GetBounds(false), area) || action == UNDO_ACTION_ADD_BRANCH;
        if (!concerned)
            continue;
        // A step recorded on this parent changed the children it carried along too. Towers and
        // openings stand where the parent's line puts them: any step on it may have moved them
        // (a point moved turns the tower on the next corner by a fraction of a pixel).
        if (parentListed && !Listed(ids, child->GetItemID())
            && (IsTransformAction(action) || StandsOnItsParent(child->GetItemType())))
            stepids::Add(ids, child->GetItemID());
        if (ids == nullptr && runs.Take(child))
            continue;
        runs.Flush(false);
        ReRenderOrGiveBack(child, area, ids, action, target);
    }
    runs.Flush(true);

    bool renderOwn;
    if (ids == nullptr)
        renderOwn = true;
    else if (action == UNDO_ACTION_ADD_BRANCH)
        renderOwn = pathType == PATH_KIND_OPEN || Listed(ids, itemID);
    else
        renderOwn = Listed(ids, itemID);
    if (!renderOwn) {
        if (itemType == ITEM_LANDMASS)
            renderOwn = target == UNDO_TARGET_RIVER || target == UNDO_TARGET_NONE;
        else
            renderOwn = target == UNDO_TARGET_OPENING || target == UNDO_TARGET_WALL_TOWER;
    }
    try {
        if (renderOwn)
            PreRenderItem(false, wxString(), area);
        PreRenderCombined(false, wxString(), area, true);
    } catch (const std::bad_alloc&) {
        RenderRanOutOfMemory();
    }
    // a child whose render ran out of memory on a worker is told here
    TellPendingOutOfMemory();
}

void CParentItem::AddUndrawnIds(std::vector<int>& ids, std::optional<std::uint64_t> readsBefore)
{
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    // Each child's slot lies apart from it: the children a few places ahead are fetched first,
    // then, from them, their slots.
    const auto self = reinterpret_cast<const char*>(static_cast<const CItem*>(this));
    const std::size_t slotAt = static_cast<std::size_t>(reinterpret_cast<const char*>(&renderBitmap) - self);
    constexpr std::size_t ahead = 8, slotsAhead = 4;
    walkinorder::Gather(children.size(), deselectsAskedApart, ids,
                        [&](std::size_t begin, std::size_t end, std::vector<int>& out) {
        for (std::size_t i = begin; i < end; ++i) {
            if (i + ahead < end && children[i + ahead] != nullptr) {
                PrefetchBytes(children[i + ahead], 64);
                PrefetchBytes(reinterpret_cast<const char*>(children[i + ahead]) + slotAt, 1);
            }
            if (i + slotsAhead < end && children[i + slotsAhead] != nullptr)
                PrefetchBytes(children[i + slotsAhead]->GetRenderBitmapSlot(), 1);
            CItem* child = children[i];
            if (child == nullptr)
                continue;
            Bitmap** slot = child->GetRenderBitmapSlot();
            if (slot != nullptr && *slot == nullptr
                && !(readsBefore && child->GetItemType() == ITEM_FEATURE && child->GetReadNumber() <= *readsBefore))
                out.push_back(child->GetItemID());
            // (a parent without children has none to add)
            if (child->GetChildrenCount() > 0)
                if (auto* nested = dynamic_cast<CParentItem*>(child))
                    nested->AddUndrawnIds(out, readsBefore);
        }
    });
}

namespace {

// The parents that the hand-down running on this thread reached among its children.
thread_local std::vector<CParentItem*>* nestedSink = nullptr;

} // namespace

bool CParentItem::ChildrenAre(const std::vector<CItem*>& children)
{
    thread_local std::vector<CItem*> now;
    now.clear();
    GetAllChildrenVector(&now);
    return now == children;
}

bool CParentItem::ChildrenHoldHanded(const CAppData& data)
{
    if (!handedValid || handedAtWrites != GetAppDataWrites() || !SameAppData(handed, data))
        return false;
    // The same children in the same places: no copy was written since (the count stands still)
    // and none came in, neither here nor in a nested parent.
    if (!ChildrenAre(handedChildren))
        return false;
    for (CParentItem* nested : handedNested)
        if (!nested->ChildrenHoldHanded(data))
            return false;
    return true;
}

void CParentItem::SetAppData(const CAppData& data)
{
    if (nestedSink != nullptr)
        nestedSink->push_back(this);
    if (data.m_nToolSubType != appData.m_nToolSubType) {
        // The handles of the box depend on the tool.
        RecomputeBoundingBox();
        selectedSegment = -1;
    }
    // A copy it holds already is not written again (a write is counted, and would make every
    // parent's next hand-down visit all its children).
    if (!SameAppData(data, appData))
        WriteAppData() = data;
    // Every paint hands the view's data down to all children. When they all still hold what the
    // last hand-down gave them and that equals the data, handing it again changes nothing (their
    // box refresh runs only on a change of tool), so a big map's children are not visited.
    if (ChildrenHoldHanded(data))
        return;
    handedValid = false;
    handedChildren.clear();
    handedNested.clear();
    GetAllChildrenVector(&handedChildren);
    if (!handedChildren.empty())
        ++handDowns;
    {
        HandDownScope scope;
        std::vector<CParentItem*>* outerSink = nestedSink;
        nestedSink = &handedNested;
        // Each copy waits on its child's memory: the children a few places ahead are fetched
        // (the start of the object and its copy of the data) while this one is given it.
        constexpr std::size_t ahead = 8;
        const std::size_t dataAt = static_cast<std::size_t>(reinterpret_cast<const char*>(&appData) -
                                                            reinterpret_cast<const char*>(static_cast<CItem*>(this)));
        const std::vector<CItem*>& children = handedChildren;
        const std::size_t count = children.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + ahead < count && children[i + ahead] != nullptr) {
                PrefetchBytes(children[i + ahead], 64);
                PrefetchBytes(reinterpret_cast<const char*>(children[i + ahead]) + dataAt, sizeof(CAppData) + 64);
            }
            if (children[i] != nullptr)
                children[i]->SetAppData(appData);
        }
        nestedSink = outerSink;
    }
    handed = data;
    handedAtWrites = GetAppDataWrites();
    handedValid = true;
}

void CParentItem::PreRenderCombined(bool live, wxString name, RectF, bool)
{
    if (!IsSelected())
        WriteAppData().m_bDragging = false;
    PreRenderItem(live, name, kEmptyRect);
}

void CParentItem::RenderItem(Graphics* graphics)
{
    if (!visible || graphics == nullptr)
        return;
    // Pictures kept through a move by whole pixels across the map's left or top edge (a map
    // setup, its undo or redo) stand a pixel off in their box: drawn again, the item's own and
    // the combined one (not while dragged, which draws the drag's look).
    if (!appData.m_bDragging && PictureOffInItsBox()) {
        PreRenderItem(false, wxString(), kEmptyRect);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
    }
    DrawCombinedAt(graphics, GetBoundsWithDangle());
}

void CParentItem::DrawCombinedAt(Graphics* graphics, const RectF& bounds)
{
    const int x = TruncateToInt(bounds.X);
    const int y = TruncateToInt(bounds.Y);
    if (secondRenderBitmap == nullptr || *secondRenderBitmap == nullptr)
        PreRenderCombined(false, wxString(), kEmptyRect, false);
    if (secondRenderBitmap == nullptr || *secondRenderBitmap == nullptr)
        return;
    Bitmap* combined = *secondRenderBitmap;
    const REAL w = static_cast<REAL>(combined->GetWidth());
    const REAL h = static_cast<REAL>(combined->GetHeight());
    graphics->DrawImage(combined, RectF(static_cast<REAL>(x), static_cast<REAL>(y), w, h), 0.0f, 0.0f, w, h,
                        UnitPixel);
}

void CParentItem::AssignRenderBitmap(Bitmap** own, Bitmap** combined)
{
    renderBitmap = own;
    secondRenderBitmap = combined;
    itemID = GetNewUniqueID();
}
