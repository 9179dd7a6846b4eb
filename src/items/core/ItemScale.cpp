// CItem: the transform tool's drag (move, rotate handle, scale handles), applying a matrix, the
// rotation angle, and the item-level queries of box selection, selection drawing and snapping.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Angles.h"
#include "items/core/DirtyRect.h"
#include "items/core/Item.h"

using namespace Gdiplus;

namespace {

const PointF kUnsetPoint(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The bounds of the path's points, its curves' control points among them; false without points
// or with one not finite.
bool PointsBounds(const GraphicsPath& path, RectF& bounds)
{
    const INT count = path.GetPointCount();
    if (count <= 0)
        return false;
    std::vector<PointF> points(static_cast<size_t>(count));
    path.GetPathPoints(points.data(), count);
    float left = points[0].X, top = points[0].Y, right = left, bottom = top;
    for (const PointF& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    bounds = RectF(left, top, right - left, bottom - top);
    return true;
}
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);

// A box narrower or shorter than this is not scaled further down on that axis.
constexpr double kMinScaledSize = 2.0;

// How a scale handle reads the drag. Each factor is the drag along its axis over the box's size,
// taken towards the handle's side (+1: to - from, -1: from - to). Edge handles scale one axis
// unless the aspect is kept. The anchor is the corner (index in the box's corner list: top-left,
// top-right, bottom-right, bottom-left) that stays in place.
struct HandleRule {
    int xSign;
    int ySign;
    bool scalesX;
    bool scalesY;
    int anchor;
};

const HandleRule kHandleRules[8] = {
    {-1, -1, true, true, 2},    // 0 top-left
    {+1, -1, false, true, 3},   // 1 top
    {+1, -1, true, true, 3},    // 2 top-right
    {-1, +1, true, false, 1},   // 3 left
    {+1, +1, true, false, 0},   // 4 right
    {-1, +1, true, true, 1},    // 5 bottom-left
    {+1, +1, false, true, 0},   // 6 bottom
    {+1, +1, true, true, 0},    // 7 bottom-right
};

// The handle that continues a drag that passed the opposite side (factor -1 or less).
ScaleType MirroredHandle(ScaleType handle, bool flippedX, bool flippedY)
{
    switch (handle) {
    case SCALE_TOP_LEFT:
    case SCALE_TOP_RIGHT:
    case SCALE_BOTTOM_LEFT:
    case SCALE_BOTTOM_RIGHT:
        if (flippedX && flippedY) {
            static const ScaleType both[8] = {SCALE_BOTTOM_RIGHT, SCALE_TOP, SCALE_BOTTOM_LEFT, SCALE_LEFT,
                                              SCALE_RIGHT, SCALE_TOP_RIGHT, SCALE_BOTTOM, SCALE_TOP_LEFT};
            return both[handle];
        }
        if (flippedX) {
            static const ScaleType acrossX[8] = {SCALE_TOP_RIGHT, SCALE_TOP, SCALE_TOP_LEFT, SCALE_LEFT,
                                                 SCALE_RIGHT, SCALE_BOTTOM_RIGHT, SCALE_BOTTOM, SCALE_BOTTOM_LEFT};
            return acrossX[handle];
        }
        if (flippedY) {
            static const ScaleType acrossY[8] = {SCALE_BOTTOM_LEFT, SCALE_TOP, SCALE_BOTTOM_RIGHT, SCALE_LEFT,
                                                 SCALE_RIGHT, SCALE_TOP_LEFT, SCALE_BOTTOM, SCALE_TOP_RIGHT};
            return acrossY[handle];
        }
        return handle;
    case SCALE_TOP:
        return flippedY ? SCALE_BOTTOM : handle;
    case SCALE_BOTTOM:
        return flippedY ? SCALE_TOP : handle;
    case SCALE_LEFT:
        return flippedX ? SCALE_RIGHT : handle;
    case SCALE_RIGHT:
        return flippedX ? SCALE_LEFT : handle;
    default:
        return handle;
    }
}

// Whether the matrix only translates.
bool IsTranslation(Matrix* matrix)
{
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    return e[0] == 1.0f && e[1] == 0.0f && e[2] == 0.0f && e[3] == 1.0f;
}

// A turn by degrees about the centre.
void RotateAbout(Matrix& matrix, const PointF& centre, double degrees)
{
    matrix.Translate(centre.X, centre.Y);
    matrix.Rotate(static_cast<REAL>(degrees));
    matrix.Translate(-centre.X, -centre.Y);
}

bool IsFinitePoint(const PointF& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// The drag along one axis over the box's size; 0 for a size that cannot divide (a box without
// width or height), so the size test below keeps that axis as it is.
double AxisFactor(double drag, double size)
{
    if (!(size > 0.0) || !std::isfinite(size))
        return 0.0;
    const double factor = drag / size;
    return std::isfinite(factor) ? factor : 0.0;
}

// The zoom of the application's current view (1.0 without a main window or for a zoom that
// cannot divide).
double CurrentViewZoom()
{
    const double zoom = GlobalGetZoomLevel();
    return std::isfinite(zoom) && zoom > 0.0 ? zoom : 1.0;
}

} // namespace

// ---------------------------------------------------------------- the transform tool's drag

RectF CItem::ProcessTransformTool(PointF from, PointF to, bool keepProportions, bool dragging,
                                  bool /*withItem*/, CItem* /*item*/)
{
    if (selectedSegment != -1)
        return kEmptyRect;
    if (scaleType == SCALE_NONE) {
        if (rotateHandleHeld)
            return Rotate(from, to, dragging);
        Matrix move;
        move.Translate(to.X - from.X, to.Y - from.Y);
        return Transform(&move, false);
    }
    return Scale(from, to, keepProportions, dragging, false);
}

RectF CItem::ProcessTransformTool(PointF from, PointF to, bool keepProportions, bool dragging, bool,
                                  bool, CItem* item)
{
    return ProcessTransformTool(from, to, keepProportions, dragging, item != nullptr, item);
}

RectF CItem::Scale(PointF from, PointF to, bool keepProportions, bool dragging, bool withChildren)
{
    RectF old = boundingBox.GetBounds(rotationAngle);
    AddAutoLabelRect(&old);
    WriteAppData().m_bDragging = dragging;
    if (!IsFinitePoint(from) || !IsFinitePoint(to))
        return kEmptyRect;

    // Every step goes through the four-argument Transform so that kinds with parts of their own
    // move them along; the scaling form lets features and labels scale their sizes.
    auto apply = [this, withChildren](Matrix* matrix, bool preRender) {
        Transform(matrix, withChildren, preRender, true);
    };

    const double angle = rotationAngle;
    const PointF c = FindCentroid(nullptr);
    std::vector<PointF> before;
    boundingBox.GetCorners(&before, angle);

    // Into the item's unrotated frame, where the handles lie on the axes.
    Matrix unrotate;
    RotateAbout(unrotate, c, -angle);
    apply(&unrotate, false);
    const RectF box = boundingBox.GetBounds(0.0);
    const double w = box.Width, h = box.Height;
    PointF drag[2] = {from, to};
    unrotate.TransformPoints(drag, 2);
    const double dx = static_cast<double>(drag[1].X) - drag[0].X;
    const double dy = static_cast<double>(drag[1].Y) - drag[0].Y;

    double sx = 0.0, sy = 0.0;
    int anchor = 0;
    if (scaleType >= SCALE_TOP_LEFT && scaleType < SCALE_NONE) {
        const HandleRule& rule = kHandleRules[scaleType];
        sx = AxisFactor(rule.xSign * dx, w);
        sy = AxisFactor(rule.ySign * dy, h);
        anchor = rule.anchor;
        if (keepProportions) {
            // The larger magnitude, with its sign, on both axes.
            const double larger = std::fabs(sx) >= std::fabs(sy) ? sx : sy;
            sx = sy = larger;
        } else {
            if (!rule.scalesX)
                sx = 0.0;
            if (!rule.scalesY)
                sy = 0.0;
        }
    }

    // A drag past the opposite side continues from the mirrored handle.
    scaleType = MirroredHandle(scaleType, sx <= -1.0, sy <= -1.0);

    // No axis shrinks below the minimum size (a factor that would flip it counts as too small).
    const bool tooNarrow = w * (1.0 + sx) < kMinScaledSize;
    const bool tooShort = h * (1.0 + sy) < kMinScaledSize;
    if (tooNarrow && tooShort) {
        Matrix back;
        RotateAbout(back, c, angle);
        apply(&back, false);
        return old;
    }
    if (tooNarrow)
        sx = 0.0;
    if (tooShort)
        sy = 0.0;

    Matrix scale(static_cast<REAL>(1.0 + sx), 0.0f, 0.0f, static_cast<REAL>(1.0 + sy), 0.0f, 0.0f);
    apply(&scale, false);
    const PointF c2 = FindCentroid(nullptr);
    Matrix rotate;
    RotateAbout(rotate, c2, angle);
    apply(&rotate, false);

    // The anchor corner goes back where it was.
    std::vector<PointF> after;
    boundingBox.GetCorners(&after, angle);
    Matrix move;
    move.Translate(before[static_cast<size_t>(anchor)].X - after[static_cast<size_t>(anchor)].X,
                   before[static_cast<size_t>(anchor)].Y - after[static_cast<size_t>(anchor)].Y);
    apply(&move, true);

    RectF dirty = old;
    AddDirtyRect(dirty, boundingBox.GetBounds(angle));
    AddAutoLabelRect(&dirty);
    RecomputeBoundingBox();
    return dirty;
}

// ---------------------------------------------------------------- applying a matrix

RectF CItem::Transform(Matrix* matrix, bool preRender)
{
    if (matrix == nullptr)
        return kEmptyRect;
    // The picture stands in the item's bounds, whose corner is cut toward zero: past the map's
    // left or top edge it reaches up to a pixel further right or down than the exact box, before
    // the move and after it.
    const bool pictured = renderBitmap != nullptr && *renderBitmap != nullptr;
    const auto pictureBox = [pictured](RectF box) {
        if (pictured && box.X < 0.0f)
            box.Width += 1.0f;
        if (pictured && box.Y < 0.0f)
            box.Height += 1.0f;
        return box;
    };
    RectF dirty = pictureBox(boundingBox.GetBounds(rotationAngle));
    AddAutoLabelRect(&dirty);
    if (GraphicsPath* path = GetItemPath()) {
        path->Transform(matrix);
        if (clickPath != nullptr)
            clickPath->Transform(matrix);
        if (!IsTranslation(matrix)) {
            cachedBounds = kStaleBounds;
            geometryDirty = true;
        } else if (cachedBounds.X != -1.0f && cachedBounds.Y != -1.0f) {
            // A move keeps the cached bitmap: only its place changes.
            REAL e[6] = {1, 0, 0, 1, 0, 0};
            matrix->GetElements(e);
            cachedBounds.Offset(e[4], e[5]);
        }
        boundingBox.Transform(matrix);
        if (preRender)
            PreRenderItem(false, wxString(), kEmptyRect);
    }
    AddDirtyRect(dirty, pictureBox(boundingBox.GetBounds(rotationAngle)));
    AddAutoLabelRect(&dirty);
    return dirty;
}

RectF CItem::Transform(Matrix* matrix, bool /*withChildren*/, bool preRender, bool withScale)
{
    if (withScale)
        return TransformWithScale(matrix, preRender);
    return Transform(matrix, preRender);
}

RectF CItem::TransformChildren(Matrix*, bool, bool)
{
    return kEmptyRect;
}

RectF CItem::TransformWithScale(Matrix* matrix, bool render)
{
    return Transform(matrix, render);
}

// ---------------------------------------------------------------- rotation angle

void CItem::SetRotationAngle(double angle)
{
    rotationAngle = NormalizeAngle(angle);
    RecomputeBoundingBox();
}

// ---------------------------------------------------------------- selection queries

namespace {

// Whether the region meets the rectangle. A rectangle holding the whole region (a band over a
// big map holds most of what it selects) meets it unless the region is empty, which is answered
// without cutting the region by the rectangle.
bool RegionMeetsRect(const Region& region, const RectF& rect)
{
    RectF inside;
    if (region.GetBounds(&inside, nullptr) == Ok && std::isfinite(rect.X) && std::isfinite(rect.Y) &&
        std::isfinite(rect.Width) && std::isfinite(rect.Height) && rect.Width > 0 && rect.Height > 0 &&
        rect.X + 1.0f < inside.X && rect.Y + 1.0f < inside.Y &&
        inside.X + inside.Width + 1.0f < rect.X + rect.Width && inside.Y + inside.Height + 1.0f < rect.Y + rect.Height)
        return region.IsEmpty(nullptr) == FALSE;
    return region.IsVisible(rect) != FALSE;
}

// Where a box that holds all of a shape lies against the selection's rectangle, with a margin
// for the rounding of the shape's region: clear of it (the shape meets none of it), wholly
// inside it (the shape meets it unless it covers nothing), or across its edge (only the shape
// itself can tell).
enum class BoxPlace { Clear, Inside, Across };

BoxPlace PlaceOfBox(RectF box, const RectF& rect)
{
    const auto plain = [](const RectF& r) {
        return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height) &&
               r.Width >= 0.0f && r.Height >= 0.0f;
    };
    if (!plain(box) || !plain(rect))
        return BoxPlace::Across;
    if (rect.X + 1.0f < box.X && rect.Y + 1.0f < box.Y && box.X + box.Width + 1.0f < rect.X + rect.Width &&
        box.Y + box.Height + 1.0f < rect.Y + rect.Height)
        return BoxPlace::Inside;
    box.Inflate(2.0f, 2.0f);
    return RectsIntersect(rect, box) ? BoxPlace::Across : BoxPlace::Clear;
}

// Whether the outline's region (a closed item's, a line's drawn band) covers some pixels, told
// cheaply when it can be: for
// straight lines alone, a point well clear of every edge (the mean of the first figure's
// corners) that the region holds by its own fill rule is inside an area of it. Otherwise the
// region is measured in full.
bool OutlineCoversSomething(const GraphicsPath& path, const Region& region)
{
    const INT count = path.GetPointCount();
    if (count >= 3) {
        std::vector<PointF> points(static_cast<size_t>(count));
        std::vector<BYTE> types(static_cast<size_t>(count));
        if (path.GetPathPoints(points.data(), count) == Ok && path.GetPathTypes(types.data(), count) == Ok) {
            bool lines = true;
            for (BYTE type : types)
                lines = lines && (type & PathPointTypePathTypeMask) != PathPointTypeBezier;
            // the first figure's corners, as the region reads figures: a start point or a closed
            // figure's end begins a new one
            size_t end = 1;
            while (end < points.size() && (types[end] & PathPointTypePathTypeMask) != PathPointTypeStart &&
                   (types[end - 1] & PathPointTypeCloseSubpath) == 0)
                ++end;
            double x = 0.0, y = 0.0;
            for (size_t i = 0; i < end; ++i) {
                x += points[i].X;
                y += points[i].Y;
            }
            x /= double(end);
            y /= double(end);
            // every edge, each figure closed, farther from the point than the region's rounding
            const auto clear = [&](const PointF& a, const PointF& b) {
                const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, length = dx * dx + dy * dy;
                double t = length > 0.0 ? ((x - a.X) * dx + (y - a.Y) * dy) / length : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double ex = a.X + t * dx - x, ey = a.Y + t * dy - y;
                return ex * ex + ey * ey > 0.01 * 0.01;
            };
            bool away = lines && end >= 3 && std::isfinite(x) && std::isfinite(y);
            for (size_t start = 0; away && start < points.size();) {
                size_t last = start;
                while (last + 1 < points.size() && (types[last + 1] & PathPointTypePathTypeMask) != PathPointTypeStart &&
                       (types[last] & PathPointTypeCloseSubpath) == 0)
                    ++last;
                for (size_t i = start; away && i < last; ++i)
                    away = clear(points[i], points[i + 1]);
                away = away && clear(points[last], points[start]);
                start = last + 1;
            }
            if (away && region.IsVisible(PointF(REAL(x), REAL(y))) != FALSE)
                return true;
        }
    }
    return region.IsEmpty(nullptr) == FALSE;
}

} // namespace

bool CItem::Intersects(RectF rect)
{
    // The shape's box is asked first; only a shape across the rectangle's edge is cut by it.
    if (pathType == PATH_KIND_POINT) {
        const RectF box = GetRotatedBounds();
        const BoxPlace place = PlaceOfBox(box, rect);
        if (place == BoxPlace::Clear)
            return false;
        Region region(box);
        return place == BoxPlace::Inside ? region.IsEmpty(nullptr) == FALSE : RegionMeetsRect(region, rect);
    }
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr)
        return false;
    if (pathType == PATH_KIND_CLOSED) {
        // The filled area lies within the bounds of the path's points (a curve within its control
        // points).
        RectF points;
        const BoxPlace place = PointsBounds(*itemPath, points) ? PlaceOfBox(points, rect) : BoxPlace::Across;
        if (place == BoxPlace::Clear)
            return false;
        Region region(itemPath);
        return place == BoxPlace::Inside ? OutlineCoversSomething(*itemPath, region) : RegionMeetsRect(region, rect);
    }
    if (!RectsIntersect(rect, GetRotatedBounds()))
        return false;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    RectF points;
    const BoxPlace place = PointsBounds(perimeter, points) ? PlaceOfBox(points, rect) : BoxPlace::Across;
    if (place == BoxPlace::Clear)
        return false;
    Region region(&perimeter);
    return place == BoxPlace::Inside ? OutlineCoversSomething(perimeter, region) : region.IsVisible(rect) != FALSE;
}

void CItem::GetSelectionPath(GraphicsPath* path)
{
    if (path == nullptr)
        return;
    if (pathType == PATH_KIND_POINT) {
        path->AddRectangle(GetBounds(false));
        return;
    }
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr)
        return;
    if (pathType == PATH_KIND_CLOSED) {
        path->AddPath(itemPath, FALSE);
        return;
    }
    // Short subpaths get an area from a 20-unit band; all are gathered, connected, into one path.
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    SplitSubpaths(itemPath, figures, holes);
    Pen pen(Color(255, 0, 0, 0), 20.0f);
    GraphicsPath gathered;
    for (GraphicsPath* figure : figures) {
        const int count = figure->GetPointCount();
        if (count >= 1 && count <= 24)
            Widen(figure, &pen, false, 0.25);
        gathered.AddPath(figure, TRUE);
        delete figure;
    }
    path->AddPath(&gathered, FALSE);
}

int CItem::GetSelectedPath(PointF point)
{
    GraphicsPath* path = GetItemPath();
    if (pathType != PATH_KIND_CLOSED || path == nullptr)
        return -1;
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    SplitSubpaths(path, figures, holes);
    int best = -1;
    double bestArea = 0.0;
    if (figures.size() >= 2) {
        for (size_t i = 0; i < figures.size(); ++i) {
            if (!figures[i]->IsVisible(point))
                continue;
            RectF b;
            figures[i]->GetBounds(&b);
            const double area = static_cast<double>(b.Width) * b.Height;
            // The smallest wins; on equal areas the earlier one.
            if (best == -1 || area < bestArea) {
                best = static_cast<int>(i);
                bestArea = area;
            }
        }
    }
    for (GraphicsPath* f : figures)
        delete f;
    return best;
}

bool CItem::OutlineContainsPointComplex(PointF p1, PointF p2)
{
    GraphicsPath* path = GetItemPath();
    if (path == nullptr)
        return false;
    // On the outer outline that holds p2 (0) or on an inner outline inside it (1); inside away
    // from every outline (3) and elsewhere (2) are no outline hit.
    const int kind = PathOutlineContainsPointComplex(path, p1, p2, 5.0 / CurrentViewZoom());
    return kind == FOLLOW_SAME_OUTLINE || kind == FOLLOW_OTHER_OUTLINE;
}

PointF CItem::GetCorePoint(PointF point)
{
    GraphicsPath* path = GetItemPath();
    if (path == nullptr)
        return kUnsetPoint;
    return GetPointAlongPath(path, point, pathType == PATH_KIND_CLOSED, GetPenWidth() + 5.0 / CurrentViewZoom());
}

PointF CItem::GetPerimeterPoint(PointF point)
{
    return GetCorePoint(point);
}
