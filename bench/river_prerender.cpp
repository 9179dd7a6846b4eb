// Pre-rendering a river of 50, 200 and 800 segments (tapered bands, outline, shore lines, the
// water area rebuilt after each drawing), and of 200 segments with five 5-branch deltas, each
// against stroking the same centre line with a plain 10 px pen into a bitmap of the same size.
// Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>

#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

// Segments of 5 points each, 40 px long, along a meander of rows 3,000 px wide and 80 px apart.
void Build(CRiverItem& river, int segments)
{
    river.startWidths.clear();
    river.endWidths.clear();
    for (int s = 0; s < segments; ++s) {
        std::vector<PointF> points;
        for (int k = 0; k <= 4; ++k) {
            const double x = (s * 4 + k) * 10.0;
            points.emplace_back(static_cast<REAL>(std::fmod(x, 3000.0) + 50),
                                static_cast<REAL>(100 + 30 * std::sin(x / 97.0) + 80 * std::floor(x / 3000.0)));
        }
        river.GetItemPath()->StartFigure();
        river.GetItemPath()->AddLines(points.data(), static_cast<INT>(points.size()));
        river.GetItemClickPath()->StartFigure();
        river.GetItemClickPath()->AddLine(points.front(), points.back());
        river.startWidths.push_back(14 - s % 5);
        river.endWidths.push_back(10 - s % 5);
    }
}

struct RiverScene {
    RiverScene(int segments, int deltas)
    {
        CRiverProperties& p = river.properties;
        p.m_outline.SetShow(true);
        p.m_outline.SetSize(2);
        p.m_showShorelines = true;
        p.m_shorelineSize = 1;
        p.m_shorelineOpacity = 100;
        Build(river, segments);
        // Five fans onto a parent line below the river.
        river.toolSettings.m_Branches = 5;
        river.toolSettings.PenType = PEN_FRACTAL;
        river.properties.m_endSize = 9;
        GraphicsPath parent;
        parent.AddLine(PointF(0, 1300), PointF(3200, 1300));
        for (int d = 0; d < deltas; ++d) {
            const PointF apex(static_cast<REAL>(300 + 600 * d), 1100);
            river.AddDeltaToPath(&parent, river.GetItemPath(), river.GetItemClickPath(), &river.startWidths,
                                 &river.endWidths, apex, PointF(apex.X, 1300), false);
        }
        river.AssignRenderBitmap(&bitmap);
    }
    ~RiverScene() { delete bitmap; }
    Bitmap* bitmap = nullptr;
    CRiverItem river;
};

void RiverPreRender(benchmark::State& state)
{
    RiverScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        scene.river.PreRenderItem(false, wxString(), RectF());
}

void PlainStroke(benchmark::State& state)
{
    RiverScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RectF b = scene.river.GetBounds(false);
    Bitmap target(static_cast<INT>(b.Width), static_cast<INT>(b.Height), PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(0xFF3060C0), 10.0f);
    std::unique_ptr<GraphicsPath> centre(scene.river.GetItemPath()->Clone());
    Matrix m;
    m.Translate(-b.X, -b.Y);
    centre->Transform(&m);
    for (auto _ : state) {
        g.Clear(Color(0, 0, 0, 0));
        g.DrawPath(&pen, centre.get());
    }
}

#define RIVER_ARGS ->Args({50, 0})->Args({200, 0})->Args({800, 0})->Args({200, 5})
BENCHMARK(RiverPreRender) RIVER_ARGS->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PlainStroke) RIVER_ARGS->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        for (const char* a : {"50/0", "200/0", "800/0", "200/5"}) {
            const std::string river = std::string("RiverPreRender/") + a, plain = std::string("PlainStroke/") + a;
            r.PrintRatio((river + " / " + plain).c_str(), river, plain);
        }
    });
}
