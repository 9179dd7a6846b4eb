#pragma once
// The settings bar of the label tool: point label or path label and, for a path label, the pen of
// the guide path, its fractal parameters in an embedded pen panel (not for the freehand pen) and
// Following. Every change posts the whole record to the main frame with settings code 33.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/LabelToolSettings.h"

class CMapPenPanel;
class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

class CLabelToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CLabelToolbar);

public:
    enum : int { ID_POINT = 10900, ID_PATH, ID_PEN_LABEL, ID_PEN, ID_PEN_PANEL, ID_FOLLOWING };
    static constexpr int kSettingsCode = 33;

    CLabelToolbar() = default;
    CLabelToolbar(wxWindow* parent, wxWindowID id = 10899, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 10899, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the whole record and shows it; nothing is posted.
    void SetToolBar(CLabelToolSettings settings);
    void UpdateToolBar();
    void SendSettingsUpdate();

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    const CLabelToolSettings& GetToolSettings() const { return m_settings; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxBitmapToggleButton* GetPointButton() const { return m_pointButton; }
    wxBitmapToggleButton* GetPathButton() const { return m_pathButton; }
    wxStaticLine* GetSeparator(int index) const { return m_separators[index]; }
    wxStaticText* GetPenLabel() const { return m_penLabel; }
    wxChoice* GetPenChoice() const { return m_penChoice; }
    CMapPenPanel* GetPenPanel() const { return m_penPanel; }
    wxCheckBox* GetFollowingCheck() const { return m_followingCheck; }

private:
    void OnSettingsChange(wxCommandEvent& event);
    void OnPointLabelClick(wxCommandEvent& event);
    void OnPathLabelClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);

    CLabelToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[2];   // point label, path label
    wxBitmapToggleButton* m_pointButton = nullptr;
    wxBitmapToggleButton* m_pathButton = nullptr;
    wxStaticLine* m_separators[2] = {};
    wxStaticText* m_penLabel = nullptr;
    wxChoice* m_penChoice = nullptr;
    CMapPenPanel* m_penPanel = nullptr;
    wxCheckBox* m_followingCheck = nullptr;

    wxDECLARE_EVENT_TABLE();
};
