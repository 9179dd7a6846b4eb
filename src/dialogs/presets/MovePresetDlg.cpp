/*
 * Builds a small dialog with a theme list and OK/Cancel, and records which theme was picked. The
 * constructor creates the window, fills the list and takes its preselected name as the first
 * answer. Pressing OK reads the list again and tests for a file of the same name in that theme
 * before closing. The preset name has to be set before OK is pressed, since the test builds its
 * path from it.
 */
#include "dialogs/presets/MovePresetDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "archive/GlobalFunctions.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/presets/ThemeChoice.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMovePresetDlg, wxDialog);

CMovePresetDlg::CMovePresetDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    // The controls must exist before the list is filled, and the list is filled before
    // SetSizeHints so that its entries count towards the dialog's width.
    CreateControls();
    // Always "My Theme" first, whatever theme the presets palette shows.
    m_newThemeName = FillThemeChoice(m_themeChoice, "My Theme");
    ApplyDialogColours(this, m_colorTheme);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CMovePresetDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_label = new wxStaticText(this, wxID_STATIC, _("Move preset to"));
    sizer->Add(m_label, 0, wxALIGN_LEFT | wxALL, 5);
    m_themeChoice = new wxChoice(this, wxID_ANY);
    sizer->Add(m_themeChoice, 0, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();
    buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    Bind(wxEVT_BUTTON, &CMovePresetDlg::OnButtonClick, this, wxID_OK);
}

void CMovePresetDlg::OnButtonClick(wxCommandEvent&)
{
    // Stored before the question, so answering No still leaves the newly selected name here; only
    // a wxID_OK result confirms it.
    m_newThemeName = m_themeChoice->GetStringSelection();
    const wxString path = GetVLTFolder(VLT_FOLDER_THEMES) + m_newThemeName + "/" + m_presetName;
    if (wxFileName::FileExists(path)) {
        const wxString question = _("This file already contains a preset called ") + m_presetName + ". " +
                                  _("Do you want to overwrite the current file?");
        if (wxMessageBox(question, "Veltrana", wxYES_NO, this) != wxYES)
            return;
    }
    EndDialog(wxID_OK);
}
