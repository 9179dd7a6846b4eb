// TODO: stand-in for the notes list dialog (see the header).
#include "dialogs/NotesListDlgStandIn.h"

#include <wx/button.h>
#include <wx/sizer.h>

// The run-time class factory uses the private default constructor, which creates no window and no
// button.
wxIMPLEMENT_DYNAMIC_CLASS(CNotesListDlg, wxDialog);

CNotesListDlg::CNotesListDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The wxID_CANCEL id lets wxDialog close on this button without a handler.
    sizer->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALL, 8);
    SetSizer(sizer);
}
