#include "frame/FrameDialogStandIns.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CQuestionDlg::CQuestionDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_message, 1, wxALL | wxEXPAND, 10);
    m_askCheck = new wxCheckBox(this, wxID_ANY, _("Don't ask this again"));
    sizer->Add(m_askCheck, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Yes")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("No")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);
}

void CQuestionDlg::SetMessageText(const wxString& text)
{
    m_message->SetLabel(text);
}

wxString CQuestionDlg::GetMessageText() const
{
    return m_message->GetLabel();
}

bool CQuestionDlg::GetAskCheck() const
{
    return m_askCheck->GetValue();
}

void CQuestionDlg::SetAskCheck(bool ask)
{
    m_askCheck->SetValue(ask);
}

void CQuestionDlg::ShowAskCheck(bool show)
{
    m_askCheck->Show(show);
    Layout();
}

CCheckForUpdatesDlg::CCheckForUpdatesDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(sizer);
}
