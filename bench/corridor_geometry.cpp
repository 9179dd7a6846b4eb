// Corridors: the wall core and the wall columns of a 2,000-node corridor against a 200-node one
// (aim near 10 each: the wall core as a corridor first builds it, after an edit; the shared nodes
// are counted once per call through a hash), the wall core the corridor keeps while its centre
// line, widths and wall are unchanged at both sizes (no aim), the wall core of a winding corridor
// of uneven rows at both sizes (no aim), the wall core's two offsets of the
// floor alone at both sizes (no aim: where the wall core's time goes), the floor asked for
// without the band against the whole wall core (no aim); joining one
// segment into a 500-segment corridor plus its next perimeter against that perimeter rebuilt
// alone (aim near 1: the join itself is a walk over the segments). Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>
#include <random>

#include "geometry/Utilities.h"
#include "items/dungeon/CorridorItem.h"

using namespace Gdiplus;

namespace {

void SetRecord(CCorridorItem& c)
{
    c.properties.m_size = 20;
    c.properties.m_walls.m_size = 6;
    c.properties.m_walls.m_outline.SetSize(2);
}

// A serpentine centre line of the given node count in segments of perSegment nodes, each segment
// starting on the previous one's last node; nodes 40 px apart, rows 80 px apart.
void Serpentine(CCorridorItem& c, int nodes, int perSegment)
{
    GraphicsPath centre;
    std::vector<int> widths;
    const int perRow = 50;
    auto at = [&](int k) {
        const int row = k / perRow, col = k % perRow;
        const int x = row % 2 == 0 ? col : perRow - 1 - col;
        // A slight wave keeps neighbouring pieces from being collinear.
        return PointF(REAL(40 * x), REAL(80 * row + ((x % 2) ? 6 : 0)));
    };
    int k = 0;
    while (k < nodes - 1) {
        const int last = std::min(nodes - 1, k + perSegment - 1);
        std::vector<PointF> points;
        for (int i = k; i <= last; ++i)
            points.push_back(at(i));
        centre.StartFigure();
        centre.AddLines(points.data(), INT(points.size()));
        widths.push_back(16 + int(widths.size() % 3) * 4);
        k = last;
    }
    c.SetBothItemPaths(&centre, &centre);
    c.SetPathStartWidths(widths);
}

// A winding centre line of the given node count as a big dungeon's passage is drawn: rows of
// uneven legs across the map, each row back the other way, with doubled nodes, U-turns and legs
// back across the row above; segments of 2 to 12 nodes of uneven widths.
void Winding(CCorridorItem& c, int nodes)
{
    std::mt19937 random(2027);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<PointF> line;
    float y = 0.0f;
    bool east = true;
    while (int(line.size()) < nodes) {
        const int perRow = 20 + int(random() % 40);
        float x = east ? 0.0f : 2000.0f;
        for (int k = 0; k < perRow && int(line.size()) < nodes; ++k) {
            x += (east ? 1.0f : -1.0f) * (20.0f + 50.0f * unit(random));
            line.emplace_back(x, y + 14.0f * unit(random) - 7.0f);
            const float roll = unit(random);
            if (roll < 0.04f) {
                line.push_back(line.back());
            } else if (roll < 0.07f && line.size() >= 2) {
                line.push_back(line[line.size() - 2]);
                line.emplace_back(x, y);
            } else if (roll < 0.09f) {
                line.emplace_back(x - 60.0f, y - 70.0f);
                line.emplace_back(x, y);
            }
        }
        y += 60.0f + 60.0f * unit(random);
        east = !east;
    }
    GraphicsPath centre;
    std::vector<int> widths;
    size_t k = 0;
    while (k + 1 < line.size()) {
        const size_t last = std::min(line.size() - 1, k + 1 + random() % 11);
        centre.StartFigure();
        centre.AddLines(line.data() + k, INT(last - k + 1));
        widths.push_back(8 + int(random() % 33));
        k = last;
    }
    c.SetBothItemPaths(&centre, &centre);
    c.SetPathStartWidths(widths);
}

// The wall core of a winding corridor as after an edit (no aim: rows of other shapes than the
// serpentine's).
void WindingWallCore(benchmark::State& state)
{
    CCorridorItem c;
    SetRecord(c);
    Winding(c, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<CCorridorItem>(c);
        GraphicsPath floor, band;
        state.ResumeTiming();
        copy->GetWallCorePath(nullptr, &floor, &band, 1.0);
        benchmark::DoNotOptimize(band.GetPointCount());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

// The wall core of a corridor that keeps none yet, as after an edit: each call on a fresh copy,
// with or without the band.
void FirstWallCore(benchmark::State& state, bool withBand)
{
    CCorridorItem c;
    SetRecord(c);
    Serpentine(c, int(state.range(0)), 10);
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<CCorridorItem>(c);
        GraphicsPath floor, band;
        state.ResumeTiming();
        copy->GetWallCorePath(nullptr, &floor, withBand ? &band : nullptr, 1.0);
        benchmark::DoNotOptimize(floor.GetPointCount());
        benchmark::DoNotOptimize(band.GetPointCount());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

void WallCore(benchmark::State& state) { FirstWallCore(state, true); }

// The floor outline alone, as following an outline, cutting a piece of it and finding the point
// along it ask for it (no wall band).
void WallFloor(benchmark::State& state) { FirstWallCore(state, false); }

// The wall core asked for again of an unchanged corridor: the one it keeps.
void WallCoreKept(benchmark::State& state)
{
    CCorridorItem c;
    SetRecord(c);
    Serpentine(c, int(state.range(0)), 10);
    for (auto _ : state) {
        GraphicsPath floor, band;
        c.GetWallCorePath(nullptr, &floor, &band, 1.0);
        benchmark::DoNotOptimize(band.GetPointCount());
    }
}

// The two wall offsets of a built floor alone, as the wall core makes them: the part of the
// wall core that Clipper's offset spends uniting its raw outline. That union joins the little
// loop the raw outline makes at each corner (one per wave of the serpentine) into the outline
// it is building and then looks for that outline's lowest point again, a walk over all it holds:
// the offsets grow about twice as fast as the nodes (swept along x, about one and a half times).
void WallOffsets(benchmark::State& state)
{
    CCorridorItem c;
    SetRecord(c);
    Serpentine(c, int(state.range(0)), 10);
    GraphicsPath floor;
    c.GetWallCorePath(nullptr, &floor, nullptr, 1.0);
    CUtilities utilities;
    const int wall = c.properties.m_walls.m_size;
    for (auto _ : state) {
        GraphicsPath inward, outward;
        inward.AddPath(&floor, FALSE);
        utilities.OffsetPathClipper(&inward, -wall, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 5.0, 0.25);
        outward.AddPath(&floor, FALSE);
        utilities.OffsetPathClipper(&outward, wall, ClipperLib::jtMiter, ClipperLib::etClosedPolygon, 2.0, 0.25);
        benchmark::DoNotOptimize(inward.GetPointCount() + outward.GetPointCount());
    }
}

void Columns(benchmark::State& state)
{
    CCorridorItem c;
    SetRecord(c);
    Serpentine(c, int(state.range(0)), 10);
    GraphicsPath inside;
    c.GetPerimeterPath(&inside, PERIMETER_INNER);
    for (auto _ : state) {
        std::vector<std::vector<PointF>> rows;
        std::vector<std::vector<double>> angles;
        c.GetWallColumnsPath(c.GetItemPath(), c.GetItemClickPath(), &inside, &rows, &angles, 1.0,
                             c.GetPathStartWidths());
        benchmark::DoNotOptimize(rows.size());
    }
}

// 500 segments of two nodes each.
struct LongCorridor {
    LongCorridor()
    {
        SetRecord(corridor);
        Serpentine(corridor, 501, 2);
        GraphicsPath warm;
        corridor.GetPerimeterPath(&warm, PERIMETER_OUTER);
        SetRecord(branch);
        branch.Reset();
        PointF end;
        corridor.GetItemPath()->GetLastPoint(&end);
        branch.AddPoint(end);
        branch.AddPoint(PointF(end.X, end.Y + 200.0f));
    }
    CCorridorItem corridor;
    CCorridorItem branch;
};

void JoinAndPerimeter(benchmark::State& state)
{
    LongCorridor big;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<CCorridorItem>(big.corridor);
        state.ResumeTiming();
        c->AddToItem(big.branch);
        GraphicsPath outer;
        c->GetPerimeterPath(&outer, PERIMETER_OUTER);
        benchmark::DoNotOptimize(outer.GetPointCount());
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}

void PerimeterAlone(benchmark::State& state)
{
    LongCorridor big;
    big.corridor.AddToItem(big.branch);
    for (auto _ : state) {
        // As after an edit: the perimeters stale and no wall core kept (a copy keeps none).
        state.PauseTiming();
        auto c = std::make_unique<CCorridorItem>(big.corridor);
        c->geometryDirty = true;
        state.ResumeTiming();
        GraphicsPath outer;
        c->GetPerimeterPath(&outer, PERIMETER_OUTER);
        benchmark::DoNotOptimize(outer.GetPointCount());
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(WallCore)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WindingWallCore)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WallCoreKept)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WallFloor)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(WallOffsets)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Columns)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(JoinAndPerimeter)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PerimeterAlone)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("WallCore/2000 / WallCore/200 (aim near 10)", "WallCore/2000", "WallCore/200");
        r.PrintRatio("WindingWallCore/2000 / WindingWallCore/200 (a winding corridor's wall core, no aim)",
                     "WindingWallCore/2000", "WindingWallCore/200");
        r.PrintRatio("WallCoreKept/2000 / WallCoreKept/200 (the kept wall core, no aim)", "WallCoreKept/2000",
                     "WallCoreKept/200");
        r.PrintRatio("WallOffsets/2000 / WallOffsets/200 (the offsets' own growth)", "WallOffsets/2000",
                     "WallOffsets/200");
        r.PrintRatio("WallOffsets/2000 / WallCore/2000 (the offsets' share of the 2,000-node wall core)",
                     "WallOffsets/2000", "WallCore/2000");
        r.PrintRatio("WallFloor/2000 / WallCore/2000 (the floor alone against the floor and the band)",
                     "WallFloor/2000", "WallCore/2000");
        r.PrintRatio("Columns/2000 / Columns/200 (aim near 10)", "Columns/2000", "Columns/200");
        r.PrintRatio("JoinAndPerimeter / PerimeterAlone (aim near 1)", "JoinAndPerimeter", "PerimeterAlone");
    });
}
