#pragma once
// Property record of wind roses (item kind 30): lines radiating from a centre between an inner
// and an outer circle, up to four levels of them, each level with its own line, and the two
// circle lines.
#include <array>

#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyOutline.h"

class CWindroseProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_INNER_RADIUS = 0x1;
    static constexpr unsigned int FLAG_OUTER_RADIUS = 0x2;
    static constexpr unsigned int FLAG_LINE_REACH = 0x4;
    static constexpr unsigned int FLAG_CUSTOM_LINE_LENGTH = 0x8;
    static constexpr unsigned int FLAG_CARDINAL_LEVELS = 0x10;
    static constexpr unsigned int FLAG_SWEEP_ANGLE = 0x20;

    // Levels of lines, each with its own outline: 0 cardinal, 1 ordinal, 2 secondary, 3 tertiary.
    static constexpr int LEVEL_COUNT = 4;

    // The wind rose defaults with every flag set.
    CWindroseProperties();
    CWindroseProperties(const CWindroseProperties&) = default;
    ~CWindroseProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main and name flag words, the six outlines and their textures.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value and outline (with its
    // flag word) is equal; the main flag words are not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "WindroseProp": name, "LightBlocking", the six values, then six "OutlineProp" groups:
    // the four levels, the inner and the outer circle.
    void Serialize(CXMLArchive& ar) override;

    // The wind rose defaults: the name text (the defaults' wind rose name), the six values, four
    // new level outlines and both circle lines, all shown with the shared line defaults. Only the
    // new level outlines' flag words change.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; the level outlines entry by entry, the name last.
    CWindroseProperties& operator=(const CWindroseProperties& source);
    // Every value, the outlines with their flag words, the name text and flags; not the main flag
    // word.
    bool operator==(const CWindroseProperties& other) const;
    bool operator!=(const CWindroseProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CWindroseProperties& operator+(const CWindroseProperties& other);

    double GetInnerRadius() const { return m_innerRadius; }
    void SetInnerRadius(double radius)
    {
        m_innerRadius = radius;
        m_flags |= FLAG_INNER_RADIUS;
    }
    double GetOuterRadius() const { return m_outerRadius; }
    void SetOuterRadius(double radius)
    {
        m_outerRadius = radius;
        m_flags |= FLAG_OUTER_RADIUS;
    }
    WindroseLineReach GetLineReach() const { return m_lineReach; }
    void SetLineReach(WindroseLineReach reach)
    {
        m_lineReach = reach;
        m_flags |= FLAG_LINE_REACH;
    }
    double GetCustomLineLength() const { return m_customLineLength; }
    void SetCustomLineLength(double length)
    {
        m_customLineLength = length;
        m_flags |= FLAG_CUSTOM_LINE_LENGTH;
    }
    // Levels drawn minus one: 0 the cardinal lines only, up to 3 all four levels.
    int GetCardinalLevels() const { return m_cardinalLevels; }
    void SetCardinalLevels(int levels)
    {
        m_cardinalLevels = levels;
        m_flags |= FLAG_CARDINAL_LEVELS;
    }
    int GetSweepAngle() const { return m_sweepAngle; }
    void SetSweepAngle(int angle)
    {
        m_sweepAngle = angle;
        m_flags |= FLAG_SWEEP_ANGLE;
    }

    // A copy of the line of the level 0 to 3 (a default outline for any other index).
    CPropertyOutline GetCardinalLineProperties(int level) const;
    // The outline's guarded assignment into the level's line (its flag word becomes the
    // argument's); an index outside 0 to 3 changes nothing.
    void SetCardinalLineProperties(int level, const CPropertyOutline& line);
    CPropertyOutline GetInnerCircleLineProperties() const { return m_innerCircleLine; }
    CPropertyOutline GetOuterCircleLineProperties() const { return m_outerCircleLine; }
    void SetInnerCircleLineProperties(const CPropertyOutline& line) { m_innerCircleLine = line; }
    void SetOuterCircleLineProperties(const CPropertyOutline& line) { m_outerCircleLine = line; }

private:
    // Values compared by == and IsOnlyNameDif alike (the name aside).
    bool HasSameLooks(const CWindroseProperties& other) const;

    double m_innerRadius = 0.0;  // bit 0x1
    double m_outerRadius = 0.0;  // bit 0x2
    WindroseLineReach m_lineReach = WINDROSE_LINE_REACH_MAP_EDGE;  // bit 0x4
    double m_customLineLength = 0.0;  // bit 0x8
    int m_cardinalLevels = 0;  // bit 0x10
    int m_sweepAngle = 0;  // bit 0x20, degrees
    std::array<CPropertyOutline, LEVEL_COUNT> m_cardinalLines;
    CPropertyOutline m_innerCircleLine;
    CPropertyOutline m_outerCircleLine;
};
