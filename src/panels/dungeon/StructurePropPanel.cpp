#include "panels/dungeon/StructurePropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStructurePropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 15000,
    ID_NAME,
    ID_OUTLINE   // then the layers' ids
};

// The layers that keep at least one of them on.
constexpr int kLayers = 1;

} // namespace

CStructurePropPanel::CStructurePropPanel() : TPropPanel(ITEM_STRUCTURE) {}

void CStructurePropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, ID_SAVE, -1, ID_NAME});
    // the angle shown without the degree sign, which leaving the field writes
    panel::AddLayers(m_core, top, m_properties.m_outline, m_properties.m_texture, m_properties.m_fill,
                     {.firstId = ID_OUTLINE, .angleWidth = 73, .picker = &m_texturePicker,
                      .behaviour = {.group = kLayers}});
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
