/*
 * Builds the region panel out of shared sections alone. CreateControls registers each one with the
 * core over m_properties, and because no control is handled outside the core, UpdateProperties
 * only has to call Display.
 */
#include "panels/terrain/RegionPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRegionPropPanel, wxPanel);

namespace {

// The frame takes the first three ids, and the sections' literal ids run on from 13503 to 13532,
// so changing kBlock alone would break the run.
constexpr int kBlock = 13500;
// the visible sections that keep one of them on
constexpr int kShownGroup = 1;

} // namespace

CRegionPropPanel::CRegionPropPanel() : TPropPanel(ITEM_REGION) {}

void CRegionPropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CRegionProperties& r = m_properties;
    const panel::Behaviour shown{.group = kShownGroup};
    m_outline = panel::AddOutline(m_core, top, r.m_outline,
                                  {.section = 13503, .color = {13505, 13504}, .style = {13507, 13506},
                                   .size = {13509, 65, 1, 10, 13508}, .opacity = {13511, 65, 1, 100, 13510},
                                   .behaviour = shown});
    m_texture = panel::AddTexture(m_core, top, r.m_texture,
                                  {.section = 13512, .sample = {13514, 13513}, .color = {13516, 13515},
                                   .angle = {13518, 73, 0, 360, 13517, panel::LoadTwoDecimals},
                                   .scale = {13520, 65, 10, 200, 13519}, .opacity = {13522, 65, 1, 100, 13521},
                                   .blend = {13524, 13523}, .openLabels = true, .behaviour = shown});
    m_fill = panel::AddSolidFill(m_core, top, r.m_fill,
                                 {.section = 13525, .color = {13527, 13526}, .opacity = {13529, 65, 1, 100, 13528},
                                  .behaviour = shown});
    // Given no behaviour and so no group: a soft edge left on does not count as the one section
    // that must stay on.
    m_softEdge = panel::AddSoftEdge(m_core, top, r.m_softEdge, {.section = 13530, .spread = {13532, 73, 10, 300, 13531}});
    m_core.Finish();
}

unsigned long long CRegionPropPanel::KeptFlags(const CRegionProperties&, bool) const
{
    return m_properties.m_flags;
}

void CRegionPropPanel::UpdateProperties()
{
    m_core.Display();
}
