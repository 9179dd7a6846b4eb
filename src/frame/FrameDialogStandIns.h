#pragma once
// TODO: stand-in for the about box, which later work builds in src/dialogs. It keeps the setter
// and getter the main frame uses and a Close button. The question dialog is the real one,
// included for the callers that still reach it through this header.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "dialogs/QuestionDlg.h"

class wxStaticText;

class CAboutDlg : public wxDialog
{
public:
    CAboutDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetVersionNumber(const wxString& version);
    wxString GetVersionNumber() const { return m_version; }

private:
    wxString m_version;
    wxStaticText* m_versionText = nullptr;
};
