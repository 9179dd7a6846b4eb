/*
 * Shows the selection filter settings of one record and sends the record on after a user change.
 * SetToolBar loads the record and only refreshes the controls, while the two event handlers write
 * to the record first and then call SendSettingsUpdate. The controls must have been created before
 * a record is loaded. The type mask is edited in a CSelectionItemOptionsDlg that lives only for
 * the duration of a click.
 */
#include "toolbars/SelectionToolbar.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include "archive/settings/AppTheme.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"
#include "toolbars/SelectionItemOptionsDlg.h"

namespace {
constexpr int ID_ITEM_SELECTION = 16300;
constexpr int ID_ITEM_OPTIONS = 16301;
}

wxIMPLEMENT_DYNAMIC_CLASS(CSelectionToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CSelectionToolbar, wxPanel)
    EVT_CHECKBOX(ID_ITEM_SELECTION, CSelectionToolbar::OnItemSelectionCheckClick)
    EVT_BUTTON(ID_ITEM_OPTIONS, CSelectionToolbar::OnItemOptionButtonClick)
wxEND_EVENT_TABLE()

CSelectionToolbar::CSelectionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CSelectionToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CSelectionToolbar::CreateControls()
{
    SetName("Selection Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    m_itemSelectionCheck = new wxCheckBox(this, ID_ITEM_SELECTION, _("Select by Type"));
    m_itemSelectionCheck->SetValue(false);
    sizer->Add(m_itemSelectionCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_itemOptionsButton = new wxButton(this, ID_ITEM_OPTIONS, _("Item Options"), wxDefaultPosition,
                                       wxDefaultSize, wxBU_EXACTFIT);
    sizer->Add(m_itemOptionsButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // Brings the fresh controls in line with the record, which also sets whether the options
    // button is enabled.
    ShowSettings();
}

// Uses both control pointers without a check, so it must run after they are created. SetValue
// raises no check box event, so showing a record does not send it back.
void CSelectionToolbar::ShowSettings()
{
    m_itemSelectionCheck->SetValue(m_settings.GetItemSelection());
    m_itemOptionsButton->Enable(m_settings.GetItemSelection());
    Layout();
    Fit();
}

void CSelectionToolbar::SetToolBar(const CScaleToolSettings& settings)
{
    m_settings = settings;
    ShowSettings();
}

void CSelectionToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kScaleSettingsCode);
}

void CSelectionToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // Kept for the options dialog, which is built anew at each click and so opens in the theme set
    // last.
    m_theme = theme;
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh();
}

void CSelectionToolbar::OnItemSelectionCheckClick(wxCommandEvent&)
{
    // The record is updated first, because both the button state and the message sent are taken
    // from it.
    m_settings.SetItemSelection(m_itemSelectionCheck->GetValue());
    m_itemOptionsButton->Enable(m_settings.GetItemSelection());
    SendSettingsUpdate();
}

void CSelectionToolbar::OnItemOptionButtonClick(wxCommandEvent&)
{
    CSelectionItemOptionsDlg dialog(m_theme, nullptr, 8999, _("Item Options"), wxDefaultPosition, wxSize(400, 300),
                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // Must come before ShowModal, as a new dialog starts with every type checked.
    dialog.SetSelectedItemTypes(m_settings.GetSelectionItemTypes());
    // Cancelling or closing the dialog leaves the record as it was and sends nothing.
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_settings.SetSelectionItemTypes(dialog.GetSelectedItemTypes());
    SendSettingsUpdate();
}
