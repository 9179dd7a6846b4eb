// Textures and artwork images laid as bands along paths: the picture is scaled once into a strip
// of one repeat, and AGG's image-pattern outline renderer lays the strip along every subpath into
// a bitmap of the target area, which is then drawn onto the caller's graphics.
#include "geometry/Utilities.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>
#include "geometry/PatternStrip.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

const double CUtilities::factorsArray[11] = {0.0, 0.15, -0.3, 0.1, 0.4, -0.2, 0.1, -0.7, 0.75, 0.33, -0.3};

namespace {

const wchar_t* const kBrokenLinkHint = L"/Item Hints/link-broken-4x.png";

// A bitmap side in pixels from a double: truncated, or 0 when it is not a finite number or when
// a row of 32-bit pixels that long would overflow the graphics library's int stride.
INT PixelCount(double value)
{
    if (!std::isfinite(value) || value < 0.0 || value >= double(INT_MAX / 4))
        return 0;
    return INT(value);
}

// The bitmap that receives the band: its size, where it is drawn and how path points are moved
// into it.
struct BandTarget
{
    INT width = 0;
    INT height = 0;
    REAL drawX = 0.0f;
    REAL drawY = 0.0f;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

// False when the rectangle gives no bitmap of at least one pixel.
bool MakeTarget(const RectF& rect, bool local, BandTarget& target)
{
    if (local) {
        target.width = PixelCount(rect.Width);
        target.height = PixelCount(rect.Height);
    } else {
        target.width = PixelCount(std::fabs(double(rect.X)) + rect.Width);
        target.height = PixelCount(std::fabs(double(rect.Y)) + rect.Height);
        // drawn at the rectangle's origin in whole pixels
        if (!std::isfinite(rect.X) || !std::isfinite(rect.Y))
            return false;
        target.drawX = std::trunc(rect.X);
        target.drawY = std::trunc(rect.Y);
        target.offsetX = -double(rect.X);
        target.offsetY = -double(rect.Y);
    }
    return target.width > 0 && target.height > 0;
}

// The subpaths of a path as point lists in the target's coordinates (moved as the graphics
// library would move the path: in single precision), each with its own close flag.
struct Subpath
{
    std::vector<CPatternStrip::Point> points;
    bool closed = false;
};

std::vector<Subpath> ReadSubpaths(GraphicsPath* path, const BandTarget& target)
{
    std::vector<Subpath> subpaths;
    const INT count = path ? path->GetPointCount() : 0;
    if (count <= 0)
        return subpaths;
    std::vector<PointF> points(static_cast<size_t>(count));
    if (path->GetPathPoints(points.data(), count) != Ok)
        return subpaths;
    GraphicsPathIterator iterator(path);
    INT start = 0, end = 0;
    BOOL closed = 0;
    while (iterator.NextSubpath(&start, &end, &closed) > 0) {
        if (start < 0 || end >= count || end < start)
            break;
        Subpath subpath;
        subpath.closed = closed != 0;
        subpath.points.reserve(size_t(end - start + 1));
        for (INT i = start; i <= end; ++i) {
            const PointF& p = points[size_t(i)];
            subpath.points.push_back({double(REAL(double(p.X) + target.offsetX)),
                                      double(REAL(double(p.Y) + target.offsetY))});
        }
        subpaths.push_back(std::move(subpath));
    }
    return subpaths;
}

// A whole-bitmap lock held for the scope; ok is false when the bitmap could not be locked or
// handed out no memory, and then nothing is ever written.
class BitmapLock
{
public:
    BitmapLock(Bitmap* bitmap, UINT mode, PixelFormat format) : m_bitmap(bitmap)
    {
        const Rect all(0, 0, INT(bitmap->GetWidth()), INT(bitmap->GetHeight()));
        if (all.Width <= 0 || all.Height <= 0)
            return;
        if (bitmap->LockBits(&all, mode, format, &m_data) != Ok)
            return;
        m_locked = true;
        // the library answers a width whose row size overflows its int stride with a stride too
        // small for the rows: such memory is never written
        m_ok = m_data.Scan0 && m_data.Width == UINT(all.Width) && m_data.Height == UINT(all.Height) &&
               std::uint64_t(std::llabs(m_data.Stride)) >= std::uint64_t(m_data.Width) * 4;
    }
    ~BitmapLock() { Release(); }
    BitmapLock(const BitmapLock&) = delete;
    BitmapLock& operator=(const BitmapLock&) = delete;

    bool IsOk() const { return m_ok; }
    void Release()
    {
        if (m_locked)
            m_bitmap->UnlockBits(&m_data);
        m_locked = m_ok = false;
    }
    CPatternStrip::Pixels GetPixels() const
    {
        CPatternStrip::Pixels pixels;
        pixels.scan0 = static_cast<std::uint8_t*>(m_data.Scan0);
        pixels.width = m_data.Width;
        pixels.height = m_data.Height;
        pixels.stride = m_data.Stride;
        return pixels;
    }

private:
    Bitmap* m_bitmap;
    BitmapData m_data;
    bool m_locked = false;
    bool m_ok = false;
};

// Renders the band of the strip along the polylines into a new target bitmap, runs the finish
// (alpha fix-up and cut-out) on the locked target, and returns the target; null when a bitmap
// cannot be made or locked, or the band cannot be rendered (nothing is then to be drawn).
template <typename Finish>
std::unique_ptr<Bitmap> RenderBand(Bitmap* strip, const BandTarget& target, const CPatternStrip& polylines,
                                   const std::vector<double>& starts, Finish finish)
{
    auto bitmap = std::make_unique<Bitmap>(target.width, target.height, PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Ok)
        return nullptr;
    BitmapLock stripLock(strip, ImageLockModeRead, PixelFormat32bppARGB);
    if (!stripLock.IsOk())
        return nullptr;
    BitmapLock targetLock(bitmap.get(), ImageLockModeWrite, PixelFormat32bppARGB);
    if (!targetLock.IsOk())
        return nullptr;
    const CPatternStrip::Pixels pixels = targetLock.GetPixels();
    if (!polylines.Render(stripLock.GetPixels(), pixels, starts))
        return nullptr;
    if (!finish(pixels))
        return nullptr;
    stripLock.Release();
    targetLock.Release();
    return bitmap;
}

// The tile of a library, looked up and held for drawing: the library's use lock keeps the image
// alive, and the image's own lock keeps another thread from drawing or loading it meanwhile.
class HeldTile
{
public:
    HeldTile(CTileImageList* library, const wxString& name, const wxString& category)
    {
        if (!library)
            return;
        m_use = std::shared_lock<std::shared_mutex>(library->GetUseLock());
        CTileImage* tile = nullptr;
        if (!library->LoadTileImage(name, category, wxString(), &tile) || !tile)
            return;
        m_lock = std::unique_lock<std::recursive_mutex>(tile->GetLock());
        m_tile = tile;
    }
    CTileImage* Get() const { return m_tile; }

private:
    std::shared_lock<std::shared_mutex> m_use;
    std::unique_lock<std::recursive_mutex> m_lock;
    CTileImage* m_tile = nullptr;
};

bool IsWhite(const Color& color)
{
    return color.GetR() == 255 && color.GetG() == 255 && color.GetB() == 255;
}

// The tile drawn at pw x ph into a bitmap of that size, for a texture brush.
std::unique_ptr<Bitmap> MakeTileBitmap(CTileImage* tile, INT pw, INT ph, PreviewQuality quality, const Color& color,
                                       double opacity, BlendMode mode, bool clip)
{
    auto bitmap = std::make_unique<Bitmap>(pw, ph, PixelFormat32bppPARGB);
    Graphics graphics(bitmap.get());
    CUtilities::SetGraphicsQuality(&graphics, quality);
    if (clip)
        graphics.SetClip(Rect(0, 0, pw, ph));
    tile->Draw(&graphics, pw, ph, color, opacity, mode, 0.0, 0.0);
    return bitmap;
}

// Draws the picture of a found texture onto the strip (pw x trunc(d)), one of four cases.
void DrawTextureStrip(Graphics& strip, CTileImage* tile, const CPropertyTexture& texture, PreviewQuality quality,
                      INT pw, INT ph, double d, double scaledTileHeight, bool mirror)
{
    const double o = texture.GetOpacity() / 100.0;
    const double angle = texture.GetAngle();
    const BlendMode mode = texture.GetBlendMode();
    const REAL halfW = REAL(pw / 2.0), halfH = REAL(ph / 2.0), band = REAL(d);

    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);

    if (d <= scaledTileHeight && !mirror) {
        if (!(angle > 0.0)) {
            // the tile straight onto the strip; rows below the band are cut off
            tile->Draw(&strip, pw, ph, texture.GetColor(), o, mode, 0.0, 0.0);
            return;
        }
        // turned about the strip's centre
        auto tileBitmap = MakeTileBitmap(tile, pw, ph, quality, texture.GetColor(), o, mode, true);
        TextureBrush brush(tileBitmap.get(), RectF(0.0f, 0.0f, REAL(pw), REAL(ph)), &attributes);
        Matrix matrix;
        matrix.Translate(halfW, band / 2.0f);
        matrix.Rotate(REAL(angle));
        matrix.Translate(-halfW, -band / 2.0f);
        brush.SetTransform(&matrix);
        strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band));
        return;
    }

    // a white colour would wash the picture out: it is drawn black
    const Color color = IsWhite(texture.GetColor()) ? Color(255, 0, 0, 0) : texture.GetColor();
    auto tileBitmap = MakeTileBitmap(tile, pw, ph, quality, color, o, mode, false);
    TextureBrush brush(tileBitmap.get(), RectF(0.0f, 0.0f, REAL(pw), REAL(ph)), &attributes);

    if (mirror) {
        // upper half: turned by 180 degrees plus the angle, so the picture runs outwards from the
        // centre line in both halves
        Matrix upper;
        upper.Translate(halfW, halfH);
        upper.Rotate(REAL(angle + 180.0));
        upper.Translate(-halfW, -halfH);
        upper.Translate(0.0f, -band / 2.0f);
        brush.SetTransform(&upper);
        strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band / 2.0f));
        brush.ResetTransform();
        brush.TranslateTransform(1.0f, band / 2.0f);
        strip.FillRectangle(&brush, RectF(-0.5f, band / 2.0f, REAL(pw) + 0.5f, band / 2.0f));
        return;
    }

    // a band wider than the tile: the picture repeats across it
    if (angle > 0.0) {
        Matrix matrix;
        matrix.Translate(halfW, halfH);
        matrix.Rotate(REAL(angle));
        matrix.Translate(-halfW, -halfH);
        brush.SetTransform(&matrix);
    }
    strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band));
}

// Every subpath closed or open by its own close flag.
CPatternStrip MakePolylines(const std::vector<Subpath>& subpaths)
{
    CPatternStrip polylines;
    for (const Subpath& subpath : subpaths)
        polylines.AddPolyline(subpath.points.data(), subpath.points.size(), subpath.closed);
    return polylines;
}

// Every subpath closed or open by the one flag, whatever its own close flag says.
CPatternStrip MakePolylines(const std::vector<Subpath>& subpaths, bool closed)
{
    CPatternStrip polylines;
    for (const Subpath& subpath : subpaths)
        polylines.AddPolyline(subpath.points.data(), subpath.points.size(), closed);
    return polylines;
}

} // namespace

void CUtilities::DrawTextureAlongPath(Graphics* graphics, CTileImageList* library, GraphicsPath* path,
                                      GraphicsPath* cutOut, CPropertyTexture texture, CPropertySolidFill fill,
                                      PreviewQuality quality, double width, double scale, bool varyStart,
                                      int startIndex, RectF rect, bool /*reserved*/, bool local, bool mirror)
{
    if (!graphics || !path || !std::isfinite(width))
        return;
    const double d = width;
    double s = scale;

    // narrow band: a plain line of the fill's colour as stored
    if (d < 2.0) {
        Pen pen(fill.GetColor(), REAL(d));
        pen.SetLineJoin(LineJoinMiter);
        pen.SetMiterLimit(2.0f);
        graphics->DrawPath(&pen, path);
        return;
    }
    if (!std::isfinite(s))
        return;

    BandTarget target;
    if (!MakeTarget(rect, local, target))
        return;
    const std::vector<Subpath> subpaths = ReadSubpaths(path, target);

    std::unique_ptr<Bitmap> strip;
    INT pw = 32;
    {
        HeldTile held(library, texture.GetTextureName(), texture.GetCategoryName());
        CTileImage* tile = held.Get();
        const double tw = tile ? tile->GetWidth() : 0.0;
        const double th = tile ? tile->GetHeight() : 0.0;
        // an image that holds no picture has no size: it is shown as missing
        if (!(tw > 0.0) || !(th > 0.0))
            tile = nullptr;
        INT ph = 32;
        if (tile) {
            if (tw * s < 2.0)
                s = 2.0 / tw;
            pw = PixelCount(tw * s);
            ph = PixelCount(th * s);
        }
        const INT stripHeight = PixelCount(d);
        if (pw <= 0 || stripHeight <= 0)
            return;
        strip = std::make_unique<Bitmap>(pw, stripHeight, PixelFormat32bppARGB);
        if (strip->GetLastStatus() != Ok)
            return;
        Graphics stripGraphics(strip.get());
        stripGraphics.Clear(Color(0, 0, 0, 0));
        if (!tile) {
            DrawPng(&stripGraphics, kBrokenLinkHint, PointF(0.0f, 0.0f), false, 1.0);
        } else {
            if (fill.GetShow()) {
                SolidBrush background(fill.GetColorWithAlpha());
                stripGraphics.FillRectangle(&background, 0, 0, pw, stripHeight);
            }
            SetGraphicsQuality(&stripGraphics, quality);
            DrawTextureStrip(stripGraphics, tile, texture, quality, pw, ph, d, th * s, mirror);
        }
    }

    std::vector<double> starts(subpaths.size(), 0.0);
    if (varyStart) {
        for (size_t i = 0; i < starts.size(); ++i) {
            long long index = (static_cast<long long>(startIndex) + static_cast<long long>(i)) % 11;
            if (index < 0)
                index += 11;
            starts[i] = pw * factorsArray[index];
        }
    }

    std::vector<std::vector<CPatternStrip::Point>> cutOutPolygons;
    if (cutOut)
        for (Subpath& subpath : ReadSubpaths(cutOut, target))
            cutOutPolygons.push_back(std::move(subpath.points));

    const CPatternStrip polylines = MakePolylines(subpaths);
    std::unique_ptr<Bitmap> band =
        RenderBand(strip.get(), target, polylines, starts, [&](const CPatternStrip::Pixels& pixels) {
            CPatternStrip::FixAlpha(pixels);
            return !cutOut || CPatternStrip::CutOut(pixels, cutOutPolygons);
        });
    if (!band)
        return;

    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTileFlipXY);
    graphics->DrawImage(band.get(), RectF(target.drawX, target.drawY, REAL(target.width), REAL(target.height)), 0.0f,
                        0.0f, REAL(target.width), REAL(target.height), UnitPixel, &attributes);
}

void CUtilities::DrawImageAlongPath(Graphics* graphics, CTileImageList* library, GraphicsPath* path,
                                    const wxString& name, PreviewQuality quality, double scale, double phase,
                                    RectF rect, bool closed, bool local)
{
    if (!graphics || !path || !std::isfinite(scale))
        return;
    const double s = scale;

    BandTarget target;
    if (!MakeTarget(rect, local, target))
        return;
    const std::vector<Subpath> subpaths = ReadSubpaths(path, target);

    std::unique_ptr<Bitmap> strip;
    {
        HeldTile held(library, name, wxString());
        CTileImage* tile = held.Get();
        double w = 32.0, h = 32.0;
        if (tile && tile->GetWidth() >= 1.0 && tile->GetHeight() >= 1.0) {
            w = std::trunc(tile->GetWidth());
            h = std::trunc(tile->GetHeight());
        } else {
            // an image that holds no picture has no size: it is shown as missing
            tile = nullptr;
        }
        const INT stripWidth = PixelCount(w * s), stripHeight = PixelCount(h * s);
        if (stripWidth <= 0 || stripHeight <= 0)
            return;
        strip = std::make_unique<Bitmap>(stripWidth, stripHeight, PixelFormat32bppPARGB);
        if (strip->GetLastStatus() != Ok)
            return;
        Graphics stripGraphics(strip.get());
        SetGraphicsQuality(&stripGraphics, quality);
        if (tile)
            tile->Draw(&stripGraphics, w * s, h * s, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4, 0.0, 0.0);
        else
            DrawPng(&stripGraphics, kBrokenLinkHint, PointF(0.0f, 0.0f), false, 1.0);
    }

    // set once: every further subpath continues the picture where the previous one ended
    const std::vector<double> starts{double(strip->GetWidth()) * phase};
    const CPatternStrip polylines = MakePolylines(subpaths, closed);
    std::unique_ptr<Bitmap> band =
        RenderBand(strip.get(), target, polylines, starts, [](const CPatternStrip::Pixels&) { return true; });
    if (!band)
        return;
    graphics->DrawImage(band.get(), RectF(target.drawX, target.drawY, REAL(target.width), REAL(target.height)), 0.0f,
                        0.0f, REAL(target.width), REAL(target.height), UnitPixel);
}
