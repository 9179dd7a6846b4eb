// A sideways turn of the wheel (a tilt wheel, a touchpad's two-finger swipe) scrolls the map
// sideways the way it was pushed, as every scrolled window of the toolkit does: the scroll comes
// from the windowing system as it comes from the device, and the toolkit makes the wheel event.
#include "ScreenStaleSupport.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
void PushWheelSideways(wxWindow* window, bool right);
} // namespace viewtest

using namespace Gdiplus;

namespace {

class SidewaysWheel : public stale::Fixture
{
protected:
    void Push(bool right)
    {
        viewtest::PushWheelSideways(window, right);
        Settle();
    }
    int ScrolledX() const { return view->GetScrollPosition().x; }
};

// The scroll rate (10 pixels a notch) to the right for a push to the right, back to the left for
// a push to the left, and the window shows the map from there.
TEST_F(SidewaysWheel, APushToTheRightScrollsTheMapToTheRight)
{
    Open(3000, 2000);
    view->SetScrollPosition(wxPoint(500, 300));
    Settle();
    const PointF before = view->ViewToMapCoordinates(PointF(0, 0));
    ASSERT_EQ(ScrolledX(), 500);
    for (int i = 0; i < 3; ++i)
        Push(true);
    EXPECT_EQ(ScrolledX(), 530) << "three notches to the right";
    EXPECT_EQ(view->GetScrollPosition().y, 300);
    EXPECT_FLOAT_EQ(view->ViewToMapCoordinates(PointF(0, 0)).X, before.X + 30) << "the map's part shown";
    Push(false);
    EXPECT_EQ(ScrolledX(), 520) << "a notch back to the left";
}

} // namespace
