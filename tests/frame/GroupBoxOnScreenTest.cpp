// The one box drawn round a selected group on the city sample. The town wall is picked and the
// transform tool chosen (its box now frames the wall) and then the select tool; a plain click on
// a house and a Ctrl-click on a second one, then Edit > Group: the box drawn frames the two houses,
// not the wall picked before. Undo of the Group leaves nothing of a box on the screen, in the grey
// margin beside the map either.
#include <string>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023, kGroup = 8061;

class GroupBoxOnScreen : public stale::SampleNodes
{
protected:
    // The box as the view draws it round a group.
    RectF Shown() { return view->GetSelectionBox().GetBounds(view->GetSelectionAngle()); }
    static std::string Text(const RectF& r)
    {
        return "(" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ") - (" + std::to_string(r.GetRight()) + ", " +
               std::to_string(r.GetBottom()) + ")";
    }
};

TEST_F(GroupBoxOnScreen, AGroupMadeWithTheSelectToolIsBoxedRoundItsItems)
{
    OpenSampleAsMain("City - Harrowford.vltx");
    ASSERT_FALSE(HasFatalFailure());
    view->ZoomTo(PointF(0, 0), 0.25);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    view->ForcedDeselectAllItems(true);
    Tool(TOOL_SELECT);
    Tap(PointF(922.3f, 727.3f));
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u) << "the town wall picked";
    Tool(TOOL_TRANSFORM);
    Tool(TOOL_SELECT);
    Tap(PointF(740, 225));
    Tap(PointF(832.5f, 215.5f), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "two houses picked";
    Step(kGroup);
    ASSERT_TRUE(view->IsGroupSelected());
    const RectF box = Shown(), houses = view->GetSelectionRect(false);
    EXPECT_TRUE(std::abs(box.X - houses.X) < 0.5f && std::abs(box.Y - houses.Y) < 0.5f &&
                std::abs(box.GetRight() - houses.GetRight()) < 0.5f &&
                std::abs(box.GetBottom() - houses.GetBottom()) < 0.5f)
        << "the group's box " << Text(box) << " against its houses " << Text(houses);

    Step(kUndo);
    const wxImage shown = MapOnScreen();
    ASSERT_TRUE(shown.IsOk());
    const stale::Difference d = AgainstFullRender();
    EXPECT_EQ(d.pixels, 0) << "the map after the Undo of the Group: " << d.Text();
    EXPECT_EQ(viewtest::DifferingPixels(MapOnScreen(), shown), 0)
        << "the window after the Undo of the Group changed on a full redraw";
}

} // namespace
