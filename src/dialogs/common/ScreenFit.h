#pragma once
// A dialog laid out larger than the work area of its screen (a small laptop screen, a scaled
// desktop) would leave its OK and Cancel out of reach. With the toolkit's layout adaptation on,
// such a dialog gets its controls, all but the row of closing buttons, moved into a scrolled
// window that fits the work area, the buttons below it; a dialog that fits is left exactly as it
// is laid out.
class wxRect;
class wxWindow;

// Turns the adaptation on for every dialog of the program; called once at start.
void FitDialogsToTheirScreen();

// The work area of the screen of the dialog's parent (of the dialog itself when it has none).
wxRect ScreenAreaOf(const wxWindow* dialog);
