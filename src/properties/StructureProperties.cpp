/*
 * Implements the property record of structures by passing each operation on to the name, fill,
 * texture and outline. Defaults fill in the values, a merge narrows the flags to what several
 * structures share, and assignment applies the result to a target. The parts do the flag checks
 * themselves, so this code mostly decides which parts take part and in what order.
 */
#include "properties/StructureProperties.h"

#include "archive/Defaults.h"
#include "properties/PropertyArchive.h"

CStructureProperties::CStructureProperties() : CItemProperties(ITEM_STRUCTURE)
{
    // Picks the overload that takes factory defaults, not the one that copies from another record.
    SetProperties(CDefaults());
}

void CStructureProperties::SetProperties(CDefaults d)
{
    m_name.Set(wxString());
    // The outline is always shown.
    m_outline.Set(true, d.structureOutlineSize, d.structureOutlineStyle, d.structureOutlineColor,
        d.structureOutlineOpacity, wxString(), wxString());
    // The angle default is the general texture angle, while the other defaults used here belong to
    // structures.
    m_texture.Set(d.structureTextureShow, d.structureTextureScale, d.structureTextureOpacity, d.structureTextureName,
        d.structureTextureCategory, d.structureTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.structureFillShow, d.structureFillOpacity, d.structureFillColor, d.structureFillStyle);
}

CItemProperties* CStructureProperties::Clone() const
{
    return CloneRecord(*this);
}

void CStructureProperties::SetProperties(const CItemProperties* other)
{
    // The kind is checked before the assignment, so a mismatch leaves every part as it was.
    if (const CStructureProperties* structure = AsOwnKind<CStructureProperties>(other))
        *this = *structure;
}

CStructureProperties& CStructureProperties::operator=(const CStructureProperties& source)
{
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_outline = source.m_outline;
    return *this;
}

bool CStructureProperties::HasSameLooks(const CStructureProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_outline == other.m_outline;
}

bool CStructureProperties::operator==(const CStructureProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CStructureProperties& CStructureProperties::operator+(const CStructureProperties& other)
{
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    // Example: textures of scale 100 and 150 lose FLAG_SCALE here, and assigning the merged record
    // to a structure then leaves that structure's scale alone.
    m_texture = m_texture + other.m_texture;
    m_outline = m_outline + other.m_outline;
    return *this;
}

void CStructureProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_outline.ResetFlags();  // with its texture
}

bool CStructureProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CStructureProperties* structure = AsOwnKind<CStructureProperties>(other);
    // The null test must come first, as the name check dereferences the pointer. Equal names also
    // give false, even if everything else matches.
    if (structure == nullptr || !IsNameDifferent(*structure))
        return false;
    return HasSameLooks(*structure);
}

void CStructureProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    // Loading must follow the storing order. The version goes along because parts such as the
    // texture read different values by file age.
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
