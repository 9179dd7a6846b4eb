#include "LeaveField.h"
#include <wx/button.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void LeaveFieldFor(wxWindow* button)
{
    if (button == nullptr || !button->IsShownOnScreen() || wxWindow::FindFocus() == button)
        return;
    button->SetFocus();
}

void EnterPressesDefault(wxWindow* field)
{
    field->Bind(wxEVT_TEXT_ENTER, [field](wxCommandEvent& event) {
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
