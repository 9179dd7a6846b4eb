// A dashed road's outline (the dashes widened into the shape the road fills), against filling
// that same outline into a bitmap of the road's size, measured in the same run:
// - one road of 400 nodes, width 4 and 12, with round ends as roads draw their dashes;
// - 2,000 short roads of 4 nodes, width 4, as the big mixed map holds them.
// Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "geometry/Utilities.h"
#include "items/core/ItemPens.h"

using namespace Gdiplus;

namespace {

// A wandering course of count nodes about 20 px apart.
std::vector<PointF> LongCourse(int count)
{
    std::vector<PointF> points;
    for (int k = 0; k < count; ++k) {
        const double x = 20.0 + 20.0 * k;
        const double y = 400.0 + 150.0 * std::sin(k / 17.0) + 9.0 * std::sin(k * 1.3);
        points.emplace_back(REAL(x), REAL(y));
    }
    return points;
}

struct DashScene {
    DashScene(int roads, int nodes, REAL width) : pen(Color(0xFFFF0000), width)
    {
        itempens::SetRoundPen(pen);
        pen.SetDashStyle(DashStyleDash);
        std::srand(11);
        for (int r = 0; r < roads; ++r) {
            auto path = std::make_unique<GraphicsPath>();
            if (roads == 1) {
                const std::vector<PointF> c = LongCourse(nodes);
                path->AddLines(c.data(), INT(c.size()));
            } else {
                std::vector<PointF> c{PointF(REAL(200 + std::rand() % 9600), REAL(200 + std::rand() % 9600))};
                for (int i = 1; i < nodes; ++i)
                    c.emplace_back(c.back().X + 20.0f + REAL(std::rand() % 40),
                                   c.back().Y + REAL(std::rand() % 40) - 20.0f);
                path->AddLines(c.data(), INT(c.size()));
            }
            centres.push_back(std::move(path));
        }
    }
    // The outline of every road, appended to one path.
    void Outline(GraphicsPath& all)
    {
        CUtilities u;
        all.Reset();
        for (auto& c : centres) {
            GraphicsPath dashes;
            u.CreateDashPath(c.get(), &pen, &dashes);
            all.AddPath(&dashes, FALSE);
        }
    }
    Pen pen;
    std::vector<std::unique_ptr<GraphicsPath>> centres;
};

std::unique_ptr<DashScene> Scene(int which)
{
    switch (which) {
    case 0: return std::make_unique<DashScene>(1, 400, 4.0f);
    case 1: return std::make_unique<DashScene>(1, 400, 12.0f);
    default: return std::make_unique<DashScene>(2000, 4, 4.0f);
    }
}

void DashOutline(benchmark::State& state)
{
    auto scene = Scene(int(state.range(0)));
    GraphicsPath all;
    for (auto _ : state) {
        scene->Outline(all);
        benchmark::DoNotOptimize(all.GetPointCount());
    }
}

// Filling the outline into a bitmap the size of its bounds (for the many roads, each road's own
// outline into a bitmap of its own size, as each road draws its picture).
void DashFill(benchmark::State& state)
{
    auto scene = Scene(int(state.range(0)));
    CUtilities u;
    struct Picture {
        std::unique_ptr<GraphicsPath> outline;
        std::unique_ptr<Bitmap> bitmap;
    };
    std::vector<Picture> pictures;
    for (auto& c : scene->centres) {
        Picture p{std::make_unique<GraphicsPath>(), nullptr};
        u.CreateDashPath(c.get(), &scene->pen, p.outline.get());
        RectF b;
        p.outline->GetBounds(&b);
        Matrix m;
        m.Translate(-b.X, -b.Y);
        p.outline->Transform(&m);
        p.bitmap = std::make_unique<Bitmap>(INT(b.Width) + 2, INT(b.Height) + 2, PixelFormat32bppPARGB);
        pictures.push_back(std::move(p));
    }
    SolidBrush brush(Color(0xFFE0C060));
    for (auto _ : state)
        for (Picture& p : pictures) {
            Graphics g(p.bitmap.get());
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(Color(0, 0, 0, 0));
            g.FillPath(&brush, p.outline.get());
        }
}

#define DASH_ARGS ->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
BENCHMARK(DashOutline) DASH_ARGS;
BENCHMARK(DashFill) DASH_ARGS;

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [] { return true; }, [](const CRatioReporter& r) {
        r.PrintRatio("400-node road width 4: outline / fill", "DashOutline/0", "DashFill/0");
        r.PrintRatio("400-node road width 12: outline / fill", "DashOutline/1", "DashFill/1");
        r.PrintRatio("2,000 short roads: outline / fill", "DashOutline/2", "DashFill/2");
    });
}
