// A dense map (small items packed round two islands that touch) where a selection box drawn round
// a river takes many of its neighbours with it, as a user's box on a crowded map does: rivers of
// the base landmass running across an island's coast, a river of an island out across its coast,
// and one whose mouth lies on the coast where the other island touches it. Seeded arrow runs of
// such selections: after each release the view holds, byte for byte, what drawing the whole map
// again gives, and an undo gives back the map's bytes from before the run.
#include <string>
#include <vector>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

class DenseRiverNudge : public stale::MixedMapFixture
{
};

TEST_F(DenseRiverNudge, CrowdedSelectionsHoldingRiversShowWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    // two islands whose coasts meet along x = 500
    Draw(TOOL_LANDMASS, {PointF(150, 150), PointF(500, 140), PointF(505, 560), PointF(160, 600), PointF(150, 150)});
    Draw(TOOL_LANDMASS, {PointF(500, 180), PointF(860, 170), PointF(850, 590), PointF(498, 540), PointF(500, 180)});
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 3u);
    CLandmassItem* west = doc->DocVarsGetPointer()->m_landmasses[1];
    // the base landmass crowded with the benchmark's mix (a few lakes among them)
    BuildMixedMap(12, 900, stale::kLakeMapSizes);
    std::vector<CRiverItem*> rivers;
    // base rivers running in under the west island's coast and out of the east one's
    rivers.push_back(AddRiver(Base(), 3, 8, {PointF(60, 320), PointF(120, 340), PointF(190.5f, 352.25f)}));
    rivers.push_back(AddRiver(Base(), 2, 6, {PointF(830.3f, 400.6f), PointF(890.1f, 420.7f), PointF(960, 410)}));
    // a west island river out across its coast
    rivers.push_back(AddRiver(west, 3, 9, {PointF(300, 450), PointF(230, 540), PointF(170.4f, 640.2f)}));
    // a west island river whose mouth lies on its coast where the east island touches it
    const PointF mouth = CoastFrom(west, PointF(380, 360), 0.25f, 0);
    rivers.push_back(AddRiver(west, 2, 7, {PointF(380, 360), PointF(440, 372), mouth}));
    if (HasFailure())
        return;
    ShowDrawnAfresh();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    {
        const stale::Difference d = AgainstFullRender(false, 0);
        ASSERT_EQ(d.pixels, 0) << "before any move: " << d.Text();
    }
    static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
    int crowded = 0;
    for (unsigned seed : {2u, 7u}) {
        random.seed(seed);
        for (int step = 0; step < 8; ++step) {
            // the river by its place in the map's lists now (an undo reads the map back)
            std::vector<CRiverItem*> now;
            for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
                for (CItem* item : landmass->lists[ITEM_RIVER])
                    if (auto* r = dynamic_cast<CRiverItem*>(item))
                        now.push_back(r);
            ASSERT_FALSE(now.empty());
            // most steps one of the four rivers above, else any river of the mix
            CRiverItem* river = nullptr;
            const unsigned pick = random() % 6;
            for (CRiverItem* r : now)
                if (pick < 4 && r->GetItemID() == rivers[pick]->GetItemID())
                    river = r;
            if (river == nullptr)
                river = now[random() % now.size()];
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            RectF around = river->GetBounds(false);
            around.Inflate(2, 2);
            SelectIn(around);
            if (!river->IsSelected())
                continue;
            if (view->IsMultiSelection())
                ++crowded;
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            // two runs of presses: the first release draws the rivers afresh, the second may keep
            // their pictures (and show what its presses composed)
            for (int run = 0; run < 2; ++run) {
                Nudge(arrows[random() % 4], 1 + int(random() % 3));
                const stale::Difference d = AgainstFullRender(false, 0);
                EXPECT_EQ(d.pixels, 0) << where << " run " << run << ": " << d.Text();
            }
            if (step % 3 == 2) {
                Menu(8023);
                Menu(8023);
                EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << where << " (undo)";
                const stale::Difference u = AgainstFullRender(false, 0);
                EXPECT_EQ(u.pixels, 0) << where << " (undo): " << u.Text();
            }
        }
    }
    // the boxes took their rivers' neighbours along, as on a crowded map
    EXPECT_GT(crowded, 6);
}

} // namespace
