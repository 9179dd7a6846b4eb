// CItem: rotation and flipping (about the centroid or a pivot, with the dirty rectangle),
// moving the points between two map projections, and drawing the cached bitmap.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/Angles.h"
#include "items/core/BaseProjection.h"
#include "items/core/CentroidMemo.h"
#include "items/core/Item.h"
#include "items/core/TrimmedPicture.h"

using namespace Gdiplus;

namespace {

// Whether any point of the path is a Bezier point (whatever flags it carries).
bool HasCurves(const GraphicsPath& path)
{
    const INT count = path.GetPointCount();
    if (count <= 0)
        return false;
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (path.GetPathTypes(types.data(), count) != Ok)
        return true;  // measured as before: flattened
    for (BYTE type : types)
        if ((type & PathPointTypePathTypeMask) == PathPointTypeBezier)
            return true;
    return false;
}

// The bounds of a path of lines (no Bezier point) from its points as they stand: the least and
// greatest coordinates, as the path's own bounds measure them, without the flattened copy those
// make. False for a path with a curve or without points (measured as before).
std::atomic<bool> measureLinesAsTheyStand{true};

bool LineBounds(const GraphicsPath& path, RectF& bounds)
{
    const INT count = path.GetPointCount();
    if (count <= 0)
        return false;
    // read into buffers the thread keeps (a long coastline's are let go)
    thread_local std::vector<BYTE> types;
    thread_local std::vector<PointF> points;
    types.resize(static_cast<size_t>(count));
    points.resize(static_cast<size_t>(count));
    bool lines = path.GetPathTypes(types.data(), count) == Ok && path.GetPathPoints(points.data(), count) == Ok;
    for (size_t i = 0; lines && i < types.size(); ++i)
        lines = (types[i] & PathPointTypePathTypeMask) != PathPointTypeBezier;
    if (lines) {
        REAL left = points[0].X, top = points[0].Y, right = left, bottom = top;
        for (const PointF& p : points) {
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X);
            bottom = std::max(bottom, p.Y);
        }
        bounds = RectF(left, top, right - left, bottom - top);
    }
    if (points.capacity() > 65536) {
        types = std::vector<BYTE>();
        points = std::vector<PointF>();
    }
    return lines;
}

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);
constexpr double kPi = 3.14159265358979323846;

// (min x, min y, max right - min x, max bottom - min y).
RectF PlainUnion(const RectF& a, const RectF& b)
{
    RectF out;
    RectF::Union(out, a, b);
    return out;
}

RectF Grown(RectF r)
{
    return RectF(r.X - 1.0f, r.Y - 1.0f, r.Width + 2.0f, r.Height + 2.0f);
}

// Points and types of a path (empty lists for none).
void ReadPath(GraphicsPath* path, std::vector<PointF>& points, std::vector<unsigned char>& types)
{
    points.clear();
    types.clear();
    if (path == nullptr)
        return;
    const int count = path->GetPointCount();
    if (count <= 0)
        return;
    points.resize(static_cast<size_t>(count));
    types.resize(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    path->GetPathTypes(types.data(), count);
}

// The path's points moved from one projection to the other through latitude and longitude;
// the fix operations of both projections may adjust the lists first.
void Reproject(GraphicsPath* path, CBaseProjection* from, CBaseProjection* to, bool clickPath,
               std::vector<PointF>& outPoints, std::vector<unsigned char>& outTypes)
{
    outPoints.clear();
    outTypes.clear();
    std::vector<PointF> points;
    std::vector<unsigned char> types;
    ReadPath(path, points, types);
    std::vector<double> latitudes, longitudes;
    auto reverseAll = [&]() {
        latitudes.clear();
        longitudes.clear();
        for (const PointF& p : points) {
            double lat = 0.0, lon = 0.0;
            from->Reverse(p, lat, lon);
            latitudes.push_back(lat);
            longitudes.push_back(lon);
        }
    };
    reverseAll();
    from->ReverseFixLatLong(&latitudes, &longitudes, &points, &types, clickPath);
    reverseAll();
    to->ForwardFixLatLong(&latitudes, &longitudes, &points, &types, clickPath);
    reverseAll();
    for (size_t i = 0; i < latitudes.size(); ++i) {
        outPoints.push_back(to->Forward(latitudes[i], longitudes[i]));
        // A fix operation that lengthened the point list without its types: the extra points
        // continue the figure as lines.
        if (i < types.size())
            outTypes.push_back(types[i]);
        else
            outTypes.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
    }
}

} // namespace

RectF CItem::GetDirtyRectangle()
{
    if (appData.GetTool() == TOOL_TRANSFORM)
        return Grown(boundingBox.GetBounds(rotationAngle));
    return GetBounds(false);
}

void CItem::RecomputeBoundingBox()
{
    boundingBox.Set(GetBounds(true), GetTightBounds(true), rotationAngle, FindCentroid(nullptr), GetPenWidth());
}

void CItem::MoveCentroidTo(PointF point)
{
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    move.Translate(point.X - c.X, point.Y - c.Y);
    Transform(&move, false);
}

RectF CItem::FlatPathBounds(GraphicsPath* path, bool unrotated)
{
    // A turned item's unrotated bounds depend on its centroid too: measured afresh every time.
    const bool memoable = !(unrotated && rotationAngle != 0.0);
    const std::uint64_t stamp = path->GetStamp();
    if (memoable)
        for (const FlatBoundsMemo& memo : flatBoundsMemo)
            if (memo.stamp == stamp)
                return memo.bounds;
    const RectF measured = MeasureFlatPathBounds(path, unrotated);
    if (memoable) {
        // The older entry makes way.
        flatBoundsMemo[1] = flatBoundsMemo[0];
        flatBoundsMemo[0] = FlatBoundsMemo{stamp, measured};
    }
    return measured;
}

void CItem::MeasureLinePathsAsTheyStand(bool on)
{
    measureLinesAsTheyStand.store(on, std::memory_order_relaxed);
}

RectF CItem::MeasureFlatPathBounds(GraphicsPath* path, bool unrotated)
{
    // Flattening leaves a path of lines alone: such a path is measured as it stands, and copied
    // only to be turned back.
    const bool turned = unrotated && rotationAngle != 0.0;
    RectF b;
    if (!turned && measureLinesAsTheyStand.load(std::memory_order_relaxed) && LineBounds(*path, b))
        return b;
    const bool curved = HasCurves(*path);
    GraphicsPath* measured = path;
    std::unique_ptr<GraphicsPath> copy;
    if (curved || turned) {
        copy.reset(path->Clone());
        measured = copy.get();
    }
    if (curved)
        copy->Flatten(nullptr, 0.25f);
    if (turned) {
        const PointF c = FindCentroid(nullptr);
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(-rotationAngle), c);
        copy->Transform(&turn);
    }
    measured->GetBounds(&b);
    return b;
}

void CItem::PathsEdited()
{
    ClearAutoLabelBounds();
    geometryDirty = true;
    cachedBounds = kStaleBounds;
    RecomputeBoundingBox();
}

RectF CItem::Rotate(PointF from, PointF to, bool dragging)
{
    WriteAppData().m_bDragging = dragging;
    const PointF c = FindCentroid(nullptr);
    const float a0 = std::atan2(from.Y - c.Y, from.X - c.X) * static_cast<float>(180.0 / kPi);
    const float a1 = std::atan2(to.Y - c.Y, to.X - c.X) * static_cast<float>(180.0 / kPi);
    double delta = static_cast<double>(a1) - static_cast<double>(a0);
    if (!std::isfinite(delta))
        return kEmptyRect;
    if (appData.m_bShiftDown) {
        // Shift turns in whole steps of 15 degrees, towards zero.
        if (std::fabs(delta) > 15.0)
            delta = 15.0 * std::trunc(delta / 15.0);
        else
            return kEmptyRect;
    }
    RectF dirty = Grown(boundingBox.GetBounds(rotationAngle));
    AddAutoLabelRect(&dirty);

    Matrix turn;
    turn.Translate(c.X, c.Y);
    turn.Rotate(static_cast<REAL>(delta));
    turn.Translate(-c.X, -c.Y);
    Transform(&turn, false);

    rotationAngle = NormalizeAngle(rotationAngle + delta);

    const PointF c2 = FindCentroid(nullptr);
    Matrix back;
    back.Translate(c.X - c2.X, c.Y - c2.Y);
    Transform(&back, true);

    dirty = PlainUnion(dirty, Grown(boundingBox.GetBounds(rotationAngle)));
    AddAutoLabelRect(&dirty);
    return dirty;
}

RectF CItem::Rotate(double degrees, PointF pivot, bool dragging, bool aroundPivot)
{
    RectF dirty = GetDirtyRectangle();
    AddAutoLabelRect(&dirty);
    WriteAppData().m_bDragging = dragging;

    // The turn taken as its equivalent in [0, 360): a huge angle turns by its remainder, a
    // non-finite one not at all.
    const double turnBy = NormalizeAngle(degrees);
    const PointF centre = aroundPivot ? pivot : FindCentroid(nullptr);
    Matrix turn;
    turn.Translate(centre.X, centre.Y);
    turn.Rotate(static_cast<REAL>(turnBy));
    turn.Translate(-centre.X, -centre.Y);
    Transform(&turn, true);

    rotationAngle = NormalizeAngle(rotationAngle + turnBy);

    dirty = PlainUnion(dirty, GetDirtyRectangle());
    AddAutoLabelRect(&dirty);
    return dirty;
}

RectF CItem::Flip(bool horizontal, bool vertical)
{
    const PointF c0 = FindCentroid(nullptr);
    // A selected item's box is drawn turned by its angle with the select tool too, and the
    // corners of a turned light's box lie well past the light's bounds: the turned box before
    // and after counts as well.
    const auto addTurnedBox = [this](RectF* dirty) {
        const RectF box = boundingBox.GetBounds(rotationAngle);
        if (selected && box.Width > 0.0f && box.Height > 0.0f)
            *dirty = PlainUnion(*dirty, Grown(box));
    };
    RectF dirty = GetDirtyRectangle();
    addTurnedBox(&dirty);
    AddAutoLabelRect(&dirty);

    Matrix mirror(horizontal ? -1.0f : 1.0f, 0.0f, 0.0f, vertical ? -1.0f : 1.0f, 0.0f, 0.0f);
    Transform(&mirror, false);

    // The mirror takes the centroid to its mirror image about the origin; moved back by exactly
    // that, the centroid stays c0. It is kept as the mirrored outline's centroid: measured
    // afresh, its approximation differs by a fraction of a pixel, and flipping back would mirror
    // about that other point, moving the item a little with every pair of flips.
    Matrix back;
    back.Translate(horizontal ? 2.0f * c0.X : 0.0f, vertical ? 2.0f * c0.Y : 0.0f);
    Transform(&back, true);
    GraphicsPath* path = GetItemPath();
    if (path != nullptr && path->GetPointCount() > 0) {
        const int kind = static_cast<int>(pathType);
        centroidmemo::Keep(centroidmemo::KeyOf(*path, kind), c0);
        centroidMemo[1] = centroidMemo[0];
        centroidMemo[0] = CentroidMemo{path->GetStamp(), kind, c0};
    }

    dirty = PlainUnion(dirty, GetBounds(false));
    AddAutoLabelRect(&dirty);
    RecomputeBoundingBox();
    addTurnedBox(&dirty);
    return dirty;
}

RectF CItem::Flip(bool horizontal, bool vertical, PointF pivot)
{
    const RectF before = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    move.Translate(horizontal ? 2.0f * (pivot.X - c.X) : 0.0f, vertical ? 2.0f * (pivot.Y - c.Y) : 0.0f);
    Transform(&move, false);
    return PlainUnion(before, Flip(horizontal, vertical));
}

void CItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    if (from != nullptr && to != nullptr) {
        std::vector<PointF> itemPoints, clickPoints;
        std::vector<unsigned char> itemTypes, clickTypes;
        GraphicsPath* itemPath = GetItemPath();
        Reproject(itemPath, from, to, false, itemPoints, itemTypes);
        Reproject(clickPath, from, to, true, clickPoints, clickTypes);
        if (itemPath != nullptr && !itemPoints.empty() && !clickPoints.empty()) {
            GraphicsPath newItem(itemPoints.data(), itemTypes.data(), static_cast<INT>(itemPoints.size()),
                                 FillModeAlternate);
            GraphicsPath newClick(clickPoints.data(), clickTypes.data(), static_cast<INT>(clickPoints.size()),
                                  FillModeAlternate);
            itemPath->Reset();
            itemPath->SetFillMode(FillModeAlternate);
            itemPath->AddPath(&newItem, FALSE);
            clickPath->Reset();
            clickPath->SetFillMode(FillModeAlternate);
            clickPath->AddPath(&newClick, FALSE);
        }
    }
    cachedBounds = kStaleBounds;
    geometryDirty = true;
    RecomputeBoundingBox();
}

namespace {

// Whether a + b is exact in double.
bool ExactSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb) == 0.0;
}

// Whether drawing at place (the whole picture's corner b plus the cut picture's offset at, as a
// float) under the graphics' transform gives the device place that the transform moved by b
// gives at at: so when the transform is a move by whole pixels at 1:1 and every sum on either
// way, the library's (in double) and place's own (in float), is exact.
bool SamePlaceWithoutTransform(const Graphics& graphics, const Matrix& world, const RectF& b, Point at,
                               PointF& place)
{
    const Unit unit = graphics.GetPageUnit();
    if ((unit != UnitPixel && unit != UnitDisplay) || graphics.GetPageScale() != 1.0f)
        return false;
    REAL m[6];
    if (world.GetElements(m) != Ok || m[0] != 1.0f || m[1] != 0.0f || m[2] != 0.0f || m[3] != 1.0f)
        return false;
    const double tx = m[4], ty = m[5], bx = b.X, by = b.Y, ax = at.X, ay = at.Y;
    constexpr double kFar = 16777216.0;  // 2^24: whole numbers exact in float
    for (double v : {tx, ty, bx, by})
        if (!(std::fabs(v) < kFar))
            return false;
    if (tx != std::floor(tx) || ty != std::floor(ty))
        return false;
    const double x = bx + ax, y = by + ay;
    if (static_cast<double>(static_cast<REAL>(x)) != x || static_cast<double>(static_cast<REAL>(y)) != y)
        return false;
    if (!ExactSum(bx, ax) || !ExactSum(by, ay) || !ExactSum(tx, bx) || !ExactSum(ty, by) ||
        !ExactSum(tx + bx, ax) || !ExactSum(ty + by, ay) || !ExactSum(tx, x) || !ExactSum(ty, y))
        return false;
    place = PointF(static_cast<REAL>(x), static_cast<REAL>(y));
    return true;
}

} // namespace

void CItem::RenderItem(Graphics* graphics)
{
    if (!visible || graphics == nullptr)
        return;
    const RectF b = GetBounds(false);
    // A picture kept through a move by whole pixels across the map's left or top edge stands a
    // pixel off in its box: drawn again (not while dragged, which draws the drag's look).
    if (renderBitmap != nullptr && *renderBitmap != nullptr && !appData.m_bDragging && PictureOffInItsBox(&b)) {
        delete *renderBitmap;
        *renderBitmap = nullptr;
    }
    if (renderBitmap == nullptr || *renderBitmap == nullptr) {
        cachedBounds = kStaleBounds;
        geometryDirty = true;
        PreRenderItem(false, wxString(), kEmptyRect);
    }
    if (renderBitmap == nullptr || *renderBitmap == nullptr)
        return;
    Bitmap* bitmap = *renderBitmap;
    const REAL w = static_cast<REAL>(bitmap->GetWidth());
    const REAL h = static_cast<REAL>(bitmap->GetHeight());
    const Point at = trimmedpicture::OffsetOf(bitmap);
    if (at.X == 0 && at.Y == 0) {
        graphics->DrawImage(bitmap, RectF(b.X, b.Y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        return;
    }
    // A cut picture where it lies in the whole one: the whole one's place, then its offset in
    // whole pixels, so that each pixel is drawn where, and as, the whole picture draws it.
    Matrix saved;
    graphics->GetTransform(&saved);
    // Under a move by whole pixels, where no sum of those places rounds, the cut picture's own
    // place is the same destination: drawn there without the two changes of transform (each of
    // which sets the clip again).
    PointF place;
    if (SamePlaceWithoutTransform(*graphics, saved, b, at, place)) {
        graphics->DrawImage(bitmap, RectF(place.X, place.Y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        return;
    }
    graphics->TranslateTransform(b.X, b.Y);
    graphics->DrawImage(bitmap, RectF(static_cast<REAL>(at.X), static_cast<REAL>(at.Y), w, h), 0.0f, 0.0f, w, h,
                        UnitPixel);
    graphics->SetTransform(&saved);
}
