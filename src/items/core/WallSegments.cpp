#include "items/core/WallSegments.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

bool SamePoint(const PointF& a, const PointF& b)
{
    return a.X == b.X && a.Y == b.Y;
}

// Twice the signed area of every figure of the path, the largest in size first found.
double LargestSignedArea(GraphicsPath* path)
{
    std::vector<std::vector<PointF>> figures;
    std::vector<std::vector<BYTE>> types;
    CUtilities().GetPathDataFromMultiPath(path, figures, types);
    double best = 0.0;
    for (const std::vector<PointF>& f : figures) {
        double area = 0.0;
        for (size_t i = 0; i < f.size(); ++i) {
            const PointF& a = f[i];
            const PointF& b = f[(i + 1) % f.size()];
            area += double(a.X) * b.Y - double(b.X) * a.Y;
        }
        if (std::fabs(area) > std::fabs(best))
            best = area;
    }
    return best;
}

// The cap fill path: the rectangle (0.5, -e), (0.5, e), (-0.5, e), (-0.5, -e) in pen widths,
// shrunk by factor (the cap geometry scales shapes by at least 2 units).
std::unique_ptr<GraphicsPath> CapShape(double e, double factor)
{
    const REAL x = static_cast<REAL>(0.5 * factor), y = static_cast<REAL>(e * factor);
    const PointF corners[4] = {PointF(x, -y), PointF(x, y), PointF(-x, y), PointF(-x, -y)};
    auto shape = std::make_unique<GraphicsPath>();
    shape->AddPolygon(corners, 4);
    return shape;
}

// A partner of a segment: the subpath whose end is shared and its direction there.
struct Partner {
    bool atStart = false;   // shares the segment's first point (else its last)
    int width = 0;
    double angle = 0.0;     // atan2(dx, dy) of the partner's end minus its neighbouring point
};

} // namespace

int CWallSegments::WidthOf(const std::vector<int>& widths, size_t k, int fallback)
{
    if (widths.empty())
        return fallback;
    return widths[std::min(k, widths.size() - 1)];
}

void CWallSegments::Build(GraphicsPath* wallPath, const std::vector<int>& widths, int fallbackWidth, double scale)
{
    segments.clear();
    band.Reset();
    band.SetFillMode(FillModeWinding);
    if (wallPath == nullptr)
        return;
    std::vector<std::vector<PointF>> points;
    std::vector<std::vector<BYTE>> types;
    GetPathDataFromMultiPath(wallPath, points, types);

    for (size_t k = 0; k < points.size(); ++k) {
        const std::vector<PointF>& P = points[k];
        const int Wk = WidthOf(widths, k, fallbackWidth);
        // A segment without length or without width has no band (and would divide by 0 below).
        if (P.size() < 2 || Wk <= 0)
            continue;
        const PointF p0 = P.front(), p1 = P[1], pn = P.back();

        // Partners: the subpaths that share an end point, the first matching end deciding.
        const Partner* usedStart = nullptr;
        const Partner* usedEnd = nullptr;
        std::vector<Partner> partners;
        partners.reserve(points.size());
        for (size_t j = 0; j < points.size(); ++j) {
            const std::vector<PointF>& Q = points[j];
            if (j == k || Q.size() < 2)
                continue;
            Partner partner;
            bool sharedFirst = false;
            if (SamePoint(Q.front(), p0)) {
                partner.atStart = true;
                sharedFirst = true;
            } else if (SamePoint(Q.back(), p0)) {
                partner.atStart = true;
            } else if (SamePoint(Q.front(), pn)) {
                sharedFirst = true;
            } else if (!SamePoint(Q.back(), pn)) {
                continue;
            }
            const PointF shared = sharedFirst ? Q.front() : Q.back();
            const PointF neighbour = sharedFirst ? Q[1] : Q[Q.size() - 2];
            partner.angle = std::atan2(double(shared.X - neighbour.X), double(shared.Y - neighbour.Y));
            partner.width = WidthOf(widths, j, fallbackWidth);
            partners.push_back(partner);
        }
        // The last partner at each end that is at least as wide.
        for (const Partner& partner : partners)
            if (partner.width >= Wk)
                (partner.atStart ? usedStart : usedEnd) = &partner;

        // The crossing angle is measured on the segment's first span (walls: at both ends).
        const double direction = std::atan2(double(p0.X - p1.X), double(p0.Y - p1.Y));
        const PointF pm = P[P.size() - 2];
        const double endDirection =
            endAngleOnLastSpan ? std::atan2(double(pn.X - pm.X), double(pn.Y - pm.Y)) : direction;
        auto reach = [&](const Partner* partner) {
            if (partner == nullptr)
                return 0.0;
            const double theta = (partner->atStart ? direction : endDirection) - partner->angle;
            return double(std::fabs(static_cast<float>((0.5 * partner->width / Wk) * std::sin(theta))));
        };

        Segment segment;
        segment.subpath = static_cast<int>(k);
        segment.width = Wk;
        segment.startReach = reach(usedStart);
        segment.endReach = reach(usedEnd);
        segment.start = p0;
        segment.end = pn;

        Pen pen(Color(255, 0, 0, 0), static_cast<REAL>(Wk * scale));
        pen.SetLineJoin(LineJoinMiter);
        pen.SetDashCap(DashCapFlat);
        const double w = pen.GetWidth();
        const double factor = w / std::max(2.0, w);
        std::unique_ptr<GraphicsPath> startShape = CapShape(segment.startReach, factor);
        std::unique_ptr<GraphicsPath> endShape = CapShape(segment.endReach, factor);
        CustomLineCap startCap(startShape.get(), nullptr, LineCapFlat, 0.0f);
        CustomLineCap endCap(endShape.get(), nullptr, LineCapFlat, 0.0f);
        if (usedStart != nullptr)
            pen.SetCustomStartCap(&startCap);
        else
            pen.SetStartCap(LineCapFlat);
        if (usedEnd != nullptr)
            pen.SetCustomEndCap(&endCap);
        else
            pen.SetEndCap(LineCapFlat);

        GraphicsPath centre(P.data(), types[k].data(), static_cast<INT>(P.size()));
        GraphicsPath startCaps, endCaps;
        GetCustomCapGeometry(&pen, &centre, startShape.get(), endShape.get(), 1, 1, nullptr, &startCaps, &endCaps);

        segment.widened.reset(centre.Clone());
        segment.widened->SetFillMode(FillModeWinding);
        Widen(segment.widened.get(), &pen, false, 0.25);
        // The caps turn the same way as the band, so that they join it under the winding rules.
        const double bandArea = LargestSignedArea(segment.widened.get());
        for (GraphicsPath* caps : {&startCaps, &endCaps}) {
            if (caps->GetPointCount() == 0 || LargestSignedArea(caps) == 0.0)
                continue;
            if ((LargestSignedArea(caps) > 0.0) != (bandArea > 0.0))
                caps->Reverse();
            segment.widened->AddPath(caps, FALSE);
        }
        band.AddPath(segment.widened.get(), FALSE);

        // The centre line reaches as far as the caps.
        std::vector<PointF> moved(P);
        if (usedStart != nullptr)
            moved.front() = GetPointAlongLine(p0, p1, -segment.startReach * Wk * scale);
        if (usedEnd != nullptr)
            moved.back() = GetPointAlongLine(pn, P[P.size() - 2], -segment.endReach * Wk * scale);
        segment.extendedStart = moved.front();
        segment.extendedEnd = moved.back();
        segment.centre = std::make_unique<GraphicsPath>(moved.data(), types[k].data(), static_cast<INT>(moved.size()));
        segments.push_back(std::move(segment));
    }
    UnionAll(&band, 0.25, ClipperLib::pftPositive, false);
}

bool CWallSegments::Follows(const Segment& i, const Segment& j) const
{
    const bool wider = i.width > j.width;
    auto apart = [&](const PointF& p) { return !SamePoint(p, i.start) && !SamePoint(p, i.end); };
    const bool endInside = i.widened->IsVisible(j.extendedEnd) && (wider || apart(j.end));
    // A segment that continues from i's end is judged by its far end.
    if (SamePoint(j.start, i.end))
        return endInside;
    const bool startInside = i.widened->IsVisible(j.extendedStart) && (wider || apart(j.start));
    return startInside || endInside;
}

void CWallSegments::OrderForTexture()
{
    const size_t count = segments.size();
    for (size_t i = 0; i < count; ++i) {
        // The order before the last move made at this position: a move back to it is not made.
        std::vector<int> before;
        for (int pass = 0; pass < 4; ++pass) {
            size_t found = count;
            for (size_t j = i + 1; j < count; ++j)
                if (Follows(segments[i], segments[j])) {
                    found = j;
                    break;
                }
            if (found == count)
                break;
            std::vector<int> order, next;
            for (const Segment& s : segments)
                order.push_back(s.subpath);
            next = order;
            std::rotate(next.begin() + static_cast<std::ptrdiff_t>(i), next.begin() + static_cast<std::ptrdiff_t>(found),
                        next.begin() + static_cast<std::ptrdiff_t>(found) + 1);
            if (next == before)
                break;
            before = order;
            std::rotate(segments.begin() + static_cast<std::ptrdiff_t>(i),
                        segments.begin() + static_cast<std::ptrdiff_t>(found),
                        segments.begin() + static_cast<std::ptrdiff_t>(found) + 1);
        }
    }
}
