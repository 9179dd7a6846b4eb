#pragma once
// Property record of caves (item kind 11): a closed floor area with a fill and texture, an inner
// and an outer stroke and an outline in place of walls. The items, panels and tool bars read and
// write the fields directly. Not a light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CCaveProperties : public CItemProperties {
public:
    // 0x1 stands for no value.
    static constexpr unsigned int FLAG_MERGE_WALLS = 0x2;
    static constexpr unsigned int FLAG_OPACITY = 0x4;

    // The cave defaults with every flag set.
    CCaveProperties();
    CCaveProperties(const CCaveProperties&) = default;  // memberwise
    ~CCaveProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture, both strokes, outline and outline texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record (with
    // its flag word) and the whole main flag word are equal; light blocking is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "CaveProp": name, "LightBlocking", "MergeWalls", "Opacity" (read from 0.27), fill,
    // texture, inner stroke, outer stroke, outline.
    void Serialize(CXMLArchive& ar) override;

    // The cave defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy (light blocking is not copied).
    CCaveProperties& operator=(const CCaveProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags; not the main
    // flag word nor light blocking.
    bool operator==(const CCaveProperties& other) const;
    bool operator!=(const CCaveProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record (bit 0x80000000 is left as it is).
    CCaveProperties& operator+(const CCaveProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    bool m_mergeWalls = false;  // 0x2
    int m_opacity = 100;  // 0x4, percent
    CPropertyShadow m_innerStroke;
    CPropertyShadow m_outerStroke;
    CPropertyOutline m_outline;  // drawn in place of walls
    CPropertySolidFill m_fill;  // the floor
    CPropertyTexture m_texture;  // the floor texture

private:
    // Every value and sub-record (not the name, light blocking or the main flag word).
    bool HasSameLooks(const CCaveProperties& other) const;
};
