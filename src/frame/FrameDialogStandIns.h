#pragma once
// TODO: stand-ins for the application dialogs that later work builds in src/dialogs (the art
// manager and the about box). Each keeps the setters and getters the main frame uses
// and OK and Cancel buttons. Replace each by the real dialog and delete it here. The question
// dialog is the real one, included for the callers that still reach it through this header.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "archive/VersionInformation.h"
#include "dialogs/QuestionDlg.h"

class wxStaticText;

// The art folders left out of the artwork libraries.
class CArtManagerDlg : public wxDialog
{
public:
    CArtManagerDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 450),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetExcludedFolders(std::vector<wxString> folders) { m_excluded = std::move(folders); }
    std::vector<wxString> GetExcludedFolders() const { return m_excluded; }

private:
    std::vector<wxString> m_excluded;
};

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
