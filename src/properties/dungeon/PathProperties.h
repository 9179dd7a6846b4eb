#pragma once
// Property record of paths (item kind 17). The path item, its panel and its tool bar read and
// write the fields directly.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CPathProperties : public CItemProperties {
public:
    // Main flag bit of the size.
    static constexpr unsigned int FLAG_SIZE = 0x1;

    // The path defaults with every flag set.
    CPathProperties();
    CPathProperties(const CPathProperties&) = default;  // memberwise: every field and flag word
    ~CPathProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline, outline texture, texture and soft edge flag words.
    void ResetFlags() override;
    // Clears main bit 0x1.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record and
    // the whole main flag word are equal. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "PathProp": name, "LightBlocking", "Size", fill, outline, texture, soft edge.
    void Serialize(CXMLArchive& ar) override;

    // The path defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy.
    CPathProperties& operator=(const CPathProperties& source);
    // Every value, the sub-records with their flag words, uniform size, the name text and the
    // name's flag word; not the main flag word.
    bool operator==(const CPathProperties& other) const;
    bool operator!=(const CPathProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record; uniform size stays set only where both are.
    CPathProperties& operator+(const CPathProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Whether the record was taken from an item whose segments all have the same width (no flag
    // bit; the panel decides from it whether to show the size).
    bool m_uniformSize = false;
    int m_size = 0;  // main bit 0x1
    CPropertySolidFill m_fill;
    // The soft edge and outline side by side: the path's bounds read both on every hit test.
    CPropertySoftEdge m_softEdge;
    CPropertyOutline m_outline;
    CPropertyTexture m_texture;

private:
    // Values compared by == and IsOnlyNameDif alike (uniform size and name aside).
    bool HasSameLooks(const CPathProperties& other) const;
};
