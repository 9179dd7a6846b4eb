// CRoomItem: drawing the outline click by click, finishing and resetting it, node edits, moves
// and transforms.
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

void CRoomItem::OutlineChanged()
{
    dungeonarea::MarkBoundsStale(*this);
    geometryDirty = true;
}

// The first click only records the start. There is no segment yet, so the outline is not marked as
// changed.
void CRoomItem::AddPoint(PointF point)
{
    if (!IsStartingPointValid()) {
        startingPoint = point;
        freehandPoints[0] = point;
        return;
    }
    // The room tool has no Auto Segment.
    AddDrawnPoint(itemPath, toolSettings, point, false);
    OutlineChanged();
}

// The order matters: the outline is closed, then simplified, then marked as changed, and only then
// measured and drawn, so the bounds and both pictures come from the final path. A null image list
// keeps the one the room already has. The bitmap cells are stored as given, not copied.
void CRoomItem::Create(CTileImageList* features, CTileImageList* textures, Bitmap** renderCell,
                       Bitmap** combinedCell, bool simplify, double simplifyRange)
{
    geometryDirty = true;
    if (features != nullptr)
        featureImageList = features;
    if (textures != nullptr)
        textureImageList = textures;
    itemID = GetNewUniqueID();
    renderBitmap = renderCell;
    secondRenderBitmap = combinedCell;
    // The shape is built from startingPoint and previewPoint, so previewPoint may be unset only
    // after this branch.
    if (toolSettings.PenType == PEN_SHAPE) {
        FinalizeShapePath();
    } else {
        // Finished after a single click the outline is empty: the closing line starts at the
        // start, so nothing is added.
        const PointF last = itemfigures::LastPointOr(itemPath, startingPoint);
        // With the start at (0,0) and the last point at (80,60) the closing line is added; with
        // the last point at (0.2,0) the two count as the same and CloseFigure alone joins them.
        if (toolSettings.PenType == PEN_LINE && !itemfigures::WithinHalfPixel(last, startingPoint))
            AddPlainClosing(itemPath, PEN_LINE, last);
        if (itemPath->GetPointCount() > 0)
            itemPath->CloseFigure();
    }
    previewPoint = kUnset;
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(itemPath, clickPath, simplifyRange, before, after);
    }
    OutlineChanged();
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}

// Both paths get the shape from the same two points, with the ratio as height over width: 4 wide
// and 3 high gives 0.75. The conversion to double comes before the division, so no fraction is cut
// off.
void CRoomItem::FinalizeShapePath()
{
    // A ratio width of 0 would divide by zero: the square ratio stands in.
    const double ratio = toolSettings.ProportionWidth != 0
                             ? double(toolSettings.ProportionHeight) / double(toolSettings.ProportionWidth)
                             : 1.0;
    AddShapeToPath(itemPath, previewPoint, startingPoint, false, toolSettings, ratio);
    AddShapeToPath(clickPath, previewPoint, startingPoint, true, toolSettings, ratio);
    OutlineChanged();
}

void CRoomItem::Reset()
{
    startingPoint = kUnset;
    previewPoint = kUnset;
    itemPath->Reset();
    clickPath->Reset();
    for (GraphicsPath* cache : perimeterCache)
        cache->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
    OutlineChanged();
}

// The shift leads from the centroid to the point: centroid (10,20) and point (15,18) give (5,-2).
// The centroid is read before anything moves, and the children get the same matrix so that they
// move with the outline.
void CRoomItem::SetPosition(PointF point, bool)
{
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    move.Translate(point.X - c.X, point.Y - c.Y);
    TransformOwn(&move, false);
    TransformChildren(&move, false, false);
}

RectF CRoomItem::Transform(Matrix* matrix, bool render)
{
    const bool wasDirty = geometryDirty;
    // Taken before the base call moves the outline, since the old mark cannot be read afterwards.
    const dungeonarea::OutlineMark before = dungeonarea::MarkOf(itemPath);
    const RectF dirty = CItem::Transform(matrix, render);
    // The bounds are whole pixels of the widened outline: moved by a fraction they would be off.
    dungeonarea::MarkBoundsStale(*this);
    // Caches that are stale before or after the base call are left alone: moving them would not
    // make them fit.
    if (!wasDirty && !geometryDirty && matrix != nullptr) {
        for (GraphicsPath* cache : perimeterCache)
            if (cache->GetPointCount() > 0)
                cache->Transform(matrix);
        // The moved caches belong to the moved outline.
        const WallInputs moved = CurrentWallInputs();
        // The present inputs with the old outline's mark put back. If the stored inputs equal
        // this, nothing but the move separates the caches from the room, and they take the new
        // inputs. If another input had changed too, the stored ones stay as they are.
        WallInputs was = moved;
        was.outlinePoints = before.points;
        was.lastX = before.lastX;
        was.lastY = before.lastY;
        if (perimeterInputs == was)
            perimeterInputs = moved;
    }
    return dirty;
}

void CRoomItem::UpdateDoors()
{
    for (CItem* child : children.doorWins)
        if (auto* door = dynamic_cast<CDoorWinItem*>(child))
            door->SetParentProperties(properties.m_walls, properties.m_innerStroke, properties.m_outerStroke);
}

RectF CRoomItem::FitDoorsToOutline()
{
    dungeonarea::MarkBoundsStale(*this);
    if (children.doorWins.empty())
        return RectF();
    const RectF area = dungeonarea::DoorsRefitted(children.doorWins, [this] { UpdateDoors(); });
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return area;
}

RectF CRoomItem::MoveSegment(PointF from, PointF to, bool dragging)
{
    const RectF dirty = CItem::MoveSegment(from, to, dragging);
    dungeonarea::MarkBoundsStale(*this);
    // The doors are updated before the combined picture is composed, so that it shows them in
    // their new state.
    UpdateDoors();
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return dirty;
}

RectF CRoomItem::MovePoints(PointF from, PointF to, bool dragging)
{
    const RectF dirty = CItem::MovePoints(from, to, dragging);
    dungeonarea::MarkBoundsStale(*this);
    UpdateDoors();
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return dirty;
}

// The base edits draw the room's walls and compose it before its doors follow the changed
// outline: an edit of the room itself draws both again with the openings where they now stand.
void CRoomItem::RenderAfterDoors(bool done, bool itself)
{
    if (!done || !itself)
        return;
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}

bool CRoomItem::DeleteNode(PointF point, RectF* dirty)
{
    // Read before the edit, in case the edit changes the selection. It tells an edit of the room
    // from an edit of a child.
    const bool itself = selected;
    const bool done = CParentItem::DeleteNode(point, dirty);
    dungeonarea::MarkBoundsStale(*this);
    UpdateDoors();
    RenderAfterDoors(done, itself);
    return done;
}

bool CRoomItem::MakeLine(PointF point, RectF* dirty)
{
    const bool itself = selected;
    const bool done = CParentItem::MakeLine(point, dirty);
    dungeonarea::MarkBoundsStale(*this);
    UpdateDoors();
    RenderAfterDoors(done, itself);
    return done;
}

bool CRoomItem::AddNode(PointF point)
{
    bool done = false;
    // The qualified call runs the base edit; a plain AddNode would call this override again
    // without end. With neither the room nor a child selected, the result is false.
    if (selected)
        done = CItem::AddNode(point);
    else if (!selectedChildren.empty())
        done = selectedChildren.front()->AddNode(point);
    dungeonarea::MarkBoundsStale(*this);
    UpdateDoors();
    return done;
}

bool CRoomItem::MakeCurve(PointF point)
{
    bool done = false;
    if (selected)
        done = CItem::MakeCurve(point);
    else if (!selectedChildren.empty())
        done = selectedChildren.front()->MakeCurve(point);
    dungeonarea::MarkBoundsStale(*this);
    UpdateDoors();
    return done;
}
