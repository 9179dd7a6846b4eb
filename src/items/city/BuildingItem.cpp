/*
 * Turns the start point, preview point and tool settings into two stored paths, the outline and
 * the click path, and keeps them, the bounds and the roof type consistent through edits, mirrors
 * and storage. Placement runs from Reset through AddPoint to Create, which builds both paths,
 * refreshes the box and then renders. Later changes follow the same order: geometry or record
 * first, bounds where they are affected, rendering last. Mirrors need extra work because other
 * code reads outline points by index, so the point order is repaired after the coordinates move.
 * The outline is a raw owned pointer that is cloned on copy and replaced as a whole on reorder.
 */
#include "items/city/BuildingItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "archive/files/XMLArchive.h"
#include "items/city/BuildingOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);

// Either coordinate being exactly -1 makes the point count as unset, so (-1, 40) is unset just as
// (-1, -1) is.
bool IsSet(PointF p) { return p.X != -1.0f && p.Y != -1.0f; }

std::vector<PointF> PointsOf(GraphicsPath* path, std::vector<BYTE>* types = nullptr)
{
    // The clamp keeps a negative count from turning into a huge size_t. For an empty path the GDI+
    // reads are skipped and both vectors come back empty; otherwise types always has one entry per
    // point.
    std::vector<PointF> pts(static_cast<size_t>(std::max(0, path->GetPointCount())));
    if (!pts.empty())
        path->GetPathPoints(pts.data(), static_cast<INT>(pts.size()));
    if (types != nullptr) {
        types->assign(pts.size(), 0);
        if (!pts.empty())
            path->GetPathTypes(types->data(), static_cast<INT>(types->size()));
    }
    return pts;
}

// A pure mirror: no shear, no move, one axis flipped.
bool IsPureMirror(Matrix* m, bool& horizontal)
{
    // Starting from the identity means that a failed GetElements reads as "no mirror". The order
    // is m11, m12, m21, m22, dx, dy.
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    m->GetElements(e);
    if (e[1] != 0.0f || e[2] != 0.0f || e[4] != 0.0f || e[5] != 0.0f)
        return false;
    // The comparison is exact: {-1, 0, 0, 1, 0, 0} is a horizontal mirror, while {-1, 0, 0, -1, 0,
    // 0}, a half turn, matches neither case. The horizontal argument is written only when the
    // result is true.
    if (e[0] == -1.0f && e[3] == 1.0f) {
        horizontal = true;
        return true;
    }
    if (e[0] == 1.0f && e[3] == -1.0f) {
        horizontal = false;
        return true;
    }
    return false;
}

} // namespace

CBuildingItem::CBuildingItem()
    : buildingType(BUILDING_TYPE_RECTANGLE)
    , buildingRotate(false)
    , outline(new GraphicsPath())
{
    itemType = ITEM_BUILDING;
    pathType = PATH_KIND_POINT;
    lightBlockingCapable = true;
    segmentEditable = false;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
    // A building is a box item that keeps every handle of its box (not only the corners).
    boundingBox.SetCornerHandlesOnly(false);
}

// The outline is cloned, not shared, because each item deletes its own in the destructor. The
// texture image list is shared by pointer.
CBuildingItem::CBuildingItem(const CBuildingItem& source)
    : CItem(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
    , buildingType(source.buildingType)
    , buildingRotate(source.buildingRotate)
    , outline(source.outline->Clone())
{
    itemType = ITEM_BUILDING;
    startingPoint = source.startingPoint;
    selected = source.selected;
    selectedSegment = source.selectedSegment;
    textureImageList = source.textureImageList;
    boundingBox.SetCornerHandlesOnly(false);
}

CBuildingItem& CBuildingItem::operator=(const CBuildingItem& source)
{
    // Needed for correctness, not speed: the old outline is deleted before the source's is cloned,
    // so self-assignment would clone a freed path.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_BUILDING;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    buildingType = source.buildingType;
    buildingRotate = source.buildingRotate;
    properties = source.properties;
    delete outline;
    outline = source.outline->Clone();
    textureImageList = source.textureImageList;
    boundingBox.SetCornerHandlesOnly(false);
    return *this;
}

CBuildingItem::~CBuildingItem()
{
    delete outline;
}

CItem* CBuildingItem::Clone()
{
    // Goes through operator= on a default-built item, so a field added to the class must be copied
    // there to reach clones. The caller owns the result.
    auto* copy = new CBuildingItem();
    *copy = *this;
    return copy;
}

double CBuildingItem::ToolRatio() const
{
    // Both sides are cast before dividing so that the fraction survives: height 3 and width 4 give
    // 0.75.
    return static_cast<double>(toolSettings.ProportionHeight) / static_cast<double>(toolSettings.ProportionWidth);
}

// Gable is in every restricted list, which is what lets Serialize use it as the fallback for any
// template. Templates without a case here accept every roof.
bool CBuildingItem::RoofAllowed(BuildingType type, RoofType roof)
{
    switch (type) {
    case BUILDING_TYPE_INTERSECT:
        return roof == ROOF_TYPE_GABLE || roof == ROOF_TYPE_HIP;
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_DOUBLE_MITER:
        return roof == ROOF_TYPE_GABLE;
    case BUILDING_TYPE_MITER_INTERSECT:
        return roof == ROOF_TYPE_GABLE || roof == ROOF_TYPE_HIP || roof == ROOF_TYPE_MANSARD;
    case BUILDING_TYPE_COURTYARD:
        return roof == ROOF_TYPE_GABLE || roof == ROOF_TYPE_SIMPLE_HIP || roof == ROOF_TYPE_MANSARD;
    default:
        return true;
    }
}

// ---------------------------------------------------------------- outline

void CBuildingItem::AddBuildingToPath(GraphicsPath* target, bool open, double ratio)
{
    // The rotate flag comes from the tool settings, not from the item's own buildingRotate. The
    // result is appended, so points already in target stay in front of it.
    const buildingoutline::Input in = buildingoutline::FromSettings(buildingType, startingPoint, previewPoint,
                                                                    toolSettings, toolSettings.m_BuildingRotate,
                                                                    ratio, properties.m_size);
    buildingoutline::Append(target, buildingoutline::Build(in), open);
}

void CBuildingItem::AddExtraBuildingPaths(GraphicsPath* target, double scale, bool reverse)
{
    if (target == nullptr || buildingType != BUILDING_TYPE_COURTYARD)
        return;
    const std::vector<PointF> p = PointsOf(target);
    // CourtyardRing gets a bare pointer without a count, so the four corners must be known to
    // exist. They are the first points of target, which therefore has to begin with the outline.
    if (p.size() < 4)
        return;
    const std::vector<PointF> r = buildingoutline::CourtyardRing(p.data(), properties.m_size * scale);
    GraphicsPath ring;
    for (size_t k = 1; k < r.size(); ++k)
        ring.AddLine(r[k - 1], r[k]);
    ring.AddLine(r.back(), r.front());
    ring.CloseFigure();
    if (reverse)
        ring.Reverse();
    // FALSE keeps the ring a separate figure; TRUE would draw a connecting line from the outline
    // to it.
    target->AddPath(&ring, FALSE);
}

RectF CBuildingItem::GetBounds(GraphicsPath* path, bool rotated)
{
    if (path == nullptr || path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    // Widening rewrites the path in place, so it is done on a clone and the caller's path stays as
    // it was.
    std::unique_ptr<GraphicsPath> clone(path->Clone());
    Pen pen(Color(0xFF000000U), static_cast<REAL>(properties.m_outline.GetSize()));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    Widen(clone.get(), &pen, false, 0.25);
    // A widening that leaves nothing (no outline width) measures the path itself.
    GraphicsPath* measured = clone->GetPointCount() > 0 ? clone.get() : path;
    const RectF b = FlatPathBounds(measured, rotated);
    // Example: flat bounds of x 10.4, y 20.6, width 30.2, height 40 become x 9, y 19, width 33,
    // height 42. The size is rounded up because cutting x and y moves the box towards the top
    // left, and the far edges must still be covered.
    const double x = double(b.X) - 1.0, y = double(b.Y) - 1.0;
    const double w = std::ceil(double(b.Width) + 2.0), h = std::ceil(double(b.Height) + 2.0);
    return RectF(static_cast<REAL>(std::trunc(x)), static_cast<REAL>(std::trunc(y)), static_cast<REAL>(std::trunc(w)),
                 static_cast<REAL>(std::trunc(h)));
}

RectF CBuildingItem::GetBounds(bool rotated)
{
    return GetBounds(outline, rotated);
}

double CBuildingItem::GetPenWidth()
{
    return static_cast<double>(properties.m_outline.GetSize());
}

void CBuildingItem::GetPathForMeasureTool(GraphicsPath* target)
{
    if (target == nullptr)
        return;
    target->AddPath(outline, FALSE);
    if (buildingType == BUILDING_TYPE_COURTYARD) {
        // The ring is built on a scratch copy because AddExtraBuildingPaths takes the corners from
        // the front of its path, and target may already hold other points there.
        GraphicsPath ring;
        ring.AddPath(outline, FALSE);
        const int before = ring.GetPointCount();
        AddExtraBuildingPaths(&ring, 1.0, true);
        std::vector<PointF> pts;
        std::vector<BYTE> types;
        pts = PointsOf(&ring, &types);
        if (static_cast<int>(pts.size()) > before) {
            // Copies just the points after the outline: with 5 outline points the ring starts at
            // index 5. The types are cut at the same index so that the figure's start and close
            // marks stay with their points.
            GraphicsPath only(pts.data() + before, types.data() + before, static_cast<INT>(pts.size()) - before);
            target->AddPath(&only, FALSE);
        }
    }
}

// The perimeter kind is ignored, so every kind yields the same path.
void CBuildingItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr)
        return;
    GetPathForMeasureTool(out);
    OffsetPathClipper(out, properties.m_outline.GetSize(), ClipperLib::jtRound, ClipperLib::etOpenRound, 1.0, 0.25);
}

// ---------------------------------------------------------------- placement

void CBuildingItem::Reset()
{
    // Paths are emptied rather than deleted, so their pointers stay valid. Tool settings,
    // properties and building type are left alone and carry over to the next placement.
    startingPoint = kUnset;
    previewPoint = kUnset;
    outline->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
}

void CBuildingItem::AddPoint(PointF point)
{
    if (!IsSet(startingPoint)) {
        startingPoint = point;
        return;
    }
    // Later clicks extend the click path from the last outline point, or from the start point
    // while there is none. A click within half a pixel of that reference, or over the start point,
    // adds nothing.
    const PointF ref = GetNumberPoints() == 1 ? startingPoint : itemfigures::LastPointOr(outline, startingPoint);
    if (itemfigures::WithinHalfPixel(ref, point) || IsOverStartPoint(point))
        return;
    clickPath->AddLine(ref, point);
}

void CBuildingItem::RefreshBox()
{
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
}

void CBuildingItem::Create(CTileImageList* images, Bitmap** holder)
{
    textureImageList = images;
    renderBitmap = holder;
    const double ratio = ToolRatio();
    // Both builds read the preview point, so it may be cleared only after them. The box is
    // refreshed from the finished outline before the item is rendered.
    AddBuildingToPath(outline, false, ratio);
    AddBuildingToPath(clickPath, true, ratio);
    outline->CloseFigure();
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RefreshBox();
    PreRenderItem(false, wxString(), RectF());
}

void CBuildingItem::FinalizeShapePath()
{
    // Same two builds as in Create, but the preview point, id, box and rendered picture are left
    // untouched.
    const double ratio = ToolRatio();
    AddBuildingToPath(outline, false, ratio);
    AddBuildingToPath(clickPath, true, ratio);
}

void CBuildingItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

void CBuildingItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // A null record is ignored. The static_cast below checks nothing at run time, so callers must
    // pass a real CBuildingToolSettings. Existing paths are not rebuilt here.
    CItem::SetToolSettings(settings);
    // Records travel as their base type; the building tool's record is taken whole.
    toolSettings = *static_cast<CBuildingToolSettings*>(settings);
    buildingRotate = toolSettings.m_BuildingRotate;
}

RectF CBuildingItem::DrawItemPoints(Graphics*, PointEditPointType, double)
{
    return RectF(0, 0, 0, 0);
}

// ---------------------------------------------------------------- record

bool CBuildingItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_BUILDING)
        return false;
    auto* own = dynamic_cast<CBuildingProperties*>(record);
    if (own == nullptr)
        return false;
    // Work is done on a copy because the roof type may be corrected below, and the caller's record
    // must not change. False means nothing was applied: wrong kind, equal values or locked
    // properties.
    CBuildingProperties copy(*own);
    if (copy == properties || propertiesLocked)
        return false;
    // A changed name affects neither bounds nor picture, so this path skips both updates.
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    const bool outlineChanged = copy.m_outline.GetSize() != properties.m_outline.GetSize() ||
                                copy.m_outline.GetShow() != properties.m_outline.GetShow();
    if (outlineChanged)
        cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
    switch (buildingType) {
    case BUILDING_TYPE_INTERSECT:
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_MITER_INTERSECT:
    case BUILDING_TYPE_DOUBLE_MITER:
    case BUILDING_TYPE_COURTYARD:
        // A roof the template does not allow is replaced by the current one while the rest of the
        // record still applies: a gabled courtyard asked for a plain hip stays gabled.
        if (!RoofAllowed(buildingType, copy.m_roof.GetType()))
            copy.m_roof.SetType(properties.m_roof.GetType());
        break;
    default:
        break;
    }
    properties = copy;
    properties.ResetFlags();
    // Must follow the assignment above, since GetBounds takes the pen width from properties.
    if (outlineChanged)
        RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
    return true;
}

// ---------------------------------------------------------------- transforms

void CBuildingItem::ReorderPaths(bool right)
{
    // Example with corners A B C D clockwise from the top left, stored as A B C D A. Reversing
    // gives A D C B A. After a horizontal mirror B is at the top left, and turning right gives B A
    // D C; after a vertical one D is there, and turning left gives D C B A. Either way the order
    // is clockwise from the top left again.
    outline->Reverse();
    clickPath->Reverse();
    std::vector<BYTE> types;
    std::vector<PointF> pts = PointsOf(outline, &types);
    if (pts.size() < 3)
        return;
    // The distinct points: the closing repeat left out, turned by one place, closed again.
    std::vector<PointF> distinct(pts.begin(), pts.end() - 1);
    if (right)
        std::rotate(distinct.rbegin(), distinct.rbegin() + 1, distinct.rend());
    else
        std::rotate(distinct.begin(), distinct.begin() + 1, distinct.end());
    distinct.push_back(distinct.front());
    delete outline;
    // The point count is unchanged, so the types read after the reversal still fit one to one,
    // closing mark included. The click path below leaves out the closing repeat: 4 of 5 points for
    // a rectangle.
    outline = new GraphicsPath(distinct.data(), types.data(), static_cast<INT>(distinct.size()));
    clickPath->Reset();
    clickPath->AddLines(distinct.data(), static_cast<INT>(distinct.size()) - 1);
}

RectF CBuildingItem::Transform(Matrix* matrix, bool render)
{
    bool horizontal = false;
    if (matrix == nullptr || !IsPureMirror(matrix, horizontal))
        return CItem::Transform(matrix, render);
    // The base is told not to render, so the picture is made once, after the point order is
    // restored.
    RectF dirty = CItem::Transform(matrix, false);
    switch (buildingType) {
    case BUILDING_TYPE_RECTANGLE:
    case BUILDING_TYPE_POLYGON:
    case BUILDING_TYPE_MITER_INTERSECT:
    case BUILDING_TYPE_COURTYARD:
        ReorderPaths(horizontal);
        break;
    case BUILDING_TYPE_INTERSECT:
        outline->Reverse();
        clickPath->Reverse();
        break;
    default:
        break;
    }
    if (render)
        PreRenderItem(false, wxString(), RectF());
    return dirty;
}

RectF CBuildingItem::Flip(bool horizontal, bool vertical)
{
    RectF dirty = CItem::Flip(horizontal, vertical);
    switch (buildingType) {
    case BUILDING_TYPE_RECTANGLE:
    case BUILDING_TYPE_POLYGON:
    case BUILDING_TYPE_MITER_INTERSECT:
        // With both flags the two reorders add up: A B C D becomes D C B A and then C D A B, which
        // is the order a half turn needs.
        if (vertical) {
            ReorderPaths(false);
            PreRenderItem(false, wxString(), RectF());
        }
        if (horizontal) {
            ReorderPaths(true);
            PreRenderItem(false, wxString(), RectF());
        }
        break;
    case BUILDING_TYPE_INTERSECT:
        if (horizontal || vertical) {
            outline->Reverse();
            clickPath->Reverse();
            PreRenderItem(false, wxString(), RectF());
        }
        break;
    default:
        break;
    }
    return dirty;
}

// ---------------------------------------------------------------- storage

void CBuildingItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_BUILDING);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    // Loading reads in the same order as storing writes: base, outline, click path, type, rotate
    // flag, properties. Keep both branches in step.
    SerializeOwnedPath(ar, &outline);
    SerializeOwnedPath(ar, &clickPath);
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Type, buildingType);
        ar.AddAttribute(XMLAttributeVLT::BuildingRotate, buildingRotate);
        properties.Serialize(ar);
    } else {
        ar.LoadAttribute(XMLAttributeVLT::Type, buildingType);
        // The type is forced into range before the roof check, because RoofAllowed decides by it.
        // An unknown type becomes a rectangle, which accepts every roof.
        if (buildingType < BUILDING_TYPE_RECTANGLE || buildingType > BUILDING_TYPE_COURTYARD)
            buildingType = BUILDING_TYPE_RECTANGLE;
        ar.LoadAttribute(XMLAttributeVLT::BuildingRotate, buildingRotate);
        properties.Serialize(ar);
        if (!RoofAllowed(buildingType, properties.m_roof.GetType()))
            properties.m_roof.SetType(ROOF_TYPE_GABLE);
        geometryDirty = true;
        // Comes last because the box depends on the loaded outline and on the outline width in
        // properties.
        RefreshBox();
    }
    ar.EndObjectGroup();
}
