// CCorridorItem: drawing the centre line point by point, finishing and resetting it, joining a
// newly drawn corridor, segment deletion, node edits, moves and transforms. Every operation keeps
// one width per segment.
#include <algorithm>

#include "items/core/ItemPathFigures.h"
#include "items/core/WallSegments.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// Whether the point lies within reach of the figure's points' box (a curve stays inside the box
// of its control points): outside it, no pen of that width along the figure covers the point.
bool WithinBox(const itemfigures::Figure& f, const PointF& p, double reach)
{
    if (f.Empty())
        return false;
    float minX = f.points[0].X, maxX = minX, minY = f.points[0].Y, maxY = minY;
    for (const PointF& q : f.points) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    return p.X >= minX - reach && p.X <= maxX + reach && p.Y >= minY - reach && p.Y <= maxY + reach;
}

} // namespace

int CCorridorItem::SegmentWidth(const std::vector<int>& widths, size_t i) const
{
    return CWallSegments::WidthOf(widths, i, properties.m_size);
}

void CCorridorItem::GeometryChanged()
{
    dungeonarea::MarkBoundsStale(*this);
    widenedValid = false;
    geometryDirty = true;
}

void CCorridorItem::PreRenderBoth()
{
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}

RectF CCorridorItem::FitDoorsToOutline()
{
    if (children.doorWins.empty())
        return RectF();
    const RectF area = dungeonarea::DoorsRefitted(children.doorWins, [this] { UpdateDoors(); });
    PreRenderBoth();
    return area;
}

void CCorridorItem::UpdateDoors()
{
    for (CItem* child : children.doorWins)
        if (auto* door = dynamic_cast<CDoorWinItem*>(child))
            door->SetParentProperties(properties.m_walls, properties.m_innerStroke, properties.m_outerStroke);
}

// ---------------------------------------------------------------- drawing

void CCorridorItem::AddPoint(PointF point)
{
    if (itemfigures::IsUnsetEither(startingPoint)) {
        startingPoint = point;
        freehandPoints[0] = point;
        return;
    }
    PointF last;
    if (GetNumberPoints() == 1) {
        // The first piece fixes the first segment's width from the record as it is now.
        last = startingPoint;
        if (!pathStartWidths.empty())
            pathStartWidths.back() = properties.m_size;
    } else {
        last = itemfigures::LastPointOr(itemPath, startingPoint);
    }
    if (itemfigures::WithinHalfPixel(last, point))
        return;
    GeometryChanged();
    if (toolSettings.PenType == PEN_FREEHAND) {
        AddFreehandPoint(itemPath, last, point);
        return;
    }
    clickPath->AddLine(last, point);
    switch (toolSettings.PenType) {
    case PEN_LINE:
        if (previewPoints.empty())
            itemPath->AddLine(last, point);
        else
            itemPath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        break;
    case PEN_BEZIER:
        // The view completes the curve through the base item.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = point;
        break;
    default:
        break;
    }
}

void CCorridorItem::NewPath()
{
    pathStartWidths.push_back(properties.m_size);
    itemPath->StartFigure();
    clickPath->StartFigure();
}

void CCorridorItem::SetFirstSegmentWidth(int width)
{
    if (pathStartWidths.empty())
        pathStartWidths.push_back(width);
    else
        pathStartWidths.front() = width;
    GeometryChanged();
}

void CCorridorItem::Reset()
{
    startingPoint = kUnset;
    itemPath->Reset();
    clickPath->Reset();
    for (GraphicsPath* cache : perimeterCache)
        cache->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    pathStartWidths.assign(1, properties.m_size);
    renderBitmap = nullptr;
    branchStart = false;
    branchItem = nullptr;
    GeometryChanged();
}

void CCorridorItem::Create(CTileImageList* features, CTileImageList* textures, Bitmap** renderCell,
                           Bitmap** combinedCell)
{
    GeometryChanged();
    if (features != nullptr)
        featureImageList = features;
    if (textures != nullptr)
        textureImageList = textures;
    renderBitmap = renderCell;
    secondRenderBitmap = combinedCell;
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    // A NewPath without points after it leaves one width too many.
    if (static_cast<size_t>(itemfigures::CountFigures(itemPath)) < pathStartWidths.size())
        pathStartWidths.pop_back();
    RecomputeBoundingBox();
    PreRenderBoth();
}

// ---------------------------------------------------------------- joining

bool CCorridorItem::AddToItem(CCorridorItem other)
{
    const CWallProperties& wall = properties.m_walls;
    // Within half the pen's width of the centre line; the width is taken in single precision.
    const REAL tolerance = static_cast<REAL>(double(wall.m_size) + (double(properties.m_size) + 5.0)
                                             + double(wall.m_outline.GetSize() + wall.m_size));
    Pen pen(Color(255, 0, 0, 0), tolerance);

    PointF joint = other.startingPoint;
    bool lastTaken = false;
    if (itemPath->IsOutlineVisible(joint, &pen) == FALSE) {
        lastTaken = true;
        if (other.itemPath->GetPointCount() >= 2)
            other.itemPath->GetLastPoint(&joint);
        else if (other.GetNumberPoints() == 1)
            joint = other.startingPoint;
        else
            joint = kUnset;
    }

    std::vector<itemfigures::Figure> items = itemfigures::ReadFigures(itemPath);
    std::vector<itemfigures::Figure> clicks = itemfigures::ReadFigures(clickPath);
    GraphicsPath newItems, newClicks;
    bool tried = false, joined = false;
    for (size_t k = 0; k < items.size(); ++k) {
        const itemfigures::Figure& f = items[k];
        GraphicsPath segment(f.points.data(), f.types.data(), f.Count());
        GraphicsPath click;
        if (k < clicks.size() && !clicks[k].Empty())
            itemfigures::WriteFigure(&click, clicks[k]);
        if (!tried && WithinBox(f, joint, tolerance) && segment.IsOutlineVisible(joint, &pen) != FALSE) {
            tried = true;
            bool before = false, reversed = false;
            if (AddSubpath(&segment, &click, other.itemPath, other.clickPath, lastTaken, false, true, &before,
                           &reversed)) {
                joined = true;
                const size_t at = before ? k : k + 1;
                pathStartWidths.insert(pathStartWidths.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(at, pathStartWidths.size())),
                                       other.pathStartWidths.begin(), other.pathStartWidths.end());
            }
        }
        newItems.AddPath(&segment, FALSE);
        if (click.GetPointCount() > 0)
            newClicks.AddPath(&click, FALSE);
    }
    // No segment took the corridor (its joint only touches a wall band past an end): the caller
    // keeps it as a corridor of its own.
    if (!joined)
        return false;
    dungeonarea::CopyFigures(itemPath, &newItems);
    dungeonarea::CopyFigures(clickPath, &newClicks);
    GeometryChanged();
    PreRenderBoth();
    properties.m_flags |= CCorridorProperties::FLAG_SIZE;
    return true;
}

// ---------------------------------------------------------------- segment and node edits

void CCorridorItem::DeleteSegmentSelected()
{
    if (selectedSegment >= 0 && static_cast<size_t>(selectedSegment) < pathStartWidths.size()) {
        const auto s = static_cast<size_t>(selectedSegment);
        std::vector<itemfigures::Figure> items = itemfigures::ReadFigures(itemPath);
        std::vector<itemfigures::Figure> clicks = itemfigures::ReadFigures(clickPath);
        // The only segment stays: a corridor without one would have no width to keep.
        if (items.size() <= 1 || s >= items.size())
            return;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(s));
        if (s < clicks.size())
            clicks.erase(clicks.begin() + static_cast<std::ptrdiff_t>(s));
        if (!itemfigures::WriteFigures(itemPath, items) || !itemfigures::WriteFigures(clickPath, clicks))
            return;
        pathStartWidths.erase(pathStartWidths.begin() + static_cast<std::ptrdiff_t>(s));
        GeometryChanged();
        RecomputeBoundingBox();
        selectedSegment = -1;

        GraphicsPath outer(FillModeAlternate);
        GetPerimeterPath(&outer, PERIMETER_OUTER);
        std::vector<CItem*> all;
        GetAllChildrenVector(&all);
        for (CItem* child : all)
            if (outer.IsVisible(child->FindCentroid(nullptr)) == FALSE)
                DeleteChild(child);
        PreRenderBoth();
        return;
    }
    if (IsChildSelected())
        CParentItem::DeleteSegmentSelected();
}

RectF CCorridorItem::MovePoints(PointF from, PointF to, bool dragging)
{
    const RectF dirty = CItem::MovePoints(from, to, dragging);
    GeometryChanged();
    UpdateDoors();
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return dirty;
}

RectF CCorridorItem::MoveSegment(PointF from, PointF to, bool dragging)
{
    const RectF dirty = CItem::MoveSegment(from, to, dragging);
    GeometryChanged();
    UpdateDoors();
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return dirty;
}

bool CCorridorItem::DeleteNode(PointF point, RectF* dirty)
{
    const bool itself = selected;
    const bool done = CParentItem::DeleteNode(point, dirty);
    if (done)
        GeometryChanged();
    UpdateDoors();
    // The base composed the corridor before its doors followed the changed wall: the walls and
    // the composition are made again with the openings where they now stand.
    if (done && itself)
        PreRenderBoth();
    return done;
}

bool CCorridorItem::MakeLine(PointF point, RectF* dirty)
{
    const bool itself = selected;
    const bool done = CParentItem::MakeLine(point, dirty);
    if (done)
        GeometryChanged();
    UpdateDoors();
    // As for a deleted point: the base composed the corridor before its doors followed.
    if (done && itself)
        PreRenderBoth();
    return done;
}

// The corridor's own base operation when it is selected, else the first selected child's.
#define CORRIDOR_NODE_EDIT(Name)                                                                                  \
    bool CCorridorItem::Name(PointF point)                                                                        \
    {                                                                                                             \
        bool done = false;                                                                                        \
        if (selected)                                                                                             \
            done = CItem::Name(point);                                                                            \
        else if (IsChildSelected() && !selectedChildren.empty())                                                  \
            done = selectedChildren.front()->Name(point);                                                         \
        if (done)                                                                                                 \
            GeometryChanged();                                                                                    \
        UpdateDoors();                                                                                            \
        return done;                                                                                              \
    }

CORRIDOR_NODE_EDIT(AddNode)
CORRIDOR_NODE_EDIT(MakeCurve)
CORRIDOR_NODE_EDIT(CreateBranch)
CORRIDOR_NODE_EDIT(JoinBranch)

#undef CORRIDOR_NODE_EDIT

// ---------------------------------------------------------------- transforms

RectF CCorridorItem::Transform(Matrix* matrix, bool render)
{
    const bool wasDirty = geometryDirty;
    const GeometryInputs before = CurrentInputs();
    const RectF dirty = CItem::Transform(matrix, render);
    dungeonarea::MarkBoundsStale(*this);
    widenedValid = false;
    if (!wasDirty && !geometryDirty && matrix != nullptr) {
        if (!render || !properties.m_walls.m_showNotches) {
            // A plain move carries the perimeters along with the centre line.
            for (GraphicsPath* cache : perimeterCache)
                if (cache->GetPointCount() > 0)
                    cache->Transform(matrix);
            // The moved caches belong to the moved centre line.
            if (perimeterInputs == before)
                perimeterInputs = CurrentInputs();
        } else {
            // Re-rendered with columns: the perimeters are rebuilt rather than left behind.
            geometryDirty = true;
        }
    }
    return dirty;
}

void CCorridorItem::SetPosition(PointF point, bool)
{
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    move.Translate(point.X - c.X, point.Y - c.Y);
    // As the room moves: the corridor (its perimeters carried along) and all its children.
    Transform(&move, false);
    TransformChildren(&move, false, false);
}
