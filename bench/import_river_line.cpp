// Import of one line of many parts as rivers through the view's AddImportedItems into the open
// map: each part starts where the one before it ends, so each joins the river the parts before it
// made. 12,500, 25,000, 50,000 and 100,000 parts; a cost near linear gives ratios near 2 per
// doubling, printed with the absolute times. Each import starts on a fresh map, made outside the timing.
#include "BenchMapScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ImportedLines.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
const int kParts[] = {12500, 25000, 50000, 100000};

using Parts = ImportedLines;

// The line's parts: a wave across the map in rows, each part of three points a few pixels long.
std::unique_ptr<Parts> LineOf(int count)
{
    auto parts = std::make_unique<Parts>();
    const auto at = [](int k) {
        const double x = 40.0 + std::fmod(k * 3.0, 4000.0);
        const double row = std::floor(k * 3.0 / 4000.0);
        return PointF(REAL(x), REAL(60.0 + row * 40.0 + 10.0 * std::sin(k / 7.0)));
    };
    for (int k = 0; k < count; ++k) {
        PointF a = at(2 * k), b = at(2 * k + 1), c = at(2 * k + 2);
        if (c.X < a.X)  // the row's end: the part runs on to the start of the next row
            b = PointF((a.X + c.X) / 2, (a.Y + c.Y) / 2);
        const PointF points[] = {a, b, c};
        parts->Add(points, 3, ITEM_RIVER, wxString::Format("River %d", k + 1));
    }
    return parts;
}

void Import(benchmark::State& state)
{
    const std::unique_ptr<Parts> parts = LineOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CBenchMapScene scene;
        scene.Begin(kMap, wxSize(1024, 768));
        scene.Show();
        scene.doc->CreateDocVarsBaseline(10);
        state.ResumeTiming();
        scene.view->AddImportedItems(parts->records, &parts->paths, &parts->controls, true);
        state.PauseTiming();
        state.counters["rivers"] = double(scene.base->lists[ITEM_RIVER].size());
        scene.End();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithToolkit(
        argc, argv,
        [] {
            auto* bench = benchmark::RegisterBenchmark("ImportRiverLine", Import);
            for (int n : kParts)
                bench->Arg(n);
            bench->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            for (size_t i = 0; i < std::size(kParts); ++i) {
                const std::string name = "ImportRiverLine/" + std::to_string(kParts[i]);
                std::printf("%-40s %8.0f ms\n", name.c_str(), reporter.RealTime(name.c_str()));
                if (i > 0) {
                    const std::string smaller = "ImportRiverLine/" + std::to_string(kParts[i - 1]);
                    reporter.PrintRatio((name + " / " + smaller).c_str(), name, smaller);
                }
            }
        });
}
