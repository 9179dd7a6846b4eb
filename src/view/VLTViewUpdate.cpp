// The bookkeeping every map-changing command of the view ends with: what to repaint, what the
// undo step covers, and the selection box of a multi-selection.
#include "view/VLTView.h"

#include <algorithm>

#include "geometry/RegionUnion.h"

using Gdiplus::RectF;

void CVLTView::GatherDirtyRects(bool on)
{
    m_gatheringDirty = on;
    if (!on)
        JoinGatheredDirty();
}

void CVLTView::JoinGatheredDirty() const
{
    if (m_gatheredDirty.empty())
        return;
    const std::unique_ptr<Gdiplus::Region> all = UnionOfRects(m_gatheredDirty);
    m_gatheredDirty.clear();
    m_dirtyRegion.Union(all.get());
}

RectF CVLTView::GrowByUpdateMargin(const RectF& rect)
{
    // Handles, outlines and labels drawn beside an item lie within 57 window pixels of it.
    const float m = GetDirtyPad();
    return RectF(rect.X - m, rect.Y - m, rect.Width + 2 * m, rect.Height + 2 * m);
}

void CVLTView::AccumulateDirty(const RectF& grown)
{
    m_dirtyRegion.Union(grown);
    // A plain union of the two rectangles: an empty pending rectangle still counts with its
    // corner at the origin.
    const RectF& p = m_pendingChangeRect;
    const float left = std::min(p.X, grown.X), top = std::min(p.Y, grown.Y);
    const float right = std::max(p.X + p.Width, grown.X + grown.Width);
    const float bottom = std::max(p.Y + p.Height, grown.Y + grown.Height);
    m_pendingChangeRect = RectF(left, top, right - left, bottom - top);
}

void CVLTView::RefreshMultiSelectionBox()
{
    if (!IsMultiSelection())
        return;
    const RectF bounds = GetSelectionRect(false);
    // The box shown may stand elsewhere (one kept from an earlier selection, or turned): the
    // window is painted again where it stood and where it goes, its handles with it.
    if (m_selectionBox.IsValid()) {
        const RectF shown = m_selectionBox.GetBounds(m_dSelectionAngle);
        if (!shown.Equals(bounds) || m_dSelectionAngle != 0.0) {
            AddToDirtyRegion(GrowByUpdateMargin(shown));
            AddToDirtyRegion(GrowByUpdateMargin(bounds));
        }
    }
    m_selectionBox.Set(bounds, bounds, 0.0, Gdiplus::PointF(1.0f, 1.0f), 0.0);
    m_dSelectionAngle = 0.0;
}
