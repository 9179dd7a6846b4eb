// CItem: fractal offset arrays and their ring of variants, fractal segments along lines and
// Bezier curves, finishing a pending Bezier of the fractal Bezier pen, and the point-edit actions
// that renew, deepen or remove the fractal detail of an outline.
#include "items/core/Item.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/BezierCurve.h"
#include "geometry/FractalClass.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

constexpr int kFractalRingSize = 5;
// A tension above this draws a fractal segment as a cardinal spline, else as straight lines.
constexpr double kSplineTensionThreshold = 0.09;
// Fractalize leaves pieces of at most this length straight.
constexpr double kFractalizeMinLength = 5.0;
// Far above the pen panel's largest "Factor" (8); an array holds 2^passes + 1 values, so a
// factor from a damaged settings record must not be able to exhaust memory.
constexpr int kMaxFractalPasses = 16;

// Index of the first point at or after from whose coordinates equal p exactly; -1 when none.
int FindPointFrom(const std::vector<PointF>& points, const PointF& p, int from)
{
    for (size_t i = size_t(std::max(from, 0)); i < points.size(); ++i)
        if (points[i].X == p.X && points[i].Y == p.Y)
            return int(i);
    return -1;
}

// Moves an index that falls on a Bezier control point onto the node the control point belongs
// to: a first control point to the node before it, a second control point to the node after.
int SnapToAnchor(const std::vector<BYTE>& types, int i)
{
    if (i < 0 || size_t(i) >= types.size() || !IsBezier(types[size_t(i)]))
        return i;
    int c = i - 1;
    while (c > 0 && !IsLine(types[size_t(c)]) && !IsStart(types[size_t(c)]))
        --c;
    if (c < 0)
        return i;
    const int r = (i - c) % 3;
    if (r == 1)
        return i - 1;
    if (r == 2 && size_t(i + 1) < types.size())
        return i + 1;
    return i;
}

void AppendFractalPoints(GraphicsPath* path, const std::vector<PointF>& points, double tension,
                         bool alwaysSpline)
{
    if (points.empty())
        return;
    if (alwaysSpline || tension > kSplineTensionThreshold)
        path->AddCurve(points.data(), INT(points.size()), REAL(tension));
    else
        path->AddLines(points.data(), INT(points.size()));
}

// The current variant of the item's ring; none while the ring is empty (or the index is off it).
std::vector<std::vector<double>>* CurrentFractalSet(CItem& item)
{
    if (item.fractalSetIndex < 0 || size_t(item.fractalSetIndex) >= item.fractalSets.size())
        return nullptr;
    return &item.fractalSets[size_t(item.fractalSetIndex)];
}

// Makes the current variant hold at least count arrays, each new one rolled with the factor (a
// new ring first when there is no current variant), so that no lookup reads past the variant.
void EnsureFractalArrays(CItem& item, size_t count, int factor)
{
    if (!CurrentFractalSet(item))
        item.ReRollFractalArray(factor, FRACTAL_ROLL_NEW);
    std::vector<std::vector<double>>* set = CurrentFractalSet(item);
    while (set->size() < count) {
        set->emplace_back();
        item.RollFractalArray(&set->back(), factor);
    }
}

// Either coordinate -1: the point is not set.
bool IsPointUnset(const PointF& p) { return p.X == -1.0f || p.Y == -1.0f; }

} // namespace

// ---------------------------------------------------------------- offset arrays and the ring

void CItem::RollFractalArray(std::vector<double>* array, int passes)
{
    if (!array)
        return;
    array->push_back(0.0);
    array->push_back(0.0);
    passes = std::min(passes, kMaxFractalPasses);
    double amplitude = 1.0;
    for (int i = 0; i < passes; ++i) {
        amplitude *= 0.5;
        CFractalClass::Split(*array, amplitude, true);
    }
}

void CItem::ReRollFractalArray(int factor, FractalRollType roll)
{
    auto renew = [this, factor](size_t v) {
        while (fractalSets.size() <= v)
            fractalSets.emplace_back();
        fractalSets[v].clear();
        fractalSets[v].emplace_back();
        RollFractalArray(&fractalSets[v].back(), factor);
    };

    if (fractalSets.empty() || roll == FRACTAL_ROLL_NEW) {
        fractalSets.clear();
        fractalSetIndex = 0;
        newestFractalSet = 0;
        renew(0);
        return;
    }
    if (roll == FRACTAL_ROLL_NEXT) {
        const int old = fractalSetIndex;
        const int next = (old >= 0 && old <= kFractalRingSize - 2) ? old + 1 : 0;
        fractalSetIndex = next;
        if (size_t(next) >= fractalSets.size()) {
            renew(size_t(next));
            newestFractalSet = next;
        } else if (old == newestFractalSet) {
            renew(size_t(next));   // a full ring: the oldest variant is overwritten
            newestFractalSet = next;
        }
        return;
    }
    if (roll == FRACTAL_ROLL_PREVIOUS) {
        const int prev = fractalSetIndex > 0 ? fractalSetIndex - 1 : kFractalRingSize - 1;
        if (prev != newestFractalSet && size_t(prev) < fractalSets.size())
            fractalSetIndex = prev;
    }
}

// ---------------------------------------------------------------- fractal segments

void CItem::AddFractalSegment(GraphicsPath* path, PointF from, PointF to, CToolSettings settings,
                              int index, double scale)
{
    if (!path || index < 0)
        return;
    // An array the current variant does not hold yet is rolled rather than read past the list.
    EnsureFractalArrays(*this, size_t(index) + 1, settings.FractalFactor);
    const std::vector<double>& v = (*CurrentFractalSet(*this))[size_t(index)];
    const size_t n = v.size();
    if (n < 2) {
        path->AddLine(from, to);
        return;
    }

    const double dx = double(to.X) - double(from.X);
    const double dy = double(to.Y) - double(from.Y);
    const double length = std::sqrt(dx * dx + dy * dy);
    const double f = settings.AutoAmplitude ? length : double(settings.FractalAmplitude) * scale;
    // The offsets run across the segment, along (dy, -dx) / length; atan2 keeps a segment
    // without length finite.
    const double theta = std::atan2(dx, dy);
    const double c = std::cos(theta), s = std::sin(theta);

    std::vector<PointF> points(n);
    for (size_t k = 0; k < n; ++k) {
        const double along = double(k) / double(n - 1);
        points[k].X = REAL(double(from.X) + dx * along + c * v[k] * f);
        points[k].Y = REAL(double(from.Y) + dy * along - s * v[k] * f);
    }
    AppendFractalPoints(path, points, settings.FractalTension, false);
}

void CItem::AddFractalSegment(GraphicsPath* path, PointF from, PointF to, CToolSettings settings,
                              double scale)
{
    const std::vector<std::vector<double>>* set = CurrentFractalSet(*this);
    if (!set || set->empty())
        ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
    AddFractalSegment(path, from, to, settings, 0, scale);
}

void CItem::AddFractalSegments(GraphicsPath* path, CToolSettings settings, double scale)
{
    const size_t m = previewPoints.size();
    // Called on an item whose ring is still empty, a new ring is rolled first.
    if (m >= 2)
        EnsureFractalArrays(*this, m - 1, settings.FractalFactor);
    else if (!CurrentFractalSet(*this))
        ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
    if (m < 2 || !path)
        return;
    for (size_t i = 0; i + 1 < m; ++i)
        AddFractalSegment(path, Scaled(previewPoints[i], scale), Scaled(previewPoints[i + 1], scale),
                          settings, int(i), 1.0);
}

void CItem::CreateBezierFractalSegment(GraphicsPath* path, CBezierCurve curve, CToolSettings settings,
                                       int index)
{
    if (!path || index < 0)
        return;

    if (settings.AutoSegment && previewPoints.empty()) {
        // Cut the curve into k - 1 pieces of at most 100 pixels at k points spaced evenly
        // along it (both ends included); piece j carries array j.
        const int k = AutoSegmentCount(curve.GetCurveLenght());
        if (k > 1) {
            std::vector<PointF> cuts;
            CUtilities::FindPointsAlongBezier(curve, cuts, nullptr, k);
            if (int(cuts.size()) == k) {
                EnsureFractalArrays(*this, size_t(k), settings.FractalFactor);
                CToolSettings pieceSettings = settings;
                pieceSettings.AutoSegment = false;
                CBezierCurve rest = curve;
                for (int j = 0; j < k; ++j) {
                    CBezierCurve head, tail;
                    rest.SplitBezier(cuts[size_t(j)], head, tail);
                    CreateBezierFractalSegment(path, head, pieceSettings, j);
                    rest = tail;
                }
                return;
            }
        }
        // A curve of 100 pixels or less yields no piece: it is drawn whole below.
    }

    const std::vector<std::vector<double>>* set = CurrentFractalSet(*this);
    if (!set || set->empty())
        ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
    EnsureFractalArrays(*this, size_t(index) + 1, settings.FractalFactor);
    // The points along the curve follow the array used, so that both ends of the curve stay
    // exact also when arrays were rolled with different factors.
    const std::vector<double>& v = (*CurrentFractalSet(*this))[size_t(index)];
    const int n = int(v.size());
    std::vector<PointF> points;
    std::vector<double> angles;
    CUtilities::FindPointsAlongBezier(curve, points, &angles, n);
    if (points.size() != size_t(n) || angles.size() != size_t(n))
        return;   // a curve without length has nothing to draw

    const double f = settings.AutoAmplitude ? CUtilities::GetLineLength(curve.P0, curve.P3)
                                      : double(settings.FractalAmplitude);
    for (int j = 0; j < n; ++j) {
        points[size_t(j)].X = REAL(points[size_t(j)].X + std::cos(angles[size_t(j)]) * v[size_t(j)] * f);
        points[size_t(j)].Y = REAL(points[size_t(j)].Y - std::sin(angles[size_t(j)]) * v[size_t(j)] * f);
    }
    AppendFractalPoints(path, points, settings.FractalTension, true);
}

PointF CItem::FinishBezierFractal(PointF /*point*/, CToolSettings settings)
{
    PointF& s = bezierPoints[0];
    const PointF e = bezierPoints[3];
    auto keepAsPrevious = [this]() {
        for (int i = 0; i < 4; ++i)
            bezierPoints[4 + i] = bezierPoints[i];
    };
    if (IsPointUnset(s)) {
        keepAsPrevious();
        return PointF(-1.0f, -1.0f);
    }

    GraphicsPath* path = GetItemPath();
    if (path) {
        std::vector<PointF> points;
        std::vector<BYTE> types;
        ReadAll(path, points, types);
        const PointF c2 = bezierPoints[2];
        const PointF p2 = bezierPoints[6], p3 = bezierPoints[7];
        const bool endsWithBezier = !types.empty() && IsBezier(types.back());

        if (c2.X != e.X && c2.Y != e.Y) {
            CBezierCurve curve(s, s, c2, e);
            if (endsWithBezier) {
                const PointF q = points.back();
                curve = CBezierCurve(q, PointF(q.X - (p2.X - p3.X), q.Y - (p2.Y - p3.Y)), c2, e);
            }
            const std::vector<std::vector<double>>* set = CurrentFractalSet(*this);
            if (!set || set->empty())
                ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
            CreateBezierFractalSegment(path, curve, settings, 0);
        } else {
            const size_t count = points.size();
            const bool doubledBezierEnd = count > 1 && IsBezier(types[count - 1]) &&
                                          IsBezier(types[count - 2]) &&
                                          points[count - 1].X == points[count - 2].X &&
                                          points[count - 1].Y == points[count - 2].Y;
            if (count > 0 && p2.X != p3.X && p2.Y != p3.Y && !doubledBezierEnd) {
                const PointF q = points.back();
                const CBezierCurve curve(q, PointF(q.X - (p2.X - p3.X), q.Y - (p2.Y - p3.Y)),
                                         previewPoint, previewPoint);
                CreateBezierFractalSegment(path, curve, settings, 0);
            } else if (settings.AutoSegment) {
                previewPoints = CutLine(s, e, AutoSegmentCount(CUtilities::GetLineLength(s, e)));
                AddFractalSegments(path, settings, 1.0);
            } else {
                AddFractalSegment(path, s, e, settings, 0, 1.0);
            }
        }
    }

    keepAsPrevious();
    s = PointF(-1.0f, -1.0f);
    ReRollFractalArray(settings.FractalFactor, FRACTAL_ROLL_NEW);
    return e;
}

// ---------------------------------------------------------------- per-segment operations

int CItem::RefracterizeSegment(CPointEditToolSettings settings, std::vector<PointF>* points,
                               std::vector<BYTE>* types)
{
    const int s = selectedSegmentStart, e = selectedSegmentEnd;
    // Only a segment that runs forward within the lists can be replaced.
    if (!points || !types || points->size() != types->size() || s < 0 || e <= s ||
        size_t(e) >= points->size())
        return 0;

    const CToolSettings& pen = settings;
    ReRollFractalArray(pen.FractalFactor, FRACTAL_ROLL_NEW);
    const PointF from = (*points)[size_t(s)], to = (*points)[size_t(e)];
    GraphicsPath segment;
    if (pen.AutoSegment) {
        previewPoints = CutLine(from, to, AutoSegmentCount(CUtilities::GetLineLength(from, to)));
        AddFractalSegments(&segment, pen, 1.0);
    } else {
        AddFractalSegment(&segment, from, to, pen, 0, 1.0);
    }

    points->erase(points->begin() + s + 1, points->begin() + e);
    types->erase(types->begin() + s + 1, types->begin() + e);

    std::vector<PointF> newPoints;
    std::vector<BYTE> newTypes;
    ReadAll(&segment, newPoints, newTypes);
    const size_t n = newPoints.size();
    if (n > 1) {
        BYTE& endType = (*types)[size_t(s) + 1];
        if (IsLine(endType) && newTypes[1] == PathPointTypeBezier)
            endType = WithKind(endType, PathPointTypeBezier);
        else if (!IsLine(endType) && newTypes[1] == PathPointTypeLine)
            endType = WithKind(endType, PathPointTypeLine);
        points->insert(points->begin() + s + 1, newPoints.begin() + 1, newPoints.end() - 1);
        types->insert(types->begin() + s + 1, newTypes.begin() + 1, newTypes.end() - 1);
    }
    return int(n);
}

int CItem::IncreaseFracterzationSegment(CPointEditToolSettings settings, std::vector<PointF>* points,
                                        std::vector<BYTE>* types)
{
    const int a = selectedSegmentStart, b = selectedSegmentEnd;
    if (!points || !types || points->size() != types->size() || a < 0 || b <= a ||
        size_t(b) >= points->size())
        return 0;

    const CToolSettings& pen = settings;
    const std::vector<PointF>& P = *points;
    const std::vector<BYTE>& T = *types;
    GraphicsPath piecePath;
    int i = a;
    while (i < b) {
        ReRollFractalArray(pen.FractalFactor, FRACTAL_ROLL_NEW);
        const std::vector<double> v = (*CurrentFractalSet(*this))[0];
        const int n = int(v.size());

        if (IsBezier(T[size_t(i) + 1])) {
            if (size_t(i) + 3 >= P.size())
                break;   // a Bezier run cut short: nothing to read beyond the list
            const CBezierCurve curve(P[size_t(i)], P[size_t(i) + 1], P[size_t(i) + 2], P[size_t(i) + 3]);
            const double distance = CUtilities::GetLineLength(curve.P0, curve.P3);
            std::vector<PointF> along;
            std::vector<double> angles;
            if (distance > kFractalizeMinLength)
                CUtilities::FindPointsAlongBezier(curve, along, &angles, n);
            if (distance > kFractalizeMinLength && along.size() == size_t(n) && angles.size() == size_t(n)) {
                const double f = pen.AutoAmplitude ? distance : double(pen.FractalAmplitude);
                for (int j = 0; j < n; ++j) {
                    along[size_t(j)].X = REAL(along[size_t(j)].X + std::cos(angles[size_t(j)]) * v[size_t(j)] * f);
                    along[size_t(j)].Y = REAL(along[size_t(j)].Y - std::sin(angles[size_t(j)]) * v[size_t(j)] * f);
                }
                piecePath.AddCurve(along.data(), n, REAL(pen.FractalTension));
            } else {
                const PointF ends[2] = {curve.P0, curve.P3};
                piecePath.AddCurve(ends, 2, REAL(pen.FractalTension));
            }
            i += 3;
        } else {
            const PointF p = P[size_t(i)], q = P[size_t(i) + 1];
            const double dx = double(q.X) - double(p.X), dy = double(q.Y) - double(p.Y);
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length > kFractalizeMinLength) {
                const double theta = std::atan2(dx, dy);
                const double f = pen.AutoAmplitude ? length : double(pen.FractalAmplitude);
                std::vector<PointF> line;
                line.reserve(size_t(n));
                for (int k = 1; k <= n; ++k) {
                    const double t = double(k) / double(n);
                    line.emplace_back(REAL(p.X + dx * t + std::cos(theta) * v[size_t(k) - 1] * f),
                                      REAL(p.Y + dy * t - std::sin(theta) * v[size_t(k) - 1] * f));
                }
                piecePath.AddLines(line.data(), INT(line.size()));
            } else {
                piecePath.AddLine(p, q);
            }
            i += 1;
        }
    }

    // The new path runs from P[a] to P[i], where the walk ended (b, unless a Bezier run cut
    // short stopped it earlier: the points not walked stay as they are).
    std::vector<PointF> newPoints;
    std::vector<BYTE> newTypes;
    ReadAll(&piecePath, newPoints, newTypes);
    if (i <= a)
        return 0;
    points->erase(points->begin() + a + 1, points->begin() + i);
    types->erase(types->begin() + a + 1, types->begin() + i);
    if (newPoints.size() > 2) {
        points->insert(points->begin() + a + 1, newPoints.begin() + 1, newPoints.end() - 1);
        types->insert(types->begin() + a + 1, newTypes.begin() + 1, newTypes.end() - 1);
    }
    return int(newPoints.size());
}

// ---------------------------------------------------------------- point-edit actions

namespace {

enum class FractalEdit { ReRoll, Increase, Remove };

} // namespace

bool CItem::EditFractalSegments(CPointEditToolSettings settings, RectF* dirty, int operation)
{
    const FractalEdit edit = FractalEdit(operation);
    const RectF before = GetBounds(false);
    GraphicsPath* itemPath = GetItemPath();

    // The per-segment operation on [selectedSegmentStart, selectedSegmentEnd] of a list; the
    // point count of the new segment, 0 when the segment was skipped.
    auto apply = [&](std::vector<PointF>& P, std::vector<BYTE>& T) -> int {
        switch (edit) {
        case FractalEdit::ReRoll:
            return RefracterizeSegment(settings, &P, &T);
        case FractalEdit::Increase:
            return IncreaseFracterzationSegment(settings, &P, &T);
        case FractalEdit::Remove: {
            const int a = selectedSegmentStart, b = selectedSegmentEnd;
            if (a < 0 || b <= a || size_t(b) >= P.size() || P.size() != T.size())
                return 0;
            P.erase(P.begin() + a + 1, P.begin() + b);
            T.erase(T.begin() + a + 1, T.begin() + b);
            BYTE& endType = T[size_t(a) + 1];
            if (IsBezier(endType))
                endType = WithKind(endType, PathPointTypeLine);
            return 2;
        }
        }
        return 0;
    };

    // An edit the outline cannot take whole is refused: the outline stays as it was and, as for a
    // skipped segment, the answer is still true.
    if (itemPath) {
        const bool segmentSelected = subpathSegmentStart != -1 && subpathSegmentEnd != -1;
        if (!segmentSelected) {
            std::vector<Figure> itemFigures = ReadFigures(itemPath);
            const std::vector<Figure> clickFigures = ReadFigures(GetItemClickPath());
            const size_t figures = std::min(itemFigures.size(), clickFigures.size());
            for (size_t sp = 0; sp < figures; ++sp) {
                std::vector<PointF>& P = itemFigures[sp].points;
                std::vector<BYTE>& T = itemFigures[sp].types;
                const std::vector<PointF>& nodes = clickFigures[sp].points;
                auto runOn = [&](int a, int b) {
                    subpathSegmentStart = a;
                    subpathSegmentEnd = b;
                    if (a != b) {
                        selectedSegmentStart = a;
                        selectedSegmentEnd = b;
                        selectedPointSubpath = int(sp);
                    }
                    // A node that repeats an earlier position can give an end at or before the
                    // start: such a pair is skipped. So is a segment from a node round to the
                    // same spot (a figure with one control point): it has no direction to
                    // roll or straighten along, and doing so would fold the figure to a point.
                    if (b > a && (edit == FractalEdit::Increase || !Same(P[size_t(a)], P[size_t(b)])))
                        apply(P, T);
                };
                int searchFrom = 0;
                for (size_t k = 0; k + 1 < nodes.size(); ++k) {
                    int a = FindPointFrom(P, nodes[k], searchFrom);
                    if (a < 0)
                        continue;   // a node without a point on the outline: skip the pair
                    a = SnapToAnchor(T, a);
                    int b = FindPointFrom(P, nodes[k + 1], a);
                    if (b < 0)
                        continue;
                    b = SnapToAnchor(T, b);
                    runOn(a, b);
                    searchFrom = a;
                }
                if (GetPathType() == PATH_KIND_CLOSED && !nodes.empty()) {
                    int a = FindPointFrom(P, nodes.back(), searchFrom);
                    if (a >= 0) {
                        a = SnapToAnchor(T, a);
                        const int b = int(P.size()) - 1;
                        if (a != b)
                            runOn(a, b);
                    }
                }
            }
            // Figures the click path has no nodes for are kept as they are; the new outline
            // replaces the old one only whole and with a figure for every control figure.
            WriteFiguresInStep(itemPath, &itemFigures, GetItemClickPath(), nullptr);
            // The walk used the segment indexes as its working state; a selected node stays.
            selectedSegmentStart = selectedSegmentEnd = -1;
            subpathSegmentStart = subpathSegmentEnd = -1;
            selectedPointSubpath = -1;
        } else {
            std::vector<PointF> P;
            std::vector<BYTE> T;
            ReadAll(itemPath, P, T);
            // The selected segment must run forward inside one figure of the outline as it is.
            const int a = selectedSegmentStart, b = selectedSegmentEnd;
            bool inOneFigure = a >= 0 && b > a && size_t(b) < T.size();
            for (int i = a + 1; inOneFigure && i <= b; ++i)
                inOneFigure = !IsStart(T[size_t(i)]);
            const int count = inOneFigure ? apply(P, T) : 0;
            const std::vector<Figure> figures = FiguresOf(P, T, P.size());
            if (count > 0 && WriteFiguresInStep(itemPath, &figures, GetItemClickPath(), nullptr)) {
                const int span = edit == FractalEdit::Remove ? 1 : count - 1;
                selectedSegmentEnd = selectedSegmentStart + span;
                subpathSegmentEnd = subpathSegmentStart + span;
            } else if (!inOneFigure) {
                ClearPointAndSegmentSelection();
            }
        }
    }
    // Refresh after the path change.
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    geometryDirty = true;
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
    PreRenderCombined(false, wxString(), RectF(), false);
    if (dirty)
        *dirty = UniteDirty(before, GetBounds(false));
    return true;
}

bool CItem::ReFracterize(CPointEditToolSettings settings, RectF* dirty)
{
    return EditFractalSegments(settings, dirty, int(FractalEdit::ReRoll));
}

bool CItem::IncreaseFracterzation(CPointEditToolSettings settings, RectF* dirty)
{
    return EditFractalSegments(settings, dirty, int(FractalEdit::Increase));
}

bool CItem::RemoveFractalization(CPointEditToolSettings settings, RectF* dirty)
{
    return EditFractalSegments(settings, dirty, int(FractalEdit::Remove));
}
