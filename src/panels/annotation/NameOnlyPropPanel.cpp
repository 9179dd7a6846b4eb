/*
 * Lets one text field rename the selection's record. Pressing Enter and leaving the field both end
 * in Commit, which stores an accepted text in m_properties first and then hands the record to the
 * main frame. SetName runs the other way, from the selection into record and field, and sends
 * nothing. Both compare with the stored name, so that name decides what counts as a change.
 */
#include "panels/annotation/NameOnlyPropPanel.h"

#include <functional>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "archive/settings/AppTheme.h"
#include "frame/MainFrameEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "properties/annotation/FeatureProperties.h"
#include "view/PropertiesEventRecord.h"

namespace {
// Ties the field to the event table and to the test in OnKillFocus, so all three must use the same
// id.
constexpr int ID_NAME = 9000;
}

wxIMPLEMENT_CLASS(CNameOnlyPropPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CNameOnlyPropPanel, wxPanel)
    EVT_TEXT_ENTER(ID_NAME, CNameOnlyPropPanel::OnNameTextctrlEnter)
wxEND_EVENT_TABLE()

// The feature defaults cut down to the base record: flags all set, empty name shown, kind 34.
CNameOnlyPropPanel::CNameOnlyPropPanel() : m_properties(CFeatureProperties()) {}

bool CNameOnlyPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style)
{
    SetExtraStyle(0);
    // The base class calls the virtual SetName in here with "panel". m_nameField is still null
    // then, so the text becomes the window's name and not the record's; creating the controls
    // earlier would break that.
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    return true;
}

void CNameOnlyPropPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_nameLabel = new wxStaticText(this, wxID_STATIC, _("Name"));
    row->Add(m_nameLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Without wxTE_PROCESS_ENTER the field sends no Enter event and the table entry above stays
    // silent.
    m_nameField = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    row->Add(m_nameField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
             wxEXPAND | wxALL, 5);
    // Focus events don't climb to the parent as command events do, so the panel has to bind to the
    // field itself.
    m_nameField->Bind(wxEVT_KILL_FOCUS, &CNameOnlyPropPanel::OnKillFocus, this);
}

void CNameOnlyPropPanel::SetName(const wxString& name)
{
    if (m_nameField == nullptr) {
        wxPanel::SetName(name);
        return;
    }
    if (name == m_properties.m_name.GetName())
        return;
    m_properties.m_name.SetName(name);
    m_nameField->Enable(true);
    m_nameField->ChangeValue(name);
}

void CNameOnlyPropPanel::Commit(const wxString& text)
{
    // After Enter has stored "A", leaving the field finds "A" again and sends nothing twice. An
    // emptied field leaves the stored name as it was.
    if (text.empty() || text == m_properties.m_name.GetName())
        return;
    m_properties.m_name.SetName(text);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT);
}

void CNameOnlyPropPanel::OnNameTextctrlEnter(wxCommandEvent& event)
{
    Commit(event.GetString());
}

void CNameOnlyPropPanel::OnKillFocus(wxFocusEvent& event)
{
    // The native control needs the focus event too, or its caret and focus state can go wrong.
    event.Skip();
    if (event.GetId() == ID_NAME && m_nameField != nullptr)
        Commit(m_nameField->GetValue());
}

void CNameOnlyPropPanel::SendPropertiesUpdate(PropertyChangeSource)
{
    if (GetParent() == nullptr)
        return;
    wxEvtHandler* frame = GetMainFrameTarget();
    if (frame == nullptr)
        return;
    // The reference lives on the stack and points at the panel's own record. ProcessEvent returns
    // only after the handlers have run; a queued event would outlive it.
    CPropertiesRecordRef ref(&m_properties);
    wxCommandEvent event(UWM_NAME_CHANGE, 0);
    event.SetEventObject(&ref);
    frame->ProcessEvent(event);
}

void CNameOnlyPropPanel::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
    // A std::function, because the lambda calls itself to reach nested children. It visits just
    // the windows that exist now, so controls added later need another call.
    const std::function<void(wxWindow*)> paint = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            child->SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
            child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
            paint(child);
        }
    };
    paint(this);
    Refresh();
}
