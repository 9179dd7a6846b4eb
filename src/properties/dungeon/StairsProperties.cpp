#include "properties/dungeon/StairsProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

namespace {
// The arrow's fixed size, style and opacity.
constexpr int ARROW_SIZE = 2;
constexpr int ARROW_OPACITY = 100;
}  // namespace

CStairsProperties::CStairsProperties() : CItemProperties(ITEM_STAIRS)
{
    SetProperties(CDefaults::Shared());
}

void CStairsProperties::SetProperties(const CDefaults& d)
{
    m_size = d.stairsSize;
    m_landing = d.stairsLanding;
    m_treadWidth = d.stairsTreadWidth;
    m_railingWidth = d.stairsRailingWidth;
    m_railingShow = d.stairsRailingShow;
    m_staggerTexture = d.stairsStaggerTexture;
    m_invertDirection = d.stairsInvertDirection;
    m_shadowing = d.stairsShadowing;
    m_depthShading = d.stairsDepthShading;
    m_name.Set(wxString());
    m_stepOutline.Set(d.stairsOutlineShow, d.stairsOutlineSize, d.stairsOutlineStyle, d.stairsOutlineColor,
        d.stairsOutlineOpacity, wxString(), wxString());
    m_stepTexture.Set(d.stairsTextureShow, d.stairsTextureScale, d.stairsTextureOpacity, d.stairsTextureName,
        d.stairsTextureCategory, d.stairsTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_stepFill.Set(d.stairsFillShow, d.stairsFillOpacity, d.stairsFillColor, OUTLINE_STYLE_SOLID);
    m_railingFill.Set(d.stairsFill2Show, d.stairsFill2Opacity, d.stairsFill2Color, OUTLINE_STYLE_SOLID);
    m_railingTexture.Set(d.stairsTexture2Show, d.stairsTexture2Scale, d.stairsTexture2Opacity, d.stairsTexture2Name,
        d.stairsTexture2Category, d.stairsTexture2Color, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_railingOutline.Set(d.stairsOutline2Show, d.stairsOutline2Size, d.stairsOutline2Style, d.stairsOutline2Color,
        d.stairsOutline2Opacity, wxString(), wxString());
    m_arrow.Set(d.stairsOutline3Show, ARROW_SIZE, OUTLINE_STYLE_SOLID, d.stairsOutline3Color, ARROW_OPACITY,
        wxString(), wxString());
}

CItemProperties* CStairsProperties::Clone() const
{
    return CloneRecord(*this);
}

void CStairsProperties::SetProperties(const CItemProperties* other)
{
    if (const CStairsProperties* stairs = AsOwnKind<CStairsProperties>(other))
        *this = *stairs;
}

CStairsProperties& CStairsProperties::operator=(const CStairsProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_LANDING, m_landing, source.m_landing);
    CopyIfFlagged(source, FLAG_TREAD_WIDTH, m_treadWidth, source.m_treadWidth);
    CopyIfFlagged(source, FLAG_RAILING_WIDTH, m_railingWidth, source.m_railingWidth);
    CopyIfFlagged(source, FLAG_RAILING_SHOW, m_railingShow, source.m_railingShow);
    CopyIfFlagged(source, FLAG_STAGGER_TEXTURE, m_staggerTexture, source.m_staggerTexture);
    CopyIfFlagged(source, FLAG_INVERT_DIRECTION, m_invertDirection, source.m_invertDirection);
    CopyIfFlagged(source, FLAG_SHADOWING, m_shadowing, source.m_shadowing);
    CopyIfFlagged(source, FLAG_DEPTH_SHADING, m_depthShading, source.m_depthShading);
    m_name = source.m_name;
    m_stepFill = source.m_stepFill;
    m_stepOutline = source.m_stepOutline;
    m_stepTexture = source.m_stepTexture;
    m_railingFill = source.m_railingFill;
    m_railingTexture = source.m_railingTexture;
    m_railingOutline = source.m_railingOutline;
    m_arrow = source.m_arrow;
    return *this;
}

bool CStairsProperties::HasSameLooks(const CStairsProperties& other) const
{
    return m_stepFill == other.m_stepFill && m_stepOutline == other.m_stepOutline
        && m_stepTexture == other.m_stepTexture && m_size == other.m_size && m_treadWidth == other.m_treadWidth
        && m_railingWidth == other.m_railingWidth && m_landing == other.m_landing
        && m_railingShow == other.m_railingShow && m_railingFill == other.m_railingFill
        && m_railingTexture == other.m_railingTexture && m_railingOutline == other.m_railingOutline
        && m_arrow == other.m_arrow && m_staggerTexture == other.m_staggerTexture
        && m_invertDirection == other.m_invertDirection && m_shadowing == other.m_shadowing
        && m_depthShading == other.m_depthShading;
}

bool CStairsProperties::operator==(const CStairsProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CStairsProperties& CStairsProperties::operator+(const CStairsProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_TREAD_WIDTH, m_treadWidth, other.m_treadWidth);
    MergeMainFlag(FLAG_LANDING, m_landing, other.m_landing);
    MergeMainFlag(FLAG_RAILING_WIDTH, m_railingWidth, other.m_railingWidth);
    MergeMainFlag(FLAG_RAILING_SHOW, m_railingShow, other.m_railingShow);
    MergeMainFlag(FLAG_STAGGER_TEXTURE, m_staggerTexture, other.m_staggerTexture);
    MergeMainFlag(FLAG_INVERT_DIRECTION, m_invertDirection, other.m_invertDirection);
    MergeMainFlag(FLAG_SHADOWING, m_shadowing, other.m_shadowing);
    MergeMainFlag(FLAG_DEPTH_SHADING, m_depthShading, other.m_depthShading);
    m_name = m_name + other.m_name;
    m_stepFill = m_stepFill + other.m_stepFill;
    m_stepOutline = m_stepOutline + other.m_stepOutline;
    m_stepTexture = m_stepTexture + other.m_stepTexture;
    m_railingFill = m_railingFill + other.m_railingFill;
    m_railingTexture = m_railingTexture + other.m_railingTexture;
    m_railingOutline = m_railingOutline + other.m_railingOutline;
    m_arrow = m_arrow + other.m_arrow;
    return *this;
}

void CStairsProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_stepFill.ResetFlags();
    m_stepOutline.ResetFlags();  // with its texture
    m_stepTexture.ResetFlags();
    m_arrow.ResetFlags();  // with its texture
    m_railingFill.ResetFlags();
    m_railingTexture.ResetFlags();
    m_railingOutline.ResetFlags();  // with its texture
}

bool CStairsProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CStairsProperties* stairs = AsOwnKind<CStairsProperties>(other);
    if (stairs == nullptr || !IsNameDifferent(*stairs))
        return false;
    return HasSameLooks(*stairs);
}

void CStairsProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Landing, m_landing);
    ArchiveValue(ar, XMLAttributeVLT::TreadWidth, m_treadWidth);
    ArchiveValue(ar, XMLAttributeVLT::RailingWidth, m_railingWidth);
    ArchiveValue(ar, XMLAttributeVLT::RailingShow, m_railingShow);
    ArchiveValue(ar, XMLAttributeVLT::StaggerTexture, m_staggerTexture);
    ArchiveValue(ar, XMLAttributeVLT::InvertDirection, m_invertDirection);
    ArchiveValue(ar, XMLAttributeVLT::Shadowing, m_shadowing);
    ArchiveValue(ar, XMLAttributeVLT::DepthShading, m_depthShading);
    m_stepFill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_stepOutline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_stepTexture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // The arrow sits between the step texture and the railing fill.
    m_arrow.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_railingFill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_railingTexture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_railingOutline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
