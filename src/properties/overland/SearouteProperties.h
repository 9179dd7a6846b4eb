#pragma once
// Property record of travel routes (item kind 8, "Travel Route"): a plain line record with no
// sub-records. Bits 0x1 and 0x2 of the main flag word stand for no value.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"

class CSearouteProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x4;
    static constexpr unsigned int FLAG_OPACITY = 0x8;
    static constexpr unsigned int FLAG_LINE_STYLE = 0x10;
    static constexpr unsigned int FLAG_COLOR = 0x20;
    static constexpr unsigned int FLAG_END_CAP = 0x40;
    static constexpr unsigned int FLAG_CAP_SIZE = 0x80;
    // What loaded values outside their range become (the kind's defaults).
    static constexpr OutlineStyle DEFAULT_LINE_STYLE = OUTLINE_STYLE_DASH;
    static constexpr LineToolCap DEFAULT_END_CAP = LINE_TOOL_CAP_ARROW;

    // The travel route defaults with every flag set.
    CSearouteProperties();
    CSearouteProperties(const CSearouteProperties&) = default;  // memberwise
    ~CSearouteProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and every value and the whole main flag
    // word are equal. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "TravelRouteProp": name, "LightBlocking", "Size", "Opacity", "OutlineStyle",
    // "Color", "EndCap", "CapSize".
    void Serialize(CXMLArchive& ar) override;
    // ResetFlags is the base one; ClearSizeFlags does nothing.

    // The travel route defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy.
    CSearouteProperties& operator=(const CSearouteProperties& source);
    // Every value (colour on red, green, blue), the name text and flags and the whole main flag
    // word.
    bool operator==(const CSearouteProperties& other) const;
    bool operator!=(const CSearouteProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record: bits 0x4 to 0x80.
    CSearouteProperties& operator+(const CSearouteProperties& other);

    int m_size = 0;  // 0x4: pixels
    int m_opacity = 0;  // 0x8: percent
    int m_capSize = 0;  // 0x80
    OutlineStyle m_lineStyle = DEFAULT_LINE_STYLE;  // 0x10
    Gdiplus::Color m_color;  // 0x20
    LineToolCap m_endCap = DEFAULT_END_CAP;  // 0x40

private:
    bool HasSameValues(const CSearouteProperties& other) const;
};
