// Outline tracing of 999 x 1,000 artwork, the largest a tile image traces: isolated specks every
// 4 px (about 62,000 separate contours) against one solid disc filling the image, measured in the
// same run; the ratio is printed at the end, with the share of the specks' trace alone (mask and
// walk, no join, reduction or path) and of the path alone (the library's copy of the specks'
// figures, as the finder hands them over).
#include "BenchMain.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "geometry/OutlineFinder.h"

using namespace Gdiplus;

namespace {

constexpr int kWidth = 999;
constexpr int kHeight = 1000;

std::unique_ptr<Bitmap> specks, disc, noise;

// Transparent, with the alpha of the pixels for which opaque says so set to 255.
template <typename Opaque>
std::unique_ptr<Bitmap> MakeArtwork(Opaque opaque)
{
    auto bitmap = std::make_unique<Bitmap>(kWidth, kHeight, PixelFormat32bppARGB);
    const Rect all(0, 0, kWidth, kHeight);
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
        return bitmap;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < kWidth; ++x) {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 60;
            row[4 * x + 3] = opaque(x, y) ? 255 : 0;
        }
    }
    bitmap->UnlockBits(&data);
    return bitmap;
}

void Trace(benchmark::State& state, Bitmap* bitmap)
{
    size_t points = 0;
    for (auto _ : state) {
        GraphicsPath path;
        COutlineFinder finder(10);
        finder.Find(bitmap, true, &path, false);
        points = size_t(path.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}

void TraceSpecksContoursOnly(benchmark::State& state)
{
    size_t count = 0;
    for (auto _ : state) {
        COutlineFinder finder(10);
        COutlineFinder::Contours contours;
        finder.TraceContours(specks.get(), contours);
        count = contours.Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["contours"] = double(count);
}

// The specks' figures made into a path the way the finder makes its output: handed to the
// caller's empty path in one call.
void TraceSpecksPathOnly(benchmark::State& state)
{
    GraphicsPath traced;
    COutlineFinder(10).Find(specks.get(), true, &traced, false);
    const INT n = traced.GetPointCount();
    std::vector<PointF> points(size_t(n) + 1);
    std::vector<BYTE> types(size_t(n) + 1);
    traced.GetPathPoints(points.data(), n);
    traced.GetPathTypes(types.data(), n);
    for (auto _ : state) {
        GraphicsPath path;
        path.AddFigures(points.data(), types.data(), n);
        benchmark::DoNotOptimize(path.GetPointCount());
    }
    state.counters["points"] = double(n);
}

// The reference: one outline round a disc as large as the image.
void TraceSolidDisc(benchmark::State& state) { Trace(state, disc.get()); }
void TraceSpecks(benchmark::State& state) { Trace(state, specks.get()); }
// Seeded noise (one pixel in twelve opaque): small contours of many shapes, and joins.
void TraceNoise(benchmark::State& state) { Trace(state, noise.get()); }

BENCHMARK(TraceSolidDisc)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TraceSpecks)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TraceNoise)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TraceSpecksContoursOnly)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TraceSpecksPathOnly)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            specks = MakeArtwork([](int x, int y) { return x % 4 == 2 && y % 4 == 2; });
            disc = MakeArtwork([](int x, int y) {
                const double dx = x - kWidth / 2.0, dy = y - kHeight / 2.0;
                return dx * dx + dy * dy <= 495.0 * 495.0;
            });
            noise = MakeArtwork([](int x, int y) {
                std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
                h ^= h >> 15;
                h *= 0x2C1B3C6Du;
                h ^= h >> 12;
                return h % 12 == 0;
            });
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("TraceSpecks / TraceSolidDisc (aim: 3 or less)", "TraceSpecks", "TraceSolidDisc");
            reporter.PrintRatio("TraceSpecksContoursOnly / TraceSolidDisc", "TraceSpecksContoursOnly",
                                "TraceSolidDisc");
            reporter.PrintRatio("TraceSpecksPathOnly / TraceSolidDisc", "TraceSpecksPathOnly", "TraceSolidDisc");
            reporter.PrintRatio("TraceNoise / TraceSolidDisc (no aim: small contours that seldom repeat)",
                                "TraceNoise", "TraceSolidDisc");
            specks.reset();
            disc.reset();
            noise.reset();
        });
}
