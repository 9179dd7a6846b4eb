/*
 * Handles a stroke together with the texture it owns: copying, merging, comparing and archiving
 * each cover the stroke's own values and pass the rest on to the texture. The two keep separate
 * flag words, so no bit in the outline's m_flags speaks for a texture value.
 */
#include "properties/PropertyOutline.h"

#include "properties/PropertyArchive.h"
#include "properties/PropertySolidFill.h"

CPropertyOutline& CPropertyOutline::operator=(const CPropertyOutline& source)
{
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_SIZE, m_size, source.m_size);
    CopyFlagged(source.m_flags, FLAG_STYLE, m_style, source.m_style);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    CopyFlagged(source.m_flags, FLAG_OPACITY, m_opacity, source.m_opacity);
    // No outline bit guards this line; the texture's own flags decide which of its values arrive,
    // even when source.m_flags is 0.
    m_texture = source.m_texture;
    return *this;
}

CPropertyOutline& CPropertyOutline::operator+(const CPropertyOutline& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_SIZE, m_size, other.m_size);
    MergeFlag(m_flags, FLAG_STYLE, m_style, other.m_style);
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    MergeFlag(m_flags, FLAG_OPACITY, m_opacity, other.m_opacity);
    m_texture = m_texture + other.m_texture;
    return *this;
}

bool CPropertyOutline::operator==(const CPropertyOutline& other) const
{
    // Colours 0xFF102030 and 0x80102030 count as equal here because alpha is left out;
    // transparency is compared through m_opacity.
    return m_show == other.m_show && m_opacity == other.m_opacity && m_style == other.m_style
        && m_size == other.m_size && IsSameRGB(m_color, other.m_color) && m_texture == other.m_texture
        && m_flags == other.m_flags;
}

void CPropertyOutline::Set(bool show, int size, OutlineStyle style, Gdiplus::Color color, int opacity,
    const wxString& textureName, const wxString& category)
{
    m_show = show;
    m_size = size;
    m_style = style;
    m_color = color;
    m_opacity = opacity;
    m_texture.Set(false, 100, 100, textureName, category, Gdiplus::Color(0x00000000U), 0.0, false,
        BLEND_MODE_ADDITIVE);
}

Gdiplus::Color CPropertyOutline::GetColorWithAlpha() const
{
    // The stored colour stays as it is; the opacity goes into the returned colour only.
    return ColorWithOpacity(m_color, m_opacity);
}

void CPropertyOutline::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    ar.StartPropertyGroup(PROPGROUP_OUTLINE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveEnum(ar, XMLAttributeVLT::OutlineStyle, m_style);
    // Only the texture receives the version numbers. Its group has to come before EndPropertyGroup
    // to stay nested inside the outline's.
    m_texture.Serialize(ar, fileVersionMajor, fileVersionMinor);
    ar.EndPropertyGroup();
}
