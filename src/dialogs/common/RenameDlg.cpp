/*
 * Edits one name through a text field and keeps two copies: m_name, which follows the typing, and
 * m_given, the one to fall back on. SetName fills both and the field; each text change then
 * updates m_name unless the field is empty, and OK puts m_given back if the field ends empty.
 * Cancel restores nothing, so GetName counts only after wxID_OK.
 */
#include "dialogs/common/RenameDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRenameDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CRenameDlg, wxDialog)
    EVT_TEXT(CRenameDlg::ID_NAME_FIELD, CRenameDlg::OnTextctrlTextUpdated)
    EVT_BUTTON(wxID_OK, CRenameDlg::OnOkClick)
wxEND_EVENT_TABLE()

CRenameDlg::CRenameDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& position, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, position, size, style);
}

bool CRenameDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, position, size, style);
    CreateControls();
    // One level is enough, as all the controls are direct children of the dialog.
    ApplyDialogColours(this, m_colorTheme, 1);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CRenameDlg::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);

    m_nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_nameRow, 0, wxEXPAND | wxALL, 5);
    m_label = new wxStaticText(this, wxID_STATIC, _("Name"));
    m_nameRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_text = new wxTextCtrl(this, ID_NAME_FIELD, m_name);
    m_nameRow->Add(m_text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_text->SetFocus();
    m_text->SetSelection(-1, -1);

    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in the field presses OK
    m_buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    m_buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CRenameDlg::SetName(const wxString& name)
{
    // The toolkit names the window through this while the dialog is created, before the field exists.
    if (m_text == nullptr) {
        wxDialog::SetName(name);
        return;
    }
    // Set before SetValue, whose text event then finds the field equal to m_name; an empty name is
    // ignored by that handler, so it has to be stored here.
    m_name = name;
    m_given = name;
    m_text->SetValue(name);
    m_text->SetSelection(-1, -1);
}

void CRenameDlg::OnTextctrlTextUpdated(wxCommandEvent&)
{
    const wxString text = m_text->GetValue();
    // Deleting "Po" letter by letter passes through "P", so m_name ends as "P" while the field is
    // empty; OnOkClick deals with that.
    if (!text.empty() && text != m_name)
        m_name = text;
}

void CRenameDlg::OnOkClick(wxCommandEvent& event)
{
    // An emptied field means no new name: the last fragment typed must not become one.
    if (m_text->IsEmpty())
        m_name = m_given;
    // Lets the toolkit's own OK handling run, which closes the dialog with wxID_OK.
    event.Skip();
}
