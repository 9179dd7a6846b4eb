#pragma once
// CCanvas: the map's background layer, as large as the map: a transparency pattern (screen only,
// where the fill is not opaque), the solid fill, a background image and a tiled texture. Keeps a
// pre-rendered bitmap at map size from which the screen update copies the part it needs; a
// canvas of its fill alone, one pixel value all over, keeps only a strip of the map's first rows.
#include <memory>
#include <wx/gdicmn.h>
#include "properties/map/CanvasProperties.h"
#include "properties/PropertyEnums.h"

class CItemProperties;
class CXMLArchive;
class CTileImageList;
namespace Gdiplus {
class Bitmap;
class Graphics;
}

class CCanvas
{
public:
    CCanvas();
    ~CCanvas();
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    // Takes the fill values of a canvas, landmass or area record; true when the canvas may have
    // changed (the owner re-renders then).
    bool SetProperties(CItemProperties* record);
    CCanvasProperties GetCanvasProperties() const { return properties; }
    // The whole record at once (a map's own canvas, an undo step, a theme): the pre-rendered
    // bitmap is dropped and made again where it is next needed.
    const CCanvasProperties& GetProperties() const { return properties; }
    void SetProperties(const CCanvasProperties& record);
    void SetImageLists(CTileImageList* textures) { textureImages = textures; }
    // Image, texture and solid fill, in that order; loading other values drops the pre-rendered
    // bitmap.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);
    bool IsTextureImageListInitialized() const { return textureImages != nullptr; }

    // Draws the canvas of `size` map pixels magnified by scale with its top-left corner at the
    // graphics' origin; output leaves the transparency pattern out. The first double is unused.
    // False when a bitmap it needs (the pattern, the texture tile) cannot be made: that part is
    // missing, and a render for export or print must fail.
    bool DrawCanvas(Gdiplus::Graphics* graphics, wxSize size, double, double scale, PreviewQuality quality,
                    bool output);
    // Replaces the pre-rendered bitmap (size at scale 1, pattern included; the strip of a canvas
    // of one pixel value); the doubles are unused. False, and no bitmap kept, when the bitmap
    // cannot be made.
    bool PreRenderCanvas(wxSize size, double, double, PreviewQuality quality);
    // Copies the pre-rendered pixels inside the graphics' clip bounds to the same place (source
    // copy; the graphics untransformed), pre-rendering first when there is no bitmap. False when
    // there is none to copy.
    bool RenderCanvas(Gdiplus::Graphics* graphics, wxSize size, PreviewQuality quality);
    Gdiplus::Bitmap* GetBitmap() const { return bitmap; }
    // True when the pre-rendered canvas is one premultiplied pixel value all over: that value,
    // and the map size its bitmap (a strip of rows of it) stands for.
    bool GetUniformPixel(Gdiplus::ARGB* value, wxSize* size) const;

private:
    // DrawCanvas's transparency pattern and solid fill; then its image and texture.
    bool DrawPatternAndFill(Gdiplus::Graphics* graphics, wxSize size, double scale, bool output) const;
    bool DrawImageAndTexture(Gdiplus::Graphics* graphics, wxSize size, double scale, PreviewQuality quality);
    // The pre-render of a big canvas, its pattern, fill and (with no image) texture drawn in
    // bands of rows on several threads; false (nothing kept) where it does not apply or fails, for the plain one to do.
    bool PreRenderInBands(wxSize size, PreviewQuality quality);
    // Whether every pixel of the canvas is the fill's alone (no pattern, image nor texture).
    bool IsFillAlone() const;
    // The pre-render of such a canvas: a strip of its first rows, drawn as the whole canvas is.
    bool PreRenderStrip(wxSize size, PreviewQuality quality);
    // The whole canvas of the size drawn on a new cleared bitmap (over memory of its own with
    // ownPixels, as a strip is kept); null where the bitmap or its drawing cannot be made.
    Gdiplus::Bitmap* DrawnOnNewBitmap(wxSize size, PreviewQuality quality, bool ownPixels);
    // The texture's tile at the scale, drawn: Made; else none, Missing from the library (the
    // broken-link hint stands in), Nothing to draw (a side under one pixel) or Failed.
    enum class TileOutcome { Made, Missing, Nothing, Failed };
    std::unique_ptr<Gdiplus::Bitmap> TextureTile(double scale, PreviewQuality quality, TileOutcome& outcome);
    bool FillTexture(Gdiplus::Graphics* graphics, const Gdiplus::RectF& rect, double scale, PreviewQuality quality);
    void DrawImage(Gdiplus::Graphics* graphics, wxSize size, double scale, const Gdiplus::RectF& rect);

    // The background picture as last read from its file, kept while the file's name, time and
    // size stay the same, so that a draw reads the file only when it changed.
    struct KeptPicture;
    std::unique_ptr<KeptPicture> kept;

    Gdiplus::Bitmap* bitmap = nullptr;
    // The map size a strip bitmap stands for (zero while the bitmap is the whole canvas).
    wxSize stripOf{0, 0};
    CCanvasProperties properties;
    CTileImageList* textureImages = nullptr;
};
