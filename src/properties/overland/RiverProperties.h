#pragma once
// Property record of rivers (item kind 6): start and end widths, shore lines, banks, water and
// texture. The river item, its panel and its tool bar read and write the fields directly.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CRiverProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_END_SIZE = 0x2;
    static constexpr unsigned int FLAG_SHOW_SHORELINES = 0x4;
    static constexpr unsigned int FLAG_SHORELINE_SIZE = 0x8;
    static constexpr unsigned int FLAG_SHORELINE_OPACITY = 0x10;
    static constexpr unsigned int FLAG_SHORELINE_COLOR = 0x20;

    // The river defaults with every flag set.
    CRiverProperties();
    CRiverProperties(const CRiverProperties&) = default;  // memberwise
    ~CRiverProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, outline, outline texture, fill and texture flag words.
    void ResetFlags() override;
    // Clears both width bits, 0x1 and 0x2.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record and
    // the whole main flag word are equal; uniform size is not compared. A record of another kind
    // answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "RiverProp": name, "LightBlocking", "Size", "EndSize", "RiverShowShorelines",
    // "RiverShorelizeSize", "RiverShorelineOpacity", "RiverShorelineColor", outline, fill,
    // texture.
    void Serialize(CXMLArchive& ar) override;

    // The river defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; uniform size is copied whatever the flags.
    CRiverProperties& operator=(const CRiverProperties& source);
    // Every value, the sub-records with their flag words, uniform size, the name text and flags
    // and the whole main flag word.
    bool operator==(const CRiverProperties& other) const;
    bool operator!=(const CRiverProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record (uniform size is not merged).
    CRiverProperties& operator+(const CRiverProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    int m_size = 0;  // 0x1: width at the start
    int m_endSize = 0;  // 0x2: width at the end
    bool m_showShorelines = false;  // 0x4
    int m_shorelineSize = 0;  // 0x8
    int m_shorelineOpacity = 0;  // 0x10: percent
    Gdiplus::Color m_shorelineColor;  // 0x20
    CPropertyOutline m_outline;  // the banks
    CPropertySolidFill m_fill;  // the water
    CPropertyTexture m_texture;
    // Whether the record was taken from an item whose widths are the same along all its segments
    // (no flag bit; set by the river item).
    bool m_uniformSize = false;

private:
    // Every value and sub-record (not uniform size, the name or the main flag word).
    bool HasSameLooks(const CRiverProperties& other) const;
};
