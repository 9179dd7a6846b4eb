// The rotated box with its handles: geometry, hit tests, cursors and drawing.
#include "geometry/BoundingMagic.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include "archive/settings/AppTheme.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "geometry/XorGdi.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::REAL;

namespace {

const wchar_t* const kRotateHandleImage = L"/Item Hints/rotatehandle.png";
const wchar_t* const kRotateHandleHotImage = L"/Item Hints/rotatehandleHot.png";
const wchar_t* const kGroupedImage = L"/Item Hints/GroupedItem.png";
const wchar_t* const kLockedImage = L"/Item Hints/LockedItem.png";

// Read by Set alone, where it picks between the short ways (no matrix, or the thread's own matrix)
// and a fresh matrix per call. Relaxed order is enough, since no other data is published through
// the flag.
std::atomic<bool> shareMatrix{true};

// A zoom or UI scale that is not a positive finite number counts as 1.
double UsableScale(double value)
{
    // Zoom ends up as a divisor in the hit tests, so zero must not get through; NaN, infinities
    // and negative values fall back to 1 as well.
    return std::isfinite(value) && value > 0.0 ? value : 1.0;
}

// A non-finite angle counts as 0.
double UsableAngle(double degrees)
{
    return std::isfinite(degrees) ? degrees : 0.0;
}

double ToRadians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// (x, y) turned by the angle (radians), clockwise on the screen.
void Turn(double x, double y, double radians, double& outX, double& outY)
{
    // The y axis points down, so a positive angle turns clockwise on the screen: (1, 0) turned by
    // 90 degrees becomes (0, 1), which is below the origin.
    const double c = std::cos(radians), s = std::sin(radians);
    outX = x * c - y * s;
    outY = x * s + y * c;
}

// The eight handle points of a rectangle in handle order; halves in double.
void RectangleHandles(const RectF& r, PointF* out)
{
    // The order starts at the top left and runs clockwise, so corners have even indices and edge
    // middles odd ones; the drawing code relies on this. For the rectangle (10, 20, 100, 50),
    // handle 3 is (110, 45) and handle 7 is (10, 45).
    const double x = r.X, y = r.Y, w = r.Width, h = r.Height;
    const double xs[CBoundingMagic::HANDLE_COUNT] = {x, x + w / 2, x + w, x + w, x + w, x + w / 2, x, x};
    const double ys[CBoundingMagic::HANDLE_COUNT] = {y, y, y, y + h / 2, y + h, y + h, y + h, y + h / 2};
    for (int i = 0; i < CBoundingMagic::HANDLE_COUNT; ++i)
        out[i] = PointF(REAL(xs[i]), REAL(ys[i]));
}

// Distance from p to the segment a-b; a zero-length segment measures to a.
double DistanceToSegment(const PointF& p, const PointF& a, const PointF& b)
{
    const double bx = double(b.X) - a.X, by = double(b.Y) - a.Y;
    const double px = double(p.X) - a.X, py = double(p.Y) - a.Y;
    const double lengthSquared = bx * bx + by * by;
    // Written as a negated comparison so that a NaN length also leaves here, before the division.
    if (!(lengthSquared > 0.0))
        return std::hypot(px, py);
    // s is the place of p's foot on the segment, 0 at a and 1 at b. With a = (0, 0) and b = (10,
    // 0), p = (4, 3) gives s = 0.4 and distance 3, while p = (13, 4) gives s = 1.3, is past b, and
    // measures 5 to b itself.
    const double s = (bx * px + by * py) / lengthSquared;
    if (s < 0.0)
        return std::hypot(px, py);
    if (s > 1.0)
        return std::hypot(double(p.X) - b.X, double(p.Y) - b.Y);
    return std::hypot(px - s * bx, py - s * by);
}

// The path visibility test without a graphics. The library's own test works on a pixel mask,
// which is whole map units off here (a handle 13 screen pixels wide is under 2 map units at high
// zoom); the region of the path answers at sub-pixel precision.
bool IsInsidePath(const Gdiplus::GraphicsPath& path, const PointF& point)
{
    const Gdiplus::Region region(&path);
    return region.IsVisible(point) != 0;
}

PointF Add(const PointF& a, double x, double y)
{
    return PointF(REAL(a.X + x), REAL(a.Y + y));
}

// One outline: every segment with the base pen, then every segment with the dash pen.
void DrawOutline(Gdiplus::Graphics* graphics, Gdiplus::Pen& basePen, Gdiplus::Pen& dashPen,
                 const PointF (*segments)[2], int count)
{
    // The two passes must stay separate: drawn segment by segment, the white line of a later
    // segment would cover the dashes of an earlier one where they meet.
    for (int i = 0; i < count; ++i)
        graphics->DrawLine(&basePen, segments[i][0], segments[i][1]);
    for (int i = 0; i < count; ++i)
        graphics->DrawLine(&dashPen, segments[i][0], segments[i][1]);
}

} // namespace

// The box takes a serial at once but stays marked as not valid until Set has given it a geometry.
CBoundingMagic::CBoundingMagic()
    : m_serial(NextSerial()), m_penWidth(1.0), m_valid(false), m_cornerHandlesOnly(false), m_showScaleHandles(true),
      m_showRotateHandle(true)
{
}

// Each call in the process, from whatever box or thread, gets a different number, starting at 1.
// Set and Transform take a new one whenever they change the geometry, so a changed serial tells
// that the handles may have moved. Set may use up two, one of its own and one through Transform,
// so the steps between serials mean nothing.
std::uint64_t CBoundingMagic::NextSerial()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Acts on the whole process: later Set calls of every box, on every thread, follow the new value.
void CBoundingMagic::ShareMatrix(bool on)
{
    shareMatrix.store(on, std::memory_order_relaxed);
}

// m_points holds the inner rectangle's handles, turned about the centre here; m_offsets holds the
// way from each to the outer rectangle's handle and stays unturned. The angle is not stored, so
// the methods that take one need the same angle again. Inner (0, 0, 100, 50) with outer (-5, -5,
// 110, 60) gives the offsets (-5, -5) at the top left, (0, -5) at the top and (5, 0) at the right.
void CBoundingMagic::Set(const RectF& outer, const RectF& inner, double angle, const PointF& centre,
                         double penWidth)
{
    m_serial = NextSerial();
    PointF outerPoints[HANDLE_COUNT];
    RectangleHandles(inner, m_points);
    RectangleHandles(outer, outerPoints);
    for (int i = 0; i < HANDLE_COUNT; ++i)
        m_offsets[i] = PointF(REAL(double(outerPoints[i].X) - m_points[i].X),
                              REAL(double(outerPoints[i].Y) - m_points[i].Y));

    m_penWidth = penWidth;
    m_valid = true;
    const bool quick = shareMatrix.load(std::memory_order_relaxed);
    // An unturned box about a finite centre: the matrix turning by 0 gives every finite handle
    // back as it stands (a zero of either sign as +0) and leaves the offsets alone; the same is
    // done here without it (a read sets the boxes of every item it makes, most of them unturned).
    const auto finite = [](const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); };
    // A non-finite angle counts as 0 and may take this way out, but 360 does not and goes through
    // the matrix. A non-finite centre or handle must go through it too, because there the matrix
    // does not simply give the points back.
    if (quick && UsableAngle(angle) == 0.0 && finite(centre) && std::all_of(m_points, m_points + HANDLE_COUNT, finite)) {
        for (PointF& p : m_points)
            p = PointF(p.X + 0.0f, p.Y + 0.0f);
        return;
    }
    // One matrix per thread, set back to the identity: as a new one.
    thread_local Gdiplus::Matrix shared;
    std::optional<Gdiplus::Matrix> own;
    Gdiplus::Matrix* matrix = &shared;
    // The thread's matrix still holds the turn of the box set before on this thread; without the
    // reset the turns would pile up.
    if (quick)
        shared.Reset();
    else
        matrix = &own.emplace();
    // Matrix calls prepend by default, so a point meets them in reverse: centre to the origin,
    // turn, and back. About (50, 25) by 90 degrees, (100, 25) becomes (50, 0), then (0, 50), then
    // (50, 75).
    matrix->Translate(centre.X, centre.Y);
    matrix->Rotate(REAL(UsableAngle(angle)));
    matrix->Translate(-centre.X, -centre.Y);
    // A turn is never one of the two mirrors that Transform looks for, so the offsets come out of
    // this call unturned.
    Transform(matrix);
}

// Moves the handle points by any matrix, but the offsets just for a plain mirror about an axis
// through the origin, where (-5, -5) becomes (5, -5) under mirrorX. Handles keep their indices, so
// after mirrorX the point at HANDLE_LEFT stands to the right of the one at HANDLE_RIGHT. Null
// changes nothing, the serial included.
void CBoundingMagic::Transform(const Gdiplus::Matrix* matrix)
{
    if (matrix == nullptr)
        return;
    m_serial = NextSerial();
    matrix->TransformPoints(m_points, HANDLE_COUNT);
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    // The comparisons are exact, and the two translation elements must be zero: TransformPoints
    // would add a translation to the offsets, which are differences and not positions.
    const bool mirrorX = e[0] == -1 && e[1] == 0 && e[2] == 0 && e[3] == 1 && e[4] == 0 && e[5] == 0;
    const bool mirrorY = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == -1 && e[4] == 0 && e[5] == 0;
    if (mirrorX || mirrorY)
        matrix->TransformPoints(m_offsets, HANDLE_COUNT);
}

// An index out of range gives (0, 0), which can also be a real handle position, so the caller
// can't tell the two apart from the result.
PointF CBoundingMagic::GetHandlePoint(int index) const
{
    return index >= 0 && index < HANDLE_COUNT ? m_points[index] : PointF();
}

PointF CBoundingMagic::GetHandleOffset(int index) const
{
    return index >= 0 && index < HANDLE_COUNT ? m_offsets[index] : PointF();
}

// Gives the outer handle: the stored point plus its offset turned by the angle. In a box set at 90
// degrees, a right handle at (50, 75) with offset (5, 0) gives (50, 80).
PointF CBoundingMagic::GetHandlePosition(int index, double angle) const
{
    if (index < 0 || index >= HANDLE_COUNT)
        return PointF();
    double x, y;
    Turn(m_offsets[index].X, m_offsets[index].Y, ToRadians(UsableAngle(angle)), x, y);
    return Add(m_points[index], x, y);
}

// The upright rectangle around the turned outer box: a 110 by 60 box at 90 degrees gives 60 by
// 110. fmin and fmax pass over a NaN coordinate as long as another handle has a number there.
RectF CBoundingMagic::GetBounds(double angle) const
{
    PointF p = GetHandlePosition(0, angle);
    REAL left = p.X, right = p.X, top = p.Y, bottom = p.Y;
    for (int i = 1; i < HANDLE_COUNT; ++i) {
        p = GetHandlePosition(i, angle);
        left = std::fmin(left, p.X);
        right = std::fmax(right, p.X);
        top = std::fmin(top, p.Y);
        bottom = std::fmax(bottom, p.Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

// The margin is in the box's own units and is not scaled by zoom. It is added on each side, so a
// margin of 3 makes a width of 60 into 66.
RectF CBoundingMagic::GetInflatedBounds(int margin, double angle) const
{
    const RectF r = GetBounds(angle);
    return RectF(r.X - REAL(margin), r.Y - REAL(margin), r.Width + REAL(2 * margin), r.Height + REAL(2 * margin));
}

// Appends without clearing what the vector holds. GetScaleType relies on the order: top left, top
// right, bottom right, bottom left.
void CBoundingMagic::GetCorners(std::vector<PointF>* corners, double angle) const
{
    if (corners == nullptr)
        return;
    for (int i : {HANDLE_TOP_LEFT, HANDLE_TOP_RIGHT, HANDLE_BOTTOM_RIGHT, HANDLE_BOTTOM_LEFT})
        corners->push_back(GetHandlePosition(i, angle));
}

bool CBoundingMagic::Contains(const PointF& point, double angle) const
{
    PointF polygon[HANDLE_COUNT];
    for (int i = 0; i < HANDLE_COUNT; ++i)
        polygon[i] = GetHandlePosition(i, angle);
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddPolygon(polygon, HANDLE_COUNT);
    return IsInsidePath(path, point);
}

// The reach t is 7 screen pixels turned into map units, so 3.5 at zoom 2 and UI scale 1. Corners
// are asked before edges, because a point near a corner is near two edges as well.
ScaleType CBoundingMagic::GetScaleType(const PointF& point, double angle, double zoom, double uiScale) const
{
    const double t = 7.0 * UsableScale(uiScale) / UsableScale(zoom);
    std::vector<PointF> c;
    c.reserve(4);
    GetCorners(&c, angle);

    // The reach around a corner is an upright square, whatever the box's angle, and its border
    // counts as a hit.
    const auto nearCorner = [&](const PointF& q) {
        return std::fabs(double(point.X) - q.X) <= t && std::fabs(double(point.Y) - q.Y) <= t;
    };
    // On a box so small that the corner squares overlap, the first match wins: top left, then
    // bottom right, before the other two.
    if (nearCorner(c[0]))
        return SCALE_TOP_LEFT;
    if (nearCorner(c[2]))
        return SCALE_BOTTOM_RIGHT;
    if (nearCorner(c[1]))
        return SCALE_TOP_RIGHT;
    if (nearCorner(c[3]))
        return SCALE_BOTTOM_LEFT;
    if (m_cornerHandlesOnly)
        return SCALE_NONE;

    // Edges run between the outer corners and need a distance strictly below t. On a box flatter
    // than t, a point between the corners can be near both long edges, and the top is taken before
    // the bottom.
    if (DistanceToSegment(point, c[0], c[1]) < t)
        return SCALE_TOP;
    if (DistanceToSegment(point, c[1], c[2]) < t)
        return SCALE_RIGHT;
    if (DistanceToSegment(point, c[2], c[3]) < t)
        return SCALE_BOTTOM;
    if (DistanceToSegment(point, c[3], c[0]) < t)
        return SCALE_LEFT;
    return SCALE_NONE;
}

CursorType CBoundingMagic::GetCursorTypeFromScale(ScaleType type, double angle)
{
    // Resize cursor of each handle on the unturned box, by ScaleType.
    static const int kBase[8] = {6, 5, 4, 7, 3, 8, 9, 2};
    const int base = type >= 0 && type < 8 ? kBase[type] : 0;
    // Callers pass 0 <= angle < 360; anything else is brought into that range first.
    double a = std::fmod(UsableAngle(angle), 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle plus 360 rounds to exactly 360, so the addition above can still leave
    // the range.
    if (a >= 360.0)
        a = 0.0;
    // Counts eighths of a turn to the nearest, from 8 at angle 0 down to 0 just below 360. At 90
    // degrees it is trunc(292.5 / 45) = 6.
    const std::uint8_t step = std::uint8_t(int(std::trunc((360.0 - a + 22.5) / 45.0)));
    int c = base + step;
    // The table's cursors form a ring from 2 to 9, and with a step of at most 8 one subtraction
    // brings the sum back. At 90 degrees base 6 becomes 12, then 4; at 0 degrees 6 becomes 14,
    // then 6 again.
    if (c > 9)
        c -= 8;
    return CursorType(c);
}

// The axis comes from the stored points, not from an angle. positionFactor scales the place on the
// box and distanceFactor the 30 units beyond it, so one formula serves the hit test in map units
// and the drawing in view units. With the outer right handle at x = 105, zoom 2 and UI scale 1,
// the hit test gets 105 + 15 = 120 and the drawing 210 + 30 = 240, the same spot.
PointF CBoundingMagic::GetRotateHandleCenter(double positionFactor, double distanceFactor) const
{
    const PointF& right = m_points[HANDLE_RIGHT];
    double dx = double(right.X) - m_points[HANDLE_LEFT].X;
    double dy = double(right.Y) - m_points[HANDLE_LEFT].Y;
    double length = std::hypot(dx, dy);
    double baseX = right.X, baseY = right.Y;
    if (length > 0.0) {
        dx /= length;
        dy /= length;
        double ox, oy;
        // The offset is stored unturned, so it is turned by the direction just found before it is
        // added.
        Turn(m_offsets[HANDLE_RIGHT].X, m_offsets[HANDLE_RIGHT].Y, std::atan2(dy, dx), ox, oy);
        baseX += ox;
        baseY += oy;
    } else {
        // Left and right coincide: the bottom-to-top direction turned a quarter turn clockwise,
        // from the right-edge point without its offset.
        const PointF& top = m_points[HANDLE_TOP];
        const PointF& bottom = m_points[HANDLE_BOTTOM];
        // With top (0, 0) and bottom (0, 50) this gives (50, 0), pointing to the right as on an
        // unturned box.
        dx = double(bottom.Y) - top.Y;
        dy = double(top.X) - bottom.X;
        length = std::hypot(dx, dy);
        if (length > 0.0) {
            dx /= length;
            dy /= length;
        } else {
            // A box of no size has no axis: take the unturned one, from the outer handle.
            dx = 1.0;
            dy = 0.0;
            baseX += m_offsets[HANDLE_RIGHT].X;
            baseY += m_offsets[HANDLE_RIGHT].Y;
        }
    }
    return PointF(REAL(baseX * positionFactor + dx * 30.0 * distanceFactor),
                  REAL(baseY * positionFactor + dy * 30.0 * distanceFactor));
}

// The handle's place follows from the stored points, so the centre and the angle have no part in
// the answer.
bool CBoundingMagic::IsInRotateHandle(const PointF& /*centre*/, double /*angle*/, double zoom,
                                      const PointF& point, double uiScale) const
{
    const double perPixel = UsableScale(uiScale) / UsableScale(zoom);
    const PointF c = GetRotateHandleCenter(1.0, perPixel);
    const double r = 13.0 * perPixel;
    // a point well off the handle's square is not in it (most items asked on a press are far)
    if (std::fabs(double(point.X) - c.X) > 2 * r + 2 || std::fabs(double(point.Y) - c.Y) > 2 * r + 2)
        return false;
    // The quick test reaches 2r + 2 from the centre, well beyond the circle's radius r, so it
    // drops no point the circle holds and saves building a path and a region for far ones.
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddEllipse(REAL(c.X - r), REAL(c.Y - r), REAL(2 * r), REAL(2 * r));
    return IsInsidePath(path, point);
}

void CBoundingMagic::DrawRotationCenter(Gdiplus::Graphics* graphics, const PointF& c, double uiScale)
{
    if (graphics == nullptr)
        return;
    // At UI scale 1 the circle is 9 wide and starts 4 before c. The four ticks run outwards from h
    // for 4 units, a length that does not grow with the UI scale.
    const int s = int(9.0 * UsableScale(uiScale));
    const int h = s / 2;
    CXorGdi::DrawCircle(0, 1, graphics, RectF(c.X - REAL(h), c.Y - REAL(h), REAL(s), REAL(s)));
    CXorGdi::DrawLine(0, 1, graphics, PointF(c.X - REAL(h) - 4, c.Y), PointF(c.X - REAL(h), c.Y));
    CXorGdi::DrawLine(0, 1, graphics, PointF(c.X + REAL(h) + 4, c.Y), PointF(c.X + REAL(h), c.Y));
    CXorGdi::DrawLine(0, 1, graphics, PointF(c.X, c.Y - REAL(h) - 4), PointF(c.X, c.Y - REAL(h)));
    CXorGdi::DrawLine(0, 1, graphics, PointF(c.X, c.Y + REAL(h) + 4), PointF(c.X, c.Y + REAL(h)));
}

// Positions are multiplied by zoom here, while pens, squares and gaps take just the UI scale, so
// they keep their size on the screen at any zoom. The squares and the split outline need handles
// shown, scale handles on and no lock; otherwise the edges are drawn whole.
void CBoundingMagic::DrawBoundingRectangle(Gdiplus::Graphics* graphics, const PointF& centre, double zoom,
                                           double angle, bool hot, bool handles, bool dragging, bool locked,
                                           bool grouped, double uiScale) const
{
    if (graphics == nullptr)
        return;
    zoom = UsableScale(zoom);
    uiScale = UsableScale(uiScale);
    angle = UsableAngle(angle);

    // Black dashes over a white line.
    Gdiplus::Pen dashPen(Gdiplus::Color(255, 0, 0, 0), REAL(uiScale));
    // Dash lengths count in pen widths, so the dashes grow with the UI scale: 4 pixels at 1, 8 at
    // 2.
    const REAL pattern[4] = {4, 4, 4, 4};
    dashPen.SetDashPattern(pattern, 4);
    Gdiplus::Pen basePen(Gdiplus::Color(255, 255, 255, 255), REAL(uiScale));

    const int n = int(7.0 * uiScale);
    const double g = n / 2.0;
    const int k = n / 2;

    PointF v[HANDLE_COUNT];
    for (int i = 0; i < HANDLE_COUNT; ++i) {
        const PointF h = GetHandlePosition(i, angle);
        v[i] = PointF(REAL(h.X * zoom), REAL(h.Y * zoom));
    }
    const PointF viewCentre(REAL(centre.X * zoom), REAL(centre.Y * zoom));
    const double radians = ToRadians(angle);
    // u runs along the box's top edge and v down its left side, both g long. At angle 0 and UI
    // scale 1 they are (3.5, 0) and (0, 3.5); at 90 degrees (0, 3.5) and (-3.5, 0).
    const double ux = std::cos(radians) * g, uy = std::sin(radians) * g;
    const double vx = -std::sin(radians) * g, vy = std::cos(radians) * g;
    const auto plusU = [&](const PointF& p) { return Add(p, ux, uy); };
    const auto minusU = [&](const PointF& p) { return Add(p, -ux, -uy); };
    const auto plusV = [&](const PointF& p) { return Add(p, vx, vy); };
    const auto minusV = [&](const PointF& p) { return Add(p, -vx, -vy); };

    const PointF wholeEdges[4][2] = {{v[0], v[2]}, {v[2], v[4]}, {v[4], v[6]}, {v[6], v[0]}};
    const auto drawSquare = [&](int i) {
        CXorGdi::DrawRectangle(0, int(dashPen.GetWidth()), graphics,
                               RectF(v[i].X - REAL(k), v[i].Y - REAL(k), REAL(n), REAL(n)));
    };
    // The centre mark comes before the visibility test, so this branch's caller gets it even with
    // the rotate handle turned off. While dragging, the handle's image is left out unless it is
    // hot.
    const auto drawRotateHandle = [&]() {
        DrawRotationCenter(graphics, viewCentre, uiScale);
        const PointF p = GetRotateHandleCenter(zoom, uiScale);
        if (!m_showRotateHandle)
            return;
        if (hot)
            CUtilities::DrawPng(graphics, kRotateHandleHotImage, p, true, uiScale);
        else if (!dragging)
            CUtilities::DrawPng(graphics, kRotateHandleImage, p, true, uiScale);
    };

    if (handles && !locked && !m_cornerHandlesOnly) {
        if (m_showScaleHandles) {
            // Each piece stops half a square short of the handle centres, leaving room for the
            // squares. All run left to right or top to bottom, not round the box, so that plus at
            // the start and minus at the end shorten every one.
            const PointF pieces[8][2] = {
                {plusU(v[0]), minusU(v[1])}, {plusU(v[1]), minusU(v[2])},
                {plusU(v[6]), minusU(v[5])}, {plusU(v[5]), minusU(v[4])},
                {plusV(v[0]), minusV(v[7])}, {plusV(v[7]), minusV(v[6])},
                {plusV(v[2]), minusV(v[3])}, {plusV(v[3]), minusV(v[4])}};
            DrawOutline(graphics, basePen, dashPen, pieces, 8);
            dashPen.SetDashStyle(Gdiplus::DashStyleSolid);
            for (int i = 0; i < HANDLE_COUNT; ++i)
                drawSquare(i);
        } else {
            DrawOutline(graphics, basePen, dashPen, wholeEdges, 4);
        }
        drawRotateHandle();
    } else {
        if (m_showScaleHandles && handles && !locked) {
            const PointF pieces[4][2] = {
                {plusU(v[0]), minusU(v[2])}, {plusU(v[6]), minusU(v[4])},
                {plusV(v[0]), minusV(v[6])}, {plusV(v[2]), minusV(v[4])}};
            DrawOutline(graphics, basePen, dashPen, pieces, 4);
            dashPen.SetDashStyle(Gdiplus::DashStyleSolid);
            for (int i : {0, 2, 4, 6})
                drawSquare(i);
        } else {
            DrawOutline(graphics, basePen, dashPen, wholeEdges, 4);
        }
        // Here the flag is tested before the call, so with the rotate handle turned off the centre
        // mark is left out too, unlike in the branch above.
        if (handles && !locked && m_showRotateHandle)
            drawRotateHandle();
    }

    // Drawn whichever branch ran, so a locked box or one without handles still shows its icons.
    DrawInfoIcons(graphics, zoom, angle, locked, grouped, uiScale);
}

void CBoundingMagic::DrawInfoIcons(Gdiplus::Graphics* graphics, double zoom, double /*angle*/, bool locked,
                                   bool grouped, double uiScale) const
{
    if (graphics == nullptr || (!locked && !grouped))
        return;
    zoom = UsableScale(zoom);
    uiScale = UsableScale(uiScale);

    // The bottom edge's direction from the stored points; where its ends coincide, the
    // bottom-to-top direction turned a quarter turn clockwise, and for a box of no size the
    // unturned axis.
    const PointF& corner = m_points[HANDLE_BOTTOM_RIGHT];
    double dx = double(corner.X) - m_points[HANDLE_BOTTOM_LEFT].X;
    double dy = double(corner.Y) - m_points[HANDLE_BOTTOM_LEFT].Y;
    double length = std::hypot(dx, dy);
    if (!(length > 0.0)) {
        dx = double(m_points[HANDLE_BOTTOM].Y) - m_points[HANDLE_TOP].Y;
        dy = double(m_points[HANDLE_TOP].X) - m_points[HANDLE_BOTTOM].X;
        length = std::hypot(dx, dy);
    }
    if (length > 0.0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1.0;
        dy = 0.0;
    }
    double ox, oy;
    // Turned by the edge's own direction, and added before the zoom because the offset is in map
    // units like the corner.
    Turn(m_offsets[HANDLE_BOTTOM_RIGHT].X, m_offsets[HANDLE_BOTTOM_RIGHT].Y, std::atan2(dy, dx), ox, oy);
    const double baseX = (corner.X + ox) * zoom, baseY = (corner.Y + oy) * zoom;
    // Steps from the outer bottom right corner along the bottom edge, in screen pixels. With that
    // corner at (105, 55), zoom 2 and UI scale 1, along(12) is (222, 110) and along(30) is (240,
    // 110).
    const auto along = [&](double pixels) {
        return PointF(REAL(baseX + dx * pixels * uiScale), REAL(baseY + dy * pixels * uiScale));
    };

    // The grouped icon has the first place and pushes the lock to the second; a lock alone moves
    // up to the first, so no gap is left.
    if (grouped) {
        CUtilities::DrawPng(graphics, kGroupedImage, along(12), true, uiScale);
        if (locked)
            CUtilities::DrawPng(graphics, kLockedImage, along(30), true, uiScale);
    } else if (locked) {
        CUtilities::DrawPng(graphics, kLockedImage, along(12), true, uiScale);
    }
}
