// The properties pane as a user scrolls it: a panel wider than the pane is reached with a
// horizontal scroll bar of its own (not one drawn over the panel's right edge), sections opened
// by a click widen the scrolled area with them, and a panel shown after a scroll is in view.
#include "FrameDriving.h"
#include "UserTyping.h"
#include <algorithm>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>
#include "controls/CollapsibleSleak.h"
#include "windows/PropertiesWndWx.h"

namespace viewtest {
bool ShowsSolidScrollBar(wxWindow* window, int orientation, int* thickness);
}

namespace {

wxCollapsibleSleak* SectionNamed(wxWindow* panel, const wxString& label)
{
    for (wxWindow* child : panel->GetChildren())
        if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child); section != nullptr && section->GetLabel() == label)
            return section;
    return nullptr;
}

// Where the window lies on screen by the positions the program gave it, the pane's included.
wxPoint PlacedAt(wxWindow* window, wxWindow* pane)
{
    wxPoint at = pane->GetScreenPosition() + pane->GetClientAreaOrigin();
    for (wxWindow* up = window; up != nullptr && up != pane; up = up->GetParent())
        at += up->GetPosition();
    return at;
}

// Waits until the toolkit has moved the window to where the scroll put it.
void WaitPlaced(wxWindow* window, wxWindow* pane)
{
    PumpUntil([&] { return window->GetScreenPosition() == PlacedAt(window, pane); }, 2000);
    Settle();
}

// Opens the section with a real click on its header's label, scrolled into view first.
void OpenSection(CPropertiesWndWx* pane, wxCollapsibleSleak* section)
{
    pane->Scroll(0, std::max(0, section->GetPosition().y - 20) / 10);
    WaitPlaced(section, pane);
    user::ClickAt(section, wxPoint(20, section->GetHeaderHeight() / 2));
    PumpUntil([section] { return !section->IsCollapsed(); }, 2000);
    Settle();
}

// Every window of the panel that is shown, its sections' contents included.
void ShownControls(wxWindow* window, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        if (child->GetChildren().empty())
            found.push_back(child);
        else
            ShownControls(child, found);
    }
}

} // namespace

// Panels wider than the pane (fixed field widths with this system's fonts, numbers widened to
// their longest value, sections opened by the user): a horizontal scroll bar is shown beside the
// panel, taking room of its own; scrolled as far as it goes, every control of the panel lies
// inside the pane, and a real click reaches the header box at the panel's right edge.
TEST_F(MapFrameFixture, APanelWiderThanThePropertiesPaneScrollsSideways)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1200, 800));
    Settle();
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    const struct {
        ToolSubType tool;
        std::vector<const char*> open;
        const char* rightmostBox;   // a section whose header box is clicked at the right edge
    } cases[] = {
        {TOOL_LIGHT, {}, nullptr},
        {TOOL_CITY_WALL, {"Inner Edge", "Outer Edge"}, "Outer Edge"},
        {TOOL_WALL_TOWER, {"Texture", "Edge"}, "Edge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tool));
        frame->ToolSelection(c.tool, TOOL_TYPE_CREATE, false, false);
        Settle();
        wxWindow* panel = pane->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        for (const char* label : c.open) {
            wxCollapsibleSleak* section = SectionNamed(panel, label);
            ASSERT_NE(section, nullptr) << label;
            OpenSection(pane, section);
            ASSERT_FALSE(section->IsCollapsed()) << label;
        }
        pane->Scroll(0, 0);
        Settle();
        const wxSize best = panel->GetBestSize();
        ASSERT_GT(best.x, pane->GetSize().x) << "the panel is wider than the pane";
        EXPECT_GE(pane->GetVirtualSize().x, best.x) << "the scrolled area holds the whole panel";
        EXPECT_GE(pane->GetVirtualSize().y, best.y);

        // (the toolkit maps its scroll bar once it has allocated the sizes, on a busy machine
        // some events later)
        PumpUntil([&] { return viewtest::ShowsSolidScrollBar(pane, wxHORIZONTAL, nullptr); }, 2000);
        int thickness = 0;
        EXPECT_TRUE(viewtest::ShowsSolidScrollBar(pane, wxHORIZONTAL, &thickness))
            << "a horizontal scroll bar is shown in room of its own, not drawn over the panel";
        EXPECT_LE(pane->GetClientSize().y + thickness, pane->GetSize().y) << "the panel is not under the bar";

        // scrolled to the right end, at the top and at the bottom
        for (int y : {0, 10000}) {
            pane->Scroll(10000, y);
            std::vector<wxWindow*> controls;
            ShownControls(panel, controls);
            // the control reaching farthest right, once the toolkit has moved it on screen
            wxWindow* rightmost = *std::max_element(controls.begin(), controls.end(), [&](wxWindow* a, wxWindow* b) {
                return PlacedAt(a, pane).x + a->GetSize().x < PlacedAt(b, pane).x + b->GetSize().x;
            });
            WaitPlaced(rightmost, pane);
            const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
            const int right = rightmost->GetScreenRect().GetRight();
            EXPECT_LE(right, view.GetRight()) << "the right edge of the panel is in view at y " << y;
        }
        if (c.rightmostBox != nullptr) {
            wxCollapsibleSleak* section = SectionNamed(panel, c.rightmostBox);
            const wxRect box = section->GetCheckboxRect();
            const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
            pane->Scroll(10000, std::max(0, section->GetPosition().y - 20) / 10);
            WaitPlaced(section, pane);
            const wxRect onScreen(section->ClientToScreen(box.GetPosition()), box.GetSize());
            EXPECT_TRUE(view.Contains(onScreen)) << "the header box is in view";
            const wxCheckBoxState before = section->GetCheckState();
            user::ClickAt(section, wxPoint(box.x + box.width / 2, box.y + box.height / 2));
            PumpUntil([&] { return section->GetCheckState() != before; }, 2000);
            Settle();
            EXPECT_NE(section->GetCheckState(), before) << "the click reached the header box";
        }
    }
}

// After the pane was scrolled (down over a tall panel, or sideways over a wide one), the canvas
// panel shown when nothing is selected is in view: the scroll position follows the shorter
// panel, which starts at the pane's top left corner.
TEST_F(MapFrameFixture, TheCanvasPanelShownAfterAScrollIsInView)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1200, 800));
    Settle();
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    const struct {
        ToolSubType tool;
        std::vector<const char*> open;
        wxPoint scroll;
    } cases[] = {
        {TOOL_WALL_TOWER, {"Texture", "Edge"}, {0, 10000}},
        {TOOL_LIGHT, {}, {10000, 0}},
        {TOOL_CITY_WALL, {"Inner Edge", "Outer Edge"}, {10000, 10000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tool));
        frame->ToolSelection(c.tool, TOOL_TYPE_CREATE, false, false);
        Settle();
        wxWindow* panel = pane->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        for (const char* label : c.open)
            OpenSection(pane, SectionNamed(panel, label));
        pane->Scroll(c.scroll.x, c.scroll.y);
        Settle();
        const wxPoint scrolled = pane->GetViewStart();
        ASSERT_TRUE(scrolled.x > 0 || scrolled.y > 0) << "the pane scrolled";

        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, false, false);
        Settle();
        wxWindow* canvas = pane->GetShownPanel();
        ASSERT_EQ(canvas, (wxWindow*)pane->GetCanvasPanel());
        ASSERT_EQ(pane->GetLabel(), "Canvas Properties");
        ASSERT_LE(canvas->GetBestSize().y, pane->GetClientSize().y) << "the canvas panel fits the pane";
        EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
        EXPECT_EQ(canvas->GetPosition(), wxPoint(0, 0)) << "the canvas panel starts at the pane's corner";
        EXPECT_GE(canvas->GetSize().x, pane->GetClientSize().x) << "the canvas panel takes the pane's width";
    }
}

namespace {

// The shown drop-down lists of the window (the toolkit's and those the program draws, as the line
// style lists), in the order of its children.
void ShownLists(wxWindow* window, std::vector<wxItemContainer*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        if (auto* choice = dynamic_cast<wxChoice*>(child))
            found.push_back(choice);
        else if (auto* drawn = dynamic_cast<wxOwnerDrawnComboBox*>(child))
            found.push_back(drawn);
        ShownLists(child, found);
    }
}

} // namespace

// The mouse wheel over the pane scrolls it, also with the pointer over a drop-down list that
// does not have the focus: the list keeps its choice (a turn of the wheel meant for the pane
// changed it, unseen).
TEST_F(MapFrameFixture, TheWheelOverADropDownListScrollsThePaneAndLeavesTheChoice)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1200, 800));
    Settle();
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, false, false);
    Settle();
    wxWindow* panel = pane->GetShownPanel();
    ASSERT_NE(panel, nullptr);
    for (const char* label : {"Outline", "Texture"})
        OpenSection(pane, SectionNamed(panel, label));
    ASSERT_GT(panel->GetBestSize().y, pane->GetClientSize().y) << "the panel is taller than the pane";
    std::vector<wxItemContainer*> lists;
    ShownLists(panel, lists);
    // each kind of list: the toolkit's, and one the program draws
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "a list the program draws" : "the toolkit's list");
        auto found = std::find_if(lists.begin(), lists.end(), [drawn](wxItemContainer* l) {
            return l->GetCount() > 2 && (dynamic_cast<wxOwnerDrawnComboBox*>(l) != nullptr) == drawn;
        });
        ASSERT_NE(found, lists.end()) << "a drop-down list of more than two entries";
        wxItemContainer* entries = *found;
        auto* list = dynamic_cast<wxWindow*>(entries);
        ASSERT_NE(list, nullptr);
        // the list in view; the wheel turned toward the part of the panel out of view
        pane->Scroll(0, 0);
        Settle();
        const int y = list->GetScreenPosition().y - pane->GetScreenPosition().y;
        pane->Scroll(0, std::max(0, y - 20) / 10);
        WaitPlaced(list, pane);
        const int start = pane->GetViewStart().y;
        const bool down = start == 0;
        const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
        ASSERT_TRUE(view.Contains(list->GetScreenRect())) << "the list is in view";
        // the keyboard in the map, as after drawing
        frame->GetCurrentView()->GetScrolledWindow()->SetFocus();
        Settle();
        const int chosen = entries->GetSelection();
        const int top = list->GetScreenPosition().y;
        const wxPoint over = list->GetScreenRect().GetPosition() + wxPoint(10, list->GetSize().y / 2);
        wxUIActionSimulator().MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; }, 2000);
        Settle();
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(user::WheelClick(down));
            PumpFor(50);
        }
        Settle();
        EXPECT_EQ(entries->GetSelection(), chosen) << "the list kept its choice";
        EXPECT_NE(pane->GetViewStart().y, start) << "the pane scrolled";
        PumpUntil([&] { return list->GetScreenPosition().y != top; }, 2000);
        EXPECT_EQ(list->GetScreenPosition().y < top, down) << "the list moved with the panel";
    }
}

// The same over the toolkit's lists that took the wheel for a step (each a list that the pane's
// own scrolling ran into, and left changed): a building roof's light source, in the framed box
// "Shade", and a label's font sizes, a list with a field to type in, turned over its arrow. The
// wheel scrolls the pane and the list keeps its choice.
TEST_F(MapFrameFixture, TheWheelOverTheToolkitsListsScrollsThePaneAndLeavesTheChoice)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1200, 800));
    Settle();
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    const struct {
        const char* name;
        ToolSubType tool;
        std::vector<const char*> open;
        const char* entry;   // an entry of the list
    } cases[] = {
        {"roof light source", TOOL_BUILDING, {"Roof", "Outline"}, "Top left"},
        {"label font size", TOOL_LABEL, {"Format", "Font Fill"}, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->ToolSelection(c.tool, TOOL_TYPE_CREATE, false, false);
        Settle();
        wxWindow* panel = pane->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        for (const char* label : c.open) {
            wxCollapsibleSleak* section = SectionNamed(panel, label);
            ASSERT_NE(section, nullptr) << label;
            OpenSection(pane, section);
        }
        ASSERT_GT(panel->GetBestSize().y, pane->GetClientSize().y) << "the panel is taller than the pane";
        std::vector<wxItemContainer*> lists;
        ShownLists(panel, lists);
        auto found = std::find_if(lists.begin(), lists.end(), [&c](wxItemContainer* l) {
            return l->FindString(c.entry) != wxNOT_FOUND && dynamic_cast<wxChoice*>(l) != nullptr;
        });
        ASSERT_NE(found, lists.end()) << "the list";
        wxItemContainer* entries = *found;
        auto* list = dynamic_cast<wxWindow*>(entries);
        // a choice in the middle of the list, so that a step either way would show
        entries->SetSelection(1);
        // the pane scrolled step by step until the list is in view (the toolkit places the
        // children of a framed box in its own time)
        const wxRect view(pane->GetScreenPosition(), pane->GetClientSize());
        wxPoint over;
        int start = -1;
        for (int step = 0; step < 200 && start < 0; ++step) {
            pane->Scroll(0, step);
            PumpFor(20);
            Settle();
            // over the list's arrow at its right end
            const wxRect at = list->GetScreenRect();
            over = wxPoint(at.GetRight() - 8, at.y + at.height / 2);
            if (view.Contains(over) && view.Contains(over + wxPoint(0, at.height)))
                start = pane->GetViewStart().y;
        }
        ASSERT_GE(start, 0) << "the list is in view";
        const bool down = start == 0;
        frame->GetCurrentView()->GetScrolledWindow()->SetFocus();
        Settle();
        wxUIActionSimulator().MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; }, 2000);
        Settle();
        ASSERT_TRUE(user::WheelClick(down));
        PumpFor(100);
        Settle();
        EXPECT_EQ(entries->GetSelection(), 1) << "the list kept its choice";
        EXPECT_NE(pane->GetViewStart().y, start) << "the pane scrolled";
    }
}
