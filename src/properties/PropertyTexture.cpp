/*
 * Carries a texture's values between records, selections and files under one flag word. Assignment
 * takes the values whose bits are set in the source, the merge clears bits where two textures
 * differ, and Set fills in values without marking them. Serialize leaves the flag word out of the
 * file and uses the file version to decide which of the later values are present.
 */
#include "properties/PropertyTexture.h"

#include "properties/PropertyArchive.h"

CPropertyTexture& CPropertyTexture::operator=(const CPropertyTexture& source)
{
    // Replaced before the values and regardless of them: where a source bit is clear, the target
    // ends with that bit clear but with its old value.
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_WRAP, m_wrap, source.m_wrap);
    CopyFlagged(source.m_flags, FLAG_SCALE, m_scale, source.m_scale);
    CopyFlagged(source.m_flags, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyFlagged(source.m_flags, FLAG_CATEGORY, m_category, source.m_category);
    CopyFlagged(source.m_flags, FLAG_TEXTURE_NAME, m_textureName, source.m_textureName);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    CopyFlagged(source.m_flags, FLAG_ANGLE, m_angle, source.m_angle);
    CopyFlagged(source.m_flags, FLAG_BLEND_MODE, m_blendMode, source.m_blendMode);
    return *this;
}

// The left operand itself becomes the merge result, so merge into a copy if the original is still
// needed.
CPropertyTexture& CPropertyTexture::operator+(const CPropertyTexture& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_WRAP, m_wrap, other.m_wrap);
    MergeFlag(m_flags, FLAG_SCALE, m_scale, other.m_scale);
    MergeFlag(m_flags, FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeFlag(m_flags, FLAG_CATEGORY, m_category, other.m_category);
    MergeFlag(m_flags, FLAG_TEXTURE_NAME, m_textureName, other.m_textureName);
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    MergeFlag(m_flags, FLAG_ANGLE, m_angle, other.m_angle);
    MergeFlag(m_flags, FLAG_BLEND_MODE, m_blendMode, other.m_blendMode);
    return *this;
}

bool CPropertyTexture::operator==(const CPropertyTexture& other) const
{
    // The flag words count too, so two textures with identical values differ if one has lost a bit
    // in a merge.
    return m_textureName == other.m_textureName && m_category == other.m_category && m_show == other.m_show
        && m_scale == other.m_scale && m_opacity == other.m_opacity && IsSameRGB(m_color, other.m_color)
        && m_flags == other.m_flags && m_angle == other.m_angle && m_wrap == other.m_wrap
        && m_blendMode == other.m_blendMode;
}

void CPropertyTexture::Set(bool show, int scale, int opacity, const wxString& textureName, const wxString& category,
    Gdiplus::Color color, double angle, bool wrap, BlendMode blendMode)
{
    m_show = show;
    m_scale = scale;
    m_opacity = opacity;
    m_textureName = textureName;
    m_category = category;
    m_color = color;
    m_angle = angle;
    m_wrap = wrap;
    m_blendMode = blendMode;
}

void CPropertyTexture::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    // The two limits are separate: a file of version 0.21 has the wrap value but no blend mode.
    const bool hasWrap = IsFileVersionAtLeast(fileVersionMajor, fileVersionMinor, 20);
    const bool hasBlendMode = IsFileVersionAtLeast(fileVersionMajor, fileVersionMinor, 22);

    ar.StartPropertyGroup(PROPGROUP_TEXTURE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Scale, m_scale);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    // Category and name share one attribute and are told apart by index, category 0 and name 1.
    // Swapping the indexes would exchange the two strings in existing files.
    ArchiveString(ar, XMLAttributeVLT::Text, m_category, 0);
    ArchiveString(ar, XMLAttributeVLT::Text, m_textureName, 1);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveValue(ar, XMLAttributeVLT::Angle, m_angle);
    ArchiveValue(ar, XMLAttributeVLT::TextureWrap, m_wrap, hasWrap);
    ArchiveEnum(ar, XMLAttributeVLT::ColorBlendMode, m_blendMode, BLEND_MODE_ADDITIVE, hasBlendMode);
    // Set explicitly so that a record loaded over earlier contents does not keep their blend mode.
    // The storing test keeps a save from changing the record.
    if (!ar.IsStoring() && !hasBlendMode)
        m_blendMode = BLEND_MODE_ADDITIVE;
    ar.EndPropertyGroup();
}
