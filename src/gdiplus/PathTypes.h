#pragma once
// Point-type rules of GDI+ paths that the graphics library enforces without saying so.
#include <cstddef>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {

// Makes every run of Bezier points whole (a multiple of three): the points left over at a run's
// end become line points, their other bits (close flag, markers) kept. libgdiplus turns a path
// whose runs are not whole into an empty path, so points and types from a file or an edit go
// through this before a path is built from them.
inline void MendBezierRuns(BYTE* types, std::size_t count)
{
    std::size_t i = 0;
    while (i < count) {
        if ((types[i] & PathPointTypePathTypeMask) != PathPointTypeBezier) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < count && (types[end] & PathPointTypePathTypeMask) == PathPointTypeBezier)
            ++end;
        for (std::size_t j = end - (end - i) % 3; j < end; ++j)
            types[j] = static_cast<BYTE>((types[j] & ~PathPointTypePathTypeMask) | PathPointTypeLine);
        i = end;
    }
}

} // namespace Gdiplus
