#pragma once
// CImportProgressDlg: the progress of a long import, with Cancel. It stays hidden while an import
// is quick and shows itself once the import has taken longer than a moment;
// while shown the program's other windows take no input. Cancel (or closing it) asks the import
// to stop; the importer then puts the map back and destroys the dialog.
#include <memory>
#include <wx/dialog.h>
#include <wx/stopwatch.h>

class wxGauge;
class wxStaticText;
class wxWindowDisabler;

class CImportProgressDlg : public wxDialog
{
public:
    CImportProgressDlg(wxWindow* parent, const wxString& what);
    ~CImportProgressDlg() override;

    // done of total finished: shows and redraws the dialog when due and handles the user's input
    // meanwhile; false once the user has cancelled.
    bool Step(std::size_t done, std::size_t total);
    bool IsCancelled() const { return m_cancelled; }
    std::size_t GetDone() const { return m_done; }

    // The moment after which an import shows its progress.
    static constexpr long kDelayMs = 300;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Refresh(std::size_t done, std::size_t total);

    wxGauge* m_gauge = nullptr;
    wxStaticText* m_label = nullptr;
    wxStopWatch m_clock;
    long m_lastRefresh = -1000;
    std::size_t m_nextRefresh = 0;
    std::size_t m_done = 0;
    bool m_cancelled = false;
    std::unique_ptr<wxWindowDisabler> m_disabler;
};
