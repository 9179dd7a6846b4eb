#pragma once
// The settings bar of the Shape tool (rectangles, ellipses, polygons or freehand shapes): the shape-area
// bar with the control ids 14500-14510, posting its record with settings code 20.
#include "items/toolsettings/DrawToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

class CShapeToolbar : public CShapeAreaToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CShapeToolbar);

public:
    static constexpr int kSettingsCode = 20;

    CShapeToolbar();
    CShapeToolbar(wxWindow* parent, wxWindowID id = 14499, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 14499, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Stores the record and the map values (pixels per inch, world unit value, map unit), then
    // reloads the controls. Nothing is sent back.
    void SetToolBar(const CShapeToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    const CShapeToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }

private:
    CShapeToolSettings m_settings;
};
