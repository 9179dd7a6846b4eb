#pragma once
// Property record of city walls (item kind 25): width, colour, texture, roof, and the inner and
// outer wall edges. City wall is a light-blocking kind. The city wall item and its panel read and
// write the fields directly.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertyTexture.h"
#include "properties/PropertyWallEdge.h"

class CCityWallProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_COLOR = 0x2;

    // The city wall defaults with every flag set.
    CCityWallProperties();
    CCityWallProperties(const CCityWallProperties&) = default;
    ~CCityWallProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, texture and roof flag words and each edge's own word (the textures inside the
    // edges keep theirs).
    void ResetFlags() override;
    // Clears main bit 0x1.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and every value, light blocking, uniform
    // size and every sub-record with its flag word are equal; the main flag words are not
    // compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "CityWallProp": name, "LightBlocking", "Size", "Color", texture, roof, inner edge,
    // outer edge. Uniform size is not stored.
    void Serialize(CXMLArchive& ar) override;

    // The city wall defaults (roof type 2 whatever the defaults hold) and uniform size false; the
    // edge textures arrive as new textures, so their flag words become 0xFFFF; no other flag
    // word changes and the name is left alone.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy (light blocking under bit 0x80000000); uniform size is copied whatever
    // the flags.
    CCityWallProperties& operator=(const CCityWallProperties& source);
    // Every value, light blocking, uniform size, the sub-records with their flag words, the name
    // text and flags, and the whole main flag word.
    bool operator==(const CCityWallProperties& other) const;
    bool operator!=(const CCityWallProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record; uniform size stays set only where both are.
    CCityWallProperties& operator+(const CCityWallProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Whether the record was taken from a wall whose width is the same along all its segments
    // (no flag bit).
    bool m_uniformSize = false;
    int m_size = 0;  // bit 0x1, pixels: the wall's width
    Gdiplus::Color m_color;  // bit 0x2
    CPropertyTexture m_texture;
    CPropertyRoof m_roof;
    CPropertyWallEdge m_innerEdge;
    CPropertyWallEdge m_outerEdge;

private:
    // Values compared by == and IsOnlyNameDif alike (name and main flag word aside).
    bool HasSameLooks(const CCityWallProperties& other) const;
};
