// CLandmassItem: drawing a new coastline point by point with the landmass tool's pens, one
// fractal piece between two points, finishing a drawn landmass, and the stretch of an outline
// between two points for point following.
#include <cmath>

#include "archive/GlobalFunctions.h"
#include "items/core/ItemPathFigures.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

using itemfigures::AutoSegmentChord;
using itemfigures::LastPointOr;
using itemfigures::WithinHalfPixel;

} // namespace

void CLandmassItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    toolSettings = *settings;
}

// Lays the rolled values out at equal steps along the chord and shifts each sideways by value
// times amplitude. From (0, 0) to (10, 0) with values 0, 0.2, 0 and automatic amplitude (the
// length, 10) the points are (0, 0), (5, -2), (10, 0). Without rolled sets nothing is added, so
// callers roll first.
void CLandmassItem::AddFractalSegment(GraphicsPath* path, PointF from, PointF to, int, double scale, bool)
{
    if (path == nullptr || fractalSets.empty())
        return;
    const size_t set = static_cast<size_t>(std::clamp(fractalSetIndex, 0, static_cast<int>(fractalSets.size()) - 1));
    // At least two values are needed, as n - 1 divides below.
    if (fractalSets[set].empty() || fractalSets[set][0].size() < 2)
        return;
    const std::vector<double>& values = fractalSets[set][0];
    const double dx = static_cast<double>(to.X - from.X), dy = static_cast<double>(to.Y - from.Y);
    const double length = std::sqrt(dx * dx + dy * dy);
    // The arguments are dx, dy, not the usual dy, dx: the angle is taken from the Y axis, which
    // makes (cos, -sin) the unit vector at right angles to the chord.
    const double angle = std::atan2(dx, dy);
    const double amplitude = toolSettings.AutoAmplitude ? length : toolSettings.FractalAmplitude * scale;
    const size_t n = values.size();
    std::vector<PointF> points(n);
    for (size_t i = 0; i < n; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(n - 1);
        points[i] = PointF(static_cast<REAL>(from.X + f * dx + std::cos(angle) * values[i] * amplitude),
                           static_cast<REAL>(from.Y + f * dy - std::sin(angle) * values[i] * amplitude));
    }
    if (toolSettings.FractalTension > 0.09)
        path->AddCurve(points.data(), static_cast<INT>(n), static_cast<REAL>(toolSettings.FractalTension));
    else
        path->AddLines(points.data(), static_cast<INT>(n));
}

// The first call only stores the start and rolls the fractal; later ones work from the last point,
// by draw mode and pen.
void CLandmassItem::AddPoint(PointF point)
{
    // A -1 in either coordinate marks that no start is set.
    if (startingPoint.X == -1.0f || startingPoint.Y == -1.0f) {
        startingPoint = point;
        freehandPoints[0] = point;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    // After the first click the outline has no point yet, so the start stands in for its last one.
    const PointF last = GetNumberPoints() == 1 ? startingPoint : LastPointOr(outline, PointF());
    if (WithinHalfPixel(last, point))
        return;
    if (toolSettings.DrawMode == 3) {
        if (toolSettings.ShapeKind != 3)
            return;
        if (!previewPoints.empty())
            outline->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        else
            outline->AddLine(last, point);
        return;
    }
    if (toolSettings.PenType == PEN_FREEHAND) {
        AddFreehandPoint(outline, last, point);
        return;
    }
    // clickPath keeps the plain chords between clicks beside the outline; SimplifyPath and
    // CUtilities::GetPathSegment are given both. A click that closes on the start is not recorded.
    if (!IsOverStartPoint(point))
        clickPath->AddLine(last, point);
    switch (toolSettings.PenType) {
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(outline, toolSettings, 1.0);
        } else if (toolSettings.AutoSegment) {
            // AddFractalSegments is given no points as an argument: the divided chord reaches it
            // through previewPoints, which must be set first.
            previewPoints = AutoSegmentChord(last, point);
            AddFractalSegments(outline, toolSettings, 1.0);
        } else {
            if (fractalSets.empty())
                ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
            AddFractalSegment(outline, last, point, 0, 1.0, false);
        }
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    case PEN_BEZIER:
    case PEN_BEZIER_FRACTAL:
        // The outline is not extended here. Only the control points are set, the last three
        // together on the click, which makes the curve a straight line at first.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = point;
        break;
    case PEN_LINE:
        if (!previewPoints.empty())
            outline->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        else
            outline->AddLine(last, point);
        break;
    default:
        break;
    }
}

// Keeps the addresses of the two bitmap slots, so the slots must stay valid as long as the item
// renders. The outline is then closed in the pen's manner, simplified if asked, measured and
// rendered, in that order.
void CLandmassItem::CreateLandmass(CTileImageList* features, CTileImageList* textures, Bitmap** combinedSlot,
                                   Bitmap** renderSlot, bool reduce, double reduceRange, bool follow)
{
    featureImageList = features;
    textureImageList = textures;
    secondRenderBitmap = combinedSlot;
    renderBitmap = renderSlot;
    itemID = GetNewUniqueID();
    // Read once, before a closing piece moves the outline's end; an empty outline gives the start
    // itself and so gets no closing piece.
    const PointF last = LastPointOr(outline, startingPoint);
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    const auto onePiece = [&] {
        if (fractalSets.empty())
            ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        AddFractalSegment(outline, last, startingPoint, 0, 1.0, false);
    };
    const auto segmentedClosing = [&] {
        previewPoints = AutoSegmentChord(last, startingPoint);
        AddFractalSegments(outline, toolSettings, 1.0);
    };
    if (!WithinHalfPixel(last, startingPoint)) {
        switch (toolSettings.PenType) {
        case PEN_LINE:
        case PEN_FREEHAND:
        case PEN_BEZIER:
            AddPlainClosing(outline, toolSettings.PenType, last);
            break;
        case PEN_BEZIER_FRACTAL:
            if (follow && !previewPoints.empty())
                onePiece();
            else if (toolSettings.AutoSegment)
                segmentedClosing();
            else
                onePiece();
            break;
        default:
            if (follow && !previewPoints.empty()) {
                // Each pair of neighbouring points gets a piece (4 points, 3 pieces) with a roll
                // of its own, so that one shape is not repeated along the closing.
                const std::vector<PointF> list = previewPoints;
                for (size_t i = 0; i + 1 < list.size(); ++i) {
                    if (fractalSets.empty())
                        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
                    AddFractalSegment(outline, list[i], list[i + 1], 0, 1.0, false);
                    ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
                }
            } else if (toolSettings.AutoSegment) {
                segmentedClosing();
            } else {
                onePiece();
            }
            break;
        }
    }
    outline->CloseFigure();
    autoLabelBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    fractalSets.clear();
    fractalSetIndex = 0;
    if (reduce) {
        int before = 0, after = 0;
        SimplifyPath(outline, clickPath, reduceRange, before, after);
    }
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
    // The own bitmap is drawn first because the combined one is composed over it.
    PreRenderItem(false, wxString(), RectF());
    PreRenderCombined(false, wxString(), RectF(), false);
}

void CLandmassItem::GetPathSegment(GraphicsPath* first, GraphicsPath* second, PointF a, PointF b, GraphicsPath* third,
                                   GraphicsPath* fourth)
{
    // Five screen pixels in map units: 2.5 at zoom 2, 10 at zoom 0.5.
    const double tolerance = 5.0 / GlobalGetZoomLevel();
    // On the landmass's own coast a alone decides; for the children below both points must lie on
    // the same item.
    if (!baseLandmass && PathOutlineContainsPoint(outline, a, tolerance)) {
        CUtilities::GetPathSegment(outline, first, fourth, clickPath, second, a, b, GetPenWidth(), appData.GetZoom(),
                                   pathType == PATH_KIND_CLOSED, third);
        return;
    }
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    for (size_t n = all.size(); n-- > 0;) {
        CItem* child = all[n];
        bool taken = false;
        // A closed path is measured at its outline, since a point well inside its area is not on
        // the line to follow.
        if (child->GetPathType() == PATH_KIND_OPEN)
            taken = child->ContainsPoint(a, appData) && child->ContainsPoint(b, appData);
        else if (child->GetPathType() == PATH_KIND_CLOSED && child->GetItemPath() != nullptr)
            taken = PathOutlineContainsPoint(child->GetItemPath(), a, tolerance) &&
                    PathOutlineContainsPoint(child->GetItemPath(), b, tolerance);
        if (taken) {
            child->GetPathSegment(first, second, a, b, third, nullptr);
            return;
        }
    }
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    // No early return here: the nested parents are all asked and may add to the same output paths.
    for (size_t n = parents.size(); n-- > 0;)
        parents[n]->GetPathSegment(first, second, a, b, third, fourth);
}
