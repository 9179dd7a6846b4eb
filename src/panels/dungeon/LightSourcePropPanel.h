#pragma once
// The property panel of light sources (item kind 28): name, colour, intensity, radius, angle,
// beam width and rotation. Beam width and rotation are usable only while the light is not a full
// circle (angle 360); values out of range are reported under "Invalid Value".
#include "panels/PropPanelTable.h"
#include "panels/common/PropPanel.h"
#include "properties/dungeon/LightSourceProperties.h"

class CLightSourcePropPanel : public TPropPanel<CLightSourcePropPanel, CLightSourceProperties>
{
public:
    CLightSourcePropPanel();
    // Builds the window and its controls at once.
    CLightSourcePropPanel(wxWindow* parent, wxWindowID id = PropPanel("CLightSourcePropPanel").windowId,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTAB_TRAVERSAL);

    void UpdatePanel();
    unsigned long long KeptFlags(const CLightSourceProperties& record, bool toolDefaults) const;

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // Beam width and rotation with their labels follow the angle: disabled for a full circle.
    void ApplyAngleRule();

    wxWindow* m_beamWidthLabel = nullptr;
    wxWindow* m_beamWidth = nullptr;
    wxWindow* m_rotationLabel = nullptr;
    wxWindow* m_rotation = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLightSourcePropPanel);
};
