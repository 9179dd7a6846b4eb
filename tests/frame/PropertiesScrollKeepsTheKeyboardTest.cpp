// A turn of the wheel over the properties pane scrolls it and leaves the keyboard where the user
// put it: the keys pressed next still reach the map window, and no number field of the panel takes
// them.
#include <functional>
#include <map>
#include <wx/textctrl.h>
#include "FrameDriving.h"
#include "UserTyping.h"
#include "controls/ComboSlider.h"
#include "windows/PropertiesWndWx.h"

namespace {

void CollectComboSliders(wxWindow* window, std::vector<wxComboSlider*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* combo = dynamic_cast<wxComboSlider*>(child))
            found.push_back(combo);
        else
            CollectComboSliders(child, found);
    }
}

std::string Describe(wxWindow* window)
{
    if (window == nullptr)
        return "nothing";
    wxWindow* owner = window->GetParent();
    const wxString text = wxString(window->GetClassInfo()->GetClassName()) + " in " +
                          (owner != nullptr ? wxString(owner->GetClassInfo()->GetClassName()) : wxString("no window"));
    return text.ToStdString();
}

TEST_F(MapFrameFixture, WheelOverThePropertiesPaneLeavesTheKeyboardOnTheMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    // low enough that the canvas panel is taller than its pane
    frame->SetSize(wxRect(0, 0, 1400, 420));
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    Settle();
    CPropertiesWndWx* pane = frame->m_propertiesWnd;
    ASSERT_GT(pane->GetVirtualSize().y, pane->GetClientSize().y) << "the pane has something to scroll";
    std::vector<wxComboSlider*> fields;
    CollectComboSliders(pane, fields);
    ASSERT_FALSE(fields.empty());
    std::map<wxComboSlider*, wxString> shown;
    for (wxComboSlider* field : fields)
        shown[field] = field->GetValue();

    // the keyboard on the map, as a click there gives it
    wxWindow* map = view->GetScrolledWindow();
    const wxRect onMap = map->GetScreenRect();
    MovePointerAndSettle(wxPoint(onMap.x + onMap.width / 2, onMap.y + onMap.height / 2));
    map->SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == map; }, 2000);
    ASSERT_EQ(wxWindow::FindFocus(), map);

    const wxRect seen = pane->GetScreenRect();
    MovePointerAndSettle(wxPoint(seen.x + seen.width / 2, seen.y + seen.height / 2));
    const int before = pane->GetViewStart().y;
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(user::WheelClick(true));
        PumpFor(30);
    }
    PumpUntil([&] { return pane->GetViewStart().y != before; }, 2000);
    Settle();
    ASSERT_NE(pane->GetViewStart().y, before) << "the wheel scrolled the pane";

    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_EQ(focus, map) << "the keyboard went to " << Describe(focus);
    wxUIActionSimulator().Text("7");
    Settle();
    for (wxComboSlider* field : fields)
        EXPECT_EQ(field->GetValue().ToStdString(), shown[field].ToStdString()) << "a key reached a number field";
}

} // namespace
