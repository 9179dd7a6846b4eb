/*
 * Keeps the looks of a road, most of them in sub-records: surface, edge lines, centre line and
 * texture. The width is the single value guarded by the main flag word; the sub-records guard
 * theirs themselves. Records are filled from the defaults, applied by flag-guarded assignment and
 * folded together by operator+, which changes its left operand. The edge lines and the centre line
 * have the same type, so their order matters in storage.
 */
#include "properties/overland/RoadProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CRoadProperties::CRoadProperties() : CItemProperties(ITEM_ROAD)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

void CRoadProperties::SetProperties(const CDefaults& d)
{
    m_bShowSize = false;
    m_name.Set(wxString());
    m_uniformSize = false;
    m_size = d.roadSize;
    // The surface style has a default of its own here, where the region and river fills are fixed
    // to solid.
    m_fill.Set(d.roadFillShow, d.roadFillOpacity, d.roadFillColor, d.roadFillStyle);
    m_outline.Set(d.roadOutlineShow, d.roadOutlineSize, d.roadOutlineStyle, d.roadOutlineColor, d.roadOutlineOpacity,
        wxString(), wxString());
    // The second set of outline defaults belongs to the centre line.
    m_centerLine.Set(d.roadOutline2Show, d.roadOutline2Size, d.roadOutline2Style, d.roadOutline2Color,
        d.roadOutline2Opacity, wxString(), wxString());
    m_texture.Set(d.roadTextureShow, d.roadTextureScale, d.roadTextureOpacity, d.roadTextureName,
        d.roadTextureCategory, d.roadTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CRoadProperties::Clone() const
{
    return CloneRecord(*this);
}

void CRoadProperties::SetProperties(const CItemProperties* other)
{
    if (const CRoadProperties* road = AsOwnKind<CRoadProperties>(other))
        *this = *road;
}

CRoadProperties& CRoadProperties::operator=(const CRoadProperties& source)
{
    // With bit 0x1 clear in the source, this road keeps its width but loses the bit, while the
    // sub-records are still assigned.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    m_fill = source.m_fill;
    m_outline = source.m_outline;
    m_centerLine = source.m_centerLine;
    m_texture = source.m_texture;
    m_name = source.m_name;
    m_uniformSize = source.m_uniformSize;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

bool CRoadProperties::HasSameLooks(const CRoadProperties& other) const
{
    return m_size == other.m_size && m_fill == other.m_fill && m_outline == other.m_outline
        && m_centerLine == other.m_centerLine && m_texture == other.m_texture;
}

// Two roads that differ only in main bit 0x1 compare equal here, whereas IsOnlyNameDif answers
// false for them even when their names differ.
bool CRoadProperties::operator==(const CRoadProperties& other) const
{
    return HasSameLooks(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name
        && m_bShowSize == other.m_bShowSize;
}

CRoadProperties& CRoadProperties::operator+(const CRoadProperties& other)
{
    // One width stands for every item only where it does for each, and shows only where it
    // shows for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_outline = m_outline + other.m_outline;
    m_centerLine = m_centerLine + other.m_centerLine;
    m_texture = m_texture + other.m_texture;
    return *this;
}

void CRoadProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_centerLine.ResetFlags();  // with its texture
    m_texture.ResetFlags();
}

void CRoadProperties::ClearSizeFlags()
{
    // Widened before the inversion, so only bit 0x1 is cleared and flags above bit 31 survive.
    // Assigning this record to another road afterwards leaves that road's width alone.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CRoadProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CRoadProperties* road = AsOwnKind<CRoadProperties>(other);
    return road != nullptr && IsNameDifferent(*road) && HasSameLooks(*road) && m_flags == road->m_flags;
}

void CRoadProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // Edge lines go before the centre line. Both are stored as the same kind of group, so swapping
    // these two calls would exchange them when existing data is loaded.
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_centerLine.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);  // read back by position
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
