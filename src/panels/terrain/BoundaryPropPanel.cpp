/*
 * Builds the boundary panel from four shared sections and keeps what the helpers return, so that
 * later code can reach the outline's controls and the texture picker. The sections appear in the
 * order of the calls, and m_core.Finish() follows the last one.
 */
#include "panels/terrain/BoundaryPropPanel.h"

#include "controls/CollapsibleSleak.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBoundaryPropPanel, wxPanel);

namespace {

// The frame takes 9100 to 9102 and the sections count on from 9103, so a new id belongs after
// 9136.
constexpr int kBlock = 9100;

} // namespace

CBoundaryPropPanel::CBoundaryPropPanel() : TPropPanel(ITEM_BOUNDARY) {}

void CBoundaryPropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CBoundaryProperties& r = m_properties;
    // In these id groups the control's id comes first and its label's id last, although the label
    // has the lower number.
    m_outline = panel::AddOutline(m_core, top, r.m_outline,
                                  {.section = 9103, .color = {9105, 9104}, .style = {9107, 9106},
                                   .size = {9109, 65, 1, 10, 9108}, .opacity = {9111, 65, 1, 100, 9110},
                                   .behaviour = {.showHeader = false}});
    m_innerStroke = panel::AddStroke(m_core, top, panel::StrokeOf<CPropertyShadow>(r.m_shadow),
                                     {.section = 9112, .title = "Inner Stroke", .color = {9114, 9113},
                                      .size = {9116, 65, 10, 80, 9115}, .opacity = {9118, 65, 1, 100, 9117}});
    m_texture = panel::AddTexture(m_core, top, r.m_texture,
                                  {.section = 9119, .sample = {9121, 9120}, .color = {9123, 9122},
                                   .angle = {9125, 73, 0, 360, 9124, panel::LoadTwoDecimals},
                                   .scale = {9127, 65, 10, 200, 9126}, .opacity = {9129, 65, 1, 100, 9128},
                                   .blend = {9131, 9130}, .openLabels = true});
    m_fill = panel::AddSolidFill(m_core, top, r.m_fill,
                                 {.section = 9132, .color = {9134, 9133}, .opacity = {9136, 65, 1, 100, 9135}});
    m_core.Finish();
    panel::SelectStyle(m_outline.style, int(r.m_outline.GetStyle()));
    m_outline.section->ShowCheckbox(false);
}

// Returning the panel's own word makes the result independent of the record being loaded.
unsigned long long CBoundaryPropPanel::KeptFlags(const CBoundaryProperties&, bool) const
{
    return m_properties.m_flags;
}

void CBoundaryPropPanel::UpdateProperties()
{
    m_core.Display();
}
