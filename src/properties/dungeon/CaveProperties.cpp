/*
 * Loads, copies, merges, compares and stores the settings of one cave. Plain values such as the
 * opacity are governed by bits of m_flags, while the name, fill, texture, strokes and outline keep
 * flag words of their own and receive the same operation in turn. A flag bit says that its value
 * counts: the assignment skips values whose bit is clear, and a merge over a selection works on
 * the same bits. A new field therefore has to be added to the defaults, the copy, the comparison,
 * the merge and Serialize together.
 */
#include "properties/dungeon/CaveProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CCaveProperties::CCaveProperties() : CItemProperties(ITEM_CAVE)
{
    SetProperties(CDefaults::Shared());
}

// Writes the fields directly instead of going through the guarded copy, so a default arrives even
// where the flag bit of its value is clear.
void CCaveProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(d.caveName);
    m_mergeWalls = d.caveMergeWalls;
    m_opacity = d.caveOpacity;
    m_outline.Set(d.caveOutlineShow, d.caveOutlineSize, d.caveOutlineStyle, d.caveOutlineColor, d.caveOutlineOpacity,
        wxString(), wxString());
    // The angle is the general textureAngle default, which corridors, doors and paths load too;
    // the other texture defaults belong to caves alone.
    m_texture.Set(d.caveTextureShow, d.caveTextureScale, d.caveTextureOpacity, d.caveTextureName,
        d.caveTextureCategory, d.caveTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.caveFillShow, d.caveFillOpacity, d.caveFillColor, d.caveFillStyle);
    m_innerStroke.Set(d.caveShadowShow, d.caveShadowSize, d.caveShadowOpacity, d.caveShadowColor);
    m_outerStroke.Set(d.caveShadow2Show, d.caveShadow2Size, d.caveShadow2Opacity, d.caveShadow2Color);
}

CItemProperties* CCaveProperties::Clone() const
{
    return CloneRecord(*this);
}

void CCaveProperties::SetProperties(const CItemProperties* other)
{
    // The cast result is null for a record of another kind, and this record then stays untouched,
    // its flags included.
    if (const CCaveProperties* cave = AsOwnKind<CCaveProperties>(other))
        *this = *cave;
}

CCaveProperties& CCaveProperties::operator=(const CCaveProperties& source)
{
    // Taking the flag word first leaves both records with the same bits for the guarded copies.
    // With source flags 0x2, m_mergeWalls is taken over, m_opacity keeps its old value and bit 0x4
    // ends up clear here.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_MERGE_WALLS, m_mergeWalls, source.m_mergeWalls);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_innerStroke = source.m_innerStroke;
    m_outerStroke = source.m_outerStroke;
    m_outline = source.m_outline;
    return *this;
}

bool CCaveProperties::HasSameLooks(const CCaveProperties& other) const
{
    return m_opacity == other.m_opacity && m_mergeWalls == other.m_mergeWalls && m_fill == other.m_fill
        && m_texture == other.m_texture && m_innerStroke == other.m_innerStroke
        && m_outerStroke == other.m_outerStroke && m_outline == other.m_outline;
}

bool CCaveProperties::operator==(const CCaveProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

// Changes the left record itself and returns it, unlike a usual plus, so a caller that needs the
// original must merge into a clone.
CCaveProperties& CCaveProperties::operator+(const CCaveProperties& other)
{
    MergeMainFlag(FLAG_MERGE_WALLS, m_mergeWalls, other.m_mergeWalls);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_innerStroke = m_innerStroke + other.m_innerStroke;
    m_outerStroke = m_outerStroke + other.m_outerStroke;
    m_outline = m_outline + other.m_outline;
    return *this;
}

void CCaveProperties::ResetFlags()
{
    // The base call covers the main and name words only. A sub-record missing from this list would
    // keep bits cleared earlier, and later guarded copies would go on skipping those values.
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_innerStroke.ResetFlags();
    m_outerStroke.ResetFlags();
    m_outline.ResetFlags();  // with its texture
}

bool CCaveProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CCaveProperties* cave = AsOwnKind<CCaveProperties>(other);
    if (cave == nullptr || !IsNameDifferent(*cave))
        return false;
    // The flag words must match as well: records with equal values but flags 0x2 and 0x6 do not
    // count as differing in name only.
    return HasSameLooks(*cave) && m_flags == cave->m_flags;
}

void CCaveProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::MergeWalls, m_mergeWalls);
    // A 0.26 file gives false, so its opacity is not read; a 0.27 file gives true.
    const bool hasOpacity = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 27);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity, hasOpacity);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_innerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outerStroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
