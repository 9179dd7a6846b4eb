/*
 * Fills, compares and stores the one set of size, unit and scale values a map has. The constructor
 * takes them from a local defaults object, and Serialize later overwrites them when a file is
 * loaded. No version is passed in, so the same values are stored and read whatever the file
 * version.
 */
#include "properties/map/MapProperties.h"

#include <algorithm>

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

// The enum and double members have no initialisers in the class, so each must be set here; one
// left out would hold an indeterminate value.
CMapProperties::CMapProperties()
{
    const CDefaults d;
    m_sizePreset = d.mapSizePreset;
    m_size = wxSize(d.mapSizeWidth, d.mapSizeHeight);
    m_widthUnit = d.mapSizeUnit;
    m_heightUnit = d.mapSizeUnit2;
    m_scaleUnit = d.mapSizeUnit3;
    m_orientation = d.mapOrientation;
    m_resolutionUnit = d.mapResolutionUnit;
    m_resolution = d.mapResolution;
    m_worldUnitValue = d.mapWorldUnitValue;
    m_mapUnitValue = d.mapUnit;
    m_worldUnit = d.mapWorldUnit;
}

bool CMapProperties::operator==(const CMapProperties& other) const
{
    return m_sizePreset == other.m_sizePreset && m_size == other.m_size && m_widthUnit == other.m_widthUnit
        && m_heightUnit == other.m_heightUnit && m_scaleUnit == other.m_scaleUnit
        && m_orientation == other.m_orientation && m_resolutionUnit == other.m_resolutionUnit
        && m_resolution == other.m_resolution && m_worldUnitValue == other.m_worldUnitValue
        && m_mapUnitValue == other.m_mapUnitValue && m_worldUnit == other.m_worldUnit;
}

void CMapProperties::Serialize(CXMLArchive& ar)
{
    ar.StartMapGroup();
    ArchiveEnum(ar, XMLAttributeVLT::SizePreset, m_sizePreset, SIZE_PRESET_CUSTOM);
    ArchiveValue(ar, XMLAttributeVLT::SizeWX, m_size);
    // Runs on loading only. A size of 0 by 25000 becomes 1 by 20000: a bad side moves to the
    // nearest limit instead of keeping the earlier value.
    if (!ar.IsStoring())
        m_size = wxSize(std::clamp(m_size.x, 1, kMapSideLimit), std::clamp(m_size.y, 1, kMapSideLimit));
    // Three values share the name SizeUnit, so only the order width, height, scale tells them
    // apart.
    ArchiveEnum(ar, XMLAttributeVLT::SizeUnit, m_widthUnit, SIZE_UNIT_PIXELS);
    ArchiveEnum(ar, XMLAttributeVLT::SizeUnit, m_heightUnit, SIZE_UNIT_PIXELS);
    ArchiveEnum(ar, XMLAttributeVLT::SizeUnit, m_scaleUnit, SIZE_UNIT_PIXELS);
    ArchiveEnum(ar, XMLAttributeVLT::ResolutionUnit, m_resolutionUnit, RES_UNIT_PX_PER_IN);
    ArchiveValue(ar, XMLAttributeVLT::Resolution, m_resolution);
    ArchiveString(ar, XMLAttributeVLT::WorldUnit, m_worldUnit, 0);
    ArchiveValue(ar, XMLAttributeVLT::WorldUnitValue, m_worldUnitValue);
    ArchiveValue(ar, XMLAttributeVLT::MapUnit, m_mapUnitValue);
    ArchiveEnum(ar, XMLAttributeVLT::Orientation, m_orientation, MAP_ORIENTATION_LANDSCAPE);
    ar.EndPropertyGroup();
}
