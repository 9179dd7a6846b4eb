#pragma once
// Reads an ESRI shapefile for the import: polyline shapes give one outline and one control path
// per part, polygon shapes one pair per shape with a figure per ring; points and multipoints give
// no paths. A vertex (longitude, latitude) becomes (x + 180, 90 - y), so the map's origin is at
// longitude -180, latitude 90 with y growing southwards. The text of an attribute field named
// exactly "name" names the shapes, one entry per shape read.
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class GraphicsPath;
}

// The shape type code of a shapefile (1 point, 3 polyline, 5 polygon, 8 multipoint, 11 and up the
// variants with Z or M values); 0 when nothing was read.
using SHPType = std::uint8_t;

class CSHPPathsParser
{
public:
    // fileName: the ".shp" file in UTF-8 (its index and table are found by the base name).
    explicit CSHPPathsParser(const std::string& fileName);
    ~CSHPPathsParser();
    CSHPPathsParser(const CSHPPathsParser&) = delete;
    CSHPPathsParser& operator=(const CSHPPathsParser&) = delete;

    // The reader owns the paths; callers may change them in place until it is destroyed.
    std::vector<Gdiplus::GraphicsPath*>* GetPaths() { return &m_paths; }
    std::vector<Gdiplus::GraphicsPath*>* GetControlPaths() { return &m_controlPaths; }
    // One name per shape read when the table has a "name" field, so fewer than the paths when a
    // polyline has several parts.
    std::vector<wxString>* GetPathNames() { return &m_pathNames; }
    // The layer's minimum corner with its width and height, in the file's own units; zero when
    // the shapes could not be opened.
    Gdiplus::RectF GetLayerBounds() const { return m_layerBounds; }
    SHPType GetShapeType() const { return m_shapeType; }
    // False when the shapes could not be opened.
    bool IsOk() const { return m_opened; }

    // Appends the record's "name" text to the path names (an empty text when the value is null or
    // the field is no text field).
    void ProcessDBFObjectInfo(void* dbf, int record, int fieldCount);

private:
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_controlPaths;
    std::vector<wxString> m_pathNames;
    std::vector<int> m_fieldTypes;
    std::vector<wxString> m_fieldNames;
    SHPType m_shapeType = 0;
    Gdiplus::RectF m_layerBounds;
    bool m_opened = false;
};
