// The combined bitmap of a 4,096 x 4,096 room holding 2,000 children (zones, pools, structures,
// features, labels and a few lights, each with its own cached bitmap): a 256 x 256 partial update
// (clipped, cleared and redrawn from the children that reach into it) against the whole
// pre-render in the same run. The ratio is printed at the end.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <memory>
#include <vector>

#include "items/dungeon/RoomItem.h"
#include "items/landmass/KindStandInItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

constexpr float kSide = 4096.0f;
constexpr int kChildren = 2000;

struct Room {
    Room()
    {
        room.properties.m_walls.m_size = 10;
        room.properties.m_walls.m_showNotches = false;
        room.properties.m_outerStroke.SetShow(false);
        const PointF corners[] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}, {0, 0}};
        GraphicsPath outline;
        outline.AddLines(corners, 5);
        outline.CloseFigure();
        room.SetBothItemPaths(&outline, &outline);
        room.AssignRenderBitmap(slots.Make(), slots.Make());
        const ItemType kinds[] = {ITEM_ZONE, ITEM_POOL, ITEM_STRUCTURE, ITEM_FEATURE, ITEM_LABEL};
        for (int i = 0; i < kChildren; ++i) {
            // Every 100th child a light, the rest in turn of the kinds.
            const ItemType kind = i % 100 == 99 ? ITEM_LIGHT_SOURCE : kinds[i % 5];
            auto* child = new CKindStandInItem(kind);
            const float x = 100.0f + float((i * 37) % 3800), y = 100.0f + float((i * 91) % 3800);
            const float side = kind == ITEM_LIGHT_SOURCE ? 300.0f : 80.0f;
            child->SetRect(RectF(x, y, side, side * 0.8f));
            child->AssignRenderBitmap(slots.Make());
            child->PreRenderItem(false, wxString(), RectF());
            room.GetItemArrayForItem(kind)->push_back(child);
        }
        room.PreRenderItem(false, wxString(), RectF());
        room.PreRenderCombined(false, wxString(), RectF(), false);
    }
    landtest::Slots slots;
    CRoomItem room;
};

Room& TheRoom()
{
    static Room room;
    return room;
}

void BM_AreaWhole(benchmark::State& state)
{
    Room& room = TheRoom();
    for (auto _ : state) {
        room.room.PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        benchmark::ClobberMemory();
    }
}

void BM_AreaPartial(benchmark::State& state)
{
    Room& room = TheRoom();
    int step = 0;
    for (auto _ : state) {
        const float x = 400.0f + float((step * 613) % 3200), y = 400.0f + float((step * 389) % 3200);
        room.room.PreRenderCombined(false, wxString(), RectF(x, y, 256, 256), false);
        ++step;
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_AreaWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaPartial)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("4,096 px room, 2,000 children: 256 px partial / whole", "BM_AreaPartial",
                            "BM_AreaWhole");
    });
}
