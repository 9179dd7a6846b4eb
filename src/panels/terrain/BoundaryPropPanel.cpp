#include "panels/terrain/BoundaryPropPanel.h"

#include "controls/CollapsibleSleak.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBoundaryPropPanel, wxPanel);

namespace {

constexpr int kBlock = 9100;

} // namespace

CBoundaryPropPanel::CBoundaryPropPanel() : TPropPanel(ITEM_BOUNDARY) {}

bool CBoundaryPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CBoundaryPropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CBoundaryProperties& r = m_properties;
    terrain::SectionOptions line;
    line.showHeader = false;
    m_outline = terrain::BuildOutline(m_core, top, r.m_outline,
                                      {9103, 9104, 9105, 9106, 9107, 9108, 9109, 9110, 9111}, 10, line);
    m_innerStroke = terrain::BuildInnerStroke(m_core, top, r.m_shadow, {9112, 9113, 9114, 9115, 9116, 9117, 9118}, 80);
    m_texture = terrain::BuildTexture(m_core, top, r.m_texture,
                                      {9119, 9120, 9121, 9122, 9123, 9124, 9125, 9126, 9127, 9128, 9129, 9130, 9131},
                                      true);
    m_fill = terrain::BuildSolidFill(m_core, top, r.m_fill, {9132, 9133, 9134, 9135, 9136});
    m_core.Finish();
    terrain::SelectStyle(m_outline.style, int(r.m_outline.GetStyle()));
    m_outline.section->ShowCheckbox(false);
}

unsigned long long CBoundaryPropPanel::KeptFlags(const CBoundaryProperties&, bool) const
{
    return m_properties.m_flags;
}

void CBoundaryPropPanel::UpdateProperties()
{
    m_core.Display();
}
