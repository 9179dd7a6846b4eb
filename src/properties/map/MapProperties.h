#pragma once
// The map's size, units, resolution, orientation and scale: one per map.
// The scale reads: the map unit value, in the scale unit, stands for the world unit value in
// world units.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "properties/PropertyEnums.h"

class CXMLArchive;

// The largest side of a map, in pixels: what the new-map dialog offers, and what a file read may
// give (a float holds every whole pixel up to it, so items made from the map's size stay put).
constexpr int kMapSideLimit = 20000;

class CMapProperties {
public:
    // The map defaults of the factory defaults.
    CMapProperties();
    CMapProperties(const CMapProperties&) = default;
    CMapProperties& operator=(const CMapProperties&) = default;  // every field
    ~CMapProperties() = default;

    // Every field equal; doubles exactly, the world unit by text.
    bool operator==(const CMapProperties& other) const;
    bool operator!=(const CMapProperties& other) const { return !(*this == other); }

    // Group "Map": "SizePreset", "SizeWX", three "SizeUnit" (width, height, scale),
    // "ResolutionUnit", "Resolution", "WorldUnit0", "WorldUnitValue", "MapUnit", "Orientation".
    // A side read outside 1 to kMapSideLimit takes the nearest of the two.
    void Serialize(CXMLArchive& ar);

    SizePreset m_sizePreset;
    wxSize m_size;
    SizeUnit m_widthUnit;
    SizeUnit m_heightUnit;
    SizeUnit m_scaleUnit;  // the unit of the map unit value
    MapOrientation m_orientation;
    ResUnit m_resolutionUnit;
    double m_resolution;
    double m_worldUnitValue;
    double m_mapUnitValue;
    wxString m_worldUnit;
};
