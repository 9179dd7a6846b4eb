#pragma once
// The settings bar of the partition tool: the pen of the cutting path, its fractal parameters in
// an embedded pen panel (not for the freehand pen) and Following. Every change posts the whole
// record, its defaults record included, to the main frame with settings code 37.
#include <wx/panel.h>
#include "items/toolsettings/DrawToolSettings.h"

class CMapPenPanel;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

class CPartitionToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CPartitionToolbar);

public:
    enum : int { ID_PEN_LABEL = 12300, ID_PEN, ID_PEN_PANEL, ID_FOLLOWING };
    static constexpr int kSettingsCode = 37;

    CPartitionToolbar() = default;
    CPartitionToolbar(wxWindow* parent, wxWindowID id = 12299, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 12299, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the base fields and the defaults record and shows them; nothing is posted.
    void SetToolBar(const CPartitionToolSettings& settings);
    void UpdateToolBar();
    void SendSettingsUpdate();

    const CPartitionToolSettings& GetToolSettings() const { return m_settings; }
    wxChoice* GetPenChoice() const { return m_penChoice; }
    CMapPenPanel* GetPenPanel() const { return m_penPanel; }
    wxCheckBox* GetFollowingCheck() const { return m_followingCheck; }

private:
    void OnSettingsChange(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);

    CPartitionToolSettings m_settings;
    wxStaticText* m_penLabel = nullptr;
    wxChoice* m_penChoice = nullptr;
    CMapPenPanel* m_penPanel = nullptr;
    wxStaticLine* m_separator = nullptr;
    wxCheckBox* m_followingCheck = nullptr;

    wxDECLARE_EVENT_TABLE();
};
