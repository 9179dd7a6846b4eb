#pragma once
// CTileImage: one artwork image of a library (feature symbol, texture, border), loaded on first
// use as a raster bitmap or, for ".svg" files, as a vector image. Owned by its CTileImageList.

#include <cstdint>
#include <mutex>
#include <wx/string.h>
#include "properties/PropertyEnums.h"

namespace Gdiplus { class Graphics; class GraphicsPath; class Color; }
class CGdiPlusBitmap;
class SVGImage;

class CTileImage
{
public:
    CTileImage();
    ~CTileImage();
    CTileImage(const CTileImage&) = delete;
    CTileImage& operator=(const CTileImage&) = delete;

    void SetFilePath(const wxString& path) { m_filePath = path; }
    // A path ending exactly in ".svg" loads a vector image (kind 1); anything else a raster one
    // (kind 0), whether or not the file could be read. Sets loaded either way. A vector file that
    // cannot be read or parsed is shown as missing and reported through the message callback.
    void Load(const wxString& path);
    // Loads from the file path unless loaded already (the library's first use of the image).
    void EnsureLoaded();

    // Whole image into (x, y, width, height).
    void Draw(Gdiplus::Graphics* graphics, double width, double height, const Gdiplus::Color& tint,
              double opacity, BlendMode mode, double x, double y);
    // Section (0, 0, sectionWidth, sectionHeight) of the image into (0, 0, width, height).
    void DrawSection(Gdiplus::Graphics* graphics, double width, double height, double sectionWidth,
                     double sectionHeight, const Gdiplus::Color& tint, double opacity, BlendMode mode);

    double GetWidth() const;
    double GetHeight() const;
    // Outline of the opaque pixels in image pixels, owned by the image, made on first request.
    Gdiplus::GraphicsPath* GetOutlinePath();
    Gdiplus::GraphicsPath* GetTightOutlinePath();

    const wxString& GetArtSet() const { return m_artSet; }
    const wxString& GetCategory() const { return m_category; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetFilePath() const { return m_filePath; }
    bool IsLoaded() const
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_loaded;
    }
    uint8_t GetKind() const
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_kind;
    }
    // The raster or vector image itself: use it only while holding GetLock().
    CGdiPlusBitmap* GetRaster() const { return m_raster; }
    SVGImage* GetVector() const { return m_vector; }

    // Held across loading and every drawing: the image is drawn from the user-interface thread
    // and from the shoreline worker, and neither GDI+ bitmaps nor SVG handles are thread-safe.
    std::recursive_mutex& GetLock() { return m_lock; }

private:
    friend class CTileImageList;

    // The outline (or tight outline) made on first request; rasterThreshold is the alpha a raster
    // pixel needs to count as opaque.
    Gdiplus::GraphicsPath* MakeOutline(Gdiplus::GraphicsPath*& outline, int rasterThreshold);

    CGdiPlusBitmap* m_raster = nullptr;
    SVGImage* m_vector = nullptr;
    wxString m_artSet;
    wxString m_category;
    wxString m_name;
    wxString m_filePath;
    bool m_loaded = false;
    uint8_t m_kind = 2;
    Gdiplus::GraphicsPath* m_outline = nullptr;
    Gdiplus::GraphicsPath* m_tightOutline = nullptr;
    mutable std::recursive_mutex m_lock;
};
