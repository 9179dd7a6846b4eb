// CItem: the bounds family and the perimeter paths (offset outlines, holes, widened open paths
// with one width per subpath, wall columns).
#include <cmath>

#include "items/core/Item.h"
#include "properties/dungeon/WallProperties.h"

using namespace Gdiplus;

namespace {

// A rectangle of zero size stands for "no bounds"; callers test the width and height rather than a
// separate flag.
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The area of the bounding box, not of the shape. That is enough to order two nested loops, which
// is what the perimeter code uses it for.
double BoundsArea(GraphicsPath* path)
{
    RectF b;
    path->GetBounds(&b);
    return static_cast<double>(b.Width) * b.Height;
}

} // namespace

// This default has no extent. PointFollow and PointFollowComplex first ask whether these bounds
// contain the point, so with an empty rectangle they find nothing.
RectF CItem::GetBounds(bool)
{
    return kEmptyRect;
}

RectF CItem::GetTightBounds(bool unrotated)
{
    // Items of the point kind go by GetBounds, except buildings, which are measured by their path
    // like the other kinds.
    if (pathType == PATH_KIND_POINT && itemType != ITEM_BUILDING)
        return GetBounds(unrotated);
    GraphicsPath* path = GetItemPath();
    if (path == nullptr)
        return kEmptyRect;
    // The flattened path's bounds (turned back about the centroid when asked), as the plain bounds
    // measure them: an item whose plain bounds are of its own path measures it once.
    return FlatPathBounds(path, unrotated);
}

// Works from the stored boundingBox, not from the path, so that box must be recomputed after a
// geometry change, as Merge does.
RectF CItem::GetRotatedBounds()
{
    return boundingBox.GetBounds(rotationAngle);
}

RectF CItem::GetBoundsWithDangle()
{
    return GetBounds(false);
}

RectF CItem::GetDangle()
{
    return kEmptyRect;
}

// A width of 0 also switches behaviour in MergeOpenPath: crossings are then not snapped to the
// ends of this item's lines.
double CItem::GetPenWidth()
{
    return 0.0;
}

// An empty list means that no subpath has a width of its own, and users of the list fall back to
// the pen width.
std::vector<int> CItem::GetPathStartWidths()
{
    return {};
}

std::vector<int> CItem::GetPathEndWidths()
{
    return {};
}

// These defaults drop the lists, so the merging and branch code can call them without asking
// whether the item keeps widths.
void CItem::SetPathStartWidths(std::vector<int>) {}
void CItem::SetPathEndWidths(std::vector<int>) {}

bool CItem::IsDoorWide()
{
    return false;
}

RectF CItem::GetPreviewBounds(bool remeasure)
{
    // The drawing goes to a throwaway one-pixel bitmap; it is made for the sake of previewBounds,
    // which is read right after.
    if (remeasure) {
        Bitmap bitmap(1, 1, PixelFormat32bppARGB);
        Graphics graphics(&bitmap);
        Draw(&graphics, true, false, 1.0);
    }
    RectF r = previewBounds;
    // An empty extent is returned without the margin, which would otherwise turn it into a visible
    // box. A flat line, with only one side 0, still gets it.
    if (r.Width == 0.0f && r.Height == 0.0f)
        return r;
    // With a content scale of 1 and a pen width of 4 the margin is 18, so a 100 by 50 extent
    // becomes 136 by 86.
    const REAL e = static_cast<REAL>(10.0 * appData.GetContentScale() + 2.0 * GetPenWidth());
    return RectF(r.X - e, r.Y - e, r.Width + 2 * e, r.Height + 2 * e);
}

// Appends the whole item path whatever kind is asked for, and keeps what out already holds.
void CItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    GraphicsPath* path = GetItemPath();
    if (out != nullptr && path != nullptr)
        out->AddPath(path, FALSE);
}

// Cuts a path into one new GraphicsPath per figure, with holes running parallel to subpaths. The
// caller owns the paths and must delete them; clearing the vector at the start does not free
// earlier ones.
void CItem::SplitSubpaths(GraphicsPath* path, std::vector<GraphicsPath*>& subpaths, std::vector<bool>& holes)
{
    subpaths.clear();
    holes.clear();
    if (path == nullptr)
        return;
    const int count = path->GetPointCount();
    if (count <= 0)
        return;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    path->GetPathTypes(types.data(), count);
    int start = 0;
    // Runs one step past the last point so that the final figure is closed off too. With starts at
    // 0 and 3 and a count of 5, the figures are points 0 to 2 and 3 to 4. Testing i == count first
    // keeps types[count] from being read.
    for (int i = 1; i <= count; ++i) {
        if (i == count || (types[static_cast<size_t>(i)] & PathPointTypePathTypeMask) == PathPointTypeStart) {
            std::vector<BYTE> figureTypes(types.begin() + start, types.begin() + i);
            figureTypes[0] = static_cast<BYTE>((figureTypes[0] & ~PathPointTypePathTypeMask) | PathPointTypeStart);
            subpaths.push_back(new GraphicsPath(points.data() + start, figureTypes.data(), i - start,
                                                path->GetFillMode()));
            start = i;
        }
    }
    // A figure is a hole when its last point lies inside an odd number of the other figures. A
    // point beyond a figure's bounds (grown by a pixel) cannot lie inside it: the bounds screen
    // out most fill tests of outlines with many figures.
    holes.assign(subpaths.size(), false);
    std::vector<RectF> bounds(subpaths.size());
    for (size_t i = 0; i < subpaths.size(); ++i) {
        subpaths[i]->GetBounds(&bounds[i]);
        bounds[i].Inflate(1.0f, 1.0f);
    }
    for (size_t i = 0; i < subpaths.size(); ++i) {
        PointF last;
        subpaths[i]->GetLastPoint(&last);
        // Nesting depth decides: in three nested rings the outermost counts 0, the middle one 1
        // and is a hole, the innermost 2 and is filled again. One point speaks for the whole
        // figure, which presumes figures that do not cross.
        int inside = 0;
        for (size_t j = 0; j < subpaths.size(); ++j)
            if (j != i && bounds[j].Contains(last) && subpaths[j]->IsVisible(last))
                ++inside;
        holes[i] = (inside % 2) == 1;
    }
}

// Strokes each figure with the pen and picks the stroke's inner or outer edge as the perimeter.
// The path is split into copies before out is reset, so both may be the same object.
void CItem::GetPerimeterPathFromPath(GraphicsPath* path, GraphicsPath* out, PerimeterPath kind, double penWidth,
                                     FigureAddition addToFigure, void* context)
{
    if (out == nullptr)
        return;
    std::vector<GraphicsPath*> subpaths;
    std::vector<bool> holes;
    SplitSubpaths(path, subpaths, holes);
    Pen pen(Color(255, 255, 0, 0), static_cast<REAL>(penWidth));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapFlat);
    out->Reset();
    for (size_t i = 0; i < subpaths.size(); ++i) {
        GraphicsPath* widened = subpaths[i];
        // Widen replaces the figure's points in place; widened is the same object as subpaths[i]
        // and is deleted through it at the end of the pass.
        Widen(widened, &pen, false, 0.25);
        // The callback runs between widening and union, so whatever it adds to the figure is
        // merged into the same outline.
        if (addToFigure != nullptr)
            addToFigure(context, widened, i);
        UnionAll(widened, 0.25, ClipperLib::pftPositive, false);
        std::vector<GraphicsPath*> loops;
        std::vector<bool> unused;
        SplitSubpaths(widened, loops, unused);
        // A stroked closed figure normally leaves two loops, its two edges. With fewer, the
        // subpath adds nothing to out, whichever kind is asked for.
        if (loops.size() >= 2) {
            GraphicsPath* first = loops[0];
            GraphicsPath* second = loops[1];
            // A 100 by 100 square with a pen of 10 gives loops of 110 and 90 a side, so 12100
            // against 8100; the 90 loop is the inner one, unless the square is a hole.
            const bool firstSmaller = BoundsArea(first) < BoundsArea(second);
            GraphicsPath* smaller = firstSmaller ? first : second;
            GraphicsPath* larger = firstSmaller ? second : first;
            // For an outer boundary the smaller loop lies inside the filled area; for a hole the
            // larger one does.
            GraphicsPath* inner = holes[i] ? larger : smaller;
            GraphicsPath* outer = holes[i] ? smaller : larger;
            if (kind == PERIMETER_INNER) {
                out->AddPath(inner, FALSE);
            } else if (kind == PERIMETER_OUTER) {
                out->AddPath(outer, FALSE);
            } else if (kind == PERIMETER_BOTH) {
                out->AddPath(inner, FALSE);
                out->AddPath(outer, FALSE);
            }
        }
        // AddPath copies the points, so the loops can be freed once they are added.
        for (GraphicsPath* loop : loops)
            delete loop;
        delete subpaths[i];
    }
}

// Without a pen width nothing is offset: the inner perimeter is the holes, the outer one the
// remaining figures, both is everything.
void CItem::GetPerimeterPathFromPath(GraphicsPath* path, GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr)
        return;
    std::vector<GraphicsPath*> subpaths;
    std::vector<bool> holes;
    SplitSubpaths(path, subpaths, holes);
    out->Reset();
    for (size_t i = 0; i < subpaths.size(); ++i) {
        const bool take = (kind == PERIMETER_INNER && holes[i]) || (kind == PERIMETER_OUTER && !holes[i])
                          || kind == PERIMETER_BOTH;
        if (take)
            out->AddPath(subpaths[i], FALSE);
        delete subpaths[i];
    }
}

void CItem::GetPerimeterPathOpenPathMultiWidth(GraphicsPath* out, PerimeterPath, std::vector<int> widths, Pen* pen)
{
    GraphicsPath* path = GetItemPath();
    if (out == nullptr || path == nullptr || pen == nullptr)
        return;
    std::vector<GraphicsPath*> subpaths;
    std::vector<bool> holes;
    SplitSubpaths(path, subpaths, holes);
    // Width lists read from files can be shorter than the subpaths: the last width carries on,
    // and an empty list leaves the pen's own width.
    const REAL penWidth = pen->GetWidth();
    for (size_t i = 0; i < subpaths.size(); ++i) {
        GraphicsPath* subpath = subpaths[i];
        if (subpath->GetPointCount() > 0) {
            REAL width = penWidth;
            if (i < widths.size())
                width = static_cast<REAL>(widths[i]);
            else if (!widths.empty())
                width = static_cast<REAL>(widths.back());
            // For widths 4 and 8 on three subpaths, the pen is set to 4, 8 and 8.
            pen->SetWidth(width);
            Widen(subpath, pen, false, 0.25);
            out->AddPath(subpath, FALSE);
        }
        delete subpath;
    }
    // The pen belongs to the caller and gets its own width back.
    pen->SetWidth(penWidth);
}

void CItem::GetPerimeterPathOpenPathMultiWidth(GraphicsPath* out, PerimeterPath kind, std::vector<int> startWidths,
                                               std::vector<int>, Pen* pen)
{
    if (out == nullptr)
        return;
    GetPerimeterPathOpenPathMultiWidth(out, kind, startWidths, pen);
    // The union takes in all of out, including figures it held before the call. Only the start
    // widths shape the result.
    UnionAll(out, 0.25, ClipperLib::pftPositive, false);
}

// The nodes may be a part of a larger path: firstSubpath is the place of their first figure in
// angles, so with 2 the second figure uses entry 3.
void CItem::GetWallNotches(GraphicsPath* out, GraphicsPath* nodes, std::vector<std::vector<double>>* angles,
                           CWallProperties wall, double scale, int firstSubpath)
{
    if (out == nullptr || nodes == nullptr || !wall.m_showNotches)
        return;
    std::vector<GraphicsPath*> subpaths;
    std::vector<bool> holes;
    SplitSubpaths(nodes, subpaths, holes);
    // One list is handed to every subpath's call, so points recorded for one are known to the
    // next.
    std::vector<PointF> used;
    const int thickness = static_cast<int>(wall.GetTotalSize());
    for (size_t i = 0; i < subpaths.size(); ++i) {
        // Added in long long so that the sum cannot overflow an int; an index outside angles skips
        // the subpath, which is still deleted.
        const long long index = static_cast<long long>(firstSubpath) + static_cast<long long>(i);
        if (angles != nullptr && index >= 0 && index < static_cast<long long>(angles->size()))
            GetWallNotchesSubPath(out, subpaths[i], &(*angles)[static_cast<size_t>(index)], &used, wall, scale,
                                  thickness);
        delete subpaths[i];
    }
}
