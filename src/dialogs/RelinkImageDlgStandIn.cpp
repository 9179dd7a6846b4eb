// TODO: stand-in for the relink image dialog (see the header).
#include "dialogs/RelinkImageDlgStandIn.h"

#include <wx/sizer.h>

// The run-time class factory uses the private default constructor, which creates neither window
// nor buttons.
wxIMPLEMENT_DYNAMIC_CLASS(CRelinkImageDlg, wxDialog);

CRelinkImageDlg::CRelinkImageDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // wxDialog ends the modal loop itself for these standard ids.
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
}
