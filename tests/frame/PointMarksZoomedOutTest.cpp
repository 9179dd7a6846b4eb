// The points tool's marks on the city sample with the view zoomed out. A house picked and the tool
// pressed on it takes the land it stands on, whose outline runs out past the map: every mark of
// the outline shows whole, each time. A plot's corner node that lies on the plot's bounds deleted
// with the tool's Delete Node action leaves nothing of its mark. A node's mark is drawn at the
// same size in window pixels at any zoom and so reaches further past the item's bounds the further
// out the view is zoomed; the screen shows what a full re-render shows.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

class PointMarksZoomedOut : public stale::SampleNodes, public ::testing::WithParamInterface<double>
{
protected:
    void OpenZoomedOut()
    {
        OpenSampleAsMain("City - Harrowford.vltx");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
        view->ZoomTo(PointF(0, 0), GetParam());
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
        view->ForcedDeselectAllItems(true);
    }
    static std::vector<PointF> Nodes(CItem* item)
    {
        Gdiplus::GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    }
};

TEST_P(PointMarksZoomedOut, TheLandTakenShowsItsMarksWhole)
{
    OpenZoomedOut();
    ASSERT_FALSE(HasFatalFailure());
    for (int round = 1; round <= 2; ++round) {
        Tool(TOOL_SELECT);
        Tap(PointF(381, 395));
        CItem* house = view->GetFirstSelectedItem();
        ASSERT_TRUE(house != nullptr && house->GetItemType() == ITEM_BUILDING) << "round " << round;
        Tool(TOOL_POINTS_EDIT);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        const Gdiplus::RectF box = house->GetBounds(false);
        Tap(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
        CItem* land = view->GetFirstSelectedItem();
        ASSERT_TRUE(land != nullptr && land->GetItemType() == ITEM_LANDMASS && land->IsSelected()) << "round " << round;
        const stale::Difference d = ScreenAgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << "round " << round << ", the land taken by the points tool: " << d.Text();
    }
}

TEST_P(PointMarksZoomedOut, LeavesNoMarkOfTheNode)
{
    OpenZoomedOut();
    ASSERT_FALSE(HasFatalFailure());
    Tool(TOOL_SELECT);
    // the plot by the town's south-east corner
    Tap(PointF(1160, 838));
    CItem* plot = view->GetFirstSelectedItem();
    ASSERT_TRUE(plot != nullptr && plot->GetItemType() == ITEM_PLOT);
    Tool(TOOL_POINTS_EDIT);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    const Gdiplus::RectF bounds = plot->GetBounds(false);
    Tap(PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2));
    ASSERT_TRUE(plot->IsSelected());
    const stale::Difference picked = ScreenAgainstFullRender();
    ASSERT_EQ(picked.pixels, 0) << "the plot picked with the points tool: " << picked.Text();

    // the node farthest down and right, on the corner of the plot's bounds
    const std::vector<PointF> before = Nodes(plot);
    PointF corner = before.front();
    for (const PointF& p : before)
        if (p.X + p.Y > corner.X + corner.Y)
            corner = p;
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_DELETE_NODE;
    Tap(corner);
    ASSERT_LT(Nodes(plot).size(), before.size()) << "the node deleted";
    const stale::Difference d = ScreenAgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << "the node at (" << corner.X << ", " << corner.Y << ") deleted: " << d.Text();
    Check("the node deleted");
}

INSTANTIATE_TEST_SUITE_P(Zooms, PointMarksZoomedOut, ::testing::Values(0.37, 0.25),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "At" + std::to_string(int(info.param * 100 + 0.5));
                         });

} // namespace
