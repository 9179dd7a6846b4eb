/*
 * Fills, copies, compares, merges and stores the settings of a wall tower, which starts out with
 * the looks of a city wall. Its two main bits are the reverse of the wall's: 0x1 is the colour and
 * 0x2 the size, so masks must not be passed from one class to the other. The roof, texture and
 * edge handle their own values and flag words. The comparison helper includes the main flag word,
 * which makes IsOnlyNameDif stricter here than for walls and buildings.
 */
#include "properties/city/WallTowerProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CWallTowerProperties::CWallTowerProperties() : CItemProperties(ITEM_WALL_TOWER)
{
    SetProperties(CDefaults::Shared());
}

void CWallTowerProperties::SetProperties(const CDefaults& d)
{
    m_color = d.cityWallColor;
    // Width, colour, roof and texture come from the same defaults as the wall's, so changing a
    // city wall default changes new towers too.
    m_size = d.cityWallSize;
    m_roof.Set(d.cityWallRoofShow, d.cityWallRoofColor, d.cityWallRoofSize, d.cityWallRoofShade,
        d.cityWallRoofShadeAngle, ROOF_TYPE_SIMPLE_HIP);
    m_texture.Set(d.cityWallTextureShow, d.cityWallTextureScale, d.cityWallTextureOpacity, d.cityWallTextureName,
        d.cityWallTextureCategory, d.cityWallTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    // The tower's single edge is built from the WallEdge2 values, the ones the city wall uses for
    // its outer edge.
    CPropertyTexture edgeTexture;
    edgeTexture.Set(d.cityWallWallEdge2TextureShow, d.cityWallWallEdge2TextureScale,
        d.cityWallWallEdge2TextureOpacity, d.cityWallWallEdge2TextureName, d.cityWallWallEdge2TextureCategory,
        d.cityWallWallEdge2TextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_wallEdge.Set(d.cityWallWallEdge2Show, d.cityWallWallEdge2Size, d.cityWallWallEdge2Style,
        d.cityWallWallEdge2Color, edgeTexture, d.cityWallWallEdge2ShowOutline, d.cityWallWallEdge2OutlineColor);
}

CItemProperties* CWallTowerProperties::Clone() const
{
    return CloneRecord(*this);
}

void CWallTowerProperties::SetProperties(const CItemProperties* other)
{
    if (const CWallTowerProperties* tower = AsOwnKind<CWallTowerProperties>(other))
        *this = *tower;
}

CWallTowerProperties& CWallTowerProperties::operator=(const CWallTowerProperties& source)
{
    // Light blocking is not copied as a value here, unlike in the wall and building records.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    m_roof = source.m_roof;
    m_texture = source.m_texture;
    m_wallEdge = source.m_wallEdge;
    m_name = source.m_name;
    return *this;
}

bool CWallTowerProperties::HasSameLooks(const CWallTowerProperties& other) const
{
    // With flags 0x3 in one tower and 0x1 in the other, the result is false even if all values
    // agree, and so IsOnlyNameDif is false as well.
    return IsSameRGB(m_color, other.m_color) && m_size == other.m_size && m_roof == other.m_roof
        && m_texture == other.m_texture && m_wallEdge == other.m_wallEdge && m_flags == other.m_flags;
}

bool CWallTowerProperties::operator==(const CWallTowerProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name;
}

bool CWallTowerProperties::operator!=(const CWallTowerProperties& other) const
{
    return !(*this == other);
}

CWallTowerProperties& CWallTowerProperties::operator+(const CWallTowerProperties& other)
{
    // Like the other records, this changes the left operand, so a caller that needs the first
    // tower unchanged has to merge into a copy.
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    m_name = m_name + other.m_name;
    m_texture = m_texture + other.m_texture;
    m_roof = m_roof + other.m_roof;
    m_wallEdge = m_wallEdge + other.m_wallEdge;
    return *this;
}

void CWallTowerProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_roof.ResetFlags();
    m_texture.ResetFlags();
    m_wallEdge.ResetFlags();  // its own word only
}

bool CWallTowerProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CWallTowerProperties* tower = AsOwnKind<CWallTowerProperties>(other);
    // The null test has to come first, since the name comparison dereferences the record.
    if (tower == nullptr || !IsNameDifferent(*tower))
        return false;
    return HasSameLooks(*tower);
}

void CWallTowerProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    // The reverse of the city wall's order.
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    // The base part and all values must stay between the start and end of the group, and reading
    // relies on the same sequence as writing.
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_roof.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_wallEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
