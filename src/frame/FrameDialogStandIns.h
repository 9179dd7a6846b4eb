#pragma once
// TODO: stand-ins for the application dialogs that later work builds in src/dialogs (the
// question with its "Don't ask this again" box, and the update check). Replace each by the real
// dialog and delete it here.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "archive/VersionInformation.h"

class wxCheckBox;
class wxStaticText;

// A question with "Yes" (wxID_OK), "No" (wxID_CANCEL) and a "Don't ask this again" box.
class CQuestionDlg : public wxDialog
{
public:
    CQuestionDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetMessageText(const wxString& text);
    wxString GetMessageText() const;
    bool GetAskCheck() const;
    void SetAskCheck(bool ask);
    // Shows or hides the "Don't ask this again" box.
    void ShowAskCheck(bool show);

private:
    wxStaticText* m_message = nullptr;
    wxCheckBox* m_askCheck = nullptr;
};

// The update check: shows the version it was given; the check itself is not built yet.
class CCheckForUpdatesDlg : public wxDialog
{
public:
    CCheckForUpdatesDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetVersionInformation(const CVersionInformation& version) { m_version = version; }
    CVersionInformation GetVersionInformation() const { return m_version; }

private:
    CVersionInformation m_version;
};
