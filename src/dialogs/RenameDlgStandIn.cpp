// TODO: stand-in for the rename dialog (see the header).
#include "dialogs/RenameDlgStandIn.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// The private default constructor used by the run-time class factory leaves m_text null.
wxIMPLEMENT_DYNAMIC_CLASS(CRenameDlg, wxDialog);

CRenameDlg::CRenameDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new wxTextCtrl(this, wxID_ANY);
    // Typing updates m_name at once, so GetName needs no transfer step when OK is pressed.
    m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_name = m_text->GetValue(); });
    sizer->Add(m_text, 0, wxEXPAND | wxALL, 8);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
}

void CRenameDlg::SetName(const wxString& name)
{
    m_name = name;
    // ChangeValue sends no text event, unlike SetValue, so m_name is assigned separately above.
    m_text->ChangeValue(name);
    m_text->SelectAll();
}
