#pragma once
// TODO: stand-in for the zoom-to dialog (percentage field with the 50, 100 and 200 buttons);
// the editing dialogs replace it with the real dialog under the same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class CZoomToDlg : public wxDialog
{
public:
    CZoomToDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style);
    // The current zoom in percent, shown as "%.2f%%".
    void SetZoomStatus(float percent);
    wxString GetZoomStatusText() const;
    // The chosen zoom in percent, kept within 5 to 2000.
    void SetZoomTo(double percent);
    float GetZoomTo() const { return float(m_zoomTo); }

private:
    float m_status = 100.0f;
    double m_zoomTo = 100.0;
};
