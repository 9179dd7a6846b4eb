#pragma once
// Property record of water (item kind 5, "Water"): the shoreline, an outline, a fill and a
// texture, and no values of their own.
#include "properties/ItemProperties.h"
#include "properties/PropertyEdge.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CLakeProperties : public CItemProperties {
public:
    // The water defaults with every flag set.
    CLakeProperties();
    CLakeProperties(const CLakeProperties&) = default;  // memberwise
    ~CLakeProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, shore edge (its own word only: the outline inside it and that outline's
    // texture keep theirs), outline, outline texture, fill and texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every sub-record (with its flag
    // word) is equal; the main flag word is not compared. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "WaterProp": name, "LightBlocking", shore edge, outline, fill, texture.
    void Serialize(CXMLArchive& ar) override;

    // The water defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // The name and every sub-record by its guarded copy; the main flag word stays this record's.
    CLakeProperties& operator=(const CLakeProperties& source);
    // The sub-records with their flag words, the name text and flags; not the main flag word.
    bool operator==(const CLakeProperties& other) const;
    bool operator!=(const CLakeProperties& other) const { return !(*this == other); }
    // The name bit is cleared and the sub-records merge; the main flag word is left alone.
    CLakeProperties& operator+(const CLakeProperties& other);

    CPropertyEdge m_shoreEdge;  // the shoreline drawn around the water
    CPropertyOutline m_outline;
    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;

private:
    bool HasSameSubRecords(const CLakeProperties& other) const;
};
