/*
 * Builds an OK and Cancel dialog that keeps the current zoom for display apart from the chosen
 * zoom.
 */
#include "dialogs/ZoomToDlgStandIn.h"

#include <algorithm>
#include <wx/sizer.h>

CZoomToDlg::CZoomToDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizer(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
}

void CZoomToDlg::SetZoomStatus(float percent)
{
    m_status = percent;
}

wxString CZoomToDlg::GetZoomStatusText() const
{
    // The doubled percent sign prints one, so 66.667 gives "66.67%".
    return wxString::Format("%.2f%%", m_status);
}

void CZoomToDlg::SetZoomTo(double percent)
{
    // For example, 3 becomes 5 and 2500 becomes 2000.
    m_zoomTo = std::clamp(percent, 5.0, 2000.0);
}
