// A plot of the city sample locked in place, then a node of its outer corner deleted with the points
// edit tool: the item's box and its lock icon beside the box's corner move with the new bounds, and
// the screen shows what a full re-render shows, the old icon gone and the new one drawn; and so it
// does after the Undo.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

constexpr int kUndoMenu = 8023, kLockInPlaceMenu = 8063;

class LockedNodeDelete : public stale::SampleNodes, public ::testing::WithParamInterface<double>
{
};

TEST_P(LockedNodeDelete, TheScreenShowsTheLockWhereTheNewBoundsPutIt)
{
    const double zoom = GetParam();
    OpenSampleAsMain("City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), zoom);
    // the plot south-east of the market square, and its node furthest towards the bottom-right
    // corner: its loss shrinks the box there
    view->SetScrollPosition(wxPoint(int(700 * zoom), int(500 * zoom)));
    PumpFor(100);
    Settle();
    Tool(TOOL_SELECT);
    Tap(PointF(1157, 839));
    CItem* plot = nullptr;
    for (CItem* item : AllItems())
        if (item->IsSelected())
            plot = item;
    ASSERT_NE(plot, nullptr) << "the click picked nothing";
    ASSERT_EQ(plot->GetItemType(), ITEM_PLOT);
    std::vector<PointF> points(size_t(plot->GetItemPath()->GetPointCount()));
    plot->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
    ASSERT_GE(points.size(), 5u);
    PointF corner = points[1];
    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].X + points[i].Y > corner.X + corner.Y)
            corner = points[i];
    Menu(kLockInPlaceMenu);
    ASSERT_TRUE(plot->GetLockStatus()) << "Lock In Place locked nothing";
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_DELETE_NODE;
    const RectF before = plot->GetBounds(false);
    const std::string locked = Bytes();
    Tap(corner);
    const RectF after = plot->GetBounds(false);
    ASSERT_FALSE(after.Equals(before)) << "the node's deletion left the plot's bounds as they were";
    const stale::Difference d = ScreenAgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << "after the node's deletion, on the screen: " << d.Text();
    Menu(kUndoMenu);
    // (the screen first: saving the map to compare it repaints the window)
    const stale::Difference undone = ScreenAgainstFullRender();
    EXPECT_EQ(undone.pixels, 0) << "after its Undo, on the screen: " << undone.Text();
    EXPECT_TRUE(Bytes() == locked) << "the Undo did not give the map back as it was";
}

INSTANTIATE_TEST_SUITE_P(Zooms, LockedNodeDelete, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.0 ? std::string("At100") : std::string("At150");
                         });

} // namespace
