/*
 * Shows the fields of a metadata record and copies their texts back when the user presses OK. One
 * table, kFieldRows, drives all of it: the same index picks a row's label, its text control and
 * the getter and setter of the record. Construction builds the controls empty, the init-dialog
 * event fills them from the dialog's own copy of the record, and OK writes them into that copy
 * before the modal loop ends. The opener therefore sets the record before showing the dialog and
 * reads it afterwards.
 */
#include "dialogs/edit/MetadataDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMetadataDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CMetadataDlg, wxDialog)
    EVT_INIT_DIALOG(CMetadataDlg::OnInitDialog)
    EVT_BUTTON(wxID_OK, CMetadataDlg::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, CMetadataDlg::OnCancelClick)
wxEND_EVENT_TABLE()

namespace {

struct FieldRow
{
    // Marked for translation only; the lookup happens when the controls are built, because this
    // table is initialised before a language can be loaded.
    const char* label;
    int height;  // -1: one line
    wxString (CMetadataInfo::*get)() const;
    void (CMetadataInfo::*set)(const wxString&);
};

// In record and layout order.
const FieldRow kFieldRows[CMetadataDlg::FIELD_COUNT] = {
    {wxTRANSLATE("Title"), -1, &CMetadataInfo::GetTitle, &CMetadataInfo::SetTitle},
    {wxTRANSLATE("Description"), 55, &CMetadataInfo::GetDescription, &CMetadataInfo::SetDescription},
    {wxTRANSLATE("Author"), -1, &CMetadataInfo::GetAuthor, &CMetadataInfo::SetAuthor},
    {wxTRANSLATE("Author E-Mail"), -1, &CMetadataInfo::GetAuthorEmail, &CMetadataInfo::SetAuthorEmail},
    {wxTRANSLATE("License Name"), -1, &CMetadataInfo::GetLicenseName, &CMetadataInfo::SetLicenseName},
    {wxTRANSLATE("License URL"), -1, &CMetadataInfo::GetLicenseURL, &CMetadataInfo::SetLicenseURL},
    {wxTRANSLATE("Project Homepage"), -1, &CMetadataInfo::GetProjectHomepage, &CMetadataInfo::SetProjectHomepage},
    {wxTRANSLATE("Comments"), 85, &CMetadataInfo::GetComments, &CMetadataInfo::SetComments},
};

} // namespace

CMetadataDlg::CMetadataDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The theme is set in the initialiser list because Create builds and colours the controls at
    // once.
    Create(parent, id, title, pos, size, style);
}

bool CMetadataDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                          const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the window to its contents, replacing the size passed in, so centring has to follow it.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CMetadataDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Enter Data")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const FieldRow& row = kFieldRows[i];
        // The comments label fills the left cell of the last grid row and leaves the right one
        // empty; a row after it would start in that empty cell and shift the columns.
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.label)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // A height of -1 gives a plain one-line field of default height; 55 or 85 gives a wrapping
        // field without a vertical scroll bar.
        const long style = row.height > 0 ? wxTE_MULTILINE | wxTE_WORDWRAP | wxTE_NO_VSCROLL : 0;
        m_fields[i] = new wxTextCtrl(this, ID_FIRST_FIELD + i, wxEmptyString, wxDefaultPosition,
                                     wxSize(400, row.height), style);
        // The comments field lies under the grid, across the dialog.
        if (i == FIELD_COMMENTS)
            sizer->Add(m_fields[i], 0, wxEXPAND | wxALL, 5);
        else
            grid->Add(m_fields[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();   // Enter in a one-line field presses OK
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    ApplyDialogColours(this, m_colorTheme, 1);
}

// Runs as the dialog is shown: a record set later would not appear, and OK would overwrite it with
// the old texts.
void CMetadataDlg::OnInitDialog(wxInitDialogEvent& event)
{
    for (int i = 0; i < FIELD_COUNT; ++i)
        m_fields[i]->ChangeValue((m_info.*kFieldRows[i].get)());
    // Lets the base class do its own initialisation as well.
    event.Skip();
}

void CMetadataDlg::OnOkClick(wxCommandEvent&)
{
    for (int i = 0; i < FIELD_COUNT; ++i)
        (m_info.*kFieldRows[i].set)(m_fields[i]->GetValue());
    EndModal(wxID_OK);
}

// Edits live only in the text controls until OK, so there is nothing to undo here.
void CMetadataDlg::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
