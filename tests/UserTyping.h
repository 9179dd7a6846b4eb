#pragma once
// A user's pointer and keyboard on shown windows, for the tests of any folder: a real click,
// typing over a field's text key by key, and leaving a field by clicking into another one.
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace user {

inline void Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(2);
    }
}

// A real click at a point of the window (client coordinates).
inline void ClickAt(wxWindow* window, const wxPoint& point)
{
    wxUIActionSimulator sim;
    const wxPoint target = window->ClientToScreen(point);
    sim.MouseMove(target);
    Settle(4);
    // on a loaded machine the pointer can arrive late: the click waits for it (a second at most)
    for (int i = 0; i < 100 && wxGetMousePosition() != target; ++i)
        Settle(5);
    sim.MouseClick();
    Settle(10);
}

// Clicks into the field, selects its text and types over it, key by key (an empty text deletes).
inline void TypeInto(wxWindow* field, const wxString& text)
{
    ClickAt(field, wxPoint(12, field->GetClientSize().y / 2));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    Settle(3);
    if (text.empty())
        sim.Char(WXK_DELETE);
    else
        sim.Text(text.utf8_str());
    Settle(5);
}

// Leaves the focused field with a click into another window.
inline void LeaveTo(wxWindow* elsewhere)
{
    ClickAt(elsewhere, wxPoint(10, elsewhere->GetClientSize().y / 2));
    Settle(5);
}

// Leaves the focused field with the Tab key.
inline void Tab()
{
    wxUIActionSimulator().Char(WXK_TAB);
    Settle(8);
}

} // namespace user
