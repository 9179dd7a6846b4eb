#pragma once
// Clipper polygons compared as sets of cycles, whatever point each starts at and whatever order
// the polygons come in.
#include <algorithm>
#include <polyclipping/clipper.hpp>

// Each polygon rotated to start at its least point, and the polygons sorted.
inline ClipperLib::Paths CanonicalCycles(ClipperLib::Paths paths)
{
    auto less = [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    };
    for (ClipperLib::Path& p : paths)
        if (!p.empty())
            std::rotate(p.begin(), std::min_element(p.begin(), p.end(), less), p.end());
    std::sort(paths.begin(), paths.end(), [&](const ClipperLib::Path& x, const ClipperLib::Path& y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), less);
    });
    return paths;
}
