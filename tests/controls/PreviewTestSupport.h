#pragma once
// Helpers of the preview tests: an off-screen image a preview draws into, read back by pixel,
// and solid map bitmaps.
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include "gdiplus/Gdiplus.h"

namespace previewtest {

// A 32-bit premultiplied ARGB image of the size, transparent, with a graphics on it.
struct Offscreen {
    explicit Offscreen(wxSize s) : size(s), bitmap(s.GetWidth(), s.GetHeight(), PixelFormat32bppPARGB) {}
    template <class Preview>
    Offscreen& Draw(Preview& preview)
    {
        Gdiplus::Graphics graphics(&bitmap);
        preview.DrawPreview(&graphics, size);
        return *this;
    }
    Gdiplus::Color At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c;
    }
    wxSize size;
    Gdiplus::Bitmap bitmap;
};

// A bitmap of the size filled with one colour, the columns from splitX on in a second colour.
inline std::unique_ptr<Gdiplus::Bitmap> SolidMap(wxSize size, Gdiplus::Color colour, int splitX = -1,
                                                 Gdiplus::Color second = Gdiplus::Color(0xFF0000FFU))
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.Clear(colour);
    if (splitX >= 0) {
        Gdiplus::SolidBrush brush(second);
        graphics.FillRectangle(&brush, splitX, 0, size.GetWidth() - splitX, size.GetHeight());
    }
    return bitmap;
}

// Whether an opaque pixel is within tol of (r, g, b) in each channel.
inline bool Near(const Gdiplus::Color& c, int r, int g, int b, int tol = 8)
{
    return c.GetA() == 255 && std::abs(c.GetR() - r) <= tol && std::abs(c.GetG() - g) <= tol &&
           std::abs(c.GetB() - b) <= tol;
}

inline bool Near(const wxImage& image, int x, int y, int r, int g, int b, int tol = 8)
{
    return std::abs(image.GetRed(x, y) - r) <= tol && std::abs(image.GetGreen(x, y) - g) <= tol &&
           std::abs(image.GetBlue(x, y) - b) <= tol;
}

inline std::string Describe(const Gdiplus::Color& c)
{
    return "(" + std::to_string(c.GetA()) + ": " + std::to_string(c.GetR()) + ", " + std::to_string(c.GetG()) + ", " +
           std::to_string(c.GetB()) + ")";
}

inline std::string Describe(const wxImage& image, int x, int y)
{
    return "(" + std::to_string(image.GetRed(x, y)) + ", " + std::to_string(image.GetGreen(x, y)) + ", " +
           std::to_string(image.GetBlue(x, y)) + ")";
}

} // namespace previewtest
