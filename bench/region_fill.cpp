// Filling a 6,000 x 6,000 ring made as a region (a path excluded from a path) against filling the
// same ring as one two-figure path, measured in the same run; the ratios to the path fill are
// printed at the end.
#include "BenchMain.h"
#include <cstdio>
#include <map>
#include <string>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr INT kSize = 6000;

struct Scene {
    Bitmap bitmap{ kSize, kSize, PixelFormat32bppPARGB };
    Graphics graphics{ &bitmap };
    SolidBrush brush{ Color(255, 200, 40, 40) };
    GraphicsPath outer, inner, ring;
    Region* region = nullptr;

    Scene()
    {
        outer.AddEllipse(100.f, 100.f, 5800.f, 5800.f);
        inner.AddEllipse(1500.f, 1500.f, 3000.f, 3000.f);
        ring.AddEllipse(100.f, 100.f, 5800.f, 5800.f);
        ring.AddEllipse(1500.f, 1500.f, 3000.f, 3000.f);   // alternate fill: the hole stays open
        region = MakeRegion();
    }
    ~Scene() { delete region; }
    Region* MakeRegion() const
    {
        Region* r = new Region(&outer);
        r->Exclude(&inner);
        return r;
    }
};

Scene* scene = nullptr;

void FillRingPath(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillPath(&scene->brush, &scene->ring);
}

void FillRingRegion(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillRegion(&scene->brush, scene->region);
}

void MakeAndFillRingRegion(benchmark::State& state)
{
    for (auto _ : state) {
        Region* r = scene->MakeRegion();
        scene->graphics.FillRegion(&scene->brush, r);
        delete r;
    }
}

// The machine is shared: medians of a few repetitions steady the ratios.
BENCHMARK(FillRingPath)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FillRingRegion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MakeAndFillRingRegion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            scene = new Scene();
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("FillRingRegion / FillRingPath", "FillRingRegion", "FillRingPath");
            reporter.PrintRatio("MakeAndFillRingRegion / FillRingPath", "MakeAndFillRingRegion", "FillRingPath");
            delete scene;
        });
}
