/*
 * Holds a route as two paths, the drawn routePath and the clicked clickPath, and takes it from the
 * first click to the painted stroke. AddPoint gathers the points, FinishRoute gives the item its
 * slot, id, box and bitmap, and while no slot is set Draw also shows the segment still being
 * drawn. Figure i of one path stands for figure i of the other, so an edit has to change both in
 * step and then refresh the box and the bitmap. Drawing works on scaled clones, which DrawRoute
 * strokes.
 */
#include "items/overland/SingleRouteItem.h"

#include <cmath>
#include <memory>

#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"
#include "items/core/ItemRecord.h"
#include "items/core/ItemPenSteps.h"

using namespace Gdiplus;
using itemfigures::Figure;

namespace {
const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
} // namespace

// The unset startingPoint makes the next AddPoint begin the route, and a null renderBitmap is what
// Draw reads as a route still being drawn.
CSingleRouteItem::CSingleRouteItem(ItemType kind) : routePath(new GraphicsPath())
{
    itemType = kind;
    pathType = PATH_KIND_OPEN;
    segmentEditable = false;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
}

CSingleRouteItem::~CSingleRouteItem() { delete routePath; }

// The source has to be another item, because the own path is freed before the source's is cloned.
// The clone belongs to this item, and the destructor frees it.
void CSingleRouteItem::CopyRoute(const CSingleRouteItem& source)
{
    // Held across the base assignment and put back, so the item keeps the kind it was built with.
    const ItemType kind = itemType;
    CItem::operator=(source);
    itemType = kind;
    startingPoint = source.startingPoint;
    selected = source.selected;
    selectedSegment = source.selectedSegment;
    textureImageList = source.textureImageList;
    delete routePath;
    routePath = source.routePath->Clone();
}

double CSingleRouteItem::ShapeRatio()
{
    return ShapePenRatio(RouteSettings());
}

// ---------------------------------------------------------------- drawing a route

void CSingleRouteItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // The assignment after this goes through CToolSettings, so fields that a kind's record adds
    // are left as they are.
    CItem::SetToolSettings(settings);
    RouteSettings() = *settings;
}

void CSingleRouteItem::AddPoint(PointF p)
{
    if (itemfigures::IsUnsetEither(startingPoint)) {
        startingPoint = p;
        freehandPoints[0] = p;
        return;
    }
    const PointF last =
        GetNumberPoints() == 1 ? startingPoint : itemfigures::LastPointOr(routePath, startingPoint);
    // A point on top of the last one, as from a double click, would add a segment of no length.
    if (itemfigures::WithinHalfPixel(last, p))
        return;
    const CToolSettings& settings = RouteSettings();
    if (settings.PenType == PEN_FREEHAND) {
        AddFreehandPoint(routePath, last, p);
        return;
    }
    // The click path takes the straight line between clicks, even where the route below takes
    // previewPoints or waits for a curve.
    clickPath->AddLine(last, p);
    if (settings.PenType == PEN_LINE) {
        if (previewPoints.empty())
            routePath->AddLine(last, p);
        else
            routePath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
    } else if (settings.PenType == PEN_BEZIER) {
        // With both inner control points on the end point the cubic is a straight line until they
        // are moved; the route path gets nothing here.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = p;
    }
}

// A null slot keeps the current one. The bitmap is rendered last, once the preview point is
// cleared and the box is known.
void CSingleRouteItem::FinishRoute(Bitmap** slot)
{
    if (slot != nullptr)
        renderBitmap = slot;
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmpty);
}

void CSingleRouteItem::AddRoute(CSingleRouteItem* other)
{
    if (other == nullptr)
        return;
    AddOpenPathItem(other, true, false);
    PreRenderItem(false, wxString(), kEmpty);
}

void CSingleRouteItem::SetPolyline(const std::vector<PointF>& points)
{
    SetDrawnPolyline(*this, routePath, points);
    geometryDirty = true;
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
}

void CSingleRouteItem::Reset()
{
    ResetDrawnPaths(*this, routePath);
}

// ---------------------------------------------------------------- editing and hit tests

void CSingleRouteItem::SetPosition(PointF point, bool) { MoveCentroidTo(point); }

void CSingleRouteItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedOpenPath(select, point, data);
}

// Each figure is tested as a path of its own, and the lowest index wins where figures cross. Size
// 4 gives a test pen of 2 x (4 + 5) = 18, so a figure is hit up to 9 map pixels to either side.
int CSingleRouteItem::GetSelectedPath(PointF point)
{
    const std::vector<Figure> figures = itemfigures::ReadFigures(routePath);
    if (figures.size() < 2)
        return -1;
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath figure(figures[i].points.data(), figures[i].types.data(), figures[i].Count());
        // The outline test reaches half its tolerance to either side (a pen of that width).
        if (PathOutlineContainsPointSubPath(&figure, point, 2.0 * (RouteSize() + 5.0), false))
            return static_cast<int>(i);
    }
    return -1;
}

void CSingleRouteItem::DeleteSegmentSelected()
{
    if (selectedSegment < 0)
        return;
    const std::vector<Figure> route = itemfigures::ReadFigures(routePath);
    const std::vector<Figure> clicks = itemfigures::ReadFigures(clickPath);
    std::vector<Figure> keepRoute, keepClicks;
    // Figures are kept in pairs: with three figures and selection 1, figures 0 and 2 stay in both
    // paths.
    for (size_t i = 0; i < route.size() && i < clicks.size(); ++i) {
        if (static_cast<int>(i) == selectedSegment)
            continue;
        keepRoute.push_back(route[i]);
        keepClicks.push_back(clicks[i]);
    }
    // The last figure is not deleted: the route would be left without a stroke.
    if (keepRoute.empty() || !itemfigures::WriteFiguresInStep(routePath, &keepRoute, clickPath, &keepClicks))
        return;
    geometryDirty = true;
    RecomputeBoundingBox();
    // The old index would now name another figure, or none.
    selectedSegment = -1;
    PreRenderItem(false, wxString(), kEmpty);
}

// The 5 pixels are divided by the zoom to keep their size on screen: size 4 at zoom 2 gives 2 x (4
// + 2.5) = 13, a reach of 6.5 map pixels.
bool CSingleRouteItem::ContainsPoint(CAppData data)
{
    const double zoom = itemfigures::Usable(GlobalGetZoomLevel());
    if (selected && (data.GetTool() == TOOL_TRANSFORM || data.GetTool() == TOOL_POINTS_EDIT))
        return CItem::ContainsPoint(data);
    return PathOutlineContainsPoint(routePath, data.m_ptDown, 2.0 * (RouteSize() + 5.0 / zoom));
}

void CSingleRouteItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr || routePath->GetPointCount() == 0)
        return;
    out->AddPath(routePath, FALSE);
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(RouteSize()));
    itempens::SetRoundPen(pen);
    Widen(out, &pen, false, 0.25);
}

// ---------------------------------------------------------------- storage

void CSingleRouteItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo)
{
    ar.StartObjectGroup(itemType);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, undo);
    SerializeOwnedPath(ar, &routePath);
    SerializeOwnedPath(ar, &clickPath);
    SerializeRecord(ar);
    // The box depends on the path and on the size in the record, so it is rebuilt only after both
    // are read.
    if (!ar.IsStoring())
        RecomputeBoundingBox();
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- the drawing frame

void CSingleRouteItem::Draw(Graphics* g, bool, bool relative, double scale)
{
    if (g == nullptr)
        return;
    Matrix place;
    place.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    if (relative) {
        const RectF b = GetBounds(false);
        // Appended, so the move follows the scaling and is measured in scaled units.
        place.Translate(-b.X, -b.Y, MatrixOrderAppend);
    }
    if (appData.m_bDragging || (selected && appData.m_nToolSubType == TOOL_POINTS_EDIT)) {
        std::unique_ptr<GraphicsPath> copy(routePath->Clone());
        copy->Transform(&place);
        Pen pen(Color(0xFF000000), 2.0f);
        itempens::SetRoundPen(pen);
        g->DrawPath(&pen, copy.get());
        return;
    }
    std::unique_ptr<GraphicsPath> route(routePath->Clone());
    std::unique_ptr<GraphicsPath> clicks(clickPath->Clone());
    route->Transform(&place);
    clicks->Transform(&place);
    if (renderBitmap == nullptr) {
        const CToolSettings& settings = RouteSettings();
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> segment(previewSegment->Clone());
            Matrix m;
            m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
            segment->Transform(&m);
            route->AddPath(segment.get(), TRUE);
        } else if (!itemfigures::IsUnsetEither(previewPoint)) {
            const PointF start = itemfigures::Scaled(startingPoint, scale);
            const PointF s = GetNumberPoints() == 1 ? start : itemfigures::LastPointOr(route.get(), start);
            const PointF q = itemfigures::Scaled(previewPoint, scale);
            if (!itemfigures::WithinHalfPixel(s, q)) {
                if (settings.PenType == PEN_BEZIER) {
                    AddBezierSegment(route.get(), s, scale);
                    DrawBezierGuides(s, g, scale);
                } else if (settings.PenType == PEN_LINE) {
                    if (!previewPoints.empty())
                        AddLineSegments(route.get(), &previewPoints, scale);
                    else
                        route->AddLine(s, q);
                } else if (settings.PenType == PEN_SHAPE && PreviewsShapes()) {
                    AddShapeToPath(route.get(), q, start, false, settings, ShapeRatio());
                }
            }
        }
        // Taken after the pending segment is added, so the box covers it. A fixed-size shape gets
        // a box even before a start point is set.
        if (!itemfigures::IsUnsetEither(startingPoint) ||
            (PreviewsShapes() && settings.PenType == PEN_SHAPE && settings.FixedSize))
            route->GetBounds(&previewBounds);
        else
            previewBounds = kEmpty;
    }
    // The strokes cost by the crossings of their edges: a route crowded below a pixel, or
    // zigzagging finer than its thinnest stroke, is drawn through its copy reduced to a sixteenth
    // of that stroke (the route is placed in pixels here).
    if (scale > 0.0 && std::isfinite(scale))
        if (GraphicsPath* reduced =
                denseoutline::Reduced(route.get(), 1.0, denseoutline::BandCell(ThinnestStroke() * scale / 2, 1.0)))
            route.reset(reduced);
    // If no reduced copy was made, the full one is drawn. The click copy is not reduced, so its
    // points need not match the route's one for one.
    DrawRoute(g, route.get(), clicks.get(), relative, scale);
}
