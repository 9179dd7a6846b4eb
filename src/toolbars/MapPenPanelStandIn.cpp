/*
 * Shows two check boxes for the automatic flags of a tool record and queues a copy of the whole
 * record for the parent after each click. SetToolBar moves the record into the boxes, the click
 * handlers move a box back into the record, and SendToParent posts it.
 */
#include "toolbars/MapPenPanelStandIn.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include "archive/AppTheme.h"
#include "frame/SettingsChangeEvent.h"

bool CMapPenPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, "Map Pen Panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    m_autoCheck = new wxCheckBox(this, wxID_ANY, _("Auto"));
    m_autoSegmentCheck = new wxCheckBox(this, wxID_ANY, _("Auto Segment"));
    sizer->Add(m_autoCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    sizer->Add(m_autoSegmentCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // The boxes have automatic ids, so the handlers are bound to the objects themselves.
    m_autoCheck->Bind(wxEVT_CHECKBOX, &CMapPenPanel::OnAutoClick, this);
    m_autoSegmentCheck->Bind(wxEVT_CHECKBOX, &CMapPenPanel::OnAutoSegmentClick, this);
    // Shows whatever record was set before the boxes existed.
    SetToolBar(m_settings);
    sizer->Fit(this);
    return true;
}

void CMapPenPanel::SetToolBar(CToolSettings settings)
{
    m_settings = settings;
    if (m_autoCheck == nullptr)
        return;
    // SetValue raises no check box event, so loading a record posts nothing.
    m_autoCheck->SetValue(m_settings.AutoAmplitude);
    m_autoSegmentCheck->SetValue(m_settings.AutoSegment);
}

void CMapPenPanel::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh();
}

void CMapPenPanel::OnAutoClick(wxCommandEvent&)
{
    // Only this flag changes; the other fields go back to the parent as SetToolBar received them.
    m_settings.AutoAmplitude = m_autoCheck->GetValue();
    SendToParent();
}

void CMapPenPanel::OnAutoSegmentClick(wxCommandEvent&)
{
    m_settings.AutoSegment = m_autoSegmentCheck->GetValue();
    SendToParent();
}

void CMapPenPanel::SendToParent()
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // The receiver takes over this heap copy. Since the event is handled later, it must not refer
    // to m_settings itself.
    auto* holder = new TToolSettingsHolder<CToolSettings>(m_settings);
    parent->GetEventHandler()->AddPendingEvent(MakeSettingsEvent(holder, 0, GetId()));
}
