/*
 * Has GDI+ cut the filled path into rectangles and averages their centres weighted by area,
 * falling back to the path's own points when there are no rectangles at all.
 */
#include "geometry/ScansCentroid.h"
#include <cstdint>
#include <vector>

using namespace Gdiplus;

namespace scans {

PointF Centroid(const GraphicsPath& path)
{
    const PointF noPoint(-1.0f, -1.0f);
    const Region region(&path);
    const Matrix identity;
    const INT count = INT(region.GetRegionScansCount(&identity));
    if (count > 0) {
        std::vector<RectF> scans(static_cast<size_t>(count));
        INT written = count;
        region.GetRegionScans(&identity, scans.data(), &written);
        std::int64_t sumX = 0, sumY = 0, total = 0;
        for (INT i = 0; i < written; ++i) {
            const RectF& s = scans[size_t(i)];
            const auto a = std::int32_t(s.Width * s.Height);
            // single-precision additions into 64-bit sums, truncated at every step
            sumX = std::int64_t(float(sumX) + (s.X + s.Width / 2) * float(a));
            sumY = std::int64_t(float(sumY) + (s.Y + s.Height / 2) * float(a));
            total += a;
        }
        // Scans whose areas all truncate to 0 end here, before the division, and do not reach the
        // point fallback below.
        if (total == 0)
            return noPoint;
        // Integer division drops the fraction: one 3 x 3 scan at the origin sums 13.5 truncated to
        // 13, and 13 / 9 gives 1.
        return PointF(float(sumX / total), float(sumY / total));
    }
    const INT points = path.GetPointCount();
    if (points == 0)
        return noPoint;
    std::vector<PointF> p(static_cast<size_t>(points));
    path.GetPathPoints(p.data(), points);
    if (points == 1)
        return p[0];
    return PointF((p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2);
}

}  // namespace scans
