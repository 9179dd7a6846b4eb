#pragma once
// What the overlay option dialogs share: the range message of their number fields and the
// dash-style entries of their line-style lists.
#include <wx/string.h>

// "A value between <low> and <high> is required. Replaced with closest value.", each
// literal text translated on its own; the bounds come already written in their field's format.
wxString RangeMessage(const wxString& low, const wxString& high);

// The line-style entries, index = dash style (solid, dash, dot, dash-dot, dash-dot-dot).
inline constexpr const char* kLineStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// "%d px" and "%d%%" of a whole number.
wxString PixelText(int value);
wxString PercentText(int value);
