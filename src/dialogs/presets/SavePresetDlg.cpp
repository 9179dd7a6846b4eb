/*
 * Gathers a theme and a preset name in a modal dialog and closes with OK only once the two make an
 * acceptable file path. The constructor builds the controls first, then fills the theme list and
 * takes the selected theme from it. A press on the new theme button runs a second dialog and adds
 * its result to the list. The OK handler reads both controls afresh, so the members behind the
 * getters hold the final answer only after the dialog has ended with wxID_OK.
 */
#include "dialogs/presets/SavePresetDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/presets/ThemeChoice.h"
#include "frame/MainFrameWx.h"
#include "windows/PresetPaletteWnd.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSavePresetDlg, wxDialog);

namespace {

// The theme the presets palette shows when the program has a main frame, else "My Theme".
wxString DefaultTheme()
{
    // Each step may come up empty: no application object, no frame yet, or no palette among the
    // frame's direct children. All of these fall through to the fixed name below.
    if (CWxMyApp* app = GetVltApp()) {
        if (CMainFrameWx* frame = app->GetMainFrame()) {
            for (wxWindow* child : frame->GetChildren())
                if (auto* palette = dynamic_cast<CPresetPaletteWnd*>(child))
                    return palette->GetTheme();
        }
    }
    // A folder of this name need not exist: the name is only a preference, and FillThemeChoice
    // falls back on the first theme in the list.
    return "My Theme";
}

} // namespace

CSavePresetDlg::CSavePresetDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme), m_colorTemp(temperature)
{
    // The base was default-constructed, so the window exists only from here on; controls made
    // before this call would have no valid parent.
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Needs the choice that CreateControls has just made. The stored name is the entry really
    // selected, which may differ from the preferred one.
    m_themeName = FillThemeChoice(m_themeChoice, DefaultTheme());
    ApplyDialogColours(this, m_colorTheme);
    // Fits the window to its controls and makes that the minimum size, so the size passed in does
    // not last. Centring comes after it because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CSavePresetDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Save to")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_themeChoice = new wxChoice(this, ID_THEME_CHOICE);
    grid->Add(m_themeChoice, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Any temperature other than cool gets the orange picture.
    const wxString folder = m_colorTemp != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    const wxBitmap add = LoadDIPImage(LoadResourceImage(folder + "Add"), GetContentScaleFactor());
    m_newThemeButton = new wxBitmapButton(this, ID_NEW_THEME, add, wxDefaultPosition, wxDefaultSize,
                                          wxBU_EXACTFIT | wxBU_LEFT);
    m_newThemeButton->SetToolTip(_("New Theme"));
    grid->Add(m_newThemeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Preset Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameField = new wxTextCtrl(this, ID_NAME_FIELD, _("Untitled"), wxDefaultPosition, wxSize(200, -1));
    grid->Add(m_nameField, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Fills the third cell of the second row, which has no button beside the name field.
    grid->AddSpacer(0);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();
    buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    Bind(wxEVT_BUTTON, &CSavePresetDlg::OnNewThemeButtonClick, this, ID_NEW_THEME);
    // A bound handler runs ahead of the dialog's own button handling, and this one does not skip
    // the event. The dialog therefore stays open until OnOkButtonClick ends it itself. Cancel has
    // no handler here and keeps the standard behaviour.
    Bind(wxEVT_BUTTON, &CSavePresetDlg::OnOkButtonClick, this, wxID_OK);
    // Skipping lets the standard initialisation run as well. With the whole name selected, the
    // first key typed replaces "Untitled".
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_nameField->SetFocus();
        m_nameField->SelectAll();
    });
}

void CSavePresetDlg::OnNewThemeButtonClick(wxCommandEvent&)
{
    // The name dialog makes the theme folder itself when it accepts the name.
    CNewThemeDlg dialog(m_colorTheme, nullptr, wxID_ANY, _("New Theme"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_themeName = dialog.GetNewThemeName();
    // The new name goes to the end of the list, out of the sorted order that FillThemeChoice
    // gives.
    m_themeChoice->Append(m_themeName);
    // The exact spelling is tried first, so the new entry is selected even when an older one
    // differs from it only in letter case.
    SelectThemeByName(m_themeChoice, m_themeName);
}

void CSavePresetDlg::OnOkButtonClick(wxCommandEvent&)
{
    // Stored before the check, so a refused name stays in the member; the getter is meaningful
    // only after wxID_OK.
    m_presetName = m_nameField->GetValue();
    m_themeName = m_themeChoice->GetStringSelection();
    // The name becomes a file name in the theme folder: one that could leave it is refused here.
    wxString reason;
    if (!IsValidUserFileName(m_presetName, &reason)) {
        wxMessageBox(reason, "Veltrana", wxOK | wxICON_ERROR, this);
        return;
    }
    // The themes folder must end with its own separator, since none is added after it. Theme "My
    // Theme", name "Coast" and extension ".vttlm" give "My Theme/Coast.vttlm" below that folder.
    // The extension has to be set before the dialog is shown, or the check looks for a different
    // file.
    const wxString path = GetVLTFolder(VLT_FOLDER_THEMES) + m_themeName + "/" + m_presetName + m_fileExtension;
    if (wxFileName::FileExists(path)) {
        const wxString question =
            m_presetName + m_fileExtension + _(" already exists. ") + _("Do you want to overwrite the current file?");
        // Any answer but Yes returns to the open dialog with the typed name still in its field.
        if (wxMessageBox(question, "Veltrana", wxYES_NO, this) != wxYES)
            return;
    }
    EndDialog(wxID_OK);
}
