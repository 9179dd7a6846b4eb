#pragma once
// The theme list of the preset dialogs: the visible theme folders in ascending case-sensitive
// order, with the preferred theme selected (the entry of that very name, else the first equal to it
// regardless of letter case), else the first entry; nothing selected when there is no theme folder.
#include <wx/string.h>

class wxChoice;

// Fills the choice; the selected entry's text, empty when there is none.
wxString FillThemeChoice(wxChoice* choice, const wxString& preferred);
// Selects the entry of that very name, else the first equal to it regardless of letter case
// ("My Theme" and "my theme" are two folders here); false when none is.
bool SelectThemeByName(wxChoice* choice, const wxString& name);
