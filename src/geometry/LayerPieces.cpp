#include "geometry/LayerPieces.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/Utilities.h"
#include "geometry/VisibleClip.h"

using namespace Gdiplus;

namespace {

// Largest side of the part of a layer drawn at once: a screen's worth in one piece, larger
// destinations (exports, prints) in several.
constexpr double kPieceSide = 4096.0;
constexpr double kMaxPieces = 1024.0;

// Splits [lo, hi) at whole numbers into runs of at most step.
std::vector<std::pair<double, double>> Runs(double lo, double hi, double step)
{
    std::vector<std::pair<double, double>> runs;
    for (double start = lo; start < hi;) {
        const double end = std::min(hi, start + step);
        runs.emplace_back(start, end);
        start = end;
    }
    return runs;
}

} // namespace

std::vector<LayerPiece> VisibleLayerPieces(Graphics* target, double left, double top, double width, double height,
                                           double reach)
{
    std::vector<LayerPiece> pieces;
    if (target == nullptr || !std::isfinite(left) || !std::isfinite(top) || !(width >= 1.0) || !(height >= 1.0) ||
        !std::isfinite(width) || !std::isfinite(height))
        return pieces;
    width = std::floor(width);
    height = std::floor(height);
    // the layer's span on the target, cut to what the target shows
    double x0 = left, y0 = top, x1 = left + width, y1 = top + height;
    CutToVisibleClip(target, x0, y0, x1, y1);
    // in layer pixels, whole
    x0 = std::max(0.0, std::floor(x0 - left));
    y0 = std::max(0.0, std::floor(y0 - top));
    x1 = std::min(width, std::ceil(x1 - left));
    y1 = std::min(height, std::ceil(y1 - top));
    if (!(x0 < x1) || !(y0 < y1))
        return pieces;
    // the reach on both sides must leave a window within the library's limit, a few pixels short
    // of it (not every drawing path takes an image of the full largest side)
    reach = std::ceil(std::clamp(std::isfinite(reach) ? reach : 0.0, 0.0, (kMaxBitmapSide - 264.0) / 2.0));
    const double step = std::max(256.0, std::min(kPieceSide, kMaxBitmapSide - 8.0 - 2.0 * reach));
    if (std::ceil((x1 - x0) / step) * std::ceil((y1 - y0) / step) > kMaxPieces)
        return pieces;
    // whole layers beyond the integer range are not drawn
    if (!(x1 < 2147483647.0 - reach) || !(y1 < 2147483647.0 - reach))
        return pieces;
    for (const auto& [py0, py1] : Runs(y0, y1, step)) {
        for (const auto& [px0, px1] : Runs(x0, x1, step)) {
            const double wx0 = std::max(0.0, px0 - reach), wy0 = std::max(0.0, py0 - reach);
            const double wx1 = std::min(width, px1 + reach), wy1 = std::min(height, py1 + reach);
            LayerPiece piece;
            piece.window = Rect(INT(wx0), INT(wy0), INT(wx1 - wx0), INT(wy1 - wy0));
            piece.shown = Rect(INT(px0), INT(py0), INT(px1 - px0), INT(py1 - py0));
            pieces.push_back(piece);
        }
    }
    return pieces;
}

void DrawLayerPieces(Graphics* target, double left, double top, double width, double height, double reach,
                     const LayerPainter& paint)
{
    for (const LayerPiece& piece : VisibleLayerPieces(target, left, top, width, height, reach)) {
        Bitmap bitmap(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
        if (bitmap.GetLastStatus() != Ok)
            continue;
        {
            Graphics graphics(&bitmap);
            graphics.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y));
            paint(piece, &bitmap, &graphics);
        }
        const RectF place(REAL(left + piece.shown.X), REAL(top + piece.shown.Y), REAL(piece.shown.Width),
                          REAL(piece.shown.Height));
        target->DrawImage(&bitmap, place, REAL(piece.shown.X - piece.window.X), REAL(piece.shown.Y - piece.window.Y),
                          REAL(piece.shown.Width), REAL(piece.shown.Height), UnitPixel);
    }
}

void SoftenLayerPiece(const LayerPiece& piece, Bitmap* bitmap, GraphicsPath* area, const RectF& rect, bool relative,
                      double spread)
{
    if (bitmap == nullptr || area == nullptr)
        return;
    Bitmap mask(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Ok)
        return;
    {
        Graphics graphics(&mask);
        graphics.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y));
        CUtilities::GetSoftEdgeMask(&graphics, &mask, area, rect, relative, spread);
    }
    CUtilities::ApplyAlphaMask(bitmap, &mask);
}

double SoftEdgeReach(double spread)
{
    return double(CUtilities::ClampBlurRadius(spread > 0 ? spread * 0.5 : 0.0)) + 2.0;
}
