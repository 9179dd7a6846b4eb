#pragma once
// The wall tower tool's settings bar: the outline of the next tower (rectangle, ellipse or
// polygon) and, for the polygon, its sides, 3 to 8. A typed number in range is taken at once;
// leaving the field puts any other text back into range without a message. Every change posts the
// whole wall tower record; the pen of the record is always the primitive's.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/WallTowerToolSettings.h"

class wxComboSlider;

class CWallTowerToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CWallTowerToolbar);

public:
    static constexpr int kSettingsCode = 26;
    static constexpr int kWindowId = 15899;
    static constexpr int kImageCount = 3;
    // Rectangle Draw, Ellipse Draw, Polygon Draw.
    static const char* const kImageNames[kImageCount];
    static constexpr int kSidesLow = 3, kSidesHigh = 8;

    // The children in creation order.
    enum Control : int { RECTANGLE, ELLIPSE, POLYGON, SEPARATOR, SIDES_LABEL, SIDES, CONTROL_COUNT };

    CWallTowerToolbar() = default;   // dynamic creation: no window
    CWallTowerToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CWallTowerToolSettings& settings);
    // Shows the record's outline (writing the primitive's pen into it); an outline beyond the
    // three leaves the pen, the toggles and what is shown. Posts nothing.
    void UpdateToolBar();
    void SendSettingsUpdate();
    const CWallTowerToolSettings& GetToolSettings() const { return m_settings; }

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    wxComboSlider* GetSidesField() const;

private:
    void OnOutlineClick(wxCommandEvent& event);
    void OnSidesEditTextUpdated(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void ShowSides(bool show);

    CWallTowerToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
