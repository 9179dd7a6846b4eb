#include "items/core/DenseOutline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace denseoutline {

namespace {

std::atomic<bool> g_allowed{true};

// Cells this far from the origin are out of reach of the keys: such a figure is left whole.
constexpr double kFarthestCell = double(1 << 30);

struct Cell
{
    std::int64_t x = 0, y = 0;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};

bool CellOf(const PointF& p, double size, Cell& out)
{
    const double x = std::floor(double(p.X) / size), y = std::floor(double(p.Y) / size);
    if (!(std::fabs(x) < kFarthestCell) || !(std::fabs(y) < kFarthestCell))
        return false;
    out = Cell{std::int64_t(x), std::int64_t(y)};
    return true;
}

std::uint64_t KeyOf(const Cell& c)
{
    return (std::uint64_t(c.x + (std::int64_t(1) << 31)) << 32) ^ std::uint64_t(c.y + (std::int64_t(1) << 31));
}

// How many earlier points a point is compared with for the pixel it shares.
constexpr int kLookBack = 4;
// Figures shorter than this are drawn as they are.
constexpr int kFewestPoints = 64;

// Dense: more than half the points share a pixel with one of the few points before them (a
// figure whose points lie a pixel or more apart shares almost none).
bool FigureIsDense(const PointF* points, int count, double pixel)
{
    if (count < kFewestPoints)
        return false;
    std::vector<Cell> cells(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!CellOf(points[i], pixel, cells[size_t(i)]))
            return false;
    int shared = 0;
    for (int i = 1; i < count; ++i) {
        for (int k = 1; k <= kLookBack && k <= i; ++k)
            if (cells[size_t(i)] == cells[size_t(i - k)]) {
                ++shared;
                break;
            }
    }
    return shared * 2 > count;
}

// Zigzagging at the cell's scale: more than half the points come back to the cell of the point
// before the last one without staying in the last one's (a line that runs on, however finely
// sampled, hardly ever does).
bool FigureZigzags(const PointF* points, int count, double cell)
{
    if (count < kFewestPoints)
        return false;
    std::vector<Cell> cells(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!CellOf(points[i], cell, cells[size_t(i)]))
            return false;
    int back = 0;
    for (int i = 2; i < count; ++i)
        back += cells[size_t(i)] == cells[size_t(i - 2)] && !(cells[size_t(i)] == cells[size_t(i - 1)]);
    return back * 2 > count;
}

// The figure's points gathered into cells of the given size and folded (see the header).
std::vector<PointF> Fold(const PointF* points, int count, double cell, bool closed)
{
    std::unordered_map<std::uint64_t, int> first;
    first.reserve(static_cast<size_t>(count));
    std::vector<int> walk;  // indexes of the kept points (each the first point of its cell)
    walk.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Cell c;
        CellOf(points[i], cell, c);
        const int rep = first.emplace(KeyOf(c), i).first->second;
        if (!walk.empty() && walk.back() == rep)
            continue;
        // out and back to the same cell: the spur encloses nothing
        if (walk.size() >= 2 && walk[walk.size() - 2] == rep) {
            walk.pop_back();
            continue;
        }
        walk.push_back(rep);
    }
    if (closed)
        while (walk.size() > 2 && walk.back() == walk.front())
            walk.pop_back();
    std::vector<PointF> out;
    out.reserve(walk.size());
    for (int i : walk)
        out.push_back(points[i]);
    return out;
}

} // namespace

void SetAllowed(bool allowed)
{
    g_allowed = allowed;
}

bool Allowed()
{
    return g_allowed;
}

double BandCell(double width, double pixel)
{
    return std::max(pixel * kCell, std::isfinite(width) ? width / 8.0 : 0.0);
}

GraphicsPath* Reduced(GraphicsPath* path, double pixel)
{
    return Reduced(path, pixel, pixel * kCell);
}

GraphicsPath* Reduced(GraphicsPath* path, double pixel, double cell)
{
    if (path == nullptr || !g_allowed || !(pixel > 0.0) || !std::isfinite(pixel) || !std::isfinite(cell))
        return nullptr;
    cell = std::max(cell, pixel * kCell);
    const INT n = path->GetPointCount();
    if (n < kFewestPoints)
        return nullptr;
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (path->GetPathPoints(points.data(), n) != Ok || path->GetPathTypes(types.data(), n) != Ok)
        return nullptr;

    std::vector<PointF> outPoints;
    std::vector<BYTE> outTypes;
    outPoints.reserve(points.size());
    outTypes.reserve(points.size());
    bool changed = false;
    for (INT start = 0; start < n;) {
        INT end = start + 1;
        while (end < n && (types[size_t(end)] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        const INT count = end - start;
        bool curved = false;
        for (INT i = start; i < end && !curved; ++i)
            curved = (types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeBezier;
        const bool closed = (types[size_t(end - 1)] & PathPointTypeCloseSubpath) != 0;
        std::vector<PointF> folded;
        if (!curved && (FigureIsDense(points.data() + start, count, pixel) ||
                        (cell > pixel * kCell && FigureZigzags(points.data() + start, count, cell))))
            folded = Fold(points.data() + start, count, cell, closed);
        if (folded.size() >= 2) {
            changed = true;
            for (size_t i = 0; i < folded.size(); ++i) {
                outPoints.push_back(folded[i]);
                outTypes.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
            }
            if (closed)
                outTypes.back() |= BYTE(PathPointTypeCloseSubpath);
        } else {
            outPoints.insert(outPoints.end(), points.begin() + start, points.begin() + end);
            outTypes.insert(outTypes.end(), types.begin() + start, types.begin() + end);
        }
        start = end;
    }
    if (!changed)
        return nullptr;
    return new GraphicsPath(outPoints.data(), outTypes.data(), INT(outPoints.size()), path->GetFillMode());
}

} // namespace denseoutline
