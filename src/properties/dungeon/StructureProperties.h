#pragma once
// Property record of structures inside dungeon areas (item kind 14). Not a light-blocking kind.
#include "properties/FillOutlineTextureProperties.h"

class CStructureProperties : public CFillOutlineTextureProperties {
public:
    // The structure defaults with every flag set.
    CStructureProperties();
    CStructureProperties(const CStructureProperties&) = default;  // memberwise
    ~CStructureProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) are equal; the main flag word is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;

    // The structure defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    CStructureProperties& operator=(const CStructureProperties& source);
    // The name text and flags and the sub-records with their flag words; not the main flag word
    // nor light blocking.
    bool operator==(const CStructureProperties& other) const;
    bool operator!=(const CStructureProperties& other) const { return !(*this == other); }
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    CStructureProperties& operator+(const CStructureProperties& other);
};
