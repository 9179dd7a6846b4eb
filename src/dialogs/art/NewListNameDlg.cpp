#include "dialogs/art/NewListNameDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "archive/GlobalFunctions.h"
#include "dialogs/common/DialogColours.h"

CNewListDlg::CNewListDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme, 1);
    m_nameField->SetFocus();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CNewListDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("List Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameField = new wxTextCtrl(this, wxID_ANY, _("Untitled"));
    nameRow->Add(m_nameField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_ok->Bind(wxEVT_BUTTON, &CNewListDlg::OnOkButtonClick, this);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_nameField->SetFocus();
    });
}

void CNewListDlg::OnOkButtonClick(wxCommandEvent&)
{
    m_name = m_nameField->GetValue();
    // The name becomes "<name>.vtfls" in the FeatureLists folder: one that could leave the
    // folder, or name no file of its own (an empty name gives ".vtfls"), is refused.
    wxString reason;
    if (!IsValidUserFileName(m_name, &reason)) {
        wxMessageBox(reason, "Veltrana", wxOK | wxICON_ERROR, this);
        return;
    }
    if (wxFileName::FileExists(GetVLTFolder(VLT_FOLDER_FEATURE_LISTS) + m_name + ".vtfls")) {
        wxMessageBox(_("A List with this name already exists. Please choose a different name."), "Message",
                     wxOK | wxCENTRE, nullptr);
        return;
    }
    EndDialog(wxID_OK);
}
