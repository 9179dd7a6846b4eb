#include "LeaveField.h"
#include <wx/window.h>

void LeaveFieldFor(wxWindow* button)
{
    if (button == nullptr || !button->IsShownOnScreen() || wxWindow::FindFocus() == button)
        return;
    button->SetFocus();
}
