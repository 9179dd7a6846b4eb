/*
 * Compares map metadata and moves it to or from an archive, with one branch for storing and one
 * for loading. Both branches must list the texts in the same order, because the archive finds a
 * string by its position.
 */
#include "archive/files/MetadataInfo.h"
#include "archive/files/XMLArchive.h"

bool CMetadataInfo::operator==(const CMetadataInfo& other) const
{
    return m_title == other.m_title && m_description == other.m_description && m_author == other.m_author &&
           m_authorEmail == other.m_authorEmail && m_licenseName == other.m_licenseName &&
           m_licenseURL == other.m_licenseURL && m_projectHomepage == other.m_projectHomepage &&
           m_comments == other.m_comments;
}

void CMetadataInfo::Serialize(CXMLArchive& ar, int /*major*/, int /*minor*/)
{
    using A = XMLAttributeVLT;
    if (ar.IsStoring()) {
        // The 0 is an index that the XML form appends to the element's name; the binary form
        // writes neither name nor index, just a byte count and the UTF-8 bytes.
        ar.AddAttribute(A::MetadataTitle, m_title, 0);
        ar.AddAttribute(A::MetadataDescription, m_description, 0);
        ar.AddAttribute(A::MetadataAuthor, m_author, 0);
        ar.AddAttribute(A::MetadataAuthorEmail, m_authorEmail, 0);
        ar.AddAttribute(A::MetadataLicenseName, m_licenseName, 0);
        ar.AddAttribute(A::MetadataLicenseURL, m_licenseURL, 0);
        ar.AddAttribute(A::MetadataProjectHomepage, m_projectHomepage, 0);
        ar.AddAttribute(A::MetadataComments, m_comments, 0);
    } else {
        // String loads ignore the id, so swapping two lines here would exchange their texts
        // without an error. If the XML elements run out, the remaining members keep their values.
        ar.LoadAttribute(A::MetadataTitle, m_title, 0);
        ar.LoadAttribute(A::MetadataDescription, m_description, 0);
        ar.LoadAttribute(A::MetadataAuthor, m_author, 0);
        ar.LoadAttribute(A::MetadataAuthorEmail, m_authorEmail, 0);
        ar.LoadAttribute(A::MetadataLicenseName, m_licenseName, 0);
        ar.LoadAttribute(A::MetadataLicenseURL, m_licenseURL, 0);
        ar.LoadAttribute(A::MetadataProjectHomepage, m_projectHomepage, 0);
        ar.LoadAttribute(A::MetadataComments, m_comments, 0);
    }
}
