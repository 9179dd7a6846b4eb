/*
 * Holds the look of a boundary as outline, fill, shadow and texture beside the name kept in the
 * base class. Defaults, copying, merging, flag reset and storage go through these four parts in
 * turn, so a new part must be added to each of them and to HasSameSubRecords. Both equality and
 * the name-only test rest on that helper.
 */
#include "properties/overland/BoundaryProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CBoundaryProperties::CBoundaryProperties() : CItemProperties(ITEM_BOUNDARY)
{
    SetProperties(CDefaults::Shared());
}

void CBoundaryProperties::SetProperties(const CDefaults& d)
{
    // Applying the defaults also empties the name, so a caller that wants to keep it must save it
    // first.
    m_name.Set(wxString());
    // A boundary line is always shown by default: show is not a defaults value.
    m_outline.Set(true, d.boundaryOutlineSize, d.boundaryOutlineStyle, d.boundaryOutlineColor,
        d.boundaryOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.boundaryFillShow, d.boundaryFillOpacity, d.boundaryFillColor, OUTLINE_STYLE_SOLID);
    m_shadow.Set(d.boundaryShadowShow, d.boundaryShadowSize, d.boundaryShadowOpacity, d.boundaryShadowColor);
    m_texture.Set(d.boundaryTextureShow, d.boundaryTextureScale, d.boundaryTextureOpacity, d.boundaryTextureName,
        d.boundaryTextureCategory, d.boundaryTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CBoundaryProperties::Clone() const
{
    return CloneRecord(*this);
}

void CBoundaryProperties::SetProperties(const CItemProperties* other)
{
    if (const CBoundaryProperties* boundary = AsOwnKind<CBoundaryProperties>(other))
        *this = *boundary;
}

CBoundaryProperties& CBoundaryProperties::operator=(const CBoundaryProperties& source)
{
    // The name is copied along with the four parts, but the main flag word is not: the target
    // keeps its own.
    m_name = source.m_name;
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_shadow = source.m_shadow;
    m_texture = source.m_texture;
    return *this;
}

// Leaves the name out so that operator== can add a test for equal names and IsOnlyNameDif one for
// different names.
bool CBoundaryProperties::HasSameSubRecords(const CBoundaryProperties& other) const
{
    return m_outline == other.m_outline && m_fill == other.m_fill && m_shadow == other.m_shadow
        && m_texture == other.m_texture;
}

bool CBoundaryProperties::operator==(const CBoundaryProperties& other) const
{
    return HasSameSubRecords(other) && m_name == other.m_name;
}

// Merges into the left operand and returns it, so a + b changes a. Work on a copy if the original
// values are still needed.
CBoundaryProperties& CBoundaryProperties::operator+(const CBoundaryProperties& other)
{
    m_name = m_name + other.m_name;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_shadow = m_shadow + other.m_shadow;
    m_texture = m_texture + other.m_texture;
    return *this;
}

void CBoundaryProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_fill.ResetFlags();
    m_shadow.ResetFlags();
    // The boundary's own texture, separate from the one inside the outline, so it needs its own
    // reset.
    m_texture.ResetFlags();
}

bool CBoundaryProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CBoundaryProperties* boundary = AsOwnKind<CBoundaryProperties>(other);
    // Another kind gives null and stops here before the pointer is used. Two wholly equal records
    // answer false, because the names must differ; the guideline record has no such condition.
    return boundary != nullptr && IsNameDifferent(*boundary) && HasSameSubRecords(*boundary);
}

void CBoundaryProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_shadow.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
