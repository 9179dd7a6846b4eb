// The union of two overlapping outlines of 400 Bezier segments each: CBooleanPath, which keeps
// the curves, against Clipper's union of the same outlines flattened at 0.25 (through UnionAll),
// measured in the same run. The ratio of the two times is printed at the end.
//
// A second pair: a strip of 500 or 4,000 corners that runs along the jagged side of a larger
// figure without crossing it (a room drawn against a cave wall). Every point of the shared
// stretch lies on the other outline, so deciding which figure stays tests the whole stretch
// against the other outline; against Clipper's union of the same two figures.
//
// A third pair: an outline of 10,000, 20,000 or 100,000 straight sides united with an identical
// copy (an item merged with its duplicate). Nothing crosses and every point of either lies on the
// other outline; against Clipper's union of the same outlines, and 100,000 against 10,000 sides
// to show the growth (near 10 when the cost grows with the number of sides).
//
// A fourth pair: a circle of 2,500 or 10,000 straight sides united with a copy moved 0.1 px
// (outlines that nearly overlap without lying on the same lines, so that almost every point of
// either is within the outline test's pen of the other); against Clipper's union of the same
// outlines, and 10,000 against 2,500 sides to show the growth (near 4 when linear).
#include "BenchMain.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/BooleanPath.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

constexpr int kSegments = 400;
constexpr double kPi = 3.14159265358979323846;

// A wavy ring of kSegments Bezier segments around (cx, cy): radius 1,000 map pixels with 23
// ripples of 60, the tangents taken from the neighbouring nodes (a closed Catmull-Rom spline).
void AddOutline(GraphicsPath& path, double cx, double cy)
{
    std::vector<PointF> nodes;
    for (int k = 0; k < kSegments; ++k) {
        const double a = 2 * kPi * k / kSegments;
        const double r = 1000 + 60 * std::sin(23 * a);
        nodes.emplace_back(REAL(cx + r * std::cos(a)), REAL(cy + r * std::sin(a)));
    }
    std::vector<PointF> points{nodes[0]};
    std::vector<BYTE> types{0};
    for (int k = 0; k < kSegments; ++k) {
        const PointF& p0 = nodes[size_t((k + kSegments - 1) % kSegments)];
        const PointF& p1 = nodes[size_t(k)];
        const PointF& p2 = nodes[size_t((k + 1) % kSegments)];
        const PointF& p3 = nodes[size_t((k + 2) % kSegments)];
        points.emplace_back(p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6);
        points.emplace_back(p2.X - (p3.X - p1.X) / 6, p2.Y - (p3.Y - p1.Y) / 6);
        points.push_back(k + 1 == kSegments ? nodes[0] : p2);
        types.insert(types.end(), {3, 3, 3});
    }
    types.back() |= 0x80;
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, FALSE);
}

struct Outlines {
    GraphicsPath first, second;
    Outlines()
    {
        AddOutline(first, 1500, 1500);
        AddOutline(second, 2300, 1900);
    }
};

const Outlines& Inputs()
{
    static const Outlines outlines;
    return outlines;
}

// The jagged side: corners + 1 points from x = 0 to x = 4 corners, alternately at y = 0 and 3.
std::vector<PointF> JaggedSide(int corners)
{
    std::vector<PointF> side;
    for (int k = 0; k <= corners; ++k)
        side.emplace_back(REAL(4 * k), REAL(k % 2 ? 3 : 0));
    return side;
}

// A closed figure of straight lines whose last point repeats its first, as the program stores it.
void AddPolygon(GraphicsPath& path, std::vector<PointF> points)
{
    points.push_back(points.front());
    std::vector<BYTE> types(points.size(), 1);
    types.front() = 0;
    types.back() = 0x81;
    GraphicsPath figure(points.data(), types.data(), INT(points.size()));
    path.AddPath(&figure, FALSE);
}

// The inputs of a size, made on first use and kept for the run.
template <class Pair>
const Pair& InputsOfSize(int size)
{
    static std::map<int, std::unique_ptr<Pair>> inputs;
    std::unique_ptr<Pair>& made = inputs[size];
    if (!made)
        made = std::make_unique<Pair>(size);
    return *made;
}

// The timed loop of CBooleanPath's union of the two outlines, with the result's point count.
void TimeBooleanPathUnion(benchmark::State& state, const GraphicsPath& a, const GraphicsPath& b)
{
    GraphicsPath* first = const_cast<GraphicsPath*>(&a);
    GraphicsPath* second = const_cast<GraphicsPath*>(&b);
    size_t points = 0;
    for (auto _ : state) {
        GraphicsPath result;
        CBooleanPath boolean(first, second, BooleanPathUnion);
        boolean.GetMergedPath(&result, nullptr);
        points = size_t(result.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["result points"] = double(points);
}

// The timed loop of Clipper's union (UnionAll) of the two outlines copied into path, the copying
// untimed, with the result's point count; path keeps the last union.
void TimeClipperUnion(benchmark::State& state, const GraphicsPath& a, const GraphicsPath& b, GraphicsPath& path)
{
    CUtilities utilities;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        path.Reset();
        path.AddPath(&a, FALSE);
        path.AddPath(&b, FALSE);
        state.ResumeTiming();
        utilities.UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
        points = size_t(path.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["result points"] = double(points);
}

// A cave whose top is the jagged side, and a strip inside it along that side.
struct AlongOutline {
    GraphicsPath wall, room;
    explicit AlongOutline(int corners)
    {
        const REAL right = REAL(4 * corners);
        std::vector<PointF> cave = JaggedSide(corners);
        cave.insert(cave.end(), {{right, 1000}, {0, 1000}});
        AddPolygon(wall, cave);
        std::vector<PointF> strip = JaggedSide(corners);
        strip.insert(strip.end(), {{right, 200}, {0, 200}});
        AddPolygon(room, strip);
    }
};

void BM_BooleanPathAlongOutline(benchmark::State& state)
{
    const AlongOutline& inputs = InputsOfSize<AlongOutline>(int(state.range(0)));
    TimeBooleanPathUnion(state, inputs.wall, inputs.room);
}

void BM_ClipperAlongOutline(benchmark::State& state)
{
    const AlongOutline& inputs = InputsOfSize<AlongOutline>(int(state.range(0)));
    GraphicsPath path;
    TimeClipperUnion(state, inputs.wall, inputs.room, path);
}

// A closed polygon of n sides around (2,000, 2,000): radius 1,500 with 37 ripples of 200, so
// that no two neighbouring sides are collinear.
struct IdenticalOutlines {
    GraphicsPath first, second;
    explicit IdenticalOutlines(int n)
    {
        std::vector<PointF> points;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * kPi * k / n;
            const double r = 1500 + 200 * std::sin(37 * a);
            points.emplace_back(REAL(2000 + r * std::cos(a)), REAL(2000 + r * std::sin(a)));
        }
        AddPolygon(first, points);
        AddPolygon(second, points);
    }
};

void BM_BooleanPathIdentical(benchmark::State& state)
{
    const IdenticalOutlines& inputs = InputsOfSize<IdenticalOutlines>(int(state.range(0)));
    TimeBooleanPathUnion(state, inputs.first, inputs.second);
}

void BM_ClipperIdentical(benchmark::State& state)
{
    const IdenticalOutlines& inputs = InputsOfSize<IdenticalOutlines>(int(state.range(0)));
    GraphicsPath path;
    TimeClipperUnion(state, inputs.first, inputs.second, path);
}

// A circle of n sides around (2,000, 2,000) of radius 1,500, and the same moved 0.1 px right.
struct ShiftedCircles {
    GraphicsPath first, second;
    explicit ShiftedCircles(int n)
    {
        std::vector<PointF> points, moved;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * kPi * k / n;
            const double x = 2000 + 1500 * std::cos(a), y = 2000 + 1500 * std::sin(a);
            points.emplace_back(REAL(x), REAL(y));
            moved.emplace_back(REAL(x + 0.1), REAL(y));
        }
        AddPolygon(first, points);
        AddPolygon(second, moved);
    }
};

const ShiftedCircles& ShiftedInputs(int n)
{
    static std::map<int, std::unique_ptr<ShiftedCircles>> inputs;
    std::unique_ptr<ShiftedCircles>& made = inputs[n];
    if (!made)
        made = std::make_unique<ShiftedCircles>(n);
    return *made;
}

void BM_BooleanPathShifted(benchmark::State& state)
{
    const ShiftedCircles& inputs = ShiftedInputs(int(state.range(0)));
    GraphicsPath* first = const_cast<GraphicsPath*>(&inputs.first);
    GraphicsPath* second = const_cast<GraphicsPath*>(&inputs.second);
    size_t points = 0;
    double area = 0;
    for (auto _ : state) {
        GraphicsPath result;
        CBooleanPath boolean(first, second, BooleanPathUnion);
        boolean.GetMergedPath(&result, nullptr);
        points = size_t(result.GetPointCount());
        benchmark::DoNotOptimize(points);
        state.PauseTiming();
        area = CUtilities::GetPathArea(&result);
        state.ResumeTiming();
    }
    state.counters["area"] = area;
    state.counters["result points"] = double(points);
}

void BM_ClipperShifted(benchmark::State& state)
{
    const ShiftedCircles& inputs = ShiftedInputs(int(state.range(0)));
    CUtilities utilities;
    GraphicsPath path;
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        path.Reset();
        path.AddPath(&inputs.first, FALSE);
        path.AddPath(&inputs.second, FALSE);
        state.ResumeTiming();
        utilities.UnionAll(&path, 0.25, ClipperLib::pftNonZero, false);
        points = size_t(path.GetPointCount());
        benchmark::DoNotOptimize(points);
    }
    state.counters["area"] = CUtilities::GetPathArea(&path);
    state.counters["result points"] = double(points);
}

void BM_BooleanPathUnion(benchmark::State& state)
{
    TimeBooleanPathUnion(state, Inputs().first, Inputs().second);
    GraphicsPath* first = const_cast<GraphicsPath*>(&Inputs().first);
    GraphicsPath* second = const_cast<GraphicsPath*>(&Inputs().second);
    GraphicsPath result;
    CBooleanPath boolean(first, second, BooleanPathUnion);
    boolean.GetMergedPath(&result, nullptr);
    std::vector<BYTE> types(size_t(result.GetPointCount()));
    if (!types.empty())
        result.GetPathTypes(types.data(), INT(types.size()));
    size_t beziers = 0;
    for (BYTE t : types)
        beziers += (t & 7) == 3;
    state.counters["area"] = CUtilities::GetPathArea(&result);
    state.counters["result Beziers"] = double(beziers / 3);
}

void BM_ClipperUnion(benchmark::State& state)
{
    GraphicsPath path;
    TimeClipperUnion(state, Inputs().first, Inputs().second, path);
    state.counters["area"] = CUtilities::GetPathArea(&path);
}

BENCHMARK(BM_ClipperUnion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BooleanPathUnion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClipperAlongOutline)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BooleanPathAlongOutline)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClipperIdentical)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BooleanPathIdentical)->Arg(10000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClipperShifted)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BooleanPathShifted)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("CBooleanPath union / Clipper union of the flattened outlines", "BM_BooleanPathUnion",
                            "BM_ClipperUnion");
        reporter.PrintRatio("CBooleanPath / Clipper union, 500 corners along", "BM_BooleanPathAlongOutline/500",
                            "BM_ClipperAlongOutline/500");
        reporter.PrintRatio("CBooleanPath / Clipper union, 4,000 corners along", "BM_BooleanPathAlongOutline/4000",
                            "BM_ClipperAlongOutline/4000");
        reporter.PrintRatio("CBooleanPath / Clipper union, identical 20,000 sides", "BM_BooleanPathIdentical/20000",
                            "BM_ClipperIdentical/20000");
        reporter.PrintRatio("CBooleanPath identical union, 100,000 / 10,000 sides", "BM_BooleanPathIdentical/100000",
                            "BM_BooleanPathIdentical/10000");
        reporter.PrintRatio("Clipper identical union, 100,000 / 10,000 sides", "BM_ClipperIdentical/100000",
                            "BM_ClipperIdentical/10000");
        reporter.PrintRatio("CBooleanPath / Clipper union, circle of 10,000 sides and a copy moved 0.1 px",
                            "BM_BooleanPathShifted/10000", "BM_ClipperShifted/10000");
        reporter.PrintRatio("CBooleanPath union of a circle and its moved copy, 10,000 / 2,500 sides",
                            "BM_BooleanPathShifted/10000", "BM_BooleanPathShifted/2500");
        reporter.PrintRatio("Clipper union of a circle and its moved copy, 10,000 / 2,500 sides",
                            "BM_ClipperShifted/10000", "BM_ClipperShifted/2500");
    });
}
