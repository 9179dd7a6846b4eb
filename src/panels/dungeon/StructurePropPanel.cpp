#include "panels/dungeon/StructurePropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStructurePropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 15000,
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
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

// The layers that keep at least one of them on.
constexpr int kLayers = 1;

} // namespace

CStructurePropPanel::CStructurePropPanel() : TPropPanel(ITEM_STRUCTURE) {}

bool CStructurePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CStructurePropPanel::CreateControls()
{
    CStructureProperties& r = m_properties;
    const panel::Behaviour layers{.group = kLayers};
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, ID_SAVE, -1, ID_NAME});
    panel::AddStroke(m_core, top, panel::StrokeOf<CPropertyOutline>(r.m_outline),
                     {.section = ID_OUTLINE, .title = "Outline", .color = {ID_OUTLINE_COLOR}, .sizeText = "Size",
                      .size = {ID_OUTLINE_SIZE, 65, 1, 30}, .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100},
                      .behaviour = layers});
    // the angle shown without the degree sign, which leaving the field writes
    panel::AddTexture(m_core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE}, .color = {ID_TEXTURE_COLOR},
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360, -1, panel::LoadTwoDecimals},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL}, .picker = &m_texturePicker,
                       .behaviour = layers});
    panel::AddSolidFill(m_core, top, r.m_fill,
                        {.section = ID_FILL, .color = {ID_FILL_COLOR}, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = layers});
    m_core.Finish();
}

unsigned long long CStructurePropPanel::KeptFlags(const CStructureProperties& record, bool) const
{
    return record.m_flags;
}

void CStructurePropPanel::UpdateProperties()
{
    m_core.Display();
}
