#pragma once
// Asks the maker's server for the newest published version, compares it with the installed one
// and, when the published one is newer, offers the download page. The request runs in the
// background while a 100 ms timer animates the "checking" line and watches for the answer;
// closing the dialog cancels a request still running.
#include <memory>
#include <string>
#include <wx/dialog.h>
#include <wx/timer.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/VersionInformation.h"
#include "dialogs/app/UpdateFetcher.h"

class wxButton;
class wxStaticText;

class CCheckForUpdatesDlg : public wxDialog
{
public:
    CCheckForUpdatesDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CCheckForUpdatesDlg() override;

    void SetVersionInformation(const CVersionInformation& version) { m_installed = version; }
    CVersionInformation GetVersionInformation() const { return m_installed; }

    // Cancels the request and waits for its worker before the modal run ends.
    void EndModal(int code) override;

    // How far the check got: see Outcome.
    int GetResult() const { return m_result; }
    bool HasAnswer() const { return m_answered; }
    int GetTickCount() const { return m_ticks; }
    wxTimer& GetTimer() { return m_timer; }

    enum Outcome { OUTCOME_NONE = 0, OUTCOME_CHECKING = 1, OUTCOME_NEWER = 2, OUTCOME_CURRENT = 3, OUTCOME_FAILED = 4 };
    enum {
        ID_TIMER = 1,
        ID_STATUS_TEXT = 9000,
        ID_INSTALLED_TEXT = 9001,
        ID_LATEST_TEXT = 9002,
        ID_DOWNLOAD = 9003
    };

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnWebRequestEvent(UpdateFetchState state, const std::string& body);
    void OnTimer(wxTimerEvent& event);
    void OnDownloadButtonClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    CVersionInformation m_installed;
    wxString m_latestVersion;
    int m_result = OUTCOME_NONE;
    bool m_answered = false;
    int m_ticks = 0;
    wxTimer m_timer;
    std::unique_ptr<IUpdateFetcher> m_fetcher;
    wxStaticText* m_status = nullptr;
    wxStaticText* m_installedText = nullptr;
    wxStaticText* m_latestText = nullptr;
    wxButton* m_download = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CCheckForUpdatesDlg);
    wxDECLARE_EVENT_TABLE();
    CCheckForUpdatesDlg() = default;
};
