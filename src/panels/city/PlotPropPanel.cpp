#include "panels/city/PlotPropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPlotPropPanel, wxPanel);

namespace {

enum : int {
    ID_OUTLINE = 12602   // then the layers' ids
};

} // namespace

CPlotPropPanel::CPlotPropPanel() : TPropPanel(ITEM_PLOT) {}

void CPlotPropPanel::CreateControls()
{
    // "Save Preset" 12600 and the name 12601; the preview and the caption take the static id
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, 12600, -1, 12601});
    panel::AddLayers(m_core, top, m_properties.m_outline, m_properties.m_texture, m_properties.m_fill,
                     {.firstId = ID_OUTLINE, .angleWidth = 65, .picker = &m_texturePicker, .behaviour = {.group = 1}});
    m_core.Finish();
}

void CPlotPropPanel::UpdateProperties(PropertyChangeSource)
{
    m_core.Display();
}
