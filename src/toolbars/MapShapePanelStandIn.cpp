/*
 * Offers the number of sides and the "From Center" check for a tool's record. UpdateToolBar shows
 * the panel's copy of the record; a user's choice goes the other way, into that copy and then
 * through SendToParent as a queued event. The rest of the record travels along unchanged. Create
 * must run before the user can see or change anything.
 */
#include "toolbars/MapShapePanelStandIn.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "archive/AppTheme.h"
#include "frame/SettingsChangeEvent.h"

bool CMapShapePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, "Map Shape Panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    m_sidesLabel = new wxStaticText(this, wxID_ANY, _("Sides:"));
    m_sidesChoice = new wxChoice(this, wxID_ANY);
    // Entry 0 stands for 3 sides, so index and side count differ by 3 in both directions below.
    for (int sides = 3; sides <= 10; ++sides)
        m_sidesChoice->Append(wxString::Format("%d", sides));
    m_fromCenterCheck = new wxCheckBox(this, wxID_ANY, _("From Center"));
    sizer->Add(m_sidesLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    sizer->Add(m_sidesChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    sizer->Add(m_fromCenterCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_sidesChoice->Bind(wxEVT_CHOICE, &CMapShapePanel::OnSidesSelected, this);
    m_fromCenterCheck->Bind(wxEVT_CHECKBOX, &CMapShapePanel::OnFromCenterClick, this);
    // Needs all three controls, so it follows their creation.
    UpdateToolBar();
    return true;
}

void CMapShapePanel::UpdateToolBar()
{
    // Before Create there are no controls, and the record set so far is shown when Create calls
    // this.
    if (m_sidesChoice == nullptr)
        return;
    const bool polygon = m_settings.ShapeKind == 2;
    // The clamp affects the display alone: a record with 12 sides selects index 7, "10", and keeps
    // its 12 until the user chooses.
    m_sidesChoice->SetSelection(std::clamp(m_settings.PolygonSides, 3, 10) - 3);
    m_sidesLabel->Show(polygon);
    m_sidesChoice->Show(polygon);
    m_fromCenterCheck->SetValue(m_settings.FromCenter);
    Layout();
    GetSizer()->Fit(this);
}

void CMapShapePanel::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh();
}

void CMapShapePanel::OnSidesSelected(wxCommandEvent&)
{
    // Index 2 gives 5 sides.
    m_settings.PolygonSides = m_sidesChoice->GetSelection() + 3;
    SendToParent();
}

void CMapShapePanel::OnFromCenterClick(wxCommandEvent&)
{
    m_settings.FromCenter = m_fromCenterCheck->GetValue();
    SendToParent();
}

void CMapShapePanel::SendToParent()
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // Allocated on the heap because the pending event is handled after this method has returned.
    auto* holder = new TToolSettingsHolder<CToolSettings>(m_settings);
    parent->GetEventHandler()->AddPendingEvent(MakeSettingsEvent(holder, 0, GetId()));
}
