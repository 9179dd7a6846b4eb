// Stack Blur of radius 20 on a 4,096 x 4,096 premultiplied bitmap: ApplyBlur split in bands over
// all processors against the same blur run as one band on the calling thread, measured in the
// same run; the speed-up is printed at the end.
#include "BenchMain.h"
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <wx/thread.h>
#include "gdiplus/Gdiplus.h"
#include "geometry/tasks/BlurTask.h"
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

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv,
        [] {
            bitmap = new Bitmap(kSize, kSize, PixelFormat32bppPARGB);
            FillRandomAlpha(bitmap);
            return true;
        },
        [](CRatioReporter& reporter) {
            const int processors = wxThread::GetCPUCount();
            std::printf("processors: %d, bands: %d\n", processors,
                        CUtilities::GetBandCount(std::uint64_t(kSize) * kSize, processors));
            reporter.PrintRatio("speed-up BlurOneBand / BlurAllProcessors", "BlurOneBand", "BlurAllProcessors");
            if (reporter.RealTime("BlurAllProcessors") > 0)
                std::printf("processors obtained by BlurAllProcessors (process time / real time) = %.2f\n",
                            reporter.CpuTime("BlurAllProcessors") / reporter.RealTime("BlurAllProcessors"));
            delete bitmap;
        });
}
