#pragma once
// Reads an ESRI shapefile for the import: polyline shapes give one outline and one control path
// per part, polygon shapes one pair per shape with a figure per ring; points and multipoints give
// no paths. A vertex (longitude, latitude) becomes (x + 180, 90 - y), so the map's origin is at
// longitude -180, latitude 90 with y growing southwards. The text of the attribute field named
// "name" in any letter case (the first such field) names the shapes: a polygon or point shape
// takes one entry, every part of a polyline one of its own. The table's texts are read in the code
// page its ".cpg" file or its header's language driver names, else as UTF-8 (a text cut within a
// character at its field's width keeps the whole characters before the cut) or in the Western
// code page of Windows (Latin-1 with letters and signs for the bytes 0x80 to 0x9F).
// A polyline or polygon vertex that is not a number or lies beyond kImportCoordinateLimit refuses
// the whole file: the user is told through the model's message box, no path or name is kept and
// IsOk() is false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class GraphicsPath;
}
class wxMBConv;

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
    // With a name field, one name per path (one per shape of a point file); fewer when the table
    // holds fewer records than the file shapes.
    std::vector<wxString>* GetPathNames() { return &m_pathNames; }
    // The layer's minimum corner with its width and height, in the file's own units: the header's
    // bounds, or the extent of the shapes read where those miss some of them; zero when the shapes
    // could not be opened.
    Gdiplus::RectF GetLayerBounds() const { return m_layerBounds; }
    SHPType GetShapeType() const { return m_shapeType; }
    // False when the shapes could not be opened or were refused.
    bool IsOk() const { return m_opened && !m_refused; }
    // The shapes were refused for a coordinate (the user has been told).
    bool IsRefused() const { return m_refused; }
    // Records of the file that could not be read (cut short or damaged, or past those its index
    // lists); they give no path.
    int GetUnreadShapes() const { return m_unreadShapes + m_unlistedShapes; }
    int GetShapeCount() const { return m_shapeCount; }
    // Why the shapes could not be opened, or how many records were left unread, for the user;
    // empty when the whole file was read (or was refused, which has been told).
    wxString GetReadProblem() const;

    // How the coordinates are measured when they are not degrees of longitude and latitude, for
    // the user: the projected system that the projection file beside the shapes (".prj") names,
    // or, without one naming a projected system, bounds beyond longitudes of -180 to 360 or
    // latitudes of -90 to 90. The shapes are then imported flat as they are, a unit of the file to
    // a map pixel at 100 %. Empty for degrees.
    wxString GetProjectedNote() const { return m_projectedNote; }

    // Appends the record's name text to the path names (an empty text when the value is null or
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
    int m_nameField = -1;
    int m_shapeCount = 0;
    int m_unreadShapes = 0;
    int m_unlistedShapes = 0;   // records of the main file past those its index lists
    bool m_indexMissing = false;
    std::string m_file;
    wxString m_projectedNote;
    bool m_opened = false;
    bool m_refused = false;
    // the table's texts in the code page it names; null for UTF-8 or a table that names none
    std::unique_ptr<wxMBConv> m_tableText;
};
