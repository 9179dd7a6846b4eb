// The centre of the filled area of a 300,000-point random scribble (its edges cross all over)
// and of a 10,000-point one filled by the even-odd rule (as imported drawings are), against that of
// a 300,000-point wavy coastline (the union's usual case), all measured in the same run. The
// ratios of the times are printed at the end.
#include "BenchMain.h"

#include <cmath>
#include <random>
#include <vector>

#include "geometry/AreaCentroid.h"

using namespace Gdiplus;

namespace {

constexpr int kPoints = 300000;

void Closed(GraphicsPath& path, const std::vector<PointF>& points)
{
    path.AddLines(points.data(), INT(points.size()));
    path.CloseFigure();
}

void BM_ScribbleCentroid(benchmark::State& state)
{
    std::mt19937 random(20261231);
    std::uniform_real_distribution<float> u(0.0f, 4000.0f);
    std::vector<PointF> points(kPoints);
    for (PointF& p : points)
        p = PointF(u(random), u(random));
    GraphicsPath path(FillModeWinding);
    Closed(path, points);
    for (auto _ : state) {
        PointF centre;
        benchmark::DoNotOptimize(FilledAreaCentroid(&path, 0.125, centre));
    }
}

void BM_EvenOddScribbleCentroid(benchmark::State& state)
{
    std::mt19937 random(20261231);
    std::uniform_real_distribution<float> u(0.0f, 300.0f);
    std::vector<PointF> points(10000);
    for (PointF& p : points)
        p = PointF(u(random), u(random));
    GraphicsPath path(FillModeAlternate);
    Closed(path, points);
    for (auto _ : state) {
        PointF centre;
        benchmark::DoNotOptimize(FilledAreaCentroid(&path, 0.125, centre));
    }
}

void BM_CoastlineCentroid(benchmark::State& state)
{
    std::vector<PointF> points;
    for (int i = 0; i < kPoints; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / kPoints;
        const double r = 1500 + 120 * std::sin(37 * t) + 40 * std::sin(411 * t) + 9 * std::sin(5003 * t);
        points.emplace_back(REAL(2000 + r * std::cos(t)), REAL(2000 + r * std::sin(t)));
    }
    GraphicsPath path(FillModeWinding);
    Closed(path, points);
    for (auto _ : state) {
        PointF centre;
        benchmark::DoNotOptimize(FilledAreaCentroid(&path, 0.125, centre));
    }
}

BENCHMARK(BM_ScribbleCentroid)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EvenOddScribbleCentroid)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoastlineCentroid)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("scribble centroid / coastline centroid, 300,000 points each", "BM_ScribbleCentroid",
                            "BM_CoastlineCentroid");
        reporter.PrintRatio("even-odd scribble centroid, 10,000 points / coastline centroid, 300,000 points",
                            "BM_EvenOddScribbleCentroid", "BM_CoastlineCentroid");
    });
}
