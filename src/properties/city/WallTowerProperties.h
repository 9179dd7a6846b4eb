#pragma once
// Property record of wall towers (item kind 26): colour, size, roof, texture and one wall edge.
// A new record takes the city wall's defaults. The wall tower item and its panel read and write
// the fields directly.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertyTexture.h"
#include "properties/PropertyWallEdge.h"

class CWallTowerProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_COLOR = 0x1;
    static constexpr unsigned int FLAG_SIZE = 0x2;

    // The city wall defaults with every flag set.
    CWallTowerProperties();
    CWallTowerProperties(const CWallTowerProperties&) = default;
    ~CWallTowerProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, roof and texture flag words and the wall edge's own word (its texture keeps
    // its word). ClearSizeFlags is the base's: bit 0x2 stays.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record with
    // its flag word and the whole main flag word are equal.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "WallTowerProp": name, "LightBlocking", "Color", "Size", texture, roof, wall edge.
    void Serialize(CXMLArchive& ar) override;

    // The city wall defaults (roof type 2 whatever the defaults hold; the wall edge from the
    // outer edge's defaults, its texture arriving as a new texture with every flag set); no
    // other flag word changes and the name is left alone.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy.
    CWallTowerProperties& operator=(const CWallTowerProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags, and the whole
    // main flag word.
    bool operator==(const CWallTowerProperties& other) const;
    bool operator!=(const CWallTowerProperties& other) const;
    // Multi-selection merge into this record.
    CWallTowerProperties& operator+(const CWallTowerProperties& other);

    Gdiplus::Color m_color;  // bit 0x1
    int m_size = 0;  // bit 0x2, pixels
    CPropertyRoof m_roof;
    CPropertyTexture m_texture;
    CPropertyWallEdge m_wallEdge;

private:
    // Values and the main flag word, compared by == and IsOnlyNameDif alike.
    bool HasSameLooks(const CWallTowerProperties& other) const;
};
