#include "properties/dungeon/PoolProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

namespace {
// The shore edge's fixed values: an outline edge of level 3 in black, neither offset nor scaled,
// drawn with a solid outline of size 2.
constexpr int SHORE_EDGE_LEVEL = 3;
constexpr int SHORE_EDGE_OFFSET = 0;
constexpr int SHORE_EDGE_SCALE = 100;
constexpr unsigned int SHORE_EDGE_COLOR = 0xFF000000U;
constexpr int SHORE_EDGE_OUTLINE_SIZE = 2;
constexpr int SHORE_EDGE_OUTLINE_OPACITY = 100;
}  // namespace

CPoolProperties::CPoolProperties() : CItemProperties(ITEM_POOL)
{
    SetProperties(CDefaults::Shared());
}

void CPoolProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(d.poolName);
    m_walls.Set(d.poolWallSize, d);
    m_shoreEdge.Set(d.poolEdgeShow, EDGE_TYPE_OUTLINE, SHORE_EDGE_LEVEL, d.poolEdgeReach, SHORE_EDGE_OFFSET,
        SHORE_EDGE_SCALE, Gdiplus::Color(SHORE_EDGE_COLOR), false, false, wxString(), wxString(),
        SHORE_EDGE_OUTLINE_SIZE, OUTLINE_STYLE_SOLID, SHORE_EDGE_OUTLINE_OPACITY);
    m_texture.Set(d.poolTextureShow, d.poolTextureScale, d.poolTextureOpacity, d.poolTextureName,
        d.poolTextureCategory, d.poolTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.poolFillShow, d.poolFillOpacity, d.poolFillColor, d.poolFillStyle);
    m_softEdge.Set(d.poolSoftEdgeShow, d.poolSoftEdgeSpread);
}

CItemProperties* CPoolProperties::Clone() const
{
    return CloneRecord(*this);
}

void CPoolProperties::SetProperties(const CItemProperties* other)
{
    if (const CPoolProperties* pool = AsOwnKind<CPoolProperties>(other))
        *this = *pool;
}

CPoolProperties& CPoolProperties::operator=(const CPoolProperties& source)
{
    m_name = source.m_name;
    m_shoreEdge = source.m_shoreEdge;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_walls = source.m_walls;  // under the walls' own flag words
    m_softEdge = source.m_softEdge;
    return *this;
}

bool CPoolProperties::HasSameLooks(const CPoolProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_walls == other.m_walls
        && m_softEdge == other.m_softEdge && m_shoreEdge == other.m_shoreEdge;
}

bool CPoolProperties::operator==(const CPoolProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

bool CPoolProperties::operator!=(const CPoolProperties& other) const
{
    return !(*this == other);
}

CPoolProperties& CPoolProperties::operator+(const CPoolProperties& other)
{
    m_name = m_name + other.m_name;
    m_shoreEdge = m_shoreEdge + other.m_shoreEdge;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_walls = m_walls + other.m_walls;
    m_softEdge = m_softEdge + other.m_softEdge;
    return *this;
}

void CPoolProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_shoreEdge.ResetFlags();  // its own flag word only
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_softEdge.ResetFlags();
    m_walls.ResetFlags();
}

bool CPoolProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CPoolProperties* pool = AsOwnKind<CPoolProperties>(other);
    if (pool == nullptr || !IsNameDifferent(*pool))
        return false;
    return HasSameLooks(*pool);
}

void CPoolProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    m_shoreEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_walls.Serialize(ar);  // its own group, taking the archive's file version itself
    if (ar.IsStoring() || IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 19))
        m_softEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
