#pragma once
// Property record of lines (item kind 22): width, cap size, opacity, dash style, colour and the
// caps at both ends. The line item, its panel and its tool bar read and write the fields
// directly.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"

class CLineProperties : public CItemProperties {
public:
    // Main flag bits (0x1 and 0x2 stand for no value).
    static constexpr unsigned int FLAG_SIZE = 0x4;
    static constexpr unsigned int FLAG_OPACITY = 0x8;
    static constexpr unsigned int FLAG_STYLE = 0x10;
    static constexpr unsigned int FLAG_COLOR = 0x20;
    static constexpr unsigned int FLAG_END_CAP = 0x40;
    static constexpr unsigned int FLAG_START_CAP = 0x80;
    static constexpr unsigned int FLAG_CAP_SIZE = 0x100;

    // The line defaults with every flag set.
    CLineProperties();
    CLineProperties(const CLineProperties&) = default;
    ~CLineProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and every value and the whole main flag
    // word are equal. (ResetFlags and ClearSizeFlags are the base's: the size bit stays.)
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "LineProp": name, "LightBlocking", "Size", "Opacity", "OutlineStyle", "Color",
    // "CapSize", "StartCap", "EndCap".
    void Serialize(CXMLArchive& ar) override;

    // The seven line defaults; the name and the flag words are left alone.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy.
    CLineProperties& operator=(const CLineProperties& source);
    // Every value, the name text and flags, and the whole main flag word.
    bool operator==(const CLineProperties& other) const;
    bool operator!=(const CLineProperties& other) const;
    // Multi-selection merge into this record.
    CLineProperties& operator+(const CLineProperties& other);

    int m_size = 0;  // bit 0x4, pixels
    int m_capSize = 0;  // bit 0x100
    int m_opacity = 0;  // bit 0x8, percent
    OutlineStyle m_style = OUTLINE_STYLE_SOLID;  // bit 0x10
    Gdiplus::Color m_color;  // bit 0x20
    LineToolCap m_endCap = LINE_TOOL_CAP_ARROW;  // bit 0x40: at the last point
    LineToolCap m_startCap = LINE_TOOL_CAP_ARROW;  // bit 0x80: at the first point

private:
    // Values and the main flag word, compared by == and IsOnlyNameDif alike.
    bool HasSameLooks(const CLineProperties& other) const;
};
