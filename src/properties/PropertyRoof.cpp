/*
 * Copies, merges, compares and archives the roof settings, with one bit of m_flags for each value.
 * Set and Serialize change values without raising bits, so a later assignment passes those values
 * on only if their bits were already set.
 */
#include "properties/PropertyRoof.h"

#include "properties/PropertyArchive.h"

CPropertyRoof& CPropertyRoof::operator=(const CPropertyRoof& source)
{
    // Clear bits arrive along with set ones. Source flags 0x9 bring show and size; the other four
    // values stay, so the two roofs can still be unequal after the assignment.
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_SHADE, m_shade, source.m_shade);
    CopyFlagged(source.m_flags, FLAG_SIZE, m_size, source.m_size);
    CopyFlagged(source.m_flags, FLAG_SHADE_ANGLE, m_shadeAngle, source.m_shadeAngle);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    CopyFlagged(source.m_flags, FLAG_TYPE, m_type, source.m_type);
    return *this;
}

CPropertyRoof& CPropertyRoof::operator+(const CPropertyRoof& other)
{
    // Starting from 0x3F, a partner that differs in size and type leaves 0x17. The left roof
    // itself loses the bits, so merge into a copy if its flags are still needed.
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_SHADE, m_shade, other.m_shade);
    MergeFlag(m_flags, FLAG_SIZE, m_size, other.m_size);
    MergeFlag(m_flags, FLAG_SHADE_ANGLE, m_shadeAngle, other.m_shadeAngle);
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    MergeFlag(m_flags, FLAG_TYPE, m_type, other.m_type);
    return *this;
}

bool CPropertyRoof::operator==(const CPropertyRoof& other) const
{
    // Two roofs that look alike are still unequal when a setter has raised a bit in only one of
    // them.
    return m_show == other.m_show && m_shade == other.m_shade && m_size == other.m_size
        && m_shadeAngle == other.m_shadeAngle && IsSameRGB(m_color, other.m_color) && m_type == other.m_type
        && m_flags == other.m_flags;
}

void CPropertyRoof::Set(bool show, Gdiplus::Color color, int size, bool shade, LightSourceAngle shadeAngle,
    RoofType type)
{
    m_show = show;
    m_color = color;
    m_size = size;
    m_shade = shade;
    m_shadeAngle = shadeAngle;
    m_type = type;
}

void CPropertyRoof::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    // The version numbers are ignored: the layout is the same for every file version.
    ar.StartPropertyGroup(PROPGROUP_ROOF);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::AddShowShade, m_shade);
    ArchiveEnum(ar, XMLAttributeVLT::ShadeAngle, m_shadeAngle);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveEnum(ar, XMLAttributeVLT::Type, m_type);
    ar.EndPropertyGroup();
}
