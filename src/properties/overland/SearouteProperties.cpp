/*
 * Keeps the looks of a travel route: a line with a style, a colour and an end cap, each value tied
 * to one bit of the main flag word. The values start from the shared defaults and are applied to
 * other records by flag-guarded assignment. Merging changes the left operand, and comparison comes
 * in two strengths, one for full equality and one for a difference in the name alone.
 */
#include "properties/overland/SearouteProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CSearouteProperties::CSearouteProperties() : CItemProperties(ITEM_TRAVEL_ROUTE)
{
    SetProperties(CDefaults::Shared());
}

// Replaces the values and the name text but no flags, so bits cleared by an earlier merge or copy
// stay cleared.
void CSearouteProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    m_size = d.travelRouteSize;
    m_opacity = d.travelRouteOpacity;
    m_capSize = d.travelRouteCapSize;
    m_lineStyle = d.travelRouteOutlineStyle;
    m_color = d.travelRouteColor;
    m_endCap = d.travelRouteEndCap;
}

CItemProperties* CSearouteProperties::Clone() const
{
    return CloneRecord(*this);
}

void CSearouteProperties::SetProperties(const CItemProperties* other)
{
    if (const CSearouteProperties* route = AsOwnKind<CSearouteProperties>(other))
        *this = *route;
}

// The cap and its size have separate bits, 0x40 and 0x80. With source flags 0x40 the cap shape
// changes and the cap size stays that of this record.
CSearouteProperties& CSearouteProperties::operator=(const CSearouteProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyIfFlagged(source, FLAG_CAP_SIZE, m_capSize, source.m_capSize);
    CopyIfFlagged(source, FLAG_LINE_STYLE, m_lineStyle, source.m_lineStyle);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_END_CAP, m_endCap, source.m_endCap);
    m_name = source.m_name;
    return *this;
}

// The colour test ignores alpha, so a difference in alpha alone does not make two routes unequal;
// the transparency of the line is kept in m_opacity.
bool CSearouteProperties::HasSameValues(const CSearouteProperties& other) const
{
    return m_size == other.m_size && m_opacity == other.m_opacity && m_capSize == other.m_capSize
        && m_lineStyle == other.m_lineStyle && IsSameRGB(m_color, other.m_color) && m_endCap == other.m_endCap;
}

bool CSearouteProperties::operator==(const CSearouteProperties& other) const
{
    return HasSameValues(other) && m_name == other.m_name && m_flags == other.m_flags;
}

// The name is merged apart from the main flag word, because it carries its own flags.
CSearouteProperties& CSearouteProperties::operator+(const CSearouteProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_CAP_SIZE, m_capSize, other.m_capSize);
    MergeMainFlag(FLAG_LINE_STYLE, m_lineStyle, other.m_lineStyle);
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_END_CAP, m_endCap, other.m_endCap);
    m_name = m_name + other.m_name;
    return *this;
}

bool CSearouteProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CSearouteProperties* route = AsOwnKind<CSearouteProperties>(other);
    // Equal flag words are required as well: flags 0xFC against 0x7C answer false even when the
    // values match and just the names differ.
    return route != nullptr && IsNameDifferent(*route) && HasSameValues(*route) && m_flags == route->m_flags;
}

void CSearouteProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    // The line style and the end cap each bring their own fallback, so a bad stored number for one
    // does not disturb the other.
    ArchiveEnum(ar, XMLAttributeVLT::OutlineStyle, m_lineStyle, DEFAULT_LINE_STYLE);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveEnum(ar, XMLAttributeVLT::EndCap, m_endCap, DEFAULT_END_CAP);
    ArchiveValue(ar, XMLAttributeVLT::CapSize, m_capSize);
    ar.EndPropertyGroup();
}
