// CItem: building an item's paths while it is drawn: the preview of the next segment for each
// pen with its guides, shapes spanned by a drag, appending finished segments, finishing a
// pending Bezier, closing, undoing a segment, joining open paths, arcs, point reduction and the
// small queries the creation tools ask.
#include "items/core/Item.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "archive/AppServices.h"
#include "geometry/BezierCurve.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

// std::cos and std::sin take radians and GDI+ arcs take degrees, so AddShapeToPath stays in
// radians throughout and AddArcToPath converts with 180 / kPi.
constexpr double kPi = 3.14159265358979323846;
// A pointer this close to the segment start (in both coordinates) previews nothing; a last point
// this close to the start point closes the figure without a closing segment.
constexpr double kSamePointTolerance = 0.5;
// The tolerance the closing simplification uses: the single-precision value 0.6.
constexpr float kCloseSimplifyTolerance = 0.6f;
// Diameter of the start-point circle, in screen pixels.
constexpr double kStartPointDiameter = 8.0;
// A shape drag must exceed this many units in both directions.
constexpr double kMinShapeDrag = 5.0;

// Marks "no point". FinishBezier writes it into bezierPoints[0] once a curve is done and returns
// it when none is pending; GetLastPoint returns it for an item without points.
const PointF kUnsetPoint(-1.0f, -1.0f);

// Both coordinates exactly -1.
bool IsUnsetBoth(const PointF& p) { return p.X == -1.0f && p.Y == -1.0f; }

PointF Minus(const PointF& a, const PointF& b) { return PointF(a.X - b.X, a.Y - b.Y); }

// Appends the figures given as points and types to the path, the first one connected to the
// path's last figure when that is open (its start becomes a line point; a first point that
// repeats the figure's last point is not added twice).
void AppendConnected(GraphicsPath* path, const std::vector<PointF>& points, const std::vector<BYTE>& types)
{
    // Empty or unequal lists leave the path as it was; the code below relies on points[0] and on
    // one type for each point.
    if (points.empty() || points.size() != types.size())
        return;
    std::vector<PointF> all;
    std::vector<BYTE> allTypes;
    ReadAll(path, all, allTypes);
    size_t from = 0;
    // An empty path counts as not open, so the first incoming point then starts a figure instead
    // of being joined by a line.
    const bool open = !allTypes.empty() && (allTypes.back() & PathPointTypeCloseSubpath) == 0;
    if (open && all.back().X == points[0].X && all.back().Y == points[0].Y)
        from = 1;
    // With from = 1 neither retyping branch applies. A path ending at (10,0) that gets (10,0) as a
    // start and (20,0) as a line point grows by (20,0) alone, which keeps its line type and
    // continues the figure.
    for (size_t i = from; i < points.size(); ++i) {
        BYTE type = types[i];
        if (i == 0 && open)
            type = WithKind(type, PathPointTypeLine);
        else if (i == from && !open)
            type = WithKind(type, PathPointTypeStart);   // a new figure starts here
        all.push_back(points[i]);
        allTypes.push_back(type);
    }
    // GraphicsPath::Reset puts the fill mode back to alternate, so the mode is read first and set
    // again afterwards. The new path is also complete before the old one is emptied.
    const FillMode mode = path->GetFillMode();
    GraphicsPath rebuilt(all.data(), allTypes.data(), INT(all.size()), mode);
    path->Reset();
    path->SetFillMode(mode);
    path->AddPath(&rebuilt, FALSE);
}

// The figure of the path at index k as a path of its own (empty when there is none).
void CopyFigure(const std::vector<std::vector<PointF>>& points, const std::vector<std::vector<BYTE>>& types,
                size_t k, GraphicsPath& out)
{
    // Emptying comes first, so a missing figure or mismatched lists give an empty path and not the
    // contents of an earlier call.
    out.Reset();
    if (k >= points.size() || k >= types.size() || points[k].empty() || points[k].size() != types[k].size())
        return;
    GraphicsPath figure(points[k].data(), types[k].data(), INT(points[k].size()));
    out.AddPath(&figure, FALSE);
}

// Takes points already at the target's scale: the 6-unit circles are centred by the offset of 3
// and keep their size whatever scale the points were multiplied by.
void DrawHandleGuide(Graphics* graphics, const PointF& p, const PointF& q)
{
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    graphics->DrawLine(&pen, p, q);
    graphics->DrawEllipse(&pen, p.X - 3.0f, p.Y - 3.0f, 6.0f, 6.0f);
    graphics->DrawEllipse(&pen, q.X - 3.0f, q.Y - 3.0f, 6.0f, 6.0f);
}

void DrawRedCurve(Graphics* graphics, const CBezierCurve& c)
{
    Pen pen(Color(255, 255, 0, 0), 1.0f);
    graphics->DrawBezier(&pen, c.P0, c.P1, c.P2, c.P3);
}

} // namespace

// ---------------------------------------------------------------- the preview of the next segment

void CItem::DrawPreviewSegment(Graphics* graphics, GraphicsPath* path, CToolSettings settings, double scale,
                               bool useScale, PointF start)
{
    if (!path)
        return;
    // Two scales run through this method. Path points use pointScale, which is 1 when useScale is
    // false, while guides are drawn straight onto the graphics and need the full scale even when
    // the path stays in map units.
    const double rawScale = scale;
    const double pointScale = useScale ? scale : 1.0;

    // A start given by the caller is used unscaled, so it must already be in the path's
    // coordinates; startingPoint is kept in map units and is scaled here. The path's own last
    // point needs no scaling.
    PointF s;
    if (!IsUnsetBoth(start))
        s = start;
    else if (GetNumberPoints() == 1)
        s = Scaled(startingPoint, pointScale);
    else if (!LastPointOf(path, s))
        return;   // no point to start the segment from

    const PointF p = Scaled(previewPoint, pointScale);
    if (CUtilities::IsEqualWithinRange(p.X, s.X, kSamePointTolerance) &&
        CUtilities::IsEqualWithinRange(p.Y, s.Y, kSamePointTolerance))
        return;

    switch (settings.PenType) {
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(path, settings, pointScale);
        } else if (settings.AutoSegment && pointScale != 0.0) {
            // previewPoints holds map units, but s is in path coordinates and is divided back: 200
            // at scale 2 becomes 100. That division is why a scale of 0 is sent to the next
            // branch.
            const PointF startMap(REAL(s.X / pointScale), REAL(s.Y / pointScale));
            previewPoints = CutLine(startMap, previewPoint,
                                    AutoSegmentCount(CUtilities::GetLineLength(previewPoint, startMap)));
            AddFractalSegments(path, settings, pointScale);
        } else {
            // A set is rolled here only when the index points at no filled one. Rolling on each
            // call would give the previewed line a new random shape with every redraw.
            if (fractalSetIndex < 0 || size_t(fractalSetIndex) >= fractalSets.size() ||
                fractalSets[size_t(fractalSetIndex)].empty())
                ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
            AddFractalSegment(path, s, p, settings, 0, rawScale);
        }
        break;
    case PEN_BEZIER:
        AddBezierSegment(path, s, pointScale);
        DrawBezierGuides(s, graphics, rawScale);
        break;
    case PEN_BEZIER_FRACTAL:
        // Curve and guides go in unscaled with the raw scale, because AddBezierFractalSegment
        // picks the scale of its path by the kind of item.
        AddBezierFractalSegment(path, CBezierCurve(bezierPoints[0], bezierPoints[1], bezierPoints[2], bezierPoints[3]),
                                s, graphics, settings, rawScale);
        break;
    case PEN_LINE:
        if (previewPoints.empty())
            path->AddLine(s, p);
        else
            AddLineSegments(path, &previewPoints, pointScale);
        break;
    case PEN_SHAPE: {
        // A ratio of width 0 would divide by zero: the square ratio stands in.
        const double ratio = settings.ProportionWidth != 0
                                 ? double(settings.ProportionHeight) / double(settings.ProportionWidth)
                                 : 1.0;
        // The pointer goes in as the first point and the start of the drag as the second;
        // AddShapeToPath depends on this order to know which corner or centre stays put.
        AddShapeToPath(path, p, Scaled(startingPoint, pointScale), false, settings, ratio);
        break;
    }
    default:
        break;   // freehand is collected by the concrete items; nothing else previews
    }
}

// Returns true only when p is a new point worth adding, with last set to the point it follows. The
// first point merely becomes the start and gives false. After (10,10), a point at (10.5,10.5) is
// refused and one at (10.6,10) is taken, as one coordinate beyond 0.5 is enough.
bool CItem::TakeDrawnPoint(PointF p, GraphicsPath* path, PointF& last)
{
    if (IsUnsetEither(startingPoint)) {
        startingPoint = p;
        freehandPoints[0] = p;
        return false;
    }
    last = startingPoint;
    if (GetNumberPoints() != 1)
        LastPointOf(path, last);
    return !(std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f);
}

// Turns the pointer's points into smooth Beziers. Slot 0 holds the start of the curve, and points
// gather in slots 1 to 4 until the fourth one completes a curve; until then nothing is added to
// either path.
void CItem::AddFreehandPoint(GraphicsPath* path, PointF last, PointF point)
{
    ++freehandCount;
    freehandPoints[std::min(freehandCount, 4)] = point;
    if (freehandCount >= 4) {
        // The joint is moved midway between its neighbours, so the handles on both sides of it lie
        // on one line and the curves meet without a corner. Slots 2 at (20,0) and 4 at (40,10)
        // give a joint at (30,5).
        freehandPoints[3] = PointF((freehandPoints[2].X + freehandPoints[4].X) / 2,
                                   (freehandPoints[2].Y + freehandPoints[4].Y) / 2);
        path->AddBezier(freehandPoints[0], freehandPoints[1], freehandPoints[2], freehandPoints[3]);
        // The next curve starts at the joint with the fourth point as its first handle. Two slots
        // are thus filled already, and the count of 1 means three more points complete the next
        // curve.
        freehandPoints[0] = freehandPoints[3];
        freehandPoints[1] = freehandPoints[4];
        freehandCount = 1;
        // A closed item drawn back onto its start closes there without a last click line.
        if (pathType != PATH_KIND_CLOSED || !IsOverStartPoint(point))
            clickPath->AddLine(last, freehandPoints[0]);
    }
}

void CItem::AddPlainClosing(GraphicsPath* path, int pen, PointF last)
{
    if (pen == PEN_BEZIER) {
        // Both handles are put on the end point, so FinishBezier takes its branch for a curve
        // without a drawn handle: a mirrored join after a Bezier, otherwise a straight line. It
        // appends to GetItemPath() and not to the path passed in here.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = startingPoint;
        FinishBezier(startingPoint);
    } else if (!previewPoints.empty()) {
        previewPoints.push_back(startingPoint);
        path->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
    } else {
        path->AddLine(last, startingPoint);
    }
}

// Commits a clicked or drawn point to the item. Points within half a pixel of the last one are
// dropped, which avoids segments of no length, and a single-point item takes its last point from
// startingPoint because its outline is still empty.
void CItem::AddDrawnPoint(GraphicsPath* path, const CToolSettings& settings, PointF point, bool autoSegment)
{
    const PointF last = GetNumberPoints() == 1 ? startingPoint : LastPointOr(path, PointF());
    if (WithinHalfPixel(last, point))
        return;
    if (settings.PenType == PEN_FREEHAND) {
        // Freehand leaves before the shared click line below: AddFreehandPoint adds its own click
        // line, one for each finished curve and not one for each point.
        AddFreehandPoint(path, last, point);
        return;
    }
    if (!IsOverStartPoint(point))
        clickPath->AddLine(last, point);
    switch (settings.PenType) {
    case PEN_LINE:
        if (previewPoints.empty())
            path->AddLine(last, point);
        else
            path->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        break;
    case PEN_BEZIER:
    case PEN_BEZIER_FRACTAL:
        // Nothing is added to the path yet. Setting the anchor makes the curve pending, the
        // handles rest on the end point for now, and FinishBezier appends the segment later.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = point;
        break;
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(path, settings, 1.0);
        } else if (autoSegment) {
            previewPoints = AutoSegmentChord(last, point);
            AddFractalSegments(path, settings, 1.0);
        } else {
            AddFractalSegment(path, last, point, settings, 1.0);
        }
        // Rolled after the segment is added, so the piece just drawn keeps the shape it was
        // previewed with and the next one gets a different shape.
        ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    default:
        break;
    }
}

void CItem::AddDrawnClosing(GraphicsPath* path, const CToolSettings& settings, bool follow)
{
    // Finished after a single click the outline is empty: the stretch starts at the start.
    const PointF last = LastPointOr(path, startingPoint);
    if (WithinHalfPixel(last, startingPoint))
        return;
    switch (settings.PenType) {
    case PEN_FRACTAL:
        if (!previewPoints.empty() && follow) {
            // Fractal pieces through the follow points, re-rolling before an empty set and after each.
            const std::vector<PointF> list = previewPoints;
            // Each pair of neighbours gives one piece, so three points give two pieces. A single
            // point gives none.
            for (size_t i = 0; i + 1 < list.size(); ++i) {
                AddFractalSegment(path, list[i], list[i + 1], settings, 1.0);
                ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
            }
        } else if (settings.AutoSegment) {
            // This also runs when points are listed but follow is false; they are then replaced by
            // the cut of the straight chord back to the start.
            previewPoints = AutoSegmentChord(last, startingPoint);
            AddFractalSegments(path, settings, 1.0);
        } else {
            AddFractalSegment(path, last, startingPoint, settings, 1.0);
        }
        break;
    case PEN_BEZIER_FRACTAL:
        AddFractalSegment(path, last, startingPoint, settings, 1.0);
        break;
    case PEN_BEZIER:
    case PEN_LINE:
    case PEN_FREEHAND:
        AddPlainClosing(path, settings.PenType, last);
        break;
    default:
        break;
    }
}

void CItem::AddLineSegments(GraphicsPath* path, std::vector<PointF>* points, double scale)
{
    if (!path || !points || points->empty())
        return;
    std::vector<PointF> scaled;
    scaled.reserve(points->size());
    // Scales into a copy, because the caller may pass previewPoints itself, which has to stay in
    // map units for the next redraw.
    for (const PointF& p : *points)
        scaled.push_back(Scaled(p, scale));
    path->AddLines(scaled.data(), INT(scaled.size()));
}

void CItem::AddBezierSegment(GraphicsPath* path, PointF start, double scale)
{
    if (!path)
        return;
    const PointF a = Scaled(bezierPoints[0], scale);
    const PointF c2 = Scaled(bezierPoints[2], scale);
    const PointF e = Scaled(bezierPoints[3], scale);
    const PointF m = Scaled(previewPoint, scale);
    // The anchor counts as unset only when both its coordinates are -1.
    const bool anchorUnset = IsUnsetBoth(bezierPoints[0]);

    // With a Bezier at the end of the path the new segment continues it; in every other case
    // control falls through to the plain start below.
    if (GetNumberPoints() >= 2) {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        ReadAll(path, points, types);
        const size_t n = points.size();
        if (n >= 2 && IsBezier(types[n - 1])) {
            // The previous control point mirrored through the joint: a smooth join.
            const PointF l = points[n - 1], q = points[n - 2];
            // Example: a joint l at (100,0) with the previous handle q at (80,10) gives r at
            // (120,-10), equally far on the other side. While no anchor is set, the pointer serves
            // as both second handle and end.
            const PointF r(l.X - (q.X - l.X), l.Y - (q.Y - l.Y));
            if (anchorUnset)
                path->AddBezier(l, r, m, m);
            else
                path->AddBezier(l, r, c2, e);
            return;
        }
    }
    // There is no earlier curve to take a direction from: before the anchor is set a straight line
    // to the pointer is shown, afterwards a curve whose first handle rests on its start.
    if (anchorUnset)
        path->AddLine(start, m);
    else
        path->AddBezier(a, a, c2, e);
}

void CItem::DrawBezierGuides(PointF, Graphics* graphics, double scale)
{
    if (!graphics)
        return;
    // On the first segment there are no handles to show until an anchor is set; from two points on
    // the guide is drawn regardless.
    if (GetNumberPoints() < 2 && IsUnsetEither(bezierPoints[0]))
        return;
    DrawHandleGuide(graphics, Scaled(bezierPoints[1], scale), Scaled(bezierPoints[2], scale));
}

void CItem::AddBezierFractalSegment(GraphicsPath* path, CBezierCurve curve, PointF start, Graphics* graphics,
                                    CToolSettings settings, double scale)
{
    if (!path)
        return;
    // Rivers and roads build their path in map pixels; every further kind at the target's scale.
    const bool mapPixels = itemType == ITEM_RIVER || itemType == ITEM_ROAD;
    // k scales whatever goes into the path, while the guides and the red curve always end up at
    // the target's scale. For a river at scale 2 the path is therefore built with k = 1 and the
    // red curve is scaled separately.
    const double k = mapPixels ? 1.0 : scale;
    const PointF m = Scaled(previewPoint, k);
    const PointF q0 = Scaled(curve.P0, k), q2 = Scaled(curve.P2, k), q3 = Scaled(curve.P3, k);
    const bool anchorUnset = IsUnsetBoth(curve.P0);

    if (fractalSetIndex < 0 || size_t(fractalSetIndex) >= fractalSets.size() ||
        fractalSets[size_t(fractalSetIndex)].empty())
        ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);

    auto handleGuide = [&]() {
        if (graphics)
            DrawHandleGuide(graphics, Scaled(curve.P1, scale), Scaled(curve.P2, scale));
    };
    // The curve just appended, drawn plain in red at the target's pixels.
    auto redCurve = [&](const CBezierCurve& c) {
        if (!graphics)
            return;
        if (mapPixels)
            DrawRedCurve(graphics, CBezierCurve(Scaled(c.P0, scale), Scaled(c.P1, scale), Scaled(c.P2, scale),
                                                Scaled(c.P3, scale)));
        else
            DrawRedCurve(graphics, c);
    };
    // Both ends are already in the path's coordinates here, so the cut points are too, and the
    // pieces are added with a scale of 1.
    auto cutLine = [&]() {
        previewPoints = CutLine(start, m, AutoSegmentCount(CUtilities::GetLineLength(m, start)));
        AddFractalSegments(path, settings, 1.0);
    };

    if (GetNumberPoints() < 2) {
        if (anchorUnset && settings.AutoSegment && previewPoints.empty()) {
            cutLine();
            // The cut belongs to this pointer position only. Left in place, the points would make
            // the test for an empty list fail and the next preview would not be cut again.
            previewPoints.clear();
        } else if (anchorUnset) {
            AddFractalSegment(path, start, m, settings, 0, 1.0);
        } else {
            const CBezierCurve c(q0, q0, q2, q3);
            CreateBezierFractalSegment(path, c, settings, 0);
            handleGuide();
            redCurve(c);
        }
        return;
    }

    PointF l;
    const bool hasPoints = LastPointOf(path, l);
    const PointF p6 = Scaled(bezierPoints[6], k), p7 = Scaled(bezierPoints[7], k);
    if (hasPoints && bezierPoints[6].X != bezierPoints[7].X && bezierPoints[6].Y != bezierPoints[7].Y) {
        // The previous curve's second control point mirrored through the joint.
        const PointF d = Minus(p6, p7);
        // Subtracting the offset of the old handle from the joint mirrors it: point 6 at (80,10)
        // and point 7 at (100,0) give d = (-20,10), and with the joint at (100,0) c1 becomes
        // (120,-10).
        const PointF c1 = Minus(l, d);
        const CBezierCurve c = anchorUnset ? CBezierCurve(l, c1, m, m) : CBezierCurve(l, c1, q2, q3);
        CreateBezierFractalSegment(path, c, settings, 0);
        redCurve(c);
    } else if (!anchorUnset) {
        const CBezierCurve c(q0, q0, q2, q3);
        CreateBezierFractalSegment(path, c, settings, 0);
        redCurve(c);
    } else if (settings.AutoSegment && previewPoints.empty()) {
        cutLine();   // the cut points stay until SetPreviewPoint clears them
    } else {
        AddFractalSegment(path, start, m, settings, 0, 1.0);
    }
    handleGuide();
}

// ---------------------------------------------------------------- shapes

void CItem::AddShapeToPath(GraphicsPath* path, PointF p1, PointF p2, bool open, CToolSettings settings,
                           double ratio)
{
    if (!path)
        return;
    const int kind = settings.ShapeKind;
    // p1 is the moving end of the drag and p2 the end where it began. Signs are kept out of the
    // sizes below and decide only on which side of p2 the shape lies.
    const double dx = double(p1.X) - double(p2.X), dy = double(p1.Y) - double(p2.Y);
    // The valid one of the two points for a fixed-size shape: p1, or p2 when p1 is unset.
    const PointF anchor = IsUnsetEither(p1) ? p2 : p1;

    if (kind == 0 || kind == 1) {
        double w, h;
        if (settings.FixedSize) {
            w = settings.FixedWidth;
            h = settings.FixedHeight;
        } else {
            w = std::fabs(dx);
            h = std::fabs(dy);
            // ratio is height by width, and the largest box of that ratio inside the drag is
            // taken. At ratio 0.5 a drag of 100 by 30 gives 60 by 30, and one of 40 by 100 gives
            // 40 by 20. A ratio of 0 or a non-finite one is ignored.
            if (settings.KeepProportions && ratio != 0.0 && std::isfinite(ratio)) {
                if (h / ratio <= w)
                    w = h / ratio;
                else
                    h = ratio * w;
            }
        }
        double x, y;
        if (settings.FromCenter) {
            PointF centre = p1;
            // A dragged shape is centred on the start of the drag, and the drag covers only half
            // its size, hence the doubling. A fixed-size shape is centred on p1 at its given size.
            if (!settings.FixedSize) {
                centre = p2;
                w *= 2.0;
                h *= 2.0;
            }
            x = centre.X - w / 2.0;
            y = centre.Y - h / 2.0;
        } else if (settings.FixedSize) {
            x = anchor.X;
            y = anchor.Y;
        } else {
            // The corner at p2 stays put whichever way the drag goes: with p2 at x = 100, p1 at x
            // = 40 and w = 60 the box begins at 40. Using p2 and w also holds when the proportions
            // made the box smaller than the drag.
            x = p1.X > p2.X ? double(p2.X) : double(p2.X) - w;
            y = p1.Y > p2.Y ? double(p2.Y) : double(p2.Y) - h;
        }

        if (kind == 0) {
            std::vector<PointF> corners{PointF(REAL(x), REAL(y)), PointF(REAL(x + w), REAL(y)),
                                        PointF(REAL(x + w), REAL(y + h)), PointF(REAL(x), REAL(y + h))};
            // A closed rectangle repeats its first corner, so the fourth side is a real segment
            // with an end node before the figure is closed; an open one stops after three sides.
            if (!open)
                corners.push_back(corners.front());
            path->AddLines(corners.data(), INT(corners.size()));
            if (!open)
                path->CloseFigure();
        } else if (!open) {
            path->AddEllipse(REAL(x), REAL(y), REAL(w), REAL(h));
        } else {
            // The on-curve points: right, bottom, left, top and the right one again.
            const PointF right(REAL(x + w), REAL(y + h / 2.0)), bottom(REAL(x + w / 2.0), REAL(y + h));
            const PointF left(REAL(x), REAL(y + h / 2.0)), top(REAL(x + w / 2.0), REAL(y));
            const PointF points[5] = {right, bottom, left, top, right};
            path->AddLines(points, 5);
        }
        return;
    }

    if (kind == 2) {
        const int n = settings.PolygonSides;
        if (n < 1)
            return;   // no side to draw
        double diameter;
        // The size is the diameter of the circle through the corners. From the centre it is the
        // sum of both distances, so a drag of 30 by 40 gives 70; from a corner it is the shorter
        // distance, here 30.
        if (settings.FixedSize)
            diameter = settings.FixedHeight;
        else if (settings.FromCenter)
            diameter = std::fabs(dx) + std::fabs(dy);
        else
            diameter = std::min(std::fabs(dx), std::fabs(dy));
        const double r = diameter / 2.0;
        // Y grows downwards, so -90 degrees puts the first corner of an odd polygon at the top.
        // Four sides start at 45 degrees, which gives a square with level sides.
        const double startAngle = (n % 2 != 0) ? -kPi / 2.0 : kPi / double(n);
        double cx, cy;
        if (settings.FromCenter) {
            const PointF c = settings.FixedSize ? p1 : p2;
            cx = c.X;
            cy = c.Y;
        } else if (settings.FixedSize) {
            cx = anchor.X + r;
            cy = anchor.Y + r;
        } else {
            // As with the box shapes, p2 remains a corner of the square around the circle and the
            // centre lies r away from it towards the pointer.
            cx = p1.X > p2.X ? p2.X + r : p2.X - r;
            cy = p1.Y > p2.Y ? p2.Y + r : p2.Y - r;
        }
        std::vector<PointF> vertices;
        vertices.reserve(size_t(n));
        for (int i = 1; i <= n; ++i) {
            const double theta = double(i - 1) * 2.0 * kPi / double(n) + startAngle;
            vertices.emplace_back(REAL(cx + r * std::cos(theta)), REAL(cy + r * std::sin(theta)));
        }
        path->AddLines(vertices.data(), INT(vertices.size()));
        if (!open) {
            path->AddLine(vertices.back(), vertices.front());
            path->CloseFigure();
        }
    }
}

// Copies the points first to last, both included, as a figure of its own; 2 to 5 gives four
// points. Bad indexes or null arrays leave out empty. The run has to begin and end on nodes, since
// GDI+ takes Bezier points only in complete groups of three.
void CItem::GetPathSegmentFromPoints(GraphicsPath* out, PointF* points, unsigned char* types, int first, int last,
                                     int count)
{
    if (!out)
        return;
    out->Reset();
    if (!points || !types || first < 0 || first > last || last >= count)
        return;
    const int n = last - first + 1;
    std::vector<BYTE> runTypes(types + first, types + first + n);
    // A path must begin with a start point, and a close flag carried over from the whole figure
    // would wrongly draw a line back to the start of this part.
    runTypes.front() = PathPointTypeStart;
    runTypes.back() = BYTE(runTypes.back() & ~PathPointTypeCloseSubpath);
    GraphicsPath run(points + first, runTypes.data(), n);
    out->AddPath(&run, FALSE);
}

// ---------------------------------------------------------------- adding, finishing and closing

void CItem::AddSegment(GraphicsPath* segment, GraphicsPath* clickSegment, bool nodesGiven, bool)
{
    GraphicsPath* itemPath = GetItemPath();
    if (!itemPath || !segment)
        return;
    std::vector<PointF> points;
    std::vector<BYTE> types;
    ReadAll(segment, points, types);

    // The line from the start point to the segment; a segment that starts on the start point
    // begins the figure itself.
    if (clickPath->GetPointCount() == 0 && !IsUnsetEither(startingPoint) && !points.empty() &&
        (startingPoint.X != points.front().X || startingPoint.Y != points.front().Y))
        itemPath->AddLine(startingPoint, points.front());

    AppendConnected(itemPath, points, types);

    // The click path grows by the same rule as the item path, so a click segment that begins on
    // the last control point does not double it.
    if (clickSegment) {
        std::vector<PointF> clickPoints;
        std::vector<BYTE> clickTypes;
        ReadAll(clickSegment, clickPoints, clickTypes);
        AppendConnected(clickPath, clickPoints, clickTypes);
    }

    // Without given nodes the whole segment counts as one click: a line from the last control
    // point, or from startingPoint, to the new end. It has to follow the append above, because it
    // reads that end from the item path.
    if (!nodesGiven) {
        PointF from = startingPoint, to;
        LastPointOf(clickPath, from);
        if (LastPointOf(itemPath, to))
            clickPath->AddLine(from, to);
    }
    if (previewSegment != nullptr)
        previewSegment->Reset();
}

// Appends the pending curve to the item path and returns its end, or kUnsetPoint when no anchor is
// set. Its parameter is unused: the curve comes from bezierPoints and previewPoint alone.
PointF CItem::FinishBezier(PointF)
{
    // References, so snapping the end and clearing the anchor below change bezierPoints itself.
    PointF& s = bezierPoints[0];
    PointF& e = bezierPoints[3];
    // An end dropped within the start circle is snapped exactly onto the start. previewPoint is
    // moved as well, because one branch below ends its curve there and not at e.
    if (pathType == PATH_KIND_CLOSED && IsOverStartPoint(e) && clickPath->GetPointCount() > 1) {
        e = startingPoint;
        previewPoint = startingPoint;
    }
    if (IsUnsetEither(s))
        return kUnsetPoint;
    const PointF result = e;

    GraphicsPath* path = GetItemPath();
    if (path) {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        ReadAll(path, points, types);
        const size_t n = points.size();
        const bool endsWithBezier = n >= 2 && IsBezier(types[n - 1]);
        const PointF c2 = bezierPoints[2];
        if (c2.X != e.X && c2.Y != e.Y) {
            if (endsWithBezier) {
                const PointF q = points[n - 1], r = points[n - 2];
                path->AddBezier(q, PointF(q.X - (r.X - q.X), q.Y - (r.Y - q.Y)), c2, e);
            } else {
                path->AddBezier(s, s, c2, e);
            }
        } else {
            // A handle lying on its own node gives no direction to mirror: the reflected point
            // would be the node again. Such an end is continued with a straight line.
            const bool doubledEnd = n > 1 && IsBezier(types[n - 2]) && points[n - 1].X == points[n - 2].X &&
                                    points[n - 1].Y == points[n - 2].Y;
            if (endsWithBezier && !doubledEnd) {
                const PointF q = points[n - 1], r = points[n - 2];
                path->AddBezier(q, PointF(q.X - (r.X - q.X), q.Y - (r.Y - q.Y)), previewPoint, previewPoint);
            } else {
                path->AddLine(s, e);
            }
        }
    }
    // Clearing the anchor marks the curve as done, so a second call returns early and does not
    // append it twice.
    s = kUnsetPoint;
    return result;
}

void CItem::ClosePathItem(GraphicsPath* path, CToolSettings* settings, bool simplify, bool useControlList)
{
    const CToolSettings pen = settings ? *settings : CToolSettings();
    // The cached bounds are dropped before the recomputation. A shape needs no more than this, as
    // AddShapeToPath has already closed its outline.
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
    if (pen.PenType == PEN_SHAPE)
        return;

    PointF l;
    if (path && LastPointOf(path, l)) {
        const PointF o = startingPoint;
        const bool atStart = CUtilities::IsEqualWithinRange(l.X, o.X, kSamePointTolerance) &&
                             CUtilities::IsEqualWithinRange(l.Y, o.Y, kSamePointTolerance);
        auto autoSegmentedClosing = [&]() {
            previewPoints = CutLine(l, o, AutoSegmentCount(CUtilities::GetLineLength(o, l)));
            AddFractalSegments(path, pen, 1.0);
        };
        if (!atStart) {
            switch (pen.PenType) {
            case PEN_LINE:
            case PEN_FREEHAND:
                // Points listed in previewPoints are followed back to the start; otherwise a
                // single straight line closes the gap.
                if (previewPoints.empty()) {
                    path->AddLine(l, o);
                } else {
                    previewPoints.push_back(o);
                    path->AddLines(previewPoints.data(), INT(previewPoints.size()));
                }
                break;
            case PEN_BEZIER:
                bezierPoints[0] = l;
                bezierPoints[3] = o;
                bezierPoints[1] = o;
                bezierPoints[2] = o;
                FinishBezier(o);
                break;
            case PEN_BEZIER_FRACTAL:
                // The line is cut into pieces only when no list of points is in use; with a list,
                // or without automatic segments, a single fractal piece runs back to the start.
                if (pen.AutoSegment && !(useControlList && !previewPoints.empty()))
                    autoSegmentedClosing();
                else
                    AddFractalSegment(path, l, o, pen, 0, 1.0);
                break;
            default:
                if (useControlList && !previewPoints.empty()) {
                    // Each gap gets its own randomness.
                    const std::vector<PointF> listed = previewPoints;
                    for (size_t i = 0; i + 1 < listed.size(); ++i) {
                        AddFractalSegment(path, listed[i], listed[i + 1], pen, 0, 1.0);
                        ReRollFractalArray(pen.FractalFactor, FRACTAL_ROLL_NEW);
                    }
                } else if (pen.AutoSegment) {
                    autoSegmentedClosing();
                } else {
                    AddFractalSegment(path, l, o, pen, 0, 1.0);
                }
                break;
            }
        }
        // Done even when the last point was already at the start: the outline may look closed
        // there, but without the flag GDI+ treats it as open and draws line caps instead of a
        // join.
        path->CloseFigure();
    }

    // Drawing state is reset only now, since the closing above still used it. With no sets left,
    // the index test in the preview fails and the next fractal item rolls its own.
    previewPoint = kUnsetPoint;
    fractalSets.clear();
    fractalSetIndex = 0;
    newestFractalSet = 0;
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(GetItemPath(), clickPath, kCloseSimplifyTolerance, before, after);
    }
    PreRenderItem(false, wxString(), RectF());
}

RectF CItem::UndoSegment()
{
    // Taken before the cut, so the returned area still covers the segment that disappears; after
    // it the bounds would be too small to repaint.
    const RectF before = GetBounds(false);
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath && itemPath->GetPointCount() > 1 && clickPath->GetPointCount() > 1) {
        std::vector<PointF> points, clickPoints;
        std::vector<BYTE> types, clickTypes;
        ReadAll(itemPath, points, types);
        ReadAll(clickPath, clickPoints, clickTypes);
        // The last control point but one is where the last segment began: with clicks A, B and C
        // the item is cut back to B.
        const PointF node = clickPoints[clickPoints.size() - 2];
        const int n = int(points.size());
        // Searching from the end finds the latest visit to the node, so a path that passed the
        // same place earlier is not cut back too far. If no point equals the node exactly, both
        // paths stay as they are.
        for (int i = n - 1; i >= 0; --i) {
            // Only a node ends a segment: a Bezier handle lying on the previous node (a curve
            // whose first handle was left on its start) is passed over.
            if (points[size_t(i)].X != node.X || points[size_t(i)].Y != node.Y
                || BezierPosition(types.data(), n, i) != 0)
                continue;
            // i + 1 points keep the node itself as the new end, while the click path loses just
            // its last point, so both paths end at the same place.
            const std::vector<Figure> kept = FiguresOf(points, types, size_t(i) + 1);
            const std::vector<Figure> keptClick = FiguresOf(clickPoints, clickTypes, clickPoints.size() - 1);
            // The pending curve is forgotten only once both paths are written; its handles
            // belonged to the segment that was removed.
            if (WriteFiguresInStep(itemPath, &kept, clickPath, &keptClick)) {
                for (int k = 0; k < 4; ++k)
                    bezierPoints[k] = kUnsetPoint;
            }
            break;
        }
    }
    return UniteDirty(before, GetBounds(false));
}

// ---------------------------------------------------------------- queries

bool CItem::IsOverStartPoint(PointF point)
{
    const double zoom = appData.GetZoom();
    // Dividing by the zoom keeps the circle the same size on screen: at content scale 1 and zoom 2
    // it is 4 map units wide. A zoom of 0 or less counts as 1.
    const double d = kStartPointDiameter * appData.GetContentScale() / (zoom > 0.0 ? zoom : 1.0);
    GraphicsPath circle;
    circle.AddEllipse(REAL(startingPoint.X - d / 2.0), REAL(startingPoint.Y - d / 2.0), REAL(d), REAL(d));
    return circle.IsVisible(point) != FALSE;
}

PointF CItem::GetLastPoint()
{
    const int count = GetNumberPoints();
    if (count >= 2) {
        PointF last;
        if (LastPointOf(GetItemPath(), last))
            return last;
    }
    if (count == 1)
        return startingPoint;
    return kUnsetPoint;
}

bool CItem::IsPreview(CToolSettings settings)
{
    if (GetNumberPoints() > 0)
        return true;
    // A fixed-size shape needs no drag to know its size, so it can be previewed at the pointer
    // before the first click.
    return settings.PenType == PEN_SHAPE && settings.FixedSize && !IsUnsetEither(previewPoint);
}

bool CItem::ValidateShapeSize()
{
    const CToolSettings* settings = GetToolSettings();
    if (!settings || settings->FixedSize)
        return true;
    // Both directions must exceed the limit, so a drag of 5 by 20 is refused. Fixed-size shapes
    // passed above, as the drag does not set their size.
    return std::fabs(double(previewPoint.X) - double(startingPoint.X)) > kMinShapeDrag &&
           std::fabs(double(previewPoint.Y) - double(startingPoint.Y)) > kMinShapeDrag;
}

// ---------------------------------------------------------------- joining open paths

bool CItem::AddOpenPathItem(CItem* other, bool connect, bool flag, bool keepUnjoined)
{
    GraphicsPath* itemPath = GetItemPath();
    if (!other || other == this || !itemPath || !other->GetItemPath())
        return false;
    GraphicsPath* otherPath = other->GetItemPath();
    GraphicsPath* otherClick = other->GetItemClickPath();
    // Both ends are read before the loop, because a join rewrites the other item's path and would
    // move them.
    const PointF a = other->GetStartingPoint();
    const PointF b = other->GetLastPoint();
    std::vector<int> startWidths = GetPathStartWidths();
    std::vector<int> endWidths = GetPathEndWidths();
    std::vector<int> otherStart = other->GetPathStartWidths();
    std::vector<int> otherEnd = other->GetPathEndWidths();

    const double zoom = AppServices().GetZoomLevel();
    const double t = 5.0 / (zoom > 0.0 ? zoom : 1.0);

    std::vector<std::vector<PointF>> figures, clickFigures;
    std::vector<std::vector<BYTE>> figureTypes, clickTypes;
    GetPathDataFromMultiPath(itemPath, figures, figureTypes);
    GetPathDataFromMultiPath(clickPath, clickFigures, clickTypes);

    GraphicsPath keptPath, keptClick;
    std::vector<int> keptStart, keptEnd;
    // At most one join is made. Each end is also tried only on the first subpath it touches, even
    // when AddSubpath then refuses.
    bool joined = false, aTested = false, bTested = false;
    for (size_t k = 0; k < figures.size(); ++k) {
        GraphicsPath sub, clickSub;
        CopyFigure(figures, figureTypes, k, sub);
        CopyFigure(clickFigures, clickTypes, k, clickSub);
        // A width list shorter than the subpaths continues with its last width; an empty one
        // means the pen's width.
        const double w = startWidths.empty()         ? GetPenWidth()
                         : k < startWidths.size()    ? double(startWidths[k])
                                                     : double(startWidths.back());
        // The reach grows with the line and shrinks with the zoom: a width of 4 at zoom 2 gives 4
        // + 2.5 + 1 = 7.5 map units.
        const double hit = w + t + 1.0;

        bool joinedHere = false;
        auto tryJoin = [&](const PointF& p, bool& tested, bool atEnd) {
            if (joined || tested || !PathOutlineContainsPointSubPath(&sub, p, hit, true))
                return;
            tested = true;
            bool placedBefore = false, reversed = false;
            if (!AddSubpath(&sub, &clickSub, otherPath, otherClick, atEnd, connect, flag, &placedBefore, &reversed))
                return;
            // The merged figure replaces the other item's own paths, so after a join that item is
            // changed too.
            otherPath->Reset();
            otherPath->AddPath(&sub, FALSE);
            otherClick->Reset();
            otherClick->AddPath(&clickSub, FALSE);
            if (reversed && !endWidths.empty())
                std::swap(otherStart, otherEnd);
            if (k < startWidths.size()) {
                if (placedBefore)
                    otherStart.push_back(startWidths[k]);
                else
                    otherStart.insert(otherStart.begin(), startWidths[k]);
            }
            if (k < endWidths.size()) {
                if (placedBefore)
                    otherEnd.push_back(endWidths[k]);
                else
                    otherEnd.insert(otherEnd.begin(), endWidths[k]);
            }
            joined = true;
            joinedHere = true;
        };
        // The start of the other path is tried first; once it has joined, the call for its end
        // returns at once.
        tryJoin(a, aTested, false);
        tryJoin(b, bTested, true);

        // A joined subpath now lives in the other path, and keeping it here as well would draw it
        // twice. The others are kept with their widths in step.
        if (!joinedHere) {
            keptPath.AddPath(&sub, FALSE);
            keptClick.AddPath(&clickSub, FALSE);
            if (k < startWidths.size())
                keptStart.push_back(startWidths[k]);
            if (k < endWidths.size())
                keptEnd.push_back(endWidths[k]);
        }
    }
    // With keepUnjoined the other figures are added as separate subpaths even without a join. The
    // result is then false although this item has changed, so it tells only whether a join was
    // made.
    if (!joined && !keepUnjoined)
        return false;

    itemPath->Reset();
    itemPath->AddPath(&keptPath, FALSE);
    itemPath->AddPath(otherPath, FALSE);
    clickPath->Reset();
    clickPath->AddPath(&keptClick, FALSE);
    clickPath->AddPath(otherClick, FALSE);
    // Widths are matched to subpaths by index, so they are put together in the same order as the
    // figures: kept ones first, then those of the other path.
    keptStart.insert(keptStart.end(), otherStart.begin(), otherStart.end());
    keptEnd.insert(keptEnd.end(), otherEnd.begin(), otherEnd.end());
    SetPathStartWidths(keptStart);
    SetPathEndWidths(keptEnd);
    geometryDirty = true;
    return joined;
}

// ---------------------------------------------------------------- arcs

void CItem::AddArcToPath(GraphicsPath* path, PointF p1, PointF p2, double start, double sweep, bool,
                         bool fromCenter, double ratio, double& width, double& height)
{
    const double m = std::fabs(double(p1.X) - double(p2.X));
    const double o = std::fabs(double(p1.Y) - double(p2.Y));
    const double r = ratio;
    // Fits the largest box of the given height-to-width ratio into the drag. At ratio 0.5 a drag
    // of 100 by 30 gives 60 by 30, and one of 40 by 30 gives 40 by 20.
    double w = std::min(m, o / r);
    double h = m < o / r ? r * m : o;
    double x, y;
    if (fromCenter) {
        w *= 2.0;
        h *= 2.0;
        x = p2.X - w / 2.0;
        y = p2.Y - h / 2.0;
    } else {
        x = p1.X > p2.X ? double(p2.X) : double(p2.X) - w;
        y = p1.Y > p2.Y ? double(p2.Y) : double(p2.Y) - h;
    }
    // The size is handed back before the checks, so a caller can pass a null path just to learn
    // it.
    width = w;
    height = h;
    if (!path || !std::isfinite(w) || !std::isfinite(h))
        return;
    const REAL startDegrees = REAL(start * 180.0 / kPi);
    const double sweepDegrees = sweep * 180.0 / kPi;
    // A sweep of 359 degrees or more, in either direction, counts as a full turn and becomes a
    // closed ellipse; a shorter one stays an open arc. A sweep of 2 pi gives 360 and is closed.
    if (std::fabs(sweepDegrees) < 359.0) {
        path->AddArc(REAL(x), REAL(y), REAL(w), REAL(h), startDegrees, REAL(sweepDegrees));
    } else {
        path->AddArc(REAL(x), REAL(y), REAL(w), REAL(h), startDegrees, 360.0f);
        path->CloseFigure();
    }
}

// ---------------------------------------------------------------- reducing and replacing paths

bool CItem::SimplifyItemPath(double tolerance, int& before, int& after, RectF* dirty)
{
    const RectF bounds = GetBounds(false);
    const bool changed = SimplifyPath(GetItemPath(), clickPath, tolerance, before, after);
    if (dirty)
        *dirty = UniteDirty(bounds, GetBounds(false));
    // Bounds and rendering are renewed only when points were really removed; the two counts and
    // the dirty area are filled in either way.
    if (changed) {
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        geometryDirty = true;
        RecomputeBoundingBox();
        PreRenderItem(false, wxString(), RectF());
    }
    return changed;
}

// Replaces both paths with copies, and a null argument leaves the matching path empty. The
// arguments must not be the item's own paths, since these are emptied before the copy.
void CItem::SetBothItemPaths(GraphicsPath* newItemPath, GraphicsPath* newClickPath)
{
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath) {
        itemPath->Reset();
        if (newItemPath)
            itemPath->AddPath(newItemPath, FALSE);
    }
    clickPath->Reset();
    if (newClickPath)
        clickPath->AddPath(newClickPath, FALSE);
    // The old bounds go first, then the new ones are computed, and rendering comes last so that it
    // works from the new geometry.
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    geometryDirty = true;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
    PreRenderCombined(false, wxString(), RectF(), false);
}
