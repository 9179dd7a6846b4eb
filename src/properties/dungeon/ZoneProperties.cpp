/*
 * Supplies the zone defaults and the kind check for a record whose copying, comparing and merging
 * come from the base it shares with regions. The constructor applies the shared factory defaults.
 */
#include "properties/dungeon/ZoneProperties.h"

#include "archive/settings/Defaults.h"

CZoneProperties::CZoneProperties() : CRegionZoneProperties(ITEM_ZONE)
{
    SetProperties(CDefaults::Shared());
}

void CZoneProperties::SetProperties(const CDefaults& d)
{
    // Empties the name as well, so applying defaults to a named zone loses its text.
    m_name.Set(wxString());
    m_softEdge.Set(d.zoneSoftEdgeShow, d.zoneSoftEdgeSpread);
    m_outline.Set(d.zoneOutlineShow, d.zoneOutlineSize, d.zoneOutlineStyle, d.zoneOutlineColor, d.zoneOutlineOpacity,
        wxString(), wxString());
    m_fill.Set(d.zoneFillShow, d.zoneFillOpacity, d.zoneFillColor, OUTLINE_STYLE_SOLID);
    m_texture.Set(d.zoneTextureShow, d.zoneTextureScale, d.zoneTextureOpacity, d.zoneTextureName,
        d.zoneTextureCategory, d.zoneTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CZoneProperties::Clone() const
{
    return CloneRecord(*this);
}

void CZoneProperties::SetProperties(const CItemProperties* other)
{
    if (const CZoneProperties* zone = AsOwnKind<CZoneProperties>(other))
        *this = *zone;
}
