/*
 * Hands the work on outline, texture and fill to the base class's looks methods, and adds what is
 * particular to shapes: their defaults and the check that another record is of the same kind.
 */
#include "properties/annotation/ShapeProperties.h"

#include "archive/settings/Defaults.h"

CShapeProperties::CShapeProperties() : CFillOutlineTextureProperties(ITEM_SHAPE)
{
    SetProperties(CDefaults::Shared());
}

void CShapeProperties::SetProperties(const CDefaults& d)
{
    // The arguments run outline, texture, fill. The texture angle comes from the shared
    // textureAngle, not from a default of the shapes alone.
    SetLooks(d.shapeOutlineSize, d.shapeOutlineStyle, d.shapeOutlineColor, d.shapeOutlineOpacity, d.shapeTextureShow,
        d.shapeTextureScale, d.shapeTextureOpacity, d.shapeTextureName, d.shapeTextureCategory, d.shapeTextureColor,
        d.textureAngle, d.shapeFillShow, d.shapeFillOpacity, d.shapeFillColor, d.shapeFillStyle);
}

CItemProperties* CShapeProperties::Clone() const
{
    return CloneRecord(*this);
}

void CShapeProperties::SetProperties(const CItemProperties* other)
{
    if (const CShapeProperties* source = AsOwnKind<CShapeProperties>(other))
        *this = *source;
}

CShapeProperties& CShapeProperties::operator=(const CShapeProperties& source)
{
    CopyLooks(source);
    return *this;
}

bool CShapeProperties::operator==(const CShapeProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CShapeProperties& CShapeProperties::operator+(const CShapeProperties& other)
{
    MergeLooks(other);
    return *this;
}

bool CShapeProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CShapeProperties* source = AsOwnKind<CShapeProperties>(other);
    // The null test has to come first, since a record of another kind arrives here as null.
    return source != nullptr && IsOnlyNameDifFrom(*source);
}
