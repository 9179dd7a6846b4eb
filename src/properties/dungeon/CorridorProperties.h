#pragma once
// Property record of corridors (item kind 9): an open path with a width, a floor fill and
// texture, an inner and an outer stroke, and a whole wall record for the walls drawn along it.
// The items, panels and tool bars read and write the fields directly. Corridors block light:
// light blocking takes part under main bit 0x80000000.
#include "properties/ItemProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/dungeon/WallProperties.h"

class CCorridorProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_MERGE_WALLS = 0x2;
    static constexpr unsigned int FLAG_OPACITY = 0x4;

    // The corridor defaults with every flag set; walls of the corridor wall width.
    CCorridorProperties();
    CCorridorProperties(const CCorridorProperties&) = default;  // memberwise, the walls included
    ~CCorridorProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture and both stroke flag words, and everything the walls' own reset
    // covers.
    void ResetFlags() override;
    // Clears bit 0x1 (Size) only; the walls' size bit stays.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and light blocking, every value, every
    // sub-record (with its flag word), the walls (by their comparison) and the whole main flag
    // word are equal; uniform size is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "CorridorProp": name, "LightBlocking", "Size", "MergeWalls", "Opacity" (read from
    // 0.27), fill, texture, inner stroke, outer stroke, the walls' own group.
    void Serialize(CXMLArchive& ar) override;

    // The corridor defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy, light blocking under 0x80000000, the walls by their own guarded copy;
    // uniform size copied whatever the flags.
    CCorridorProperties& operator=(const CCorridorProperties& source);
    // Every value, the sub-records with their flag words, the walls by their comparison, uniform
    // size, the name text and flags and light blocking; not the main flag word.
    bool operator==(const CCorridorProperties& other) const;
    bool operator!=(const CCorridorProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record, the walls by their own merge; uniform size stays set
    // only where both are.
    CCorridorProperties& operator+(const CCorridorProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    bool m_mergeWalls = false;  // 0x2: the panel's "Merge Walls"
    int m_size = 0;  // 0x1: the corridor's width
    // Whether the width is the same along all segments (no flag bit; set by the corridor item
    // when it hands out its record).
    bool m_uniformSize = false;
    int m_opacity = 100;  // 0x4, percent
    CPropertyShadow m_innerStroke;
    CPropertyShadow m_outerStroke;
    CWallProperties m_walls;  // the walls drawn along the corridor
    CPropertySolidFill m_fill;  // the floor
    CPropertyTexture m_texture;  // the floor texture

private:
    // Every value, sub-record and the walls (not uniform size, the name, light blocking or the
    // main flag word).
    bool HasSameLooks(const CCorridorProperties& other) const;
};
