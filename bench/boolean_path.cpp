// The union of two overlapping outlines of 400 Bezier segments each: CBooleanPath, which keeps
// the curves, against Clipper's union of the same outlines flattened at 0.25 (through UnionAll),
// measured in the same run. The ratio of the two times is printed at the end.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "geometry/BooleanPath.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr int kSegments = 400;
constexpr double kPi = 3.14159265358979323846;

// A wavy ring of kSegments Bezier segments around (cx, cy): radius 1,000 map pixels with 23
// ripples of 60, the tangents taken from the neighbouring nodes (a closed Catmull-Rom spline).
void AddOutline(GraphicsPath& path, double cx, double cy)
{
    std::vector<PointF> nodes;
    for (int k = 0; k < kSegments; ++k) {
        const double a = 2 * kPi * k / kSegments;
        const double r = 1000 + 60 * std::sin(23 * a);
        nodes.emplace_back(REAL(cx + r * std::cos(a)), REAL(cy + r * std::sin(a)));
    }
    std::vector<PointF> points{nodes[0]};
    std::vector<BYTE> types{0};
    for (int k = 0; k < kSegments; ++k) {
        const PointF& p0 = nodes[size_t((k + kSegments - 1) % kSegments)];
        const PointF& p1 = nodes[size_t(k)];
        const PointF& p2 = nodes[size_t((k + 1) % kSegments)];
        const PointF& p3 = nodes[size_t((k + 2) % kSegments)];
        points.emplace_back(p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6);
        points.emplace_back(p2.X - (p3.X - p1.X) / 6, p2.Y - (p3.Y - p1.Y) / 6);
        points.push_back(k + 1 == kSegments ? nodes[0] : p2);
        types.insert(types.end(), {3, 3, 3});
    }
    types.back() |= 0x80;
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, FALSE);
}

struct Outlines {
    GraphicsPath first, second;
    Outlines()
    {
        AddOutline(first, 1500, 1500);
        AddOutline(second, 2300, 1900);
    }
};

const Outlines& Inputs()
{
    static const Outlines outlines;
    return outlines;
}

void BM_BooleanPathUnion(benchmark::State& state)
{
    GraphicsPath* first = const_cast<GraphicsPath*>(&Inputs().first);
    GraphicsPath* second = const_cast<GraphicsPath*>(&Inputs().second);
    size_t points = 0, beziers = 0;
    for (auto _ : state) {
        GraphicsPath result;
        CBooleanPath boolean(first, second, BooleanPathUnion);
        boolean.GetMergedPath(&result, nullptr);
        points = size_t(result.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    {
        GraphicsPath result;
        CBooleanPath boolean(first, second, BooleanPathUnion);
        boolean.GetMergedPath(&result, nullptr);
        std::vector<BYTE> types(size_t(result.GetPointCount()));
        if (!types.empty())
            result.GetPathTypes(types.data(), INT(types.size()));
        for (BYTE t : types)
            beziers += (t & 7) == 3;
        state.counters["area"] = CUtilities::GetPathArea(&result);
    }
    state.counters["result points"] = double(points);
    state.counters["result Beziers"] = double(beziers / 3);
}

void BM_ClipperUnion(benchmark::State& state)
{
    CUtilities utilities;
    GraphicsPath path;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        path.Reset();
        path.AddPath(&Inputs().first, FALSE);
        path.AddPath(&Inputs().second, FALSE);
        state.ResumeTiming();
        utilities.UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
        points = size_t(path.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["area"] = CUtilities::GetPathArea(&path);
    state.counters["result points"] = double(points);
}

BENCHMARK(BM_ClipperUnion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BooleanPathUnion)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("CBooleanPath union / Clipper union of the flattened outlines", "BM_BooleanPathUnion",
                        "BM_ClipperUnion");
    benchmark::Shutdown();
    GdiplusShutdown(token);
    return 0;
}
