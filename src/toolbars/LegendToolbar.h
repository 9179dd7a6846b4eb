#pragma once
// The settings bar of the Legend tool (the legend's frame, drawn as the shape tool draws): the shape-area
// bar with the control ids 17500-17510, posting its record with settings code 32.
#include "items/toolsettings/LegendToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

class CLegendToolbar : public CShapeAreaToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CLegendToolbar);

public:
    static constexpr int kSettingsCode = 32;

    CLegendToolbar();
    CLegendToolbar(wxWindow* parent, wxWindowID id = 17499, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 17499, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Stores the record and the map values (pixels per inch, world unit value, map unit), then
    // reloads the controls. Nothing is sent back.
    void SetToolBar(const CLegendToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    const CLegendToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }

private:
    CLegendToolSettings m_settings;
};
