/*
 * Builds a closed outline point by point, finishes and measures it, and re-renders it when its
 * property record changes. Points gather in outlinePath and clickPath from startingPoint on, while
 * previewPoint holds the end still being placed. Create closes the figure, then refreshes the
 * bounds and renders, in that order. GetBounds widens a copy of the outline by the pen width and
 * remembers the result, and SetProperties refreshes the bounds only when the value from BoxSize
 * has changed.
 */
#include "items/dungeon/ShapedFixtureItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {
// Marks a preview point as absent: Reset and Create store it, and ExtendWithPreview adds nothing
// for an unset point unless a preview segment is ready.
const PointF kUnset(-1.0f, -1.0f);
} // namespace

CShapedFixtureItem::CShapedFixtureItem(ItemType type, const CToolSettings& defaults, bool editable)
    : CClosedAreaItem(type, defaults)
{
    segmentEditable = editable;
}

void CShapedFixtureItem::AddPoint(PointF point)
{
    // The first point is only recorded and adds nothing to either path; freehandPoints is seeded
    // with it too.
    if (IsUnsetEither(startingPoint)) {
        startingPoint = point;
        freehandPoints[0] = point;
        if (itemType == ITEM_ZONE)
            ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    // Only the zone lays a fractal piece through automatic steps.
    AddDrawnPoint(outlinePath, toolSettings, point, itemType == ITEM_ZONE && toolSettings.AutoSegment);
}

void CShapedFixtureItem::FinalizeShapePath()
{
    // Height over width: 4 wide and 3 high gives 0.75. A width of 0 gives 1.0 instead of a
    // division by zero.
    const double ratio = toolSettings.ProportionWidth != 0
                             ? double(toolSettings.ProportionHeight) / double(toolSettings.ProportionWidth)
                             : 1.0;
    AddShapeToPath(outlinePath, previewPoint, startingPoint, false, toolSettings, ratio);
    AddShapeToPath(clickPath, previewPoint, startingPoint, true, toolSettings, ratio);
}

void CShapedFixtureItem::Reset()
{
    CClosedAreaItem::Reset();
    previewPoint = kUnset;
}

void CShapedFixtureItem::Create(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance)
{
    textureImageList = textures;
    renderBitmap = slot;
    // Read before the primitive is appended; the line pen needs it to decide whether a closing
    // line is due.
    const PointF last = LastPointOr(outlinePath, startingPoint);
    if (toolSettings.PenType == PEN_SHAPE)
        FinalizeShapePath();
    if (toolSettings.PenType == PEN_LINE && !WithinHalfPixel(last, startingPoint))
        AddPlainClosing(outlinePath, PEN_LINE, last);
    outlinePath->CloseFigure();
    // Cleared only now, because FinalizeShapePath above still reads it as the primitive's second
    // point.
    previewPoint = kUnset;
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(outlinePath, clickPath, tolerance, before, after);
    }
    itemID = GetNewUniqueID();
    RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

RectF CShapedFixtureItem::GetBounds(GraphicsPath* path, bool unrotated)
{
    if (path == nullptr)
        return RectF();
    const double penWidth = GetPenWidth();
    // The memo key holds no rotation, so a box turned back by the angle would go stale as soon as
    // the item is turned; such a box is neither looked up nor stored.
    const bool memoable = !(unrotated && rotationAngle != 0.0);
    const std::uint64_t stamp = path->GetStamp();
    if (memoable)
        for (const BoxMemo& memo : boxMemo)
            if (memo.stamp == stamp && memo.penWidth == penWidth)
                return memo.box;
    // Widening replaces the path's geometry, so it works on a clone and the caller's path stays as
    // drawn. The clone is freed on return.
    std::unique_ptr<GraphicsPath> wide(path->Clone());
    Pen pen(Color(0xFFFF0000), static_cast<REAL>(penWidth));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    if (wide->GetPointCount() > 1)
        Widen(wide.get(), &pen, true, 0.25);
    const RectF b = FlatPathBounds(wide.get(), unrotated);
    // Grown by a pixel, the corner cut to whole pixels toward zero; the far edges run to the
    // grown extent's own edges rounded up, so that the fraction the corner lost does not cut
    // the picture (the rim's outer antialiasing) on the right and at the bottom.
    const double x = double(b.X) - 1.0, y = double(b.Y) - 1.0;
    const double left = std::trunc(x), top = std::trunc(y);
    // With b.X = 10.75 and b.Width = 20, x is 9.75 and left is 9. The extent alone gives 22,
    // ending at 31, short of the grown edge at 31.75; the second term gives 32 - 9 = 23 and
    // reaches 32.
    const double width = std::max(std::ceil(double(b.Width) + 2.0), std::ceil(x + double(b.Width) + 2.0) - left);
    const double height = std::max(std::ceil(double(b.Height) + 2.0), std::ceil(y + double(b.Height) + 2.0) - top);
    const RectF box(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(width), static_cast<REAL>(height));
    if (memoable) {
        // The older entry makes way.
        boxMemo[1] = boxMemo[0];
        boxMemo[0] = BoxMemo{stamp, penWidth, box};
    }
    return box;
}

bool CShapedFixtureItem::SetProperties(CItemProperties* record)
{
    // A locked item refuses every record, of its own kind or another.
    if (record == nullptr || propertiesLocked)
        return false;
    // Taken before the record is assigned, since BoxSize may read the values about to change.
    const double before = BoxSize();
    if (record->GetItemType() == itemType) {
        bool nameOnly = false;
        if (!AssignOwnRecord(record, nameOnly))
            return false;
        Record().ResetFlags();
        if (nameOnly)
            return true;
    } else if (TakeOtherRecord(record)) {
        Record().ResetFlags();
    } else {
        return false;
    }
    // Runs ahead of the render, so that derived geometry and bounds already match the new size.
    if (BoxSize() != before) {
        BoxSizeChanged();
        RefreshBounds();
    }
    PreRenderItem(false, wxString(), RectF());
    return true;
}

void CShapedFixtureItem::ExtendWithPreview(GraphicsPath* copy, Graphics* graphics, double scale)
{
    // A ready-made preview segment takes precedence and is joined to the last figure of the copy;
    // the pens below are then not consulted.
    if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
        copy->AddPath(previewSegment, TRUE);
        return;
    }
    if (IsUnsetEither(previewPoint))
        return;
    const PointF last = GetNumberPoints() == 1 ? startingPoint : LastPointOr(copy, startingPoint);
    // Skips a piece that moves no more than half a unit on both axes: from (10, 10) to (10.4,
    // 10.4) adds nothing, while (10, 10.6) does.
    if (!(std::fabs(previewPoint.X - last.X) > 0.5f || std::fabs(previewPoint.Y - last.Y) > 0.5f))
        return;
    // For a ShapeKind other than 3 the primitive is previewed whatever the pen; for 3 the pen
    // decides, and a pen other than Bezier or line adds nothing here.
    if (toolSettings.ShapeKind != 3) {
        const double ratio = toolSettings.ProportionWidth != 0
                                 ? double(toolSettings.ProportionHeight) / double(toolSettings.ProportionWidth)
                                 : 1.0;
        AddShapeToPath(copy, previewPoint, startingPoint, false, toolSettings, ratio);
    } else if (toolSettings.PenType == PEN_BEZIER) {
        AddBezierSegment(copy, last, 1.0);
        DrawBezierGuides(last, graphics, scale);
    } else if (toolSettings.PenType == PEN_LINE) {
        if (previewPoints.empty())
            copy->AddLine(last, previewPoint);
        else
            copy->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
    }
}

void CShapedFixtureItem::UpdatePreviewBounds(GraphicsPath* scaled)
{
    // Once a render slot is set, the preview bounds keep their last value.
    if (renderBitmap != nullptr)
        return;
    if (!IsUnsetEither(startingPoint) || PlacingFixedShape())
        scaled->GetBounds(&previewBounds);
    else
        previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
}

void CShapedFixtureItem::DrawExport(SvgGraphics* graphics, double scale, const CPropertySolidFill& fill,
                                    const CPropertyOutline& outline, bool scaledWidth)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(fill.GetColorWithAlpha());
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, outline);
    // Must follow SetExportPen so that the scaled width is the one that holds: size 2 at scale 1.5
    // draws 3 wide.
    if (scaledWidth)
        pen.SetWidth(static_cast<REAL>(outline.GetSize() * scale));
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    if (outline.GetShow() && fill.GetShow())
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else if (fill.GetShow())
        graphics->FillPath(&brush, p.get());
    else
        graphics->DrawPath(&pen, p.get());
}
