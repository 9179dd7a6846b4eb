// Adding a path to a room that holds 2,000 short paths, none of which it touches: with Merge on
// every child is asked about the new path's first and last points before the copy is kept; with
// Merge off the copy is kept at once (aim a small constant). Each run takes its copy out again so
// that the room keeps 2,000 paths. The plain pair's room has no bitmaps, so that its add is only
// the search and the copy; the drawn pair's room and children have their bitmaps, as in the
// program, and each add also draws the combined bitmap again over the new path's box, on both
// sides alike. A third pair adds a wall to a room of 2,000 short walls in the same way. A fourth
// pair adds the path to the plain room with 200 long diagonals more, whose boxes hold both of the
// new path's ends though none touches it: each diagonal is asked about both ends (its perimeter's
// remembered hulls answer, or its exact hit test). The ratios are printed at the end.
#include "BenchMain.h"

#include <memory>
#include <vector>

#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"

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

// A room 2,000 px across with short paths on a 50 x 40 grid; drawn: with its own, combined and
// children's bitmaps made.
struct RoomOfPaths {
    explicit RoomOfPaths(bool drawn) : room(std::make_unique<CRoomItem>())
    {
        GraphicsPath outline;
        outline.AddRectangle(RectF(0, 0, 2000, 2000));
        room->SetBothItemPaths(&outline, &outline);
        if (drawn)
            room->AssignRenderBitmap(Slot(), Slot());
        for (int k = 0; k < kChildren; ++k) {
            const float x = 20.0f + 38.0f * float(k % 50), y = 20.0f + 45.0f * float(k / 50);
            std::unique_ptr<CPathItem> path = Segment(PointF(x, y), PointF(x + 20.0f, y + 10.0f));
            if (drawn) {
                path->AssignRenderBitmap(Slot());
                path->PreRenderItem(false, wxString(), RectF());
            }
            room->children.paths.push_back(path.release());
        }
        if (drawn) {
            room->PreRenderItem(false, wxString(), RectF());
            room->PreRenderCombined(false, wxString(), RectF(), false);
        }
    }
    ~RoomOfPaths()
    {
        room.reset();
        for (auto& slot : slots)
            delete *slot;
    }
    Bitmap** Slot()
    {
        slots.push_back(std::make_unique<Bitmap*>(nullptr));
        return slots.back().get();
    }
    std::vector<std::unique_ptr<Bitmap*>> slots;
    std::unique_ptr<CRoomItem> room;
};

void AddPath(benchmark::State& state, bool merge, bool drawnRoom, bool diagonals = false)
{
    RoomOfPaths scene(drawnRoom);
    CRoomItem* room = scene.room.get();
    // Between the grid's rows, touching none of the paths; with the diagonals, from x = 1500 on,
    // where the diagonals' boxes overlap (they cross the row at x 1025 to 1423).
    for (int k = 0; diagonals && k < 200; ++k) {
        const float x = 1000.0f + 2.0f * float(k);
        room->children.paths.push_back(Segment(PointF(x, 0), PointF(x + 900.0f, 1900.0f)).release());
    }
    std::unique_ptr<CPathItem> drawn = Segment(PointF(diagonals ? 1500.0f : 25.0f, 52), PointF(1800, 52));
    drawn->toolSettings.Merge = merge;
    if (drawnRoom && (room->GetCombinedBitmapSlot() == nullptr || *room->GetCombinedBitmapSlot() == nullptr)) {
        state.SkipWithError("the room has no combined bitmap");
        return;
    }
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

std::unique_ptr<CWallItem> Wall(PointF a, PointF b)
{
    auto wall = std::make_unique<CWallItem>();
    wall->properties.m_size = 4;
    wall->properties.m_outline.SetShow(false);
    wall->properties.m_showNotches = false;
    wall->SetPolyline({a, b});
    return wall;
}

// The same grid of walls, and a wall added between its rows.
void AddWall(benchmark::State& state, bool merge)
{
    CRoomItem room;
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 2000, 2000));
    room.SetBothItemPaths(&outline, &outline);
    for (int k = 0; k < kChildren; ++k) {
        const float x = 20.0f + 38.0f * float(k % 50), y = 20.0f + 45.0f * float(k / 50);
        room.children.walls.push_back(Wall(PointF(x, y), PointF(x + 20.0f, y + 10.0f)).release());
    }
    std::unique_ptr<CWallItem> drawn = Wall(PointF(25, 52), PointF(1800, 52));
    drawn->toolSettings.Merge = merge;
    RectF dirty;
    for (auto _ : state) {
        CItem* kept = room.AddWall(drawn.get(), CAppData(), &dirty, 0, 0);
        if (kept == nullptr) {
            state.SkipWithError("the new wall was joined");
            break;
        }
        room.children.walls.pop_back();
        delete kept;
    }
    benchmark::DoNotOptimize(dirty);
}

void MergeOn(benchmark::State& state) { AddPath(state, true, false); }
void MergeOff(benchmark::State& state) { AddPath(state, false, false); }
void MergeOnDrawn(benchmark::State& state) { AddPath(state, true, true); }
void MergeOffDrawn(benchmark::State& state) { AddPath(state, false, true); }
void DiagonalsMergeOn(benchmark::State& state) { AddPath(state, true, false, true); }
void DiagonalsMergeOff(benchmark::State& state) { AddPath(state, false, false, true); }
void WallMergeOn(benchmark::State& state) { AddWall(state, true); }
void WallMergeOff(benchmark::State& state) { AddWall(state, false); }

BENCHMARK(MergeOff)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(MergeOn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(MergeOffDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(MergeOnDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(DiagonalsMergeOff)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(DiagonalsMergeOn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WallMergeOff)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WallMergeOn)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("MergeOn / MergeOff", "MergeOn", "MergeOff");
        reporter.PrintRatio("MergeOnDrawn / MergeOffDrawn", "MergeOnDrawn", "MergeOffDrawn");
        reporter.PrintRatio("DiagonalsMergeOn / DiagonalsMergeOff", "DiagonalsMergeOn", "DiagonalsMergeOff");
        reporter.PrintRatio("WallMergeOn / WallMergeOff", "WallMergeOn", "WallMergeOff");
    });
}
