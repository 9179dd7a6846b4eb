/*
 * Keeps the looks of a river: widths and shore line values guarded by bits of the main flag word,
 * and banks, water and texture as sub-records with flags of their own. Defaults fill a new record,
 * assignment applies the flagged values to it, and operator+ folds further records of a selection
 * into the left operand. Two bools, m_uniformSize and m_bShowSize, have no flag bit; they are
 * copied unconditionally, merged with a logical and, and left out of storage.
 */
#include "properties/overland/RiverProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CRiverProperties::CRiverProperties() : CItemProperties(ITEM_RIVER)
{
    SetProperties(CDefaults::Shared());
}

void CRiverProperties::SetProperties(const CDefaults& d)
{
    m_bShowSize = false;
    m_name.Set(wxString());
    m_size = d.riverSize;
    // Both widths come from the one default: with riverSize 10 the river starts and ends at 10.
    // Even so m_uniformSize is set to false below, as it describes the item a record was taken
    // from and not whether these two numbers match.
    m_endSize = d.riverSize;
    m_showShorelines = d.riverShowShorelines;
    m_shorelineSize = d.riverShorelizeSize;
    m_shorelineOpacity = d.riverShorelineOpacity;
    m_shorelineColor = d.riverShorelineColor;
    m_outline.Set(d.riverOutlineShow, d.riverOutlineSize, d.riverOutlineStyle, d.riverOutlineColor,
        d.riverOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.riverFillShow, d.riverFillOpacity, d.riverFillColor, OUTLINE_STYLE_SOLID);
    m_texture.Set(d.riverTextureShow, d.riverTextureScale, d.riverTextureOpacity, d.riverTextureName,
        d.riverTextureCategory, d.riverTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_uniformSize = false;
}

CItemProperties* CRiverProperties::Clone() const
{
    return CloneRecord(*this);
}

void CRiverProperties::SetProperties(const CItemProperties* other)
{
    if (const CRiverProperties* river = AsOwnKind<CRiverProperties>(other))
        *this = *river;
}

CRiverProperties& CRiverProperties::operator=(const CRiverProperties& source)
{
    // Clear bits are taken over as well as set ones. With source flags 0x3C both widths stay as
    // they were here, and this record then has its width bits clear too.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_END_SIZE, m_endSize, source.m_endSize);
    CopyIfFlagged(source, FLAG_SHOW_SHORELINES, m_showShorelines, source.m_showShorelines);
    CopyIfFlagged(source, FLAG_SHORELINE_SIZE, m_shorelineSize, source.m_shorelineSize);
    CopyIfFlagged(source, FLAG_SHORELINE_OPACITY, m_shorelineOpacity, source.m_shorelineOpacity);
    CopyIfFlagged(source, FLAG_SHORELINE_COLOR, m_shorelineColor, source.m_shorelineColor);
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_name = source.m_name;
    m_uniformSize = source.m_uniformSize;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

// Shared by operator== and IsOnlyNameDif. Leaving out the name and the two bools lets each caller
// decide whether they matter. The shore line colour is compared without its alpha.
bool CRiverProperties::HasSameLooks(const CRiverProperties& other) const
{
    return m_size == other.m_size && m_endSize == other.m_endSize && m_showShorelines == other.m_showShorelines
        && m_shorelineSize == other.m_shorelineSize && m_shorelineOpacity == other.m_shorelineOpacity
        && IsSameRGB(m_shorelineColor, other.m_shorelineColor) && m_outline == other.m_outline
        && m_fill == other.m_fill && m_texture == other.m_texture;
}

bool CRiverProperties::operator==(const CRiverProperties& other) const
{
    return HasSameLooks(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name
        && m_flags == other.m_flags
        && m_bShowSize == other.m_bShowSize;
}

// Modifies this record, so folding a selection needs a starting record that may be changed, such
// as a clone. Once either bool turns false, merging more rivers cannot make it true again.
CRiverProperties& CRiverProperties::operator+(const CRiverProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_END_SIZE, m_endSize, other.m_endSize);
    MergeMainFlag(FLAG_SHOW_SHORELINES, m_showShorelines, other.m_showShorelines);
    MergeMainFlag(FLAG_SHORELINE_SIZE, m_shorelineSize, other.m_shorelineSize);
    MergeMainFlag(FLAG_SHORELINE_OPACITY, m_shorelineOpacity, other.m_shorelineOpacity);
    MergeMainFlagRGB(FLAG_SHORELINE_COLOR, m_shorelineColor, other.m_shorelineColor);
    // The widths show and are sent for a selection only when they do for every river in it.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    m_name = m_name + other.m_name;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    return *this;
}

void CRiverProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_fill.ResetFlags();
    m_texture.ResetFlags();
}

void CRiverProperties::ClearSizeFlags()
{
    // The cast comes before the inversion so that the mask is 64 bits wide. Inverting the 32-bit
    // 0x3 first would give 0xFFFFFFFC, which widens with zeros on top and would clear flags above
    // bit 31 as well. Flags 0x3F become 0x3C.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE | FLAG_END_SIZE);
}

// Differences in m_uniformSize or m_bShowSize do not turn the answer to false, though operator==
// would see them.
bool CRiverProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CRiverProperties* river = AsOwnKind<CRiverProperties>(other);
    return river != nullptr && IsNameDifferent(*river) && HasSameLooks(*river) && m_flags == river->m_flags;
}

// The fields are archived in a fixed order within one group, with the sub-records last; neither
// flag words nor the two bools are handed to the archive here.
void CRiverProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::EndSize, m_endSize);
    ArchiveValue(ar, XMLAttributeVLT::RiverShowShorelines, m_showShorelines);
    ArchiveValue(ar, XMLAttributeVLT::RiverShorelizeSize, m_shorelineSize);
    ArchiveValue(ar, XMLAttributeVLT::RiverShorelineOpacity, m_shorelineOpacity);
    ArchiveValue(ar, XMLAttributeVLT::RiverShorelineColor, m_shorelineColor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
