#pragma once
// Point-type rules of GDI+ paths that the graphics library enforces without saying so.
#include <cstddef>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {

// Brings the types read from a file or a snapshot, or made by an edit, to the form the library
// keeps, so that a path built from them stores and builds again unchanged (libgdiplus turns a
// path with a Bezier segment cut short into an empty path). The library walks a path figure by
// figure: a figure's first point is its start whatever its type, a close flag ends the figure
// only on a line point or on the last point of a Bezier segment (three Bezier points), and the
// point after it starts the next figure. So: each figure's first point becomes a start point
// (its close flag dropped; the path's first point loses every flag, as the library does), close
// flags inside a Bezier segment are dropped, and Bezier points that do not make a whole segment
// become line points, their other bits kept. Types the library refuses outright (kinds it does
// not know, a figure of a single point in a longer path) are left: the path reads as empty, and
// stays so.
inline void NormalisePathTypes(BYTE* types, std::size_t count)
{
    const auto kind = [&](std::size_t k) { return types[k] & PathPointTypePathTypeMask; };
    const auto setKind = [&](std::size_t k, BYTE kindBits) {
        types[k] = static_cast<BYTE>((types[k] & ~PathPointTypePathTypeMask) | kindBits);
    };
    std::size_t i = 0;
    while (i < count) {
        if (i == 0)
            types[i] = PathPointTypeStart;
        else
            types[i] = static_cast<BYTE>(types[i] & ~(PathPointTypePathTypeMask | PathPointTypeCloseSubpath));
        std::size_t j = i + 1;
        while (j < count && kind(j) != PathPointTypeStart) {
            if (kind(j) == PathPointTypeBezier) {
                if (j + 2 < count && kind(j + 1) == PathPointTypeBezier && kind(j + 2) == PathPointTypeBezier) {
                    types[j] = static_cast<BYTE>(types[j] & ~PathPointTypeCloseSubpath);
                    types[j + 1] = static_cast<BYTE>(types[j + 1] & ~PathPointTypeCloseSubpath);
                    j += 2;
                } else {
                    setKind(j, PathPointTypeLine);
                }
            }
            const bool closed = (types[j] & PathPointTypeCloseSubpath) != 0;
            ++j;
            if (closed)
                break;
        }
        i = j;
    }
}

} // namespace Gdiplus
