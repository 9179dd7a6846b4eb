#include "panels/terrain/ZonePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZonePropPanel, wxPanel);

namespace {

constexpr int kBlock = 16100;
constexpr int kShownGroup = 1;
// the section labels but "Blend" carry the static id
constexpr int kStatic = -1;

} // namespace

CZonePropPanel::CZonePropPanel() : TPropPanel(ITEM_ZONE) {}

bool CZonePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CZonePropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{-1, kBlock, kBlock + 1, kBlock + 2});
    CZoneProperties& r = m_properties;
    const terrain::SectionOptions shown{kShownGroup};
    m_outline = terrain::BuildOutline(
        m_core, top, r.m_outline, {16103, kStatic, 16104, kStatic, 16105, kStatic, 16106, kStatic, 16107}, 30, shown);
    terrain::SelectStyle(m_outline.style, int(r.m_outline.GetStyle()));
    m_texture = terrain::BuildTexture(m_core, top, r.m_texture,
                                      {16108, kStatic, 16109, kStatic, 16110, kStatic, 16111, kStatic, 16112, kStatic,
                                       16113, 16114, 16115},
                                      false, shown);
    m_fill = terrain::BuildSolidFill(m_core, top, r.m_fill, {16116, kStatic, 16117, kStatic, 16118}, shown);
    m_softEdge = terrain::BuildSoftEdge(m_core, top, r.m_softEdge, {16119, kStatic, 16120});
    m_core.Finish();
}

unsigned long long CZonePropPanel::KeptFlags(const CZoneProperties&, bool) const
{
    return m_properties.m_flags;
}

void CZonePropPanel::UpdateProperties()
{
    m_core.Display();
}
