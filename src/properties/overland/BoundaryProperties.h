#pragma once
// Property record of boundaries (item kind 4): the boundary line, a fill, an inner stroke and a
// texture, and no values of their own.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CBoundaryProperties : public CItemProperties {
public:
    // The boundary defaults with every flag set.
    CBoundaryProperties();
    CBoundaryProperties(const CBoundaryProperties&) = default;  // memberwise
    ~CBoundaryProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, outline, outline texture, fill, inner stroke and texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every sub-record (with its flag
    // word) is equal; the main flag word is not compared. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "BoundaryProp": name, "LightBlocking", outline, fill, inner stroke, texture.
    void Serialize(CXMLArchive& ar) override;

    // The boundary defaults of the given factory defaults (the line always shown); no flag word
    // changes.
    void SetProperties(const CDefaults& defaults);

    // The name and every sub-record by its guarded copy; the main flag word stays this record's.
    CBoundaryProperties& operator=(const CBoundaryProperties& source);
    // The sub-records with their flag words, the name text and flags; not the main flag word.
    bool operator==(const CBoundaryProperties& other) const;
    bool operator!=(const CBoundaryProperties& other) const { return !(*this == other); }
    // The name bit is cleared and the sub-records merge; the main flag word is left alone.
    CBoundaryProperties& operator+(const CBoundaryProperties& other);

    CPropertyOutline m_outline;  // the boundary line
    CPropertySolidFill m_fill;
    CPropertyShadow m_shadow;  // the inner stroke
    CPropertyTexture m_texture;

private:
    bool HasSameSubRecords(const CBoundaryProperties& other) const;
};
