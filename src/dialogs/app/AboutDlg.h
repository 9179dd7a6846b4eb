#pragma once
// The about box: the large logo, the version, the legal notice, the supporting libraries, the
// icon sets' attribution and a link to the maker's web site; its "Backer Credits" button opens the
// backer credits, which list the supporters from the shipped "Documents/backers.txt".
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxHyperlinkCtrl;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class CAboutDlg : public wxDialog
{
public:
    CAboutDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    // Shows the text with the suffix of the platform the program runs on ("-Linux") as the version line.
    void SetVersionNumber(const wxString& version);
    wxString GetVersionNumber() const { return m_versionNumber; }

    wxStaticBitmap* Logo() const { return m_logo; }
    wxButton* BackerButton() const { return m_backerButton; }
    wxStaticText* VersionText() const { return m_versionText; }
    wxStaticText* LibrariesText() const { return m_librariesText; }
    wxStaticText* AttributionText() const { return m_attributionText; }
    wxHyperlinkCtrl* Hyperlink() const { return m_hyperlink; }

    enum { ID_BACKER_BUTTON = 9000, ID_HYPERLINK = 9001 };

private:
    void CreateControls();
    void OnBackerButtonClick(wxCommandEvent& event);

    wxString m_versionNumber;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxStaticBitmap* m_logo = nullptr;
    wxButton* m_backerButton = nullptr;
    wxStaticText* m_versionText = nullptr;
    wxStaticText* m_copyrightText = nullptr;
    wxStaticText* m_rightsText = nullptr;
    wxStaticText* m_librariesText = nullptr;
    wxStaticText* m_attributionText = nullptr;
    wxHyperlinkCtrl* m_hyperlink = nullptr;
    wxButton* m_closeButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CAboutDlg);
    wxDECLARE_EVENT_TABLE();
    CAboutDlg() = default;
};

// The supporters of the project, one per line of the shipped credits file; a missing or unreadable
// file gives an empty box.
class CBackersDlg : public wxDialog
{
public:
    CBackersDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    wxTextCtrl* CreditsText() const { return m_creditsText; }

private:
    void CreateControls();

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxBoxSizer* m_sizer = nullptr;
    wxStaticText* m_thanksText = nullptr;
    wxTextCtrl* m_creditsText = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CBackersDlg);
    CBackersDlg() = default;
};
