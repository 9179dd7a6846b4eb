// The transform bar on a map with two rooms: what the bar shows after a new selection is what the
// view compares the next change with, so a size typed for the second room scales that room and
// turns nothing, whatever angle the first room was given.
#include <cmath>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "controls/ComboSlider.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/TransformToolbar.h"

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace barsonamap;

class TransformBar : public BarsOnAMap
{
protected:
    std::vector<CItem*>& Rooms() { return Items(ITEM_CLOSED_AREA); }

    void DragRoom(PointF from, PointF to)
    {
        const size_t before = Rooms().size();
        window->SetFocus();
        wxUIActionSimulator sim;
        MoveTo(OnScreen(from));
        sim.MouseDown();
        PumpFor(60);
        for (int step = 1; step <= 10; ++step) {
            sim.MouseMove(OnScreen(PointF(from.X + (to.X - from.X) * step / 10, from.Y + (to.Y - from.Y) * step / 10)));
            PumpFor(30);
        }
        PumpFor(60);
        sim.MouseUp();
        ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == before + 1; }, 5000)) << "no room was drawn";
    }
    // Clicks into a field of the bar and types over its text, as a user does.
    void TypeInto(wxWindow* field, const char* text)
    {
        ClickScreen(field->ClientToScreen(wxPoint(12, field->GetClientSize().y / 2)));
        wxUIActionSimulator sim;
        sim.Char('a', wxMOD_CONTROL);
        PumpFor(50);
        sim.Text(text);
        PumpFor(100);
    }
    static RectF PathBounds(CItem* item)
    {
        RectF bounds;
        item->GetItemPath()->GetBounds(&bounds);
        return bounds;
    }
};

TEST_F(TransformBar, ASizeTypedAfterAnotherItemWasTurnedScalesWithoutTurning)
{
    Open();
    // the view's selection notices reach the frame through the application's main frame
    BecomeMainFrame(frame);
    frame->ToolSelection(TOOL_ROOM, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    DragRoom(PointF(120, 120), PointF(320, 270));
    DragRoom(PointF(500, 380), PointF(700, 530));
    if (HasFatalFailure())
        return;
    CItem* first = Rooms()[0];
    CItem* second = Rooms()[1];

    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM);
    ASSERT_TRUE(bar->IsShownOnScreen());

    ClickScreen(OnScreen(PointF(220, 195)));
    ASSERT_TRUE(PumpUntil([&] { return first->IsSelected() && bar->GetSelectionPresent(); }, 3000));
    TypeInto(bar->GetRotationCombo()->GetTextCtrl(), "30");
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(first->GetRotationAngle() - 30.0) < 0.01; }, 3000))
        << "the first room turned to " << first->GetRotationAngle();

    ClickScreen(OnScreen(PointF(600, 455)));
    ASSERT_TRUE(PumpUntil([&] { return second->IsSelected() && !first->IsSelected(); }, 3000));
    PumpFor(200);
    const RectF before = PathBounds(second);
    ASSERT_EQ(bar->GetWidthUnitChoice()->GetSelection(), int(CTransformToolbar::UNIT_PERCENT));
    TypeInto(bar->GetWidthField(), "150");
    PumpUntil([&] { return std::fabs(PathBounds(second).Width - before.Width) > 1.0f; }, 3000);
    PumpFor(200);

    const RectF after = PathBounds(second);
    EXPECT_NEAR(second->GetRotationAngle(), 0.0, 0.01) << "the second room was turned";
    EXPECT_NEAR(after.Width / before.Width, 1.5, 0.05) << "width " << before.Width << " became " << after.Width;
    EXPECT_NEAR(after.Height, before.Height, 1.0f);
    EXPECT_NEAR(first->GetRotationAngle(), 30.0, 0.01) << "the first room was turned again";
}
