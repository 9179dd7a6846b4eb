#pragma once
// The settings bar of the measure tool: draw mode (a measuring line) or select mode (an item's
// lengths), the unit of the shown lengths and, in draw mode, Following. Every change posts the
// whole record to the main frame with settings code 36.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/DrawToolSettings.h"

class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class CMeasureToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CMeasureToolbar);

public:
    enum : int { ID_DRAW = 12100, ID_SELECT, ID_UNITS_LABEL, ID_UNITS, ID_FOLLOWING };
    static constexpr int kSettingsCode = 36;

    CMeasureToolbar() = default;
    CMeasureToolbar(wxWindow* parent, wxWindowID id = 12099, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 12099, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the whole record and shows it; nothing is posted.
    void SetToolBar(CMeasureToolSettings settings);
    void UpdateToolBar();
    void SendSettingsUpdate();

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    // For a size outside the three nothing is loaded and the images stay.
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    const CMeasureToolSettings& GetToolSettings() const { return m_settings; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxBitmapToggleButton* GetDrawButton() const { return m_drawButton; }
    wxBitmapToggleButton* GetSelectButton() const { return m_selectButton; }
    wxChoice* GetUnitChoice() const { return m_unitChoice; }
    wxCheckBox* GetFollowingCheck() const { return m_followingCheck; }

private:
    void OnDrawButtonClick(wxCommandEvent& event);
    void OnSelectButtonClick(wxCommandEvent& event);
    void OnUnitComboSelected(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);

    CMeasureToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[2];   // draw mode, select mode
    wxBitmapToggleButton* m_drawButton = nullptr;
    wxBitmapToggleButton* m_selectButton = nullptr;
    wxStaticText* m_unitsLabel = nullptr;
    wxChoice* m_unitChoice = nullptr;
    wxCheckBox* m_followingCheck = nullptr;

    wxDECLARE_EVENT_TABLE();
};
