/*
 * Keeps a three-part version, 0.0.0 until set, and formats it as text.
 */
#pragma once
// The version of the running application or of the program that wrote a file.
#include <wx/string.h>

class CVersionInformation
{
public:
    void SetVersionNumbers(int major, int minor, int patch)
    {
        m_major = major;
        m_minor = minor;
        m_patch = patch;
    }
    int GetMajor() const { return m_major; }
    int GetMinor() const { return m_minor; }
    int GetPatch() const { return m_patch; }
    // Numbers 1, 2 and 3 give "1.2.3"; the XML archive writes this form into its root element.
    wxString GetVersionStringShort() const { return wxString::Format("%d.%d.%d", m_major, m_minor, m_patch); }
    wxString GetVersionString() const { return wxString::Format("Version %d.%d.%d", m_major, m_minor, m_patch); }
    // Only equality is defined; an ordering must compare the numbers, since as text "0.10.0" sorts
    // before "0.9.0".
    bool operator==(const CVersionInformation& o) const
    {
        return m_major == o.m_major && m_minor == o.m_minor && m_patch == o.m_patch;
    }

private:
    int m_major = 0;
    int m_minor = 0;
    int m_patch = 0;
};
