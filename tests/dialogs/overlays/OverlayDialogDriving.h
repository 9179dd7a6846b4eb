#pragma once
// Driving the overlay option dialogs: typing into their number fields (an empty text erases the
// field), leaving a field with Tab and ending the dialog with its own buttons.
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "dialogs/DialogTestSupport.h"
#include "controls/ComboSlider.h"

namespace overlaytest {

// Clicks into the field, selects its text and types the text key by key (none: erases it).
inline void Type(wxComboSlider* field, const wxString& text)
{
    wxTextCtrl* entry = field->GetTextCtrl();
    ClickOn(entry);
    PumpUntil([field, entry] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == entry || focus == field;
    });
    entry->SelectAll();
    wxUIActionSimulator& sim = TestInput();
    if (text.empty())
        sim.Char(WXK_BACK);
    else
        sim.Text(text.utf8_str());
    SettleEvents();   // every key typed has been handled
}

// Types into the field, then leaves it with Tab.
inline void TypeAndLeave(wxComboSlider* field, const wxString& text)
{
    Type(field, text);
    PressTab();
}

inline void Press(wxDialog* dialog, int id)
{
    ClickOn(wxWindow::FindWindowById(id, dialog));
}

} // namespace overlaytest
