/*
 * Gives the structure record its defaults and its value semantics, nearly all by handing the work
 * to the shared fill, outline and texture base. The constructor loads the shared factory defaults.
 * The polymorphic entry points first narrow the other record with AsOwnKind and go on only when it
 * is a structure, so a mismatched kind changes nothing and compares as false.
 */
#include "properties/dungeon/StructureProperties.h"

#include "archive/settings/Defaults.h"

CStructureProperties::CStructureProperties() : CFillOutlineTextureProperties(ITEM_STRUCTURE)
{
    SetProperties(CDefaults::Shared());
}

void CStructureProperties::SetProperties(const CDefaults& d)
{
    // The arguments are positional: outline, then texture, then fill. Neighbours often share a
    // type, so a swapped pair would still compile. The angle is the general textureAngle, not a
    // structure value.
    SetLooks(d.structureOutlineSize, d.structureOutlineStyle, d.structureOutlineColor, d.structureOutlineOpacity, d.structureTextureShow,
        d.structureTextureScale, d.structureTextureOpacity, d.structureTextureName, d.structureTextureCategory, d.structureTextureColor,
        d.textureAngle, d.structureFillShow, d.structureFillOpacity, d.structureFillColor, d.structureFillStyle);
}

CItemProperties* CStructureProperties::Clone() const
{
    return CloneRecord(*this);
}

void CStructureProperties::SetProperties(const CItemProperties* other)
{
    if (const CStructureProperties* source = AsOwnKind<CStructureProperties>(other))
        *this = *source;
}

CStructureProperties& CStructureProperties::operator=(const CStructureProperties& source)
{
    CopyLooks(source);
    return *this;
}

bool CStructureProperties::operator==(const CStructureProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CStructureProperties& CStructureProperties::operator+(const CStructureProperties& other)
{
    MergeLooks(other);
    return *this;
}

bool CStructureProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CStructureProperties* source = AsOwnKind<CStructureProperties>(other);
    return source != nullptr && IsOnlyNameDifFrom(*source);
}
