#include "properties/annotation/LabelProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLabelProperties::CLabelProperties() : CItemProperties(ITEM_LABEL)
{
    SetProperties(CDefaults::Shared());
}

void CLabelProperties::SetProperties(const CDefaults& d)
{
    m_stroke.Set(d.labelShadowShow, d.labelShadowSize, d.labelShadowOpacity, d.labelShadowColor);
    m_textOutline.Set(d.labelOutlineShow, d.labelOutlineSize, d.labelOutlineStyle, d.labelOutlineColor,
        d.labelOutlineOpacity, wxString(), wxString());
    m_font.Set(d.labelFontFace, d.labelFontSize, d.labelFontBold, d.labelFontItalic, d.labelFontUnderlined,
        d.labelFontColor);
    m_fontColorShow = d.labelShow;
    m_opacity = d.labelOpacity;
    m_alignment = d.labelAlignH;
    m_pathPosition = d.labelAlignV;
    m_backgroundShape = d.labelBackgroundShape;
    m_backgroundFill.Set(d.labelFillShow, d.labelFillOpacity, d.labelFillColor, OUTLINE_STYLE_SOLID);
    m_backgroundOutline.Set(d.labelOutline2Show, d.labelOutline2Size, d.labelOutline2Style, d.labelOutline2Color,
        d.labelOutline2Opacity, wxString(), wxString());
}

CItemProperties* CLabelProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLabelProperties::SetProperties(const CItemProperties* other)
{
    if (const CLabelProperties* label = AsOwnKind<CLabelProperties>(other))
        *this = *label;
}

CLabelProperties& CLabelProperties::operator=(const CLabelProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_FONT_COLOR_SHOW, m_fontColorShow, source.m_fontColorShow);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyIfFlagged(source, FLAG_ALIGNMENT, m_alignment, source.m_alignment);
    CopyIfFlagged(source, FLAG_PATH_POSITION, m_pathPosition, source.m_pathPosition);
    CopyIfFlagged(source, FLAG_BACKGROUND_SHAPE, m_backgroundShape, source.m_backgroundShape);
    m_stroke = source.m_stroke;
    m_textOutline = source.m_textOutline;
    m_font = source.m_font;
    m_backgroundFill = source.m_backgroundFill;
    m_backgroundOutline = source.m_backgroundOutline;
    return *this;
}

bool CLabelProperties::operator==(const CLabelProperties& other) const
{
    return m_stroke == other.m_stroke && m_textOutline == other.m_textOutline && m_font == other.m_font
        && m_fontColorShow == other.m_fontColorShow && m_opacity == other.m_opacity
        && m_alignment == other.m_alignment && m_pathPosition == other.m_pathPosition
        && m_backgroundShape == other.m_backgroundShape && m_backgroundFill == other.m_backgroundFill
        && m_backgroundOutline == other.m_backgroundOutline && m_flags == other.m_flags;
}

CLabelProperties& CLabelProperties::operator+(const CLabelProperties& other)
{
    MergeMainFlag(FLAG_FONT_COLOR_SHOW, m_fontColorShow, other.m_fontColorShow);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_ALIGNMENT, m_alignment, other.m_alignment);
    MergeMainFlag(FLAG_PATH_POSITION, m_pathPosition, other.m_pathPosition);
    MergeMainFlag(FLAG_BACKGROUND_SHAPE, m_backgroundShape, other.m_backgroundShape);
    m_stroke = m_stroke + other.m_stroke;
    m_textOutline = m_textOutline + other.m_textOutline;
    m_font = m_font + other.m_font;
    m_backgroundFill = m_backgroundFill + other.m_backgroundFill;
    m_backgroundOutline = m_backgroundOutline + other.m_backgroundOutline;
    return *this;
}

void CLabelProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_stroke.ResetFlags();
    m_textOutline.ResetFlags();  // with its texture
    m_font.ResetFlags();
    m_backgroundFill.ResetFlags();
    m_backgroundOutline.ResetFlags();  // with its texture
}

void CLabelProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveEnum(ar, XMLAttributeVLT::AlignH, m_alignment, DEFAULT_ALIGNMENT);
    ArchiveEnum(ar, XMLAttributeVLT::AlignV, m_pathPosition, DEFAULT_PATH_POSITION);
    const bool hasBackground = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 26);
    ArchiveEnum(ar, XMLAttributeVLT::BackgroundShape, m_backgroundShape, DEFAULT_BACKGROUND_SHAPE, hasBackground);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_fontColorShow,
        IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 27));
    m_font.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_textOutline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_stroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    if (ar.IsStoring() || hasBackground) {
        m_backgroundFill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
        // A second "OutlineProp" group; reading is positional.
        m_backgroundOutline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    }
    ar.EndPropertyGroup();
}

bool CLabelProperties::IsEditPropertyDifference(const CLabelProperties& other) const
{
    return m_fontColorShow != other.m_fontColorShow || m_opacity != other.m_opacity ||
           m_font.GetSize() != other.m_font.GetSize() || m_textOutline.GetSize() != other.m_textOutline.GetSize() ||
           m_textOutline.GetOpacity() != other.m_textOutline.GetOpacity() ||
           m_stroke.GetSize() != other.m_stroke.GetSize() || m_stroke.GetOpacity() != other.m_stroke.GetOpacity() ||
           m_backgroundFill.GetOpacity() != other.m_backgroundFill.GetOpacity() ||
           m_backgroundOutline.GetSize() != other.m_backgroundOutline.GetSize();
}
