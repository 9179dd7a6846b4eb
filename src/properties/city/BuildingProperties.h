#pragma once
// Property record of city buildings (item kind 24): size, fill, an outer and an inner texture,
// outline and roof. Building is a light-blocking kind. The building item and its panel read and
// write the fields directly.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CBuildingProperties : public CItemProperties {
public:
    // Main flag bit of the size (every other bit but light blocking stands for no value).
    static constexpr unsigned int FLAG_SIZE = 0x1;

    // The building defaults with every flag set.
    CBuildingProperties();
    CBuildingProperties(const CBuildingProperties&) = default;
    ~CBuildingProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline (with its texture), both textures and roof flag words.
    void ResetFlags() override;
    // Clears main bit 0x1.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and the size, light blocking and every
    // sub-record with its flag word are equal; the main flag words are not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "BuildingProp": name, "LightBlocking", "Size" and the inner texture (both from 0.23),
    // fill, outline, outer texture, roof.
    void Serialize(CXMLArchive& ar) override;

    // The building defaults and an empty name text; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy (light blocking under bit 0x80000000).
    CBuildingProperties& operator=(const CBuildingProperties& source);
    // Every value, light blocking, the sub-records with their flag words, the name text and
    // flags, and the whole main flag word.
    bool operator==(const CBuildingProperties& other) const;
    bool operator!=(const CBuildingProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CBuildingProperties& operator+(const CBuildingProperties& other);

    int m_size = 0;  // bit 0x1
    CPropertySolidFill m_fill;
    CPropertyTexture m_outerTexture;
    CPropertyTexture m_innerTexture;
    CPropertyOutline m_outline;
    CPropertyRoof m_roof;

private:
    // Values compared by == and IsOnlyNameDif alike (name and main flag word aside).
    bool HasSameLooks(const CBuildingProperties& other) const;
};
