#include "frame/FrameDialogStandIns.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_versionText = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_versionText, 1, wxALL | wxEXPAND, 10);
    sizer->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(sizer);
}

void CAboutDlg::SetVersionNumber(const wxString& version)
{
    m_version = version;
    m_versionText->SetLabel(version);
}
