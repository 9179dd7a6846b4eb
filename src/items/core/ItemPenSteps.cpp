/*
 * Turns input from the drawing tools into path geometry and item state. A click either extends the
 * path at once or, for the Bezier pens, only stores four points in the item, which later drags and
 * the preview work on. Previewed points, when the item holds them, take the place of the straight
 * chord. Finished figures go to both the item path and the click path, which point editing later
 * matches figure by figure.
 */
#include "items/core/ItemPenSteps.h"

#include <cmath>

#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"
#include "items/toolsettings/ToolSettings.h"

using namespace Gdiplus;

void AddLineOrBezierPenStep(CItem& item, GraphicsPath* path, MapPenType pen, PointF from, PointF to)
{
    if (pen == PEN_BEZIER) {
        item.bezierPoints[0] = from;
        // Both handles start on the end point until CItem::MoveBezier spreads them: with the end
        // at (10, 10), a drag to (14, 10) puts the second handle at (6, 10).
        item.bezierPoints[1] = item.bezierPoints[2] = item.bezierPoints[3] = to;
    } else if (pen == PEN_LINE) {
        if (item.previewPoints.empty())
            path->AddLine(from, to);
        else
            path->AddLines(item.previewPoints.data(), static_cast<INT>(item.previewPoints.size()));
    }
}

void AddRoutePenStep(CItem& item, GraphicsPath* path, const CToolSettings& settings, PointF from, PointF to)
{
    switch (settings.PenType) {
    case PEN_FRACTAL:
        if (!item.previewPoints.empty()) {
            item.AddFractalSegments(path, settings, 1.0);
        } else if (settings.AutoSegment) {
            // The chord is only lent to previewPoints for the call below; left there, it would
            // pass for previewed points at the next click.
            item.previewPoints = itemfigures::AutoSegmentChord(from, to);
            item.AddFractalSegments(path, settings, 1.0);
            item.previewPoints.clear();
        } else {
            item.AddFractalSegment(path, from, to, settings, 1.0);
        }
        // Rolled after the segments are added, so the new array can only affect later ones.
        item.ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    case PEN_BEZIER_FRACTAL:
        // PEN_BEZIER is passed because the helper ignores PEN_BEZIER_FRACTAL; path gains nothing
        // here.
        AddLineOrBezierPenStep(item, path, PEN_BEZIER, from, to);
        break;
    default:
        AddLineOrBezierPenStep(item, path, settings.PenType, from, to);
        break;
    }
}

void AddShapeToolPreview(CItem& item, GraphicsPath* path, const CToolSettings& settings, double ratio,
                         Graphics* graphics, double scale)
{
    const PointF pointer = item.previewPoint;
    if (itemfigures::IsUnsetEither(pointer))
        return;
    PointF last = item.startingPoint;
    if (item.GetNumberPoints() != 1)
        itemfigures::LastPointOf(path, last);
    // Both axes must be close: an offset of (0.5, 0.5) is skipped, (0.5, 0.6) is drawn.
    if (std::fabs(pointer.X - last.X) <= 0.5f && std::fabs(pointer.Y - last.Y) <= 0.5f)
        return;
    if (settings.ShapeKind != 3) {
        item.AddShapeToPath(path, pointer, item.startingPoint, false, settings, ratio);
    } else if (settings.PenType == PEN_BEZIER) {
        item.AddBezierSegment(path, last, 1.0);
        item.DrawBezierGuides(last, graphics, scale);
    } else if (settings.PenType == PEN_LINE) {
        AddLineOrBezierPenStep(item, path, PEN_LINE, last, pointer);
    }
}

void ResetDrawnPaths(CItem& item, GraphicsPath* path)
{
    const PointF unset(-1.0f, -1.0f);
    item.startingPoint = unset;
    path->Reset();
    item.clickPath->Reset();
    // MoveBezier ignores drags while the first point holds -1.
    for (int i = 0; i < 4; ++i)
        item.bezierPoints[i] = unset;
    item.freehandCount = 0;
    item.renderBitmap = nullptr;
    item.branchStart = false;
    item.branchItem = nullptr;
}

double ShapePenRatio(const CToolSettings& settings)
{
    // Height 3 over width 4 gives 0.75; the cast keeps the fraction.
    return settings.ProportionWidth != 0 ? double(settings.ProportionHeight) / settings.ProportionWidth : 1.0;
}

void AddShapePenFigure(CItem& item, GraphicsPath* path, const CToolSettings& settings, double ratio)
{
    item.AddShapeToPath(path, item.previewPoint, item.startingPoint, false, settings, ratio);
    item.AddShapeToPath(item.clickPath, item.previewPoint, item.startingPoint, true, settings, ratio);
}

void SetDrawnPolyline(CItem& item, GraphicsPath* path, const std::vector<PointF>& points)
{
    // Emptied before the size check, so a short list still clears the old drawing.
    path->Reset();
    item.clickPath->Reset();
    if (points.size() >= 2) {
        path->AddLines(points.data(), static_cast<INT>(points.size()));
        item.clickPath->AddLines(points.data(), static_cast<INT>(points.size()));
        item.startingPoint = points.front();
    }
}
