#pragma once
// A click on a button moves the focus onto it first, so the check a number field makes when it is
// left runs, with its message, while the dialog is still open. Enter (the default button) and the
// keyboard press a button without moving the focus; a closing button's handler calls this first so
// that both ways end alike.
class wxWindow;

// Moves the focus onto the button (when it is not there yet) and lets the field that had it handle
// the loss before the caller goes on.
void LeaveFieldFor(wxWindow* button);

// A field made to report Enter itself keeps the key from the dialog; this hands it on to the
// dialog's default button, as Enter in any other field does.
void EnterPressesDefault(wxWindow* field);

// True when the field loses the focus because its dialog has ended (Escape, the close box,
// Cancel): the user did not leave it, nothing in it is taken, so it is not checked.
bool DialogEnded(wxWindow* field);
