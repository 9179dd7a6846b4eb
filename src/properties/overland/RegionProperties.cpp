/*
 * Implements the looks shared by regions and zones, and the parts that belong to regions alone.
 * The shared base has no values of its own, so copying, comparing, merging and resetting are
 * handed on to the soft edge, outline, fill and texture, which carry their own flags. The region
 * class adds its kind, its defaults and the typed operators that forward to the base.
 */
#include "properties/overland/RegionProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

// This level has no value bits to test, so the guarding is left to the assignments of the
// sub-records. A sub-record added to the class must also be added here and to the comparison,
// merge, reset and storage methods.
void CRegionZoneProperties::CopyFrom(const CRegionZoneProperties& source)
{
    m_name = source.m_name;
    m_softEdge = source.m_softEdge;
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
}

bool CRegionZoneProperties::HasSameSubRecords(const CRegionZoneProperties& other) const
{
    return m_softEdge == other.m_softEdge && m_outline == other.m_outline && m_fill == other.m_fill
        && m_texture == other.m_texture;
}

bool CRegionZoneProperties::Equals(const CRegionZoneProperties& other) const
{
    return HasSameSubRecords(other) && m_name == other.m_name;
}

void CRegionZoneProperties::MergeWith(const CRegionZoneProperties& other)
{
    m_name = m_name + other.m_name;
    m_softEdge = m_softEdge + other.m_softEdge;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
}

void CRegionZoneProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_softEdge.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_fill.ResetFlags();
    m_texture.ResetFlags();
}

// Flags inside the sub-records do count here, because their own comparisons include them.
bool CRegionZoneProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CRegionZoneProperties* area = AsOwnKind<CRegionZoneProperties>(other);
    return area != nullptr && IsNameDifferent(*area) && HasSameSubRecords(*area);
}

void CRegionZoneProperties::Serialize(CXMLArchive& ar)
{
    // The group follows the item kind, which lets one body store both regions and zones under
    // different groups.
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    m_softEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}

CRegionProperties::CRegionProperties() : CRegionZoneProperties(ITEM_REGION)
{
    SetProperties(CDefaults::Shared());
}

void CRegionProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    m_softEdge.Set(d.regionSoftEdgeShow, d.regionSoftEdgeSpread);
    m_outline.Set(d.regionOutlineShow, d.regionOutlineSize, d.regionOutlineStyle, d.regionOutlineColor,
        d.regionOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.regionFillShow, d.regionFillOpacity, d.regionFillColor, OUTLINE_STYLE_SOLID);
    // The angle comes from a default shared with other kinds, not from the region group; the blend
    // mode is fixed here.
    m_texture.Set(d.regionTextureShow, d.regionTextureScale, d.regionTextureOpacity, d.regionTextureName,
        d.regionTextureCategory, d.regionTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CRegionProperties::Clone() const
{
    return CloneRecord(*this);
}

void CRegionProperties::SetProperties(const CItemProperties* other)
{
    if (const CRegionProperties* region = AsOwnKind<CRegionProperties>(other))
        *this = *region;
}
