/*
 * Keeps the looks of a railroad line as plain values, each tied to one bit of the main flag word
 * that says whether the value counts. A new record is filled from the shared defaults. Assignment
 * then takes over the flagged values alone, so a record with some bits cleared can be applied
 * without touching those values in the target. Merging works in place: operator+ changes its left
 * operand and returns it.
 */
#include "properties/overland/RailroadProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CRailroadProperties::CRailroadProperties() : CItemProperties(ITEM_RAILROAD)
{
    SetProperties(CDefaults::Shared());
}

// Leaves m_flags as it is, so after a reset to the defaults a value whose bit was cleared still
// counts as unset.
void CRailroadProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    m_size = d.railroadSize;
    m_opacity = d.railroadOpacity;
    m_crossTieSpacing = d.railroadCrossTieSpace;
    m_style = d.railroadStyle;
    m_color = d.railroadColor;
    m_autoSpacing = d.railroadAutoSpace;
}

CItemProperties* CRailroadProperties::Clone() const
{
    return CloneRecord(*this);
}

void CRailroadProperties::SetProperties(const CItemProperties* other)
{
    // Goes through the flag-guarded operator=, not a memberwise copy; a record of another kind
    // leaves this one unchanged.
    if (const CRailroadProperties* railroad = AsOwnKind<CRailroadProperties>(other))
        *this = *railroad;
}

// The flag word is taken over whole, but a value whose bit is clear keeps what this record had.
// With source flags 0x14 the size and the style are copied and the colour stays, so the two
// records need not compare equal afterwards.
CRailroadProperties& CRailroadProperties::operator=(const CRailroadProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyIfFlagged(source, FLAG_CROSS_TIE_SPACING, m_crossTieSpacing, source.m_crossTieSpacing);
    CopyIfFlagged(source, FLAG_STYLE, m_style, source.m_style);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_AUTO_SPACING, m_autoSpacing, source.m_autoSpacing);
    m_name = source.m_name;
    return *this;
}

bool CRailroadProperties::HasSameValues(const CRailroadProperties& other) const
{
    return m_size == other.m_size && m_opacity == other.m_opacity && m_crossTieSpacing == other.m_crossTieSpacing
        && m_style == other.m_style && IsSameRGB(m_color, other.m_color) && m_autoSpacing == other.m_autoSpacing;
}

bool CRailroadProperties::operator==(const CRailroadProperties& other) const
{
    return HasSameValues(other) && m_name == other.m_name && m_flags == other.m_flags;
}

CRailroadProperties& CRailroadProperties::operator+(const CRailroadProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_CROSS_TIE_SPACING, m_crossTieSpacing, other.m_crossTieSpacing);
    MergeMainFlag(FLAG_STYLE, m_style, other.m_style);
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_AUTO_SPACING, m_autoSpacing, other.m_autoSpacing);
    m_name = m_name + other.m_name;
    return *this;
}

// The name test is one-sided: an unnamed record against one named "A" can answer true, while the
// reverse answers false. The null test must come first because the later tests dereference the
// pointer.
bool CRailroadProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CRailroadProperties* railroad = AsOwnKind<CRailroadProperties>(other);
    return railroad != nullptr && IsNameDifferent(*railroad) && HasSameValues(*railroad)
        && m_flags == railroad->m_flags;
}

void CRailroadProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveValue(ar, XMLAttributeVLT::CrossTieSpace, m_crossTieSpacing);
    ArchiveValue(ar, XMLAttributeVLT::AutoSpace, m_autoSpacing);
    // Unlike the plain values, the style is passed with a fallback, since a stored number may lie
    // outside the enum.
    ArchiveEnum(ar, XMLAttributeVLT::RailroadStyle, m_style, DEFAULT_STYLE);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ar.EndPropertyGroup();
}
