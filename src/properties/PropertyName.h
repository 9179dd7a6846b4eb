#pragma once
// The name sub-record every property record holds: the item's name text with one flag bit.
#include <wx/string.h>

#include "properties/PropertyFlags.h"

class CXMLArchive;

struct CPropertyName {
    static constexpr unsigned int FLAG_NAME = 0x1;

    CPropertyName() = default;
    CPropertyName(const CPropertyName&) = default;  // memberwise, Show included
    ~CPropertyName() = default;

    // Guarded copy: the flag word always, the text under bit 0x1; Show is never copied.
    CPropertyName& operator=(const CPropertyName& source);
    // Merge: a name is never common to a multi-selection, so bit 0x1 is cleared.
    CPropertyName& operator+(const CPropertyName& other);
    // Name texts and flag words; Show is not compared.
    bool operator==(const CPropertyName& other) const;
    bool operator!=(const CPropertyName& other) const { return !(*this == other); }

    // Sets the text, flags unchanged.
    void Set(const wxString& name) { m_name = name; }
    // Sets the text and bit 0x1.
    void SetName(const wxString& name)
    {
        m_name = name;
        m_flags |= FLAG_NAME;
    }
    wxString GetName() const { return m_name; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    void ClearFlag(unsigned int bits) { m_flags &= ~bits; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "NameProp": "Show", then the text as "Text0".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;
    wxString m_name;
    bool m_show = true;
};
