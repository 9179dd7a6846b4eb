#include "items/core/ItemPenSteps.h"

#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ToolSettings.h"

using namespace Gdiplus;

void AddLineOrBezierPenStep(CItem& item, GraphicsPath* path, MapPenType pen, PointF from, PointF to)
{
    if (pen == PEN_BEZIER) {
        item.bezierPoints[0] = from;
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
            item.previewPoints = itemfigures::AutoSegmentChord(from, to);
            item.AddFractalSegments(path, settings, 1.0);
            item.previewPoints.clear();
        } else {
            item.AddFractalSegment(path, from, to, settings, 1.0);
        }
        item.ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    case PEN_BEZIER_FRACTAL:
        AddLineOrBezierPenStep(item, path, PEN_BEZIER, from, to);
        break;
    default:
        AddLineOrBezierPenStep(item, path, settings.PenType, from, to);
        break;
    }
}
