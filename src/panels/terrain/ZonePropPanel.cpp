/*
 * Builds the zone panel's sections on the shared machinery, each section tied to one sub-record of
 * the panel's own record. The frame comes first because it yields the sizer the sections are added
 * to, and the finishing call comes after the last of them. Later updates only ask the machinery to
 * display again.
 */
#include "panels/terrain/ZonePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZonePropPanel, wxPanel);

namespace {

constexpr int kBlock = 16100;
constexpr int kShownGroup = 1;

} // namespace

CZonePropPanel::CZonePropPanel() : TPropPanel(ITEM_ZONE) {}

void CZonePropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CZoneProperties& r = m_properties;
    // Outline, texture and fill carry this group; the soft edge is built without it and takes the
    // default behaviour.
    const panel::Behaviour shown{.group = kShownGroup};
    m_outline = panel::AddOutline(m_core, top, r.m_outline,
                                  {.section = 16103, .color = 16104, .style = 16105, .size = {16106, 65, 1, 30},
                                   .opacity = {16107, 65, 1, 100}, .behaviour = shown});
    // Must follow AddOutline, which supplies the combo.
    panel::SelectStyle(m_outline.style, int(r.m_outline.GetStyle()));
    m_texture = panel::AddTexture(m_core, top, r.m_texture,
                                  {.section = 16108, .sample = 16109, .color = 16110,
                                   .angle = {16111, 73, 0, 360, -1, panel::LoadTwoDecimals},
                                   .scale = {16112, 65, 10, 200}, .opacity = {16113, 65, 1, 100},
                                   .blend = {16115, 16114}, .behaviour = shown});
    m_fill = panel::AddSolidFill(m_core, top, r.m_fill,
                                 {.section = 16116, .color = 16117, .opacity = {16118, 65, 1, 100}, .behaviour = shown});
    m_softEdge = panel::AddSoftEdge(m_core, top, r.m_softEdge, {.section = 16119, .spread = {16120, 73, 10, 300}});
    m_core.Finish();
}

unsigned long long CZonePropPanel::KeptFlags(const CZoneProperties&, bool) const
{
    // Both arguments are ignored, so an incoming record's main word never replaces the panel's.
    return m_properties.m_flags;
}

void CZonePropPanel::UpdateProperties()
{
    m_core.Display();
}
