/*
 * Loads, copies, merges, compares and stores the settings of one light source. Apart from the name
 * there are no sub-records, so nearly all state sits in plain values guarded by bits of the main
 * flag word. The setters in the class raise the bit along with the value, which is what lets a
 * later assignment carry that value to another record.
 */
#include "properties/dungeon/LightSourceProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLightSourceProperties::CLightSourceProperties() : CItemProperties(ITEM_LIGHT_SOURCE)
{
    SetProperties(CDefaults::Shared());
}

void CLightSourceProperties::SetProperties(const CDefaults& defaults)
{
    // Assigns the members rather than calling the setters, because each setter would also raise
    // its flag bit and this method must leave the flags alone.
    m_name.Set(defaults.lightName);
    m_color = defaults.lightColor;
    // The names differ between the two sides: intensity comes from the opacity default, spread
    // from the first size and beam width from the second.
    m_intensity = defaults.lightOpacity;
    m_spread = defaults.lightSize;
    m_beamWidth = defaults.lightSize2;
    m_rotation = defaults.lightRotation;
    m_angle = defaults.lightAngle;
}

CItemProperties* CLightSourceProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLightSourceProperties::SetProperties(const CItemProperties* other)
{
    // For a record of another kind the cast gives null and nothing is changed.
    if (const CLightSourceProperties* light = AsOwnKind<CLightSourceProperties>(other))
        *this = *light;
}

CLightSourceProperties& CLightSourceProperties::operator=(const CLightSourceProperties& source)
{
    m_name = source.m_name;
    // Bits are replaced, not added. After a copy from a record with flags 0xC, only colour and
    // intensity have been taken over, and the bits of the other values are clear here.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_INTENSITY, m_intensity, source.m_intensity);
    CopyIfFlagged(source, FLAG_SPREAD, m_spread, source.m_spread);
    CopyIfFlagged(source, FLAG_BEAM_WIDTH, m_beamWidth, source.m_beamWidth);
    CopyIfFlagged(source, FLAG_ROTATION, m_rotation, source.m_rotation);
    CopyIfFlagged(source, FLAG_ANGLE, m_angle, source.m_angle);
    return *this;
}

bool CLightSourceProperties::HasSameValues(const CLightSourceProperties& other) const
{
    // The colour is compared by its red, green and blue parts, so two colours that differ in alpha
    // alone count as equal.
    return m_intensity == other.m_intensity && m_spread == other.m_spread && m_beamWidth == other.m_beamWidth
        && m_rotation == other.m_rotation && m_angle == other.m_angle && IsSameRGB(m_color, other.m_color);
}

bool CLightSourceProperties::operator==(const CLightSourceProperties& other) const
{
    return m_name == other.m_name && HasSameValues(other);
}

CLightSourceProperties& CLightSourceProperties::operator+(const CLightSourceProperties& other)
{
    m_name = m_name + other.m_name;
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_INTENSITY, m_intensity, other.m_intensity);
    MergeMainFlag(FLAG_SPREAD, m_spread, other.m_spread);
    MergeMainFlag(FLAG_BEAM_WIDTH, m_beamWidth, other.m_beamWidth);
    MergeMainFlag(FLAG_ROTATION, m_rotation, other.m_rotation);
    MergeMainFlag(FLAG_ANGLE, m_angle, other.m_angle);
    return *this;
}

void CLightSourceProperties::ResetFlags()
{
    // The base covers the main and name words, which are all the flag words this record has; a
    // sub-record added later would need its own reset here.
    CItemProperties::ResetFlags();
}

bool CLightSourceProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CLightSourceProperties* light = AsOwnKind<CLightSourceProperties>(other);
    // The order matters: a null pointer ends the expression before either of the following calls
    // dereferences it.
    return light != nullptr && IsNameDifferent(*light) && HasSameValues(*light);
}

void CLightSourceProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    // Intensity is stored under the opacity attribute, so renaming the member must not change the
    // attribute.
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_intensity);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_spread);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_beamWidth);
    ArchiveValue(ar, XMLAttributeVLT::Rotation, m_rotation);
    ArchiveValue(ar, XMLAttributeVLT::Angle, m_angle);
    ar.EndPropertyGroup();
}
