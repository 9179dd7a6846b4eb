#include "dialogs/presets/ThemeChoice.h"

#include <wx/choice.h>
#include <wx/log.h>
#include "dialogs/newmap/MapDialogShared.h"

wxString FillThemeChoice(wxChoice* choice, const wxString& preferred)
{
    choice->Clear();
    wxArrayString names;
    {
        wxLogNull quiet;
        names = ListThemeFolders();
    }
    for (const wxString& name : names)
        choice->Append(name);
    if (!SelectThemeIgnoringCase(choice, preferred) && choice->GetCount() > 0)
        choice->SetSelection(0);
    return choice->GetStringSelection();
}

bool SelectThemeIgnoringCase(wxChoice* choice, const wxString& name)
{
    for (unsigned int i = 0; i < choice->GetCount(); ++i) {
        if (choice->GetString(i).CmpNoCase(name) == 0) {
            choice->SetSelection(int(i));
            return true;
        }
    }
    return false;
}
