/*
 * Lets the user pick three interface sizes from identical drop-down lists. SetUISizes loads the
 * current values into members and lists, the choice handlers write each new selection straight
 * back to its member, and the getters read the members. Cancel does not restore earlier values, so
 * only the modal result tells a caller whether the user confirmed them.
 */
#include "dialogs/app/SizeSettingsDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSizeSettingsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CSizeSettingsDlg, wxDialog)
    EVT_CHOICE(CSizeSettingsDlg::ID_MENU_TOOL, CSizeSettingsDlg::OnMenutoolChoiceSelected)
    EVT_CHOICE(CSizeSettingsDlg::ID_FEATURE, CSizeSettingsDlg::OnFeatureChoiceSelected)
    EVT_CHOICE(CSizeSettingsDlg::ID_PRESET, CSizeSettingsDlg::OnPresetChoiceSelected)
    EVT_BUTTON(CSizeSettingsDlg::ID_OK, CSizeSettingsDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

namespace {

// The entry of a size, or none for a value that is no size.
int EntryOf(UISize size)
{
    // The size's number serves directly as the list index, so the enum order must match the Small,
    // Medium, Large order in CreateControls. With wxNOT_FOUND the list shows no selection.
    return size >= UI_SIZE_SMALL && size <= UI_SIZE_LARGE ? int(size) : wxNOT_FOUND;
}

} // namespace

CSizeSettingsDlg::CSizeSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CSizeSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Unhandled command events stop at this dialog instead of reaching the parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CSizeSettingsDlg::CreateControls()
{
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* grid = new wxFlexGridSizer(2);
    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxArrayString entries;
    entries.Add(_("Small"));
    entries.Add(_("Medium"));
    entries.Add(_("Large"));
    // Each call appends two cells, a label and its list, which fill one row of the two-column
    // grid. The lists start with nothing selected until SetUISizes runs.
    auto row = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, cell, 5);
        auto* choice = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, entries);
        grid->Add(choice, 0, cell, 5);
        return choice;
    };
    m_menuToolChoice = row(_("Menu and Tool Icons"), ID_MENU_TOOL);
    m_featureChoice = row(_("Feature Previews"), ID_FEATURE);
    m_presetChoice = row(_("Preset Previews"), ID_PRESET);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    buttons->Add(m_ok, 0, cell, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, cell, 5);

    ApplyDialogColours(this, m_colorTheme, 1);
}

void CSizeSettingsDlg::SetUISizes(UISize menuTool, UISize feature, UISize preset)
{
    m_menuToolSize = menuTool;
    m_featureSize = feature;
    m_presetSize = preset;
    // SetSelection sends no choice event, so the handlers do not run and a value outside the range
    // stays stored as given.
    m_menuToolChoice->SetSelection(EntryOf(menuTool));
    m_featureChoice->SetSelection(EntryOf(feature));
    m_presetChoice->SetSelection(EntryOf(preset));
}

void CSizeSettingsDlg::OnMenutoolChoiceSelected(wxCommandEvent&)
{
    // The reverse of EntryOf: the selected index is cast back to a size.
    m_menuToolSize = UISize(m_menuToolChoice->GetSelection());
}

void CSizeSettingsDlg::OnFeatureChoiceSelected(wxCommandEvent&)
{
    m_featureSize = UISize(m_featureChoice->GetSelection());
}

void CSizeSettingsDlg::OnPresetChoiceSelected(wxCommandEvent&)
{
    m_presetSize = UISize(m_presetChoice->GetSelection());
}

void CSizeSettingsDlg::OnOkButtonClick(wxCommandEvent&)
{
    // ID_OK is 9003 rather than the stock wxID_OK, so wxDialog's own OK handling does not apply
    // and the dialog is ended here.
    EndModal(wxID_OK);
}
