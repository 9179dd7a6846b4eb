#pragma once
// Reads the drawn shapes of an SVG file as paths for the import: one path, one control path and
// one attribute record per shape.
// TODO: a small reader in place of the import subsystem's full SVG reader: it takes <path>,
// <rect>, <circle>, <ellipse>, <line>, <polyline> and <polygon> at any depth, ignores
// transforms and styles, and draws elliptical arcs as straight lines to their end points.
#include <vector>
#include <wx/string.h>

namespace Gdiplus {
class GraphicsPath;
}

// What the import dialog shows of one shape: its id (or its element name) and whether it closes.
class CSVGItemAtribs
{
public:
    wxString m_name;
    bool m_closed = false;
};

class CSVGPathsParser
{
public:
    explicit CSVGPathsParser(const std::string& utf8Path);
    ~CSVGPathsParser();
    CSVGPathsParser(const CSVGPathsParser&) = delete;
    CSVGPathsParser& operator=(const CSVGPathsParser&) = delete;

    std::vector<Gdiplus::GraphicsPath*>* GetPaths() { return &m_paths; }
    std::vector<Gdiplus::GraphicsPath*>* GetControlPaths() { return &m_controlPaths; }
    std::vector<CSVGItemAtribs> GetPathsAttributes() const { return m_attributes; }
    // False when the file could not be read as XML.
    bool IsOk() const { return m_ok; }

    // Adds the figures of a path's "d" text to path; true when at least one figure closes.
    static bool AddPathData(const char* data, Gdiplus::GraphicsPath* path);

private:
    void Add(Gdiplus::GraphicsPath* path, const wxString& name, bool closed);

    std::vector<Gdiplus::GraphicsPath*> m_paths;   // owned
    std::vector<Gdiplus::GraphicsPath*> m_controlPaths;   // owned
    std::vector<CSVGItemAtribs> m_attributes;
    bool m_ok = false;
};
