// Textures and artwork images laid as bands along paths: the picture is scaled once into a strip
// of one repeat, and AGG's image-pattern outline renderer lays the strip along every subpath into
// a bitmap of the target area, which is then drawn onto the caller's graphics.
//
// The graphics library cannot work on bitmaps past kMaxBitmapSide pixels a side, and the target
// area grows with the zoom: the target bitmap covers only the part of the target area that can
// reach the destination (its visible clip), split into tiles where even that is too large, each
// pixel where the bitmap of the whole area would have put it; a strip too long for one bitmap is
// drawn in pieces.
#include "geometry/Utilities.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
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

std::atomic<bool> g_wrapTextureBandTiles{false};

const wchar_t* const kBrokenLinkHint = L"/Item Hints/link-broken-4x.png";

// A bitmap side in pixels from a double: truncated, or 0 when it is not a finite number or when
// a row of 32-bit pixels that long would overflow the graphics library's int stride.
INT PixelCount(double value)
{
    if (!std::isfinite(value) || value < 0.0 || value >= double(INT_MAX / 4))
        return 0;
    return INT(value);
}

// Largest target area and strip taken, in pixels a side and in pixels: beyond, nothing is drawn.
constexpr double kMaxTargetSide = double(1LL << 40);
constexpr std::uint64_t kMaxStripPixels = std::uint64_t(1) << 27;
// Pixels of one target tile, and pixels a side: a larger visible area is rendered tile by tile.
// A scaled draw of an image close to the library's limit draws nothing, so tiles stay well within.
constexpr long long kMaxTilePixels = 1LL << 26;
constexpr long long kMaxTileSide = std::min(16384, kMaxBitmapSide);

// The area that receives the band: the size of its whole bitmap, where that is drawn and how
// path points are moved into it.
struct BandTarget
{
    long long width = 0;
    long long height = 0;
    REAL drawX = 0.0f;
    REAL drawY = 0.0f;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

long long TargetSide(double value)
{
    if (!std::isfinite(value) || value < 1.0 || value >= kMaxTargetSide)
        return 0;
    return static_cast<long long>(value);
}

// False when the rectangle gives no bitmap of at least one pixel.
bool MakeTarget(const RectF& rect, bool local, BandTarget& target)
{
    if (local) {
        target.width = TargetSide(rect.Width);
        target.height = TargetSide(rect.Height);
    } else {
        target.width = TargetSide(std::fabs(double(rect.X)) + rect.Width);
        target.height = TargetSide(std::fabs(double(rect.Y)) + rect.Height);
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

// Pixels of the whole target bitmap, from (x, y).
struct Span
{
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
};

// The subpaths of a path as point lists in the target's coordinates (moved as the graphics
// library would move the path: in single precision), each with its own close flag.
struct Subpath
{
    std::vector<CPatternStrip::Point> points;
    bool closed = false;
};

// The part of the whole target that can reach the destination: the graphics' visible clip in the
// target's pixels, within the reach of the band around the polylines' bounds (GetReach), both
// widened by what the image filter of the final draw may read (two pixels of the device), within
// the target. Pixels outside it are transparent or never seen. False when there are none.
bool ReachableSpan(Graphics* graphics, const BandTarget& target, const std::vector<Subpath>& subpaths,
                   double stripHeight, Span& span)
{
    RectF visible;
    if (graphics->GetVisibleClipBounds(&visible) != Ok || !(visible.Width > 0.0f) || !(visible.Height > 0.0f))
        return false;
    PointF device[3] = {PointF(0.0f, 0.0f), PointF(1.0f, 0.0f), PointF(0.0f, 1.0f)};
    double pixel = 1.0;
    if (graphics->TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, device, 3) == Ok) {
        pixel = std::max(std::hypot(double(device[1].X - device[0].X), double(device[1].Y - device[0].Y)),
                         std::hypot(double(device[2].X - device[0].X), double(device[2].Y - device[0].Y)));
        if (!std::isfinite(pixel))
            pixel = 1.0;
    }
    const double margin = 2.0 + 2.0 * pixel;
    double x0 = double(visible.X) - target.drawX - margin;
    double y0 = double(visible.Y) - target.drawY - margin;
    double x1 = double(visible.X) + double(visible.Width) - target.drawX + margin;
    double y1 = double(visible.Y) + double(visible.Height) - target.drawY + margin;

    double bx0 = INFINITY, by0 = INFINITY, bx1 = -INFINITY, by1 = -INFINITY;
    for (const Subpath& subpath : subpaths)
        for (const CPatternStrip::Point& p : subpath.points)
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                bx0 = std::min(bx0, p.x);
                by0 = std::min(by0, p.y);
                bx1 = std::max(bx1, p.x);
                by1 = std::max(by1, p.y);
            }
    const double reach = CPatternStrip::GetReach(std::uint32_t(stripHeight)) + margin;
    x0 = std::max(x0, std::floor(bx0 - reach));
    y0 = std::max(y0, std::floor(by0 - reach));
    x1 = std::min(x1, std::ceil(bx1 + reach));
    y1 = std::min(y1, std::ceil(by1 + reach));

    auto clamp = [](double value, long long size) {
        if (!(value > 0.0))
            return 0LL;
        return value >= double(size) ? size : static_cast<long long>(value);
    };
    const long long left = clamp(std::floor(x0), target.width), top = clamp(std::floor(y0), target.height);
    const long long right = clamp(std::ceil(x1), target.width), bottom = clamp(std::ceil(y1), target.height);
    span = {left, top, right - left, bottom - top};
    return span.width > 0 && span.height > 0;
}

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

// The strip picture in plain memory (32-bit ARGB, not premultiplied), drawn by a callback that
// works in strip coordinates; a strip larger than the graphics library takes is drawn in pieces.
class StripImage
{
public:
    // False when the strip is too large or a piece cannot be made or read.
    bool Make(INT width, INT height, PixelFormat format, const std::function<void(Graphics&)>& draw)
    {
        if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxStripPixels)
            return false;
        m_width = width;
        m_height = height;
        m_bytes.assign(std::size_t(width) * std::size_t(height) * 4, 0);
        const INT across = (width + kMaxBitmapSide - 1) / kMaxBitmapSide;
        const INT down = (height + kMaxBitmapSide - 1) / kMaxBitmapSide;
        const INT pieceWidth = (width + across - 1) / across, pieceHeight = (height + down - 1) / down;
        for (INT y = 0; y < height; y += pieceHeight)
            for (INT x = 0; x < width; x += pieceWidth)
                if (!MakePiece(x, y, std::min(pieceWidth, width - x), std::min(pieceHeight, height - y), format,
                               draw))
                    return false;
        return true;
    }
    CPatternStrip::Pixels GetPixels()
    {
        CPatternStrip::Pixels pixels;
        pixels.scan0 = m_bytes.data();
        pixels.width = std::uint32_t(m_width);
        pixels.height = std::uint32_t(m_height);
        pixels.stride = m_width * 4;
        return pixels;
    }
    INT GetWidth() const { return m_width; }

private:
    bool MakePiece(INT x, INT y, INT width, INT height, PixelFormat format,
                   const std::function<void(Graphics&)>& draw)
    {
        Bitmap piece(width, height, format);
        if (piece.GetLastStatus() != Ok)
            return false;
        {
            Graphics graphics(&piece);
            if (x != 0 || y != 0)
                graphics.TranslateTransform(REAL(-x), REAL(-y));
            draw(graphics);
        }
        BitmapLock lock(&piece, ImageLockModeRead, PixelFormat32bppARGB);
        if (!lock.IsOk())
            return false;
        const CPatternStrip::Pixels pixels = lock.GetPixels();
        for (INT row = 0; row < height; ++row)
            std::memcpy(&m_bytes[(std::size_t(y + row) * std::size_t(m_width) + std::size_t(x)) * 4],
                        pixels.scan0 + std::ptrdiff_t(row) * pixels.stride, std::size_t(width) * 4);
        return true;
    }

    INT m_width = 0;
    INT m_height = 0;
    std::vector<std::uint8_t> m_bytes;
};

// Renders the band of the strip along the polylines over the part of the target that can reach
// the destination, tile by tile, runs the finish (alpha fix-up and cut-out) on each locked tile
// and draws it where the whole target bitmap would have put its pixels. makePolylines(x, y) gives
// the polylines moved by (-x, -y); finish(pixels, x, y) works on the tile from (x, y).
template <typename MakePolylines, typename Finish>
void DrawBand(Graphics* graphics, const BandTarget& target, const std::vector<Subpath>& subpaths, StripImage& strip,
              const std::vector<double>& starts, MakePolylines makePolylines, Finish finish,
              const ImageAttributes* attributes)
{
    Span span;
    if (!ReachableSpan(graphics, target, subpaths, double(strip.GetPixels().height), span))
        return;
    const long long tileWidth = std::min<long long>(span.width, kMaxTileSide);
    const long long tileHeight =
        std::min<long long>({span.height, kMaxTileSide, std::max(1LL, kMaxTilePixels / tileWidth)});
    for (long long y = span.y; y < span.y + span.height; y += tileHeight)
        for (long long x = span.x; x < span.x + span.width; x += tileWidth) {
            const INT width = INT(std::min(tileWidth, span.x + span.width - x));
            const INT height = INT(std::min(tileHeight, span.y + span.height - y));
            Bitmap tile(width, height, PixelFormat32bppARGB);
            if (tile.GetLastStatus() != Ok)
                return;
            {
                BitmapLock lock(&tile, ImageLockModeWrite, PixelFormat32bppARGB);
                if (!lock.IsOk())
                    return;
                const CPatternStrip::Pixels pixels = lock.GetPixels();
                const CPatternStrip polylines = makePolylines(double(x), double(y));
                if (!polylines.Render(strip.GetPixels(), pixels, starts) || !finish(pixels, double(x), double(y)))
                    return;
            }
            const RectF place(REAL(double(target.drawX) + double(x)), REAL(double(target.drawY) + double(y)),
                              REAL(width), REAL(height));
            // A tile drawn at its own size is never repeated: the wrap mode would change no pixel,
            // yet the library makes three mirrored copies of the whole tile for it.
            graphics->DrawImage(&tile, place, 0.0f, 0.0f, REAL(width), REAL(height), UnitPixel,
                                g_wrapTextureBandTiles ? attributes : nullptr);
        }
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

// The tile drawn at pw x ph into a bitmap for a texture brush. A tile larger than the graphics
// library takes (or than the strip's memory limit) is drawn smaller, by the whole factor that
// makes it fit, and the brush scales it back up (ScaleBrush).
struct TileBitmap
{
    std::unique_ptr<Bitmap> bitmap;
    INT width = 0;
    INT height = 0;
    REAL scaleX = 1.0f;
    REAL scaleY = 1.0f;
};

TileBitmap MakeTileBitmap(CTileImage* tile, INT pw, INT ph, PreviewQuality quality, const Color& color,
                          double opacity, BlendMode mode, bool clip)
{
    TileBitmap made;
    INT reduction = std::max((pw + kMaxBitmapSide - 1) / kMaxBitmapSide, (ph + kMaxBitmapSide - 1) / kMaxBitmapSide);
    while (std::uint64_t((pw + reduction - 1) / reduction) * std::uint64_t((ph + reduction - 1) / reduction) >
           kMaxStripPixels)
        ++reduction;
    made.width = reduction > 1 ? (pw + reduction - 1) / reduction : pw;
    made.height = reduction > 1 ? (ph + reduction - 1) / reduction : ph;
    if (reduction > 1) {
        made.scaleX = REAL(double(pw) / made.width);
        made.scaleY = REAL(double(ph) / made.height);
    }
    made.bitmap = std::make_unique<Bitmap>(made.width, made.height, PixelFormat32bppPARGB);
    Graphics graphics(made.bitmap.get());
    CUtilities::SetGraphicsQuality(&graphics, quality);
    if (clip)
        graphics.SetClip(Rect(0, 0, made.width, made.height));
    tile->Draw(&graphics, made.width, made.height, color, opacity, mode, 0.0, 0.0);
    return made;
}

// The brush's tile back at pw x ph when it was drawn smaller: the scale goes first.
void ScaleBrush(TextureBrush& brush, const TileBitmap& tile)
{
    if (tile.scaleX != 1.0f || tile.scaleY != 1.0f)
        brush.ScaleTransform(tile.scaleX, tile.scaleY);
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
        const TileBitmap tileBitmap = MakeTileBitmap(tile, pw, ph, quality, texture.GetColor(), o, mode, true);
        TextureBrush brush(tileBitmap.bitmap.get(), RectF(0.0f, 0.0f, REAL(tileBitmap.width), REAL(tileBitmap.height)),
                           &attributes);
        Matrix matrix;
        matrix.Translate(halfW, band / 2.0f);
        matrix.Rotate(REAL(angle));
        matrix.Translate(-halfW, -band / 2.0f);
        brush.SetTransform(&matrix);
        ScaleBrush(brush, tileBitmap);
        strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band));
        return;
    }

    // a white colour would wash the picture out: it is drawn black
    const Color color = IsWhite(texture.GetColor()) ? Color(255, 0, 0, 0) : texture.GetColor();
    const TileBitmap tileBitmap = MakeTileBitmap(tile, pw, ph, quality, color, o, mode, false);
    TextureBrush brush(tileBitmap.bitmap.get(), RectF(0.0f, 0.0f, REAL(tileBitmap.width), REAL(tileBitmap.height)),
                       &attributes);

    if (mirror) {
        // upper half: turned by 180 degrees plus the angle, so the picture runs outwards from the
        // centre line in both halves
        Matrix upper;
        upper.Translate(halfW, halfH);
        upper.Rotate(REAL(angle + 180.0));
        upper.Translate(-halfW, -halfH);
        upper.Translate(0.0f, -band / 2.0f);
        brush.SetTransform(&upper);
        ScaleBrush(brush, tileBitmap);
        strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band / 2.0f));
        brush.ResetTransform();
        brush.TranslateTransform(1.0f, band / 2.0f);
        ScaleBrush(brush, tileBitmap);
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
    ScaleBrush(brush, tileBitmap);
    strip.FillRectangle(&brush, RectF(-0.5f, 0.0f, REAL(pw) + 0.5f, band));
}

// The subpaths moved by (-x, -y), every one closed or open by its own close flag, or by the one
// flag closed when that is given.
CPatternStrip MakePolylines(const std::vector<Subpath>& subpaths, double x, double y, const bool* closed = nullptr)
{
    CPatternStrip polylines;
    std::vector<CPatternStrip::Point> moved;
    for (const Subpath& subpath : subpaths) {
        moved.clear();
        for (const CPatternStrip::Point& p : subpath.points)
            moved.push_back({p.x - x, p.y - y});
        polylines.AddPolyline(moved.data(), moved.size(), closed ? *closed : subpath.closed);
    }
    return polylines;
}

} // namespace

void CUtilities::WrapTextureBandTiles(bool on)
{
    g_wrapTextureBandTiles = on;
}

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

    StripImage strip;
    {
        HeldTile held(library, texture.GetTextureName(), texture.GetCategoryName());
        CTileImage* tile = held.Get();
        const double tw = tile ? tile->GetWidth() : 0.0;
        const double th = tile ? tile->GetHeight() : 0.0;
        // an image that holds no picture has no size: it is shown as missing
        if (!(tw > 0.0) || !(th > 0.0))
            tile = nullptr;
        INT pw = 32, ph = 32;
        if (tile) {
            if (tw * s < 2.0)
                s = 2.0 / tw;
            pw = PixelCount(tw * s);
            ph = PixelCount(th * s);
        }
        const INT stripHeight = PixelCount(d);
        const bool made = strip.Make(pw, stripHeight, PixelFormat32bppARGB, [&](Graphics& stripGraphics) {
            stripGraphics.Clear(Color(0, 0, 0, 0));
            if (!tile) {
                DrawPng(&stripGraphics, kBrokenLinkHint, PointF(0.0f, 0.0f), false, 1.0);
                return;
            }
            if (fill.GetShow()) {
                SolidBrush background(fill.GetColorWithAlpha());
                stripGraphics.FillRectangle(&background, 0, 0, pw, stripHeight);
            }
            SetGraphicsQuality(&stripGraphics, quality);
            DrawTextureStrip(stripGraphics, tile, texture, quality, pw, ph, d, th * s, mirror);
        });
        if (!made)
            return;
    }
    const INT pw = strip.GetWidth();

    std::vector<double> starts(subpaths.size(), 0.0);
    if (varyStart) {
        for (size_t i = 0; i < starts.size(); ++i) {
            long long index = (static_cast<long long>(startIndex) + static_cast<long long>(i)) % 11;
            if (index < 0)
                index += 11;
            starts[i] = pw * factorsArray[index];
        }
    }

    std::vector<Subpath> cutOutPolygons;
    if (cutOut)
        cutOutPolygons = ReadSubpaths(cutOut, target);

    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTileFlipXY);
    DrawBand(
        graphics, target, subpaths, strip, starts, [&](double x, double y) { return MakePolylines(subpaths, x, y); },
        [&](const CPatternStrip::Pixels& pixels, double x, double y) {
            CPatternStrip::FixAlpha(pixels);
            if (!cutOut)
                return true;
            std::vector<std::vector<CPatternStrip::Point>> polygons;
            for (const Subpath& polygon : cutOutPolygons) {
                polygons.emplace_back();
                for (const CPatternStrip::Point& p : polygon.points)
                    polygons.back().push_back({p.x - x, p.y - y});
            }
            return CPatternStrip::CutOut(pixels, polygons);
        },
        &attributes);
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

    StripImage strip;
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
        const bool made = strip.Make(PixelCount(w * s), PixelCount(h * s), PixelFormat32bppPARGB,
                                     [&](Graphics& stripGraphics) {
                                         SetGraphicsQuality(&stripGraphics, quality);
                                         if (tile)
                                             tile->Draw(&stripGraphics, w * s, h * s, Color(255, 0, 0, 0), 1.0,
                                                        BLEND_MODE_4, 0.0, 0.0);
                                         else
                                             DrawPng(&stripGraphics, kBrokenLinkHint, PointF(0.0f, 0.0f), false, 1.0);
                                     });
        if (!made)
            return;
    }

    // set once: every further subpath continues the picture where the previous one ended
    const std::vector<double> starts{double(strip.GetWidth()) * phase};
    DrawBand(
        graphics, target, subpaths, strip, starts,
        [&](double x, double y) { return MakePolylines(subpaths, x, y, &closed); },
        [](const CPatternStrip::Pixels&, double, double) { return true; }, nullptr);
}
