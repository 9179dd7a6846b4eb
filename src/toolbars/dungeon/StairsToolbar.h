#pragma once
// The stairs tool's settings bar: segment, spiral and platform stairs toggles; for segment stairs
// the "Line" or "Bézier curve" pen with its preview, for spiral and platform stairs "Fixed
// Proportions" with the Width and Height of their proportion. Every change posts the whole
// stairs record (item kind 15), stair type and fixed proportions included; changing the stair
// type asks for no finish.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/StairsToolSettings.h"

class CPenPreviewStatic;
class wxComboSlider;

class CStairsToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CStairsToolbar);

public:
    static constexpr int kSettingsCode = 15;
    static constexpr int kWindowId = 14699;
    static constexpr int kImageCount = 3;
    // Segment, spiral and platform stairs.
    static const char* const kImageNames[kImageCount];

    // The children in creation order.
    enum Control : int {
        SEGMENT, SPIRAL, PLATFORM, SEPARATOR, PEN_LABEL, PEN_CHOICE, PEN_PREVIEW, PROPORTIONS, WIDTH_LABEL, WIDTH,
        HEIGHT_LABEL, HEIGHT, CONTROL_COUNT
    };

    CStairsToolbar() = default;
    CStairsToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CStairsToolSettings& settings);
    // Shows the stair type's group: the pen for segment stairs, the proportion otherwise. An
    // unknown stair type changes nothing. Posts nothing.
    void UpdateToolBar();
    void SendSettingsUpdate();
    const CStairsToolSettings& GetToolSettings() const { return m_settings; }

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    wxComboSlider* GetField(Control field) const;
    CPenPreviewStatic* GetPenPreview() const;

private:
    void OnLinearStairsClick(wxCommandEvent& event);
    void OnSpiralStairsClick(wxCommandEvent& event);
    void OnPlatformStairsClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnProportionsCheckClick(wxCommandEvent& event);
    void OnWidthUpdated(wxCommandEvent& event);
    void OnHeightUpdated(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    void OnSizedStairsClick(StairType type);
    void ShowPenGroup();
    void ShowSizeGroup();
    void SelectPenEntry();
    void NumberTyped(Control field, int& number);

    CStairsToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
