// TODO: stand-ins for the preset and theme dialogs (see the header).
#include "dialogs/PresetDialogsStandIn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CFileMessageDialog, wxDialog);

CFileMessageDialog::CFileMessageDialog(AppColorTheme, bool folder, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_folder(folder)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The text stays empty until SetFileName fills it in.
    m_message = new wxStaticText(this, wxID_STATIC, wxString());
    sizer->Add(m_message, 1, wxEXPAND | wxALL, 8);
    m_applyToAll = new wxCheckBox(this, wxID_ANY, _("Do this for all file conflicts"));
    sizer->Add(m_applyToAll, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_YES, _("Yes")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_NO, _("No")), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizer(sizer);
    // wxDialog does not end the modal loop by itself for the Yes and No ids, so each needs its own
    // handler.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); }, wxID_YES);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); }, wxID_NO);
}

void CFileMessageDialog::SetFileName(const wxString& name)
{
    // The folder flag fixed at construction picks the wording: with it set, "Coast" gives "A
    // folder with the name Coast already exists. Would you like to replace it?"
    const wxString front = m_folder ? _("A folder with the name ") : _("A file with the name ");
    m_message->SetLabel(front + name + _(" already exists. Would you like to replace it?"));
}

wxString CFileMessageDialog::GetMessageText() const
{
    return m_message->GetLabel();
}

bool CFileMessageDialog::GetApplyToAll() const
{
    // Read straight from the check box, so call it after ShowModal returns but before the dialog
    // is destroyed.
    return m_applyToAll->GetValue();
}
