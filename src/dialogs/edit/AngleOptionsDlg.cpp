/*
 * Offers the angle increments in one drop-down and keeps the chosen one as a whole number of
 * degrees. The caller sets an increment, shows the dialog and reads the number back. The labels
 * double as data: an increment is found by formatting it as a label, and a pick is turned back
 * into a number by parsing the label.
 */
#include "dialogs/edit/AngleOptionsDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/TypedNumber.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAngleOptionsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CAngleOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CAngleOptionsDlg::OnInitDialog)
    EVT_CHOICE(CAngleOptionsDlg::ID_INCREMENT_CHOICE, CAngleOptionsDlg::OnComboboxSelected)
wxEND_EVENT_TABLE()

CAngleOptionsDlg::CAngleOptionsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CAngleOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Command events left unhandled stop at the dialog instead of climbing to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the window to its controls, so the size passed in does not last.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CAngleOptionsDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Angle Increments")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Shown as they stand: the degree sign follows the number.
    wxArrayString entries;
    for (int degrees : {1, 5, 10, 15, 20, 30, 45, 60, 90, 120})
        entries.Add(wxString::Format(L"%d\u00B0", degrees));
    m_choice = new wxChoice(this, ID_INCREMENT_CHOICE, wxDefaultPosition, wxDefaultSize, entries);
    row->Add(m_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    ApplyDialogColours(this, m_colorTheme, 1);
}

void CAngleOptionsDlg::SetAngleIncrement(int degrees)
{
    m_increment = degrees;
    UpdateControls();
}

void CAngleOptionsDlg::UpdateControls()
{
    // The whole label must match: 5 looks for "5°" and does not stop at "15°". SetSelection raises
    // no choice event, so m_increment is not overwritten by the fallback entry.
    const int index = m_choice->FindString(wxString::Format(L"%d\u00B0", m_increment), true);
    m_choice->SetSelection(index == wxNOT_FOUND ? 0 : index);
}

void CAngleOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    UpdateControls();
    // Lets the default handling of the event run as well.
    event.Skip();
}

void CAngleOptionsDlg::OnComboboxSelected(wxCommandEvent&)
{
    const wxString text = m_choice->GetStringSelection();
    // TypedInt stops at the degree sign, so "45°" gives 45.
    m_increment = text.empty() ? 1 : TypedInt(text);
}
