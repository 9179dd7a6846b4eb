// CUtilities: the outline of a band of varying width along an open centre line.
#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include "geometry/LineF.h"
#include "geometry/tasks/OffsetPathTask.h"

using namespace Gdiplus;

namespace {

constexpr double kArc = 0.5522847498307935;        // control distance of a quarter circle
constexpr double kArcRest = 0.44771525016920655;   // 1 - kArc

bool IsFinite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

bool IsUnit(const PointF& n) { return IsFinite(n) && (n.X != 0.0f || n.Y != 0.0f); }

// A sample whose normal is zero (a cusp, or a curve that is a single point) takes the normal of
// the sample before it, or of the first sample that has one. False when no sample has a normal.
bool RepairNormals(std::vector<PointF>& normals)
{
    const auto first = std::find_if(normals.begin(), normals.end(), IsUnit);
    if (first == normals.end())
        return false;
    PointF last = *first;
    for (PointF& n : normals) {
        if (IsUnit(n))
            last = n;
        else
            n = last;
    }
    return true;
}

PointF Along(const PointF& p, double dx, double dy, double length)
{
    return PointF(REAL(p.X + dx * length), REAL(p.Y + dy * length));
}

// One cap from a to b, the end of one side to the start of the other. d is the unit direction
// from a to b; where a and b coincide (a width of 0) it is the normal the sides were offset
// along. The cap bulges along u = (d.y, -d.x). lengthA and lengthB are how far cap 1 carries the
// sides at a and at b.
void AddCap(GraphicsPath& path, const PointF& a, const PointF& b, const PointF& fallback, int cap,
            double width, double lengthA, double lengthB)
{
    double dx = double(REAL(b.X - a.X));
    double dy = double(REAL(b.Y - a.Y));
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0 && std::isfinite(length)) {
        dx /= length;
        dy /= length;
    } else {
        dx = fallback.X;
        dy = fallback.Y;
    }
    const double ux = dy, uy = -dx;

    switch (cap) {
    case CUtilities::OffsetPathCapRound: {
        const double r = width * 0.5;
        const PointF m(REAL((a.X + b.X) / 2.0f), REAL((a.Y + b.Y) / 2.0f));
        const PointF arc[7] = {
            a,
            Along(a, ux, uy, kArc * r),
            Along(Along(a, dx, dy, kArcRest * r), ux, uy, r),
            Along(m, ux, uy, r),
            Along(Along(m, dx, dy, kArc * r), ux, uy, r),
            Along(b, ux, uy, kArc * r),
            b,
        };
        path.AddBeziers(arc, 7);
        break;
    }
    case CUtilities::OffsetPathCapExtended: {
        const PointF square[4] = {a, Along(a, ux, uy, lengthA), Along(b, ux, uy, lengthB), b};
        path.AddLines(square, 4);
        break;
    }
    case CUtilities::OffsetPathCapFlat:
        path.AddLine(a, b);
        break;
    default:
        break;   // the next curve continues the figure straight across
    }
}

} // namespace

void CUtilities::OffsetPath(GraphicsPath* path, double startWidth, double endWidth,
                            OffsetPathCap startCap, OffsetPathCap endCap, double extension,
                            std::vector<LineF>* lines)
{
    if (!path || !std::isfinite(startWidth) || !std::isfinite(endWidth) || !std::isfinite(extension))
        return;
    std::vector<PointF> points, normals;
    if (OffsetPathSamples(path, points, normals))
        OffsetPathAlong(path, points, normals, startWidth, endWidth, startCap, endCap, extension, lines);
}

bool CUtilities::OffsetPathSamples(GraphicsPath* path, std::vector<PointF>& points, std::vector<PointF>& normals)
{
    points.clear();
    normals.clear();
    if (!path)
        return false;
    // Samples one unit apart with the exact ends, and the unit normal at each.
    GetEquidistantAlongPath(path, points, 1.0, 0.0, false, &normals, true);
    return !points.empty() && normals.size() == points.size() &&
           std::all_of(points.begin(), points.end(), IsFinite) && RepairNormals(normals);
}

void CUtilities::OffsetPathAlong(GraphicsPath* path, const std::vector<PointF>& points,
                                 const std::vector<PointF>& normals, double startWidth, double endWidth,
                                 OffsetPathCap startCap, OffsetPathCap endCap, double extension,
                                 std::vector<LineF>* lines)
{
    if (!path || !std::isfinite(startWidth) || !std::isfinite(endWidth) || !std::isfinite(extension) ||
        points.empty() || normals.size() != points.size())
        return;

    // Both sides at once, each on its own thread; a short band's sides one after the other here
    // (each side's job reads only the shared samples and writes its own points).
    std::vector<PointF> side0, side1;
    auto task0 = std::make_unique<COffsetPathTask>(&points, &normals, &side0, startWidth, endWidth, 0);
    auto task1 = std::make_unique<COffsetPathTask>(&points, &normals, &side1, startWidth, endWidth, 1);
    if (points.size() < offsetpath::ThreadedFromSamples()) {
        task0->OffsetPathJob();
        task1->OffsetPathJob();
    } else {
        task0->Start();
        task1->Start();
        task0->Wait();
        task1->Wait();
    }
    task0.reset();
    task1.reset();
    if (side0.empty() || side1.empty())
        return;

    if (lines) {
        auto across = [](const PointF& p, const PointF& c, double width) {
            const double h = width * 0.5 + 6.0;
            return LineF(Along(p, c.X, c.Y, -h), Along(p, c.X, c.Y, h));
        };
        lines->push_back(across(points.front(), normals.front(), startWidth));
        lines->push_back(across(points.back(), normals.back(), endWidth));
    }

    path->Reset();
    path->AddCurve(side1.data(), INT(side1.size()));
    std::reverse(side0.begin(), side0.end());

    // End cap: from the end of side 1 to the end of side 0 (+normal at the last sample).
    AddCap(*path, side1.back(), side0.front(), normals.back(), endCap, endWidth,
           endWidth + extension, endWidth + extension);

    path->AddCurve(side0.data(), INT(side0.size()));

    // Start cap: from the start of side 0 to the start of side 1 (-normal at the first sample).
    // Cap 1 carries the side at the start of side 0 by twice the extension and the other by the
    // end width plus the extension.
    const PointF back(-normals.front().X, -normals.front().Y);
    const double doubled = 2.0 * extension;
    AddCap(*path, side0.back(), side1.front(), back, startCap, startWidth, doubled,
           endWidth + doubled / 2.0);

    path->CloseFigure();
}
