// Adding a path to a room that holds 2,000 short paths, none of which it touches: with Merge on
// every child's hit test is asked about the new path's first and last points before the copy is
// kept; with Merge off the copy is kept at once (aim a small constant). Each run takes its copy
// out again so that the room keeps 2,000 paths. The ratio is printed at the end.
#include "BenchMain.h"

#include <memory>

#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

constexpr int kChildren = 2000;

std::unique_ptr<CPathItem> Segment(PointF a, PointF b)
{
    auto path = std::make_unique<CPathItem>();
    path->properties.m_size = 4;
    path->properties.m_softEdge.SetShow(false);
    path->properties.m_outline.SetShow(false);
    path->properties.m_texture.SetShow(false);
    path->SetPolyline({a, b});
    return path;
}

// A room 2,000 px across with short paths on a 50 x 40 grid.
std::unique_ptr<CRoomItem> RoomOfPaths()
{
    auto room = std::make_unique<CRoomItem>();
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 2000, 2000));
    room->SetBothItemPaths(&outline, &outline);
    for (int k = 0; k < kChildren; ++k) {
        const float x = 20.0f + 38.0f * float(k % 50), y = 20.0f + 45.0f * float(k / 50);
        room->children.paths.push_back(Segment(PointF(x, y), PointF(x + 20.0f, y + 10.0f)).release());
    }
    return room;
}

void AddPath(benchmark::State& state, bool merge)
{
    std::unique_ptr<CRoomItem> room = RoomOfPaths();
    // Between the grid's rows, touching none of the paths.
    std::unique_ptr<CPathItem> drawn = Segment(PointF(25, 52), PointF(1800, 52));
    drawn->toolSettings.Merge = merge;
    RectF dirty;
    for (auto _ : state) {
        CItem* kept = room->AddPath(drawn.get(), CAppData(), &dirty, 0, 0);
        if (kept == nullptr) {
            state.SkipWithError("the new path was joined");
            break;
        }
        room->children.paths.pop_back();
        delete kept;
    }
    benchmark::DoNotOptimize(dirty);
}

void MergeOn(benchmark::State& state) { AddPath(state, true); }
void MergeOff(benchmark::State& state) { AddPath(state, false); }

BENCHMARK(MergeOff)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(MergeOn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("MergeOn / MergeOff", "MergeOn", "MergeOff");
    });
}
