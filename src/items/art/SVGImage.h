#pragma once
// SVGImage: one ".svg" artwork file, parsed once on load and rasterised anew at the drawn size
// for every drawing, then drawn through the colour matrix of the item's blend.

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

    // Reads and parses the file; a file that cannot be opened, read or parsed leaves no shapes.
    void Load(const wxString& path);
    bool HasShapes() const { return m_handle != nullptr; }

    // Draws the image into (x, y, width, height) of the graphics with the blend mode, colour and
    // opacity (0 to 1). An image without shapes, or a size below one pixel, draws nothing.
    void RenderSVG(Gdiplus::Graphics* graphics, double x, double y, double width, double height,
                   const Gdiplus::Color& color, double opacity, BlendMode mode);

    // The document size in pixels (0 without shapes).
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

private:
    RsvgHandle* m_handle = nullptr;
    float m_width = 0.0f;
    float m_height = 0.0f;
    // Where the drawing starts in document units, for a document sized by its own extent.
    double m_originX = 0.0;
    double m_originY = 0.0;
    // A parsed document must not be used from two threads at once.
    mutable std::mutex m_lock;
};
