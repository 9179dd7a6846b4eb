// The snaps a point goes through before a tool sees it: the grid, the guidelines, the map edge
// and the angle, the transform drag's selection snap, and the outline that a drawing follows.
#include <cmath>
#include "items/annotation/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

// Exact float equality is enough here: SnapToMapEdge starts from a copy of the point and
// overwrites just the coordinates that snap, so an untouched coordinate compares equal.
bool SamePoint(PointF a, PointF b)
{
    return a.X == b.X && a.Y == b.Y;
}

} // namespace

// ---------------------------------------------------------------- angle and map edge

bool CVLTView::IsAngleSnap(MapPenType pen)
{
    if (pen != PEN_BEZIER && pen != PEN_LINE)
        return false;
    // Either source turns the snap on: the stored setting or Shift held down. Shift does not
    // invert the setting.
    return GetViewHost().appSettings.angleSnap || GetAppData()->m_bShiftDown;
}

// Turns p about the anchor a to the nearest multiple of the step and keeps its distance from a. An
// anchor with -1 in either coordinate counts as absent, and p comes back unchanged.
PointF CVLTView::SnapToAngle(PointF p, PointF a)
{
    if (a.X == -1.0f || a.Y == -1.0f)
        return p;
    const double increment = GetViewHost().frame != nullptr ? GetViewHost().appSettings.angleSnapStep : 45;
    const double s = increment / 180.0 * M_PI;
    const double theta = std::atan2(double(p.Y) - a.Y, double(p.X) - a.X);
    // Whole steps first, then rounding by the remainder. With a 45 degree step, 70 degrees gives k
    // = 1 and a remainder of 25, at least 22.5, so k becomes 2 and the result is 90. At 50 degrees
    // the remainder is 5 and k stays 1.
    double k = std::trunc(theta / s);
    // fmod keeps the sign of theta, so negative angles need the mirrored test below: -70 gives k =
    // -1 and a remainder of -25, which ends at -90.
    const double r = std::fmod(theta, s);
    if (r >= 0 && r >= s / 2)
        k += 1;
    else if (r < 0 && std::fabs(r) >= s / 2)
        k -= 1;
    const double d = std::hypot(double(p.X) - a.X, double(p.Y) - a.Y);
    return PointF(float(a.X + d * std::cos(k * s)), float(a.Y + d * std::sin(k * s)));
}

PointF CVLTView::SnapToMapEdge(PointF p, wxSize mapSize, bool* snapped)
{
    // The catching band is measured in map units and shrinks as the zoom grows: 10 at factor 1, 5
    // at factor 2, 20 at factor 0.5.
    const float e = float(10.0 / m_zoomToolSettings.ZoomFactor);
    const float W = float(mapSize.GetWidth()), H = float(mapSize.GetHeight());
    PointF q = p;
    // A caught coordinate goes 100 units beyond the border, not onto it. On a map 1000 wide at
    // zoom 1, X = 992 becomes 1100 and X = 8 becomes -100. The axes are handled apart, so a point
    // near a corner moves on both.
    if (q.X <= e)
        q.X = -100.0f;
    else if (q.X >= W - e)
        q.X = W + 100.0f;
    if (q.Y <= e)
        q.Y = -100.0f;
    else if (q.Y >= H - e)
        q.Y = H + 100.0f;
    if (snapped != nullptr)
        *snapped = !SamePoint(p, q);
    return q;
}

PointF CVLTView::SnapToolToMapEdge(PointF p, CItem* item, CToolSettings* settings, MapEdgePen* pen)
{
    *pen = MapEdgePen();
    // The record is filled before the first return, so RestoreMapEdgePen can be given it on either
    // path; with switched unset it does nothing.
    pen->settings = settings;
    pen->item = item;
    if (settings == nullptr)
        return p;
    pen->kept = settings->PenType;
    // the anchor: the item's last point, its single point, or (-1, -1), which counts as at an edge
    const PointF a = item != nullptr ? item->GetLastPoint() : PointF(-1.0f, -1.0f);
    const wxSize size = GetMapSize();
    // Has to be the same band as in SnapToMapEdge, or the anchor and the new point would be judged
    // by different borders. An anchor snapped earlier lies beyond the border and still passes the
    // test below.
    const float e = float(10.0 / m_zoomToolSettings.ZoomFactor);
    const float W = float(size.GetWidth()), H = float(size.GetHeight());
    const bool atEdge = a.X <= e || a.X >= W - e || a.Y <= e || a.Y >= H - e;
    bool snapped = false;
    const PointF q = SnapToMapEdge(p, size, &snapped);
    // Both ends must be at an edge, and they need not be at the same one. A freehand pen is kept,
    // though its point is still moved to the edge.
    if (atEdge && snapped && pen->kept != PEN_FREEHAND) {
        // the stretch along the border is drawn straight
        settings->PenType = PEN_LINE;
        pen->switched = true;
    }
    return q;
}

void CVLTView::RestoreMapEdgePen(const MapEdgePen& pen)
{
    // Undoes the pen change made by SnapToolToMapEdge. The shared settings get their pen back
    // first, because they are copied into the item's own settings at the end.
    if (!pen.switched || pen.settings == nullptr)
        return;
    pen.settings->PenType = pen.kept;
    CItem* item = pen.item;
    CToolSettings* own = item != nullptr ? item->GetToolSettings() : nullptr;
    if (own == nullptr)
        return;
    // The item's own settings differ from the kept pen when they hold the temporary line pen. Its
    // Bezier and freehand progress is then cleared, and a freehand pen is seeded with the item's
    // last point so that it continues from there.
    if (own->PenType != pen.kept) {
        // the drawing step of the other pen starts over
        for (int i = 0; i < 4; ++i)
            item->bezierPoints[i] = PointF(-1.0f, -1.0f);
        item->freehandCount = 0;
        if (pen.kept == PEN_FREEHAND)
            item->freehandPoints[0] = item->GetLastPoint();
    }
    *own = *pen.settings;
}

// ---------------------------------------------------------------- grid and guidelines

bool CVLTView::IsSnapGridShown()
{
    // The count is tested first, so grid 0 is not asked for its visibility when there is no grid.
    return m_gridOverlay->GetNumberofGrids() > 0 && m_gridOverlay->GetVisible(0);
}

PointF CVLTView::GridSnap(PointF p, bool centre)
{
    const bool bypass = GetAppData()->m_bCtrlDown;
    if (centre)
        return m_gridOverlay->CalculateSnapCenter(p, GetMapSize(), bypass, 0);
    return m_gridOverlay->CalculateSnapCoordinates(p, GetMapSize(), bypass, 0);
}

PointF CVLTView::DragSnap(PointF p)
{
    // a grid snap that leaves the point never falls back to the guidelines
    if (m_nGridSnap == 0 && IsSnapGridShown())
        return GridSnap(p, false);
    // Mode 0 snaps to grid coordinates and mode 1 to cell centres. With another mode, or with the
    // grid hidden, the guidelines get their turn.
    if (m_nGridSnap == 1 && IsSnapGridShown())
        return GridSnap(p, true);
    if (m_pDoc != nullptr && !m_pDoc->m_guidelines.empty())
        return CalculateGuidelineSnap(p);
    return p;
}

PointF CVLTView::HoverSnap(PointF p)
{
    const CAppData* data = GetAppData();
    if (m_nGridSnap == 1 && IsSnapGridShown())
        return GridSnap(p, true);
    if (m_nGridSnap == 0 && IsSnapGridShown()) {
        // In mode 0 a tool that creates nothing gets the raw point, and the guidelines are not
        // tried either.
        if (data->m_nToolType != TOOL_TYPE_CREATE)
            return p;
        const int tool = data->m_nToolSubType;
        // Links and features hover at the cell centre even though the mode asks for grid
        // coordinates. Feature mode 5, which SetFeatureToolSettings maps to the fill type, is the
        // exception.
        const bool cellCentre = tool == TOOL_LINK ||
                                (tool == TOOL_FEATURE && int(GetViewHost().tools.feature.ToolMode) != 5);
        return GridSnap(p, cellCentre);
    }
    if (m_pDoc != nullptr && !m_pDoc->m_guidelines.empty())
        return CalculateGuidelineSnap(p);
    return p;
}

// ---------------------------------------------------------------- transform drag

PointF CVLTView::TransformDragSnap(PointF P, bool* replaces)
{
    // When this ends up true, the result is no longer the snapped pointer: it is the last mouse
    // point plus the move that brings the selection onto its snap.
    if (replaces != nullptr)
        *replaces = false;
    if (m_bRotateGrabbed)
        return P;
    enum Source { None, Edge, Centre, Guides };
    Source source = None;
    if (m_nGridSnap == 0 && IsSnapGridShown())
        source = Edge;
    else if (m_nGridSnap == 1 && IsSnapGridShown())
        source = Centre;
    else if (m_pDoc != nullptr && !m_pDoc->m_guidelines.empty())
        source = Guides;
    if (source == None)
        return P;
    auto apply = [&](PointF p, Source s) {
        switch (s) {
        case Edge: return GridSnap(p, false);
        case Centre: return GridSnap(p, true);
        case Guides: return CalculateGuidelineSnap(p);
        default: return p;
        }
    };
    // The previous pointer position serves just to tell the direction of travel; the distance
    // moved is taken from L.
    const PointF prev = ViewToMapCoordinates(PointF(float(lastPointMM.x), float(lastPointMM.y)));
    const PointF L = GetAppData()->m_ptMouse;
    CItem* s = GetFirstSelectedItem();
    if (s != nullptr && s->IsPointSelected())
        return apply(P, source);

    // Counts the selection as far as two, which is all the tests below need. A multi-selection
    // inside one landmass adds 2 at once.
    int n = 0;
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses()) {
            if (landmass->IsSelected())
                ++n;
            else if (landmass->IsChildSelected())
                n += landmass->IsMultiSelection() ? 2 : 1;
            if (n > 1)
                break;
        }
    // A single door, window or wall tower, or an item held by its rotate handle, is left
    // unsnapped. With two or more selected these exceptions do not apply.
    if (n < 2 && (s == nullptr || s->IsRotateHandleHeld() || s->GetItemType() == ITEM_DOOR_WINDOW ||
                  s->GetItemType() == ITEM_WALL_TOWER))
        return P;
    const float dx = P.X - L.X, dy = P.Y - L.Y;

    const ItemType kind = s != nullptr ? s->GetItemType() : ITEM_NONE;
    auto* feature = dynamic_cast<CFeatureItem*>(s);
    // These items are placed by their centre, so their centre is snapped, and to a cell centre
    // even when the grid mode is Edge.
    const bool pointLike = n < 2 && (kind == ITEM_WINDROSE || kind == ITEM_LINK ||
                                     (kind == ITEM_FEATURE && feature != nullptr && int(feature->GetFeatureType()) == 0));
    if (pointLike) {
        const RectF b = s->GetBounds(false);
        const double cx = double(b.X) + double(b.Width) / 2.0, cy = double(b.Y) + double(b.Height) / 2.0;
        const PointF moved(float(cx + dx), float(cy + dy));
        const PointF t = apply(moved, source == Guides ? Guides : Centre);
        if (replaces != nullptr)
            *replaces = true;
        // With cx = 100, L.X = 110 and P.X = 117 the centre would move to 107. If that snaps to
        // 105, the result is 115, a move of 5 from L.
        return PointF(float(L.X + (t.X - cx)), float(L.Y + (t.Y - cy)));
    }

    if (source == Edge && m_gridOverlay->GetGridOverlayOptions(0).gridType != GRID_TYPE_RECTANGLE)
        return P;
    const RectF U = GetSelectionRect(true);
    // Two opposite corners of the moved selection are snapped, and each axis then takes the offset
    // of one of them.
    const PointF a = apply(PointF(U.X + dx, U.Y + dy), source);
    const PointF b = apply(PointF(U.GetRight() + dx, U.GetBottom() + dy), source);
    // Handles with a side fix that side: 0, 3, 5 left and 2, 4, 7 right; 0, 1, 2 top and 5, 6, 7
    // bottom. Otherwise the smaller offset decides in Centre mode, and the leading side of the
    // movement in the other modes. Ties and no movement give left and top.
    const int h = m_nScaleHandle;
    const float leftOffset = a.X - U.X, rightOffset = b.X - U.GetRight();
    const float topOffset = a.Y - U.Y, bottomOffset = b.Y - U.GetBottom();
    bool left;
    if (h == 0 || h == 3 || h == 5)
        left = true;
    else if (h == 2 || h == 4 || h == 7)
        left = false;
    else if (source == Centre)
        left = std::fabs(leftOffset) <= std::fabs(rightOffset);
    else
        left = P.X - prev.X <= 0;
    bool bottom;
    if (h == 5 || h == 6 || h == 7)
        bottom = true;
    else if (h == 0 || h == 1 || h == 2)
        bottom = false;
    else if (source == Centre)
        bottom = std::fabs(bottomOffset) < std::fabs(topOffset);
    else
        bottom = P.Y - prev.Y > 0;
    if (replaces != nullptr)
        *replaces = true;
    // With L.X = 50, P.X = 57 and U.X = 100 the left side would be at 107. If it snaps to 110,
    // leftOffset is 10 and the result is 60.
    return PointF(L.X + (left ? leftOffset : rightOffset), L.Y + (bottom ? bottomOffset : topOffset));
}

// ---------------------------------------------------------------- point follow

CItem* CVLTView::PointFollow(PointF p, ItemType kind)
{
    // The item already followed is asked first and kept while it answers with itself, so the
    // outline does not jump to another item under the same point.
    if (m_pFollowItem != nullptr && m_pFollowItem->PointFollow(p, kind, m_pFollowItem) == m_pFollowItem)
        return m_pFollowItem;
    if (Landmasses() == nullptr || Landmasses()->empty())
        return nullptr;
    auto& landmasses = *Landmasses();
    CLandmassItem* base = landmasses.front();
    // Once a child of the base landmass contains the point, its answer is final, even when null;
    // the other landmasses are not searched.
    if (base->ChildContainsPoint(p, *GetAppData(), nullptr, false))
        return base->PointFollow(p, kind, nullptr);
    // Runs from the last landmass down to index 1; index 0 is the base handled above. With three
    // entries it visits 2, then 1.
    for (size_t i = landmasses.size(); i-- > 1;) {
        CLandmassItem* landmass = landmasses[i];
        if (!landmass->GetVisibility())
            continue;
        const RectF b = landmass->GetBounds(false);
        if (p.X < b.X || p.X >= b.X + b.Width || p.Y < b.Y || p.Y >= b.Y + b.Height)
            continue;
        if (CItem* r = landmass->PointFollow(p, kind, nullptr))
            return r;
    }
    return nullptr;
}
