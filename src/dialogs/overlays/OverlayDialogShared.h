#pragma once
// What the overlay option dialogs share: the line-style samples, the font size list and its
// loading, the range message, the delayed focus-loss check and the pixel and percent texts.
#include <functional>
#include <vector>
#include <wx/string.h>

class wxComboBox;
class wxItemContainerImmutable;
class wxDialog;
class wxWindow;

// The line-style entries, index = dash style (solid, dash, dot, dash-dot, dash-dot-dot).
inline constexpr const char* kLineStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};
// The same entries as strings.
const std::vector<wxString>& LineStyleEntries();
// "6" to "18", "20" to "48" in steps of 2, then 50, 56, 60, 66, 70, 76, 80, 86, 90, 96.
const std::vector<wxString>& FontSizeEntries();
// Shows the size as "%0.0f": the list entry of that text when there is one, else typed text,
// written quietly: a fractional size shown rounded is not read back into the font.
void ShowFontSize(wxComboBox* combo, double size);

// Selects entry n of a list, entry 0 for a value outside it (a record read from an old or damaged
// file), nothing in an empty list.
void SelectEntry(wxItemContainerImmutable* list, int n);

// "A value between <lower> and <upper> is required. Replaced with closest value."
wxString RangeMessage(const wxString& lower, const wxString& upper);

// Runs the check after the focus event, so that a message box does not take the press that
// moved the focus (on GTK a click on Cancel would be lost); a dialog that is closing, or whose
// Cancel button took the focus, checks nothing.
void CheckAfterFocusLoss(wxDialog* dialog, std::function<void()> check);

// "%d px" and "%d%%" of a whole number.
wxString PixelText(int value);
wxString PercentText(int value);
