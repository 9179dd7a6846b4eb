#pragma once
// Driving the overlay option dialogs: typing into their number fields (an empty text erases the
// field), leaving a field with Tab and ending the dialog with its own buttons.
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "dialogs/DialogTestSupport.h"
#include "controls/ComboSlider.h"

namespace overlaytest {

inline void Type(wxComboSlider* field, const wxString& text)
{
    if (!text.empty()) {
        TypeInto(field->GetTextCtrl(), text);
        return;
    }
    wxTextCtrl* entry = field->GetTextCtrl();
    ClickOn(entry);
    PumpUntil([entry] { return wxWindow::FindFocus() == entry; });
    entry->SelectAll();
    wxUIActionSimulator sim;
    sim.Char(WXK_BACK);
    PumpUntil([field] { return field->GetValue().empty(); });
    Pump(20);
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
