/*
 * Wraps one artwork file, either a raster bitmap or an SVG, behind a single interface for drawing,
 * measuring and outlining. Loading picks the kind from the path's ending, and m_kind then steers
 * the other methods to m_raster or m_vector. The two outlines are built on first request and kept.
 * The object owns the images and both outlines, and its loading, drawing, measuring and outlining
 * run under one recursive lock, because some of these methods call each other while holding it.
 */
#include "items/TileImage.h"

#include <cstdint>
#include "gdiplus/Gdiplus.h"
#include "geometry/OutlineFinder.h"
#include "geometry/Utilities.h"
#include "items/GdiPlusBitmap.h"
#include "items/SVGImage.h"

using namespace Gdiplus;

namespace {

// Images of this many pixels or more take their rectangle as outline instead of a trace.
constexpr double kMaxTracedPixels = 1000000.0;

// Draws the source rectangle of the bitmap into the destination through the wrap that tiles
// flipped both ways and the colour matrix of the blend.
void DrawBitmapBlended(Graphics* graphics, Bitmap* bitmap, const RectF& destination, REAL sourceWidth,
                       REAL sourceHeight, const Color& tint, double opacity, BlendMode mode)
{
    ImageAttributes attributes;
    // Flipped tiling makes the interpolation at the image's border read mirrored pixels instead of
    // transparent ones, so scaled artwork keeps solid edges and adjoining tiles show no seam.
    attributes.SetWrapMode(WrapModeTileFlipXY, Color(255, 0, 0, 0));
    ColorMatrix matrix{};
    // The matrix starts zeroed, so the diagonal is set to one to give the blend an identity matrix
    // to work on.
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    CUtilities::GetColorBlendMatrix(mode, tint, CUtilities::GetOpacityPercent(opacity), 100, &matrix);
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
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // a second load replaces what the first one made
    delete m_raster;
    m_raster = nullptr;
    delete m_vector;
    m_vector = nullptr;
    // The comparison is case-sensitive: a path ending in ".SVG" goes to the raster branch.
    if (path.length() >= 4 && path.Right(4) == ".svg") {
        m_vector = new SVGImage();
        m_vector->Load(path);
        m_kind = 1;
    } else {
        m_raster = new CGdiPlusBitmap();
        m_raster->Load(path);
        m_kind = 0;
    }
    // Set whatever the outcome of the load, so EnsureLoaded does not try a failing file again on
    // each call.
    m_loaded = true;
}

void CTileImage::EnsureLoaded()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Tested under the lock, so two threads arriving together load the file once. Load takes the
    // same lock again, which the recursive mutex allows.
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
    // The section size matters only for a bitmap, where that many pixels from the top left corner
    // are stretched over width x height. A vector is rendered whole at width x height.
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
    // Zero stands for "nothing loaded"; MakeOutline relies on it to leave the outline empty.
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
    // The path stays owned by this object and is handed out again on later calls, so a caller that
    // wants to flip or transform it must work on a clone.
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
    // Stored before anything is traced, so an empty result is kept too and the work is not
    // repeated on the next call.
    outline = new GraphicsPath();
    const double width = GetWidth(), height = GetHeight();
    if (m_kind == 0 && m_raster) {
        if (width * height <= 0.0) {
            // a file that failed to load has no pixels and keeps the empty outline
        } else if (width * height < kMaxTracedPixels) {
            COutlineFinder finder(rasterThreshold);
            finder.Find(m_raster->GetBitmap(), true, outline, false);
        } else {
            outline->AddRectangle(RectF(0.0f, 0.0f, REAL(width), REAL(height)));
            outline->CloseFigure();
        }
    } else if (m_kind == 1 && m_vector) {
        // The limit applies to the unscaled size: 999 x 1000 is traced, 1000 x 1000 becomes a
        // rectangle. As the tracing bitmap is four times larger each way, it can approach 16
        // million pixels.
        if (width * height < kMaxTracedPixels) {
            // traced at four times the size for a finer outline, then scaled back
            const int bw = int(4.0 * width), bh = int(4.0 * height);
            if (bw > 0 && bh > 0) {
                Bitmap bitmap(bw, bh, PixelFormat32bppPARGB);
                if (bitmap.GetLastStatus() == Ok) {
                    {
                        // The inner block ends the Graphics before the finder reads the bitmap, so
                        // all drawing has reached the pixels.
                        Graphics graphics(&bitmap);
                        graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
                        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
                        graphics.SetCompositingQuality(CompositingQualityDefault);
                        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
                        m_vector->RenderSVG(&graphics, 0.0, 0.0, 4.0 * width, 4.0 * height, Color(255, 0, 0, 0),
                                            1.0, BLEND_MODE_4);
                    }
                    // The threshold is fixed here, so a vector's normal and tight outlines are
                    // traced alike.
                    COutlineFinder finder(10);
                    finder.Find(&bitmap, true, outline, true);
                    Matrix back;
                    // Brings the trace back to image units: a point at 40 in the enlarged bitmap
                    // becomes 10.
                    back.Scale(0.25f, 0.25f);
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
