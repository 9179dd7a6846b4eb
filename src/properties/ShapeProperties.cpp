/*
 * Implements the property record of shapes as a name, a fill, a texture and an outline. The record
 * works by delegation: each operation is passed to these parts, which apply their own flag words.
 * A merge followed by an assignment therefore carries over the values the merged shapes share and
 * leaves the others alone in the target.
 */
#include "properties/ShapeProperties.h"

#include "archive/Defaults.h"
#include "properties/PropertyArchive.h"

CShapeProperties::CShapeProperties() : CItemProperties(ITEM_SHAPE)
{
    SetProperties(CDefaults());
}

void CShapeProperties::SetProperties(CDefaults d)
{
    m_name.Set(wxString());
    // The outline is always shown.
    m_outline.Set(true, d.shapeOutlineSize, d.shapeOutlineStyle, d.shapeOutlineColor, d.shapeOutlineOpacity,
        wxString(), wxString());
    // Wrap and blend mode are fixed here, not taken from the defaults, and the angle comes from a
    // default that is not specific to shapes.
    m_texture.Set(d.shapeTextureShow, d.shapeTextureScale, d.shapeTextureOpacity, d.shapeTextureName,
        d.shapeTextureCategory, d.shapeTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.shapeFillShow, d.shapeFillOpacity, d.shapeFillColor, d.shapeFillStyle);
}

CItemProperties* CShapeProperties::Clone() const
{
    return CloneRecord(*this);
}

void CShapeProperties::SetProperties(const CItemProperties* other)
{
    // A record that is not a shape leaves this one unchanged, and the caller gets no sign of it.
    if (const CShapeProperties* shape = AsOwnKind<CShapeProperties>(other))
        *this = *shape;
}

CShapeProperties& CShapeProperties::operator=(const CShapeProperties& source)
{
    // The parts are copied one by one and the main flag word is not among them, so the target
    // keeps its own.
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_outline = source.m_outline;
    return *this;
}

bool CShapeProperties::HasSameLooks(const CShapeProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_outline == other.m_outline;
}

bool CShapeProperties::operator==(const CShapeProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CShapeProperties& CShapeProperties::operator+(const CShapeProperties& other)
{
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_outline = m_outline + other.m_outline;
    return *this;
}

void CShapeProperties::ResetFlags()
{
    // Each part holds its own flag word, so resetting the base alone would leave bits cleared by a
    // merge in the fill, texture and outline.
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_outline.ResetFlags();  // with its texture
}

bool CShapeProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CShapeProperties* shape = AsOwnKind<CShapeProperties>(other);
    if (shape == nullptr || !IsNameDifferent(*shape))
        return false;
    return HasSameLooks(*shape);
}

void CShapeProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    // Fill, outline, texture is the order in the file for both storing and loading; it differs
    // from the order used in the copy.
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
