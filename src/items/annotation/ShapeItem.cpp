/*
 * Carries a closed shape from its first drawn point to the finished map item. AddPoint grows
 * shapePath and records the clicked vertices in clickPath, until Create closes the figure, gives
 * it an ID and has it prerendered. A null renderBitmap marks the item as still being drawn, and a
 * live Draw then shows the pending segment and leaves out the fill. The box depends on the outline
 * as well as the path, so both Create and TakeRecord refresh it before prerendering.
 */
#include "items/annotation/ShapeItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/core/ItemPenSteps.h"
#include "properties/dungeon/StructureProperties.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;

namespace {

const PointF kUnset(-1.0f, -1.0f);

}  // namespace

CShapeItem::CShapeItem() : shapePath(new GraphicsPath())
{
    itemType = ITEM_SHAPE;
    pathType = PATH_KIND_CLOSED;
    startingPoint = kUnset;
    toolSettings.PenType = PEN_LINE;
}

// The empty path is allocated first because the assignment deletes shapePath before it clones the
// source's.
CShapeItem::CShapeItem(const CShapeItem& source) : CItem(source), shapePath(new GraphicsPath())
{
    *this = source;
}

CShapeItem& CShapeItem::operator=(const CShapeItem& source)
{
    // Without this test, assigning an item to itself would delete the path below and then clone
    // the deleted one.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_SHAPE;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    properties = source.properties;
    delete shapePath;
    shapePath = source.shapePath->Clone();
    textureImageList = source.textureImageList;
    return *this;
}

CShapeItem::~CShapeItem()
{
    delete shapePath;
}

CItem* CShapeItem::Clone()
{
    auto* copy = new CShapeItem();
    *copy = *this;
    return copy;
}

CItemProperties* CShapeItem::GetProperties()
{
    return &properties;
}

double CShapeItem::GetPenWidth()
{
    return properties.m_outline.GetSize();
}

double CShapeItem::AspectRatio() const
{
    // The casts come before the division, so whole numbers keep their fraction: height 3 and width
    // 4 give 0.75.
    return static_cast<double>(toolSettings.ProportionHeight) / static_cast<double>(toolSettings.ProportionWidth);
}

void CShapeItem::RefreshBox()
{
    RecomputeBoundingBox();
}

void CShapeItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

void CShapeItem::FinalizeShapePath()
{
    AddShapePenFigure(*this, shapePath, toolSettings, AspectRatio());
}

void CShapeItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // The base class takes the settings too. The cast below requires the pointer to refer to a
    // CShapeToolSettings.
    CItem::SetToolSettings(settings);
    toolSettings = *static_cast<CShapeToolSettings*>(settings);
}

void CShapeItem::Reset()
{
    startingPoint = kUnset;
    previewPoint = kUnset;
    shapePath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    // Forgets the slot without freeing a bitmap; Draw then treats the item as unfinished again.
    renderBitmap = nullptr;
}

void CShapeItem::AddPoint(PointF p)
{
    if (IsUnsetEither(startingPoint)) {
        startingPoint = p;
        return;
    }
    PointF last = startingPoint;
    if (GetNumberPoints() != 1)
        LastPointOf(shapePath, last);
    if (std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f)
        return;
    // A click back on the start point would repeat a vertex, so clickPath leaves it out; the pen
    // step below still receives it.
    if (!IsOverStartPoint(p))
        clickPath->AddLine(last, p);
    AddLineOrBezierPenStep(*this, shapePath, toolSettings.PenType, last, p);
}

void CShapeItem::Create(CTileImageList* library, Bitmap** slot, bool simplify, double tolerance)
{
    textureImageList = library;
    renderBitmap = slot;
    if (toolSettings.PenType == PEN_SHAPE) {
        AddShapeToPath(shapePath, previewPoint, startingPoint, false, toolSettings, AspectRatio());
        AddShapeToPath(clickPath, previewPoint, startingPoint, true, toolSettings, AspectRatio());
    } else if (toolSettings.PenType == PEN_LINE) {
        PointF last = startingPoint;
        LastPointOf(shapePath, last);
        // An end more than 0.5 from the start on either axis gets a real closing segment, through
        // the preview points if there are any. A closer end is left to CloseFigure.
        if (std::fabs(startingPoint.X - last.X) > 0.5f || std::fabs(startingPoint.Y - last.Y) > 0.5f) {
            if (previewPoints.empty()) {
                shapePath->AddLine(last, startingPoint);
            } else {
                previewPoints.push_back(startingPoint);
                shapePath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
            }
        }
    }
    shapePath->CloseFigure();
    // Cleared only after the shape pen has read it above.
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    // Simplifying comes before RefreshBox, because the box must be taken from the final path. The
    // two counts are not used afterwards.
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(shapePath, clickPath, tolerance, before, after);
    }
    RefreshBox();
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// ---------------------------------------------------------------- drawing

void CShapeItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    std::unique_ptr<GraphicsPath> copy(shapePath->Clone());
    const RectF r = GetBounds(false);
    if (ownBitmap) {
        Matrix shift;
        // Moves the box's corner to the bitmap's origin. The box is in map pixels, so this must
        // come before the zoom: with the box at (200, 100) and scale 2, the point (210, 120)
        // becomes (10, 20) and then (20, 40).
        shift.Translate(-r.X, -r.Y);
        copy->Transform(&shift);
    }
    const bool temporary = renderBitmap == nullptr;
    if (temporary && live && !ownBitmap)
        AddShapeToolPreview(*this, copy.get(), toolSettings, AspectRatio(), graphics, scale);
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    const bool fixedTool = toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize;
    if (temporary) {
        if (!IsUnsetEither(startingPoint) || fixedTool)
            copy->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0, 0, 0, 0);
    }
    RectF b;
    copy->GetBounds(&b);

    // Fill and texture are skipped while the shape is drawn live, dragged or edited point by
    // point. The outline is drawn in these cases too, and comes last so that it lies over the
    // fill.
    const bool outlineOnly = (temporary && live) || appData.m_bDragging ||
                             (selected && appData.GetTool() == TOOL_POINTS_EDIT);
    if (!outlineOnly) {
        if (properties.m_fill.GetShow()) {
            SolidBrush brush(properties.m_fill.GetColorWithAlpha());
            graphics->FillPath(&brush, copy.get());
        }
        if (properties.m_texture.GetShow() && textureImageList != nullptr) {
            const RectF extent(static_cast<REAL>(b.X * scale), static_cast<REAL>(b.Y * scale),
                               static_cast<REAL>(b.Width * scale), static_cast<REAL>(b.Height * scale));
            DrawBackgroundImage(true, textureImageList, PointF(b.X, b.Y), scale, properties.m_texture, graphics,
                                copy.get(), extent, false);
        }
    }
    DrawItemOutline(graphics, copy.get(), properties.m_outline, scale, live && temporary);
    if (live && temporary && !fixedTool && !IsUnsetEither(startingPoint))
        DrawStartingPoint(graphics, startingPoint, scale);
}

void CShapeItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    // Fill and outline are what this output draws; with both hidden there is nothing to write.
    const bool fill = properties.m_fill.GetShow();
    const bool outline = properties.m_outline.GetShow();
    if (!fill && !outline)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(properties.m_outline.GetColorWithAlpha(), static_cast<REAL>(properties.m_outline.GetSize() * scale));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_outline.GetStyle()));
    std::unique_ptr<GraphicsPath> copy(shapePath->Clone());
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    if (fill && outline)
        graphics->DrawFilledPath(&brush, &pen, copy.get());
    else if (outline)
        graphics->DrawPath(&pen, copy.get());
    else
        graphics->FillPath(&brush, copy.get());
}

// ---------------------------------------------------------------- bounds

RectF CShapeItem::GetBounds(bool unrotated)
{
    return GetBounds(shapePath, unrotated);
}

RectF CShapeItem::GetBounds(GraphicsPath* path, bool unrotated)
{
    if (path == nullptr || path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(properties.m_outline.GetSize()));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    // Widened by the outline, so that the box covers the stroke and not just the path.
    Widen(copy.get(), &pen, true, 0.25);
    copy->Flatten(nullptr, 0.25f);
    if (unrotated && rotationAngle != 0.0) {
        Matrix turn;
        // Turns the copy back about the centroid, which gives the box the shape has without its
        // rotation.
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&turn);
    }
    RectF b;
    copy->GetBounds(&b);
    // Whole numbers with a margin: a left edge of 8.4 and a width of 104.2 become 7 and 108, so 7
    // to 115 holds 8.4 to 112.6. Taking 1 off first keeps the edge outside for negative values
    // too, where trunc moves toward zero: -0.5 becomes -1.
    return RectF(static_cast<REAL>(std::trunc(b.X - 1.0)), static_cast<REAL>(std::trunc(b.Y - 1.0)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 3.0))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 3.0))));
}

// ---------------------------------------------------------------- records and storage

void CShapeItem::TakeRecord(const CShapeProperties& record)
{
    // Compared before the old record is overwritten. GetBounds widens by the outline size, so the
    // cached box is dropped first and rebuilt once the new properties are in place.
    const bool geometry = record.m_outline.GetSize() != properties.m_outline.GetSize() ||
                          record.m_outline.GetShow() != properties.m_outline.GetShow();
    if (geometry)
        cachedBounds = RectF(-1, -1, 0, 0);
    properties = record;
    properties.ResetFlags();
    if (geometry)
        RefreshBox();
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

bool CShapeItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    if (record->GetItemType() == ITEM_SHAPE) {
        const CShapeProperties& given = *static_cast<CShapeProperties*>(record);
        // An equal record counts as no change, and locked properties refuse a different one.
        if (!(given != properties) || propertiesLocked)
            return false;
        // A new name alone does not alter the drawing, so the box and the prerendered image are
        // left as they are.
        if (properties.IsOnlyNameDif(&given)) {
            properties = given;
            properties.ResetFlags();
            return true;
        }
        TakeRecord(given);
        return true;
    }
    if (record->GetItemType() == ITEM_STRUCTURE) {
        // Project rule: a properties-locked item refuses records of every kind.
        if (propertiesLocked)
            return false;
        const auto* structure = static_cast<CStructureProperties*>(record);
        // Starts from the present record, so whatever is not taken from the structure is kept.
        // There is no comparison here: the result is true even if the three parts were equal
        // already.
        CShapeProperties shape = properties;
        shape.m_fill = structure->m_fill;
        shape.m_outline = structure->m_outline;
        shape.m_texture = structure->m_texture;
        TakeRecord(shape);
        return true;
    }
    return false;
}

void CShapeItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_SHAPE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    // Loading and storing share this sequence, so its order is the order of the data in the
    // archive.
    SerializeOwnedPath(ar, &shapePath);
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    // The box depends on the outline width, so it is rebuilt after both the path and the
    // properties have been read.
    if (!ar.IsStoring())
        RefreshBox();
    ar.EndObjectGroup();
}
