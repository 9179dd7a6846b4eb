// Stack Blur of radius 20 on a 4,096 x 4,096 premultiplied bitmap: ApplyBlur split in bands over
// all processors against the same blur run as one band on the calling thread, measured in the
// same run; the speed-up is printed at the end.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <wx/thread.h>
#include "gdiplus/Gdiplus.h"
#include "geometry/BlurTask.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr INT kSize = 4096;
constexpr int kRadius = 20;

Bitmap* bitmap = nullptr;

void FillRandomAlpha(Bitmap* target)
{
    Rect all(0, 0, kSize, kSize);
    BitmapData data;
    if (target->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
        return;
    std::mt19937 random(1);
    for (INT y = 0; y < kSize; ++y) {
        auto* row = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (INT x = 0; x < kSize; ++x) {
            const std::uint8_t a = std::uint8_t(random());
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = a / 2;
            row[x * 4 + 3] = a;
        }
    }
    target->UnlockBits(&data);
}

// The reference: the whole bitmap as one band, both passes on the calling thread.
void BlurOneBand(benchmark::State& state)
{
    std::vector<std::uint8_t> queue(8 * kRadius + 4);
    for (auto _ : state) {
        Rect all(0, 0, kSize, kSize);
        BitmapData data;
        if (bitmap->LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok) {
            state.SkipWithError("lock failed");
            break;
        }
        CBlurTask task(static_cast<std::uint8_t*>(data.Scan0), kSize, kSize, kRadius, 1, 0, 1, queue.data());
        task.StackblurJob();
        task.SetStep(2);
        task.StackblurJob();
        bitmap->UnlockBits(&data);
    }
}

void BlurAllProcessors(benchmark::State& state)
{
    for (auto _ : state)
        CUtilities::ApplyBlur(bitmap, kRadius, 0, 0, 0, false);
}

// The machine is shared: medians of a few repetitions steady the ratio. The ratio is of real
// time; the processor time is the whole process's, so processor time / real time tells how
// many processors the threaded blur actually got.
BENCHMARK(BlurOneBand)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BlurAllProcessors)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps each benchmark's real time per iteration (the median when repeated) for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    std::map<std::string, double> cpuPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool aggregate = r.run_type == Run::RT_Aggregate;
            if (aggregate && r.aggregate_name != "median")
                continue;
            if (!aggregate && perIteration.count(r.run_name.function_name))
                continue;
            perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
            cpuPerIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    benchmark::Initialize(&argc, argv);
    {
        bitmap = new Bitmap(kSize, kSize, PixelFormat32bppPARGB);
        FillRandomAlpha(bitmap);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto one = reporter.perIteration.find("BlurOneBand");
        const auto all = reporter.perIteration.find("BlurAllProcessors");
        const int processors = wxThread::GetCPUCount();
        std::printf("processors: %d, bands: %d\n", processors,
                    CUtilities::GetBandCount(std::uint64_t(kSize) * kSize, processors));
        if (one != reporter.perIteration.end() && all != reporter.perIteration.end() && all->second > 0) {
            std::printf("speed-up BlurOneBand / BlurAllProcessors = %.2f\n", one->second / all->second);
            std::printf("processors obtained by BlurAllProcessors (process time / real time) = %.2f\n",
                        reporter.cpuPerIteration[all->first] / all->second);
        }
        delete bitmap;
    }
    GdiplusShutdown(token);
    return 0;
}
