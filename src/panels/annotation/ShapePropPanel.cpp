#include "panels/annotation/ShapePropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 14400,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_BLEND_LABEL,
    ID_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

} // namespace

CShapePropPanel::CShapePropPanel() : TPropPanel(ITEM_SHAPE) {}

bool CShapePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CShapePropPanel::CreateControls()
{
    CShapeProperties& r = m_properties;
    // differing show values read as off
    const panel::Behaviour shown{.group = 1, .box = RangeBox::InvalidValue, .mixed = PanelSection::Mixed::Unchecked};
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME});
    panel::AddStroke(m_core, top, panel::StrokeOf<CPropertyOutline>(r.m_outline),
                     {.section = ID_OUTLINE, .title = "Outline", .color = {ID_OUTLINE_COLOR}, .sizeText = "Size",
                      .size = {ID_OUTLINE_SIZE, 65, 1, 30}, .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100},
                      .behaviour = shown});
    // the angle without its unit until the field is left
    panel::AddTexture(m_core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE}, .color = {ID_TEXTURE_COLOR},
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360, -1, panel::LoadTwoDecimals},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
                       .blend = {ID_BLEND, ID_BLEND_LABEL}, .picker = &m_texturePicker, .behaviour = shown});
    panel::AddSolidFill(m_core, top, r.m_fill,
                        {.section = ID_FILL, .color = {ID_FILL_COLOR}, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = shown});
    m_core.Finish();
}
