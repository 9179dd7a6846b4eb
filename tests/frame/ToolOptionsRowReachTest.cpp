// The tool options row in a frame narrower than the shown bar: every control of the bar can be
// brought into the window, by the row's arrows or by moving the keyboard focus onto it, and
// then a click reaches it. In a frame wide enough the row is as it always was.
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "BarsOnAMap.h"
#include "UserTyping.h"
#include "toolbars/ToolOptionsWndWx.h"

// Declared here rather than through the GTK headers, whose folders only a few sources are
// compiled with (the test programs link the GTK libraries through the interface tier).
extern "C" {
void* gtk_window_get_focus(void* window);
int gtk_widget_is_ancestor(void* widget, void* ancestor);
}

namespace {

// The control of the bar that holds the keyboard focus. A choice takes the focus through its own
// button inside it, which names no window to the toolkit: the focus is then found by the widget
// that holds it.
wxWindow* FocusedControl(wxWindow* bar, const std::vector<wxWindow*>& controls)
{
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    void* widget = gtk_window_get_focus(wxGetTopLevelParent(bar)->GetHandle());
    if (widget == nullptr)
        return nullptr;
    for (wxWindow* control : controls)
        if (control->GetHandle() == widget || gtk_widget_is_ancestor(widget, control->GetHandle()))
            return control;
    return nullptr;
}

// What the pointer reached last: the window of its latest move or entry.
class PointerTarget : public wxEventFilter
{
public:
    PointerTarget() { wxEvtHandler::AddFilter(this); }
    ~PointerTarget() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW)
            target = wxDynamicCast(event.GetEventObject(), wxWindow);
        return Event_Skip;
    }
    wxWindow* target = nullptr;
};

bool Within(wxWindow* window, wxWindow* outer)
{
    for (; window != nullptr; window = window->GetParent())
        if (window == outer)
            return true;
    return false;
}

// The shown controls of the bar that a user sees one by one (the lines between groups aside).
void Leaves(wxWindow* window, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || wxDynamicCast(child, wxStaticLine) != nullptr)
            continue;
        if (child->GetChildren().empty() || wxDynamicCast(child, wxControl) != nullptr)
            out.push_back(child);
        else
            Leaves(child, out);
    }
}

std::string Describe(wxWindow* control, wxWindow* bar)
{
    std::string text = wxString(control->GetClassInfo()->GetClassName()).ToStdString();
    if (!control->GetLabel().empty())
        text += " \"" + control->GetLabel().ToStdString() + "\"";
    return text + " at x " + std::to_string(bar->ScreenToClient(control->GetScreenPosition()).x) + " of the bar";
}

}  // namespace

class ToolOptionsRowReach : public BarsOnAMap
{
protected:
    CToolOptionsWndWx* Host() { return frame->m_toolOptionsWnd; }

    void Narrow(int width, int height)
    {
        frame->SetSize(wxRect(0, 0, width, height));
        Settle();
        PumpFor(300);
        Settle();
    }

    // The row's arrows, when it shows them.
    wxWindow* Arrows()
    {
        wxWindow* arrows = Host()->FindWindow("Tool Options Scroll");
        return arrows != nullptr && arrows->IsShownOnScreen() ? arrows : nullptr;
    }

    // Where in the frame the row's controls can be seen: the row inside the frame's window, left of
    // its arrows.
    wxRect Visible()
    {
        wxRect rect = Host()->GetScreenRect().Intersect(wxRect(frame->ClientToScreen(wxPoint(0, 0)),
                                                               frame->GetClientSize()));
        if (wxWindow* arrows = Arrows())
            rect.width = std::min(rect.width, arrows->GetScreenPosition().x - rect.x);
        return rect;
    }

    bool InView(wxWindow* control) { return Visible().Contains(control->GetScreenRect()); }

    // Clicks the row's arrows towards the control until it is in view; false when nothing brings
    // it there.
    bool BringIntoView(wxWindow* control)
    {
        for (int step = 0; step < 40; ++step) {
            if (InView(control))
                return true;
            wxWindow* arrows = Arrows();
            if (arrows == nullptr)
                return false;
            const wxSize size = arrows->GetClientSize();
            const bool back = control->GetScreenPosition().x < Visible().x;
            barsonamap::ClickScreen(arrows->ClientToScreen(wxPoint(back ? size.x / 4 : size.x * 3 / 4, size.y / 2)));
            PumpFor(50);
        }
        return InView(control);
    }

    // Every control of the bar of the tool is brought into view, the pointer over it reaches it
    // and a click on a check box toggles it.
    void ExpectEveryControlReachable(ToolSubType tool, const char* name)
    {
        Tool(tool, TOOL_TYPE_CREATE);
        wxWindow* bar = Host()->GetBar(CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_CREATE, tool));
        ASSERT_TRUE(bar->IsShownOnScreen()) << name;
        ASSERT_GT(bar->GetSize().x, Visible().width) << name << ": the bar fits the frame; nothing to test";
        std::vector<wxWindow*> controls;
        Leaves(bar, controls);
        ASSERT_GT(controls.size(), 10u) << name;
        for (wxWindow* control : controls) {
            const std::string what = std::string(name) + ": " + Describe(control, bar);
            if (!BringIntoView(control)) {
                ADD_FAILURE() << what << " cannot be brought into view: the row shows x " << Visible().x << " to "
                              << Visible().GetRight() << ", the control lies at " << control->GetScreenRect().x
                              << " to " << control->GetScreenRect().GetRight();
                continue;
            }
            // a label takes no pointer of its own; a field's text entry reports no moves
            if (wxDynamicCast(control, wxStaticText) != nullptr || wxDynamicCast(control, wxComboCtrl) != nullptr)
                continue;
            const wxRect rect = control->GetScreenRect();
            PointerTarget pointer;
            barsonamap::MoveTo(wxPoint(rect.x + std::min(8, rect.width / 2), rect.y + rect.height / 2));
            EXPECT_TRUE(Within(pointer.target, control))
                << what << ": the pointer over it reaches "
                << (pointer.target != nullptr ? Describe(pointer.target, bar) : std::string("nothing"));
            if (auto* box = wxDynamicCast(control, wxCheckBox)) {
                const bool before = box->GetValue();
                barsonamap::ClickCheckBox(box);
                EXPECT_NE(box->GetValue(), before) << what << ": a click does not toggle it";
                barsonamap::ClickCheckBox(box);
                EXPECT_EQ(box->GetValue(), before) << what;
            }
        }
    }

    // From the first control, Tab moves the focus through the bar, and from the last Shift+Tab
    // moves it back; wherever it lands is in view.
    void ExpectTabKeepsFocusInView(ToolSubType tool, const char* name)
    {
        Tool(tool, TOOL_TYPE_CREATE);
        wxWindow* bar = Host()->GetBar(CToolOptionsWndWx::BarIndexFor(TOOL_TYPE_CREATE, tool));
        std::vector<wxWindow*> controls;
        Leaves(bar, controls);
        std::vector<wxWindow*> focusable;
        for (wxWindow* control : controls)
            if (wxDynamicCast(control, wxStaticText) == nullptr && control->IsEnabled() && control->AcceptsFocus())
                focusable.push_back(control);
        ASSERT_FALSE(focusable.empty()) << name;
        for (const bool back : {false, true}) {
            const std::string way = std::string(name) + (back ? ": Shift+Tab " : ": Tab ");
            wxWindow* start = back ? focusable.back() : focusable.front();
            ASSERT_TRUE(BringIntoView(start)) << way;
            start->SetFocus();
            Settle();
            int reached = 0;
            for (int press = 0; press < 40; ++press) {
                wxUIActionSimulator().Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
                Settle();
                PumpFor(30);
                wxWindow* focus = FocusedControl(bar, controls);
                if (focus == nullptr || !Within(focus, bar))
                    break;
                while (focus->GetParent() != nullptr && focus->GetParent() != bar &&
                       wxDynamicCast(focus->GetParent(), wxControl) != nullptr)
                    focus = focus->GetParent();
                ++reached;
                EXPECT_TRUE(InView(focus)) << way << press + 1 << " focuses " << Describe(focus, bar)
                                           << ", out of view (the row shows x " << Visible().x << " to "
                                           << Visible().GetRight() << ")";
            }
            EXPECT_GT(reached, 3) << way;
        }
    }
};

TEST_F(ToolOptionsRowReach, EveryControlOfTheWidestBarsCanBeBroughtIntoViewAndClicked)
{
    Open();
    for (const int width : {1024, 1280}) {
        SCOPED_TRACE("a frame " + std::to_string(width) + " wide");
        Narrow(width, 768);
        ExpectEveryControlReachable(TOOL_RIVER, "River");
        ExpectEveryControlReachable(TOOL_LANDMASS, "Landmass");
    }
}

TEST_F(ToolOptionsRowReach, TabToAControlOutOfViewBringsItIntoView)
{
    Open();
    Narrow(1024, 768);
    ExpectTabKeepsFocusInView(TOOL_RIVER, "River");
    ExpectTabKeepsFocusInView(TOOL_LANDMASS, "Landmass");
    // a bar whose last check box lies past the row's end
    ExpectTabKeepsFocusInView(TOOL_SHAPE, "Shape");
}

// At 1,024 pixels every bar of every tool can be brought whole into view, control by control.
TEST_F(ToolOptionsRowReach, EveryBarsControlsCanBeBroughtIntoView)
{
    Open();
    Narrow(1024, 768);
    int cut = 0;
    for (const CToolOptionsWndWx::BarInfo& info : CToolOptionsWndWx::kBars) {
        SCOPED_TRACE(info.windowName);
        Tool(info.tools[0], info.toolType);
        wxWindow* bar = Host()->GetBar(CToolOptionsWndWx::BarIndexFor(info.toolType, info.tools[0]));
        ASSERT_TRUE(bar->IsShownOnScreen());
        cut += bar->GetSize().x > Visible().width ? 1 : 0;
        std::vector<wxWindow*> controls;
        Leaves(bar, controls);
        for (wxWindow* control : controls)
            EXPECT_TRUE(BringIntoView(control)) << Describe(control, bar) << " cannot be brought into view";
    }
    EXPECT_GE(cut, 10) << "many bars are wider than the row at this width";
}

// The wheel over the bar (where no control takes it) or over the arrows moves the bar along to its
// end and back to its start.
TEST_F(ToolOptionsRowReach, TheWheelOverTheRowScrollsTheBar)
{
    Open();
    Narrow(1024, 768);
    Tool(TOOL_RIVER, TOOL_TYPE_CREATE);
    wxWindow* bar = Host()->GetBar(CToolOptionsWndWx::BAR_RIVER);
    std::vector<wxWindow*> controls;
    Leaves(bar, controls);
    ASSERT_GT(controls.size(), 10u);
    wxWindow* first = controls.front();
    wxWindow* last = controls.back();
    wxWindow* label = nullptr;   // the pointer over a label is over the bar itself
    for (wxWindow* control : controls)
        if (wxDynamicCast(control, wxStaticText) != nullptr && InView(control)) {
            label = control;
            break;
        }
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(InView(first));
    ASSERT_FALSE(InView(last));
    barsonamap::MoveTo(label->GetScreenRect().GetPosition() + wxPoint(2, label->GetSize().y / 2));
    // where its first control lies tells where the bar is
    const auto at = [first] { return first->GetScreenPosition().x; };
    const int start = at();
    const auto Turned = [] {
        Settle();
        PumpFor(100);   // the toolkit places the moved bar's controls when it next lays out
    };
    ASSERT_TRUE(user::WheelClick(true)) << "no way to turn the wheel on this display";
    Turned();
    EXPECT_LT(at(), start) << "the wheel turned down over the bar moves it on";
    for (int turn = 0; turn < 40 && !InView(last); ++turn) {
        user::WheelClick(true);
        Turned();
    }
    EXPECT_TRUE(InView(last)) << "the wheel brings the bar's end into view";
    if (wxWindow* arrows = Arrows()) {
        barsonamap::MoveTo(arrows->GetScreenRect().GetPosition() + wxPoint(arrows->GetSize().x / 2, 4));
        for (int turn = 0; turn < 40 && at() != start; ++turn) {
            user::WheelClick(false);
            Turned();
        }
    }
    EXPECT_EQ(at(), start) << "the wheel turned up over the arrows brings the bar's start back";
    EXPECT_TRUE(InView(first));
}

// Wide enough, the bar starts at the row's start and the row shows no arrows.
TEST_F(ToolOptionsRowReach, AWideEnoughFrameShowsTheBarWhole)
{
    Open();
    Narrow(1024, 768);
    Tool(TOOL_RIVER, TOOL_TYPE_CREATE);
    Narrow(1800, 1000);
    wxWindow* bar = Host()->GetBar(CToolOptionsWndWx::BAR_RIVER);
    EXPECT_EQ(Arrows(), nullptr);
    EXPECT_EQ(bar->GetPosition().x, 0);
    EXPECT_TRUE(Visible().Contains(bar->GetScreenRect()));
}
