// Drawing the route kinds, each against a plain stroke measured in the same run:
// - pre-rendering a road of 100, 400 and 1,600 segments laid out as T-junctions (each stem
//   starting on the end of a wider bar, so every stem carries a junction cap), against stroking
//   the same centre lines with a plain 10 px pen into a bitmap of the same size;
// - a railroad of style 3 (pairs of half ties) along a 20,000 px route, against style 0 and a
//   plain 2 px stroke of the route;
// - a travel route of 200 arrow-capped figures (drawn through its layer), against the same route
//   without caps (drawn directly).
// Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>

#include "items/overland/RailroadItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

// Ts of a 40 px bar (width 12) and a 30 px stem (width 8) from the bar's end, in rows 3,000 px
// wide and 50 px apart.
struct RoadScene {
    explicit RoadScene(int segments)
    {
        CRoadProperties& p = road.properties;
        p.m_fill.Set(true, 100, Color(0xFFE0C060), OUTLINE_STYLE_SOLID);
        p.m_outline.Set(true, 2, OUTLINE_STYLE_SOLID, Color(0xFF000000), 100, wxString(), wxString());
        p.m_centerLine.Set(true, 1, OUTLINE_STYLE_DASH, Color(0xFFFF0000), 100, wxString(), wxString());
        p.m_texture.SetShow(false);
        road.widths.clear();
        for (int t = 0; t < segments / 2; ++t) {
            const REAL x = static_cast<REAL>(50 + (t * 60) % 3000);
            const REAL y = static_cast<REAL>(50 + 50 * ((t * 60) / 3000));
            Add(PointF(x, y), PointF(x + 40, y), 12);
            Add(PointF(x + 40, y), PointF(x + 40, y + 30), 8);
        }
        road.AssignRenderBitmap(&bitmap);
    }
    ~RoadScene() { delete bitmap; }
    void Add(PointF a, PointF b, int width)
    {
        road.GetItemPath()->StartFigure();
        road.GetItemPath()->AddLine(a, b);
        road.GetItemClickPath()->StartFigure();
        road.GetItemClickPath()->AddLine(a, b);
        road.widths.push_back(width);
    }
    Bitmap* bitmap = nullptr;
    CRoadItem road;
};

void RoadPreRender(benchmark::State& state)
{
    RoadScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.road.PreRenderItem(false, wxString(), RectF());
}

void RoadPlainStroke(benchmark::State& state)
{
    RoadScene scene(static_cast<int>(state.range(0)));
    const RectF b = scene.road.GetBounds(false);
    Bitmap target(static_cast<INT>(b.Width), static_cast<INT>(b.Height), PixelFormat32bppPARGB);
    Graphics g(&target);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(0xFFE0C060), 10.0f);
    std::unique_ptr<GraphicsPath> centre(scene.road.GetItemPath()->Clone());
    Matrix m;
    m.Translate(-b.X, -b.Y);
    centre->Transform(&m);
    for (auto _ : state) {
        g.Clear(Color(0, 0, 0, 0));
        g.DrawPath(&pen, centre.get());
    }
}

// A meander 20,000 px long: rows 1,900 px wide, 60 px apart, joined by 60 px steps, points 20 px
// apart with a gentle wave.
struct RailScene {
    RailScene() : target(2000, 700, PixelFormat32bppPARGB), g(&target)
    {
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        std::vector<PointF> points;
        double length = 0.0;
        for (int k = 0; length < 20000.0; ++k) {
            const int row = (k * 20) / 1900;
            const int along = (k * 20) % 1900;
            const double x = 50 + (row % 2 == 0 ? along : 1900 - along);
            const double y = 50 + 60 * row + 6 * std::sin(along / 40.0);
            const PointF p(static_cast<REAL>(x), static_cast<REAL>(y));
            if (!points.empty())
                length += std::hypot(p.X - points.back().X, p.Y - points.back().Y);
            points.push_back(p);
        }
        route.AddLines(points.data(), static_cast<INT>(points.size()));
        clicks.AddLine(points.front(), points.back());
    }
    CRailroadProperties Record(int style)
    {
        CRailroadProperties p;
        p.m_size = 10;
        p.m_opacity = 100;
        p.m_crossTieSpacing = 15;
        p.m_autoSpacing = false;
        p.m_style = static_cast<RailroadStyle>(style);
        p.m_color = Color(0xFF303030);
        return p;
    }
    Bitmap target;
    Graphics g;
    GraphicsPath route, clicks;
    CRailroadItem railroad;
};

void RailroadStyle(benchmark::State& state)
{
    RailScene scene;
    const CRailroadProperties record = scene.Record(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.g.Clear(Color(0, 0, 0, 0));
        scene.railroad.DrawRailRoadPath(&scene.g, &scene.route, &scene.clicks, record, 1.0);
    }
}

void RailroadPlainStroke(benchmark::State& state)
{
    RailScene scene;
    Pen pen(Color(0xFF303030), 2.0f);
    for (auto _ : state) {
        scene.g.Clear(Color(0, 0, 0, 0));
        scene.g.DrawPath(&pen, &scene.route);
    }
}

// 200 figures of 3 points, 80 px long, in rows of 20.
void TravelRoute(benchmark::State& state)
{
    CSearouteItem route;
    route.properties.m_size = 3;
    route.properties.m_capSize = 3;
    route.properties.m_opacity = 60;
    route.properties.m_lineStyle = OUTLINE_STYLE_DASH;
    route.properties.m_color = Color(0xFF0000C0);
    route.properties.m_endCap = static_cast<LineToolCap>(state.range(0));
    for (int f = 0; f < 200; ++f) {
        const REAL x = static_cast<REAL>(40 + 100 * (f % 20)), y = static_cast<REAL>(40 + 60 * (f / 20));
        const PointF points[3] = {PointF(x, y), PointF(x + 40, y + 20), PointF(x + 80, y)};
        route.GetItemPath()->StartFigure();
        route.GetItemPath()->AddLines(points, 3);
        route.GetItemClickPath()->StartFigure();
        route.GetItemClickPath()->AddLines(points, 3);
    }
    Bitmap target(2100, 700, PixelFormat32bppPARGB);
    Graphics g(&target);
    for (auto _ : state) {
        g.Clear(Color(0, 0, 0, 0));
        route.Draw(&g, false, false, 1.0);
    }
}

#define ROAD_ARGS ->Arg(100)->Arg(400)->Arg(1600)
BENCHMARK(RoadPreRender) ROAD_ARGS->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RoadPlainStroke) ROAD_ARGS->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RailroadStyle)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RailroadPlainStroke)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TravelRoute)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        for (const char* n : {"100", "400", "1600"}) {
            const std::string road = std::string("RoadPreRender/") + n, plain = std::string("RoadPlainStroke/") + n;
            r.PrintRatio((road + " / " + plain).c_str(), road, plain);
        }
        r.PrintRatio("RailroadStyle/3 / RailroadStyle/0", "RailroadStyle/3", "RailroadStyle/0");
        r.PrintRatio("RailroadStyle/3 / RailroadPlainStroke", "RailroadStyle/3", "RailroadPlainStroke");
        r.PrintRatio("RailroadStyle/0 / RailroadPlainStroke", "RailroadStyle/0", "RailroadPlainStroke");
        r.PrintRatio("TravelRoute/0 (arrows) / TravelRoute/5 (no caps)", "TravelRoute/0", "TravelRoute/5");
    });
}
