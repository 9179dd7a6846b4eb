/*
 * Fills, copies, compares, merges and stores the wall record, both for wall items and for the
 * records that embed a wall. Defaults flow from CDefaults through Set, which takes the width
 * separately so that a holder can supply its own. HasSameLooks is the common core of equality and
 * of the name-only test, while the bits of m_flags decide which plain values a copy takes over. A
 * new value has to be added by hand to Set, the copy, HasSameLooks, the merge and Serialize, or it
 * drops out of that operation.
 */
#include "properties/dungeon/WallProperties.h"

#include <utility>

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CWallProperties::CWallProperties() : CItemProperties(ITEM_WALL)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

// Set leaves the name and the two size markers alone because embedding records call it too, so the
// full reset to defaults clears them here.
void CWallProperties::SetProperties(const CDefaults& defaults)
{
    m_bShowSize = false;
    const int width = defaults.wallSize;
    Set(width, std::move(defaults));
    m_uniformSize = false;
    m_name.Set(wxString());
}

// Outline and texture are set through positional lists. The outline gets an empty texture name and
// category, so only the wall's own texture takes names from the defaults. The angle is the general
// textureAngle shared with other kinds. Light blocking is not touched either.
void CWallProperties::Set(int width, const CDefaults& d)
{
    m_show = d.wallShow;
    m_size = width;
    m_showNotches = d.wallShowNotches;
    m_notchSize = d.wallNotchSize;
    m_notchPosition = d.wallNotchPosition;
    m_notchShape = d.wallNotchShape;
    m_outline.Set(d.wallOutlineShow, d.wallOutlineSize, d.wallOutlineStyle, d.wallOutlineColor, d.wallOutlineOpacity,
        wxString(), wxString());
    m_texture.Set(d.wallTextureShow, d.wallTextureScale, d.wallTextureOpacity, d.wallTextureName,
        d.wallTextureCategory, d.wallTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.wallFillShow, d.wallFillOpacity, d.wallFillColor, OUTLINE_STYLE_SOLID);
    m_stroke.Set(d.wallShadowShow, d.wallShadowSize, d.wallShadowOpacity, d.wallShadowColor);
}

CItemProperties* CWallProperties::Clone() const
{
    return CloneRecord(*this);
}

void CWallProperties::SetProperties(const CItemProperties* other)
{
    if (const CWallProperties* wall = AsOwnKind<CWallProperties>(other))
        *this = *wall;
}

// The whole flag word is taken over first, so afterwards the target's flags tell which values came
// from the source. Values whose bit is clear keep what the target had: a source with only 0x1 set
// passes on its width but leaves the notch size and shape as they were. The name and the
// sub-records are assigned through their own operators, outside the main bits, which is why this
// differs from the memberwise copy constructor.
CWallProperties& CWallProperties::operator=(const CWallProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SHOW, m_show, source.m_show);
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_SHOW_NOTCHES, m_showNotches, source.m_showNotches);
    CopyIfFlagged(source, FLAG_NOTCH_SIZE, m_notchSize, source.m_notchSize);
    CopyIfFlagged(source, FLAG_NOTCH_POSITION, m_notchPosition, source.m_notchPosition);
    CopyIfFlagged(source, FLAG_NOTCH_SHAPE, m_notchShape, source.m_notchShape);
    CopyLightBlocking(source);
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_outline = source.m_outline;
    m_texture = source.m_texture;
    m_stroke = source.m_stroke;
    m_uniformSize = source.m_uniformSize;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

bool CWallProperties::HasSameLooks(const CWallProperties& other) const
{
    return m_fill == other.m_fill && m_outline == other.m_outline && m_texture == other.m_texture
        && m_stroke == other.m_stroke && m_show == other.m_show && m_size == other.m_size
        && m_showNotches == other.m_showNotches && m_notchSize == other.m_notchSize
        && m_notchPosition == other.m_notchPosition && m_notchShape == other.m_notchShape;
}

// Stricter than the name-only test: two walls alike in every drawn value still differ here when
// one has a flag bit cleared or shows its size in pixels.
bool CWallProperties::operator==(const CWallProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other) && m_uniformSize == other.m_uniformSize
        && m_lightBlocking == other.m_lightBlocking && m_flags == other.m_flags
        && m_bShowSize == other.m_bShowSize;
}

// Changes this record itself, unlike a usual operator+, so a selection can be folded into one
// record item by item. The two size markers are joined with a logical and, so once one item has
// made them false no later item can set them again.
CWallProperties& CWallProperties::operator+(const CWallProperties& other)
{
    // One width stands for every item only where it does for each, and shows only where it
    // shows for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    m_name = m_name + other.m_name;
    MergeMainFlag(FLAG_SHOW, m_show, other.m_show);
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_SHOW_NOTCHES, m_showNotches, other.m_showNotches);
    MergeMainFlag(FLAG_NOTCH_SIZE, m_notchSize, other.m_notchSize);
    MergeMainFlag(FLAG_NOTCH_POSITION, m_notchPosition, other.m_notchPosition);
    MergeMainFlag(FLAG_NOTCH_SHAPE, m_notchShape, other.m_notchShape);
    MergeLightBlocking(other);
    m_fill = m_fill + other.m_fill;
    m_outline = m_outline + other.m_outline;
    m_texture = m_texture + other.m_texture;
    m_stroke = m_stroke + other.m_stroke;
    return *this;
}

void CWallProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_texture.ResetFlags();
    m_stroke.ResetFlags();
}

// The cast widens the constant before it is inverted. Inverting the 32-bit value would give
// 0xFFFFFFFE, which widens with zeros and would also wipe the upper half of the 64-bit flag word.
void CWallProperties::ClearSizeFlags()
{
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

// The null test comes first, since a record of another kind yields no pointer to compare with.
bool CWallProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CWallProperties* wall = AsOwnKind<CWallProperties>(other);
    return wall != nullptr && IsNameDifferent(*wall) && HasSameLooks(*wall);
}

// With a width of 12 and an outline size of 2 this gives 14, even while the outline is hidden.
double CWallProperties::GetTotalSize() const
{
    return static_cast<double>(m_size + m_outline.GetSize());
}

// Here the outline's own size plays no part, only whether it is shown: a width of 12 stays 12 with
// a hidden outline. The result can therefore differ from GetTotalSize for the same wall.
double CWallProperties::GetTotalSizeAutoWall() const
{
    if (!m_outline.GetShow())
        return m_size;
    // The extra width is computed in single precision (12 gives 13.800000071525574).
    const float extra = static_cast<float>(m_size) * 0.15f;
    return m_size + static_cast<double>(extra);
}

// The calls run in the stored order, for loading and storing alike, so moving one changes the file
// layout. A file of version 0.20 supplies Show but no stroke, and an older one neither; the record
// then keeps the values it held before loading. Notch position and shape fall back to the class
// defaults when the loaded number is out of range.
void CWallProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show, IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 20));
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::ShowNotches, m_showNotches);
    ArchiveValue(ar, XMLAttributeVLT::NotchSize, m_notchSize);
    ArchiveEnum(ar, XMLAttributeVLT::NotchPosition, m_notchPosition, DEFAULT_NOTCH_POSITION);
    ArchiveEnum(ar, XMLAttributeVLT::NotchShape, m_notchShape, DEFAULT_NOTCH_SHAPE);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // The stroke came with version 0.21 (always written: a stored file is of the current one).
    if (IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 21))
        m_stroke.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
