/*
 * Holds a cave's life cycle: construction and copying, drawing the outline click by click,
 * finishing it, moving it and measuring it. AddPoint collects the edges, Create closes the outline
 * and renders the bitmaps, and Reset empties it for the next drawing. GetBounds keeps its result
 * together with the inputs it was computed from, so code that changes the outline marks the bounds
 * stale before they are read again. Calls about children are passed on to the child lists.
 */
#include "items/dungeon/CaveItem.h"

#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonSelectionRecords.h"

using namespace Gdiplus;

namespace {

// Stored in place of a point that has not been set.
const PointF kUnset(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

CCaveItem::CCaveItem()
    : children(false)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_CAVE;
    pathType = PATH_KIND_CLOSED;
    lightBlockingCapable = false;
    segmentEditable = true;
    startingPoint = kUnset;
    toolSettings.PenType = PEN_LINE;
}

// The copy allocates a path of its own, because each cave deletes its itemPath; a shared pointer
// would be freed twice.
CCaveItem::CCaveItem(const CCaveItem& source)
    : CParentItem(source)
    , children(false)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_CAVE;
    lightBlockingCapable = false;
    dungeonarea::CopyAreaParts(*this, source);
    // GetBounds compares these inputs before it returns cachedBounds, so they are carried over
    // with the rest.
    boundsInputs = source.boundsInputs;
}

CCaveItem& CCaveItem::operator=(const CCaveItem& source)
{
    // Without this return, assigning a cave to itself would destroy the very children it is to
    // copy.
    if (this == &source)
        return *this;
    CParentItem::operator=(source);
    itemType = ITEM_CAVE;
    lightBlockingCapable = false;
    dungeonarea::CopyAreaParts(*this, source);
    boundsInputs = source.boundsInputs;
    return *this;
}

CCaveItem::~CCaveItem()
{
    delete itemPath;
    // The selection is emptied before the children are destroyed, so it does not outlive them.
    selectedChildren.clear();
    children.DestroyAll();
}

CDungeonSelectionRecords& CCaveItem::SelectionRecords()
{
    if (!selectionRecords)
        selectionRecords = std::make_unique<CDungeonSelectionRecords>();
    return *selectionRecords;
}

// The caller owns the returned cave.
CItem* CCaveItem::Clone()
{
    auto* copy = new CCaveItem();
    *copy = *this;
    return copy;
}

void CCaveItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // The base call comes first, while toolSettings still holds the previous pen.
    CItem::SetToolSettings(settings);
    // Only the CToolSettings part is assigned; fields that CCaveToolSettings adds keep their
    // values.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

void CCaveItem::SetImageLists(CTileImageList* features, CTileImageList* textures)
{
    featureImageList = features;
    textureImageList = textures;
}

void CCaveItem::GetAllChildrenVector(std::vector<CItem*>* out)
{
    children.AppendAll(out);
}

void CCaveItem::GetAllParentsVector(std::vector<CParentItem*>* parents)
{
    children.AppendWalls(parents);
}

std::vector<CItem*>* CCaveItem::GetItemArrayForItem(ItemType type)
{
    return children.ForKind(type);
}

void CCaveItem::CopyChildren(std::vector<CItem*>* out)
{
    children.CopySelected(out);
}

// ---------------------------------------------------------------- drawing the outline

void CCaveItem::Reset()
{
    startingPoint = kUnset;
    itemPath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    // The cells are only let go, not freed. A null renderBitmap also makes a temporary Draw treat
    // the cave as still being drawn.
    renderBitmap = nullptr;
    secondRenderBitmap = nullptr;
    dungeonarea::MarkBoundsStale(*this);
    geometryDirty = true;
}

// The first click only stores the start and rolls a fractal; each later click adds to the outline.
// Three clicks thus make two calls of AddDrawnPoint.
void CCaveItem::AddPoint(PointF point)
{
    if (!IsStartingPointValid()) {
        startingPoint = point;
        freehandPoints[0] = point;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    AddDrawnPoint(itemPath, toolSettings, point, toolSettings.AutoSegment);
    dungeonarea::MarkBoundsStale(*this);
    geometryDirty = true;
}

void CCaveItem::Create(CTileImageList* features, CTileImageList* textures, Bitmap** renderCell,
                       Bitmap** combinedCell, bool simplify, double simplifyRange, bool followPoints)
{
    if (features != nullptr)
        featureImageList = features;
    if (textures != nullptr)
        textureImageList = textures;
    renderBitmap = renderCell;
    secondRenderBitmap = combinedCell;
    itemID = GetNewUniqueID();
    // Finished before the outline has a point, the closing edge starts at the start: none.
    AddDrawnClosing(itemPath, toolSettings, followPoints);
    if (itemPath->GetPointCount() > 0)
        itemPath->CloseFigure();
    previewPoint = kUnset;
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(itemPath, clickPath, simplifyRange, before, after);
    }
    // Closing and simplifying may both have changed the outline, so the old bounds are dropped
    // before the box and the bitmaps are made from it.
    dungeonarea::MarkBoundsStale(*this);
    geometryDirty = true;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kEmptyRect);
    PreRenderCombined(false, wxString(), kEmptyRect, false);
}

void CCaveItem::SetPosition(PointF point, bool)
{
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    // With the centroid at (40, 30) and the target (100, 50) the move is (60, 20). The cave and
    // its children get the same matrix, so the children keep their places inside it.
    move.Translate(point.X - c.X, point.Y - c.Y);
    TransformOwn(&move, false);
    TransformChildren(&move, false, false);
}

// ---------------------------------------------------------------- bounds

CCaveItem::EdgeInputs CCaveItem::CurrentEdgeInputs() const
{
    EdgeInputs in;
    in.outline = properties.m_outline.GetShow();
    in.outlineSize = properties.m_outline.GetSize();
    in.outer = properties.m_outerStroke.GetShow();
    in.outerSize = properties.m_outerStroke.GetSize();
    // Point count and last point reveal most edits cheaply. Code that changes other points but
    // neither of these has to call MarkBoundsStale itself.
    const dungeonarea::OutlineMark mark = dungeonarea::MarkOf(itemPath);
    in.outlinePoints = mark.points;
    in.lastX = mark.lastX;
    in.lastY = mark.lastY;
    return in;
}

RectF CCaveItem::GetBounds(bool unrotated)
{
    // Unrotated bounds of a rotated cave are computed on each call and never cached; at angle 0
    // both kinds are the same and share the cache.
    const bool turned = unrotated && rotationAngle != 0.0;
    const EdgeInputs inputs = CurrentEdgeInputs();
    if (!turned && !dungeonarea::IsStaleBounds(cachedBounds) && inputs == boundsInputs)
        return cachedBounds;
    const RectF r = FlatPathBounds(itemPath, unrotated);
    double x = r.X, y = r.Y, w = r.Width, h = r.Height;
    // The corner moves out by the amount and the size grows by twice that. With x = 10, width 100,
    // outline 4 and outer stroke 6, the result is x = 0 and width 120.
    auto grow = [&](double by) {
        x -= by;
        y -= by;
        w += 2.0 * by;
        h += 2.0 * by;
    };
    if (inputs.outline)
        grow(inputs.outlineSize);
    if (inputs.outer)
        grow(inputs.outerSize);
    const RectF bounds = dungeonarea::WholeBounds(x, y, w, h);
    if (!turned) {
        cachedBounds = bounds;
        boundsInputs = inputs;
    }
    return bounds;
}

RectF CCaveItem::Transform(Matrix* matrix, bool render)
{
    const RectF dirty = CItem::Transform(matrix, render);
    dungeonarea::MarkBoundsStale(*this);
    return dirty;
}

// The outline size counts even when the outline is hidden, unlike in GetBounds. Outline 4 with a
// shown outer stroke of 6 gives 10.
double CCaveItem::GetPenWidth()
{
    double width = properties.m_outline.GetSize();
    if (properties.m_outerStroke.GetShow())
        width += properties.m_outerStroke.GetSize();
    return width;
}
