/*
 * Turns a mouse drag or a fixed size into the outline of a building template and writes that
 * outline into a GDI+ path. FromSettings gathers the inputs, Build works out size, then position,
 * then corners, and Append converts the resulting Shape into path lines or an ellipse. Nothing is
 * kept between calls, so everything Append needs travels in the Shape. Corner order matters
 * throughout, because Append joins the corners in sequence. CourtyardRing stands apart and derives
 * four inner corners from four outer ones.
 */
#include "items/city/BuildingOutline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gdiplus/Gdiplus.h"
#include "items/toolsettings/ToolSettings.h"

using namespace Gdiplus;

namespace buildingoutline {

namespace {

// One coordinate of exactly -1 is enough to make a point unset, so (-1, 40) counts as unset too.
bool IsSet(PointF p) { return p.X != -1.0f && p.Y != -1.0f; }

// Geometry is computed in double and narrowed to REAL here, so rounding happens once per
// coordinate.
PointF P(double x, double y) { return PointF(static_cast<REAL>(x), static_cast<REAL>(y)); }

// These templates have slanted ends sized from the box's short side. Build therefore gives them
// least proportions, and it does not apply fromCenter to them.
bool IsJoined(BuildingType t)
{
    return t == BUILDING_TYPE_INTERSECT || t == BUILDING_TYPE_DOUBLE_INTERSECT || t == BUILDING_TYPE_MITER_INTERSECT ||
           t == BUILDING_TYPE_DOUBLE_MITER;
}

// Places the corners of a regular polygon evenly on a circle; the diameter is settled first
// because the centre may depend on it.
void Polygon(const Input& in, Shape& shape)
{
    const double dx = std::fabs(double(in.preview.X) - in.start.X), dy = std::fabs(double(in.preview.Y) - in.start.Y);
    double diameter;
    // A drag of 30 by 40 gives diameter 70 from the centre, and 30 otherwise, so that the circle
    // fits the shorter extent. A fixed size uses the height and ignores the width.
    if (in.fixedSize)
        diameter = in.fixedHeight;
    else if (in.fromCenter)
        diameter = dx + dy;
    else
        diameter = std::min(dx, dy);
    const double r = diameter / 2.0;
    double cx, cy;
    // A fixed size follows the pointer, either centred on it or with the circle's box hanging to
    // the right and down from it. A free drag stays anchored at the start.
    if (in.fromCenter) {
        const PointF c = in.fixedSize ? in.preview : in.start;
        cx = c.X;
        cy = c.Y;
    } else if (in.fixedSize) {
        cx = in.preview.X + r;
        cy = in.preview.Y + r;
    } else {
        // The circle grows from the start towards the pointer on each axis separately; equal
        // coordinates count as left or up.
        cx = in.start.X + (in.preview.X > in.start.X ? r : -r);
        cy = in.start.Y + (in.preview.Y > in.start.Y ? r : -r);
    }
    const int n = std::max(3, in.sides);
    // Y grows downwards, so -pi/2 is the top and an odd polygon points up. An even one starts half
    // a step off the x axis: four sides give corners at 45, 135, 225 and 315 degrees, an upright
    // square.
    const double a0 = (n % 2 == 1) ? -M_PI / 2.0 : M_PI / n;
    for (int k = 0; k < n; ++k) {
        const double a = a0 + k * 2.0 * M_PI / n;
        shape.corners.push_back(P(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    // The box is the circle's square, not the tight bounds of the corners: a triangle with r = 10
    // spans 15 in height but gets a box of 20.
    shape.box = RectF(P(cx - r, cy - r), SizeF(static_cast<REAL>(2 * r), static_cast<REAL>(2 * r)));
}

} // namespace

// The ratio is copied unchecked; Build ignores it unless it is positive and finite.
Input FromSettings(BuildingType type, PointF start, PointF preview, const CToolSettings& s, bool rotate, double ratio,
                   int size)
{
    Input in;
    in.type = type;
    in.start = start;
    in.preview = preview;
    in.fixedSize = s.FixedSize;
    in.fixedWidth = s.FixedWidth;
    in.fixedHeight = s.FixedHeight;
    in.fixedRatio = s.KeepProportions;
    in.ratio = ratio;
    in.fromCenter = s.FromCenter;
    in.sides = s.PolygonSides;
    in.rotate = rotate;
    in.size = size;
    return in;
}

Shape Build(const Input& in)
{
    Shape shape;
    const BuildingType t = in.type;
    // The range test relies on the order of the enumerators. A type turned away here yields a
    // Shape without corners, for which Append adds nothing.
    if (t == BUILDING_TYPE_TRIANGLE || t < BUILDING_TYPE_RECTANGLE || t > BUILDING_TYPE_COURTYARD)
        return shape;
    if (t == BUILDING_TYPE_POLYGON) {
        Polygon(in, shape);
        return shape;
    }
    const PointF S = in.start, E = in.preview;
    const double dx = std::fabs(double(E.X) - S.X), dy = std::fabs(double(E.Y) - S.Y);
    double w, h;
    if (in.fixedSize) {
        w = in.fixedWidth;
        h = in.fixedHeight;
    } else {
        w = dx;
        h = dy;
        // Fits the largest box of height = ratio * width into the drag. With ratio 0.5, a drag of
        // 100 by 80 gives 100 by 50, and a drag of 100 by 30 gives 60 by 30. The guard also keeps
        // the division away from zero.
        if (in.fixedRatio && in.ratio > 0.0 && std::isfinite(in.ratio)) {
            if (dy / in.ratio > dx) {
                w = dx;
                h = in.ratio * dx;
            } else {
                w = dy / in.ratio;
                h = dy;
            }
        }
    }
    const bool right = E.X > S.X, down = E.Y > S.Y;
    double x0 = 0.0, y0 = 0.0;
    // Captures by reference and reads w and h when called, so it must run after their last
    // adjustment.
    auto towardsE = [&] {
        x0 = right ? S.X : S.X - w;
        y0 = down ? S.Y : S.Y - h;
    };
    if (!IsJoined(t)) {
        // Leaves room for a ring of full depth on both sides: size 20 needs at least 40 by 40.
        // This comes before the position, which depends on w and h.
        if (t == BUILDING_TYPE_COURTYARD) {
            w = std::max(w, 2.0 * in.size);
            h = std::max(h, 2.0 * in.size);
        }
        // A drag from the centre measures half extents and is doubled; a fixed size is already
        // whole and is only centred on the pointer.
        if (in.fromCenter) {
            if (in.fixedSize) {
                x0 = E.X - w / 2.0;
                y0 = E.Y - h / 2.0;
            } else {
                w *= 2.0;
                h *= 2.0;
                x0 = S.X - w / 2.0;
                y0 = S.Y - h / 2.0;
            }
        } else if (in.fixedSize) {
            // The pointer is the top-left corner; the start stands in while the pointer is unset.
            const PointF corner = IsSet(E) ? E : S;
            x0 = corner.X;
            y0 = corner.Y;
        } else {
            towardsE();
        }
        shape.box = RectF(P(x0, y0), SizeF(static_cast<REAL>(w), static_cast<REAL>(h)));
        if (t == BUILDING_TYPE_ELLIPSE) {
            shape.ellipse = true;
            return shape;
        }
        // Clockwise on screen from the top left, the direction in which CourtyardRing finds the
        // inner side.
        shape.corners = {P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
        return shape;
    }

    // Joined templates: least proportions, then the box; a fixed size without a start is laid
    // out as a drag to the right and down from E.
    const bool vertical = in.rotate;
    // The slants eat into the long side: h / 2 for one point, h for two points or one mitre, 2 * h
    // for two mitres. Below that length the corners would pass each other. The minimum wins over a
    // fixed size or ratio.
    switch (t) {
    case BUILDING_TYPE_INTERSECT:
        if (vertical)
            h = std::max(h, w / 2.0);
        else
            w = std::max(w, h / 2.0);
        break;
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_MITER_INTERSECT:
        if (vertical)
            h = std::max(h, w);
        else
            w = std::max(w, h);
        break;
    default:  // Double Miter
        if (vertical)
            h = std::max(h, 2.0 * w);
        else
            w = std::max(w, 2.0 * h);
        break;
    }
    // Copies, because right and down compare against the start and say nothing useful when it is
    // unset.
    bool r = right, d = down;
    if (in.fixedSize && !IsSet(S)) {
        x0 = E.X;
        y0 = E.Y;
        r = d = true;
    } else {
        towardsE();
    }
    shape.box = RectF(P(x0, y0), SizeF(static_cast<REAL>(w), static_cast<REAL>(h)));
    auto& c = shape.corners;
    switch (t) {
    case BUILDING_TYPE_INTERSECT:
        if (!vertical) {
            // The first corner is the tip, on the side where the drag began. For a 100 by 40 box
            // at the origin dragged right, the tip is (0, 20) and the shoulders lie at x = 20. The
            // leftward list runs the other way round, hence reversed.
            if (r) {
                c = {P(x0, y0 + h / 2), P(x0 + h / 2, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0 + h / 2, y0 + h)};
            } else {
                c = {P(x0 + w, y0 + h / 2), P(x0 + w - h / 2, y0), P(x0, y0), P(x0, y0 + h), P(x0 + w - h / 2, y0 + h)};
                shape.reversed = true;
            }
        } else if (d) {
            c = {P(x0 + w / 2, y0), P(x0 + w, y0 + w / 2), P(x0 + w, y0 + h), P(x0, y0 + h), P(x0, y0 + w / 2)};
        } else {
            c = {P(x0 + w / 2, y0 + h), P(x0, y0 + h - w / 2), P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h - w / 2)};
        }
        break;
    // Symmetric, so the drag direction plays no part; at the least proportions the figure is a
    // diamond.
    case BUILDING_TYPE_DOUBLE_INTERSECT:
        if (!vertical)
            c = {P(x0, y0 + h / 2), P(x0 + h / 2, y0), P(x0 + w - h / 2, y0), P(x0 + w, y0 + h / 2),
                 P(x0 + w - h / 2, y0 + h), P(x0 + h / 2, y0 + h)};
        else
            c = {P(x0 + w / 2, y0), P(x0 + w, y0 + w / 2), P(x0 + w, y0 + h - w / 2), P(x0 + w / 2, y0 + h),
                 P(x0, y0 + h - w / 2), P(x0, y0 + w / 2)};
        break;
    case BUILDING_TYPE_MITER_INTERSECT:
        // The corner of the box where the drag began is the one cut off, at 45 degrees, since the
        // slant runs as far along the long side as the short side measures.
        if (!vertical) {
            if (r && d)
                c = {P(x0 + h, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
            else if (!r && !d)
                c = {P(x0, y0), P(x0 + w, y0), P(x0 + w - h, y0 + h), P(x0, y0 + h)};
            else if (r)
                c = {P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0 + h, y0 + h)};
            else
                c = {P(x0, y0), P(x0 + w - h, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
        } else {
            if (r && d)
                c = {P(x0, y0 + w), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
            else if (!r && !d)
                c = {P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h - w), P(x0, y0 + h)};
            else if (r)
                c = {P(x0, y0), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h - w)};
            else
                c = {P(x0, y0), P(x0 + w, y0 + w), P(x0 + w, y0 + h), P(x0, y0 + h)};
        }
        break;
    default:  // Double Miter: the short side on S's side
        // Only the axis across the long side decides the variant. A 100 by 30 box has a short side
        // of 40; at w = 2 * h it shrinks to a point.
        if (!vertical) {
            if (d)
                c = {P(x0 + h, y0), P(x0 + w - h, y0), P(x0 + w, y0 + h), P(x0, y0 + h)};
            else
                c = {P(x0, y0), P(x0 + w, y0), P(x0 + w - h, y0 + h), P(x0 + h, y0 + h)};
        } else {
            if (r)
                c = {P(x0, y0 + w), P(x0 + w, y0), P(x0 + w, y0 + h), P(x0, y0 + h - w)};
            else
                c = {P(x0, y0), P(x0 + w, y0 + w), P(x0 + w, y0 + h - w), P(x0, y0 + h)};
        }
        break;
    }
    return shape;
}

void Append(GraphicsPath* target, const Shape& shape, bool open)
{
    if (target == nullptr)
        return;
    // Built apart from the target, so that closing and reversing touch this shape and not figures
    // already in the target.
    GraphicsPath figure;
    if (shape.ellipse) {
        GraphicsPath ellipse;
        ellipse.AddEllipse(shape.box);
        // An ellipse is stored as four Bézier curves in 13 points, the last repeating the first.
        // The nodes taken below are points 0, 3, 6 and 9.
        std::vector<PointF> pts(static_cast<size_t>(ellipse.GetPointCount()));
        if (pts.empty())
            return;
        ellipse.GetPathPoints(pts.data(), static_cast<INT>(pts.size()));
        if (!open) {
            target->AddPath(&ellipse, FALSE);
            return;
        }
        // Every third point from the first: the on-curve nodes, without the closing one.
        std::vector<PointF> nodes;
        for (size_t i = 0; i + 1 < pts.size(); i += 3)
            nodes.push_back(pts[i]);
        for (size_t i = 1; i < nodes.size(); ++i)
            figure.AddLine(nodes[i - 1], nodes[i]);
        target->AddPath(&figure, FALSE);
        return;
    }
    const auto& c = shape.corners;
    if (c.size() < 2)
        return;
    for (size_t i = 1; i < c.size(); ++i)
        figure.AddLine(c[i - 1], c[i]);
    if (!open) {
        // CloseFigure alone would only flag the last point; the explicit line also puts the first
        // point at the end of the path data.
        figure.AddLine(c.back(), c.front());
        figure.CloseFigure();
    }
    // Runs last so that the closing line is turned round as well; shape.corners keeps its own
    // order.
    if (shape.reversed)
        figure.Reverse();
    target->AddPath(&figure, FALSE);
}

// Expects four corners of a rectangle, clockwise on screen. With the opposite direction the points
// would fall outside.
std::vector<PointF> CourtyardRing(const PointF* p, double size)
{
    const double side01 = std::hypot(double(p[1].X) - p[0].X, double(p[1].Y) - p[0].Y);
    const double side12 = std::hypot(double(p[2].X) - p[1].X, double(p[2].Y) - p[1].Y);
    // The cap stops opposite inner sides from crossing: a 100 by 60 block with size 40 gets d =
    // 30, and the ring closes to a line.
    const double d = std::min({size, side01 / 2.0, side12 / 2.0});
    std::vector<PointF> ring;
    for (int k = 0; k < 4; ++k) {
        const PointF a = p[k], b = p[(k + 1) % 4];
        // Aims from each corner along the inward diagonal, which is d * sqrt(2) long. For the edge
        // (0,0) to (100,0) with d = 10, the angle is pi/2 - 3pi/4 = -pi/4, giving (10, 10).
        const double t = std::atan2(double(b.X) - a.X, double(b.Y) - a.Y) - 3.0 * M_PI / 4.0;
        ring.push_back(P(a.X + d * M_SQRT2 * std::cos(t), a.Y - d * M_SQRT2 * std::sin(t)));
    }
    return ring;
}

} // namespace buildingoutline
