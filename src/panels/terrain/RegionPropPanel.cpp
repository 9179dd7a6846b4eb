#include "panels/terrain/RegionPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRegionPropPanel, wxPanel);

namespace {

constexpr int kBlock = 13500;
// the visible sections that keep one of them on
constexpr int kShownGroup = 1;

} // namespace

CRegionPropPanel::CRegionPropPanel() : TPropPanel(ITEM_REGION) {}

bool CRegionPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CRegionPropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CRegionProperties& r = m_properties;
    const terrain::SectionOptions shown{kShownGroup};
    m_outline = terrain::BuildOutline(m_core, top, r.m_outline,
                                      {13503, 13504, 13505, 13506, 13507, 13508, 13509, 13510, 13511}, 10, shown);
    m_texture = terrain::BuildTexture(
        m_core, top, r.m_texture,
        {13512, 13513, 13514, 13515, 13516, 13517, 13518, 13519, 13520, 13521, 13522, 13523, 13524}, true, shown);
    m_fill = terrain::BuildSolidFill(m_core, top, r.m_fill, {13525, 13526, 13527, 13528, 13529}, shown);
    m_softEdge = terrain::BuildSoftEdge(m_core, top, r.m_softEdge, {13530, 13531, 13532});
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
