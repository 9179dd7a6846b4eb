// Moving one node of a closed outline of 5,000 nodes with the points edit tool (CItem::MovePoints,
// all-points and control-point moves, each a whole drag step: the paths rewritten, the rotated
// box reset from the bounds, tight bounds and centroid, the redraw rectangle), against references
// measured in the same run: setting one point of the 5,000-point path directly (its points read,
// one changed, the path rebuilt) and a plain copy of the path. The centroid of the box reset is
// measured alone too, to show its share. The ratios are printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kNodes = 5000;

// The nodes of a wavy ring: radius 2,000 map pixels with 61 ripples of 80.
const std::vector<PointF>& Nodes()
{
    static const std::vector<PointF> nodes =
        benchitems::Ring(2500, 2500, kNodes, [](double a) { return 2000 + 80 * std::sin(61 * a); });
    return nodes;
}

// A closed region whose item path is its own member (the nodes, the first repeated at the end) and
// whose click path holds the nodes; it draws nothing.
class COutlineItem : public benchitems::COutlineItem
{
public:
    COutlineItem()
    {
        itemType = ITEM_REGION;
        std::vector<PointF> ring = Nodes();
        ring.push_back(ring.front());
        path.AddLines(ring.data(), INT(ring.size()));
        path.CloseFigure();
        clickPath->AddLines(Nodes().data(), kNodes);
        clickPath->CloseFigure();
        WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    }
    double GetPenWidth() override { return 3.0; }
};

// One drag step of the node halfway round, alternately out and back so the outline stays put.
void MoveNode(benchmark::State& state, PointEditPointType mode)
{
    COutlineItem item;
    item.WriteAppData().m_pointEditSettings.PointDisplay = mode;
    const PointF node = Nodes()[kNodes / 2];
    const PointF moved(node.X + 7.0f, node.Y - 5.0f);
    bool out = true;
    for (auto _ : state) {
        item.selectedPoint = out ? node : moved;
        const RectF dirty = item.MovePoints(out ? node : moved, out ? moved : node, true);
        benchmark::DoNotOptimize(dirty);
        out = !out;
    }
    if (item.path.GetPointCount() != kNodes + 1)
        state.SkipWithError("the outline lost points");
}

void BM_MoveNodeAllPoints(benchmark::State& state)
{
    MoveNode(state, POINT_EDIT_ALL_POINTS);
}
BENCHMARK(BM_MoveNodeAllPoints)->Unit(benchmark::kMicrosecond);

void BM_MoveNodeControlPoints(benchmark::State& state)
{
    MoveNode(state, POINT_EDIT_CONTROL_POINTS);
}
BENCHMARK(BM_MoveNodeControlPoints)->Unit(benchmark::kMicrosecond);

// Reference: one point of the path set directly, the path rebuilt from its arrays.
void BM_RefSetOnePoint(benchmark::State& state)
{
    COutlineItem item;
    const INT n = item.path.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    bool out = true;
    for (auto _ : state) {
        item.path.GetPathPoints(points.data(), n);
        item.path.GetPathTypes(types.data(), n);
        points[size_t(kNodes / 2)].X += out ? 7.0f : -7.0f;
        GraphicsPath rebuilt(points.data(), types.data(), n);
        item.path.Reset();
        item.path.AddPath(&rebuilt, FALSE);
        out = !out;
    }
}
BENCHMARK(BM_RefSetOnePoint)->Unit(benchmark::kMicrosecond);

// Reference: a plain copy of the 5,000-point path.
void BM_RefCopyPath(benchmark::State& state)
{
    COutlineItem item;
    for (auto _ : state) {
        std::unique_ptr<GraphicsPath> copy(item.path.Clone());
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_RefCopyPath)->Unit(benchmark::kMicrosecond);

// Part of every move: the centroid of the box reset (CItem::FindCentroid on the outline).
void BM_PartCentroid(benchmark::State& state)
{
    COutlineItem item;
    for (auto _ : state)
        benchmark::DoNotOptimize(item.FindCentroid(nullptr));
}
BENCHMARK(BM_PartCentroid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        std::printf("\nratios of times (lower is better)\n");
        reporter.PrintRatio("all-points move / setting one point", "BM_MoveNodeAllPoints", "BM_RefSetOnePoint");
        reporter.PrintRatio("control-point move / setting one point", "BM_MoveNodeControlPoints",
                            "BM_RefSetOnePoint");
        reporter.PrintRatio("all-points move / copying the path", "BM_MoveNodeAllPoints", "BM_RefCopyPath");
        reporter.PrintRatio("control-point move / copying the path", "BM_MoveNodeControlPoints", "BM_RefCopyPath");
        reporter.PrintRatio("centroid of the box reset / all-points move", "BM_PartCentroid",
                            "BM_MoveNodeAllPoints");
    });
}
