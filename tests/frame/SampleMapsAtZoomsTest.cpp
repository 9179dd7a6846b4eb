// The shipped dungeon and city maps at 37 % and 300 %: items of each dungeon and city kind (those
// inside rooms and walls as well) picked, nudged with the arrows and the nudge undone, each
// against a full re-render, the undo giving back the file the map had.
#include <cmath>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023;

struct Sample {
    const char* file;
    // A factor and not a percentage: 0.37 is 37 %.
    double zoom;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sample; a failing case then reads "City - Harrowford.vltx at 300 %" and not as raw bytes.
void PrintTo(const Sample& s, std::ostream* out) { *out << s.file << " at " << s.zoom * 100 << " %"; }

class SampleMapsAtZooms : public stale::Synthesized, public ::testing::WithParamInterface<Sample>
{
protected:
    std::vector<CItem*> OfKind(ItemType kind)
    {
        std::vector<CItem*> all = AllItems(), out;
        // The list grows while it is walked: children are appended behind the items still to come,
        // so they get their turn too. An index survives the reallocation this can cause, an
        // iterator would not.
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->GetItemType() == kind)
                out.push_back(all[i]);
            all[i]->GetAllChildrenVector(&all);
        }
        return out;
    }
};

TEST_P(SampleMapsAtZooms, ItemsNudgedAndUndoneShowAsAFullReRender)
{
    const Sample& sample = GetParam();
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    BecomeMainFrame(frame);
    PumpFor(100);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample.file);
    // A fatal assertion inside a helper returns from that helper only, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    // Taken once, before the first nudge, and compared after each undo: a change that one item
    // leaves behind also fails the items after it.
    const std::string opened = Bytes();
    int nudged = 0;
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE, ITEM_WALL, ITEM_DOOR_WINDOW, ITEM_STAIRS,
                          ITEM_POOL, ITEM_STRUCTURE, ITEM_ZONE, ITEM_LIGHT_SOURCE, ITEM_PATH, ITEM_STREAM,
                          ITEM_BUILDING, ITEM_CITY_WALL, ITEM_WALL_TOWER, ITEM_BRIDGE, ITEM_PLOT}) {
        const std::vector<CItem*> items = OfKind(kind);
        for (size_t i = 0; i < items.size() && i < 2; ++i) {
            const std::string what = "kind " + std::to_string(int(kind)) + " #" + std::to_string(i);
            SCOPED_TRACE(what);
            const int id = items[i]->GetItemID();
            const RectF box = items[i]->GetBounds(false);
            const PointF centre(box.X + box.Width / 2, box.Y + box.Height / 2);
            view->ZoomTo(centre, sample.zoom);
            PumpFor(100);
            Settle();
            frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
            Settle(200);
            view->ForcedDeselectAllItems(true);
            Settle();
            // The tap goes to a whole map coordinate: a box from 10 with width 25 has its centre
            // at 22.5 and is tapped at 23.
            Tap(PointF(std::round(centre.X), std::round(centre.Y)));
            if (view->GetVectorSelectedIDs() != std::vector<int>{id})
                continue;  // another item lies on top there, or the item leaves its middle empty
            Nudge(WXK_RIGHT, 2);
            Nudge(WXK_DOWN, 1);
            stale::Difference d = AgainstFullRender(true);
            EXPECT_EQ(d.pixels, 0) << what << " nudged: " << d.Text();
            // One step follows both nudges, so the file matches again only if that step takes back
            // the right and the down movement together.
            Step(kUndo);
            d = AgainstFullRender(true);
            EXPECT_EQ(d.pixels, 0) << what << " nudged and undone: " << d.Text();
            // Compared inside EXPECT_TRUE so that a failure does not print two whole map files.
            EXPECT_TRUE(Bytes() == opened) << what << ": the file after the undo";
            ++nudged;
        }
    }
    // Skipped items fail nothing, so this keeps the test from passing with hardly any item picked;
    // 17 kinds with two items each allow 34 at most.
    EXPECT_GE(nudged, 4);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleMapsAtZooms,
                         ::testing::Values(Sample{"Dungeon - The Drowned Crypt.vltx", 0.37},
                                           Sample{"Dungeon - The Drowned Crypt.vltx", 3.0},
                                           Sample{"City - Harrowford.vltx", 0.37}, Sample{"City - Harrowford.vltx", 3.0}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             // Test names take no spaces or signs and must be unique: 0.37 on the
                             // crypt gives DungeonPercent37. A file not starting with D is named
                             // City, so another map at the same zoom would clash.
                             return std::string(info.param.file[0] == 'D' ? "Dungeon" : "City") + "Percent" +
                                    std::to_string(int(std::lround(info.param.zoom * 100)));
                         });

} // namespace
