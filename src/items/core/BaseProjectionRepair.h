/*
 * Edits a projected outline in place: one pass drops points by latitude, one fills segments with
 * extra points, and one splices in a detour along the map's edges where a segment jumps across the
 * date line. The caller's test or choose function decides where each pass acts. Only the dropping
 * pass shortens the coordinate lists too; once another has inserted points, the lists no longer
 * match the outline index for index.
 */
#pragma once
// The repair passes shared by the projections whose outlines have seams (included by
// BaseProjection.h).
#include <algorithm>
#include <cmath>

template <class Test>
void CBaseProjection::RemovePoints(std::vector<double>& latitudes, std::vector<double>& longitudes,
                                   std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types,
                                   Test test)
{
    for (int i = 0; i < int(points.size()) && i < int(latitudes.size()); ++i) {
        if (!test(latitudes[size_t(i)]))
            continue;
        std::vector<int> removed = DeletePointFromArray(points, types, i);
        std::sort(removed.begin(), removed.end());
        // Highest index first, because each erasure shifts what lies behind it: for {3, 4},
        // erasing 3 first would leave the old 5 at index 4.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
            if (*it >= 0 && size_t(*it) < latitudes.size())
                latitudes.erase(latitudes.begin() + *it);
            if (*it >= 0 && size_t(*it) < longitudes.size())
                longitudes.erase(longitudes.begin() + *it);
        }
        // the scan goes on at the removed point's index less the number removed, plus one
        i -= int(removed.size());
    }
}

template <class Test>
void CBaseProjection::Densify(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                              std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types,
                              double density, Test test)
{
    const int last = int(std::min({points.size(), types.size(), latitudes.size(), longitudes.size()})) - 1;
    // Walking from the end keeps the indexes below i valid, since points are inserted only at i.
    for (int i = last; i >= 1; --i) {
        if (!test(size_t(i - 1), size_t(i)))
            continue;
        const Gdiplus::PointF a = points[size_t(i - 1)], b = points[size_t(i)];
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
        const double count = std::floor(std::hypot(dx, dy) * density);
        // The negated test also turns away NaN, and the upper bound keeps infinity out of the cast
        // to int. From (0,0) to (10,0) at density 0.5 the count is 5, giving x = 2, 4, 6, 8, 10.
        if (!(count >= 1.0) || count > 1e6)
            continue;
        const int n = int(count);
        std::vector<Gdiplus::PointF> added;
        added.reserve(size_t(n));
        for (int k = 1; k <= n; ++k)
            added.emplace_back(float(a.X + k * dx / n), float(a.Y + k * dy / n));
        points.insert(points.begin() + i, added.begin(), added.end());
        types.insert(types.begin() + i, added.size(), static_cast<unsigned char>(Gdiplus::PathPointTypeLine));
    }
}

template <class Choose>
void CBaseProjection::RouteAcrossDateLine(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                                          std::vector<Gdiplus::PointF>& points, std::vector<unsigned char>& types,
                                          Choose choose)
{
    const int last = int(std::min({points.size(), types.size(), latitudes.size(), longitudes.size()})) - 1;
    for (int i = last; i >= 1; --i) {
        const size_t c = size_t(i), p = size_t(i - 1);
        for (int crossing = 0; crossing < 2; ++crossing) {
            // A: from the west edge to the east one; B: the other way round.
            const bool caseA = crossing == 0;
            // From longitude -175 to 175 is case A, from 175 to -175 case B; no segment can be
            // both, so at most one detour is spliced at each i.
            const bool jumps = caseA ? longitudes[c] > 90.0 && longitudes[p] < -90.0
                                     : longitudes[p] > 90.0 && longitudes[c] < -90.0;
            if (!jumps)
                continue;
            double pole = 0.0, equator = 0.0;
            // In both cases this is the latitude of the end with the positive longitude.
            choose(latitudes[caseA ? c : p], pole, equator);
            const double first = caseA ? -179.9 : 179.9;
            const double second = -first;
            const Gdiplus::PointF a = Forward(pole, first), b = Forward(pole, second);
            const LineF line1(Forward(equator, first), a), line2(Forward(equator, second), b);
            SpliceAtIndex(points, types, i, a, b, line1, line2);
        }
    }
}
