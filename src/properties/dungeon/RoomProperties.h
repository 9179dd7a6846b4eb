#pragma once
// Property record of closed areas (rooms, item kind 10): a closed floor area with a fill and
// texture, an inner and an outer stroke, and a whole wall record for the walls drawn around it.
// The items, panels and tool bars read and write the fields directly. Closed areas block light:
// light blocking takes part under main bit 0x80000000.
#include "properties/ItemProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/dungeon/WallProperties.h"

class CRoomProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_MERGE_WALLS = 0x1;
    static constexpr unsigned int FLAG_OPACITY = 0x2;

    // The closed-area defaults with every flag set; walls of the closed-area wall width.
    CRoomProperties();
    CRoomProperties(const CRoomProperties&) = default;  // memberwise, the walls included
    ~CRoomProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture and both stroke flag words, and everything the walls' own reset
    // covers.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, light blocking, every
    // sub-record (with its flag word), the walls (by their comparison) and the whole main flag
    // word are equal.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "ClosedAreaProp": name, "LightBlocking", "MergeWalls", "Opacity" (read from 0.27),
    // fill, texture, inner stroke, outer stroke, the walls' own group.
    void Serialize(CXMLArchive& ar) override;

    // The closed-area defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy, light blocking under 0x80000000, the walls by their own guarded copy.
    CRoomProperties& operator=(const CRoomProperties& source);
    // Every value, the sub-records with their flag words, the walls by their comparison, the
    // name text and flags and light blocking; not the main flag word.
    bool operator==(const CRoomProperties& other) const;
    bool operator!=(const CRoomProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record, the walls by their own merge.
    CRoomProperties& operator+(const CRoomProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    bool m_mergeWalls = false;  // 0x1: the panel's "Merge Walls"
    int m_opacity = 100;  // 0x2, percent
    CPropertyShadow m_innerStroke;
    CPropertyShadow m_outerStroke;
    CWallProperties m_walls;  // the walls drawn around the area
    CPropertySolidFill m_fill;  // the floor
    CPropertyTexture m_texture;  // the floor texture

private:
    // Every value, sub-record and the walls (not the name, light blocking or the main flag
    // word).
    bool HasSameLooks(const CRoomProperties& other) const;
};
