#pragma once
// Property record of free shapes (item kind 20). Not a light-blocking kind.
#include "properties/FillOutlineTextureProperties.h"

class CShapeProperties : public CFillOutlineTextureProperties {
public:
    // The shape defaults with every flag set.
    CShapeProperties();
    CShapeProperties(const CShapeProperties&) = default;  // memberwise
    ~CShapeProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) are equal; the main flag word is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;

    // The shape defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    CShapeProperties& operator=(const CShapeProperties& source);
    // The name text and flags and the sub-records with their flag words; not the main flag word
    // nor light blocking.
    bool operator==(const CShapeProperties& other) const;
    bool operator!=(const CShapeProperties& other) const { return !(*this == other); }
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    CShapeProperties& operator+(const CShapeProperties& other);
};
