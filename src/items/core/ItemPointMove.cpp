// CItem: dragging the selected point or segment with the points edit and transform tools, and the
// handle drag of the Bezier being drawn. Control-point moves stretch the fractal detail between
// the neighbouring control points; all-points moves carry Bezier handles along with their nodes
// and, with the control link on, keep the handles of a node on one line.
#include <cmath>

#include "items/core/Item.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const double kDegreesPerRadian = 57.29577951308232;

RectF PathBounds(GraphicsPath* path)
{
    RectF bounds(0.0f, 0.0f, 0.0f, 0.0f);
    if (path != nullptr && path->GetPointCount() > 0)
        path->GetBounds(&bounds);
    return bounds;
}

RectF Grown(RectF r, double by)
{
    r.Inflate(static_cast<REAL>(by), static_cast<REAL>(by));
    return r;
}

PointF Plus(const PointF& p, const PointF& d)
{
    return PointF(p.X + d.X, p.Y + d.Y);
}

// The opposite handle H turned about the node N through the angle the moved handle turned (from A
// to A2), keeping its distance from N. Angles are atan2(x, y) of the vectors towards N.
PointF TurnHandle(const PointF& n, const PointF& a, const PointF& a2, const PointF& h)
{
    const double before = std::atan2(double(n.X) - a.X, double(n.Y) - a.Y);
    const double after = std::atan2(double(n.X) - a2.X, double(n.Y) - a2.Y);
    const double theta = after - before;
    const double c = std::cos(theta), s = std::sin(theta);
    const double hx = double(h.X) - n.X, hy = double(h.Y) - n.Y;
    return PointF(static_cast<REAL>(n.X + c * hx + s * hy), static_cast<REAL>(n.Y + c * hy - s * hx));
}

// The run turned about the anchor K by the angle from K->S to K->S2 and scaled along that
// direction by |K->S2| / |K->S|; a run whose anchor lies on S is left as it was.
void Stretch(std::vector<PointF>& run, const PointF& k, const PointF& s, const PointF& s2)
{
    const double length = Distance(k, s);
    if (run.empty() || !(length > 0.0))
        return;
    const double ratio = (Distance(k, s2) - length) / length + 1.0;
    const double from = std::atan2(-(double(s.Y) - k.Y), double(s.X) - k.X);
    const double to = std::atan2(-(double(s2.Y) - k.Y), double(s2.X) - k.X);
    if (!std::isfinite(ratio) || !std::isfinite(from) || !std::isfinite(to))
        return;
    Matrix m;
    m.Translate(-k.X, -k.Y, MatrixOrderAppend);
    m.Rotate(static_cast<REAL>(from * kDegreesPerRadian), MatrixOrderAppend);
    m.Scale(static_cast<REAL>(ratio), 1.0f, MatrixOrderAppend);
    m.Rotate(static_cast<REAL>(-to * kDegreesPerRadian), MatrixOrderAppend);
    m.Translate(k.X, k.Y, MatrixOrderAppend);
    m.TransformPoints(run.data(), static_cast<INT>(run.size()));
}

// The first item point at p, where the first handle of a Bezier never counts and its second
// handle only when it lies on the segment's end node; -1 when there is none.
int LocateInItem(const Figure& f, const PointF& p)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        if (!Same(f.points[size_t(i)], p))
            continue;
        const int position = BezierPosition(f.types.data(), n, i);
        if (position == 1)
            continue;
        if (position == 2 && !(i + 1 < n && Same(f.points[size_t(i)], f.points[size_t(i) + 1])))
            continue;
        return i;
    }
    return -1;
}

// A Bezier point lying on the point after it but not on the point three places after it stands
// for that next point (the node).
int OntoNode(const Figure& f, int k)
{
    const int n = f.Count();
    if (k < 0 || k + 1 >= n || !IsBezier(f.types[size_t(k)]))
        return k;
    if (!Same(f.points[size_t(k)], f.points[size_t(k) + 1]))
        return k;
    if (k + 3 < n && Same(f.points[size_t(k)], f.points[size_t(k) + 3]))
        return k;
    return k + 1;
}

// Moves the control point s of one subpath pair to `to`, stretching the item points between
// its neighbouring control points. Returns whether the pair changed.
bool MoveControlPoint(Figure& item, Figure& click, const PointF& s, const PointF& to)
{
    const int clickCount = click.Count();
    const int n = item.Count();
    if (clickCount == 0 || n == 0)
        return false;
    int i = -1;
    for (int j = 0; j < clickCount; ++j) {
        if (Same(click.points[size_t(j)], s)) {
            i = j;
            break;
        }
    }
    if (i < 0)
        return false;

    const bool closed = Same(item.points.front(), item.points.back());
    PointF p = s;
    if (i > 0)
        p = click.points[size_t(i) - 1];
    else if (closed)
        p = click.points.back();
    const PointF q = i + 1 < clickCount ? click.points[size_t(i) + 1] : click.points.front();

    int pIndex = LocateInItem(item, p);
    int sIndex = LocateInItem(item, s);
    int qIndex = LocateInItem(item, q);
    if (pIndex < 0 || sIndex < 0 || qIndex < 0)
        return false;
    if (qIndex == 0)
        qIndex = n - 1;

    bool sShifted = false;
    if (!(sIndex == pIndex + 3 && qIndex == sIndex + 3)) {
        pIndex = OntoNode(item, pIndex);
        const int shifted = OntoNode(item, sIndex);
        sShifted = shifted != sIndex;
        sIndex = shifted;
        qIndex = OntoNode(item, qIndex);
    }

    // Run 1 from the previous control point to this one, run 2 from this one to the next.
    const int run1End = sIndex == 0 ? n - 1 : sIndex;
    if (!Same(p, s) && pIndex < run1End) {
        std::vector<PointF> run(item.points.begin() + pIndex, item.points.begin() + run1End + 1);
        Stretch(run, p, s, to);
        for (int j = pIndex + 1; j <= run1End; ++j)
            item.points[size_t(j)] = run[size_t(j - pIndex)];
    }
    if (!Same(q, s) && qIndex > sIndex) {
        std::vector<PointF> run(item.points.begin() + sIndex, item.points.begin() + qIndex + 1);
        Stretch(run, q, s, to);
        for (int j = sIndex; j <= qIndex; ++j)
            item.points[size_t(j)] = run[size_t(j - sIndex)];
    }
    item.points[size_t(sIndex)] = to;
    if (sShifted && sIndex > 0)
        item.points[size_t(sIndex) - 1] = to;
    click.points[size_t(i)] = to;
    if (closed && sIndex == 0)
        item.points.back() = item.points.front();
    return true;
}

// Moves every item point on the selected point by delta, with the handles that follow their
// nodes; moved points are appended (old, new) to moved.
void MoveAllPoints(Figure& item, Figure& click, const PointF& selected, const PointF& delta, bool link,
                   std::vector<PointF>& moved)
{
    const int n = item.Count();
    const std::vector<PointF> original = item.points;
    const BYTE* types = item.types.data();
    std::vector<char> done(size_t(n), 0);

    auto record = [&](int j) {
        moved.push_back(original[size_t(j)]);
        moved.push_back(item.points[size_t(j)]);
    };
    auto shift = [&](int j) {
        if (j < 0 || j >= n || done[size_t(j)])
            return false;
        item.points[size_t(j)] = Plus(original[size_t(j)], delta);
        done[size_t(j)] = 1;
        record(j);
        return true;
    };
    auto turn = [&](int handle, int node, int driver) {
        if (handle < 0 || handle >= n || node < 0 || node >= n || done[size_t(handle)])
            return;
        item.points[size_t(handle)] = TurnHandle(item.points[size_t(node)], original[size_t(driver)],
                                                 item.points[size_t(driver)], original[size_t(handle)]);
        done[size_t(handle)] = 1;
        record(handle);
    };

    bool anyMoved = false;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && Same(original[size_t(i)], original[size_t(i) - 1]))
            continue;   // moved with its neighbour already, or a duplicate
        if (!Same(original[size_t(i)], selected) || done[size_t(i)])
            continue;
        if (anyMoved && i != n - 1 && i != n - 2)
            continue;   // only the repeated closing point moves a second time
        shift(i);
        anyMoved = true;
        const bool nextFollowed = i + 1 < n && Same(original[size_t(i) + 1], original[size_t(i)]) && shift(i + 1);

        const int position = BezierPosition(types, n, i);
        if (position == 0) {
            // A node drags its handles: the first handle of a following Bezier and, for the end
            // node of a Bezier, its incoming second handle.
            if (i + 1 < n && IsBezier(types[i + 1]) && !nextFollowed)
                shift(i + 1);
            if (IsBezier(types[i]))
                shift(i - 1);
        } else if (position == 2) {
            const int node = i + 1;
            if (nextFollowed) {
                if (node + 1 < n && IsBezier(types[node + 1]))
                    shift(node + 1);
            } else if (link && node + 1 < n && IsBezier(types[node + 1])) {
                turn(node + 1, node, i);
            }
        } else {
            const int node = i - 1;
            if (link && node >= 1 && IsBezier(types[node]))
                turn(node - 1, node, i);
        }
    }

    for (PointF& c : click.points)
        if (Same(c, selected))
            c = Plus(c, delta);
}

// Closes both figures of a pair again when the item figure ends where it starts.
void CloseIfRing(Figure& item, Figure& click)
{
    if (item.Empty() || !Same(item.points.front(), item.points.back()))
        return;
    item.types.back() = BYTE(item.types.back() | PathPointTypeCloseSubpath);
    if (!click.Empty())
        click.types.back() = BYTE(click.types.back() | PathPointTypeCloseSubpath);
}

} // namespace

RectF CItem::MovePoints(PointF from, PointF to, bool dragging)
{
    GraphicsPath* itemPath = GetItemPath();
    WriteAppData().m_bDragging = dragging;
    if (itemPath == nullptr)
        return kEmptyRect;
    const bool controlMove =
        appData.GetPointEditPointType() == POINT_EDIT_CONTROL_POINTS || appData.GetTool() == TOOL_TRANSFORM;

    RectF extent = controlMove ? boundingBox.GetBounds(rotationAngle) : PathBounds(itemPath);
    AddAutoLabelRect(&extent);
    movedPoints.clear();

    const PointF delta(to.X - from.X, to.Y - from.Y);
    // Every pair works from the point as it was selected, so a control point shared by several
    // branches moves in all of them.
    const PointF selected = selectedPoint;
    std::vector<Figure> items = ReadFigures(itemPath);
    std::vector<Figure> clicks = ReadFigures(clickPath);
    bool controlPointMoved = false;
    for (size_t k = 0; k < items.size(); ++k) {
        Figure item = items[k];
        Figure click = k < clicks.size() ? clicks[k] : Figure();
        if (controlMove) {
            if (!MoveControlPoint(item, click, selected, to))
                continue;
            controlPointMoved = true;
        } else {
            MoveAllPoints(item, click, selected, delta, appData.m_pointEditSettings.LinkControls, movedPoints);
        }
        if (item.Count() < 2 || click.Count() < 2 || k >= clicks.size())
            continue;
        CloseIfRing(item, click);
        items[k] = item;
        clicks[k] = click;
    }
    if (controlMove) {
        if (controlPointMoved)
            selectedPoint = to;
    } else {
        selectedPoint = Plus(selectedPoint, delta);
    }

    // A move the paths cannot take whole leaves both as they were.
    WriteFiguresInStep(itemPath, &items, clickPath, &clicks);
    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);

    AddDirtyRect(extent, controlMove ? boundingBox.GetBounds(rotationAngle) : PathBounds(itemPath));
    AddAutoLabelRect(&extent);
    return Grown(extent, GetPenWidth() + 5.0);
}

RectF CItem::MoveSegment(PointF from, PointF to, bool dragging)
{
    if (appData.GetPointEditPointType() == POINT_EDIT_CONTROL_POINTS)
        return kEmptyRect;
    GraphicsPath* itemPath = GetItemPath();
    WriteAppData().m_bDragging = dragging;
    if (itemPath == nullptr)
        return kEmptyRect;
    const double margin = GetPenWidth() + 5.0;
    RectF extent = Grown(PathBounds(itemPath), margin);
    AddAutoLabelRect(&extent);
    movedPoints.clear();

    std::vector<Figure> items = ReadFigures(itemPath);
    std::vector<Figure> clicks = ReadFigures(clickPath);
    CSelectedSegment segment;
    segment.m_nStart = selectedSegmentStart;
    segment.m_nEnd = selectedSegmentEnd;
    if (selectedPointSubpath >= 0 && static_cast<size_t>(selectedPointSubpath) < items.size()) {
        const size_t k = static_cast<size_t>(selectedPointSubpath);
        const bool hasClick = k < clicks.size();
        GraphicsPath itemSubpath, clickSubpath;
        WriteFigure(&itemSubpath, items[k]);
        if (hasClick)
            WriteFigure(&clickSubpath, clicks[k]);
        MoveSegmentSubpath(&itemSubpath, &clickSubpath, segment, from, to, dragging);
        items[k] = ReadFigure(&itemSubpath);
        if (hasClick)
            clicks[k] = ReadFigure(&clickSubpath);
    }
    WriteFiguresInStep(itemPath, &items, clickPath, &clicks);

    PathsEdited();
    PreRenderItem(false, wxString(), kEmptyRect);

    AddAutoLabelRect(&extent);
    AddDirtyRect(extent, PathBounds(itemPath));
    return Grown(extent, margin);
}

void CItem::MoveSegmentSubpath(GraphicsPath* itemSubpath, GraphicsPath* clickSubpath, CSelectedSegment,
                               PointF from, PointF to, bool)
{
    Figure item = ReadFigure(itemSubpath);
    Figure click = ReadFigure(clickSubpath);
    const int n = item.Count();
    const int s = subpathSegmentStart, e = subpathSegmentEnd;
    // Indexes left from a longer path (a Factor change, an undo) are skipped.
    if (s < 0 || e >= n || e <= s)
        return;
    const PointF delta(to.X - from.X, to.Y - from.Y);
    const std::vector<PointF> original = item.points;
    auto record = [&](int j) {
        movedPoints.push_back(original[size_t(j)]);
        movedPoints.push_back(item.points[size_t(j)]);
    };

    // 1. The inner points move, and the control points on them.
    std::vector<char> clickMoved(click.points.size(), 0);
    for (int j = s + 1; j < e; ++j) {
        item.points[size_t(j)] = Plus(original[size_t(j)], delta);
        record(j);
        const bool pairAhead = j + 2 < n && Same(original[size_t(j) + 1], original[size_t(j)])
                               && !IsBezier(item.types[size_t(j) + 2]);
        const bool pairBehind = j >= 1 && Same(original[size_t(j) - 1], original[size_t(j)])
                                && !IsBezier(item.types[size_t(j) - 1]);
        const bool closingPair = j == n - 2 && Same(original[size_t(n) - 1], original[size_t(j)])
                                 && Kind(item.types[size_t(n) - 1]) == Kind(item.types[size_t(j)]);
        if (pairAhead || pairBehind || closingPair)
            continue;
        for (size_t c = 0; c < click.points.size(); ++c) {
            if (!clickMoved[c] && Same(click.points[c], original[size_t(j)])) {
                click.points[c] = Plus(click.points[c], delta);
                clickMoved[c] = 1;
            }
        }
    }

    // The selection follows a straight segment turned into a curve once the subpaths take it.
    int startShift = 0, endShift = 0;

    // 2. A straight segment becomes a Bezier with its handles at the thirds; a curve keeps its
    // neighbours smooth.
    if (appData.GetPointEditPointType() == POINT_EDIT_ALL_POINTS) {
        const bool link = appData.m_pointEditSettings.LinkControls;
        if (e - s < 2) {
            const PointF a = item.points[size_t(s)], b = item.points[size_t(e)];
            const PointF third1(a.X + (b.X - a.X) / 3.0f, a.Y + (b.Y - a.Y) / 3.0f);
            const PointF third2(a.X + 2.0f * (b.X - a.X) / 3.0f, a.Y + 2.0f * (b.Y - a.Y) / 3.0f);
            item.points.insert(item.points.begin() + s + 1, {third1, third2});
            item.types.insert(item.types.begin() + s + 1, {BYTE(PathPointTypeBezier), BYTE(PathPointTypeBezier)});
            item.types[size_t(s) + 3] = WithKind(item.types[size_t(s) + 3], PathPointTypeBezier);
            if (s > 0 && Same(item.points[size_t(s)], item.points[size_t(s) - 1]) && IsBezier(item.types[size_t(s)])
                && IsBezier(item.types[size_t(s) - 1])) {
                startShift = -1;
                endShift = 1;
            } else {
                endShift = 2;
            }
        } else if (link) {
            if (e + 1 < n && IsBezier(item.types[size_t(e) + 1])) {
                item.points[size_t(e) + 1] = TurnHandle(item.points[size_t(e)], original[size_t(e) - 1],
                                                        item.points[size_t(e) - 1], original[size_t(e) + 1]);
                record(e + 1);
            }
            if (s > 0 && IsBezier(item.types[size_t(s) - 1]) && !IsLine(item.types[size_t(s)])) {
                item.points[size_t(s) - 1] = TurnHandle(item.points[size_t(s)], original[size_t(s) + 1],
                                                        item.points[size_t(s) + 1], original[size_t(s) - 1]);
                record(s - 1);
            }
        }
    }

    // 3. Both subpaths replaced when they keep at least two points, and only both together.
    if (item.Count() < 2 || click.Count() < 2)
        return;
    CloseIfRing(item, click);
    GraphicsPath newItem(itemSubpath->GetFillMode()), newClick(clickSubpath->GetFillMode());
    if (!BuildFigures({item}, itemSubpath->GetFillMode(), newItem)
        || !BuildFigures({click}, clickSubpath->GetFillMode(), newClick))
        return;
    WriteFigure(itemSubpath, item);
    WriteFigure(clickSubpath, click);
    subpathSegmentStart += startShift;
    selectedSegmentStart += startShift;
    subpathSegmentEnd += endShift;
    selectedSegmentEnd += endShift;
}

void CItem::MoveBezier(PointF point)
{
    const PointF& first = bezierPoints[0];
    if (first.X == -1.0f || first.Y == -1.0f)
        return;
    const PointF end = bezierPoints[3];
    bezierPoints[1] = point;
    bezierPoints[2] = PointF(2.0f * end.X - point.X, 2.0f * end.Y - point.Y);
}
