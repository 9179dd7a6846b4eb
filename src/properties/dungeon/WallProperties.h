#pragma once
// Property record of dungeon walls (item kind 13): width, body fill, edge lines, texture, a
// soft stroke along the wall and a row of columns ("notches") standing on it. A whole wall
// record is also held inside the corridor, closed-area and pool records, which set its width
// with Set(int, CDefaults) and copy, compare, merge, reset and store it through the operations
// here. Walls block light: light blocking takes part under main bit 0x80000000.
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CWallProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_SHOW_NOTCHES = 0x2;
    static constexpr unsigned int FLAG_NOTCH_SIZE = 0x4;
    static constexpr unsigned int FLAG_NOTCH_POSITION = 0x8;
    static constexpr unsigned int FLAG_NOTCH_SHAPE = 0x10;
    static constexpr unsigned int FLAG_SHOW = 0x20;
    // What loaded values outside their range become (the kind's defaults).
    static constexpr NotchPosition DEFAULT_NOTCH_POSITION = NOTCH_POSITION_CENTER;
    static constexpr NotchShape DEFAULT_NOTCH_SHAPE = NOTCH_SHAPE_SQUARE;

    // The wall defaults with every flag set.
    CWallProperties();
    CWallProperties(const CWallProperties&) = default;  // memberwise
    ~CWallProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline, outline texture, texture and stroke flag words.
    void ResetFlags() override;
    // Clears main bit 0x1 (Size).
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and every value and sub-record (with
    // its flag word) is equal; neither the main flag word, light blocking nor uniform size is
    // compared. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "WallProp": name, "LightBlocking", "Show" (read from 0.20), "Size", "ShowNotches",
    // "NotchSize", "NotchPosition", "NotchShape", fill, outline, texture, and the stroke's
    // "ShadowProp" (stored and read from 0.21).
    void Serialize(CXMLArchive& ar) override;

    // The wall defaults of the given factory defaults, name text empty and uniform size false;
    // no flag word changes.
    void SetProperties(const CDefaults& defaults);
    // Every value from the wall defaults as SetProperties(CDefaults) sets it, except Size := the
    // given width; the name text, uniform size and the flag words are left alone. The holders of
    // an embedded wall record call it with their own wall width.
    void Set(int width, const CDefaults& defaults);

    // Flag-guarded copy, light blocking under 0x80000000; uniform size copied whatever the flags.
    CWallProperties& operator=(const CWallProperties& source);
    // Every value, the sub-records with their flag words, uniform size, the name text and flags,
    // light blocking and the whole main flag word.
    bool operator==(const CWallProperties& other) const;
    bool operator!=(const CWallProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record; uniform size stays set only where both are.
    CWallProperties& operator+(const CWallProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    bool GetShow() const { return m_show; }
    // Sets Show; bit 0x20 is not set.
    void SetShow(bool show) { m_show = show; }
    // Size + outline size (the outline counts whether shown or not).
    double GetTotalSize() const;
    // The width the closed-area and pool items give the walls they draw around themselves: Size,
    // plus Size x 0.15 in single precision when the outline is shown.
    double GetTotalSizeAutoWall() const;

    // Whether the wall's width is the same along all its segments (no flag bit; set by the wall
    // item when it hands out its record).
    bool m_uniformSize = false;
    int m_size = 0;  // 0x1: the wall's width

private:
    bool m_show = true;  // 0x20: a pool draws its wall only when set

public:
    CPropertySolidFill m_fill;  // the wall body
    CPropertyOutline m_outline;  // the wall's edge lines
    CPropertyTexture m_texture;
    CPropertyShadow m_stroke;  // a soft stroke along the wall
    bool m_showNotches = false;  // 0x2: whether columns are drawn
    NotchPosition m_notchPosition = DEFAULT_NOTCH_POSITION;  // 0x8
    NotchShape m_notchShape = DEFAULT_NOTCH_SHAPE;  // 0x10
    int m_notchSize = 0;  // 0x4: a column's side is 2 x NotchSize + GetTotalSize()

private:
    // Every value and sub-record (not uniform size, the name, light blocking or the main flag
    // word).
    bool HasSameLooks(const CWallProperties& other) const;
};
