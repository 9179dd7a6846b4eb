#include "properties/annotation/LineProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLineProperties::CLineProperties() : CItemProperties(ITEM_LINE)
{
    SetProperties(CDefaults::Shared());
}

void CLineProperties::SetProperties(const CDefaults& defaults)
{
    m_size = defaults.lineSize;
    m_capSize = defaults.lineCapSize;
    m_opacity = defaults.lineOpacity;
    m_style = defaults.lineOutlineStyle;
    m_color = defaults.lineColor;
    m_endCap = defaults.lineEndCap;
    m_startCap = defaults.lineStartCap;
}

CItemProperties* CLineProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLineProperties::SetProperties(const CItemProperties* other)
{
    if (const CLineProperties* line = AsOwnKind<CLineProperties>(other))
        *this = *line;
}

CLineProperties& CLineProperties::operator=(const CLineProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_CAP_SIZE, m_capSize, source.m_capSize);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyIfFlagged(source, FLAG_STYLE, m_style, source.m_style);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_END_CAP, m_endCap, source.m_endCap);
    CopyIfFlagged(source, FLAG_START_CAP, m_startCap, source.m_startCap);
    m_name = source.m_name;
    return *this;
}

bool CLineProperties::HasSameLooks(const CLineProperties& other) const
{
    return m_size == other.m_size && m_capSize == other.m_capSize && m_opacity == other.m_opacity
        && m_style == other.m_style && IsSameRGB(m_color, other.m_color) && m_endCap == other.m_endCap
        && m_startCap == other.m_startCap && m_flags == other.m_flags;
}

bool CLineProperties::operator==(const CLineProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name;
}

bool CLineProperties::operator!=(const CLineProperties& other) const
{
    return !(*this == other);
}

CLineProperties& CLineProperties::operator+(const CLineProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_CAP_SIZE, m_capSize, other.m_capSize);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_STYLE, m_style, other.m_style);
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_END_CAP, m_endCap, other.m_endCap);
    MergeMainFlag(FLAG_START_CAP, m_startCap, other.m_startCap);
    m_name = m_name + other.m_name;
    return *this;
}

bool CLineProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CLineProperties* line = AsOwnKind<CLineProperties>(other);
    if (line == nullptr || !IsNameDifferent(*line))
        return false;
    return HasSameLooks(*line);
}

void CLineProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveEnum(ar, XMLAttributeVLT::OutlineStyle, m_style, OUTLINE_STYLE_SOLID);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveValue(ar, XMLAttributeVLT::CapSize, m_capSize);
    ArchiveEnum(ar, XMLAttributeVLT::StartCap, m_startCap, LINE_TOOL_CAP_ARROW);
    ArchiveEnum(ar, XMLAttributeVLT::EndCap, m_endCap, LINE_TOOL_CAP_ARROW);
    ar.EndPropertyGroup();
}
