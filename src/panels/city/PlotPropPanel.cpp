#include "panels/city/PlotPropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPlotPropPanel, wxPanel);

namespace {

enum : int {
    ID_OUTLINE = 12602,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

} // namespace

CPlotPropPanel::CPlotPropPanel() : TPropPanel(ITEM_PLOT) {}

bool CPlotPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CPlotPropPanel::CreateControls()
{
    CPlotProperties& r = m_properties;
    const panel::Behaviour shown{.group = 1};
    // "Save Preset" 12600 and the name 12601; the preview and the caption take the static id
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, 12600, -1, 12601});
    panel::AddStroke(m_core, top, panel::StrokeOf<CPropertyOutline>(r.m_outline),
                     {.section = ID_OUTLINE, .title = "Outline", .color = {ID_OUTLINE_COLOR}, .sizeText = "Size",
                      .size = {ID_OUTLINE_SIZE, 65, 1, 30}, .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100},
                      .behaviour = shown});
    panel::AddTexture(m_core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE}, .color = {ID_TEXTURE_COLOR},
                       .angle = {ID_TEXTURE_ANGLE, 65, 0, 360, -1, panel::LoadTwoDecimals},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL}, .picker = &m_texturePicker,
                       .behaviour = shown});
    panel::AddSolidFill(m_core, top, r.m_fill,
                        {.section = ID_FILL, .color = {ID_FILL_COLOR}, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = shown});
    m_core.Finish();
}

void CPlotPropPanel::UpdateProperties(PropertyChangeSource)
{
    m_core.Display();
}
