#pragma once
// Helpers of the overlay option dialog tests: controls found by id, the slider behind a number
// field, and control events raised as the toolkit raises them for a user's pick.
#include <stdexcept>
#include <string>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "controls/ComboSlider.h"
#include "controls/SliderFrame.h"
#include "dialogs/DialogTestSupport.h"

namespace overlaytest {

template <class T>
T* Find(wxWindow* dialog, int id)
{
    T* window = dynamic_cast<T*>(dialog->FindWindow(id));
    if (window == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return window;
}

inline wxComboSlider* Field(wxWindow* dialog, int id) { return Find<wxComboSlider>(dialog, id); }
inline wxString TextOf(wxWindow* dialog, int id) { return Field(dialog, id)->GetValue(); }
inline wxSlider* SliderOf(wxWindow* dialog, int id) { return Field(dialog, id)->GetSliderPopup()->GetSlider(); }

// Clicks into the text part of a combined control (a number field, a combo box), selects its
// text and types the text key by key. The focus is reported on the control, not on its part.
inline void TypeIntoEntry(wxWindow* control, wxWindow* textPart, wxTextEntry* entry, const wxString& text)
{
    ClickOn(textPart);
    PumpUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == control || focus == textPart;
    });
    entry->SelectAll();
    wxUIActionSimulator& sim = TestInput();
    sim.Text(text.utf8_str());
    SettleEvents();   // every key typed has been handled
}

inline void TypeIntoField(wxComboSlider* field, const wxString& text)
{
    TypeIntoEntry(field, field->GetTextCtrl(), field, text);
}

// A command event of the control's id, as a click or pick raises it.
inline void Raise(wxWindow* dialog, wxEventType type, int id, int value = 0)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(dialog->FindWindow(id));
    event.SetInt(value);
    dialog->GetEventHandler()->ProcessEvent(event);
}

// Ticks or clears the check box and reports it as a click.
inline void Tick(wxWindow* dialog, int id, bool value)
{
    Find<wxCheckBox>(dialog, id)->SetValue(value);
    Raise(dialog, wxEVT_CHECKBOX, id, value);
}

} // namespace overlaytest
