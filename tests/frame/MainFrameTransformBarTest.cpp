// The transform bar on a map with two rooms: what the bar shows after a new selection is what the
// view compares the next change with, so a size typed for the second room scales that room and
// turns nothing, whatever angle the first room was given.
#include <algorithm>
#include <cmath>
#include <vector>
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
    // One room drawn and picked with the transform tool; the bar shown for it.
    CTransformToolbar* OneRoomPicked()
    {
        Open();
        if (HasFatalFailure())
            return nullptr;
        BecomeMainFrame(frame);
        frame->ToolSelection(TOOL_ROOM, TOOL_TYPE_CREATE, true, false);
        PumpFor(200);
        DragRoom(PointF(300, 250), PointF(500, 350));
        if (HasFatalFailure())
            return nullptr;
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        PumpFor(200);
        auto* bar = frame->m_toolOptionsWnd->GetBarAs<CTransformToolbar>(CToolOptionsWndWx::BAR_TRANSFORM);
        EXPECT_TRUE(bar->IsShownOnScreen());
        ClickScreen(OnScreen(PointF(400, 300)));
        EXPECT_TRUE(PumpUntil([&] { return Rooms()[0]->IsSelected() && bar->GetSelectionPresent(); }, 3000));
        PumpFor(200);
        return bar;
    }
    static std::string Shown(CTransformToolbar* bar) { return bar->GetRotationCombo()->GetValue().utf8_string(); }
    static std::string AngleText(double degrees) { return wxString::Format(L"%0.2f\u00b0", degrees).utf8_string(); }
    // The item's outline turned back by its angle about its centre, and the box of that.
    static std::vector<PointF> OwnPoints(CItem* item)
    {
        Gdiplus::GraphicsPath flat;
        flat.AddPath(item->GetItemPath(), FALSE);
        flat.Flatten(nullptr, 0.25f);
        Gdiplus::Matrix back;
        back.RotateAt(float(-item->GetRotationAngle()), item->FindCentroid(nullptr));
        flat.Transform(&back);
        std::vector<PointF> points(size_t(flat.GetPointCount()));
        flat.GetPathPoints(points.data(), INT(points.size()));
        return points;
    }
    static RectF OwnBox(CItem* item)
    {
        const std::vector<PointF> points = OwnPoints(item);
        float left = points.at(0).X, top = points[0].Y, right = left, bottom = top;
        for (const PointF& p : points) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        return RectF(left, top, right - left, bottom - top);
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

// Turning the room by its rotate handle: the bar shows the room's new angle, and an angle typed
// next turns it from there.
TEST_F(TransformBar, TheRotationFieldShowsTheAngleGivenByTheRotateHandle)
{
    CTransformToolbar* bar = OneRoomPicked();
    if (bar == nullptr || HasFatalFailure())
        return;
    CItem* room = Rooms()[0];
    const double csf = window->GetContentScaleFactor();
    const PointF handle = room->boundingBox.GetRotateHandleCenter(1.0, csf / view->GetZoom());
    const PointF c = room->FindCentroid(nullptr);
    const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
    const double to = std::atan2(handle.Y - c.Y, handle.X - c.X) + 40.0 / 57.29577951308232;
    DragMap(handle, PointF(float(c.X + radius * std::cos(to)), float(c.Y + radius * std::sin(to))));
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(room->GetRotationAngle() - 40.0) < 3.0; }, 3000))
        << "the handle turned the room to " << room->GetRotationAngle();
    PumpFor(200);
    const double turned = room->GetRotationAngle();
    EXPECT_EQ(Shown(bar), AngleText(turned));

    TypeInto(bar->GetRotationCombo()->GetTextCtrl(), "90");
    PumpFor(200);
    EXPECT_NEAR(room->GetRotationAngle(), 90.0, 0.01) << "turned by the handle to " << turned;
}

// Each accepted keystroke in the rotation field turns the selection at once, one undo step each:
// typing 45 passes through 4. The room picked after an undo shows the angle it has again, and
// the angle typed again turns it.
TEST_F(TransformBar, AnUndoneTypedAngleIsWhatTheRotationFieldShows)
{
    CTransformToolbar* bar = OneRoomPicked();
    if (bar == nullptr || HasFatalFailure())
        return;
    CItem* room = Rooms()[0];
    TypeInto(bar->GetRotationCombo()->GetTextCtrl(), "45");
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(room->GetRotationAngle() - 45.0) < 0.01; }, 3000))
        << "the room turned to " << room->GetRotationAngle();

    const struct {
        double angle;
        const char* what;
    } undos[] = {{4.0, "the step of the first keystroke"}, {0.0, "the room as drawn"}};
    for (const auto& undo : undos) {
        Menu(8023);
        PumpFor(200);
        room = Rooms()[0];
        EXPECT_NEAR(room->GetRotationAngle(), undo.angle, 0.01) << undo.what;
        // the room picked again, as the undo left it
        ClickScreen(OnScreen(PointF(400, 300)));
        ASSERT_TRUE(PumpUntil([&] { return Rooms()[0]->IsSelected(); }, 3000)) << undo.what;
        PumpFor(200);
        EXPECT_EQ(Shown(bar), AngleText(room->GetRotationAngle())) << undo.what;
    }
    // the angle typed again turns the room again
    TypeInto(bar->GetRotationCombo()->GetTextCtrl(), "45");
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(Rooms()[0]->GetRotationAngle() - 45.0) < 0.01; }, 3000))
        << "the room stayed at " << Rooms()[0]->GetRotationAngle();
}

// A width typed for a turned room widens it along its own axis: it stays a rectangle, its own
// width grows by half and its own height stays.
TEST_F(TransformBar, ATypedWidthScalesATurnedRoomAlongItsOwnAxes)
{
    CTransformToolbar* bar = OneRoomPicked();
    if (bar == nullptr || HasFatalFailure())
        return;
    CItem* room = Rooms()[0];
    TypeInto(bar->GetRotationCombo()->GetTextCtrl(), "45");
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(room->GetRotationAngle() - 45.0) < 0.01; }, 3000));
    // the field leaves the focus, as a user moves on to the width
    ClickScreen(OnScreen(PointF(400, 300)));
    PumpFor(300);
    ASSERT_TRUE(room->IsSelected());
    const RectF own = OwnBox(room);
    const PointF centre = room->FindCentroid(nullptr);
    ASSERT_EQ(bar->GetWidthUnitChoice()->GetSelection(), int(CTransformToolbar::UNIT_PERCENT));
    TypeInto(bar->GetWidthField(), "150");
    ASSERT_TRUE(PumpUntil([&] { return std::fabs(OwnBox(room).Width - own.Width) > 1.0f; }, 3000))
        << "the width stayed " << own.Width;
    PumpFor(200);

    const RectF now = OwnBox(room);
    EXPECT_NEAR(now.Width / own.Width, 1.5, 0.01) << "own width " << own.Width << " became " << now.Width;
    EXPECT_NEAR(now.Height, own.Height, 0.5f);
    EXPECT_NEAR(room->GetRotationAngle(), 45.0, 0.01);
    const PointF after = room->FindCentroid(nullptr);
    EXPECT_NEAR(after.X, centre.X, 1.0f);
    EXPECT_NEAR(after.Y, centre.Y, 1.0f);
    // every corner, turned back by the room's angle, lies on its own box: no rhombus
    for (const PointF& p : OwnPoints(room)) {
        const float off = std::min({std::fabs(p.X - now.X), std::fabs(p.X - now.GetRight()), std::fabs(p.Y - now.Y),
                                    std::fabs(p.Y - now.GetBottom())});
        EXPECT_LT(off, 0.5f) << "(" << p.X << ", " << p.Y << ") lies off the room's own box";
    }
}

// The size fields show a picked room's width and height whole in every unit the bar offers
// ("100.00" in per cent is the widest of them here). What a field takes around its text is
// measured on a field just made: once on screen the toolkit answers with more than it draws.
TEST_F(TransformBar, TheSizeFieldsShowAPickedRoomsSizeWholeInEveryUnit)
{
    CTransformToolbar* bar = OneRoomPicked();
    if (bar == nullptr || HasFatalFailure())
        return;
    auto* probe = new wxTextCtrl(frame, wxID_ANY);
    const int inset = probe->GetSizeFromTextSize(100).x - 100;
    probe->Destroy();
    for (const int unit : {CTransformToolbar::UNIT_PERCENT, CTransformToolbar::UNIT_PX, CTransformToolbar::UNIT_IN,
                           CTransformToolbar::UNIT_CM, CTransformToolbar::UNIT_MM}) {
        for (wxChoice* choice : {bar->GetWidthUnitChoice(), bar->GetHeightUnitChoice()}) {
            choice->SetSelection(unit);
            wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
            chosen.SetEventObject(choice);
            chosen.SetInt(unit);
            choice->GetEventHandler()->ProcessEvent(chosen);
            PumpFor(100);
        }
        for (wxTextCtrl* field : {bar->GetWidthField(), bar->GetHeightField()}) {
            const wxString shown = field->GetValue();
            EXPECT_FALSE(shown.empty());
            const int needed = field->GetTextExtent(shown).x + inset;
            EXPECT_GE(field->GetSize().x, needed)
                << "unit " << bar->GetWidthUnitChoice()->GetString(unit) << ": \"" << shown << "\" needs " << needed
                << " px, the field has " << field->GetSize().x;
        }
    }
}
