// Filling a curved region at zoom 20 against filling the same path directly, measured in the same
// run: a closed curve through 2,000 points of a seeded, wandering coastline, about 190 x 110 units,
// drawn at zoom 20 into a 1,920 x 1,080 target (so the target sees the middle of it). The region
// is made again at the scale it is drawn at; the ratios to the path fill are printed at the end.
#include "BenchMain.h"
#include <cmath>
#include <random>
#include <vector>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

constexpr INT kWidth = 1920, kHeight = 1080;
constexpr REAL kZoom = 20;
constexpr int kPoints = 2000;

struct Scene {
    Bitmap bitmap{ kWidth, kHeight, PixelFormat32bppPARGB };
    Graphics graphics{ &bitmap };
    SolidBrush brush{ Color(255, 60, 120, 40) };
    Bitmap grass{ 64, 64, PixelFormat32bppARGB };
    TextureBrush* texture = nullptr;
    GraphicsPath coast;
    Region* region = nullptr;

    Scene()
    {
        // An ellipse whose radius wanders by a few smoothed random steps: bays and headlands.
        std::mt19937 random(15);
        std::uniform_real_distribution<double> step(-1.0, 1.0);
        std::vector<PointF> points;
        double wander = 0;
        for (int i = 0; i < kPoints; ++i) {
            wander = 0.9 * wander + 0.6 * step(random);
            double a = 2 * M_PI * i / kPoints, r = 1 + 0.06 * wander;
            points.emplace_back(REAL(100 + 95 * r * std::cos(a)), REAL(60 + 55 * r * std::sin(a)));
        }
        coast.AddClosedCurve(points.data(), kPoints);
        for (INT y = 0; y < 64; ++y)
            for (INT x = 0; x < 64; ++x)
                grass.SetPixel(x, y, Color(255, BYTE(40 + (x * 7 + y * 3) % 60), BYTE(110 + (x ^ y) % 50), 40));
        texture = new TextureBrush(&grass);
        texture->ScaleTransform(0.05f, 0.05f);   // about 3 units a tile: 64 px at zoom 20
        // The middle of the coastline's left shore fills the target.
        graphics.TranslateTransform(REAL(kWidth / 2), REAL(kHeight / 2));
        graphics.ScaleTransform(kZoom, kZoom);
        graphics.TranslateTransform(-20, -60);
        region = new Region(&coast);
    }
    ~Scene()
    {
        delete region;
        delete texture;
    }
};

Scene* scene = nullptr;

void FillCoastPath(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillPath(&scene->brush, &scene->coast);
}

// The region as the view fills it frame after frame at one zoom.
void FillCoastRegion(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillRegion(&scene->brush, scene->region);
}

// The same with a texture, as land is filled.
void FillCoastPathTexture(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillPath(scene->texture, &scene->coast);
}

void FillCoastRegionTexture(benchmark::State& state)
{
    for (auto _ : state)
        scene->graphics.FillRegion(scene->texture, scene->region);
}

// A new region each time: made and flattened at the drawing scale, the cost of a change of zoom.
void MakeAndFillCoastRegion(benchmark::State& state)
{
    for (auto _ : state) {
        Region r(&scene->coast);
        scene->graphics.FillRegion(&scene->brush, &r);
    }
}

// The machine is shared: medians of a few repetitions steady the ratios.
BENCHMARK(FillCoastPath)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FillCoastRegion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FillCoastPathTexture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FillCoastRegionTexture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MakeAndFillCoastRegion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
            reporter.PrintRatio("FillCoastRegion / FillCoastPath", "FillCoastRegion", "FillCoastPath");
            reporter.PrintRatio("FillCoastRegionTexture / FillCoastPathTexture", "FillCoastRegionTexture",
                                "FillCoastPathTexture");
            reporter.PrintRatio("MakeAndFillCoastRegion / FillCoastPath", "MakeAndFillCoastRegion", "FillCoastPath");
            delete scene;
        });
}
