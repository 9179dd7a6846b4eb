/*
 * Copies, compares and archives a name text guarded by a single flag bit; the show value goes
 * through the archive but not through assignment or comparison.
 */
#include "properties/PropertyName.h"

#include "properties/PropertyArchive.h"

CPropertyName& CPropertyName::operator=(const CPropertyName& source)
{
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_NAME, m_name, source.m_name);
    return *this;
}

CPropertyName& CPropertyName::operator+(const CPropertyName& /*other*/)
{
    // The other name isn't even read: merging two identical names clears the bit as well.
    m_flags &= ~FLAG_NAME;
    return *this;
}

bool CPropertyName::operator==(const CPropertyName& other) const
{
    return m_name == other.m_name && m_flags == other.m_flags;
}

void CPropertyName::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    ar.StartPropertyGroup(PROPGROUP_NAME);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveString(ar, XMLAttributeVLT::Text, m_name, 0);
    ar.EndPropertyGroup();
}
