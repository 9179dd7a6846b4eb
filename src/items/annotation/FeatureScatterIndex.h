#pragma once
// The overlap test of scattered feature placements, and a bucket index over the accepted points
// that gives the same answers as testing every accepted point.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "gdiplus/GdiplusTypes.h"

// The overlap test of the scatter walk: boxes of `size` centred on both points overlap with a
// positive area (strict comparisons).
inline bool ScatterBoxesOverlap(Gdiplus::PointF p, Gdiplus::PointF q, Gdiplus::PointF size)
{
    const float l = p.X - size.X / 2.0f, t = p.Y - size.Y / 2.0f;
    const float r = l + size.X, b = t + size.Y;
    const float ol = q.X - size.X / 2.0f, ot = q.Y - size.Y / 2.0f;
    const float orr = ol + size.X, ob = ot + size.Y;
    return l < orr && t < ob && r > ol && b > ot;
}

// The accepted scatter points bucketed by a fixed cell, so that the overlap test looks only at
// nearby points. Answers are those of the plain scan: the buckets searched cover every point
// that can overlap, with a margin, and each is tested with the same comparison.
class CScatterIndex
{
public:
    explicit CScatterIndex(Gdiplus::PointF cell)
        : cellW(std::max(1.0f, cell.X)), cellH(std::max(1.0f, cell.Y))
    {
    }

    bool Overlaps(Gdiplus::PointF p, Gdiplus::PointF size, const std::vector<Gdiplus::PointF>& all) const
    {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(size.X) || !std::isfinite(size.Y))
            return ScanAll(p, size, all);
        const double reachX = std::fabs(size.X) + 1.0 + std::fabs(p.X) * 1e-6;
        const double reachY = std::fabs(size.Y) + 1.0 + std::fabs(p.Y) * 1e-6;
        const long long x0 = Key(p.X - reachX, cellW), x1 = Key(p.X + reachX, cellW);
        const long long y0 = Key(p.Y - reachY, cellH), y1 = Key(p.Y + reachY, cellH);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(all.size()))
            return ScanAll(p, size, all);
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x) {
                const auto found = buckets.find(Pack(x, y));
                if (found == buckets.end())
                    continue;
                for (size_t i : found->second)
                    if (ScatterBoxesOverlap(p, all[i], size))
                        return true;
            }
        return false;
    }

    void Add(Gdiplus::PointF p, size_t index) { buckets[Pack(Key(p.X, cellW), Key(p.Y, cellH))].push_back(index); }

private:
    static bool ScanAll(Gdiplus::PointF p, Gdiplus::PointF size, const std::vector<Gdiplus::PointF>& all)
    {
        for (const Gdiplus::PointF& q : all)
            if (ScatterBoxesOverlap(p, q, size))
                return true;
        return false;
    }
    static long long Key(double v, double cell) { return static_cast<long long>(std::floor(v / cell)); }
    static long long Pack(long long x, long long y) { return x * 73856093LL ^ y * 19349663LL; }

    float cellW, cellH;
    // Packed keys may collide; a collision only adds points to test.
    std::unordered_map<long long, std::vector<size_t>> buckets;
};

