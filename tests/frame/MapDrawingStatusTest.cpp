// The status bar while a line is drawn: the angle and length of the segment being drawn show
// while it is drawn and leave the bar as the drawing ends, however it ends, before the pointer
// moves again.
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class DrawingStatus : public stale::Fixture
{
protected:
    wxString Position() { return frame->m_statusBar->GetStatusText(2); }
};

TEST_F(DrawingStatus, TheSegmentsMeasureLeavesTheBarAsTheDrawingEnds)
{
    Open();
    enum class End { RightClick, FirstPoint, Escape };
    const struct {
        const char* how;
        ToolSubType tool;
        std::vector<PointF> points;
        End end;
    } cases[] = {
        {"a road finished with a right click", TOOL_ROAD, {PointF(100, 100), PointF(300, 140)}, End::RightClick},
        {"a shape closed on its first point", TOOL_SHAPE, {PointF(400, 100), PointF(600, 100), PointF(600, 300)},
         End::FirstPoint},
        {"a road ended with Escape", TOOL_ROAD, {PointF(100, 400), PointF(300, 450)}, End::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Choose(c.tool);
        for (const PointF& p : c.points)
            Click(p);
        // drawing: the pointer's last move measured the segment from the last point
        MoveTo(PointF(c.points.back().X + 20, c.points.back().Y + 30));
        Settle();
        EXPECT_TRUE(Position().Contains("Line Length:")) << Position();
        MoveTo(c.points.back());
        Settle();
        switch (c.end) {
        case End::RightClick: Click(c.points.back(), wxMOUSE_BTN_RIGHT); break;
        case End::FirstPoint: Click(c.points.front()); break;
        case End::Escape:
            wxUIActionSimulator().Char(WXK_ESCAPE);
            PumpFor(100);
            break;
        }
        Settle();
        EXPECT_FALSE(Position().Contains("Line Length:")) << Position();
        EXPECT_FALSE(Position().Contains("Angle:")) << Position();
        EXPECT_TRUE(Position().StartsWith("x: ")) << Position();
    }
    EXPECT_EQ(List(ITEM_ROAD).size(), 2u);
    EXPECT_EQ(List(ITEM_SHAPE).size(), 1u);
}

} // namespace
