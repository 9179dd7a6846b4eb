#pragma once
// What the room, corridor and cave classes share beyond their child lists, written once as
// templates over the three classes (each derives directly from CParentItem and names its parts
// alike: itemPath, properties, toolSettings, children). Included by their sources only.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/core/parent/ParentItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/StepIds.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "properties/dungeon/DoorWinProperties.h"

namespace dungeonarea {

// The stale mark of CItem::cachedBounds.
inline bool IsStaleBounds(const Gdiplus::RectF& r)
{
    return r.X == -1.0f && r.Y == -1.0f && r.Width == 0.0f && r.Height == 0.0f;
}

inline void MarkBoundsStale(CItem& item)
{
    item.cachedBounds = Gdiplus::RectF(-1.0f, -1.0f, 0.0f, 0.0f);
}

// A cheap mark of an outline's state: its point count and last point. Base edits that append to
// or trim the outline, or move it, change the mark, so caches keyed on it are not trusted after
// them.
struct OutlineMark {
    int points = -1;
    float lastX = 0.0f;
    float lastY = 0.0f;
    bool operator==(const OutlineMark&) const = default;
};

inline OutlineMark MarkOf(Gdiplus::GraphicsPath* path)
{
    OutlineMark mark;
    mark.points = path != nullptr ? path->GetPointCount() : 0;
    if (mark.points > 0) {
        Gdiplus::PointF last;
        path->GetLastPoint(&last);
        mark.lastX = last.X;
        mark.lastY = last.Y;
    }
    return mark;
}

// Replaces the figures of to by those of from, unconnected (an empty source empties it).
inline void CopyFigures(Gdiplus::GraphicsPath* to, Gdiplus::GraphicsPath* from)
{
    to->Reset();
    if (from != nullptr && from->GetPointCount() > 0)
        to->AddPath(from, FALSE);
}

// The steps that copy construction and assignment share once the item base is copied: the start,
// selection, selected segment and whole tool settings; the record by its flag-guarded
// assignment; the shared combined-bitmap cell; every child list replaced by clones of the
// source's; the outline; the libraries. The selection list is rebuilt from the copied children.
template <class Area>
void CopyAreaParts(Area& self, const Area& source)
{
    self.startingPoint = source.startingPoint;
    self.selected = source.selected;
    self.selectedSegment = source.selectedSegment;
    self.toolSettings = source.toolSettings;
    self.properties = source.properties;
    self.secondRenderBitmap = source.secondRenderBitmap;
    self.children.CopyFrom(source.children);
    CopyFigures(self.itemPath, source.itemPath);
    self.featureImageList = source.featureImageList;
    self.textureImageList = source.textureImageList;
    self.UpdateSelectionList();
}

// The bounds of a rectangle made whole: x and y down, width and height upward. (Down, not toward
// zero: an area moved by whole pixels across the map's left or top edge then keeps its picture's
// place in its bounding box, which the move shifts by the same whole pixels.)
inline Gdiplus::RectF WholeBounds(double x, double y, double width, double height)
{
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(std::floor(x)), static_cast<Gdiplus::REAL>(std::floor(y)),
                          static_cast<Gdiplus::REAL>(std::ceil(width)), static_cast<Gdiplus::REAL>(std::ceil(height)));
}

// The share of the wall width that a wide door adds to the stroke extent.
inline constexpr double kWideDoorShare = 0.2999999523162842;

// A stroke extent with what the area's doors and outer stroke add: the first wide door a share of
// the wall width, a shown outer stroke its size.
template <class Area>
double WithDoorAndStrokeExtras(const Area& area, double width, double wallWidth)
{
    for (CItem* child : area.children.doorWins) {
        const auto* record = dynamic_cast<const CDoorWinProperties*>(child->GetProperties());
        if (record != nullptr && record->m_doorDepth == DOOR_WIN_DEPTH_WIDE) {
            width += kWideDoorShare * wallWidth;
            break;
        }
    }
    if (area.properties.m_outerStroke.GetShow())
        width += area.properties.m_outerStroke.GetSize();
    return width;
}

// What hangs outside the area: its visible doors, the visible lights that reach a door, and its
// visible labels, whose text may run out over the walls and past them (the combined bitmap is made
// over the bounds with this, so nothing of them is cut off on the screen).
template <class Area>
Gdiplus::RectF AreaDangle(const Area& area)
{
    Gdiplus::RectF result(0.0f, 0.0f, 0.0f, 0.0f);
    const auto unite = [&result](const Gdiplus::RectF& add) {
        if (IsEmptyRect(result))
            result = add;
        else
            Gdiplus::RectF::Union(result, result, add);
    };
    for (CItem* door : area.children.doorWins)
        if (door->GetVisibility())
            unite(door->GetBounds(false));
    if (!area.children.doorWins.empty()) {
        for (CItem* light : area.children.lightSources) {
            if (!light->GetVisibility())
                continue;
            const Gdiplus::RectF lit = light->GetBounds(false);
            for (CItem* door : area.children.doorWins) {
                if (RectsIntersect(lit, door->GetBounds(false))) {
                    unite(lit);
                    break;
                }
            }
        }
    }
    // a label as it is drawn: turned, with what its letters draw past its bounds
    for (CItem* label : area.children.labels)
        if (label->GetVisibility())
            unite(JoinRects(label->GetBoundsWithDangle(), label->GetRotatedBounds()));
    return result;
}

// One light path of a parent's doors and windows, each door's share appended in list order; with
// unite the whole path (what it held before included) is then united (0.25, positive fill). Rooms,
// corridors and free walls share it.
inline void OverallDoorPath(CUtilities& tools, const std::vector<CItem*>& doors, Gdiplus::GraphicsPath* path,
                            void (CDoorWinItem::*share)(Gdiplus::GraphicsPath*), bool unite)
{
    if (path == nullptr)
        return;
    for (CItem* child : doors)
        if (auto* door = dynamic_cast<CDoorWinItem*>(child))
            (door->*share)(path);
    if (unite && path->GetPointCount() > 0)
        tools.UnionAll(path, 0.25, ClipperLib::pftPositive, false);
}

template <class Area>
void OverallDoorPath(Area& area, Gdiplus::GraphicsPath* path, void (CDoorWinItem::*share)(Gdiplus::GraphicsPath*),
                     bool unite)
{
    OverallDoorPath(area, area.children.doorWins, path, share, unite);
}

// What an area's drawing call draws: the area as its Draw does, or one part of it for a group of
// areas that merge their walls (merge walls then is not consulted).
enum class DrawPart { Whole, Floor, Walls };

// The bounds of a path; empty for a path without points.
inline Gdiplus::RectF PathBounds(Gdiplus::GraphicsPath* path)
{
    Gdiplus::RectF r(0.0f, 0.0f, 0.0f, 0.0f);
    if (path->GetPointCount() > 0)
        path->GetBounds(&r);
    return r;
}

// The area the doors take before and after the refit runs.
template <typename Refit>
Gdiplus::RectF DoorsRefitted(const std::vector<CItem*>& doors, Refit refit)
{
    Gdiplus::RectF area(0.0f, 0.0f, 0.0f, 0.0f);
    for (CItem* door : doors)
        area = UniteDirty(area, door->GetBounds(false));
    refit();
    for (CItem* door : doors)
        area = UniteDirty(area, door->GetBounds(false));
    return area;
}

inline Gdiplus::RectF Scaled(const Gdiplus::RectF& r, double scale)
{
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(r.X * scale), static_cast<Gdiplus::REAL>(r.Y * scale),
                          static_cast<Gdiplus::REAL>(r.Width * scale), static_cast<Gdiplus::REAL>(r.Height * scale));
}

// The openings of an area's doors and windows, each united and then transformed by M: through
// the wall band (gap) and through both strokes (inner, outer). A temporary drawing gathers none,
// but gap is still united and transformed as it stands.
inline void GatherOpenings(CUtilities& tools, const std::vector<CItem*>& doorWins, bool temporary,
                           Gdiplus::Matrix* M, Gdiplus::GraphicsPath* gap, Gdiplus::GraphicsPath* inner,
                           Gdiplus::GraphicsPath* outer)
{
    if (!temporary) {
        CDoorWinItem::AppendOpeningGaps(doorWins, gap, inner, outer);
        for (Gdiplus::GraphicsPath* d : {inner, outer}) {
            if (d->GetPointCount() > 0)
                tools.UnionAll(d, 0.25, ClipperLib::pftPositive, false);
            d->Transform(M);
        }
    }
    if (gap->GetPointCount() > 0)
        tools.UnionAll(gap, 0.25, ClipperLib::pftPositive, false);
    gap->Transform(M);
}

// The bounds united with a dangle that has area.
inline Gdiplus::RectF WithDangle(const Gdiplus::RectF& bounds, const Gdiplus::RectF& dangle)
{
    if (dangle.Width == 0.0f || dangle.Height == 0.0f)
        return bounds;
    Gdiplus::RectF both;
    Gdiplus::RectF::Union(both, bounds, dangle);
    return both;
}

// What a flip or a turn of a selected area changed: the rectangle it reports, joined with the
// area's bounds with dangle before and after, so that the openings and light hanging over the
// outline are composed again where they were and where they are (the area's own bounds leave
// them out). A flip or turn of the area's selected children reports their own rectangles.
template <class Area, class Step>
Gdiplus::RectF ChangedWithDangle(Area& area, Step step)
{
    const bool whole = area.IsSelected();
    const Gdiplus::RectF before = whole ? area.GetBoundsWithDangle() : Gdiplus::RectF();
    Gdiplus::RectF changed = step();
    if (!whole)
        return changed;
    for (const Gdiplus::RectF& r : {before, area.GetBoundsWithDangle()}) {
        if (r.Width <= 0.0f || r.Height <= 0.0f)
            continue;
        if (changed.Width <= 0.0f || changed.Height <= 0.0f)
            changed = r;
        else
            Gdiplus::RectF::Union(changed, changed, r);
    }
    return changed;
}

// An undo or redo step of the item's points, a cut or a merge (the item listed in ids) reshapes
// the wall its doors and windows sit on: they are listed to be drawn again with it. Read back in
// place, each would keep the picture of the other shape. (A move or a change of the item lists
// them already.)
inline void ListOpeningsOfReshaped(const CItem& item, const std::vector<CItem*>& openings, std::vector<int>* ids,
                                   UndoRedoAction action)
{
    switch (action) {
    case UNDO_ACTION_MOVE_POINTS:
    case UNDO_ACTION_ADD_POINTS:
    case UNDO_ACTION_DELETE_POINTS:
    case UNDO_ACTION_MAKE_LINE:
    case UNDO_ACTION_MAKE_CURVE:
    case UNDO_ACTION_CREATE_BRANCH:
    case UNDO_ACTION_JOIN_BRANCHES:
    case UNDO_ACTION_DELETE_BRANCH:
    case UNDO_ACTION_REDUCE_POINTS:
    case UNDO_ACTION_DELETE_SEGMENT:
    case UNDO_ACTION_PARTITION:
    case UNDO_ACTION_MERGE:
        break;
    default:
        return;
    }
    if (ids == nullptr || !stepids::Listed(ids, item.GetItemID()))
        return;
    for (CItem* opening : openings)
        if (opening != nullptr && !stepids::Listed(ids, opening->GetItemID()))
            stepids::Add(ids, opening->GetItemID());
}

} // namespace dungeonarea
