// The light masks of a room's combined bitmap: a room with 10 lights and 400 light-blocking
// features among them, with 2,000 further light-blocking features outside the bounds of every
// light, against the same room without those 2,000 (the bounds test passes them over before any
// outline is built). The ratio is printed at the end.
#include "ItemBenchSupport.h"

#include <cmath>
#include <memory>
#include <vector>

#include "items/dungeon/AreaRendering.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr float kSide = 4096.0f;

// A feature that blocks light, a flat box whose bounds come from its placement without a path
// measure, as a feature's do.
class CBlocker : public CKindStandInItem
{
public:
    explicit CBlocker(RectF rect) : CKindStandInItem(ITEM_FEATURE), box(rect)
    {
        lightBlockingCapable = true;
        GetProperties()->SetLightBlocking(true);
        SetRect(rect);
    }
    RectF GetBounds(bool) override { return box; }
    RectF box;
};

struct LitRoom {
    explicit LitRoom(bool farFeatures)
    {
        room.properties.m_walls.m_size = 10;
        room.properties.m_walls.m_showNotches = false;
        room.properties.m_outerStroke.SetShow(false);
        const PointF corners[] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}, {0, 0}};
        GraphicsPath outline;
        outline.AddLines(corners, 5);
        outline.CloseFigure();
        room.SetBothItemPaths(&outline, &outline);
        // Ten lights of 400 x 400 along the left third, 40 blocking features within each.
        for (int l = 0; l < 10; ++l) {
            const float lx = 100.0f + float(l % 2) * 450.0f, ly = 100.0f + float(l / 2) * 450.0f;
            auto* light = new CKindStandInItem(ITEM_LIGHT_SOURCE);
            light->SetRect(RectF(lx, ly, 400, 400));
            room.children.lightSources.push_back(light);
            for (int f = 0; f < 40; ++f) {
                float fx = lx + 20.0f + float((f * 53) % 340);
                const float fy = ly + 20.0f + float((f * 97) % 340);
                if (std::abs(fx - (lx + 200)) < 30 && std::abs(fy - (ly + 200)) < 30)
                    fx += 60.0f;  // not around the light's centre
                room.children.features.push_back(new CBlocker(RectF(fx, fy, 14, 10)));
            }
        }
        // The far features: in the right half, away from every light.
        if (farFeatures)
            for (int f = 0; f < 2000; ++f)
                room.children.features.push_back(new CBlocker(
                    RectF(1300.0f + float((f * 37) % 2700), 100.0f + float((f * 91) % 3800), 14, 10)));
    }
    // The masks of every light as one pre-render builds them.
    void Masks()
    {
        dungeonarea::AreaLightBase base;
        dungeonarea::PrepareLightBase(room, base);
        Region clip(RectF(0, 0, kSide, kSide));
        for (CItem* light : room.children.lightSources) {
            Region mask;
            dungeonarea::BuildLightMask(room, room, room.children, base, light, 1.0, &clip, mask);
            benchmark::DoNotOptimize(mask.IsEmpty(nullptr));
        }
    }
    CRoomItem room;
};

void BM_MasksNearFeatures(benchmark::State& state)
{
    LitRoom room(false);
    for (auto _ : state)
        room.Masks();
}

void BM_MasksWithFarFeatures(benchmark::State& state)
{
    LitRoom room(true);
    for (auto _ : state)
        room.Masks();
}

BENCHMARK(BM_MasksNearFeatures)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MasksWithFarFeatures)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("10 lights, 400 near features: with 2,000 far ones / without", "BM_MasksWithFarFeatures",
                            "BM_MasksNearFeatures");
    });
}
