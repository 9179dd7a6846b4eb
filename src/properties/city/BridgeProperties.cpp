/*
 * Keeps the look of a bridge: size, colour, planks, railing and posts, plus two textures and a
 * name. Plain values are guarded by bits of the main flag word, and the textures and the name by
 * flags of their own; m_uniformSize and m_bShowSize have no bit and are copied and merged
 * directly. A merge narrows the flags over a selection, and assigning the result passes on the
 * plain values whose bit stayed set. Both operator== and IsOnlyNameDif build on HasSameLooks.
 */
#include "properties/city/BridgeProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CBridgeProperties::CBridgeProperties() : CItemProperties(ITEM_BRIDGE)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

// Applying the defaults to a bridge in use also empties its name and switches both size options
// off; m_flags is not assigned here.
void CBridgeProperties::SetProperties(const CDefaults& defaults)
{
    m_bShowSize = false;
    m_name.Set(wxString());
    m_uniformSize = false;
    m_size = defaults.bridgeSize;
    m_shadowing = defaults.bridgeShadowing;
    m_color = defaults.bridgeColor;
    // The blend mode is fixed here rather than taken from the defaults, and both textures share
    // the one textureAngle.
    m_texture.Set(defaults.bridgeTextureShow, defaults.bridgeTextureScale, defaults.bridgeTextureOpacity,
        defaults.bridgeTextureName, defaults.bridgeTextureCategory, defaults.bridgeTextureColor, defaults.textureAngle,
        false, BLEND_MODE_ADDITIVE);
    m_planksShow = defaults.bridgePlanksShow;
    m_planksColor = defaults.bridgePlanksColor;
    m_planksWidth = defaults.bridgePlanksWidth;
    m_planksAutoWidth = defaults.bridgePlanksAutoWidth;
    m_railingShow = defaults.bridgeRailingShow;
    m_railingColor = defaults.bridgeRailingColor;
    m_railingWidth = defaults.bridgeRailingWidth;
    m_railingTexture.Set(defaults.bridgeTexture2Show, defaults.bridgeTexture2Scale, defaults.bridgeTexture2Opacity,
        defaults.bridgeTexture2Name, defaults.bridgeTexture2Category, defaults.bridgeTexture2Color,
        defaults.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_postsShow = defaults.bridgePostsShow;
    m_postsShape = defaults.bridgePostsShape;
    m_postsColor = defaults.bridgePostsColor;
    m_postsWidth = defaults.bridgePostsWidth;
    m_postsShowOutline = defaults.bridgePostsShowOutline;
    m_postsOutlineColor = defaults.bridgePostsOutlineColor;
}

CItemProperties* CBridgeProperties::Clone() const
{
    return CloneRecord(*this);
}

void CBridgeProperties::SetProperties(const CItemProperties* other)
{
    if (const CBridgeProperties* bridge = AsOwnKind<CBridgeProperties>(other))
        *this = *bridge;
}

CBridgeProperties& CBridgeProperties::operator=(const CBridgeProperties& source)
{
    // With FLAG_SIZE clear in the source, a size of 25 here stays 25 even if the source holds 40,
    // but the flag word is still the source's, so the bit is clear here afterwards.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_SHADOWING, m_shadowing, source.m_shadowing);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_PLANKS_SHOW, m_planksShow, source.m_planksShow);
    CopyIfFlagged(source, FLAG_PLANKS_COLOR, m_planksColor, source.m_planksColor);
    CopyIfFlagged(source, FLAG_PLANKS_WIDTH, m_planksWidth, source.m_planksWidth);
    CopyIfFlagged(source, FLAG_PLANKS_AUTO_WIDTH, m_planksAutoWidth, source.m_planksAutoWidth);
    CopyIfFlagged(source, FLAG_RAILING_SHOW, m_railingShow, source.m_railingShow);
    CopyIfFlagged(source, FLAG_RAILING_COLOR, m_railingColor, source.m_railingColor);
    CopyIfFlagged(source, FLAG_RAILING_WIDTH, m_railingWidth, source.m_railingWidth);
    CopyIfFlagged(source, FLAG_POSTS_SHOW, m_postsShow, source.m_postsShow);
    CopyIfFlagged(source, FLAG_POSTS_SHAPE, m_postsShape, source.m_postsShape);
    CopyIfFlagged(source, FLAG_POSTS_COLOR, m_postsColor, source.m_postsColor);
    CopyIfFlagged(source, FLAG_POSTS_WIDTH, m_postsWidth, source.m_postsWidth);
    CopyIfFlagged(source, FLAG_POSTS_SHOW_OUTLINE, m_postsShowOutline, source.m_postsShowOutline);
    CopyIfFlagged(source, FLAG_POSTS_OUTLINE_COLOR, m_postsOutlineColor, source.m_postsOutlineColor);
    // The textures and the name check their own flags, so they are assigned whatever the main flag
    // word says.
    m_texture = source.m_texture;
    m_railingTexture = source.m_railingTexture;
    m_name = source.m_name;
    m_uniformSize = source.m_uniformSize;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

// A hidden part still counts: two bridges with m_planksShow false but m_planksWidth 3 and 5 are
// different. Colours are compared without alpha, and the main flag word is not looked at.
bool CBridgeProperties::HasSameLooks(const CBridgeProperties& other) const
{
    return m_size == other.m_size && m_shadowing == other.m_shadowing && IsSameRGB(m_color, other.m_color)
        && m_texture == other.m_texture && m_planksShow == other.m_planksShow
        && IsSameRGB(m_planksColor, other.m_planksColor) && m_planksWidth == other.m_planksWidth
        && m_planksAutoWidth == other.m_planksAutoWidth && m_railingShow == other.m_railingShow
        && IsSameRGB(m_railingColor, other.m_railingColor) && m_railingWidth == other.m_railingWidth
        && m_railingTexture == other.m_railingTexture && m_postsShow == other.m_postsShow
        && m_postsShape == other.m_postsShape && IsSameRGB(m_postsColor, other.m_postsColor)
        && m_postsWidth == other.m_postsWidth && m_postsShowOutline == other.m_postsShowOutline
        && IsSameRGB(m_postsOutlineColor, other.m_postsOutlineColor);
}

// m_uniformSize and m_bShowSize are compared here but not in HasSameLooks, so two bridges that
// differ in one of them are unequal, yet IsOnlyNameDif can still answer true if their names differ
// too.
bool CBridgeProperties::operator==(const CBridgeProperties& other) const
{
    return HasSameLooks(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name
        && m_bShowSize == other.m_bShowSize;
}

CBridgeProperties& CBridgeProperties::operator+(const CBridgeProperties& other)
{
    // One width stands for every item only where it does for each, and shows only where it
    // shows for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    // Merging true, false and true in turn gives false: once one bridge says no, a later one
    // cannot turn it back on.
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_SHADOWING, m_shadowing, other.m_shadowing);
    // Colours take the RGB form of the merge, in line with IsSameRGB in HasSameLooks; a new colour
    // value needs the same pair.
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_PLANKS_SHOW, m_planksShow, other.m_planksShow);
    MergeMainFlagRGB(FLAG_PLANKS_COLOR, m_planksColor, other.m_planksColor);
    MergeMainFlag(FLAG_PLANKS_WIDTH, m_planksWidth, other.m_planksWidth);
    MergeMainFlag(FLAG_PLANKS_AUTO_WIDTH, m_planksAutoWidth, other.m_planksAutoWidth);
    MergeMainFlag(FLAG_RAILING_SHOW, m_railingShow, other.m_railingShow);
    MergeMainFlagRGB(FLAG_RAILING_COLOR, m_railingColor, other.m_railingColor);
    MergeMainFlag(FLAG_RAILING_WIDTH, m_railingWidth, other.m_railingWidth);
    MergeMainFlag(FLAG_POSTS_SHOW, m_postsShow, other.m_postsShow);
    MergeMainFlag(FLAG_POSTS_SHAPE, m_postsShape, other.m_postsShape);
    MergeMainFlagRGB(FLAG_POSTS_COLOR, m_postsColor, other.m_postsColor);
    MergeMainFlag(FLAG_POSTS_WIDTH, m_postsWidth, other.m_postsWidth);
    MergeMainFlag(FLAG_POSTS_SHOW_OUTLINE, m_postsShowOutline, other.m_postsShowOutline);
    MergeMainFlagRGB(FLAG_POSTS_OUTLINE_COLOR, m_postsOutlineColor, other.m_postsOutlineColor);
    m_name = m_name + other.m_name;
    m_texture = m_texture + other.m_texture;
    m_railingTexture = m_railingTexture + other.m_railingTexture;
    return *this;
}

void CBridgeProperties::ResetFlags()
{
    // The base call does not reach the two textures, which keep flag words of their own.
    CItemProperties::ResetFlags();
    m_texture.ResetFlags();
    m_railingTexture.ResetFlags();
}

// With the size bit gone, assigning this record to another bridge leaves that bridge's size as it
// was.
void CBridgeProperties::ClearSizeFlags()
{
    // The bit is widened before it is inverted. Inverted as a 32-bit number, 0x4 would give
    // 0xFFFFFFFB, and widening that afterwards fills the upper half with zeros, which would clear
    // any flags above bit 31 as well.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CBridgeProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CBridgeProperties* bridge = AsOwnKind<CBridgeProperties>(other);
    if (bridge == nullptr || !IsNameDifferent(*bridge))
        return false;
    return HasSameLooks(*bridge);
}

void CBridgeProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Shadowing, m_shadowing);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    // The order of these calls is the stored format and differs from the field order used in the
    // methods above: both width values come before the colour.
    ArchiveValue(ar, XMLAttributeVLT::PlanksShow, m_planksShow);
    ArchiveValue(ar, XMLAttributeVLT::PlanksWidth, m_planksWidth);
    ArchiveValue(ar, XMLAttributeVLT::PlanksAutoWidth, m_planksAutoWidth);
    ArchiveValue(ar, XMLAttributeVLT::PlanksColor, m_planksColor);
    // The two railing element names are crossed relative to their values; stored files rely on
    // it, and reading goes by position.
    ArchiveValue(ar, XMLAttributeVLT::RailingWidth, m_railingShow);
    // For a shown railing of width 4, the 4 is stored under RailingShow and the true under
    // RailingWidth.
    ArchiveValue(ar, XMLAttributeVLT::RailingShow, m_railingWidth);
    ArchiveValue(ar, XMLAttributeVLT::RailingColor, m_railingColor);
    ArchiveValue(ar, XMLAttributeVLT::PostsShow, m_postsShow);
    // A loaded shape outside the enumeration's range becomes the square one.
    ArchiveEnum(ar, XMLAttributeVLT::PostsShape, m_postsShape, BRIDGE_POST_SHAPE_SQUARE);
    ArchiveValue(ar, XMLAttributeVLT::PostsColor, m_postsColor);
    ArchiveValue(ar, XMLAttributeVLT::PostsWidth, m_postsWidth);
    ArchiveValue(ar, XMLAttributeVLT::PostsShowOutline, m_postsShowOutline);
    ArchiveValue(ar, XMLAttributeVLT::PostsOutlineColor, m_postsOutlineColor);
    // The railing's texture has to stay second: with the two calls swapped, stored files would
    // load each texture into the other's place.
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_railingTexture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
