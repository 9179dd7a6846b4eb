/*
 * Shows how far a running import has got and lets the user stop it, driven entirely by the
 * importer's calls to Step. The clock starts in the constructor; Step compares it with the delay,
 * shows the window when due and hands over to Refresh, which also lets pending input through.
 * Cancelling only sets a flag, which Step then returns to its caller, so the import ends at the
 * importer's next check.
 */
#include "dialogs/io/ImportProgressDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {
constexpr int kGaugeRange = 1000;
constexpr long kRefreshMs = 100;   // the dialog is redrawn at most this often, and at every percent
} // namespace

CImportProgressDlg::CImportProgressDlg(wxWindow* parent, const wxString& what)
    : wxDialog(parent, wxID_ANY, _("Importing"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, what), 0, wxALL, 10);
    m_gauge = new wxGauge(this, wxID_ANY, kGaugeRange, wxDefaultPosition, wxSize(360, -1));
    top->Add(m_gauge, 0, wxGROW | wxLEFT | wxRIGHT, 10);
    m_label = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE);
    top->Add(m_label, 0, wxGROW | wxALL, 10);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    top->Add(cancel, 0, wxALIGN_RIGHT | wxALL, 10);
    top->SetSizeHints(this);
    Centre();
    Bind(wxEVT_BUTTON, &CImportProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CImportProgressDlg::OnClose, this);
    m_clock.Start();
}

// Defined here, where wxWindowDisabler is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CImportProgressDlg::~CImportProgressDlg() = default;

bool CImportProgressDlg::Step(std::size_t done, std::size_t total)
{
    m_done = done;
    if (m_cancelled)
        return false;
    const long now = m_clock.Time();
    if (!IsShown()) {
        if (now < kDelayMs)
            return true;
        Show();
        // Created once, on first showing, and held until the dialog is destroyed, which gives the
        // other windows their input back.
        m_disabler = std::make_unique<wxWindowDisabler>(this);
        Raise();
    }
    if (done >= m_nextRefresh || now - m_lastRefresh >= kRefreshMs) {
        m_lastRefresh = now;
        // With 2500 items the next redraw by count comes 25 items later; below 100 items the step
        // is 1, so the mark always moves on.
        m_nextRefresh = done + std::max<std::size_t>(1, total / 100);
        Refresh(done, total);
    }
    // Read again because Refresh may just have run OnCancel or OnClose.
    return !m_cancelled;
}

void CImportProgressDlg::Refresh(std::size_t done, std::size_t total)
{
    m_gauge->SetValue(total > 0 ? int(double(done) / double(total) * kGaugeRange) : 0);
    m_label->SetLabel(wxString::Format(_("%zu of %zu items"), done, total));
    Update();
    // The user's clicks (Cancel among them) and the window's redraws, nothing else: the import is
    // not re-entered.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

void CImportProgressDlg::OnCancel(wxCommandEvent&)
{
    m_cancelled = true;
}

void CImportProgressDlg::OnClose(wxCloseEvent& event)
{
    m_cancelled = true;
    // The window must outlive the click, since the importer still calls Step on it.
    event.Veto();
}
