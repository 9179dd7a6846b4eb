#pragma once
// Reads the "path" elements of an SVG file for the import: for each, an outline path with its
// curves, a control path through the end points of the outline's segments (the editable points
// of the item made from it), and a record with the element's id and whether it closes. Elements
// are known by their namespace, whatever prefix they are written with (CSvgElementNames).
// Only path geometry is read; "translate" and "scale" of "transform" attributes apply to every
// path data read after them, in this and all following elements.
// A coordinate that is not a number or lies beyond kImportCoordinateLimit (after the transform)
// refuses the whole file, and so do an encoding that cannot be read (single-byte ones such as
// windows-1252 are read) and entities that expand to far more text than the file holds: the user
// is told through the model's message box, the lists are emptied and IsOk() is false.
#include <array>
#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "io/SVGNames.h"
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
    // utf8Path: the file's name in UTF-8. An unreadable or refused file gives empty lists;
    // malformed XML keeps what was read before the error.
    explicit CSVGPathsParser(const std::string& utf8Path);
    ~CSVGPathsParser();
    CSVGPathsParser(const CSVGPathsParser&) = delete;
    CSVGPathsParser& operator=(const CSVGPathsParser&) = delete;

    std::vector<CSVGItemAtribs> GetPathsAttributes() const { return m_attributes; }
    // The reader owns the paths; callers may change them in place until it is destroyed.
    std::vector<Gdiplus::GraphicsPath*>* GetPaths() { return &m_paths; }
    std::vector<Gdiplus::GraphicsPath*>* GetControlPaths() { return &m_controlPaths; }
    // False when the file could not be opened or was refused.
    bool IsOk() const { return m_opened && !m_refused; }
    // The file was refused for a coordinate, an encoding that cannot be read or entities that
    // expand without end (the user has been told).
    bool IsRefused() const { return m_refused; }
    // Where and why the file stopped being well-formed XML (it breaks off, or is no XML at all,
    // such as a gzip-compressed drawing), or, for well-formed XML of which no path was read, that
    // it is no SVG drawing; for the user, empty when the whole file was read as a drawing. What
    // stood before an error is read.
    wxString GetMalformation() const;
    // Paths whose data begins with a relative move while a translation is in force: the move is
    // taken from the origin, so the translation does not reach the path as SVG draws it.
    int GetUntranslatedPaths() const { return m_untranslatedPaths; }
    // Paths with a "translate" or "scale" of their own that their data is not read with, so that
    // they stand elsewhere in the drawing than SVG draws them: a transform after the data (it
    // moves the paths that follow, not its own), a scale written before a translation, two
    // translations, a scale an earlier path carries on. Told only where the paths' placements
    // differ among themselves: a drawing moved or scaled as a whole imports as drawn.
    int GetUnwrittenTransforms() const { return m_unwrittenTransforms; }
    // Paths without a transform of their own whose data is read with the translate or scale an
    // earlier path's transform left in force, so that they stand elsewhere than drawn (a
    // rotation or matrix, which the reader does not apply, leaves none in force).
    int GetCarriedTransforms() const { return m_carriedTransforms; }
    // The union of the bounds of the outlines that hold points (an outline without points, such
    // as a path of arcs only, has no place and is left out); empty when no outline holds any.
    Gdiplus::RectF GetDrawingBounds() const;

    static void StartElement(void* userData, const char* name, const char** attributes);
    static void EndElement(void* userData, const char* name);
    static void Content(void* userData, const char* text, int length);

    void ParseStyle(const char* text);
    void ParseAttr(const char* name, const char* value);

private:
    void ReadPath(const char** attributes);
    void ReadPathData(const char* data);
    void ParseTransform(const char* text);
    // Notes how the path just read is placed against how its own transform places it.
    void NotePlacement();
    // The paths placed elsewhere than drawn, with a transform of their own or without one.
    void CountMisplacedPaths();
    void FlushAnchors(bool startFigure);
    // The point of a pair of mapped coordinates; a coordinate out of range refuses the file.
    Gdiplus::PointF At(double x, double y);
    void Refuse();

    std::vector<CSVGItemAtribs> m_attributes;
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_controlPaths;
    std::vector<Gdiplus::PointF> m_anchors;   // end points since the last flush
    agg::svg::path_tokenizer m_tokenizer;
    // kept in double precision: a transform number need not fit a float (its product is checked)
    double m_tx = 0.0;
    double m_ty = 0.0;
    double m_sx = 1.0;
    double m_sy = 1.0;
    std::string m_file;
    std::string m_xmlError;   // expat's text of the error that ended the reading
    unsigned long m_xmlErrorLine = 0;
    int m_untranslatedPaths = 0;
    // The path being read: its own transform text and the translate and scale its data took.
    std::string m_ownTransform;
    bool m_dataRead = false;
    double m_usedTx = 0.0, m_usedTy = 0.0, m_usedSx = 1.0, m_usedSy = 1.0;
    // Per path with data and a transform of translations and scales (or none): how the import
    // places it against SVG (scale per axis in millionths, offset per axis in thousandths of a
    // unit: equal keys, equal placement), and whether the transform is its own.
    struct Placement
    {
        std::array<long long, 4> key;
        bool own;
    };
    std::vector<Placement> m_placements;
    int m_unwrittenTransforms = 0;
    int m_carriedTransforms = 0;
    void* m_parser = nullptr;   // the expat parser while the file is read
    bool m_opened = false;
    bool m_refused = false;
    bool m_compressed = false;   // gzip bytes, not read
    bool m_sawRoot = false;
    CSvgElementNames m_names;
    std::string m_rootElement;   // the outermost element's name as written
    bool m_rootIsSvg = false;    // it is the svg element of the SVG namespace
};
