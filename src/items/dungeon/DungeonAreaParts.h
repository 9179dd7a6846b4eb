#pragma once
// What the room, corridor and cave classes share beyond their child lists, written once as
// templates over the three classes (each derives directly from CParentItem and names its parts
// alike: itemPath, properties, toolSettings, children). Included by their sources only.
#include <cmath>

#include "gdiplus/Gdiplus.h"
#include "items/core/ParentItem.h"
#include "items/dungeon/DungeonChildLists.h"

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

// The bounds of a rectangle made whole: x and y toward zero, width and height upward.
inline Gdiplus::RectF WholeBounds(double x, double y, double width, double height)
{
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(std::trunc(x)), static_cast<Gdiplus::REAL>(std::trunc(y)),
                          static_cast<Gdiplus::REAL>(std::ceil(width)), static_cast<Gdiplus::REAL>(std::ceil(height)));
}

} // namespace dungeonarea
