#pragma once
// SVGImage: one ".svg" artwork file, parsed once on load and rasterised anew at the drawn size
// for every drawing, then drawn through the colour matrix of the item's blend. Only the part of
// the raster the target's visible clip can show is made (in tiles where even that is larger
// than one bitmap may be), so the drawn size is not bounded by the largest bitmap.

#include <mutex>
#include <wx/string.h>
#include "properties/PropertyEnums.h"

namespace Gdiplus { class Graphics; class Color; }
typedef struct _RsvgHandle RsvgHandle;

class SVGImage
{
public:
    SVGImage();
    ~SVGImage();
    SVGImage(const SVGImage&) = delete;
    SVGImage& operator=(const SVGImage&) = delete;

    // Reads and parses the file. A file that cannot be opened or read, or that the parser
    // refuses (an undeclared entity, an element left open), leaves no shapes and makes the image
    // missing.
    void Load(const wxString& path);
    bool HasShapes() const { return m_handle != nullptr; }
    // The last load failed: the image stands in with a square of MissingSide pixels showing the
    // missing-artwork hint, so that it is seen where it is placed.
    bool IsMissing() const { return m_missing; }
    // Why it failed, in the parser's words (empty when the file could not be opened or read).
    const wxString& GetFailure() const { return m_failure; }
    static constexpr double MissingSide = 64.0;

    // Draws the image into (x, y, width, height) of the graphics with the blend mode, colour and
    // opacity (0 to 1); a missing image fills the rectangle with the missing-artwork hint. An
    // image without shapes, a size below one pixel or beyond 4,194,304 units draws nothing.
    void RenderSVG(Gdiplus::Graphics* graphics, double x, double y, double width, double height,
                   const Gdiplus::Color& color, double opacity, BlendMode mode);

    // The document size in pixels (0 for a document without size, MissingSide when missing).
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

private:
    RsvgHandle* m_handle = nullptr;
    float m_width = 0.0f;
    float m_height = 0.0f;
    // Where the drawing starts in document units, for a document sized by its own extent.
    double m_originX = 0.0;
    double m_originY = 0.0;
    bool m_missing = false;
    wxString m_failure;
    // A parsed document must not be used from two threads at once.
    mutable std::mutex m_lock;
};
