#pragma once
// The centre a selection turns and flips about, measured from the pixel scans its outlines fill.
#include "gdiplus/Gdiplus.h"

namespace scans {

// The centre of the path's pixel scans weighted by their areas (single-precision additions into
// 64-bit sums, truncated at every step); without area, the midpoint of the path's first two
// points, its one point, or (-1, -1) for an empty path.
Gdiplus::PointF Centroid(const Gdiplus::GraphicsPath& path);

}  // namespace scans
