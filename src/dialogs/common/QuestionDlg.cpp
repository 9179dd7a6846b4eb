/*
 * Asks one question and remembers the tick box apart from the answer. Create builds the controls
 * with a placeholder message; SetMessageText then puts in the real one, fits the window again and
 * recentres it where no position was given. The box shows the live state, while m_dontAsk is what
 * GetAskCheck returns: it is copied from the box by the two buttons and by SetAskCheck.
 */
#include "dialogs/common/QuestionDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CQuestionDlg, wxDialog);

CQuestionDlg::CQuestionDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool CQuestionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // Kept for later: each new message changes the size, and the dialog is centred again only when
    // the caller left the position open.
    m_unplaced = pos == wxDefaultPosition;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    CentreIfUnplaced();
    return true;
}

void CQuestionDlg::CentreIfUnplaced()
{
    if (m_unplaced && GetParent() != nullptr)
        Centre(wxBOTH);
}

void CQuestionDlg::CreateControls()
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(dialogSizer);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    dialogSizer->Add(messageRow, 0, wxEXPAND | wxALL, 5);
    m_message = new wxStaticText(this, wxID_STATIC, _("Static text"));
    messageRow->Add(m_message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    dialogSizer->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
    m_askCheck = new wxCheckBox(this, wxID_ANY, _("Don't ask this again"));
    m_askCheck->SetValue(false);
    buttonRow->Add(m_askCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Takes the row's spare width and so pushes the buttons to the right.
    buttonRow->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The standard ids: Enter answers "Yes"; Escape presses "No".
    m_yes = new wxButton(this, wxID_OK, _("Yes"));
    m_yes->SetDefault();
    buttonRow->Add(m_yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_no = new wxButton(this, wxID_CANCEL, _("No"));
    buttonRow->Add(m_no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    Bind(wxEVT_BUTTON, &CQuestionDlg::OnButtonClick, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CQuestionDlg::OnButton1Click, this, wxID_CANCEL);
    // The toolkit would answer the title bar's close by pressing "No", which stores the box's
    // state: the close ends the run itself and keeps the state.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });
}

// Needs a Create that succeeded, since m_message is null before it.
void CQuestionDlg::SetMessageText(const wxString& text)
{
    // Stored before the line breaks are changed: "a\r\nb" is shown as "a\nb", but GetMessageText
    // returns it with its "\r\n".
    m_messageText = text;
    // Line breaks as the platform writes them: "\r\n" would leave a stray character per line.
    wxString label = text;
    label.Replace("\r\n", "\n");
    // Shown as it stands: an "&" is no mnemonic.
    m_message->SetLabelText(label);
    m_message->InvalidateBestSize();
    GetSizer()->SetSizeHints(this);
    Layout();
    CentreIfUnplaced();
}

void CQuestionDlg::HideNoCheck()
{
    ShowAskCheck(false);
}

void CQuestionDlg::ShowAskCheck(bool show)
{
    // Changes the visibility only: an earlier tick and m_dontAsk stay as they are.
    m_askCheck->Show(show);
    Layout();
}

void CQuestionDlg::SetAskCheck(bool ask)
{
    // A hidden box cannot be ticked: after HideNoCheck, SetAskCheck(true) leaves both the box and
    // m_dontAsk false.
    m_askCheck->SetValue(ask && m_askCheck->IsShown());
    m_dontAsk = m_askCheck->GetValue();
}

void CQuestionDlg::OnButtonClick(wxCommandEvent&)
{
    m_dontAsk = m_askCheck->GetValue();
    EndDialog(wxID_OK);
}

void CQuestionDlg::OnButton1Click(wxCommandEvent&)
{
    m_dontAsk = m_askCheck->GetValue();
    EndDialog(wxID_CANCEL);
}
