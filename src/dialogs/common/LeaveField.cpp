/*
 * Makes a field's focus-loss check and its Enter key work together with the buttons of the dialog
 * around it.
 */
#include "LeaveField.h"
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void LeaveFieldFor(wxWindow* button)
{
    if (button == nullptr || !button->IsShownOnScreen() || wxWindow::FindFocus() == button)
        return;
    button->SetFocus();
}

bool DialogEnded(wxWindow* field)
{
    auto* dialog = wxDynamicCast(wxGetTopLevelParent(field), wxDialog);
    // The modal test keeps a dialog that is still in its modal loop from counting as ended while
    // it is hidden.
    return dialog != nullptr && (dialog->IsBeingDeleted() || (!dialog->IsModal() && !dialog->IsShown()));
}

void EnterPressesDefault(wxWindow* field)
{
    field->Bind(wxEVT_TEXT_ENTER, [field](wxCommandEvent& event) {
        // Looked up at each Enter, so a default button set or changed after the binding is found.
        auto* top = wxDynamicCast(wxGetTopLevelParent(field), wxTopLevelWindow);
        auto* button = top != nullptr ? wxDynamicCast(top->GetDefaultItem(), wxButton) : nullptr;
        if (button == nullptr || !button->IsEnabled()) {
            event.Skip();
            return;
        }
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    });
}
