#include "toolbars/dungeon/CaveToolbar.h"

#include "frame/SettingsChangeEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCaveToolbar, wxPanel);

namespace {
// "Snap to Edge": the fifth of the bar's own ids (Subtract, pen choice, pen panel, "Following").
constexpr int kSnapToEdgeId = CCaveToolbar::kWindowId + 5;
}  // namespace

// Looked up before the area bar's table, so this handler takes the "Snap to Edge" clicks.
wxBEGIN_EVENT_TABLE(CCaveToolbar, CAreaToolbar)
    EVT_CHECKBOX(kSnapToEdgeId, CCaveToolbar::OnSnapedgeClick)
wxEND_EVENT_TABLE()

void CCaveToolbar::SetToolBar(const CCaveToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CCaveToolbar::SendSettingsUpdate() { SendToolSettings(m_settings, kSettingsCode); }

void CCaveToolbar::OnSnapedgeClick(wxCommandEvent& event)
{
    m_settings.SnapToEdge = event.GetInt() == 1;
    SendSettingsUpdate();
}
