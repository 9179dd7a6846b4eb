/*
 * Runs the shared steps of default setting, copy, comparison, merge, reset and storage over the
 * name, fill, texture and outline. The protected helpers leave the main flag word and light
 * blocking alone, so a derived kind that wants them handled must do so itself. Reset and storage
 * call the base first.
 */
#include "properties/FillOutlineTextureProperties.h"

#include "properties/PropertyArchive.h"

void CFillOutlineTextureProperties::SetLooks(int outlineSize, OutlineStyle outlineStyle, Gdiplus::Color outlineColor,
    int outlineOpacity, bool textureShow, int textureScale, int textureOpacity, const wxString& textureName,
    const wxString& textureCategory, Gdiplus::Color textureColor, double textureAngle, bool fillShow,
    int fillOpacity, Gdiplus::Color fillColor, OutlineStyle fillStyle)
{
    m_name.Set(wxString());
    m_outline.Set(true, outlineSize, outlineStyle, outlineColor, outlineOpacity, wxString(), wxString());
    m_texture.Set(textureShow, textureScale, textureOpacity, textureName, textureCategory, textureColor,
        textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(fillShow, fillOpacity, fillColor, fillStyle);
}

void CFillOutlineTextureProperties::CopyLooks(const CFillOutlineTextureProperties& source)
{
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_outline = source.m_outline;
}

bool CFillOutlineTextureProperties::HasSameLooks(const CFillOutlineTextureProperties& other) const
{
    // The name is left out so that IsOnlyNameDifFrom can test it separately.
    return m_texture == other.m_texture && m_fill == other.m_fill && m_outline == other.m_outline;
}

void CFillOutlineTextureProperties::MergeLooks(const CFillOutlineTextureProperties& other)
{
    // Each merged part is written back here, so this record changes while the other is only read.
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_outline = m_outline + other.m_outline;
}

bool CFillOutlineTextureProperties::IsOnlyNameDifFrom(const CFillOutlineTextureProperties& other) const
{
    // Names "A" here and "B" there with equal sub-records give true; one differing sub-record
    // gives false.
    return IsNameDifferent(other) && HasSameLooks(other);
}

void CFillOutlineTextureProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_outline.ResetFlags();  // with its texture
}

void CFillOutlineTextureProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    // Must precede the sub-records: it fills the version pair they are passed.
    CItemProperties::Serialize(ar);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
