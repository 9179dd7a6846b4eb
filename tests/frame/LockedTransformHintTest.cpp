// A label or feature of the dungeon sample picked with the transform tool and dragged by its
// rotate or corner handle, locked in place or not: once the button is let go, the screen shows
// what a full re-render shows, with no "Change Parent" bubble left over the map.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"

using Gdiplus::PointF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

constexpr int kLockInPlace = 8063;

struct HandleDragCase {
    const char* name;
    const char* sample;
    ItemType kind;
    PointF at;       // where the item is clicked (the item's centroid when (-1, -1))
    bool locked;
    bool turn;       // the rotate handle, else the bottom-right corner
    double zoom;
};

class LockedTransformHint : public stale::SampleNodes, public ::testing::WithParamInterface<HandleDragCase>
{
protected:
    CItem* OneSelected()
    {
        CItem* one = nullptr;
        for (CItem* item : AllItems())
            if (item->IsSelected()) {
                if (one != nullptr)
                    return nullptr;
                one = item;
            }
        return one;
    }
};

TEST_P(LockedTransformHint, TheScreenShowsNoHintOnceTheHandleIsLetGo)
{
    const HandleDragCase& c = GetParam();
    OpenSampleAsMain(c.sample);
    if (HasFatalFailure())
        return;
    // (scroll bars with room of their own: the toolkit's overlay bars fade over the window's edges
    // in their own time; set before the drag, as laying the window out again repaints it whole)
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), c.zoom);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Settle();
    PointF at = c.at;
    if (at.X < 0) {
        // the first item of the kind that lies on the window's part of the map
        for (CItem* item : AllItems())
            if (item->GetItemType() == c.kind) {
                const PointF q = item->FindCentroid(nullptr);
                if (q.X > 100 && q.Y > 100 && q.X < 1200 && q.Y < 800) {
                    at = q;
                    break;
                }
            }
        ASSERT_GE(at.X, 0.0f) << "no item of kind " << int(c.kind) << " in sight";
    }
    // picked with the select tool, then the transform tool chosen
    Tool(TOOL_SELECT);
    Tap(at);
    CItem* item = OneSelected();
    ASSERT_NE(item, nullptr) << "the click picked no single item";
    ASSERT_EQ(item->GetItemType(), c.kind);
    if (c.locked) {
        Menu(kLockInPlace);
        ASSERT_TRUE(item->GetLockStatus()) << "Lock In Place locked nothing";
    }
    Tool(TOOL_TRANSFORM);
    const std::string before = Bytes();
    if (c.turn) {
        TurnByHandle(item, 16);
    } else {
        const PointF corner =
            item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 9, corner.Y + 6), PointF(corner.X + 18, corner.Y + 9)});
    }
    // (the screen first: saving the map to compare it repaints the window)
    const stale::Difference d = ScreenAgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << "once let go, on the screen: " << d.Text();
    if (c.locked)
        EXPECT_TRUE(Bytes() == before) << "the locked item changed";
    else
        EXPECT_FALSE(Bytes() == before) << "the drag changed nothing";
}

constexpr const char* kDungeon = "Dungeon - The Drowned Crypt.vltx";
constexpr const char* kOverland = "Overland - The Saltmere Isle.vltx";

INSTANTIATE_TEST_SUITE_P(
    Samples, LockedTransformHint,
    ::testing::Values(
        // the label "Ossuary" lies in the base landmass over its room: every step hints a new parent
        HandleDragCase{"LockedLabelTurned", kDungeon, ITEM_LABEL, PointF(290, 620), true, true, 1.0},
        HandleDragCase{"LockedLabelTurnedAt102", kDungeon, ITEM_LABEL, PointF(290, 620), true, true, 1.02159095},
        HandleDragCase{"LockedLabelScaled", kDungeon, ITEM_LABEL, PointF(290, 620), true, false, 1.0},
        HandleDragCase{"LockedLabelScaledAt25", kDungeon, ITEM_LABEL, PointF(290, 620), true, false, 0.25},
        HandleDragCase{"LabelTurnedAt102", kDungeon, ITEM_LABEL, PointF(290, 620), false, true, 1.02159095},
        HandleDragCase{"LockedFeatureTurned", kOverland, ITEM_FEATURE, PointF(-1, -1), true, true, 1.0},
        HandleDragCase{"LockedFeatureScaled", kOverland, ITEM_FEATURE, PointF(-1, -1), true, false, 1.0}),
    [](const ::testing::TestParamInfo<HandleDragCase>& info) { return std::string(info.param.name); });

} // namespace
