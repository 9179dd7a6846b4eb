/*
 * Builds a dialog holding only OK and Cancel and keeps the label options handed to it.
 */
#include "dialogs/ItemAutoLabelDlgStandIn.h"

#include <wx/sizer.h>

CItemAutoLabelDlg::CItemAutoLabelDlg(AppColorTheme, AppColorTemp, wxWindow* parent, wxWindowID id,
                                     const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizer(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
}

void CItemAutoLabelDlg::SetAutoLabelOptions(CAutoLabelOptions options)
{
    m_options = options;
    // UpdateProperties takes no argument, so m_options must be set first.
    UpdateProperties();
}
