/*
 * Ties the shared fill, outline and texture record to the plot kind: the base does the copying,
 * comparing and merging of looks, and this class adds the plot defaults and the kind check.
 */
#include "properties/city/PlotProperties.h"

#include "archive/settings/Defaults.h"

CPlotProperties::CPlotProperties() : CFillOutlineTextureProperties(ITEM_PLOT)
{
    SetProperties(CDefaults::Shared());
}

void CPlotProperties::SetProperties(const CDefaults& d)
{
    // The arguments go by position: four for the outline, seven for the texture ending with the
    // shared angle, then four for the fill.
    SetLooks(d.plotOutlineSize, d.plotOutlineStyle, d.plotOutlineColor, d.plotOutlineOpacity, d.plotTextureShow,
        d.plotTextureScale, d.plotTextureOpacity, d.plotTextureName, d.plotTextureCategory, d.plotTextureColor,
        d.textureAngle, d.plotFillShow, d.plotFillOpacity, d.plotFillColor, d.plotFillStyle);
}

CItemProperties* CPlotProperties::Clone() const
{
    return CloneRecord(*this);
}

void CPlotProperties::SetProperties(const CItemProperties* other)
{
    if (const CPlotProperties* source = AsOwnKind<CPlotProperties>(other))
        *this = *source;
}

CPlotProperties& CPlotProperties::operator=(const CPlotProperties& source)
{
    // The main flag word stays the target's but is part of ==, so a plot with flags 0x1 assigned
    // from one with 0x3 still compares unequal.
    CopyLooks(source);
    return *this;
}

bool CPlotProperties::operator==(const CPlotProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other) && m_flags == other.m_flags;
}

CPlotProperties& CPlotProperties::operator+(const CPlotProperties& other)
{
    MergeLooks(other);
    return *this;
}

bool CPlotProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CPlotProperties* source = AsOwnKind<CPlotProperties>(other);
    return source != nullptr && IsOnlyNameDifFrom(*source);
}
