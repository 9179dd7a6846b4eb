/*
 * Builds an OK and Cancel dialog and keeps a tolerance that is limited when it is set.
 */
#include "dialogs/ReducePointsDlgStandIn.h"

#include <algorithm>
#include <wx/sizer.h>

CReducePointsDlg::CReducePointsDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizer(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
}

void CReducePointsDlg::SetToleranceValue(double tolerance)
{
    // For example, 12 is stored as 8.0 and 0.05 as 0.1.
    m_tolerance = std::clamp(tolerance, 0.1, 8.0);
}
