#pragma once
// TODO: stand-in for the shape panel that the tool settings panels build (sides, fixed ratio with
// its proportions, fixed size in px, in, cm, mm or map units, from centre); replace it by that
// panel and delete these files. It has the panel's interface and its posting: the owning bar sets
// its copy of the record and the map values, then calls UpdateToolBar; every user change sends a
// heap copy of the whole base record to the parent window with the panel's own window id and
// integer 0. It offers only "Sides:" (for polygons) and "From Center".
#include <wx/panel.h>
#include "archive/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

class CMapShapePanel : public wxPanel
{
public:
    CMapShapePanel() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetToolSettings(const CToolSettings& settings) { m_settings = settings; }
    const CToolSettings& GetToolSettings() const { return m_settings; }
    // Pixels per inch; so many world units (worldUnitValue) span so many map pixels (mapUnit).
    void SetMapValues(double resolution, double worldUnitValue, double mapUnit)
    {
        m_resolution = resolution;
        m_worldUnitValue = worldUnitValue;
        m_mapUnit = mapUnit;
    }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    // Shows the options of the record's shape.
    void UpdateToolBar();
    // The dark theme's frame background and light text on the panel and its children, or the
    // toolkit's colours.
    void SetAppColorTheme(AppColorTheme theme);

private:
    void OnSidesSelected(wxCommandEvent& event);
    void OnFromCenterClick(wxCommandEvent& event);
    void SendToParent();

    CToolSettings m_settings;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxStaticText* m_sidesLabel = nullptr;
    wxChoice* m_sidesChoice = nullptr;
    wxCheckBox* m_fromCenterCheck = nullptr;
};
