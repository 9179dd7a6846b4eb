/*
 * Fills, copies, compares, merges and stores the settings of a city wall. Width and colour are
 * guarded by bits of the main flag word, while the texture, roof and two edges guard their own
 * values. The uniform size mark stands outside the flags: it is copied, compared and merged, but
 * not stored. Clone, comparison and merging serve single records and multi-selections alike, and
 * Serialize uses one sequence for both reading and writing.
 */
#include "properties/city/CityWallProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CCityWallProperties::CCityWallProperties() : CItemProperties(ITEM_CITY_WALL)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

void CCityWallProperties::SetProperties(const CDefaults& d)
{
    m_uniformSize = false;
    m_size = d.cityWallSize;
    m_color = d.cityWallColor;
    m_texture.Set(d.cityWallTextureShow, d.cityWallTextureScale, d.cityWallTextureOpacity, d.cityWallTextureName,
        d.cityWallTextureCategory, d.cityWallTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_roof.Set(d.cityWallRoofShow, d.cityWallRoofColor, d.cityWallRoofSize, d.cityWallRoofShade,
        d.cityWallRoofShadeAngle, ROOF_TYPE_SIMPLE_HIP);

    // In the defaults the WallEdge values belong to the inner edge and the WallEdge2 values to the
    // outer one. Each edge takes its texture as a finished object, so a local one is filled first
    // and then handed to Set.
    CPropertyTexture innerTexture;
    innerTexture.Set(d.cityWallWallEdgeTextureShow, d.cityWallWallEdgeTextureScale, d.cityWallWallEdgeTextureOpacity,
        d.cityWallWallEdgeTextureName, d.cityWallWallEdgeTextureCategory, d.cityWallWallEdgeTextureColor,
        d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_innerEdge.Set(d.cityWallWallEdgeShow, d.cityWallWallEdgeSize, d.cityWallWallEdgeStyle, d.cityWallWallEdgeColor,
        innerTexture, d.cityWallWallEdgeShowOutline, d.cityWallWallEdgeOutlineColor);

    CPropertyTexture outerTexture;
    outerTexture.Set(d.cityWallWallEdge2TextureShow, d.cityWallWallEdge2TextureScale,
        d.cityWallWallEdge2TextureOpacity, d.cityWallWallEdge2TextureName, d.cityWallWallEdge2TextureCategory,
        d.cityWallWallEdge2TextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_outerEdge.Set(d.cityWallWallEdge2Show, d.cityWallWallEdge2Size, d.cityWallWallEdge2Style,
        d.cityWallWallEdge2Color, outerTexture, d.cityWallWallEdge2ShowOutline, d.cityWallWallEdge2OutlineColor);
}

CItemProperties* CCityWallProperties::Clone() const
{
    return CloneRecord(*this);
}

void CCityWallProperties::SetProperties(const CItemProperties* other)
{
    // A record of another kind leaves this one untouched, and the caller gets no sign of it.
    if (const CCityWallProperties* wall = AsOwnKind<CCityWallProperties>(other))
        *this = *wall;
}

CCityWallProperties& CCityWallProperties::operator=(const CCityWallProperties& source)
{
    m_flags = source.m_flags;
    // The guard works per value: if the source has flags 0x2, the target takes its colour but
    // keeps its own width, and IsEditingAllowed(0x1) is false on it afterwards.
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    m_texture = source.m_texture;
    m_roof = source.m_roof;
    m_innerEdge = source.m_innerEdge;
    m_outerEdge = source.m_outerEdge;
    m_name = source.m_name;
    CopyLightBlocking(source);
    m_uniformSize = source.m_uniformSize;
    return *this;
}

bool CCityWallProperties::HasSameLooks(const CCityWallProperties& other) const
{
    // Uniform size counts as a look although it is not stored, so a wall marked uniform and read
    // back into a new record compares unequal until the mark is set again.
    return m_size == other.m_size && IsSameRGB(m_color, other.m_color) && m_texture == other.m_texture
        && m_roof == other.m_roof && m_innerEdge == other.m_innerEdge && m_outerEdge == other.m_outerEdge
        && m_lightBlocking == other.m_lightBlocking && m_uniformSize == other.m_uniformSize;
}

bool CCityWallProperties::operator==(const CCityWallProperties& other) const
{
    // The main flag word is tested here and not in HasSameLooks, so that IsOnlyNameDif can accept
    // two walls whose flags differ.
    return HasSameLooks(other) && m_name == other.m_name && m_flags == other.m_flags;
}

CCityWallProperties& CCityWallProperties::operator+(const CCityWallProperties& other)
{
    // One width stands for every item only where it does for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_texture = m_texture + other.m_texture;
    m_roof = m_roof + other.m_roof;
    m_innerEdge = m_innerEdge + other.m_innerEdge;
    m_outerEdge = m_outerEdge + other.m_outerEdge;
    return *this;
}

void CCityWallProperties::ResetFlags()
{
    // The base call covers the main word and the name; the sub-records hold words of their own, so
    // one left out here would keep the flags of an earlier merge.
    CItemProperties::ResetFlags();
    m_texture.ResetFlags();
    m_roof.ResetFlags();
    m_innerEdge.ResetFlags();  // its own word only
    m_outerEdge.ResetFlags();
}

void CCityWallProperties::ClearSizeFlags()
{
    // Flags 0x3 become 0x2: the colour can still be edited and copied, the width cannot. The size
    // flags inside the roof and edges are not touched.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CCityWallProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CCityWallProperties* wall = AsOwnKind<CCityWallProperties>(other);
    if (wall == nullptr || !IsNameDifferent(*wall))
        return false;
    return HasSameLooks(*wall);
}

void CCityWallProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_roof.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // Two groups of one name: the first is the inner edge, the second the outer.
    m_innerEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // Position alone tells the two edges apart, so swapping these calls would exchange them in
    // files already stored.
    m_outerEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
