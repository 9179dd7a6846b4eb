#pragma once
// A feathered edge: show and spread.
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertySoftEdge {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_SPREAD = 0x2;

    CPropertySoftEdge() = default;
    CPropertySoftEdge(const CPropertySoftEdge&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertySoftEdge& operator=(const CPropertySoftEdge& source);
    // Merge: a bit stays set only where both values agree.
    CPropertySoftEdge& operator+(const CPropertySoftEdge& other);
    // Both values and the flag words.
    bool operator==(const CPropertySoftEdge& other) const;

    // Both values, flags unchanged.
    void Set(bool show, int spread)
    {
        m_show = show;
        m_spread = spread;
    }

    bool GetShow() const { return m_show; }
    int GetSpread() const { return m_spread; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetSpread(int spread) { m_spread = spread; m_flags |= FLAG_SPREAD; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "SoftEdgeProp": "Show", then the spread as "Size".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    // Set by the owner before use.
    bool m_show = false;
    int m_spread = 0;
};
