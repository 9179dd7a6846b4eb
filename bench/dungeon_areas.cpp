// Dungeon areas: the room's perimeter rebuilt for an outline of 200 figures (an outer square with
// 199 square holes) against one of 20 (aim near 10: the hole parity tests are screened by the
// figures' bounds); a cave drawn with 400 fractal clicks against 40 of the same length (aim near
// 10: a click appends without copying the outline); the bounds of a 5,000-point room asked again
// unchanged against their first computation (aim at most 1/100, printed inverted). Ratios printed
// at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>

#include "items/dungeon/CaveItem.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace {

// An outer square 2,000 px across with figures - 1 square holes of 30 px on a grid.
void HoledRoom(CRoomItem& room, int figures)
{
    room.properties.m_walls.m_size = 10;
    room.properties.m_walls.m_outline.SetShow(true);
    room.properties.m_walls.m_showNotches = false;
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 2000, 2000));
    const int holes = figures - 1;
    const int side = static_cast<int>(std::ceil(std::sqrt(double(holes))));
    const float step = 1900.0f / float(side);
    for (int k = 0; k < holes; ++k)
        outline.AddRectangle(RectF(60.0f + step * float(k % side), 60.0f + step * float(k / side), 30, 30));
    room.SetBothItemPaths(&outline, &outline);
}

void PerimeterRebuild(benchmark::State& state)
{
    CRoomItem room;
    HoledRoom(room, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        room.geometryDirty = true;  // as after a reshaping edit
        GraphicsPath out;
        room.GetPerimeterPath(&out, PERIMETER_BOTH);
        benchmark::DoNotOptimize(out.GetPointCount());
    }
}

// Clicks 60 px apart along a square spiral, each a fractal edge of the cave tool's pen.
void CaveClicks(benchmark::State& state)
{
    const int clicks = static_cast<int>(state.range(0));
    CCaveToolSettings pen;
    for (auto _ : state) {
        state.PauseTiming();  // a new cave and its first click are not the clicks measured
        auto cave = std::make_unique<CCaveItem>();
        cave->SetToolSettings(&pen);
        PointF p(5000, 5000);
        cave->AddPoint(p);
        state.ResumeTiming();
        for (int k = 0; k < clicks; ++k) {
            const double a = 0.7 * k;
            p = PointF(p.X + REAL(60.0 * std::cos(a)), p.Y + REAL(60.0 * std::sin(a)));
            cave->AddPoint(p);
        }
        benchmark::DoNotOptimize(cave->GetItemPath()->GetPointCount());
        state.PauseTiming();
        cave.reset();
        state.ResumeTiming();
    }
}

struct BigRoom {
    BigRoom()
    {
        const std::vector<PointF> ring = benchitems::Ring(3000, 3000, 5000,
                                                          [](double a) { return 2500 + 80 * std::sin(23 * a); });
        GraphicsPath outline;
        outline.AddPolygon(ring.data(), INT(ring.size()));
        room.SetBothItemPaths(&outline, &outline);
    }
    CRoomItem room;
};

void BoundsFirst(benchmark::State& state)
{
    BigRoom big;
    for (auto _ : state) {
        big.room.cachedBounds = RectF(-1, -1, 0, 0);  // as after an edit
        benchmark::DoNotOptimize(big.room.GetBounds(false));
    }
}

void BoundsAgain(benchmark::State& state)
{
    BigRoom big;
    big.room.GetBounds(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(big.room.GetBounds(false));
}

BENCHMARK(PerimeterRebuild)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(CaveClicks)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BoundsFirst)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BoundsAgain)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("PerimeterRebuild/200 / PerimeterRebuild/20", "PerimeterRebuild/200", "PerimeterRebuild/20");
        r.PrintRatio("CaveClicks/400 / CaveClicks/40", "CaveClicks/400", "CaveClicks/40");
        // Printed the other way round: the kept bounds answer in far less than a hundredth.
        r.PrintRatio("BoundsFirst / BoundsAgain (aim at least 100)", "BoundsFirst", "BoundsAgain");
    });
}
