/*
 * Builds a small window whose result is the answer: the constructor runs Create, which makes the
 * controls, colours them and fits the window, and SetFileName then replaces the placeholder text.
 * The buttons and Escape end the dialog with their own result codes. The tick box is tracked
 * separately in m_applyToAll, which GetApplyToAll still returns after the dialog has ended.
 */
#include "dialogs/common/FileMessageDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CFileMessageDialog, wxDialog);

CFileMessageDialog::CFileMessageDialog(AppColorTheme theme, bool folder, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme), m_folder(folder)
{
    Create(parent, id, title, pos, size, style);
}

bool CFileMessageDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // When this fails no control exists and m_message stays null, so SetFileName and
    // GetMessageText must not be called.
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    CreateControls();
    // Comes after CreateControls, since the colouring reaches only children that already exist.
    ApplyDialogColours(this, m_colorTheme);
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CFileMessageDialog::CreateControls()
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    m_message = new wxStaticText(this, wxID_STATIC, _("Static text"));
    m_sizer->Add(m_message, 0, wxALIGN_LEFT | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_applyCheck = new wxCheckBox(this, wxID_ANY,
                                  m_folder ? _("Do this for all folder conflicts") : _("Do this for all file conflicts"));
    m_applyCheck->SetValue(false);
    row->Add(m_applyCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_yes = new wxButton(this, wxID_YES, _("Yes"), wxDefaultPosition, wxSize(50, -1));
    row->Add(m_yes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_no = new wxButton(this, wxID_NO, _("No"), wxDefaultPosition, wxSize(50, -1));
    row->Add(m_no, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_applyCheck->Bind(wxEVT_CHECKBOX, &CFileMessageDialog::OnCheckboxClick, this);
    // The toolkit's own button handling does not end a dialog on these two ids, so each needs a
    // handler.
    Bind(wxEVT_BUTTON, &CFileMessageDialog::OnButtonClick, this, wxID_YES);
    Bind(wxEVT_BUTTON, &CFileMessageDialog::OnButton1Click, this, wxID_NO);
    // There is no cancel button for the toolkit to press: Escape ends the question unanswered.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Other keys are passed on; without Skip, Tab, Enter and Space would not reach the
        // controls.
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndDialog(wxID_CANCEL);
        else
            event.Skip();
    });
}

void CFileMessageDialog::SetFileName(const wxString& name)
{
    m_fileName = name;
    const wxString start = m_folder ? _("A folder with the name ") : _("A file with the name ");
    // Shown as it stands: an "&" in a name is no mnemonic.
    m_message->SetLabelText(start + name + _(" already exists. Would you like to replace it?"));
    // Makes the sizer measure the new text, not a size cached for the old one.
    m_message->InvalidateBestSize();
    // Fit keeps the top-left corner where it is.
    GetSizer()->SetSizeHints(this);
    Layout();
}

wxString CFileMessageDialog::GetMessageText() const
{
    // SetLabelText doubled each "&" for display; GetLabelText undoes that, so a name such as "A&B"
    // comes back as written.
    return m_message->GetLabelText();
}

void CFileMessageDialog::OnCheckboxClick(wxCommandEvent&)
{
    // Follows every click, so the state also survives an Escape, where no answer was given.
    m_applyToAll = m_applyCheck->GetValue();
}

void CFileMessageDialog::OnButtonClick(wxCommandEvent&)
{
    EndDialog(wxID_YES);
}

void CFileMessageDialog::OnButton1Click(wxCommandEvent&)
{
    EndDialog(wxID_NO);
}
