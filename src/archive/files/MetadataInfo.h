#pragma once
// The descriptive metadata of one map: eight free texts, stored in the map file as typed.
#include <wx/string.h>

class CXMLArchive;

class CMetadataInfo
{
public:
    CMetadataInfo() = default;

    void SetTitle(const wxString& text) { m_title = text; }
    void SetDescription(const wxString& text) { m_description = text; }
    void SetAuthor(const wxString& text) { m_author = text; }
    void SetAuthorEmail(const wxString& text) { m_authorEmail = text; }
    void SetLicenseName(const wxString& text) { m_licenseName = text; }
    void SetLicenseURL(const wxString& text) { m_licenseURL = text; }
    void SetProjectHomepage(const wxString& text) { m_projectHomepage = text; }
    void SetComments(const wxString& text) { m_comments = text; }

    wxString GetTitle() const { return m_title; }
    wxString GetDescription() const { return m_description; }
    wxString GetAuthor() const { return m_author; }
    wxString GetAuthorEmail() const { return m_authorEmail; }
    wxString GetLicenseName() const { return m_licenseName; }
    wxString GetLicenseURL() const { return m_licenseURL; }
    wxString GetProjectHomepage() const { return m_projectHomepage; }
    wxString GetComments() const { return m_comments; }

    // All eight texts equal, exactly and case-sensitively.
    bool operator==(const CMetadataInfo& other) const;
    bool operator!=(const CMetadataInfo& other) const { return !(*this == other); }

    // Stores or loads the eight texts in field order, in whatever group the caller has open.
    // The version numbers are not used: the document decides whether a file holds metadata.
    void Serialize(CXMLArchive& ar, int major, int minor);

private:
    wxString m_title;
    wxString m_description;
    wxString m_author;
    wxString m_authorEmail;
    wxString m_licenseName;
    wxString m_licenseURL;
    wxString m_projectHomepage;
    wxString m_comments;
};
