#pragma once
// The building tool's settings bar: the eight templates (rectangle, ellipse, polygon, the four
// joined shapes and the courtyard), "Rotate" for the joined shapes, which turns them a quarter
// (width and height swap roles), and the shape panel in its building mode for sides, ratio, size
// and drawing from the centre. Every change posts the whole building record, template and turn
// included; the pen and shape kind of the record are never touched.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/BuildingToolSettings.h"

class CMapShapePanel;

class CBuildingToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CBuildingToolbar);

public:
    static constexpr int kSettingsCode = 24;
    static constexpr int kWindowId = 9599;
    static constexpr int kTemplateCount = 8;
    static constexpr int kImageCount = 9;
    // The eight templates' images in button order, then Rotate's.
    static const char* const kImageNames[kImageCount];
    // The template each button writes, in button order (ellipse before polygon).
    static const BuildingType kTemplates[kTemplateCount];

    // The children in creation order.
    enum Control : int {
        RECTANGLE, ELLIPSE, POLYGON, INTERSECT, DOUBLE_INTERSECT, MITER, DOUBLE_MITER, COURTYARD, SEPARATOR, ROTATE,
        SHAPE_PANEL, CONTROL_COUNT
    };

    CBuildingToolbar() = default;   // dynamic creation: no window
    CBuildingToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and the map values (pixels per inch, world unit value, map unit), then
    // shows them. Nothing is sent back.
    void SetToolBar(const CBuildingToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    // Presses the template's button, shows "Rotate" for the joined templates and hands the panel
    // the template and the record; a template outside the eight presses none and leaves "Rotate"
    // and the panel's template and visibility. Posts nothing.
    void UpdateToolBar();
    void SendSettingsUpdate();
    const CBuildingToolSettings& GetToolSettings() const { return m_settings; }

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapShapePanel* GetShapePanel() const;

private:
    void OnTemplateClick(wxCommandEvent& event);
    void OnRotateClick(wxCommandEvent& event);
    void OnSettingsChange(wxCommandEvent& event);

    CBuildingToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
