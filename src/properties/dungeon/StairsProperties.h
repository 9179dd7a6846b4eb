#pragma once
// Property record of stairs (item kind 15): a flight of steps with optional railings, landings
// and a direction arrow, shared by every stair type. The items, panels and tool bars read and
// write the fields directly. Stairs do not block light: light blocking is never copied, merged
// or compared.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CStairsProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_LANDING = 0x2;
    static constexpr unsigned int FLAG_TREAD_WIDTH = 0x4;
    static constexpr unsigned int FLAG_RAILING_WIDTH = 0x8;
    static constexpr unsigned int FLAG_RAILING_SHOW = 0x10;
    static constexpr unsigned int FLAG_STAGGER_TEXTURE = 0x20;
    static constexpr unsigned int FLAG_INVERT_DIRECTION = 0x40;
    static constexpr unsigned int FLAG_SHADOWING = 0x80;
    static constexpr unsigned int FLAG_DEPTH_SHADING = 0x100;

    // The stairs defaults with every flag set.
    CStairsProperties();
    CStairsProperties(const CStairsProperties&) = default;  // memberwise
    ~CStairsProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main and name flag words and every sub-record's, the outlines' textures included.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value and sub-record (with
    // its flag word) is equal; neither the main flag word nor light blocking is compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "StairsProp": name, "LightBlocking", the nine values, step fill, step outline, step
    // texture, arrow, railing fill, railing texture, railing outline.
    void Serialize(CXMLArchive& ar) override;

    // The stairs defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy (light blocking is not copied).
    CStairsProperties& operator=(const CStairsProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags; not the main
    // flag word nor light blocking.
    bool operator==(const CStairsProperties& other) const;
    bool operator!=(const CStairsProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record (bit 0x80000000 is left as it is).
    CStairsProperties& operator+(const CStairsProperties& other);

    int m_size = 0;  // 0x1: the width of the stairs
    int m_treadWidth = 0;  // 0x4: the size of one step
    bool m_landing = false;  // 0x2: landings shown
    bool m_staggerTexture = true;  // 0x20: the step texture is staggered
    bool m_invertDirection = false;  // 0x40: the climbing direction is reversed
    bool m_shadowing = true;  // 0x80: shading of the steps
    bool m_depthShading = false;  // 0x100
    CPropertySolidFill m_stepFill;
    CPropertyOutline m_stepOutline;
    CPropertyTexture m_stepTexture;
    int m_railingWidth = 0;  // 0x8
    bool m_railingShow = false;  // 0x10
    CPropertySolidFill m_railingFill;
    CPropertyTexture m_railingTexture;
    // No panel edits it; the stairs item takes its size into its bounds.
    CPropertyOutline m_railingOutline;
    // The direction arrow: its show and colour are edited, size, style and opacity stay fixed.
    CPropertyOutline m_arrow;

private:
    // Every value and sub-record (not the name, light blocking or the main flag word).
    bool HasSameLooks(const CStairsProperties& other) const;
};
