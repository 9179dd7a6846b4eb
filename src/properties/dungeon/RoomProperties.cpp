#include "properties/dungeon/RoomProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CRoomProperties::CRoomProperties() : CItemProperties(ITEM_CLOSED_AREA)
{
    SetProperties(CDefaults::Shared());
}

void CRoomProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(d.roomName);
    m_mergeWalls = d.roomMergeWalls;
    m_opacity = d.roomOpacity;
    m_walls.Set(d.roomWallSize, d);
    m_texture.Set(d.roomTextureShow, d.roomTextureScale, d.roomTextureOpacity, d.roomTextureName,
        d.roomTextureCategory, d.roomTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.roomFillShow, d.roomFillOpacity, d.roomFillColor, d.roomFillStyle);
    m_innerStroke.Set(d.roomShadowShow, d.roomShadowSize, d.roomShadowOpacity, d.roomShadowColor);
    m_outerStroke.Set(d.roomShadow2Show, d.roomShadow2Size, d.roomShadow2Opacity, d.roomShadow2Color);
}

CItemProperties* CRoomProperties::Clone() const
{
    return CloneRecord(*this);
}

void CRoomProperties::SetProperties(const CItemProperties* other)
{
    if (const CRoomProperties* room = AsOwnKind<CRoomProperties>(other))
        *this = *room;
}

CRoomProperties& CRoomProperties::operator=(const CRoomProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_MERGE_WALLS, m_mergeWalls, source.m_mergeWalls);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyLightBlocking(source);
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_innerStroke = source.m_innerStroke;
    m_outerStroke = source.m_outerStroke;
    m_walls = source.m_walls;  // under the walls' own flag words
    return *this;
}

bool CRoomProperties::HasSameLooks(const CRoomProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_mergeWalls == other.m_mergeWalls
        && m_opacity == other.m_opacity && m_innerStroke == other.m_innerStroke
        && m_outerStroke == other.m_outerStroke && m_walls == other.m_walls;
}

bool CRoomProperties::operator==(const CRoomProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other) && m_lightBlocking == other.m_lightBlocking;
}

CRoomProperties& CRoomProperties::operator+(const CRoomProperties& other)
{
    MergeMainFlag(FLAG_MERGE_WALLS, m_mergeWalls, other.m_mergeWalls);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_innerStroke = m_innerStroke + other.m_innerStroke;
    m_outerStroke = m_outerStroke + other.m_outerStroke;
    m_walls = m_walls + other.m_walls;
    return *this;
}

void CRoomProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_innerStroke.ResetFlags();
    m_outerStroke.ResetFlags();
    m_walls.ResetFlags();
}

bool CRoomProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CRoomProperties* room = AsOwnKind<CRoomProperties>(other);
    if (room == nullptr || !IsNameDifferent(*room))
        return false;
    return m_lightBlocking == room->m_lightBlocking && HasSameLooks(*room) && m_flags == room->m_flags;
}

void CRoomProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::MergeWalls, m_mergeWalls);
    const bool hasOpacity = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 27);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity, hasOpacity);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_innerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_walls.Serialize(ar);  // its own group, taking the archive's file version itself
    ar.EndPropertyGroup();
}
