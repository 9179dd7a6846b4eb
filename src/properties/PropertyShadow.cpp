/*
 * Copies, merges, compares and archives the four shadow values, each tied to one bit of m_flags. A
 * setter raises its bit, assignment carries over what is flagged, and merging clears bits where
 * two shadows disagree. The archive holds the values but not the bits.
 */
#include "properties/PropertyShadow.h"

#include "properties/PropertyArchive.h"

CPropertyShadow& CPropertyShadow::operator=(const CPropertyShadow& source)
{
    // Source flags 0x6 bring size and opacity but leave this shadow's own show and colour in
    // place.
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_SIZE, m_size, source.m_size);
    CopyFlagged(source.m_flags, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    return *this;
}

CPropertyShadow& CPropertyShadow::operator+(const CPropertyShadow& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_SIZE, m_size, other.m_size);
    MergeFlag(m_flags, FLAG_OPACITY, m_opacity, other.m_opacity);
    // Alpha doesn't count: 0xFF000000 against 0x80000000 leaves the colour bit as it was.
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    return *this;
}

bool CPropertyShadow::operator==(const CPropertyShadow& other) const
{
    return m_show == other.m_show && m_size == other.m_size && m_opacity == other.m_opacity
        && IsSameRGB(m_color, other.m_color) && m_flags == other.m_flags;
}

void CPropertyShadow::Set(bool show, int size, int opacity, Gdiplus::Color color)
{
    // Since no bit is raised, assigning this shadow to another passes on only those new values
    // whose bits were set earlier.
    m_show = show;
    m_size = size;
    m_opacity = opacity;
    m_color = color;
}

void CPropertyShadow::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    ar.StartPropertyGroup(PROPGROUP_SHADOW);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ar.EndPropertyGroup();
}
