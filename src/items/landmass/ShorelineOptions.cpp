/*
 * Passes construction, assignment, defaults and storage of a ring style on to its edge record.
 * Assignment leaves the texture library pointer alone, so a style loaded or assigned still needs
 * its library set apart.
 */
#include "items/landmass/ShorelineOptions.h"

#include "archive/settings/Defaults.h"

CShorelineOptions::CShorelineOptions()
{
    SetOptions(CDefaults::Shared());
}

CShorelineOptions& CShorelineOptions::operator=(const CShorelineOptions& source)
{
    m_edge = source.m_edge;
    return *this;
}

void CShorelineOptions::SetOptions(const CDefaults& defaults)
{
    // The arguments go by position, so their order must follow CPropertyEdge::Set.
    m_edge.Set(defaults.shorelineEdgeShow, defaults.shorelineEdgeType, defaults.shorelineEdgeLevel,
        defaults.shorelineEdgeReach, defaults.shorelineEdgeOffset, defaults.canvasTextureScale,
        defaults.shorelineEdgeColor, defaults.shorelineEdgeLineFade, defaults.shorelineEdgeProgDash,
        defaults.shorelineEdgeImageName, defaults.shorelineEdgeImageCategory, defaults.shorelineEdgeOutlineSize,
        defaults.shorelineEdgeOutlineStyle, defaults.shorelineEdgeOutlineOpacity);
}

void CShorelineOptions::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool /*unused*/)
{
    m_edge.Serialize(ar, fileVersionMajor, fileVersionMinor);
}
