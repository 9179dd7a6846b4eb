/*
 * Rebuilds a theme list from the folders found and selects an entry by name, with one lookup
 * serving both the first fill and later selections.
 */
#include "dialogs/presets/ThemeChoice.h"

#include <wx/choice.h>
#include <wx/log.h>
#include "dialogs/newmap/MapDialogShared.h"

wxString FillThemeChoice(wxChoice* choice, const wxString& preferred)
{
    choice->Clear();
    wxArrayString names;
    {
        // Log messages are dropped only while the folders are listed; the inner block ends the
        // silence before the choice is filled.
        wxLogNull quiet;
        names = ListThemeFolders();
    }
    for (const wxString& name : names)
        choice->Append(name);
    if (!SelectThemeByName(choice, preferred) && choice->GetCount() > 0)
        choice->SetSelection(0);
    return choice->GetStringSelection();
}

bool SelectThemeByName(wxChoice* choice, const wxString& name)
{
    // The second argument asks for a case-sensitive match, as FindString ignores case by default
    // and could stop at "my theme" when "My Theme" is wanted.
    int found = choice->FindString(name, true);
    if (found == wxNOT_FOUND)
        found = choice->FindString(name, false);
    if (found == wxNOT_FOUND)
        return false;
    choice->SetSelection(found);
    return true;
}
