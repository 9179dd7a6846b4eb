/*
 * Collects the points of a cutting line and draws it over the map. AddPoint handles a click or a
 * freehand sample according to the pen that GetPenInForce picks from the target and the settings,
 * and DrawPartitionTool draws cutPath plus the segment still pending. The target should be set
 * before the first point, since it can change the pen. cutPath stays in map pixels; drawing scales
 * a copy.
 */
#include "items/annotation/PartitionItem.h"

#include <cmath>

#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;
using itemfigures::LastPointOf;
using itemfigures::AutoSegmentCount;
using itemfigures::CutLine;

namespace {

const PointF kUnset(-1.0f, -1.0f);

}  // namespace

CPartitionItem::CPartitionItem() : cutPath(new GraphicsPath()), penColor(255, 150, 150, 150)
{
    itemType = ITEM_PARTITION;
    pathType = PATH_KIND_OPEN;
    startingPoint = kUnset;
}

CPartitionItem::~CPartitionItem()
{
    delete cutPath;
}

bool CPartitionItem::IsLinePenOnly() const
{
    if (targetItem == nullptr)
        return false;
    switch (targetItem->GetItemType()) {
    case ITEM_CLOSED_AREA:
    case ITEM_POOL:
    case ITEM_STRUCTURE:
    case ITEM_PLOT:
        return true;
    default:
        return false;
    }
}

// Leaves toolSettings.PenType as chosen, so that pen is back in force with the next target that
// allows it.
MapPenType CPartitionItem::GetPenInForce() const
{
    return IsLinePenOnly() ? PEN_LINE : toolSettings.PenType;
}

void CPartitionItem::SetPartitionToolSettings(const CPartitionToolSettings& settings)
{
    // Compared before the copy below overwrites the old pen. The cut made so far stays, and a
    // freehand curve goes on from its last point.
    if (settings.PenType != toolSettings.PenType) {
        for (int i = 0; i < 4; ++i)
            bezierPoints[i] = kUnset;
        freehandCount = 0;
        if (settings.PenType == PEN_FREEHAND)
            freehandPoints[0] = GetLastPoint();
    }
    toolSettings = settings;
}

void CPartitionItem::Reset()
{
    startingPoint = kUnset;
    targetItem = nullptr;
    cutPath->Reset();
    clickPath->Reset();
    freehandCount = 0;
}

void CPartitionItem::AddPoint(PointF p)
{
    const MapPenType mode = GetPenInForce();
    if (IsUnsetEither(startingPoint)) {
        startingPoint = p;
        freehandPoints[0] = p;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    PointF previous = startingPoint;
    if (GetNumberPoints() != 1)
        LastPointOf(cutPath, previous);
    // Dropped when within 0.5 on both axes: after (10, 10), the point (10.4, 10.5) goes and (10.6,
    // 10) stays.
    if (std::fabs(p.X - previous.X) <= 0.5f && std::fabs(p.Y - previous.Y) <= 0.5f)
        return;

    if (mode == PEN_FREEHAND) {
        freehandPoints[++freehandCount] = p;
        if (freehandCount == 4) {
            const PointF& q2 = freehandPoints[2];
            const PointF& q4 = freehandPoints[4];
            // The joint is the midpoint of samples 2 and 4: (10, 0) and (20, 10) give (15, 5). It
            // lies on the line between the control points on either side of it, so consecutive
            // curves meet without a corner.
            freehandPoints[3] = PointF((q2.X + q4.X) / 2.0f, (q2.Y + q4.Y) / 2.0f);
            cutPath->AddBezier(freehandPoints[0], freehandPoints[1], freehandPoints[2], freehandPoints[3]);
            freehandPoints[0] = freehandPoints[3];
            freehandPoints[1] = q4;
            // Sample 4 already fills slot 1, so later curves need three more samples where the
            // first needed four.
            freehandCount = 1;
            clickPath->AddLine(previous, freehandPoints[0]);
        }
        return;
    }

    clickPath->AddLine(previous, p);
    switch (mode) {
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(cutPath, toolSettings, 1.0);
        } else if (toolSettings.AutoSegment) {
            previewPoints = CutLine(previous, p, AutoSegmentCount(GetLineLength(previous, p)));
            AddFractalSegments(cutPath, toolSettings, 1.0);
        } else {
            AddFractalSegment(cutPath, previous, p, toolSettings, 1.0);
        }
        // Rolled after the segment is added, so the new values serve the next one.
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    case PEN_BEZIER:
    case PEN_BEZIER_FRACTAL:
        // Both control points start on the end point, so the pending curve is straight at first;
        // cutPath does not grow here.
        bezierPoints[0] = previous;
        bezierPoints[1] = p;
        bezierPoints[2] = p;
        bezierPoints[3] = p;
        break;
    case PEN_LINE:
        if (!previewPoints.empty())
            cutPath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        else
            cutPath->AddLine(previous, p);
        break;
    default:
        break;
    }
}

void CPartitionItem::Draw(Graphics* graphics, bool, bool, double scale)
{
    DrawPartitionTool(graphics, scale);
}

void CPartitionItem::DrawPartitionTool(Graphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    Pen pen(penColor, static_cast<REAL>(penWidth));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);

    GraphicsPath* copy = cutPath->Clone();
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);

    if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
        GraphicsPath* pending = previewSegment->Clone();
        pending->Transform(&zoom);
        copy->AddPath(pending, TRUE);
        delete pending;
    } else if (!IsUnsetEither(previewPoint) && fractalSetIndex >= 0 &&
               static_cast<size_t>(fractalSetIndex) < fractalSets.size() &&
               !fractalSets[static_cast<size_t>(fractalSetIndex)].empty()) {
        // The preview gets a copy of the settings with the pen in force, so a line-only target
        // previews with the line pen while the user's choice is kept.
        CPartitionToolSettings settings = toolSettings;
        settings.PenType = GetPenInForce();
        DrawPreviewSegment(graphics, copy, settings, scale, true, kUnset);
    }

    if (!IsUnsetEither(startingPoint)) {
        copy->GetBounds(&previewBounds);
    } else {
        previewBounds = RectF(0, 0, 0, 0);
    }
    graphics->DrawPath(&pen, copy);
    delete copy;
}
