#pragma once
// The landmass tool's settings bar: New, Add, Subtract and Fill; in Fill the outline is drawn with
// the pen or as an ellipse and filled with land cells of "Min Size" at "Density" percent, with a
// two-pen "Shoreline" choice; otherwise five pens, "Following" and "Snap to Edge". The fractal pen
// panel shows for every pen but freehand. Every change posts the whole landmass record.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/LandmassToolSettings.h"

class CMapPenPanel;
class wxComboSlider;

class CLandmassToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CLandmassToolbar);

public:
    static constexpr int kSettingsCode = 2;
    static constexpr int kWindowId = 11299;
    static constexpr int kImageCount = 6;
    // New, Add, Subtract, Fill, Pen Draw, Ellipse Draw.
    static const char* const kImageNames[kImageCount];
    // The bounds of the two number fields.
    static constexpr int kMinSizeLow = 10, kMinSizeHigh = 500, kDensityLow = 10, kDensityHigh = 50;

    // The children in creation order.
    enum Control : int {
        NEW, ADD, SUBTRACT, FILL, SEPARATOR_A, PEN_DRAW, ELLIPSE_DRAW, SEPARATOR_SHAPE, SHORELINE_LABEL, PEN_CHOICE,
        PEN_PANEL, SEPARATOR_PEN, MIN_SIZE_LABEL, MIN_SIZE, SEPARATOR_MIN_SIZE, DENSITY_LABEL, DENSITY,
        SEPARATOR_CHECKS, FOLLOWING, SNAP_TO_EDGE, CONTROL_COUNT
    };

    CLandmassToolbar() = default;
    CLandmassToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and shows it; nothing is sent back.
    void SetToolBar(const CLandmassToolSettings& settings);
    // Shows the record and the controls of its mode; in Fill a pen Fill does not offer becomes
    // the fractal pen. Never writes the two number fields' texts. Posts nothing.
    void UpdateToolBar();
    void SendSettingsUpdate();
    const CLandmassToolSettings& GetToolSettings() const { return m_settings; }

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapPenPanel* GetPenPanel() const;
    wxComboSlider* GetField(Control field) const;

private:
    void OnModeClick(wxCommandEvent& event);
    void OnShapeClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnMinSizeValueUpdated(wxCommandEvent& event);
    void OnDensityValueUpdated(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);
    void OnSnapedgeClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSettingsChange(wxCommandEvent& event);

    void NumberTyped(Control field);
    int& Number(Control field, int& low, int& high);

    CLandmassToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
