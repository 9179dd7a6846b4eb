// The first render of the roads and rivers of a big map, as the open gives it: the roads (dashed,
// the default look, 4 points 40 px apart) and the rivers (tapering from 2 to 6 px with their
// outline, 5 points) of a map of 1,000 mixed items, each pre-rendered into its own bitmap on one
// thread, against stroking the same centre lines with a plain pen of the item's width into
// bitmaps of the same sizes. Ratios printed at the end.
#include "ItemBenchSupport.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

constexpr int kMap = 4096;

float Rand(int range) { return float(std::rand() % range); }

std::vector<PointF> Course(int points, float step)
{
    std::vector<PointF> course{PointF(240 + Rand(kMap - 440), 240 + Rand(kMap - 440))};
    for (int i = 1; i < points; ++i) {
        const PointF last = course.back();
        course.emplace_back(std::min(float(kMap - 2), last.X + step * 0.5f + Rand(int(step))),
                            std::min(float(kMap - 2), std::max(2.0f, last.Y + Rand(int(step)) - step * 0.5f)));
    }
    return course;
}

// The routes of a map of 1,000 items: 200 roads and 50 rivers.
struct Routes {
    Routes()
    {
        std::srand(11);
        for (int i = 0; i < 200; ++i) {
            auto road = std::make_unique<CRoadItem>();
            road->SetPolyline(Course(4, 40));
            roadBitmaps.push_back(std::make_unique<Bitmap*>(nullptr));
            road->AssignRenderBitmap(roadBitmaps.back().get());
            roads.push_back(std::move(road));
        }
        for (int i = 0; i < 50; ++i) {
            auto river = std::make_unique<CRiverItem>();
            river->properties.m_size = 2;
            river->properties.m_endSize = 6;
            river->SetPolyline(Course(5, 40));
            riverBitmaps.push_back(std::make_unique<Bitmap*>(nullptr));
            river->AssignRenderBitmap(riverBitmaps.back().get());
            rivers.push_back(std::move(river));
        }
    }
    ~Routes()
    {
        for (auto& b : roadBitmaps)
            delete *b;
        for (auto& b : riverBitmaps)
            delete *b;
    }
    std::vector<std::unique_ptr<CRoadItem>> roads;
    std::vector<std::unique_ptr<CRiverItem>> rivers;
    std::vector<std::unique_ptr<Bitmap*>> roadBitmaps, riverBitmaps;
};

Routes& TheRoutes()
{
    static Routes routes;
    return routes;
}

template <class Item>
void PreRenderAll(benchmark::State& state, std::vector<std::unique_ptr<Item>>& items)
{
    for (auto _ : state)
        for (auto& item : items) {
            item->geometryDirty = true;
            item->PreRenderItem(false, wxString(), RectF());
        }
}

// The plain strokes of the items' centre lines, each into a bitmap of its item's size.
template <class Item>
void PlainStrokes(benchmark::State& state, std::vector<std::unique_ptr<Item>>& items, float width)
{
    struct Target {
        std::unique_ptr<Bitmap> bitmap;
        std::unique_ptr<GraphicsPath> centre;
    };
    std::vector<Target> targets;
    for (auto& item : items) {
        const RectF b = item->GetBounds(false);
        Target t;
        t.bitmap = std::make_unique<Bitmap>(INT(b.Width), INT(b.Height), PixelFormat32bppPARGB);
        t.centre.reset(item->GetItemPath()->Clone());
        Matrix m;
        m.Translate(-b.X, -b.Y);
        t.centre->Transform(&m);
        targets.push_back(std::move(t));
    }
    Pen pen(Color(0xFF502800), width);
    for (auto _ : state)
        for (Target& t : targets) {
            Graphics g(t.bitmap.get());
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(Color(0, 0, 0, 0));
            g.DrawPath(&pen, t.centre.get());
        }
}

void RoadsPreRender(benchmark::State& state) { PreRenderAll(state, TheRoutes().roads); }
void RoadsPlainStroke(benchmark::State& state) { PlainStrokes(state, TheRoutes().roads, 4.0f); }
void RiversPreRender(benchmark::State& state) { PreRenderAll(state, TheRoutes().rivers); }
void RiversPlainStroke(benchmark::State& state) { PlainStrokes(state, TheRoutes().rivers, 6.0f); }

BENCHMARK(RoadsPreRender)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RoadsPlainStroke)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RiversPreRender)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RiversPlainStroke)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return benchitems::RunWithGdiplus(argc, argv, [](const CRatioReporter& r) {
        r.PrintRatio("200 roads pre-rendered / plain strokes", "RoadsPreRender", "RoadsPlainStroke");
        r.PrintRatio("50 rivers pre-rendered / plain strokes", "RiversPreRender", "RiversPlainStroke");
    });
}
