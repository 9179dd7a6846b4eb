#pragma once
// TODO: stand-in for the reduce points dialog (tolerance slider); the editing dialogs replace it
// with the real dialog under the same name and members.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class CReducePointsDlg : public wxDialog
{
public:
    CReducePointsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style);
    // The tolerance, kept within 0.1 to 8.0.
    void SetToleranceValue(double tolerance);
    double GetToleranceValue() const { return m_tolerance; }

private:
    double m_tolerance = 1.0;
};
