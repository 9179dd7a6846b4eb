// A plot of the city sample picked with the points tool with the view zoomed out, and the corner
// node that lies on the plot's bounds deleted with the tool's Delete Node action: the screen shows
// what a full re-render shows, nothing left of the deleted node's mark, which is drawn at the
// same size in window pixels at any zoom and so reaches further past the plot the further out the
// view is zoomed.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;

namespace viewtest {
bool UseSolidScrollBars(wxWindow* window);
} // namespace viewtest

namespace {

class NodeDeletedZoomedOut : public stale::SampleNodes, public ::testing::WithParamInterface<double>
{
protected:
    static std::vector<PointF> Nodes(CItem* item)
    {
        Gdiplus::GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    }
};

TEST_P(NodeDeletedZoomedOut, LeavesNoMarkOfTheNode)
{
    OpenSampleAsMain("City - Harrowford.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
    view->ZoomTo(PointF(0, 0), GetParam());
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    view->ForcedDeselectAllItems(true);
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

INSTANTIATE_TEST_SUITE_P(Zooms, NodeDeletedZoomedOut, ::testing::Values(0.37, 0.25),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "At" + std::to_string(int(info.param * 100 + 0.5));
                         });

} // namespace
