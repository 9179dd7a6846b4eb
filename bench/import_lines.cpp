// Import of 1,600 lines as roads (the edges of a grid whose nodes the lines share, as the borders
// of a world map do) through the view's AddImportedItems into the open map: into a map that
// already holds one long river, against the same import into an empty map, in the same run (aim
// at most 2), with the absolute times. Each import starts on a fresh map, made outside the timing.
#include "BenchMapScene.h"

#include <cmath>
#include <vector>

#include "ImportedLines.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;
constexpr int kColumns = 41;
constexpr int kRows = 21;
constexpr float kCell = 95.0f;
int g_lines = 1600;

using Lines = ImportedLines;

// The grid's edges, each a line of five points that wanders a little between its two nodes.
Lines* g_roads = nullptr;
Lines* g_river = nullptr;

PointF Node(int column, int row)
{
    return PointF(60.0f + column * kCell, 60.0f + row * kCell);
}

void BuildLines()
{
    g_roads = new Lines();
    std::srand(5);
    const auto edge = [](PointF a, PointF b) {
        std::vector<PointF> points{a};
        for (int k = 1; k < 5; ++k) {
            const float t = float(k) / 5.0f;
            points.emplace_back(a.X + (b.X - a.X) * t + float(std::rand() % 9 - 4),
                                a.Y + (b.Y - a.Y) * t + float(std::rand() % 9 - 4));
        }
        points.push_back(b);
        return points;
    };
    for (int row = 0; row < kRows && int(g_roads->paths.size()) < g_lines; ++row)
        for (int column = 0; column + 1 < kColumns && int(g_roads->paths.size()) < g_lines; ++column)
            g_roads->Add(edge(Node(column, row), Node(column + 1, row)), ITEM_ROAD,
                         wxString::Format("Road %zu", g_roads->paths.size() + 1));
    for (int row = 0; row + 1 < kRows && int(g_roads->paths.size()) < g_lines; ++row)
        for (int column = 0; column < kColumns && int(g_roads->paths.size()) < g_lines; ++column)
            g_roads->Add(edge(Node(column, row), Node(column, row + 1)), ITEM_ROAD,
                         wxString::Format("Road %zu", g_roads->paths.size() + 1));
    // one river across the whole map, of 400 points
    g_river = new Lines();
    std::vector<PointF> river;
    for (int k = 0; k < 400; ++k)
        river.emplace_back(40.0f + k * 10.0f, 2000.0f + 300.0f * std::sin(k / 25.0f));
    g_river->Add(river, ITEM_RIVER, "River");
}

void Import(benchmark::State& state, bool withRiver)
{
    for (auto _ : state) {
        state.PauseTiming();
        CBenchMapScene scene;
        scene.Begin(kMap, wxSize(1024, 768));
        scene.Show();
        if (withRiver)
            scene.view->AddImportedItems(g_river->records, &g_river->paths, &g_river->controls, true);
        scene.doc->CreateDocVarsBaseline(10);
        state.ResumeTiming();
        scene.view->AddImportedItems(g_roads->records, &g_roads->paths, &g_roads->controls, true);
        state.PauseTiming();
        size_t roads = scene.base->lists[ITEM_ROAD].size();
        state.counters["roads_left"] = double(roads);
        scene.End();
        state.ResumeTiming();
    }
}

void IntoMapWithRiver(benchmark::State& state)
{
    Import(state, true);
}

void IntoEmptyMap(benchmark::State& state)
{
    Import(state, false);
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* lines = std::getenv("VLT_BENCH_IMPORT_LINES"))
        g_lines = std::max(1, std::atoi(lines));
    return RunWithToolkit(
        argc, argv,
        [] {
            BuildLines();
            for (auto* bench : {benchmark::RegisterBenchmark("ImportRoadsIntoMapWithRiver", IntoMapWithRiver),
                                benchmark::RegisterBenchmark("ImportRoadsIntoEmptyMap", IntoEmptyMap)})
                bench->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
                    ->ReportAggregatesOnly(true);
            return true;
        },
        [](CRatioReporter& reporter) {
            std::printf("%zu lines as roads\n", g_roads->paths.size());
            reporter.PrintRatio("import into a map with a river / into an empty map (aim <= 2)",
                                "ImportRoadsIntoMapWithRiver", "ImportRoadsIntoEmptyMap");
            std::printf("%-56s %8.0f ms\n", "import into a map with a river",
                        reporter.RealTime("ImportRoadsIntoMapWithRiver"));
            std::printf("%-56s %8.0f ms\n", "import into an empty map", reporter.RealTime("ImportRoadsIntoEmptyMap"));
            delete g_roads;
            delete g_river;
        });
}
