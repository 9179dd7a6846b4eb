/*
 * Copies, merges, compares and archives whether an edge is feathered and how far, with one flag
 * bit for each of the two values.
 */
#include "properties/PropertySoftEdge.h"

#include "properties/PropertyArchive.h"

CPropertySoftEdge& CPropertySoftEdge::operator=(const CPropertySoftEdge& source)
{
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_SPREAD, m_spread, source.m_spread);
    return *this;
}

CPropertySoftEdge& CPropertySoftEdge::operator+(const CPropertySoftEdge& other)
{
    // From flags 0x3, a partner with the same show but another spread leaves 0x1.
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_SPREAD, m_spread, other.m_spread);
    return *this;
}

bool CPropertySoftEdge::operator==(const CPropertySoftEdge& other) const
{
    return m_show == other.m_show && m_spread == other.m_spread && m_flags == other.m_flags;
}

void CPropertySoftEdge::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    ar.StartPropertyGroup(PROPGROUP_SOFT_EDGE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    // Files know the spread as Size; reading it under another attribute would miss the value in
    // existing files.
    ArchiveValue(ar, XMLAttributeVLT::Size, m_spread);
    ar.EndPropertyGroup();
}
