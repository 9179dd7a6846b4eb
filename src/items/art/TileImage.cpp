#include "items/art/TileImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <wx/intl.h>
#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/OutlineFinder.h"
#include "geometry/Utilities.h"
#include "items/art/GdiPlusBitmap.h"
#include "items/art/SVGImage.h"

using namespace Gdiplus;

namespace {

// Images of this many pixels or more take their rectangle as outline instead of a trace.
constexpr double kMaxTracedPixels = 1000000.0;

// A padded copy beyond this many pixels is not made; the image is then drawn directly.
constexpr std::int64_t kMaxPaddedPixels = std::int64_t(1) << 24;

// The pixel that the wrap tiling flipped both ways shows at coordinate u of an extent of n.
std::int64_t Mirror(std::int64_t u, std::int64_t n)
{
    const std::int64_t period = 2 * n;
    std::int64_t m = u % period;
    if (m < 0)
        m += period;
    return m < n ? m : period - 1 - m;
}

// A copy of the image's area (-border, -border) to (width + border, height + border) as the
// tiling flipped both ways shows it; false (and nothing made) when either bitmap cannot be
// locked.
bool MakeMirroredCopy(Bitmap* image, Bitmap& copy, std::int64_t border)
{
    const std::int64_t iw = image->GetWidth(), ih = image->GetHeight();
    const std::int64_t cw = copy.GetWidth(), ch = copy.GetHeight();
    Rect all(0, 0, INT(iw), INT(ih));
    BitmapData from;
    if (image->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &from) != Ok)
        return false;
    Rect target(0, 0, INT(cw), INT(ch));
    BitmapData to;
    if (copy.LockBits(&target, ImageLockModeWrite, PixelFormat32bppARGB, &to) != Ok) {
        image->UnlockBits(&from);
        return false;
    }
    std::vector<std::int64_t> columns(static_cast<size_t>(cw));
    for (std::int64_t x = 0; x < cw; ++x)
        columns[size_t(x)] = Mirror(x - border, iw);
    for (std::int64_t y = 0; y < ch; ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(from.Scan0) +
                                                                    Mirror(y - border, ih) * from.Stride);
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(to.Scan0) + y * to.Stride);
        for (std::int64_t x = 0; x < cw; ++x)
            row[x] = source[columns[size_t(x)]];
    }
    copy.UnlockBits(&to);
    image->UnlockBits(&from);
    return true;
}

// Draws the source rectangle (0, 0, sourceWidth, sourceHeight) of the bitmap into the
// destination through the colour matrix of the blend, the image repeating flipped both ways
// beyond its edges. The library applies that wrap only to the repeats: it filters a scaled image
// against transparency at its edges, which fades them (and draws seams into tiled textures), and
// with a wrap and a source not at the image's corner it paints beyond the destination. So a
// scaled or shifted draw goes through a copy that carries the repeats and a mirrored border,
// drawn one to one under a transform that maps the source onto the destination. An image in
// another format than ARGB (an RGB file) goes through that copy at full size too when the blend
// lowers alpha: the library draws such an image darkened and opaque instead of translucent.
void DrawBitmapBlended(Graphics* graphics, Bitmap* bitmap, const RectF& destination, REAL sourceWidth,
                       REAL sourceHeight, const Color& tint, double opacity, BlendMode mode)
{
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    CUtilities::GetColorBlendMatrix(mode, tint, CUtilities::GetOpacityPercent(opacity), 100, &matrix);

    const double iw = bitmap->GetWidth(), ih = bitmap->GetHeight();
    const bool usable = iw > 0 && ih > 0 && sourceWidth > 0 && sourceHeight > 0 && destination.Width > 0 &&
                        destination.Height > 0 && std::isfinite(sourceWidth) && std::isfinite(sourceHeight) &&
                        std::isfinite(destination.Width) && std::isfinite(destination.Height) &&
                        std::isfinite(destination.X) && std::isfinite(destination.Y);
    const bool direct = bitmap->GetPixelFormat() == PixelFormat32bppARGB || matrix.m[3][3] == 1.0f;
    const bool oneToOne = direct && destination.Width == sourceWidth && destination.Height == sourceHeight &&
                          sourceWidth <= iw && sourceHeight <= ih && std::floor(sourceWidth) == sourceWidth &&
                          std::floor(sourceHeight) == sourceHeight && std::floor(destination.X) == destination.X &&
                          std::floor(destination.Y) == destination.Y;
    if (usable && !oneToOne) {
        // wide enough for the library's filter when it shrinks the image
        const double shrink = std::max(sourceWidth / destination.Width, sourceHeight / destination.Height);
        const std::int64_t border = std::int64_t(std::ceil(std::min(shrink, 64.0))) + 2;
        const double cw = std::ceil(double(sourceWidth)) + 2.0 * double(border);
        const double ch = std::ceil(double(sourceHeight)) + 2.0 * double(border);
        if (cw * ch <= double(kMaxPaddedPixels)) {
            Bitmap copy(INT(cw), INT(ch), PixelFormat32bppARGB);
            if (copy.GetLastStatus() == Ok && MakeMirroredCopy(bitmap, copy, border)) {
                ImageAttributes attributes;
                attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
                const PointF corners[3] = {PointF(destination.X, destination.Y),
                                           PointF(destination.X + destination.Width, destination.Y),
                                           PointF(destination.X, destination.Y + destination.Height)};
                graphics->DrawImage(&copy, corners, 3, REAL(border), REAL(border), sourceWidth, sourceHeight,
                                    UnitPixel, &attributes);
                return;
            }
        }
    }
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTileFlipXY, Color(255, 0, 0, 0));
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    graphics->DrawImage(bitmap, destination, 0.0f, 0.0f, sourceWidth, sourceHeight, UnitPixel, &attributes);
}

} // namespace

CTileImage::CTileImage() = default;

CTileImage::~CTileImage()
{
    delete m_raster;
    delete m_vector;
    delete m_outline;
    delete m_tightOutline;
}

void CTileImage::Load(const wxString& path)
{
    bool missing = false;
    wxString failure;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // a second load replaces what the first one made
        delete m_raster;
        m_raster = nullptr;
        delete m_vector;
        m_vector = nullptr;
        if (path.length() >= 4 && path.Right(4) == ".svg") {
            m_vector = new SVGImage();
            m_vector->Load(path);
            m_kind = 1;
            missing = m_vector->IsMissing();
            failure = m_vector->GetFailure();
        } else {
            m_raster = new CGdiPlusBitmap();
            m_raster->Load(path);
            m_kind = 0;
        }
        m_loaded = true;
    }
    // Vector artwork that could not be read shows the missing-artwork hint where it is drawn;
    // the user is told why once, when it is loaded. Artwork is loaded as a map is read or drawn:
    // the message waits for the event loop's next turn, as a message box shown there would let
    // other events (a paint, a quit) reach the map half read.
    if (missing) {
        wxString message = wxString::Format(_("The file \"%s\" could not be read."), path);
        if (!failure.empty())
            message << wxS("\n\n") << failure;
        AppServices().CallOnInterfaceThread([message] { AppServices().ShowMessage(message); });
    }
}

void CTileImage::EnsureLoaded()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_loaded)
        Load(m_filePath);
}

void CTileImage::Draw(Graphics* graphics, double width, double height, const Color& tint, double opacity,
                      BlendMode mode, double x, double y)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!graphics)
        return;
    if (m_kind == 1) {
        if (m_vector)
            m_vector->RenderSVG(graphics, x, y, width, height, tint, opacity, mode);
    } else if (m_kind == 0) {
        Bitmap* bitmap = m_raster ? m_raster->GetBitmap() : nullptr;
        if (!bitmap)
            return;
        DrawBitmapBlended(graphics, bitmap, RectF(REAL(x), REAL(y), REAL(width), REAL(height)),
                          REAL(bitmap->GetWidth()), REAL(bitmap->GetHeight()), tint, opacity, mode);
    }
}

void CTileImage::DrawSection(Graphics* graphics, double width, double height, double sectionWidth,
                             double sectionHeight, const Color& tint, double opacity, BlendMode mode)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!graphics)
        return;
    if (m_kind == 1) {
        if (m_vector)
            m_vector->RenderSVG(graphics, 0.0, 0.0, width, height, tint, opacity, mode);
    } else if (m_kind == 0) {
        Bitmap* bitmap = m_raster ? m_raster->GetBitmap() : nullptr;
        if (!bitmap)
            return;
        DrawBitmapBlended(graphics, bitmap, RectF(0.0f, 0.0f, REAL(width), REAL(height)), REAL(sectionWidth),
                          REAL(sectionHeight), tint, opacity, mode);
    }
}

double CTileImage::GetWidth() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_kind == 0 && m_raster && m_raster->GetBitmap())
        return double(m_raster->GetBitmap()->GetWidth());
    if (m_kind == 1 && m_vector)
        return m_vector->GetWidth();
    return 0.0;
}

double CTileImage::GetHeight() const
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_kind == 0 && m_raster && m_raster->GetBitmap())
        return double(m_raster->GetBitmap()->GetHeight());
    if (m_kind == 1 && m_vector)
        return m_vector->GetHeight();
    return 0.0;
}

GraphicsPath* CTileImage::GetOutlinePath()
{
    return MakeOutline(m_outline, 10);
}

GraphicsPath* CTileImage::GetTightOutlinePath()
{
    return MakeOutline(m_tightOutline, 50);
}

GraphicsPath* CTileImage::MakeOutline(GraphicsPath*& outline, int rasterThreshold)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (outline)
        return outline;
    outline = new GraphicsPath();
    const double width = GetWidth(), height = GetHeight();
    if (m_kind == 0 && m_raster) {
        if (width * height <= 0.0) {
            // a file that failed to load has no pixels and keeps the empty outline
        } else if (width * height < kMaxTracedPixels && width <= kMaxBitmapSide && height <= kMaxBitmapSide) {
            COutlineFinder finder(rasterThreshold);
            finder.Find(m_raster->GetBitmap(), true, outline, false);
        } else {
            outline->AddRectangle(RectF(0.0f, 0.0f, REAL(width), REAL(height)));
            outline->CloseFigure();
        }
    } else if (m_kind == 1 && m_vector) {
        if (width * height < kMaxTracedPixels) {
            // traced at four times the size for a finer outline, then scaled back; artwork too
            // long for that within the largest bitmap is traced at the largest whole-pixel size
            // that fits, scaled back by the scale the artwork was drawn at
            // (one pixel short of it: the artwork's raster, drawn with its wrap, of the full
            // largest side draws nothing)
            const double largest = kMaxBitmapSide - 1.0;
            double drawWidth = 4.0 * width, drawHeight = 4.0 * height, factor = 4.0;
            if (drawWidth > largest || drawHeight > largest) {
                const double fits = std::min(largest / width, largest / height);
                drawWidth = std::floor(fits * width);
                drawHeight = std::floor(fits * height);
                factor = std::min(drawWidth / width, drawHeight / height);
            }
            const int bw = int(drawWidth), bh = int(drawHeight);
            if (bw > 0 && bh > 0) {
                Bitmap bitmap(bw, bh, PixelFormat32bppPARGB);
                if (bitmap.GetLastStatus() == Ok) {
                    {
                        Graphics graphics(&bitmap);
                        graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
                        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
                        graphics.SetCompositingQuality(CompositingQualityDefault);
                        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
                        m_vector->RenderSVG(&graphics, 0.0, 0.0, drawWidth, drawHeight, Color(255, 0, 0, 0), 1.0,
                                            BLEND_MODE_4);
                    }
                    COutlineFinder finder(10);
                    finder.Find(&bitmap, true, outline, true);
                    Matrix back;
                    back.Scale(REAL(1.0 / factor), REAL(1.0 / factor));
                    outline->Transform(&back);
                }
            }
        } else {
            outline->AddRectangle(RectF(0.0f, 0.0f, REAL(width), REAL(height)));
            outline->CloseFigure();
        }
    }
    return outline;
}
