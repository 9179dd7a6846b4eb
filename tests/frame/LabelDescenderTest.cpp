// A label typed with the label tool on a new map, as a user types it: the window shows every row
// of its letters, the descenders' lowest one included, as drawing the whole map again shows them,
// without waiting for a full redraw.
#include <wx/uiaction.h>
#include "ScreenStaleSupport.h"
#include "items/annotation/LabelItem.h"

using namespace Gdiplus;

namespace {

class LabelDescender : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(800, 600);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // A label made with the label tool at the point: the text typed, then a click on the empty
    // map. The label made, or null.
    CLabelItem* TypeLabel(PointF at, const char* text)
    {
        const size_t before = List(ITEM_LABEL).size();
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(150);
        Click(PointF(700, 560));
        Settle();
        if (List(ITEM_LABEL).size() != before + 1)
            return nullptr;
        return static_cast<CLabelItem*>(List(ITEM_LABEL).back());
    }
};

// Labels typed at whole and half pixels: the window and the back buffer show what a full
// re-render shows, the lowest row of the "g" and "y" included.
TEST_F(LabelDescender, TypedLabelsShowTheirLowestRowAsAFullRenderDoes)
{
    const std::vector<PointF> places = {PointF(100, 120), PointF(300.5f, 200.5f), PointF(120.3f, 320.7f),
                                        PointF(400.5f, 420)};
    for (const PointF& at : places) {
        SCOPED_TRACE(testing::Message() << "at " << at.X << ", " << at.Y);
        ASSERT_NE(TypeLabel(at, "Dragon gypsy"), nullptr) << "the typed label was made";
    }
    const wxImage screen = MapOnScreen();
    ASSERT_TRUE(screen.IsOk()) << "the map window could be read";
    const stale::Difference fresh = AgainstFullRender(false, 0);
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
    // the window, painted again from the fresh buffer, shows what it showed
    const wxImage again = MapOnScreen();
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(viewtest::DifferingPixels(screen, again), 0) << "the window changed on a full redraw";
}

// The other items placed at a point with their tools (features, a wind rose) show on the window
// as a full re-render shows them, wherever their pictures fall on the pixel grid.
TEST_F(LabelDescender, FeaturesAndAWindRosePlacedWithTheirToolsShowAsAFullRenderDoes)
{
    for (const PointF& at : {PointF(150, 150), PointF(333, 217), PointF(521, 389)}) {
        Choose(TOOL_FEATURE, kDefaults);
        Click(at);
        Settle();
    }
    ASSERT_EQ(List(ITEM_FEATURE).size(), 3u) << "the features were placed";
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(411, 293));
    Settle();
    ASSERT_EQ(List(ITEM_WINDROSE).size(), 1u) << "the wind rose was placed";
    Choose(TOOL_LABEL);
    const wxImage screen = MapOnScreen();
    ASSERT_TRUE(screen.IsOk());
    const stale::Difference fresh = AgainstFullRender(false, 0);
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
    const wxImage again = MapOnScreen();
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(viewtest::DifferingPixels(screen, again), 0) << "the window changed on a full redraw";
}

} // namespace
