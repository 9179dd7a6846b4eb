#pragma once
// Property record of roads (item kind 7): width, surface, edge lines, centre line and texture.
// The road item, its panel and its tool bar read and write the fields directly.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CRoadProperties : public CItemProperties {
public:
    // Main flag bit of the width.
    static constexpr unsigned int FLAG_SIZE = 0x1;

    // The road defaults with every flag set.
    CRoadProperties();
    CRoadProperties(const CRoadProperties&) = default;  // memberwise
    ~CRoadProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline and centre line (with their textures) and texture flag words.
    void ResetFlags() override;
    // Clears main bit 0x1.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and the width, every sub-record and the
    // whole main flag word are equal; uniform size is not compared. A record of another kind
    // answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "RoadProp": name, "LightBlocking", "Size", fill, outline, centre line (a second
    // "OutlineProp"), texture.
    void Serialize(CXMLArchive& ar) override;

    // The road defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; uniform size is copied whatever the flags.
    CRoadProperties& operator=(const CRoadProperties& source);
    // The width, the sub-records with their flag words, uniform size, the name text and flags;
    // not the main flag word.
    bool operator==(const CRoadProperties& other) const;
    bool operator!=(const CRoadProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record; uniform size stays set only where both are.
    CRoadProperties& operator+(const CRoadProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Whether the record was taken from an item whose width is the same along all its segments
    // (no flag bit; set by the road item).
    bool m_uniformSize = false;
    int m_size = 0;  // 0x1: the road width
    CPropertySolidFill m_fill;  // the road surface
    CPropertyOutline m_outline;  // the edge lines
    CPropertyOutline m_centerLine;  // the line along the middle
    CPropertyTexture m_texture;

private:
    // The width and the sub-records (not uniform size, the name or the main flag word).
    bool HasSameLooks(const CRoadProperties& other) const;
};
