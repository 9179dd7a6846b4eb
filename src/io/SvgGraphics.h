#pragma once
// The drawing surface of vector export: a small part of a GDI+ graphics' interface whose calls
// each append one SVG element (as text) to a body kept in memory, in call order. WriteSVGFile
// wraps the body in a fixed SVG 1.1 document frame and writes the file.
#include <string>
#include <vector>
#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class Brush;
class Pen;
class GraphicsPath;
} // namespace Gdiplus
class wxString;
class CVersionInformation;

class SvgGraphics
{
public:
    SvgGraphics(int width, int height);
    ~SvgGraphics() = default;

    void StartGroup();
    void EndGroup();
    // Replaces the translation; it does not add to the previous one.
    void TranslateTransform(double dx, double dy);

    // A path without points writes nothing; the others write one path element and return Ok.
    Gdiplus::Status FillPath(const Gdiplus::Brush* brush, const Gdiplus::GraphicsPath* path);
    Gdiplus::Status DrawPath(const Gdiplus::Pen* pen, const Gdiplus::GraphicsPath* path);
    // The same element as DrawPath of a path of those points and types.
    Gdiplus::Status DrawPath(const Gdiplus::Pen* pen, const Gdiplus::PointF* points, const Gdiplus::BYTE* types,
                             Gdiplus::INT count);
    Gdiplus::Status DrawFilledPath(const Gdiplus::Brush* brush, const Gdiplus::Pen* pen,
                                   const Gdiplus::GraphicsPath* path);
    void DrawLine(const Gdiplus::Pen* pen, Gdiplus::PointF start, Gdiplus::PointF end);
    // The map's background: one rectangle element in the colour, moved by the translation. The
    // renderers write it before anything else, so that it lies beneath every item.
    void FillCanvas(const Gdiplus::Color& color, double x, double y, double width, double height);

    // Writes the whole document; false when the file cannot be opened or not wholly written.
    // The body stays as it is.
    bool WriteSVGFile(const wxString& path, CVersionInformation version);
    // The same document written to an open file at its position; false when not wholly written.
    // The file stays open.
    bool WriteSVG(int fd, CVersionInformation version) const;

    // Writes the document into an open file as it is made, for a writer with nothing drawn yet:
    // the frame's head at once, then the body in pieces as the elements come, so that a big
    // map's text is never held whole. Body() then holds only the text not yet written.
    void StreamTo(int fd, const CVersionInformation& version);
    // The text not yet written and the frame's end; false when any part of the document was not
    // wholly written (or nothing streams). The file stays open.
    bool EndStream();

    // A writer for elements made apart from this one (on another thread), to be joined to it in
    // order by Append: the same size and translation, its paths numbered only at the join.
    SvgGraphics Piece() const;
    // Empties a piece for its next elements; its memory stays.
    void ClearPiece();
    // Appends the piece's elements, its paths numbered on from this writer's.
    void Append(const SvgGraphics& piece);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetTranslateX() const { return m_translateX; }
    double GetTranslateY() const { return m_translateY; }
    int GetPathCount() const { return m_pathCount; }
    // The element text written so far. Callers may append group tags to it directly.
    std::string& Body() { return m_body; }
    const std::string& Body() const { return m_body; }

    // Text builders; each returns new text and changes nothing.
    static std::string attribute(const char* name, const char* value, const char* unit = "");
    static std::string attribute(const char* name, const std::string& value, const char* unit = "");
    static std::string attribute(const char* name, int value, const char* unit = "");
    static std::string attribute(const char* name, float value, const char* unit = "");
    // A single-precision number in the general notation with six significant digits, whatever
    // the locale.
    static std::string FormatNumber(float value);
    std::string GraphicsPathToSvg(const Gdiplus::GraphicsPath* path) const;
    static std::string SetColor(const Gdiplus::Color& color);
    static std::string GetFillString(const Gdiplus::Brush* brush);
    // The fill-rule attribute of the path's fill mode (alternate is even-odd).
    static std::string GetFillRule(const Gdiplus::GraphicsPath* path);
    static std::string GetSrokeString(const Gdiplus::Pen* pen);
    static std::string SetStyle(const Gdiplus::Pen* pen);

private:
    // The document's frame before the body.
    std::string DocumentHead(const CVersionInformation& version) const;
    // One path element of the path with the style attributes the callable writes.
    template <typename Style>
    void WritePathElement(const Gdiplus::GraphicsPath* path, const Style& style);
    // While streaming, the body written out once it has grown to a piece.
    void WriteAhead()
    {
        if (m_stream >= 0 && m_body.size() >= kStreamPiece)
            WriteBody();
    }
    void WriteBody();

    // Pieces that stay in the processor's cache between writes.
    static constexpr std::size_t kStreamPiece = 128 * 1024;

    int m_width;
    int m_height;
    double m_translateX = 0;
    double m_translateY = 0;
    std::string m_body;
    int m_pathCount = 0;
    int m_stream = -1;
    bool m_streamWritten = false;
    // A piece: where each path's number goes in the body.
    bool m_piece = false;
    std::vector<std::size_t> m_idsAt;
    // Scratch space for the points and types of the path being written.
    std::vector<Gdiplus::PointF> m_points;
    std::vector<Gdiplus::BYTE> m_types;
};
