#pragma once
// Escape pressed while a control's drop-down is open closes the drop-down and nothing more: the
// key does not go on to the dialog around the control, which would take it for Cancel and end,
// dropping what the user set in it. With no drop-down open the key goes on as usual.
#include <functional>

class wxWindow;

// Registers the control for its lifetime; isOpen tells whether its drop-down is shown, close
// closes it.
void EscapeClosesDropDown(wxWindow* control, std::function<bool()> isOpen, std::function<void()> close);
