#pragma once
// Reads the "path" elements of an SVG file for the import: for each, an outline path with its
// curves, a control path through the end points of the outline's segments (the editable points
// of the item made from it), and a record with the element's id and whether it closes.
// Only path geometry is read; "translate" and "scale" of "transform" attributes apply to every
// path data read after them, in this and all following elements.
#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "io/SVGPathTokenizer.h"

namespace Gdiplus {
class GraphicsPath;
}

class CSVGItemAtribs
{
public:
    wxString m_name;
    bool m_closed = false;
};

class CSVGPathsParser
{
public:
    // utf8Path: the file's name in UTF-8. Never fails: an unreadable file gives empty lists, and
    // malformed XML keeps what was read before the error.
    explicit CSVGPathsParser(const std::string& utf8Path);
    ~CSVGPathsParser();
    CSVGPathsParser(const CSVGPathsParser&) = delete;
    CSVGPathsParser& operator=(const CSVGPathsParser&) = delete;

    std::vector<CSVGItemAtribs> GetPathsAttributes() const { return m_attributes; }
    // The reader owns the paths; callers may change them in place until it is destroyed.
    std::vector<Gdiplus::GraphicsPath*>* GetPaths() { return &m_paths; }
    std::vector<Gdiplus::GraphicsPath*>* GetControlPaths() { return &m_controlPaths; }
    // False when the file could not be opened.
    bool IsOk() const { return m_opened; }

    static void StartElement(void* userData, const char* name, const char** attributes);
    static void EndElement(void* userData, const char* name);
    static void Content(void* userData, const char* text, int length);

    void ParseStyle(const char* text);
    void ParseAttr(const char* name, const char* value);

private:
    void ReadPath(const char** attributes);
    void ReadPathData(const char* data);
    void ParseTransform(const char* text);
    void FlushAnchors(bool startFigure);

    std::vector<CSVGItemAtribs> m_attributes;
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_controlPaths;
    std::vector<Gdiplus::PointF> m_anchors;   // end points since the last flush
    agg::svg::path_tokenizer m_tokenizer;
    float m_tx = 0.0f;
    float m_ty = 0.0f;
    float m_sx = 1.0f;
    float m_sy = 1.0f;
    bool m_opened = false;
};
