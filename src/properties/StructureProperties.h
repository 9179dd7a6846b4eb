#pragma once
// Property record of structures inside dungeon areas (item kind 14): a fill, a texture and an outline, with no
// value of its own (no bit of the main flag word stands for a value). The items, panels and tool
// bars read and write the sub-records directly. Not a light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CStructureProperties : public CItemProperties {
public:
    // The structure defaults with every flag set.
    CStructureProperties();
    CStructureProperties(const CStructureProperties&) = default;  // memberwise
    ~CStructureProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture, outline and outline texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) are equal; the main flag word is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "StructureProp": name, "LightBlocking", fill, outline, texture (stored in that order).
    void Serialize(CXMLArchive& ar) override;

    // The structure defaults of the given factory defaults; no flag word changes.
    void SetProperties(CDefaults defaults);

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    CStructureProperties& operator=(const CStructureProperties& source);
    // The name text and flags and the sub-records with their flag words; not the main flag word
    // nor light blocking.
    bool operator==(const CStructureProperties& other) const;
    bool operator!=(const CStructureProperties& other) const { return !(*this == other); }
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    CStructureProperties& operator+(const CStructureProperties& other);

    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;
    CPropertyOutline m_outline;

private:
    // The sub-records with their flag words.
    bool HasSameLooks(const CStructureProperties& other) const;
};
