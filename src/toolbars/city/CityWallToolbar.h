#pragma once
// The city wall tool's settings bar: the shape-area bar without the draw modes. A wall is drawn
// with the pen (Bezier curve or Line, with a preview of the stroke) or as an open rectangle,
// ellipse or polygon whose options the shape panel offers; "Merge" joins it to the walls it meets.
// Drawing with the pen returns to the pen used last.
#include "items/toolsettings/CityWallToolSettings.h"
#include "toolbars/ShapeAreaToolbar.h"

class CCityWallToolbar : public CShapeAreaToolbar
{
    wxDECLARE_DYNAMIC_CLASS(CCityWallToolbar);

public:
    static constexpr int kSettingsCode = 25;
    static constexpr int kWindowId = 10099;
    // Pen Draw, Rectangle Draw, Ellipse Draw, Polygon Draw.
    static const char* const kCityWallImageNames[4];

    CCityWallToolbar();
    CCityWallToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Stores the record and the map values (pixels per inch, world unit value, map unit), then
    // shows them. Nothing is sent back.
    void SetToolBar(const CCityWallToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    const CCityWallToolSettings& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    CToolSettings& Settings() override { return m_settings; }

private:
    CCityWallToolSettings m_settings;
};
