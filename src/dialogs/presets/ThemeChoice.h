#pragma once
// The theme list of the preset dialogs: the visible theme folders in ascending case-sensitive
// order, with the first entry equal to the preferred theme regardless of letter case selected,
// else the first entry; nothing selected when there is no theme folder.
#include <wx/string.h>

class wxChoice;

// Fills the choice; the selected entry's text, empty when there is none.
wxString FillThemeChoice(wxChoice* choice, const wxString& preferred);
// Selects the first entry equal to the name regardless of letter case; false when none is.
bool SelectThemeIgnoringCase(wxChoice* choice, const wxString& name);
