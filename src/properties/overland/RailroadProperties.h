#pragma once
// Property record of railroads (item kind 21): a plain line record with no sub-records. Bits 0x1
// and 0x2 of the main flag word stand for no value.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"

class CRailroadProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x4;
    static constexpr unsigned int FLAG_OPACITY = 0x8;
    static constexpr unsigned int FLAG_STYLE = 0x10;
    static constexpr unsigned int FLAG_COLOR = 0x20;
    static constexpr unsigned int FLAG_CROSS_TIE_SPACING = 0x40;
    static constexpr unsigned int FLAG_AUTO_SPACING = 0x80;
    // What a loaded style outside its range becomes (the kind's default).
    static constexpr RailroadStyle DEFAULT_STYLE = RAILROAD_STYLE_SINGLE;

    // The railroad defaults with every flag set.
    CRailroadProperties();
    CRailroadProperties(const CRailroadProperties&) = default;  // memberwise
    ~CRailroadProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and every value and the whole main flag
    // word are equal. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "RailroadProp": name, "LightBlocking", "Size", "Opacity", "CrossTieSpace",
    // "AutoSpace", "RailroadStyle", "Color".
    void Serialize(CXMLArchive& ar) override;
    // ResetFlags is the base one; ClearSizeFlags does nothing.

    // The railroad defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy.
    CRailroadProperties& operator=(const CRailroadProperties& source);
    // Every value (colour on red, green, blue), the name text and flags and the whole main flag
    // word.
    bool operator==(const CRailroadProperties& other) const;
    bool operator!=(const CRailroadProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record: bits 0x4 to 0x80.
    CRailroadProperties& operator+(const CRailroadProperties& other);

    int m_size = 0;  // 0x4: pixels
    int m_opacity = 0;  // 0x8: percent
    int m_crossTieSpacing = 0;  // 0x40
    RailroadStyle m_style = DEFAULT_STYLE;  // 0x10
    Gdiplus::Color m_color;  // 0x20
    bool m_autoSpacing = false;  // 0x80

private:
    bool HasSameValues(const CRailroadProperties& other) const;
};
