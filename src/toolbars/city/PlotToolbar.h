#pragma once
// The plot tool's settings bar: the shape-area bar (New, Add, Subtract; a plot drawn with the
// Bezier curve or Line pen, or as a rectangle, ellipse or polygon from the shape panel) with
// "Following", which shows only while the plot is drawn with the pen. Drawing with the pen
// returns to the pen used last, or to Line when that was neither of the two.
#include "items/toolsettings/BuildingToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

class CPlotToolbar : public CShapeAreaToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CPlotToolbar);

public:
    static constexpr int kSettingsCode = 23;
    static constexpr int kWindowId = 12699;

    CPlotToolbar();   // dynamic creation: no window
    CPlotToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Stores the record and the map values (pixels per inch, world unit value, map unit), then
    // shows them. Nothing is sent back.
    void SetToolBar(const CPlotToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    const CPlotToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }

private:
    CPlotToolSettings m_settings;
};
