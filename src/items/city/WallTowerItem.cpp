/*
 * Keeps a tower attached to a wall: it snaps to the nearest point of the wall's path, turns with
 * the piece found there, and draws body, roof, texture and edge. While renderBitmap is null the
 * item is the tool's tower, built again at previewPoint by Draw; Create places it and can give it
 * a bitmap slot. After that position decides where it stands: moves, new records and wall changes
 * go through Replace, which finds the parent, empties itemPath and rebuilds it through
 * SetFromParent and AddTowerToPath. MoveWithWall is the exception and carries point and outline
 * along together. Draw works on a scaled copy, so itemPath stays in unscaled units.
 */
#include "items/city/WallTowerItem.h"

#include <cmath>
#include <limits>
#include <memory>

#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "items/core/BaseProjection.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// Marks a point as not set. IsPreview takes either coordinate at -1 as unset, so a real point with
// just one of them at -1 also counts as unset.
const PointF kUnset(-1.0f, -1.0f);
// Written to cachedBounds whenever the outline or the edge changes, and followed each time by
// RecomputeBoundingBox; keep the two together.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);
const RectF kNoRect(0.0f, 0.0f, 0.0f, 0.0f);
constexpr ARGB kShadeColor = 0x64000000;

} // namespace

// The path exists from the start and is owned by the item, so the methods here use itemPath
// without a null test.
CWallTowerItem::CWallTowerItem() : itemPath(new GraphicsPath()), position(kUnset)
{
    pathType = PATH_KIND_POINT;
    itemType = ITEM_WALL_TOWER;
    segmentEditable = false;
    startingPoint = kUnset;
    // A null slot is what tells the tool's tower from a placed one in Draw, Transform and
    // SetProperties.
    renderBitmap = nullptr;
    boundingBox.SetShowScaleHandles(false);
    boundingBox.SetShowRotateHandle(false);
}

// Runs the default constructor first because the assignment deletes the old itemPath, which must
// already be a valid path.
CWallTowerItem::CWallTowerItem(const CWallTowerItem& source) : CWallTowerItem()
{
    *this = source;
}

// Copies look, place and outline, but neither the parent nor the bitmap slot here: a copy has to
// find its own wall through FindParent.
CWallTowerItem& CWallTowerItem::operator=(const CWallTowerItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_WALL_TOWER;
    boundingBox.SetShowScaleHandles(false);
    boundingBox.SetShowRotateHandle(false);
    position = source.position;
    selected = source.selected;
    toolSettings = source.toolSettings;
    parentWall = source.parentWall;
    shapeType = source.shapeType;
    properties = source.properties;
    textureImageList = source.textureImageList;
    towerAngle = source.towerAngle;
    // The outline is cloned before the old one is deleted. Sharing the pointer would have both
    // destructors delete the same path.
    GraphicsPath* copy = source.itemPath->Clone();
    delete itemPath;
    itemPath = copy;
    parentItem = nullptr;
    return *this;
}

CWallTowerItem::~CWallTowerItem()
{
    delete itemPath;
}

// The caller owns the returned item.
CItem* CWallTowerItem::Clone()
{
    auto* copy = new CWallTowerItem();
    *copy = *this;
    return copy;
}

GraphicsPath* CWallTowerItem::GetItemPath() { return itemPath; }
CItemProperties* CWallTowerItem::GetProperties() { return &properties; }
CToolSettings* CWallTowerItem::GetToolSettings() { return &toolSettings; }
// Answers with the snapped place on the wall, not with the startingPoint field.
PointF CWallTowerItem::GetStartingPoint() { return position; }
// Stores the point only. The outline stays where it was until Replace builds it again.
void CWallTowerItem::SetPosition(PointF point, bool) { position = point; }

void CWallTowerItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // Assigns through the base type, so anything toolSettings holds beyond CToolSettings keeps its
    // value.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

bool CWallTowerItem::IsPreview(CToolSettings)
{
    return previewPoint.X != -1.0f && previewPoint.Y != -1.0f;
}

// ---------------------------------------------------------------- placing

void CWallTowerItem::AddTowerToPath(GraphicsPath* out, GraphicsPath* parent, PointF p)
{
    if (out == nullptr || parent == nullptr)
        return;
    // Searches all pieces of all figures of the parent for the point closest to p. Starting at
    // infinity lets the first measurable piece win.
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    PointF a, b, nearest;
    for (const auto& figure : itemfigures::FigurePaths(parent)) {
        // Curves become short straight pieces, at most 0.25 off the true line, so one projection
        // formula serves the whole wall.
        figure->Flatten(nullptr, 0.25f);
        const int m = figure->GetPointCount();
        if (m < 2)
            continue;
        std::vector<PointF> q(static_cast<size_t>(m));
        figure->GetPathPoints(q.data(), m);
        for (int i = 0; i + 1 < m; ++i) {
            const PointF d(q[i + 1].X - q[i].X, q[i + 1].Y - q[i].Y);
            const PointF t(p.X - q[i].X, p.Y - q[i].Y);
            // Both in double: at a corner the piece ending there gives u = 1 exactly, its end point
            // ties with the next piece's start and the first piece keeps the tower. (A dot in
            // single precision left that end a rounding off the corner, and which piece turned a
            // corner tower changed with each move of its wall.)
            const double dot = static_cast<double>(d.X) * t.X + static_cast<double>(d.Y) * t.Y;
            const double length2 = static_cast<double>(d.X) * d.X + static_cast<double>(d.Y) * d.Y;
            // u is the place of p's foot along the piece, 0 at its start and 1 at its end. For a
            // piece from (0,0) to (10,0) and p = (4,3), u is 40 / 100 = 0.4, the nearest point is
            // (4,0) and d2 is 9. Values outside 0 to 1 are held to the end points, so the tower
            // cannot leave the piece.
            const double u = dot / length2;
            PointF on;
            if (u <= 0.0)
                on = q[i];
            else if (u >= 1.0)
                on = q[i + 1];
            else
                on = PointF(static_cast<REAL>(q[i].X + u * d.X), static_cast<REAL>(q[i].Y + u * d.Y));
            const double dx = static_cast<double>(p.X) - on.X, dy = static_cast<double>(p.Y) - on.Y;
            const double d2 = dx * dx + dy * dy;
            // A zero-length piece gives NaN and never wins; equal distances keep the first.
            if (d2 < best) {
                best = d2;
                found = true;
                a = q[i];
                b = q[i + 1];
                nearest = on;
            }
        }
    }
    // Leaving here keeps position, towerAngle and out as they were. The range test also stops a
    // shape number read from a file that is not one of the tower shapes.
    if (!found || shapeType < TOWER_SHAPE_RECTANGLE || shapeType > TOWER_SHAPE_POLYGON)
        return;
    // The tower's centre moves onto the wall, even when out is just a temporary path for the
    // preview.
    position = nearest;
    const double rad = std::atan2(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
    const REAL half = static_cast<REAL>(properties.m_size / 2);
    // The shape settings are forced on a copy, so the tool's own choices are not changed by
    // placing a tower.
    CToolSettings shape = toolSettings;
    shape.ShapeKind = shapeType;
    shape.KeepProportions = true;
    shape.FromCenter = true;
    AddShapeToPath(out, PointF(position.X - half, position.Y - half), position, false, shape, 1.0);
    // The same angle as EdgeAngle, in degrees: a piece running right gives atan2(-10, 0) = -90 and
    // so 180, and one running down gives 180 and so -90.
    const double theta = rad * -57.29577951308232 + 90.0;
    Matrix turn;
    // GDI+ matrix calls prepend by default, so the last one acts first: the centre goes to the
    // origin, the shape is turned, then moved back. Swapping the two translations would swing the
    // tower away from the wall. The whole of out is turned, so it should hold nothing else.
    turn.Translate(position.X, position.Y);
    turn.Rotate(static_cast<REAL>(theta));
    turn.Translate(-position.X, -position.Y);
    out->Transform(&turn);
    // Kept for Draw, which turns the flat texture by it, and for storage.
    towerAngle = theta;
}

void CWallTowerItem::SetFromParent(GraphicsPath* path, PointF p)
{
    // Without a parent nothing happens and path is left as it was, so callers that emptied it keep
    // an empty outline.
    if (parentItem == nullptr || path == nullptr)
        return;
    AddTowerToPath(path, parentItem->GetItemPath(), p);
    cachedBounds = kStale;
    RecomputeBoundingBox();
}

void CWallTowerItem::FindParent()
{
    // With no main frame there is nothing to ask, and the parent known so far is kept.
    if (AppServices().HasMainFrame())
        parentItem = AppServices().GetItemParent(this);
}

void CWallTowerItem::Replace()
{
    // The parent is looked up first because the outline is cut from its path. The reset must come
    // before SetFromParent, which adds to the path and does not clear it. If no wall is found the
    // outline stays empty and Draw shows nothing.
    FindParent();
    itemPath->Reset();
    SetFromParent(itemPath, position);
}

void CWallTowerItem::SetParentProperties(const CCityWallProperties& wall)
{
    // Keeps a copy of the wall's record; the tower's own properties are not touched here.
    // SetProperties is the way to take over the wall's look.
    parentWall = wall;
    Replace();
    if (parentItem != nullptr)
        PreRenderItem(false, wxString(), kNoRect);
}

void CWallTowerItem::Create(CTileImageList* images, Bitmap** itemSlot)
{
    // Null arguments keep the image list and slot already held.
    if (images != nullptr)
        textureImageList = images;
    if (itemSlot != nullptr)
        renderBitmap = itemSlot;
    // Needs parentItem set beforehand, since no lookup is made here. It also has to run before
    // previewPoint is cleared below, as that point is where the tower is placed.
    SetFromParent(itemPath, previewPoint);
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kNoRect);
}

void CWallTowerItem::Reset()
{
    position = kUnset;
    itemPath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    previewPoint = kUnset;
    // Only the pointer to the slot is dropped, nothing is freed; the item acts as the tool's tower
    // again. Parent, properties and angle are kept.
    renderBitmap = nullptr;
}

// ---------------------------------------------------------------- editing

RectF CWallTowerItem::Transform(Matrix* matrix, bool render)
{
    // Taken before the move, so that the returned box covers both the old and the new place.
    const RectF before = GetBounds(false);
    if (matrix != nullptr)
        matrix->TransformPoints(&position, 1);
    // A placed tower is snapped to the wall again, so a drag away from it ends at the nearest wall
    // point. The tool's tower only has its point moved.
    if (renderBitmap != nullptr) {
        Replace();
        if (render && parentItem != nullptr)
            PreRenderItem(false, wxString(), kNoRect);
    }
    RectF both;
    RectF::Union(both, before, GetBounds(false));
    return both;
}

RectF CWallTowerItem::MoveWithWall(Matrix* matrix, bool render)
{
    if (matrix == nullptr)
        return kNoRect;
    const RectF before = GetBounds(false);
    matrix->TransformPoints(&position, 1);
    // The qualified call skips this class's own Transform, which would move position a second time
    // and snap the tower to the wall again.
    CItem::Transform(matrix, render);
    RectF both;
    RectF::Union(both, before, GetBounds(false));
    return both;
}

void CWallTowerItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    Matrix move;
    // Goes through Transform, so the tower is placed again on its wall; when no move is reported
    // nothing changes.
    if (ReprojectionMove(from, to, position, &move))
        Transform(&move, false);
}

RectF CWallTowerItem::ProcessTransformTool(PointF from, PointF to, bool, bool, bool, CItem*)
{
    Matrix move;
    move.Translate(to.X - from.X, to.Y - from.Y);
    // Rendering is held back in Transform and done once below with the joined box.
    const RectF moved = Transform(&move, false);
    RectF both;
    RectF::Union(both, moved, GetBounds(false));
    PreRenderItem(false, wxString(), both);
    return both;
}

int CWallTowerItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    // Towers offer no rotate handle: their angle comes from the wall.
    if (overRotate != nullptr)
        *overRotate = false;
    rotateHandleHover = false;
    const RectF b = GetBounds(false);
    // Left and top borders count as inside, right and bottom do not: a box at 10 with width 20
    // takes X from 10 up to but not including 30.
    return point.X >= b.X && point.Y >= b.Y && point.X < b.X + b.Width && point.Y < b.Y + b.Height ? 1 : 0;
}

bool CWallTowerItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    if (record->GetItemType() == ITEM_WALL_TOWER) {
        const auto* tower = dynamic_cast<const CWallTowerProperties*>(record);
        if (tower == nullptr)
            return false;
        const CWallTowerProperties w(*tower);
        // An equal record or a locked tower reports false, which tells the caller that nothing
        // changed.
        if (w == properties || propertiesLocked)
            return false;
        // A new name alone changes nothing visible, so neither the tower nor the wall is drawn
        // again.
        if (properties.IsOnlyNameDif(&w)) {
            properties = w;
            properties.ResetFlags();
            return true;
        }
        // Both this test and the size test compare with the old record, so they must run before
        // properties is overwritten.
        const bool edge = w.m_wallEdge.GetSize() != properties.m_wallEdge.GetSize() ||
                          w.m_wallEdge.GetShow() != properties.m_wallEdge.GetShow();
        if (edge) {
            cachedBounds = kStale;
            RecomputeBoundingBox();
        }
        const bool size = w.m_size != properties.m_size;
        properties = w;
        properties.ResetFlags();
        // The tool's tower just keeps the record; its outline is built at the next Draw.
        if (renderBitmap != nullptr) {
            Replace();
            PreRenderItem(false, wxString(), kNoRect);
            // The wall is drawn again only when the tower's edge or size has changed; a new colour
            // or texture stays within the tower.
            if ((edge || size) && parentItem != nullptr)
                parentItem->PreRenderItem(false, wxString(), kNoRect);
        }
        return true;
    }
    if (record->GetItemType() == ITEM_CITY_WALL) {
        // A locked tower keeps its look whichever kind of record arrives.
        const auto* wall = dynamic_cast<const CCityWallProperties*>(record);
        if (wall == nullptr || propertiesLocked)
            return false;
        // Starts from the tower's own record, so that only colour, roof, texture and edge come
        // from the wall and the size stays. The wall's outer edge becomes the tower's edge.
        CWallTowerProperties w(properties);
        w.m_color = wall->m_color;
        w.m_roof = wall->m_roof;
        w.m_texture = wall->m_texture;
        w.m_wallEdge = wall->m_outerEdge;
        properties = w;
        properties.ResetFlags();
        Replace();
        PreRenderItem(false, wxString(), kNoRect);
        if (parentItem != nullptr)
            parentItem->PreRenderItem(false, wxString(), kNoRect);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- bounds and hits

RectF CWallTowerItem::GetBounds(GraphicsPath* path, bool)
{
    // An empty path still gets the edge's margin: with size 3 the box is (-3, -3, 6, 6). That is
    // why the hit tests check the point count first.
    RectF b(0.0f, 0.0f, 0.0f, 0.0f);
    if (path != nullptr && path->GetPointCount() > 0)
        path->GetBounds(&b);
    if (properties.m_wallEdge.GetShow()) {
        // The full edge size is added on each side: an outline at 10.5, 20.2 wide, with size 3
        // starts at 7.5, cut to 7, and is 26.2 wide, raised to 27.
        const REAL s = static_cast<REAL>(properties.m_wallEdge.GetSize());
        b = RectF(b.X - s, b.Y - s, b.Width + 2.0f * s, b.Height + 2.0f * s);
    }
    return RectF(std::trunc(b.X), std::trunc(b.Y), std::trunc(std::ceil(b.Width)), std::trunc(std::ceil(b.Height)));
}

RectF CWallTowerItem::GetBounds(bool)
{
    return GetBounds(itemPath, false);
}

void CWallTowerItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr)
        return;
    // The outline is added to out and everything in out is then widened, so callers should pass an
    // empty path.
    out->AddPath(itemPath, FALSE);
    if (!properties.m_wallEdge.GetShow() || out->GetPointCount() == 0)
        return;
    // The pen is 2 wider than the edge, one unit more on each side. Its colour does not matter
    // because only the widened shape is used.
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(properties.m_wallEdge.GetSize() + 2));
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinMiter);
    Widen(out, &pen, false, 0.25);
}

bool CWallTowerItem::ContainsPoint(CAppData data)
{
    const auto figures = itemfigures::FigurePaths(itemPath);
    // Only the first figure is tested, and an empty outline contains nothing.
    return !figures.empty() && figures.front()->IsVisible(data.m_ptDown) != FALSE;
}

CItem* CWallTowerItem::PointFollow(PointF point, ItemType, CItem*)
{
    if (itemPath->GetPointCount() == 0 || !GetBounds(false).Contains(point))
        return nullptr;
    // The tolerance is 5 at zoom 1 and shrinks as the view grows: at zoom 2 it is 2.5 units, so
    // the reach on screen stays the same.
    const double zoom = itemfigures::Usable(GlobalGetZoomLevel());
    return PathOutlineContainsPoint(itemPath, point, 5.0 / zoom) ? this : nullptr;
}

CItem* CWallTowerItem::PointFollowComplex(PointF point, PointF second, ItemType, FollowType* follow)
{
    if (itemPath->GetPointCount() == 0 || !GetBounds(false).Contains(point))
        return nullptr;
    const double zoom = itemfigures::Usable(GlobalGetZoomLevel());
    const int kind = PathOutlineContainsPointComplex(itemPath, point, second, 5.0 / zoom);
    // Written even when the kind is FOLLOW_NONE. The early return above leaves it untouched, so
    // callers should go by the returned item.
    if (follow != nullptr)
        *follow = static_cast<FollowType>(kind);
    return kind == FOLLOW_NONE ? nullptr : this;
}

// ---------------------------------------------------------------- storage

void CWallTowerItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_WALL_TOWER);
    CItem::Serialize(ar, major, minor, undo);
    SerializeOwnedPath(ar, &itemPath);
    SerializeOwnedPath(ar, &clickPath);
    if (ar.IsStoring()) {
        // Attributes follow the two paths and come before the properties; storing and loading must
        // keep the same order. The parent is not written here and has to be found again.
        ar.AddAttribute(XMLAttributeVLT::Type, static_cast<int>(shapeType));
        ar.AddAttribute(XMLAttributeVLT::Position, position);
        ar.AddAttribute(XMLAttributeVLT::Angle, towerAngle);
    } else {
        int type = 0;
        ar.LoadAttribute(XMLAttributeVLT::Type, type);
        shapeType = static_cast<TowerShapeType>(type);
        ar.LoadAttribute(XMLAttributeVLT::Position, position);
        ar.LoadAttribute(XMLAttributeVLT::Angle, towerAngle);
    }
    properties.Serialize(ar);
    // The bounds include the edge size, so they are refreshed only after the properties have been
    // read.
    if (!ar.IsStoring()) {
        cachedBounds = kStale;
        RecomputeBoundingBox();
    }
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- drawing

void CWallTowerItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    // All the drawing uses this copy; scaling itemPath itself would make the tower grow with each
    // call.
    std::unique_ptr<GraphicsPath> w(itemPath->Clone());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    w->Transform(&scaling);
    const RectF b = GetBounds(false);
    if (ownBitmap) {
        Matrix m;
        m.Translate(-b.X, -b.Y);
        w->Transform(&m);
    }
    if (renderBitmap == nullptr) {
        // The tool's tower: placed afresh on the wall under the pointer.
        if (!itemfigures::IsUnsetEither(previewPoint) && parentItem != nullptr) {
            // The outline is built from the wall's path in unscaled units, so it needs the scaling
            // that the copy above already had. The call also updates position and towerAngle, so
            // drawing the preview changes the item.
            SetFromParent(w.get(), previewPoint);
            w->Transform(&scaling);
        }
        if (w->GetPointCount() > 0)
            w->GetBounds(&previewBounds);
        else
            previewBounds = kNoRect;
    }
    if (w->GetPointCount() == 0)
        return;
    // r includes the edge's margin, while wb is the bare outline. The flat texture starts at the
    // outline's own corner and not at the margin's.
    const RectF r = GetBounds(w.get(), false);
    RectF wb;
    w->GetBounds(&wb);
    const PointF origin(wb.X, wb.Y);

    SolidBrush body(properties.m_color);
    graphics->FillPath(&body, w.get());

    const CPropertyRoof& roof = properties.m_roof;
    const CPropertyTexture& texture = properties.m_texture;
    std::vector<PointF> c(static_cast<size_t>(w->GetPointCount()));
    w->GetPathPoints(c.data(), static_cast<INT>(c.size()));
    // An ellipse with a wrapped texture takes the roof branch even with the roof hidden, because
    // only that branch can bend the texture round.
    if (roof.GetShow() || (shapeType == TOWER_SHAPE_ELLIPSE && texture.GetWrap())) {
        // The tool's tower leaves out roof texture and shade while drawn live, but still gets its
        // ridge lines below.
        if ((renderBitmap != nullptr || !live) && textureImageList != nullptr && (roof.GetShade() || texture.GetShow()))
            DrawRoofTextureAndShading(graphics, w.get(), r, ownBitmap, false, scale);
        Pen ridge(roof.GetColor(), static_cast<REAL>(roof.GetSize() * scale));
        for (const auto& line : towerroof::Ridges(shapeType, c))
            graphics->DrawLine(&ridge, line.first, line.second);
    } else if (texture.GetShow() && textureImageList != nullptr) {
        const RectF area(static_cast<REAL>(r.X * scale), static_cast<REAL>(r.Y * scale),
                         static_cast<REAL>(r.Width * scale), static_cast<REAL>(r.Height * scale));
        // Turned by the tower's angle so that the pattern follows the wall.
        DrawBackgroundImage(true, textureImageList, origin, scale, towerroof::Turned(texture, towerAngle), graphics,
                            w.get(), area, false);
    }

    const CPropertyWallEdge& edge = properties.m_wallEdge;
    if (!edge.GetShow())
        return;
    const double edgeWidth = edge.GetSize() * scale;
    Pen stroke(edge.GetColor(), static_cast<REAL>(edgeWidth));
    stroke.SetLineJoin(LineJoinMiter);
    // A square corner needs a ratio of about 1.41 and stays pointed, while corners sharper than 60
    // degrees would exceed 2 and are cut short.
    stroke.SetMiterLimit(2.0f);
    graphics->DrawPath(&stroke, w.get());
    // The texture goes over the plain stroke, which still shows where the images are transparent.
    // It runs along a flattened copy, so the curves in w are kept.
    if (edge.GetTexture().GetShow() && textureImageList != nullptr) {
        GraphicsPath flat;
        flat.AddPath(w.get(), FALSE);
        flat.Flatten(nullptr, 0.25f);
        CPropertySolidFill fill;
        fill.SetShow(true);
        fill.SetStyle(static_cast<OutlineStyle>(0));
        fill.SetOpacity(100);
        fill.SetColor(edge.GetColor());
        DrawTextureAlongPath(graphics, textureImageList, &flat, nullptr, edge.GetTexture(), fill,
                             appData.m_previewQuality, edgeWidth, edge.GetTexture().GetScale() / 100.0 * scale,
                             false, 0, r, false, ownBitmap, false);
    }
    const int style = static_cast<int>(edge.GetShape());
    // A live drawing shows the edge outline even when the record turns it off. Styles outside 1 to
    // 4 have none in either case.
    const bool outline = edge.GetShowOutline() || live;
    Pen outlinePen(edge.GetOutlineColor(), static_cast<REAL>(2.0 * scale));
    if (style >= 2 && style <= 4) {
        GraphicsPath merlons;
        CreateBattlementPath(w.get(), edgeWidth, style, &merlons);
        SolidBrush shade{Color(kShadeColor)};
        const auto figures = itemfigures::FigurePaths(&merlons);
        // Only every second figure is darkened: of five, numbers 0, 2 and 4. The others show the
        // bare edge, while the outline below goes round all of them.
        for (size_t k = 0; k < figures.size(); k += 2)
            graphics->FillPath(&shade, figures[k].get());
        if (outline && merlons.GetPointCount() > 0)
            graphics->DrawPath(&outlinePen, &merlons);
    } else if (style == 1 && outline) {
        GraphicsPath band;
        band.AddPath(w.get(), FALSE);
        Pen widen(Color(0xFFFF0000), static_cast<REAL>(edgeWidth));
        widen.SetStartCap(LineCapFlat);
        widen.SetEndCap(LineCapFlat);
        widen.SetLineJoin(LineJoinMiter);
        // Turns the outline into a band as wide as the edge, so that stroking it draws both rims.
        // The union then merges parts that overlap, which would otherwise leave lines across the
        // band.
        Widen(&band, &widen, false, 0.25);
        if (band.GetPointCount() > 0)
            UnionAll(&band, 0.25, ClipperLib::pftPositive, false);
        graphics->DrawPath(&outlinePen, &band);
    }
}
