/*
 * Holds the settings of water as a name and four sub-records, and carries out each whole-record
 * operation by repeating it on those parts. The class adds no values, so its methods do not touch
 * the main flag word themselves and leave it to the base class. A sub-record added here has to
 * join the defaults, assignment, comparison, merge, flag reset and archive routines alike.
 */
#include "properties/overland/LakeProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLakeProperties::CLakeProperties() : CItemProperties(ITEM_WATER)
{
    SetProperties(CDefaults::Shared());
}

void CLakeProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    m_shoreEdge.Set(d.lakeEdgeShow, d.lakeEdgeType, d.lakeEdgeLevel, d.lakeEdgeReach, d.lakeEdgeOffset,
        d.lakeEdgeScale, d.lakeEdgeColor, d.lakeEdgeLineFade, d.lakeEdgeProgDash, d.lakeEdgeImageName,
        d.lakeEdgeImageCategory, d.lakeEdgeOutlineSize, d.lakeEdgeOutlineStyle, d.lakeEdgeOutlineOpacity);
    m_outline.Set(d.lakeOutlineShow, d.lakeOutlineSize, d.lakeOutlineStyle, d.lakeOutlineColor,
        d.lakeOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.lakeFillShow, d.lakeFillOpacity, d.lakeFillColor, OUTLINE_STYLE_SOLID);
    // The water texture takes its opacity and colour from the canvas texture.
    m_texture.Set(d.lakeTextureShow, d.lakeTextureScale, d.canvasTextureOpacity, d.lakeTextureName,
        d.lakeTextureCategory, d.canvasTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CLakeProperties::Clone() const
{
    return CloneRecord(*this);
}

void CLakeProperties::SetProperties(const CItemProperties* other)
{
    if (const CLakeProperties* lake = AsOwnKind<CLakeProperties>(other))
        *this = *lake;
}

CLakeProperties& CLakeProperties::operator=(const CLakeProperties& source)
{
    // The source's m_flags is deliberately absent from this list: which settings are copied is
    // decided inside each sub-record by its own flag word.
    m_name = source.m_name;
    m_shoreEdge = source.m_shoreEdge;
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    return *this;
}

bool CLakeProperties::HasSameSubRecords(const CLakeProperties& other) const
{
    return m_shoreEdge == other.m_shoreEdge && m_outline == other.m_outline && m_fill == other.m_fill
        && m_texture == other.m_texture;
}

bool CLakeProperties::operator==(const CLakeProperties& other) const
{
    return HasSameSubRecords(other) && m_name == other.m_name;
}

// The left record itself is changed and returned, so a + b + c gathers all three in a. Merge into
// a copy when a must stay as it was.
CLakeProperties& CLakeProperties::operator+(const CLakeProperties& other)
{
    m_name = m_name + other.m_name;
    m_shoreEdge = m_shoreEdge + other.m_shoreEdge;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    return *this;
}

void CLakeProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_shoreEdge.ResetFlags();  // the edge's own word only
    m_outline.ResetFlags();  // with its texture
    m_fill.ResetFlags();
    m_texture.ResetFlags();
}

bool CLakeProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CLakeProperties* lake = AsOwnKind<CLakeProperties>(other);
    // A null from a record of another kind ends the test before anything is dereferenced.
    return lake != nullptr && IsNameDifferent(*lake) && HasSameSubRecords(*lake);
}

void CLakeProperties::Serialize(CXMLArchive& ar)
{
    // The base part belongs inside the group, ahead of the sub-records. Loading and saving run the
    // same calls, so this order is the file layout and differs from no other list of steps by
    // version.
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    m_shoreEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
