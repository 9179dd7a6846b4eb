/*
 * Loads, copies, merges, compares and stores the settings of one path. The width is the one value
 * guarded by a bit of the main flag word here; the name, fill, outline, texture and soft edge keep
 * their own flag words and are handed each operation in turn. m_uniformSize tells whether one
 * width holds for the whole path and has no bit, so it is copied whatever the flags say and is not
 * written by Serialize.
 */
#include "properties/dungeon/PathProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CPathProperties::CPathProperties() : CItemProperties(ITEM_PATH)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

void CPathProperties::SetProperties(const CDefaults& defaults)
{
    m_size = defaults.pathSize;
    // Paths start with an empty name, where caves, corridors, doors and lights take theirs from
    // the defaults.
    m_name.Set(wxString());
    m_uniformSize = false;
    // Unlike the cave and door outlines, this one also takes a texture name and category from the
    // defaults.
    m_outline.Set(defaults.pathOutlineShow, defaults.pathOutlineSize, defaults.pathOutlineStyle,
        defaults.pathOutlineColor, defaults.pathOutlineOpacity, defaults.pathOutlineTextureName,
        defaults.pathOutlineTextureCategory);
    m_texture.Set(defaults.pathTextureShow, defaults.pathTextureScale, defaults.pathTextureOpacity,
        defaults.pathTextureName, defaults.pathTextureCategory, defaults.pathTextureColor, defaults.textureAngle,
        false, BLEND_MODE_ADDITIVE);
    m_fill.Set(defaults.pathFillShow, defaults.pathFillOpacity, defaults.pathFillColor, defaults.pathFillStyle);
    m_softEdge.Set(defaults.pathSoftEdgeShow, defaults.pathSoftEdgeSpread);
}

CItemProperties* CPathProperties::Clone() const
{
    return CloneRecord(*this);
}

void CPathProperties::SetProperties(const CItemProperties* other)
{
    // Another kind of record gives null here and leaves the path unchanged.
    if (const CPathProperties* path = AsOwnKind<CPathProperties>(other))
        *this = *path;
}

CPathProperties& CPathProperties::operator=(const CPathProperties& source)
{
    m_flags = source.m_flags;
    // If the source's size bit is clear, the old width stays, although m_uniformSize below is
    // still taken from the source. The two can then come from different records.
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    m_fill = source.m_fill;
    m_outline = source.m_outline;
    m_texture = source.m_texture;
    m_softEdge = source.m_softEdge;
    m_name = source.m_name;
    m_uniformSize = source.m_uniformSize;
    return *this;
}

bool CPathProperties::HasSameLooks(const CPathProperties& other) const
{
    // m_uniformSize is left out on purpose of the shared comparison: operator== adds it, while
    // IsOnlyNameDif ignores it.
    return m_fill == other.m_fill && m_outline == other.m_outline && m_texture == other.m_texture
        && m_softEdge == other.m_softEdge && m_size == other.m_size;
}

bool CPathProperties::operator==(const CPathProperties& other) const
{
    return HasSameLooks(other) && m_uniformSize == other.m_uniformSize && m_name == other.m_name;
}

// Merges into this record and returns it. A path of varying width makes m_uniformSize false for
// the whole selection, and later records cannot set it again.
CPathProperties& CPathProperties::operator+(const CPathProperties& other)
{
    // One width stands for every item only where it does for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_outline = m_outline + other.m_outline;
    m_texture = m_texture + other.m_texture;
    m_softEdge = m_softEdge + other.m_softEdge;
    return *this;
}

void CPathProperties::ResetFlags()
{
    // Covers the main word, and with it the size bit that ClearSizeFlags removes, so a reset
    // undoes that call.
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_texture.ResetFlags();
    m_softEdge.ResetFlags();
}

void CPathProperties::ClearSizeFlags()
{
    // Widening before the inversion keeps the upper half of the mask set; without the cast, bits
    // above the lower 32 of a wider flag word would be lost too. The width itself is kept, but a
    // copy from this record no longer passes it on.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CPathProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CPathProperties* path = AsOwnKind<CPathProperties>(other);
    if (path == nullptr || !IsNameDifferent(*path))
        return false;
    // Equal looks are not enough: if one record had its size bit cleared and the other did not,
    // the result is false.
    return HasSameLooks(*path) && m_flags == path->m_flags;
}

// Everything between the start and end calls lands in one group, so an early return in between
// would leave the group open. The width is read from files of any version, and the sub-records
// receive the version numbers to decide for themselves.
void CPathProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_softEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
