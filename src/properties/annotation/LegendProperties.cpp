#include "properties/annotation/LegendProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLegendProperties::CLegendProperties() : CItemProperties(ITEM_LEGEND)
{
    SetProperties(CDefaults::Shared());
}

void CLegendProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(d.legendName);
    m_labelShow = d.legendShow;
    m_font.Set(d.legendFontFace, d.legendFontSize, d.legendFontBold, d.legendFontItalic, d.legendFontUnderlined,
        d.legendFontColor);
    m_fontAlignment = d.legendAlignH;
    m_fill.Set(d.legendFillShow, d.legendFillOpacity, d.legendFillColor, d.legendFillStyle);
    m_texture.Set(d.legendTextureShow, d.legendTextureScale, d.legendTextureOpacity, d.legendTextureName,
        d.legendTextureCategory, d.legendTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_border.Set(d.legendOutlineShow, d.legendOutlineSize, d.legendOutlineStyle, d.legendOutlineColor,
        d.legendOutlineOpacity, d.legendOutlineTextureName, d.legendOutlineTextureCategory);
}

CItemProperties* CLegendProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLegendProperties::SetProperties(const CItemProperties* other)
{
    if (const CLegendProperties* legend = AsOwnKind<CLegendProperties>(other))
        *this = *legend;
}

CLegendProperties& CLegendProperties::operator=(const CLegendProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_LABEL_SHOW, m_labelShow, source.m_labelShow);
    CopyIfFlagged(source, FLAG_FONT_ALIGNMENT, m_fontAlignment, source.m_fontAlignment);
    m_name = source.m_name;
    m_font = source.m_font;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_border = source.m_border;
    return *this;
}

bool CLegendProperties::HasSameLooks(const CLegendProperties& other) const
{
    return m_labelShow == other.m_labelShow && m_fontAlignment == other.m_fontAlignment && m_font == other.m_font
        && m_fill == other.m_fill && m_texture == other.m_texture && m_border == other.m_border;
}

bool CLegendProperties::operator==(const CLegendProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

bool CLegendProperties::operator!=(const CLegendProperties& other) const
{
    return !(*this == other);
}

CLegendProperties& CLegendProperties::operator+(const CLegendProperties& other)
{
    MergeMainFlag(FLAG_LABEL_SHOW, m_labelShow, other.m_labelShow);
    MergeMainFlag(FLAG_FONT_ALIGNMENT, m_fontAlignment, other.m_fontAlignment);
    m_name = m_name + other.m_name;
    m_font = m_font + other.m_font;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_border = m_border + other.m_border;
    return *this;
}

void CLegendProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_font.ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_border.ResetFlags();  // with its texture
}

bool CLegendProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CLegendProperties* legend = AsOwnKind<CLegendProperties>(other);
    if (legend == nullptr || !IsNameDifferent(*legend))
        return false;
    return HasSameLooks(*legend) && m_flags == legend->m_flags;
}

void CLegendProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_labelShow);
    ArchiveEnum(ar, XMLAttributeVLT::AlignH, m_fontAlignment, DEFAULT_FONT_ALIGNMENT);
    m_font.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_border.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
