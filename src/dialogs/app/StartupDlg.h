#pragma once
// The dialog that greets the user when the program starts with no map open: a new map, a new
// map from a template, a sample map, a map file or a recent file. It only records the choice;
// the opener carries it out after wxID_OK.
#include <cstdint>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxCheckBox;
class wxFileHistory;
class wxSplitButton;
class wxStaticBitmap;

// The user's choice.
enum StartupOption : std::uint8_t {
    STARTUP_NEW_MAP = 0,
    STARTUP_NEW_FROM_TEMPLATE = 1,
    STARTUP_OPEN_FILE = 2,
    STARTUP_OPEN_RECENT = 3,
    STARTUP_OPEN_SAMPLE = 4,
    STARTUP_NOTHING = 5
};

class CStartupDlg : public wxDialog
{
public:
    // An empty title gives the dialog its own, "Startup".
    CStartupDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CStartupDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);

    // The application's file history, listed in the menu of "Open map from file"; not owned.
    void SetRecentFileList(wxFileHistory* history) { m_recentFiles = history; }

    std::uint8_t GetStartupOption() const { return m_startupOption; }
    bool GetShowStartup() const { return m_showStartup; }
    int GetRecentFileIndex() const { return m_recentFileIndex; }
    wxString GetRecentFilePath() const { return m_recentFilePath; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnShowStartCheckClick(wxCommandEvent& event);
    void OnNewmapButtonClick(wxCommandEvent& event);
    void OnNewfromtemplateButtonClick(wxCommandEvent& event);
    void OnOpensampleButtonClick(wxCommandEvent& event);
    void OnOpenmapButtonClick(wxCommandEvent& event);

    bool m_showStartup = true;
    std::uint8_t m_startupOption = STARTUP_NOTHING;
    AppColorTheme m_colorTheme;
    wxFileHistory* m_recentFiles = nullptr;  // not owned
    wxString m_recentFilePath;
    int m_recentFileIndex = 0;

    wxStaticBitmap* m_logo = nullptr;
    wxCheckBox* m_showCheck = nullptr;
    wxButton* m_newMapButton = nullptr;
    wxButton* m_newFromTemplateButton = nullptr;
    wxButton* m_openSampleButton = nullptr;
    wxSplitButton* m_openMapButton = nullptr;
    wxButton* m_closeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
