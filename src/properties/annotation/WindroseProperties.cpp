/*
 * Keeps a wind rose's six main values and six outlines, and copies, compares, merges and archives
 * them. The main values are guarded by bits of the main flag word, while the name and each outline
 * carry flags of their own, so assignment, merging and resetting have to visit both sorts. The
 * constructor applies the shared defaults through the same method that can reapply defaults later.
 */
#include "properties/annotation/WindroseProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CWindroseProperties::CWindroseProperties() : CItemProperties(ITEM_WINDROSE)
{
    SetProperties(CDefaults::Shared());
}

void CWindroseProperties::SetProperties(const CDefaults& defaults)
{
    m_name.Set(defaults.windroseName);
    m_innerRadius = defaults.windroseInnerCircle;
    m_outerRadius = defaults.windroseOuterCircle;
    m_lineReach = defaults.windroseLineReach;
    m_customLineLength = defaults.windroseCustomLineLength;
    m_cardinalLevels = defaults.windroseLevel;
    m_sweepAngle = defaults.windroseSweepAngle;
    // Every line is shown, whatever the defaults say.
    const auto setLine = [&defaults](CPropertyOutline& line) {
        line.Set(true, defaults.windroseOutlineSize, defaults.windroseOutlineStyle, defaults.windroseOutlineColor,
            defaults.windroseOutlineOpacity, wxString(), wxString());
    };
    // The level lines are made anew (every flag set); the circle lines keep their flag words.
    for (CPropertyOutline& line : m_cardinalLines) {
        CPropertyOutline fresh;
        setLine(fresh);
        // If a merge had cleared a colour bit in a level line and in a circle line, the level line
        // gets it back here and the circle line does not.
        line = fresh;
    }
    setLine(m_innerCircleLine);
    setLine(m_outerCircleLine);
}

CItemProperties* CWindroseProperties::Clone() const
{
    return CloneRecord(*this);
}

void CWindroseProperties::SetProperties(const CItemProperties* other)
{
    if (const CWindroseProperties* windrose = AsOwnKind<CWindroseProperties>(other))
        *this = *windrose;
}

CWindroseProperties& CWindroseProperties::operator=(const CWindroseProperties& source)
{
    // Taken whole, even for values that are then skipped: with FLAG_SWEEP_ANGLE clear in the
    // source, an angle of 90 here stays 90 although the source holds 45, and bit 0x20 ends up
    // clear here too.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_INNER_RADIUS, m_innerRadius, source.m_innerRadius);
    CopyIfFlagged(source, FLAG_OUTER_RADIUS, m_outerRadius, source.m_outerRadius);
    CopyIfFlagged(source, FLAG_LINE_REACH, m_lineReach, source.m_lineReach);
    CopyIfFlagged(source, FLAG_CUSTOM_LINE_LENGTH, m_customLineLength, source.m_customLineLength);
    CopyIfFlagged(source, FLAG_CARDINAL_LEVELS, m_cardinalLevels, source.m_cardinalLevels);
    CopyIfFlagged(source, FLAG_SWEEP_ANGLE, m_sweepAngle, source.m_sweepAngle);
    for (int level = 0; level < LEVEL_COUNT; ++level)
        m_cardinalLines[level] = source.m_cardinalLines[level];
    m_innerCircleLine = source.m_innerCircleLine;
    m_outerCircleLine = source.m_outerCircleLine;
    m_name = source.m_name;
    return *this;
}

bool CWindroseProperties::HasSameLooks(const CWindroseProperties& other) const
{
    // All four levels count, drawn or not: two roses with m_cardinalLevels 0 that differ only in
    // the line of level 3 are not the same.
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        if (m_cardinalLines[level] != other.m_cardinalLines[level])
            return false;
    }
    // The radii and the custom line length are doubles compared exactly, with no tolerance, so 0.1
    // + 0.2 would differ from 0.3.
    return m_innerRadius == other.m_innerRadius && m_outerRadius == other.m_outerRadius
        && m_lineReach == other.m_lineReach && m_customLineLength == other.m_customLineLength
        && m_cardinalLevels == other.m_cardinalLevels && m_sweepAngle == other.m_sweepAngle
        && m_innerCircleLine == other.m_innerCircleLine && m_outerCircleLine == other.m_outerCircleLine;
}

bool CWindroseProperties::operator==(const CWindroseProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name;
}

// Unlike a usual +, this changes the left operand; a caller that still needs the record as it was
// must clone it first.
CWindroseProperties& CWindroseProperties::operator+(const CWindroseProperties& other)
{
    MergeMainFlag(FLAG_INNER_RADIUS, m_innerRadius, other.m_innerRadius);
    MergeMainFlag(FLAG_OUTER_RADIUS, m_outerRadius, other.m_outerRadius);
    MergeMainFlag(FLAG_LINE_REACH, m_lineReach, other.m_lineReach);
    MergeMainFlag(FLAG_CUSTOM_LINE_LENGTH, m_customLineLength, other.m_customLineLength);
    MergeMainFlag(FLAG_CARDINAL_LEVELS, m_cardinalLevels, other.m_cardinalLevels);
    MergeMainFlag(FLAG_SWEEP_ANGLE, m_sweepAngle, other.m_sweepAngle);
    m_name = m_name + other.m_name;
    for (int level = 0; level < LEVEL_COUNT; ++level)
        m_cardinalLines[level] = m_cardinalLines[level] + other.m_cardinalLines[level];
    m_innerCircleLine = m_innerCircleLine + other.m_innerCircleLine;
    m_outerCircleLine = m_outerCircleLine + other.m_outerCircleLine;
    return *this;
}

void CWindroseProperties::ResetFlags()
{
    // The base call does not reach the outlines, so flags that a merge cleared in them need the
    // calls below.
    CItemProperties::ResetFlags();
    for (CPropertyOutline& line : m_cardinalLines)
        line.ResetFlags();  // with its texture
    m_innerCircleLine.ResetFlags();
    m_outerCircleLine.ResetFlags();
}

bool CWindroseProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CWindroseProperties* windrose = AsOwnKind<CWindroseProperties>(other);
    if (windrose == nullptr || !IsNameDifferent(*windrose))
        return false;
    return HasSameLooks(*windrose);
}

CPropertyOutline CWindroseProperties::GetCardinalLineProperties(int level) const
{
    // The [] of std::array does no bounds check, so a level of -1 or 4 must be stopped here.
    if (level < 0 || level >= LEVEL_COUNT)
        return CPropertyOutline();
    return m_cardinalLines[level];
}

void CWindroseProperties::SetCardinalLineProperties(int level, const CPropertyOutline& line)
{
    if (level < 0 || level >= LEVEL_COUNT)
        return;
    // No main flag bit stands for a line, so m_flags is left alone, unlike in the setters of the
    // six values.
    m_cardinalLines[level] = line;
}

void CWindroseProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::WindroseInnerCircle, m_innerRadius);
    ArchiveValue(ar, XMLAttributeVLT::WindroseOuterCircle, m_outerRadius);
    ArchiveEnum(ar, XMLAttributeVLT::WindroseLineReach, m_lineReach, WINDROSE_LINE_REACH_MAP_EDGE);
    ArchiveValue(ar, XMLAttributeVLT::WindroseCustomLineLength, m_customLineLength);
    // The loop below goes through all four outlines whatever this number says, so the layout of
    // the group does not depend on it.
    ArchiveValue(ar, XMLAttributeVLT::Level, m_cardinalLevels);
    ArchiveValue(ar, XMLAttributeVLT::SweepAngle, m_sweepAngle);
    // Six groups of one name: their order is the only link to their outlines.
    for (CPropertyOutline& line : m_cardinalLines)
        line.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_innerCircleLine.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outerCircleLine.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
