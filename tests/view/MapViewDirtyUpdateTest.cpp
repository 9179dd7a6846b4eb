// A dirty update after one selected item moved (its part of the combined bitmap drawn again,
// the dirty region recomposed and painted with the selection box over it) leaves the view's
// back buffer as drawing everything again does: over seeded moves, and the moves users make by
// hand (none at all, onto another item, far off the map and back), on a full map and on one
// holding only the moved item.
#include <cmath>
#include <random>

#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewDirtyUpdate : MapViewFixture {
    CItem* moving = nullptr;
    CItem* neighbour = nullptr;  // an item beside it, on a full map

    // A map of regions and lakes spread from the seed (none when others is 0), and the item that
    // moves, selected with the transform tool.
    void Build(unsigned seed, int others)
    {
        mapSize = wxSize(400, 300);
        GetViewHost().advancedSettings.centerZoomedOut = false;
        Open();
        GetViewHost().advancedSettings.centerZoomedOut = false;
        std::mt19937 random(seed);
        const auto any = [&](float range) { return std::uniform_real_distribution<float>(0.0f, range)(random); };
        for (int i = 0; i < others; ++i)
            AddChild(i % 3 == 0 ? ITEM_WATER : ITEM_REGION, RectF(any(360), any(260), 8 + any(40), 8 + any(40)));
        neighbour = others > 0 ? AddChild(ITEM_REGION, RectF(250, 200, 20, 16)) : nullptr;
        moving = AddChild(ITEM_REGION, RectF(150, 120, 20, 16));
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
        base->SelectChildren(RectF(149, 119, 22, 18), PointF(-1, -1), true);
        ASSERT_EQ(view->GetFirstSelectedItem(), moving);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();
    }

    // The move and the update after it, as the arrow keys and the benchmark make them.
    std::vector<std::uint8_t> MoveAndUpdate(float dx, float dy)
    {
        Matrix move;
        move.Translate(dx, dy);
        RectF changed = moving->GetBounds(false);
        RectF::Union(changed, changed, moving->Transform(&move, false));
        changed.Inflate(2.0f, 2.0f);
        base->PreRenderCombined(false, wxString(), changed, false);
        view->AddToDirtyRegion(changed);
        view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
        Pump();
        return BitmapBytes(view->GetViewBitmap());
    }

    // Everything drawn again: every bitmap re-rendered, the whole view recomposed and painted.
    std::vector<std::uint8_t> Redrawn()
    {
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();
        return BitmapBytes(view->GetViewBitmap());
    }

};

} // namespace

TEST_F(MapViewDirtyUpdate, SeededMovesShowAsDrawingEverythingAgain)
{
    struct Case {
        const char* name;
        int others;
    };
    for (const Case& c : {Case{"a full map", 60}, Case{"only the moved item", 0}}) {
        SCOPED_TRACE(c.name);
        Build(7, c.others);
        std::mt19937 random(3);
        // Whole pixels, as the arrow keys move: the moved item's bitmap is drawn where it lands
        // without being drawn again, so a fraction of a pixel would blur it on either path.
        const auto step = [&] { return std::round(std::uniform_real_distribution<float>(-30.0f, 30.0f)(random)); };
        // None at all, there and back, seeded steps, onto the neighbour's place (edges shared),
        // far off the map and back.
        std::vector<std::pair<float, float>> moves{{0.0f, 0.0f}, {4.0f, 0.0f}, {-4.0f, 0.0f}};
        for (int i = 0; i < 6; ++i)
            moves.emplace_back(step(), step());
        moves.emplace_back(0.0f, NAN);  // onto the neighbour, worked out when it comes
        moves.emplace_back(1.0e6f, -1.0e6f);
        moves.emplace_back(-1.0e6f, 1.0e6f);
        for (auto [dx, dy] : moves) {
            if (std::isnan(dy)) {
                if (neighbour == nullptr)
                    continue;
                const RectF from = moving->GetBounds(false), to = neighbour->GetBounds(false);
                dx = to.X - from.X;
                dy = to.Y - from.Y;
            }
            SCOPED_TRACE(testing::Message() << "move " << dx << ", " << dy);
            const std::vector<std::uint8_t> fast = MoveAndUpdate(dx, dy);
            const std::vector<std::uint8_t> plain = Redrawn();
            ASSERT_FALSE(plain.empty());
            EXPECT_TRUE(fast == plain);
        }
        TearDown();
    }
}
