/*
 * Gives the dialog its standard OK and Cancel buttons; the theme argument is unnamed and has no
 * effect.
 */
#include "dialogs/AddGuidelineDlgStandIn.h"

#include <wx/sizer.h>

CAddGuidelineDlg::CAddGuidelineDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizer(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
}
