/*
 * Holds the settings of a landmass: one opacity value guarded by a bit in the main flag word, and
 * sub-records that guard their own settings. Assignment, comparison and merging treat the opacity
 * first or alongside and hand the rest to the sub-records. Because there is an own value,
 * assignment takes over the main flag word as well.
 */
#include "properties/overland/LandmassProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLandmassProperties::CLandmassProperties() : CItemProperties(ITEM_LANDMASS)
{
    SetProperties(CDefaults::Shared());
}

void CLandmassProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    // Written without raising FLAG_OPACITY. In a record whose bit is clear, the new opacity is
    // therefore not passed on by a later assignment until the bit is set.
    m_opacity = d.landmassOpacity;
    m_outline.Set(d.landmassOutlineShow, d.landmassOutlineSize, d.landmassOutlineStyle, d.landmassOutlineColor,
        d.landmassOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.landmassFillShow, d.landmassFillOpacity, d.landmassFillColor, OUTLINE_STYLE_SOLID);
    m_shadow.Set(d.landmassShadowShow, d.landmassShadowSize, d.landmassShadowOpacity, d.landmassShadowColor);
    m_texture.Set(d.landmassTextureShow, d.landmassTextureScale, d.landmassTextureOpacity, d.landmassTextureName,
        d.landmassTextureCategory, d.landmassTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    // The background image names the canvas image's file.
    m_image.Set(d.landmassImageShow, d.landmassImageAutoFit, d.imageName, d.imageExt, d.landmassImageScale,
        d.landmassImageOpacity, d.landmassImageXOffset, d.landmassImageYOffset);
}

CItemProperties* CLandmassProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLandmassProperties::SetProperties(const CItemProperties* other)
{
    if (const CLandmassProperties* landmass = AsOwnKind<CLandmassProperties>(other))
        *this = *landmass;
}

CLandmassProperties& CLandmassProperties::operator=(const CLandmassProperties& source)
{
    // If the source holds opacity 40 with its bit clear and this record holds 100, the 100 stays,
    // but the bit is clear here afterwards.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_shadow = source.m_shadow;
    m_texture = source.m_texture;
    m_image = source.m_image;
    m_name = source.m_name;
    return *this;
}

bool CLandmassProperties::HasSameLooks(const CLandmassProperties& other) const
{
    return m_opacity == other.m_opacity && m_outline == other.m_outline && m_fill == other.m_fill
        && m_shadow == other.m_shadow && m_texture == other.m_texture && m_image == other.m_image;
}

bool CLandmassProperties::operator==(const CLandmassProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name;
}

CLandmassProperties& CLandmassProperties::operator+(const CLandmassProperties& other)
{
    // Opacity is the one value merged through the main flag word; the parts below merge under
    // their own words. The left record is changed and returned.
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    m_name = m_name + other.m_name;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_shadow = m_shadow + other.m_shadow;
    m_texture = m_texture + other.m_texture;
    m_image = m_image + other.m_image;
    return *this;
}

void CLandmassProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_fill.ResetFlags();
    m_shadow.ResetFlags();
    m_texture.ResetFlags();
    m_image.ResetFlags();
}

bool CLandmassProperties::IsOnlyNameDif(CLandmassProperties other) const
{
    // The parameter is filled by the memberwise copy constructor, so the comparison sees all the
    // sender's values, including those whose bits are clear. The guarded assignment would not give
    // such a full copy.
    return IsNameDifferent(other) && HasSameLooks(other);
}

void CLandmassProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // The inner stroke goes before the fill here, unlike in the other methods. Bringing the two
    // into the same order would break the reading of existing files.
    m_shadow.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_image.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
