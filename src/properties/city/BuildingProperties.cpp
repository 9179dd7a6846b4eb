/*
 * Fills, copies, compares, merges and stores the settings of a building. The fill, textures,
 * outline and roof carry out their own share of each operation under their own flag words, so the
 * methods here deal with the main values and hand the rest on. Assignment takes over flagged
 * values, == and IsOnlyNameDif share HasSameLooks, and operator+ folds a second building into this
 * one. A new field needs a line in each of these and in Serialize, whose order is the order in the
 * file.
 */
#include "properties/city/BuildingProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CBuildingProperties::CBuildingProperties() : CItemProperties(ITEM_BUILDING)
{
    SetProperties(CDefaults::Shared());
}

void CBuildingProperties::SetProperties(const CDefaults& defaults)
{
    // Applying defaults to a building that already has a name empties its text; the city wall and
    // wall tower versions leave the name alone.
    m_name.Set(wxString());
    m_size = defaults.buildingSize;
    m_fill.Set(
        defaults.buildingFillShow, defaults.buildingFillOpacity, defaults.buildingFillColor, OUTLINE_STYLE_SOLID);
    // Both textures take the same building texture defaults.
    for (CPropertyTexture* texture : {&m_outerTexture, &m_innerTexture}) {
        // The loop runs over addresses, so Set changes the members themselves and not copies. The
        // angle is the default shared with the other city records, and the blend mode is fixed
        // here.
        texture->Set(defaults.buildingTextureShow, defaults.buildingTextureScale, defaults.buildingTextureOpacity,
            defaults.buildingTextureName, defaults.buildingTextureCategory, defaults.buildingTextureColor,
            defaults.textureAngle, false, BLEND_MODE_ADDITIVE);
    }
    m_outline.Set(defaults.buildingOutlineShow, defaults.buildingOutlineSize, defaults.buildingOutlineStyle,
        defaults.buildingOutlineColor, defaults.buildingOutlineOpacity, wxString(), wxString());
    m_roof.Set(defaults.buildingRoofShow, defaults.buildingRoofColor, defaults.buildingRoofSize,
        defaults.buildingRoofShade, defaults.buildingRoofShadeAngle, defaults.buildingRoofType);
}

CItemProperties* CBuildingProperties::Clone() const
{
    return CloneRecord(*this);
}

void CBuildingProperties::SetProperties(const CItemProperties* other)
{
    if (const CBuildingProperties* building = AsOwnKind<CBuildingProperties>(other))
        *this = *building;
}

CBuildingProperties& CBuildingProperties::operator=(const CBuildingProperties& source)
{
    // The flag word is taken over whole even where a value is not. With bit 0x1 clear in the
    // source, a target of size 10 assigned from size 20 keeps 10 and ends with the bit clear, so
    // the two can still compare unequal.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    m_fill = source.m_fill;
    m_outerTexture = source.m_outerTexture;
    m_innerTexture = source.m_innerTexture;
    m_outline = source.m_outline;
    m_roof = source.m_roof;
    m_name = source.m_name;
    CopyLightBlocking(source);
    return *this;
}

bool CBuildingProperties::HasSameLooks(const CBuildingProperties& other) const
{
    return m_size == other.m_size && m_fill == other.m_fill && m_outerTexture == other.m_outerTexture
        && m_innerTexture == other.m_innerTexture && m_outline == other.m_outline && m_roof == other.m_roof
        && m_lightBlocking == other.m_lightBlocking;
}

bool CBuildingProperties::operator==(const CBuildingProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name && m_flags == other.m_flags;
}

CBuildingProperties& CBuildingProperties::operator+(const CBuildingProperties& other)
{
    // The merge changes the left operand and returns it: a + b alters a, and a + b + c folds both
    // into a.
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_outerTexture = m_outerTexture + other.m_outerTexture;
    m_innerTexture = m_innerTexture + other.m_innerTexture;
    m_outline = m_outline + other.m_outline;
    m_roof = m_roof + other.m_roof;
    return *this;
}

void CBuildingProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outerTexture.ResetFlags();
    m_innerTexture.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_roof.ResetFlags();
}

void CBuildingProperties::ClearSizeFlags()
{
    // Widening before the complement gives the mask 0xFFFFFFFFFFFFFFFE. Complementing the 32-bit
    // constant first would give 0xFFFFFFFE, which also clears every bit above bit 31.
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE);
}

bool CBuildingProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CBuildingProperties* building = AsOwnKind<CBuildingProperties>(other);
    if (building == nullptr || !IsNameDifferent(*building))
        return false;
    return HasSameLooks(*building);
}

void CBuildingProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    // The size and the inner texture came with 0.23; older files go on with the fill.
    const bool hasInner = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 23);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size, hasInner);
    // Storing writes this texture whatever version the record carries. Reading a 0.22 file skips
    // it, so the record keeps the texture it had, the building defaults if it is new.
    if (ar.IsStoring() || hasInner)
        m_innerTexture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outerTexture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_roof.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
