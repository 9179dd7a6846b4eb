/*
 * Keeps a door or window fitted to the wall of the item that holds it. The position is what edits
 * move; the leaf outline and the wall openings are rebuilt from it against the parent's wall line.
 * SetFromParent does that rebuild and takes over the parent's wall record and shadows on the way,
 * while Refit first finds the parent again and empties the path. A null renderBitmap marks a door
 * that is not placed yet: moving it or changing its record then stores the values without a
 * rebuild. Rendering comes after the rebuild, so that the cached bitmap shows the new shape.
 */
#include "items/dungeon/DoorWinItem.h"

#include <cmath>
#include <memory>

#include "archive/AppServices.h"
#include "archive/XMLArchive.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);
const RectF kNoRect(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

CDoorWinItem::CDoorWinItem()
    : itemPath(new GraphicsPath()), gapPath(new GraphicsPath()), shadowGapInner(new GraphicsPath()),
      shadowGapOuter(new GraphicsPath()), position(kUnset)
{
    pathType = PATH_KIND_POINT;
    itemType = ITEM_DOOR_WINDOW;
    lightBlockingCapable = true;
    segmentEditable = false;
    startingPoint = kUnset;
    renderBitmap = nullptr;
    boundingBox.SetShowScaleHandles(false);
    boundingBox.SetShowRotateHandle(false);
}

// Delegates to the default constructor first, because the assignment deletes the four paths it
// replaces and needs valid pointers there.
CDoorWinItem::CDoorWinItem(const CDoorWinItem& source) : CDoorWinItem()
{
    *this = source;
    shadowA = CPropertyShadow();
    shadowB = CPropertyShadow();
}

CDoorWinItem& CDoorWinItem::operator=(const CDoorWinItem& source)
{
    // Without this check copyPath would delete a path and then clone the deleted object.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    // Set again after the base assignment, so the door's own values hold whatever the base copied.
    itemType = ITEM_DOOR_WINDOW;
    lightBlockingCapable = true;
    boundingBox.SetShowScaleHandles(false);
    boundingBox.SetShowRotateHandle(false);
    position = source.position;
    selected = source.selected;
    toolSettings = source.toolSettings;
    parentWall = source.parentWall;
    properties = source.properties;
    const auto copyPath = [](GraphicsPath*& to, const GraphicsPath* from) {
        delete to;
        to = from->Clone();
    };
    copyPath(itemPath, source.itemPath);
    copyPath(gapPath, source.gapPath);
    copyPath(shadowGapInner, source.shadowGapInner);
    copyPath(shadowGapOuter, source.shadowGapOuter);
    textureImageList = source.textureImageList;
    // The link is borrowed and belongs to the source's place in its parent; the copy gets its own
    // from SetPreviewParent or Refit.
    parentItem = nullptr;
    return *this;
}

CDoorWinItem::~CDoorWinItem()
{
    delete itemPath;
    delete gapPath;
    delete shadowGapInner;
    delete shadowGapOuter;
}

CItem* CDoorWinItem::Clone()
{
    auto* copy = new CDoorWinItem();
    *copy = *this;
    return copy;
}

GraphicsPath* CDoorWinItem::GetItemPath()
{
    return itemPath;
}

CItemProperties* CDoorWinItem::GetProperties()
{
    return &properties;
}

CToolSettings* CDoorWinItem::GetToolSettings()
{
    return &toolSettings;
}

void CDoorWinItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // Assigns the base part only, so the fields that the door's tool settings add keep their
    // values.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

bool CDoorWinItem::IsPreview(CToolSettings)
{
    // Both coordinates must differ from -1, so a point with just one of them at exactly -1 also
    // counts as unset.
    return previewPoint.X != -1.0f && previewPoint.Y != -1.0f;
}

void CDoorWinItem::SetPosition(PointF point, bool)
{
    position = point;
}

PointF CDoorWinItem::GetStartingPoint()
{
    return position;
}

double CDoorWinItem::ParentThickness() const
{
    // A wall of 20 with an outline of 4 gives 24, and OutlineReach makes 4.6 of that.
    return static_cast<double>(parentWall.m_outline.GetSize()) + parentWall.m_size;
}

REAL CDoorWinItem::OutlineReach() const
{
    return static_cast<REAL>(ParentThickness() * 0.15f + 1.0);
}

bool CDoorWinItem::IsBareBar() const
{
    return properties.m_doorStyle == DOOR_WIN_STYLE_BAR && !properties.m_fill.GetShow() &&
           !properties.m_texture.GetShow() && !properties.m_outline.GetShow();
}

// ---------------------------------------------------------------- the parent

void CDoorWinItem::SetFromParent(GraphicsPath* out, PointF point)
{
    // The shape is appended to out, so a caller that wants a fresh one empties it first. With a
    // parent of another kind the path and the wall record stay as they were.
    if (parentItem == nullptr || out == nullptr)
        return;
    GraphicsPath core;
    GraphicsPath* wallLine = nullptr;
    switch (parentItem->GetItemType()) {
    case ITEM_CORRIDOR: {
        auto* corridor = dynamic_cast<CCorridorItem*>(parentItem);
        if (corridor == nullptr)
            return;
        GraphicsPath band;
        // A corridor's wall line is computed on request rather than read from its item path. It
        // goes into core, which is declared outside the switch because wallLine still points to it
        // afterwards.
        corridor->GetWallCorePath(nullptr, &core, &band, 1.0);
        wallLine = &core;
        parentWall = corridor->properties.m_walls;
        shadowA = corridor->properties.m_innerStroke;
        shadowB = corridor->properties.m_outerStroke;
        break;
    }
    case ITEM_WALL: {
        if (dynamic_cast<const CWallProperties*>(parentItem->GetProperties()) == nullptr)
            return;
        wallLine = parentItem->GetItemPath();
        const CWallProperties record = WallRecordOf(parentItem);
        parentWall = record;
        // A wall has one stroke record, which serves both sides.
        shadowA = record.m_stroke;
        shadowB = record.m_stroke;
        break;
    }
    case ITEM_CLOSED_AREA: {
        auto* room = dynamic_cast<CRoomItem*>(parentItem);
        if (room == nullptr)
            return;
        wallLine = room->GetItemPath();
        parentWall = room->properties.m_walls;
        shadowA = room->properties.m_innerStroke;
        shadowB = room->properties.m_outerStroke;
        break;
    }
    default:
        return;
    }
    if (wallLine == nullptr)
        return;
    // The thickness is read from parentWall, so the record has to be copied before this call.
    AddDoorWinShape(out, wallLine, point, ParentThickness());
    cachedBounds = kStale;
    RecomputeBoundingBox();
}

void CDoorWinItem::Refit()
{
    parentItem = AppServices().GetItemParent(this);
    // Emptied even when no parent is found, in which case the door is left without a shape.
    itemPath->Reset();
    SetFromParent(itemPath, position);
}

void CDoorWinItem::SetParentProperties(CWallProperties wall, CPropertyShadow first, CPropertyShadow second)
{
    // Refit overwrites these three values when it finds a parent it can read; otherwise the ones
    // passed in stay.
    parentWall = wall;
    shadowA = first;
    shadowB = second;
    Refit();
    if (parentItem != nullptr)
        PreRenderItem(false, wxString(), kNoRect);
}

void CDoorWinItem::AttachLoaded(CItem* parent, const CWallProperties& wall, const CPropertyShadow& first,
                                const CPropertyShadow& second, GraphicsPath* wallLine, double thickness,
                                bool render)
{
    // Refit may snap the position to a different wall line, so the loaded point is kept for the
    // final fit.
    const PointF at = position;
    SetParentProperties(wall, first, second);
    // Has to follow SetParentProperties, whose lookup replaces the parent link. The shape built
    // there is then discarded for one on the given line.
    SetPreviewParent(parent);
    itemPath->Reset();
    if (wallLine != nullptr)
        AddDoorWinShape(itemPath, wallLine, at, thickness);
    cachedBounds = kStale;
    RecomputeBoundingBox();
    if (render)
        PreRenderItem(false, wxString(), kNoRect);
}

// ---------------------------------------------------------------- placing and editing

void CDoorWinItem::Create(CTileImageList* images, Bitmap** itemSlot)
{
    if (images != nullptr)
        textureImageList = images;
    if (itemSlot != nullptr)
        renderBitmap = itemSlot;
    // Uses the preview point, so it must run before that point is cleared below. The snapped
    // position is stored along the way.
    SetFromParent(itemPath, previewPoint);
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), kNoRect);
}

void CDoorWinItem::Reset()
{
    position = kUnset;
    itemPath->Reset();
    clickPath->Reset();
    gapPath->Reset();
    shadowGapInner->Reset();
    shadowGapOuter->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    previewPoint = kUnset;
    // Drops only the pointer to the slot, without freeing a bitmap, and so makes the door count as
    // unplaced again. The properties and the parent link are kept.
    renderBitmap = nullptr;
}

RectF CDoorWinItem::Transform(Matrix* matrix, bool render)
{
    // Taken before the move, so that the returned union covers both the old place and the new one.
    const RectF before = GetBounds(false);
    // The matrix acts on the position alone; the leaf's direction comes from the wall line when
    // the shape is rebuilt.
    if (matrix != nullptr)
        matrix->TransformPoints(&position, 1);
    if (renderBitmap != nullptr) {
        Refit();
        if (render && parentItem != nullptr)
            PreRenderItem(false, wxString(), kNoRect);
    }
    RectF both;
    RectF::Union(both, before, GetBounds(false));
    return both;
}

RectF CDoorWinItem::ProcessTransformTool(PointF from, PointF to, bool, bool, bool, CItem*)
{
    Matrix move;
    move.Translate(to.X - from.X, to.Y - from.Y);
    // Rendering is held back here, so that the one call below can be given the whole area touched.
    // A drag from 10,10 to 13,14 shifts by 3,4.
    const RectF moved = Transform(&move, false);
    RectF both;
    RectF::Union(both, moved, GetBounds(false));
    PreRenderItem(false, wxString(), both);
    return both;
}

int CDoorWinItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    if (overRotate != nullptr)
        *overRotate = false;
    rotateHandleHover = false;
    const RectF b = GetBounds(false);
    // The left and top edges count as inside, the right and bottom ones do not: with x 5 and width
    // 30, 35 is outside.
    return point.X >= b.X && point.Y >= b.Y && point.X < b.X + b.Width && point.Y < b.Y + b.Height ? 1 : 0;
}

bool CDoorWinItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_DOOR_WINDOW)
        return false;
    const auto* door = dynamic_cast<const CDoorWinProperties*>(record);
    if (door == nullptr)
        return false;
    const CDoorWinProperties w(*door);
    // False tells the caller that nothing changed, which covers an equal record as well as locked
    // properties.
    if (w == properties || propertiesLocked)
        return false;
    // A new name does not alter the picture, so neither a refit nor a render is needed.
    if (properties.IsOnlyNameDif(&w)) {
        properties = w;
        properties.ResetFlags();
        return true;
    }
    if (w.m_size != properties.m_size || w.m_outline.GetSize() != properties.m_outline.GetSize())
        cachedBounds = kStale;
    properties = w;
    properties.ResetFlags();
    if (renderBitmap != nullptr) {
        Refit();
        PreRenderItem(false, wxString(), kNoRect);
    }
    return true;
}

// ---------------------------------------------------------------- bounds and hits

RectF CDoorWinItem::GetBounds(bool)
{
    const REAL g = OutlineReach();
    const auto grown = [g](RectF r) {
        // With a reach of 4.6, a leaf at x 10 and 20 wide starts at 5.4, cut to 5, and its width
        // of 29.2 becomes 30.
        r.X -= g;
        r.Y -= g;
        r.Width = std::ceil(r.Width + 2.0f * g);
        r.Height = std::ceil(r.Height + 2.0f * g);
        return RectF(std::trunc(r.X), std::trunc(r.Y), std::trunc(r.Width), std::trunc(r.Height));
    };
    const auto figures = itemfigures::FigurePaths(itemPath);
    RectF b;
    if (figures.empty()) {
        itemPath->GetBounds(&b);
        return grown(b);
    }
    figures[0]->GetBounds(&b);
    RectF result = grown(b);
    // Figure 2 is the outline of a split door's second leaf; the centre lines, figures 1 and 3,
    // are left out.
    if (figures.size() >= 3) {
        figures[2]->GetBounds(&b);
        RectF::Union(result, result, grown(b));
    }
    return result;
}

bool CDoorWinItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptDown;
    const auto figures = itemfigures::FigurePaths(itemPath);
    if (figures.empty())
        return false;
    // Tests the filled leaf, so unlike GetBounds it does not count the outline's reach.
    if (figures[0]->IsVisible(p))
        return true;
    return figures.size() > 2 && figures[2]->IsVisible(p);
}

// ---------------------------------------------------------------- storage

void CDoorWinItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo)
{
    ar.StartObjectGroup(ITEM_DOOR_WINDOW);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, undo);
    // The undo state also carries the wall record and the openings. Other archives leave them out,
    // and AttachLoaded supplies them again from the parent. Loading must read in the same order as
    // storing writes.
    if (undo)
        parentWall.Serialize(ar);
    SerializeOwnedPath(ar, &itemPath);
    SerializeOwnedPath(ar, &clickPath);
    if (undo) {
        SerializeOwnedPath(ar, &gapPath);
        SerializeOwnedPath(ar, &shadowGapInner);
        SerializeOwnedPath(ar, &shadowGapOuter);
    }
    if (ar.IsStoring())
        ar.AddAttribute(XMLAttributeVLT::Position, position);
    else
        ar.LoadAttribute(XMLAttributeVLT::Position, position);
    properties.Serialize(ar);
    if (!ar.IsStoring()) {
        // The loaded path replaces the one the old bounds were made for.
        cachedBounds = kStale;
        RecomputeBoundingBox();
    }
    ar.EndObjectGroup();
}
