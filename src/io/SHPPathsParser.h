#pragma once
// Reads a shapefile (its .shp shapes and the names of its .dbf table) as paths for the import.
// Coordinates are placed as the import expects: x + 180 across and 90 - y down, so that longitude
// and latitude become a picture with north up.
// TODO: a small reader in place of the import subsystem's: it takes polygon and polyline shapes
// (with their Z and M variants) part by part, skips points, and names the shapes by the first
// text field of the table whose name contains "NAME", else the first text field.
#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class GraphicsPath;
}

class CSHPPathsParser
{
public:
    // base: the shapefile's path without its extension, in UTF-8.
    explicit CSHPPathsParser(const std::string& base);
    ~CSHPPathsParser();
    CSHPPathsParser(const CSHPPathsParser&) = delete;
    CSHPPathsParser& operator=(const CSHPPathsParser&) = delete;

    std::vector<Gdiplus::GraphicsPath*>* GetPaths() { return &m_paths; }
    std::vector<Gdiplus::GraphicsPath*>* GetControlPaths() { return &m_controlPaths; }
    std::vector<wxString> GetPathNames() const { return m_names; }
    Gdiplus::RectF GetLayerBounds() const { return m_bounds; }
    // The shapefile's shape type code (5 polygon, 3 polyline, ...), 0 when unread.
    int GetShapeType() const { return m_shapeType; }
    // False when the shapes could not be read.
    bool IsOk() const { return m_ok; }

private:
    void ReadNames(const std::string& base, const std::vector<int>& records);

    std::vector<Gdiplus::GraphicsPath*> m_paths;   // owned
    std::vector<Gdiplus::GraphicsPath*> m_controlPaths;   // owned
    std::vector<wxString> m_names;
    Gdiplus::RectF m_bounds;
    int m_shapeType = 0;
    bool m_ok = false;
};
