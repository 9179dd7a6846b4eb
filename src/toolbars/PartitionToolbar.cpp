/*
 * Joins two sources of change, its own controls and the embedded pen panel, into one settings
 * record. The pen choice and Following write the record directly, while reports from the panel
 * arrive as UWM_SETTINGS_CHANGE and are merged by OnSettingsChange; each path ends in
 * SendSettingsUpdate. UpdateToolBar goes the other way, from the record to the controls, and does
 * nothing until the controls exist.
 */
#include "toolbars/PartitionToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolbarPattern.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPartitionToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CPartitionToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CPartitionToolbar::OnSettingsChange)
    EVT_CHOICE(CPartitionToolbar::ID_PEN, CPartitionToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(CPartitionToolbar::ID_FOLLOWING, CPartitionToolbar::OnFollowingCheckClick)
wxEND_EVENT_TABLE()

CPartitionToolbar::CPartitionToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CPartitionToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CPartitionToolbar::CreateControls()
{
    SetName("Partition Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    const int flags = wxALL | wxALIGN_CENTER_VERTICAL;
    m_penLabel = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    sizer->Add(m_penLabel, 0, flags, 5);
    m_penChoice = new wxChoice(this, ID_PEN);
    sizer->Add(m_penChoice, 0, flags, 5);
    m_penPanel = new CMapPenPanel();
    m_penPanel->Create(this, ID_PEN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_penPanel->SetExtraStyle(0);
    sizer->Add(m_penPanel, 0, flags, 5);
    m_separator = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(m_separator, 0, wxEXPAND | wxALL, 5);
    m_followingCheck = new wxCheckBox(this, ID_FOLLOWING, _("Following"));
    m_followingCheck->SetValue(false);
    sizer->Add(m_followingCheck, 0, flags, 5);

    // UpdateToolBar selects an entry by pen type, so the list must be filled before it runs.
    AppendMapPenEntries(m_penChoice);
    UpdateToolBar();
}

void CPartitionToolbar::SetToolBar(const CPartitionToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CPartitionToolbar::UpdateToolBar()
{
    if (m_penChoice == nullptr)
        return;
    SelectEntry(m_penChoice, m_settings.PenType);
    // The freehand pen leaves the hidden panel with its old values; they are replaced from the
    // record when another pen is shown.
    if (m_settings.PenType == PEN_FREEHAND) {
        m_penPanel->Hide();
    } else {
        // the panel is refilled out of sight, so it never shows the old values
        Freeze();
        m_penPanel->Hide();
        m_penPanel->SetToolBar(static_cast<const CToolSettings&>(m_settings));
        m_penPanel->Show();
        Thaw();
    }
    m_followingCheck->SetValue(m_settings.Following);
    Layout();
    Fit();
}

void CPartitionToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

void CPartitionToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The holder taken from the event belongs to this handler and is freed when it returns. The
    // panel already shows what it reported, so the controls are not refreshed.
    std::unique_ptr<CToolSettingsHolder> report = TakeSettingsHolder(event);
    if (report != nullptr)
        TakePenPanelFields(m_settings, *report->GetSettings());
    SendSettingsUpdate();
}

void CPartitionToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    // The list index is stored as the pen type, so the entries must stay in MapPenType order.
    // UpdateToolBar follows because the pen decides whether the panel is visible.
    m_settings.PenType = static_cast<MapPenType>(m_penChoice->GetSelection());
    UpdateToolBar();
    SendSettingsUpdate();
}

void CPartitionToolbar::OnFollowingCheckClick(wxCommandEvent&)
{
    m_settings.Following = m_followingCheck->GetValue();
    SendSettingsUpdate();
}
