/*
 * Implements the plot record: defaults on construction, then guarded copy, comparison, merge and
 * storage over the name and three sub-records. Copying by base pointer and cloning both end in the
 * assignment operator, so its rules hold for them too.
 */
#include "properties/PlotProperties.h"

#include "archive/Defaults.h"
#include "properties/PropertyArchive.h"

CPlotProperties::CPlotProperties() : CItemProperties(ITEM_PLOT)
{
    // The temporary selects the overload taking defaults, not the one taking a record pointer.
    SetProperties(CDefaults());
}

void CPlotProperties::SetProperties(CDefaults d)
{
    m_name.Set(wxString());
    // The outline is always shown.
    m_outline.Set(true, d.plotOutlineSize, d.plotOutlineStyle, d.plotOutlineColor, d.plotOutlineOpacity,
        wxString(), wxString());
    // The angle comes from a default that is not specific to plots, unlike the other texture
    // values.
    m_texture.Set(d.plotTextureShow, d.plotTextureScale, d.plotTextureOpacity, d.plotTextureName,
        d.plotTextureCategory, d.plotTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.plotFillShow, d.plotFillOpacity, d.plotFillColor, d.plotFillStyle);
}

CItemProperties* CPlotProperties::Clone() const
{
    return CloneRecord(*this);
}

void CPlotProperties::SetProperties(const CItemProperties* other)
{
    // A null or foreign record yields null here, and nothing changes.
    if (const CPlotProperties* plot = AsOwnKind<CPlotProperties>(other))
        *this = *plot;
}

CPlotProperties& CPlotProperties::operator=(const CPlotProperties& source)
{
    // The main flag word and light blocking are not copied, so a clone keeps those of a newly
    // built plot.
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_outline = source.m_outline;
    return *this;
}

bool CPlotProperties::HasSameLooks(const CPlotProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_outline == other.m_outline;
}

bool CPlotProperties::operator==(const CPlotProperties& other) const
{
    // Main words 0xFFFFFFFF and 0x7FFFFFFF make two plots unequal even when names and looks match.
    return m_name == other.m_name && HasSameLooks(other) && m_flags == other.m_flags;
}

CPlotProperties& CPlotProperties::operator+(const CPlotProperties& other)
{
    // The left operand itself is changed and returned, so a + b alters a.
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_outline = m_outline + other.m_outline;
    return *this;
}

void CPlotProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_texture.ResetFlags();
    m_outline.ResetFlags();  // with its texture
}

bool CPlotProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CPlotProperties* plot = AsOwnKind<CPlotProperties>(other);
    // The null test must come first, as the name check dereferences the pointer.
    if (plot == nullptr || !IsNameDifferent(*plot))
        return false;
    return HasSameLooks(*plot);
}

void CPlotProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    // Loads the version pair that the three sub-records receive next; their order here is the
    // stored order.
    CItemProperties::Serialize(ar);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
