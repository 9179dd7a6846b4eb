/*
 * Loads, copies, merges, compares and stores the settings of one corridor, including a complete
 * wall record nested inside it. The main flag word guards the width, wall merging, opacity and
 * light blocking, while the name, fill, texture, strokes and walls are passed each operation and
 * apply their own flag words. Two booleans, m_uniformSize and m_bShowSize, have no flag bit, so
 * the copy takes them unconditionally and the merge combines them with a logical and. Neither of
 * them is stored by Serialize.
 */
#include "properties/dungeon/CorridorProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CCorridorProperties::CCorridorProperties() : CItemProperties(ITEM_CORRIDOR)
{
    SetProperties(CDefaults::Shared());
}

void CCorridorProperties::SetProperties(const CDefaults& d)
{
    m_bShowSize = false;
    m_size = d.corridorSize;
    m_name.Set(d.corridorName);
    m_mergeWalls = d.corridorMergeWalls;
    m_opacity = d.corridorOpacity;
    m_uniformSize = false;
    // The walls get the corridor's own wall width plus the whole defaults object, since they are a
    // full record with more settings than a width.
    m_walls.Set(d.corridorWallSize, d);
    m_texture.Set(d.corridorTextureShow, d.corridorTextureScale, d.corridorTextureOpacity, d.corridorTextureName,
        d.corridorTextureCategory, d.corridorTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.corridorFillShow, d.corridorFillOpacity, d.corridorFillColor, d.corridorFillStyle);
    m_innerStroke.Set(d.corridorShadowShow, d.corridorShadowSize, d.corridorShadowOpacity, d.corridorShadowColor);
    m_outerStroke.Set(d.corridorShadow2Show, d.corridorShadow2Size, d.corridorShadow2Opacity, d.corridorShadow2Color);
}

CItemProperties* CCorridorProperties::Clone() const
{
    return CloneRecord(*this);
}

void CCorridorProperties::SetProperties(const CItemProperties* other)
{
    if (const CCorridorProperties* corridor = AsOwnKind<CCorridorProperties>(other))
        *this = *corridor;
}

// Guarded copy: with source flags 0x5 the width and opacity are taken over, while m_mergeWalls
// keeps its old value. The flag word itself is replaced in full.
CCorridorProperties& CCorridorProperties::operator=(const CCorridorProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_MERGE_WALLS, m_mergeWalls, source.m_mergeWalls);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyLightBlocking(source);
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_innerStroke = source.m_innerStroke;
    m_outerStroke = source.m_outerStroke;
    m_walls = source.m_walls;  // under the walls' own flag words
    // These two are copied even from a record whose flag word is zero, because no bit can mark
    // them as not counting.
    m_uniformSize = source.m_uniformSize;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

// Holds the part of the comparison that operator== and IsOnlyNameDif share. Uniform size stays out
// so that two corridors differing in name and in that state still pass as differing in name only.
bool CCorridorProperties::HasSameLooks(const CCorridorProperties& other) const
{
    return m_size == other.m_size && m_opacity == other.m_opacity && m_mergeWalls == other.m_mergeWalls
        && m_fill == other.m_fill && m_texture == other.m_texture && m_innerStroke == other.m_innerStroke
        && m_outerStroke == other.m_outerStroke && m_walls == other.m_walls;
}

bool CCorridorProperties::operator==(const CCorridorProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other) && m_uniformSize == other.m_uniformSize
        && m_lightBlocking == other.m_lightBlocking
        && m_bShowSize == other.m_bShowSize;
}

CCorridorProperties& CCorridorProperties::operator+(const CCorridorProperties& other)
{
    // One width stands for every item only where it does for each, and shows only where it
    // shows for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    // Once false, the result stays false through the rest of a selection: merging true, false and
    // true gives false in whatever order the records come.
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_MERGE_WALLS, m_mergeWalls, other.m_mergeWalls);
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_innerStroke = m_innerStroke + other.m_innerStroke;
    m_outerStroke = m_outerStroke + other.m_outerStroke;
    m_walls = m_walls + other.m_walls;
    return *this;
}

void CCorridorProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_innerStroke.ResetFlags();
    m_outerStroke.ResetFlags();
    m_walls.ResetFlags();
}

void CCorridorProperties::ClearSizeFlags()
{
    // The cast widens the bit before it is inverted, giving 0xFFFFFFFFFFFFFFFE. Inverting the
    // 32-bit constant first would give 0x00000000FFFFFFFE and also clear the bits above the lower
    // 32 of a wider flag word. Flags 0x7 become 0x6, after which a copy from this record leaves
    // the target's width alone.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CCorridorProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CCorridorProperties* corridor = AsOwnKind<CCorridorProperties>(other);
    // The null test has to come first, as the name test dereferences the pointer.
    if (corridor == nullptr || !IsNameDifferent(*corridor))
        return false;
    return m_lightBlocking == corridor->m_lightBlocking && HasSameLooks(*corridor) && m_flags == corridor->m_flags;
}

void CCorridorProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::MergeWalls, m_mergeWalls);
    // The opacity is skipped when a 0.26 file is loaded and read from 0.27 on; width and wall
    // merging have no such condition.
    const bool hasOpacity = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 27);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity, hasOpacity);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_innerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // Runs before the corridor's group is closed, so the wall group is nested inside it.
    m_walls.Serialize(ar);  // its own group, taking the archive's file version itself
    ar.EndPropertyGroup();
}
