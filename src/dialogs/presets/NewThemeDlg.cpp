/*
 * Asks for the name of a new theme, template or palette, with one dialog serving all three through
 * its mode. SetDialogMode picks the title and label from a table, and the same mode later decides
 * what OK does. OK first validates the typed name, then branches: a theme's folder is created
 * here, a template may need consent to overwrite, and a palette name is accepted as it is. Each
 * refusal leaves the dialog open with the text still in the field.
 */
#include "dialogs/presets/NewThemeDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "archive/GlobalFunctions.h"
#include "archive/settings/Theme.h"
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CNewThemeDlg, wxDialog);

namespace {

// Static text is only marked for translation with wxTRANSLATE; the lookup happens in
// SetDialogMode, when the mode is set. A new mode needs its row at the same position as its enum
// value.
struct ModeTexts
{
    const char* title;
    const char* label;
};

// Indexed by NewThemeDlgMode.
const ModeTexts kModeTexts[] = {
    {wxTRANSLATE("New Theme"), wxTRANSLATE("Theme Name")},
    {wxTRANSLATE("New Template"), wxTRANSLATE("Template Name")},
    {wxTRANSLATE("New Palette"), wxTRANSLATE("Palette Name")},
};

} // namespace

CNewThemeDlg::CNewThemeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CNewThemeDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(nameRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_label = new wxStaticText(this, wxID_STATIC, _("Theme Name"));
    nameRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The default name is not translated.
    m_nameField = new wxTextCtrl(this, wxID_ANY, "Untitled", wxDefaultPosition, wxSize(200, -1));
    nameRow->Add(m_nameField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();
    buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    Bind(wxEVT_BUTTON, &CNewThemeDlg::OnButtonClick, this, wxID_OK);
    // Typing replaces the whole default name.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Skipping lets wxDialog's own initialisation handling run as well.
        event.Skip();
        m_nameField->SetFocus();
        m_nameField->SelectAll();
    });
}

void CNewThemeDlg::SetDialogMode(NewThemeDlgMode mode)
{
    // An out-of-range mode is stored too: the title and label stay as they were, and OK then does
    // nothing. The check below also keeps the table index within its three rows.
    m_mode = mode;
    if (mode < NEW_THEME_DLG_THEME || mode > NEW_THEME_DLG_PALETTE)
        return;
    SetTitle(wxGetTranslation(kModeTexts[mode].title));
    m_label->SetLabel(wxGetTranslation(kModeTexts[mode].label));
    // The new label may be wider than the old one, so the minimum size is worked out again before
    // the layout.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void CNewThemeDlg::OnButtonClick(wxCommandEvent&)
{
    m_name = m_nameField->GetValue();
    if (m_mode < NEW_THEME_DLG_THEME || m_mode > NEW_THEME_DLG_PALETTE)
        return;
    // Every mode's name becomes a file or folder name (a theme folder, "<name>.vltt",
    // "<name>.vtcps"): one that could leave its folder, or name none, is refused here.
    wxString reason;
    // Runs before the switch because the branches join the name to folder paths without checking
    // it again.
    if (!IsValidUserFileName(m_name, &reason)) {
        wxMessageBox(reason, "Veltrana", wxOK | wxICON_ERROR, this);
        return;
    }
    switch (m_mode) {
    case NEW_THEME_DLG_THEME: AcceptTheme(); break;
    case NEW_THEME_DLG_TEMPLATE: AcceptTemplate(); break;
    case NEW_THEME_DLG_PALETTE: EndDialog(wxID_OK); break;
    }
}

// Unlike a template, an existing theme can't be overwritten: the name is refused outright. The
// folder is made before the dialog closes, so wxID_OK in this mode means CreateThemeFolder
// succeeded.
void CNewThemeDlg::AcceptTheme()
{
    if (wxFileName::DirExists(GetVLTFolder(VLT_FOLDER_THEMES) + m_name)) {
        wxMessageBox(_("A Theme with this name already exists. Please choose a different name."), "Message",
                     wxOK | wxCENTRE, nullptr);
        return;
    }
    // A folder that cannot be made has been reported; the dialog stays open for another name.
    if (CreateThemeFolder(m_name))
        EndDialog(wxID_OK);
}

// Only asks for consent and writes nothing. For the name "Coast" it looks for "Coast.vltt" in the
// templates folder, while m_name itself stays without the extension.
void CNewThemeDlg::AcceptTemplate()
{
    const wxString file = m_name + ".vltt";
    if (wxFileName::FileExists(GetVLTFolder(VLT_FOLDER_TEMPLATES) + file)) {
        const wxString question = file + _(" already exists. ") + _("Do you want to overwrite the current file?");
        if (wxMessageBox(question, "Veltrana", wxYES_NO, this) != wxYES)
            return;
    }
    EndDialog(wxID_OK);
}
