// UnionAll of 2,000 overlapping random polygons against Clipper called directly on the same
// polygons (in Clipper's integer units at the same scale of 100), measured in the same run. The
// ratio of the two times is printed at the end.
#include "BenchMain.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr int kPolygons = 2000;

// Star-shaped polygons of 6 to 12 corners, radius 20 to 80, centres over a 2,000 x 2,000 area:
// neighbours overlap.
const std::vector<std::vector<PointF>>& Polygons()
{
    // Built once on first use from a fixed seed, so both benchmarks unite the very same polygons.
    static const std::vector<std::vector<PointF>> polygons = [] {
        std::mt19937 random(20261216);
        std::uniform_real_distribution<double> centre(0, 2000), radius(20, 80), jitter(0.6, 1.0);
        std::uniform_int_distribution<int> corners(6, 12);
        std::vector<std::vector<PointF>> all;
        for (int i = 0; i < kPolygons; ++i) {
            const double cx = centre(random), cy = centre(random), r = radius(random);
            const int n = corners(random);
            std::vector<PointF> polygon;
            for (int k = 0; k < n; ++k) {
                // The angle only grows with k, so all polygons wind the same way. The positive
                // fill rule depends on that: overlaps add up to 2 or more and stay filled, where
                // opposite windings would cancel.
                const double a = 2 * 3.14159265358979323846 * k / n;
                // Corner distances lie between 0.6 and 1.0 of the radius, so from 12 up to 80
                // overall.
                const double rk = r * jitter(random);
                polygon.emplace_back(REAL(cx + rk * std::cos(a)), REAL(cy + rk * std::sin(a)));
            }
            all.push_back(std::move(polygon));
        }
        return all;
    }();
    return polygons;
}

void BuildPath(GraphicsPath& path)
{
    path.Reset();
    for (const std::vector<PointF>& polygon : Polygons())
        path.AddPolygon(polygon.data(), INT(polygon.size()));
}

// UnionAll leaves its result in the path it is given, so the input is rebuilt before each call,
// with the clock stopped.
void BM_UnionAll(benchmark::State& state)
{
    CUtilities utilities;
    GraphicsPath path;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildPath(path);
        state.ResumeTiming();
        utilities.UnionAll(&path, 0.25, ClipperLib::pftPositive, false);
        points = size_t(path.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["result points"] = double(points);
}

// The conversion to integers happens once, before the timed loop. UnionAll starts from a float
// path each time, so the ratio shows what it costs on top of the bare union.
void BM_ClipperDirect(benchmark::State& state)
{
    ClipperLib::Paths input;
    for (const std::vector<PointF>& polygon : Polygons()) {
        ClipperLib::Path p;
        // Adding 0.5 and taking the floor rounds to nearest for negative values too, which occur
        // for centres near 0: -3.456 becomes -345.6, then -345.1, then -346. A plain cast would
        // give -345.
        for (const PointF& q : polygon)
            p.emplace_back(ClipperLib::cInt(std::floor(q.X * 100.0f + 0.5f)),
                           ClipperLib::cInt(std::floor(q.Y * 100.0f + 0.5f)));
        input.push_back(std::move(p));
    }
    size_t points = 0;
    for (auto _ : state) {
        // A new Clipper for each pass, since added paths pile up in an instance. All polygons go
        // in as clip paths with no subject, which a union accepts.
        ClipperLib::Clipper clipper;
        clipper.AddPaths(input, ClipperLib::ptClip, true);
        ClipperLib::Paths result;
        clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftPositive, ClipperLib::pftPositive);
        points = 0;
        for (const ClipperLib::Path& p : result)
            points += p.size();
        benchmark::DoNotOptimize(points);
    }
    // Printed for both benchmarks, so the sizes of the two results can be compared along with
    // their times.
    state.counters["result points"] = double(points);
}

BENCHMARK(BM_ClipperDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UnionAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        // The names must match the registered functions, as the times are looked up by them.
        reporter.PrintRatio("UnionAll / Clipper direct (target at most 1.2)", "BM_UnionAll", "BM_ClipperDirect");
    });
}
