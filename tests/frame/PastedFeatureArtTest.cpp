// A feature of the island whose art, with the shipped artwork installed, is drawn larger than the
// box the sample stores for it: copied and pasted, or cut and pasted, the copy is drawn whole.
// After each paste, its undo and its redo the window shows what a full re-render shows.
#include <algorithm>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "archive/art/ShippedData.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class PastedFeatureArt : public stale::SampleNodes, public ::testing::WithParamInterface<int>
{};

TEST_P(PastedFeatureArt, IsDrawnWhole)
{
    const bool cut = GetParam() == wxID_CUT;
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tool(TOOL_SELECT);
    Tap(PointF(950, 260));
    CItem* feature = view->GetFirstSelectedItem();
    ASSERT_TRUE(feature != nullptr && feature->GetItemType() == ITEM_FEATURE) << "the feature picked";
    const RectF box = feature->GetBounds(false), art = feature->GetBoundsWithDangle();
    ASSERT_GT(art.Width, box.Width + 4) << "the feature's art reaches past its box";
    const std::vector<CItem*> before = AllItems();
    Step(GetParam());
    Step(wxID_PASTE);
    int pasted = 0;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_FEATURE && std::find(before.begin(), before.end(), item) == before.end())
            ++pasted;
    ASSERT_EQ(pasted, 1) << "the feature pasted";
    const std::string done = cut ? "cut and pasted" : "copied and pasted";
    Check(done);
    Step(kUndo);
    Check(done + ", undone");
    Step(kRedo);
    Check(done + ", redone");
}

INSTANTIATE_TEST_SUITE_P(Overland, PastedFeatureArt, ::testing::Values(int(wxID_COPY), int(wxID_CUT)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == wxID_CUT ? "Cut" : "Copied");
                         });

} // namespace
