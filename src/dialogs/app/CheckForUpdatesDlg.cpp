/*
 * Runs one version check for each showing of the dialog. OnInitDialog starts the request and the
 * timer; OnWebRequestEvent turns the reply into m_result and m_latestVersion and raises m_answered
 * without touching a control. OnTimer sees that flag at its next tick, stops itself and updates
 * the labels and the download button. SetVersionInformation must be called before the dialog is
 * shown, since the installed version is displayed and compared from then on.
 */
#include "dialogs/app/CheckForUpdatesDlg.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCheckForUpdatesDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CCheckForUpdatesDlg, wxDialog)
    EVT_BUTTON(CCheckForUpdatesDlg::ID_DOWNLOAD, CCheckForUpdatesDlg::OnDownloadButtonClick)
    EVT_TIMER(CCheckForUpdatesDlg::ID_TIMER, CCheckForUpdatesDlg::OnTimer)
    EVT_INIT_DIALOG(CCheckForUpdatesDlg::OnInitDialog)
wxEND_EVENT_TABLE()

namespace {

constexpr int kWrapWidth = 250;

wxString ConnectionMessage()
{
    return _("Cannot connect to server. Please check your internet connection and firewall settings.");
}

// One version number: blanks, then at least one digit; the digits end at the first other
// character. A part that does not begin with a digit makes the reply no version at all (an
// error or portal page must not read as 0.0.0).
std::optional<int> ReadVersionPart(const wxString& text)
{
    size_t at = 0;
    while (at < text.length() && wxIsspace(text[at]))
        ++at;
    if (at == text.length() || !wxIsdigit(text[at]))
        return std::nullopt;
    long long value = 0;
    // Capped at each digit, so a long run of digits can neither overflow the sum nor the int
    // returned: 99999999999 reads as 2147483647.
    for (; at < text.length() && wxIsdigit(text[at]); ++at)
        value = std::min<long long>(value * 10 + (text[at].GetValue() - '0'), INT_MAX);
    return int(value);
}

} // namespace

CCheckForUpdatesDlg::CCheckForUpdatesDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_colorTheme(theme), m_timer(this, ID_TIMER)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, position, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme, 2);
    m_status->SetLabel(_("Checking for updates") + "...");
    m_status->Wrap(kWrapWidth);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CCheckForUpdatesDlg::~CCheckForUpdatesDlg()
{
    // The fetcher's callback captures this dialog, so the timer and the fetcher go first, while
    // the members they use still exist.
    m_timer.Stop();
    m_fetcher.reset();
}

void CCheckForUpdatesDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_status = new wxStaticText(this, ID_STATUS_TEXT, wxEmptyString, wxDefaultPosition, wxSize(300, 40));
    m_status->Wrap(kWrapWidth);
    sizer->Add(m_status, 0, wxALL, 5);
    m_installedText = new wxStaticText(this, ID_INSTALLED_TEXT, _("Your Installed Version: "));
    sizer->Add(m_installedText, 0, wxALL, 5);
    m_latestText = new wxStaticText(this, ID_LATEST_TEXT, _("Latest Version: "));
    sizer->Add(m_latestText, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_download = new wxButton(this, ID_DOWNLOAD, _("Download..."));
    // Stays disabled until OnTimer finds a newer version.
    m_download->Enable(false);
    buttons->Add(m_download, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // With the standard id, wxDialog handles Close and Escape itself and ends the modal run
    // through EndModal, where the request is cancelled.
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CCheckForUpdatesDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_installedText->SetLabel(_("Your Installed Version:  ") + m_installed.GetVersionStringShort());
    // Set before Start, so that an early callback does not have its outcome overwritten.
    m_result = OUTCOME_CHECKING;
    m_fetcher = MakeUpdateFetcher();
    m_fetcher->Start(GetUpdateAddresses().versionFile,
                     [this](UpdateFetchState state, const std::string& body) { OnWebRequestEvent(state, body); });
    m_timer.Start(100);
    event.Skip();
}

void CCheckForUpdatesDlg::EndModal(int code)
{
    m_timer.Stop();
    // There is no fetcher if the dialog was never initialised.
    if (m_fetcher)
        m_fetcher->Cancel();
    wxDialog::EndModal(code);
}

void CCheckForUpdatesDlg::OnWebRequestEvent(UpdateFetchState state, const std::string& body)
{
    if (state == UpdateFetchState::Failed) {
        m_result = OUTCOME_FAILED;
        m_answered = true;
        return;
    }
    const wxString text = wxString::FromUTF8(body.data(), body.size());
    const size_t first = text.find('.');
    const size_t second = first == wxString::npos ? wxString::npos : text.find('.', first + 1);
    const size_t third = second == wxString::npos ? wxString::npos : text.find('.', second + 1);
    const std::optional<int> major = third == wxString::npos ? std::nullopt : ReadVersionPart(text.substr(0, first));
    const std::optional<int> minor = major ? ReadVersionPart(text.substr(first + 1, second - first - 1)) : std::nullopt;
    const std::optional<int> patch = minor ? ReadVersionPart(text.substr(second + 1, third - second - 1)) : std::nullopt;
    if (!patch) {
        // no usable answer: the result stays "checking", which the timer shows as no connection
        m_answered = true;
        return;
    }
    m_latestVersion = wxString::Format("%d.%d.%d", *major, *minor, *patch);
    // A lower part counts only when the ones above it are equal, and parts compare as numbers:
    // 2.9.5 is older than 2.10.0. An installed version ahead of the published one counts as
    // current.
    const bool newer = m_installed.GetMajor() < *major ||
                       (m_installed.GetMajor() == *major && m_installed.GetMinor() < *minor) ||
                       (m_installed.GetMajor() == *major && m_installed.GetMinor() == *minor &&
                        m_installed.GetPatch() < *patch);
    m_result = newer ? OUTCOME_NEWER : OUTCOME_CURRENT;
    m_answered = true;
}

void CCheckForUpdatesDlg::OnTimer(wxTimerEvent&)
{
    // one count for the whole program, so the animation carries on from one check to the next
    static int numDots = 1;

    ++m_ticks;
    // Ten ticks of 100 ms make one second for each change, with one, two, three and again one dot.
    if (m_ticks % 10 == 0) {
        m_status->SetLabel(_("Checking for updates") + wxString('.', numDots));
        numDots = numDots % 3 + 1;
    }
    // Follows the animation, so the final text replaces dots set in the same tick.
    if (m_answered) {
        m_timer.Stop();
        if (m_result == OUTCOME_CURRENT || m_result == OUTCOME_NEWER) {
            m_status->SetLabel(m_result == OUTCOME_CURRENT ? _("Your current version is up to date!")
                                                           : _("A new version is available!"));
            m_latestText->SetLabel(_("Latest Version: ") + m_latestVersion);
            if (m_result == OUTCOME_NEWER)
                m_download->Enable(true);
        } else {
            m_status->SetLabel(ConnectionMessage());
        }
    } else if (m_ticks > 150) {
        m_timer.Stop();
        m_status->SetLabel(ConnectionMessage());
    }
    // A new label loses the line breaks that Wrap put into the old one, so the text is wrapped
    // again.
    m_status->Wrap(kWrapWidth);
    Refresh();
}

void CCheckForUpdatesDlg::OnDownloadButtonClick(wxCommandEvent&)
{
    if (!wxLaunchDefaultBrowser(GetUpdateAddresses().downloadPage))
        wxMessageBox(ConnectionMessage(), wxMessageBoxCaptionStr, wxOK | wxCENTRE, nullptr);
}
