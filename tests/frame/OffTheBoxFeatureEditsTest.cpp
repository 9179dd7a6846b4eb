// The sample island's mountains, with the artwork that ships installed as a first start leaves
// it: their art is drawn from the corner of a box smaller than the art. Each edit of one, made as
// a user makes it, leaves the window showing what a full re-render shows, the art whole.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "archive/art/ShippedData.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kDelete = 8030;

class OffTheBoxFeatureEdits : public stale::SampleNodes
{
protected:
    void SetUp() override
    {
        stale::SampleNodes::SetUp();
        ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
        OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    }
    // The island's features whose art reaches past their box.
    std::vector<CItem*> OffTheBox()
    {
        std::vector<CItem*> found;
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_FEATURE && item->GetDangle().Width > item->GetBounds(false).Width)
                found.push_back(item);
        return found;
    }
};

TEST_F(OffTheBoxFeatureEdits, EachEditShowsTheWholeArt)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(OffTheBox().size(), 2u) << "the shipped mountains are drawn larger than their boxes";
    struct Case {
        const char* name;
        std::vector<int> commands;
    } cases[] = {
        {"copied and pasted", {wxID_COPY, wxID_PASTE}},
        {"copied, pasted and the paste undone", {wxID_COPY, wxID_PASTE, kUndo}},
        {"copied, pasted, undone and redone", {wxID_COPY, wxID_PASTE, kUndo, kRedo}},
        {"cut and pasted", {wxID_CUT, wxID_PASTE}},
        {"deleted", {kDelete}},
        {"deleted and undone", {kDelete, kUndo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItem* feature = OffTheBox().front();
        const RectF box = feature->GetBounds(false);
        Tool(TOOL_SELECT);
        Tap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
        ASSERT_EQ(view->GetFirstSelectedItem(), feature);
        for (int command : c.commands)
            Step(command);
        view->ForcedDeselectAllItems(true);
        Settle();
        Check(c.name);
    }
}

} // namespace
