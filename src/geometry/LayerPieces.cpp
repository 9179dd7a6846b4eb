#include "geometry/LayerPieces.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// A soft edge's mask is smooth over the blur's radius: from this radius on it is made at a
// reduced resolution where the blur spans this many pixels, then scaled up.
constexpr double kCoarseBlurRadius = 12.0;

// Softens the layer's piece by its soft-edge mask made at 1/k of the resolution over the window
// grown by the blur's reach (and a coarse pixel more, so that scaling up never reads past it) and
// scaled up bilinearly. Where the coarse pixels the scaling reads all hold one value (a view
// wholly inside the area, or wholly beyond its fade) the scaled mask would hold it everywhere:
// the piece is multiplied by that value without making the mask. False when the coarse bitmap
// cannot be made.
bool SoftenCoarse(const LayerPiece& piece, Bitmap* layer, GraphicsPath* area, const RectF& rect, bool relative,
                  double spread, int k)
{
    const INT W = piece.window.Width, H = piece.window.Height;
    // the blur's reach around the window in coarse px, and one more for the scaling up
    const INT margin = INT(std::ceil(SoftEdgeReach(spread) / k)) + 1;
    const INT sw = (W + k - 1) / k + 2 * margin, sh = (H + k - 1) / k + 2 * margin;
    Bitmap coarse(sw, sh, PixelFormat32bppPARGB);
    if (coarse.GetLastStatus() != Ok)
        return false;
    // layer px x -> coarse px (x - window.X) / k + margin
    std::unique_ptr<GraphicsPath> shape(area->Clone());
    if (!shape)
        return false;
    const double ox = double(piece.window.X) - double(k) * margin + (relative ? 0.0 : double(rect.X));
    const double oy = double(piece.window.Y) - double(k) * margin + (relative ? 0.0 : double(rect.Y));
    Matrix toCoarse(REAL(1.0 / k), 0.0f, 0.0f, REAL(1.0 / k), REAL(-ox / k), REAL(-oy / k));
    shape->Transform(&toCoarse);
    {
        // As CUtilities::GetSoftEdgeMask: the area less the band of half the spread along its
        // outline, blurred by half the spread. The blur's kernel reaches its radius plus one
        // pixel: the coarse radius is the one whose reach, scaled up, is the full one's.
        const double half = spread * 0.5;
        std::unique_ptr<GraphicsPath> band(shape->Clone());
        Pen pen(Color(0xFFFF0000), REAL(half / k));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        CUtilities utilities;
        utilities.Widen(band.get(), &pen, true, 0.25);
        Region bandRegion(band.get());
        Region areaRegion(shape.get());
        areaRegion.Exclude(&bandRegion);
        Graphics graphics(&coarse);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        SolidBrush black(Color(0xFF000000));
        graphics.FillRegion(&black, &areaRegion);
        const int full = CUtilities::ClampBlurRadius(half);
        CUtilities::ApplyBlur(&coarse, std::max(1, int(std::lround((full + 1.0) / k)) - 1), 255, 255, 255, false);
    }
    const Rect coarseAll(0, 0, sw, sh), all(0, 0, W, H);
    BitmapData from, to;
    if (coarse.LockBits(&coarseAll, ImageLockModeRead, PixelFormat32bppPARGB, &from) != Ok)
        return false;
    // Pixel centres: fine x + 0.5 lies at coarse (x + 0.5) / k + margin - 0.5 between coarse centres.
    std::vector<INT> x0(size_t(W), 0);
    std::vector<std::uint32_t> wx(size_t(W), 0);
    for (INT x = 0; x < W; ++x) {
        const double c = (x + 0.5) / k + margin - 0.5;
        const double f = std::floor(c);
        x0[size_t(x)] = std::clamp(INT(f), 0, sw - 2);
        wx[size_t(x)] = std::uint32_t(std::lround((c - f) * 256.0));
    }
    std::vector<INT> y0s(size_t(H), 0);
    std::vector<std::uint32_t> wys(size_t(H), 0);
    for (INT y = 0; y < H; ++y) {
        const double c = (y + 0.5) / k + margin - 0.5;
        const double f = std::floor(c);
        y0s[size_t(y)] = std::clamp(INT(f), 0, sh - 2);
        wys[size_t(y)] = std::uint32_t(std::lround((c - f) * 256.0));
    }
    const auto* src = static_cast<const std::uint8_t*>(from.Scan0);
    // The coarse pixels read: rows and columns from the first start to one past the last.
    {
        const INT cx0 = W > 0 ? x0.front() : 0, cx1 = W > 0 ? x0.back() + 1 : 0;
        const INT cy0 = H > 0 ? y0s.front() : 0, cy1 = H > 0 ? y0s.back() + 1 : 0;
        const std::uint8_t value = src[std::ptrdiff_t(cy0) * from.Stride + std::ptrdiff_t(cx0) * 4 + 3];
        bool uniform = true;
        for (INT cy = cy0; cy <= cy1 && uniform; ++cy) {
            const std::uint8_t* row = src + std::ptrdiff_t(cy) * from.Stride;
            for (INT cx = cx0; cx <= cx1; ++cx)
                if (row[std::ptrdiff_t(cx) * 4 + 3] != value) {
                    uniform = false;
                    break;
                }
        }
        if (uniform && CUtilities::ShortcutsAllowed()) {
            coarse.UnlockBits(&from);
            CUtilities::ApplyAlphaMask(layer, value, Rect(0, 0, 0, 0));
            return true;
        }
    }
    Bitmap maskBitmap(W, H, PixelFormat32bppPARGB);
    Bitmap* mask = &maskBitmap;
    if (mask->GetLastStatus() != Ok) {
        coarse.UnlockBits(&from);
        return true;   // as a piece whose mask cannot be made: left as it is
    }
    if (mask->LockBits(&all, ImageLockModeWrite, PixelFormat32bppPARGB, &to) != Ok) {
        coarse.UnlockBits(&from);
        return false;
    }
    auto* dst = static_cast<std::uint8_t*>(to.Scan0);
    for (INT y = 0; y < H; ++y) {
        const INT y0 = y0s[size_t(y)];
        const std::uint32_t wy = wys[size_t(y)];
        const std::uint8_t* r0 = src + std::ptrdiff_t(y0) * from.Stride;
        const std::uint8_t* r1 = r0 + from.Stride;
        auto* out = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * to.Stride);
        for (INT x = 0; x < W; ++x) {
            const size_t i = size_t(x0[size_t(x)]) * 4 + 3;
            const std::uint32_t a = wx[size_t(x)];
            const std::uint32_t top = r0[i] * (256 - a) + r0[i + 4] * a;
            const std::uint32_t bottom = r1[i] * (256 - a) + r1[i + 4] * a;
            const std::uint32_t v = (top * (256 - wy) + bottom * wy + (1u << 15)) >> 16;
            out[x] = std::min<std::uint32_t>(v, 255u) << 24;
        }
    }
    mask->UnlockBits(&to);
    coarse.UnlockBits(&from);
    CUtilities::ApplyAlphaMask(layer, mask);
    return true;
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

std::unique_ptr<Bitmap> MakeLayerPiece(const LayerPiece& piece, const LayerPainter& paint)
{
    auto bitmap = std::make_unique<Bitmap>(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Ok)
        return nullptr;
    {
        Graphics graphics(bitmap.get());
        graphics.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y));
        paint(piece, bitmap.get(), &graphics);
    }
    return bitmap;
}

void DrawLayerPiece(Graphics* target, double left, double top, const LayerPiece& piece, Bitmap* bitmap)
{
    const RectF place(REAL(left + piece.shown.X), REAL(top + piece.shown.Y), REAL(piece.shown.Width),
                      REAL(piece.shown.Height));
    target->DrawImage(bitmap, place, REAL(piece.shown.X - piece.window.X), REAL(piece.shown.Y - piece.window.Y),
                      REAL(piece.shown.Width), REAL(piece.shown.Height), UnitPixel);
}

void DrawLayerPieces(Graphics* target, double left, double top, double width, double height, double reach,
                     const LayerPainter& paint)
{
    for (const LayerPiece& piece : VisibleLayerPieces(target, left, top, width, height, reach))
        if (const std::unique_ptr<Bitmap> bitmap = MakeLayerPiece(piece, paint))
            DrawLayerPiece(target, left, top, piece, bitmap.get());
}

void SoftenLayerPiece(const LayerPiece& piece, Bitmap* bitmap, GraphicsPath* area, const RectF& rect, bool relative,
                      double spread)
{
    SoftenLayerPiece(piece, bitmap, area, rect, relative, spread, nullptr);
}

void SoftenLayerPiece(const LayerPiece& piece, Bitmap* bitmap, GraphicsPath* area, const RectF& rect, bool relative,
                      double spread, SoftEdgeAreaMemo* memo)
{
    if (bitmap == nullptr || area == nullptr)
        return;
    const int k = SoftMaskReduction(spread);
    if (k > 1 && SoftenCoarse(piece, bitmap, area, rect, relative, spread, k))
        return;
    Bitmap mask(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Ok)
        return;
    Graphics graphics(&mask);
    graphics.TranslateTransform(REAL(-piece.window.X), REAL(-piece.window.Y));
    if (memo != nullptr)
        memo->GetMask(&graphics, &mask, area, rect, relative, spread);
    else
        CUtilities::GetSoftEdgeMask(&graphics, &mask, area, rect, relative, spread);
    CUtilities::ApplyAlphaMask(bitmap, &mask);
}

namespace {

std::atomic<bool> g_keepSoftEdgeAreas{true};

bool SameBits(const void* a, const void* b, std::size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

} // namespace

SoftEdgeAreaMemo& SoftEdgeAreaMemo::operator=(const SoftEdgeAreaMemo& other)
{
    if (this != &other) {
        const std::lock_guard<std::mutex> lock(mutex);
        area.reset();
    }
    return *this;
}

SoftEdgeAreaMemo::~SoftEdgeAreaMemo() = default;

void SoftEdgeAreaMemo::Keep(bool on)
{
    g_keepSoftEdgeAreas = on;
}

bool SoftEdgeAreaMemo::Matches(const std::vector<PointF>& points, const std::vector<BYTE>& types, int fillMode,
                               double spread) const
{
    // Bit for bit: the area made from equal inputs is the same area.
    return area != nullptr && keyPoints.size() == points.size() && keyTypes == types && keyFillMode == fillMode &&
           SameBits(&keySpread, &spread, sizeof spread) &&
           (points.empty() || SameBits(keyPoints.data(), points.data(), points.size() * sizeof(PointF)));
}

void SoftEdgeAreaMemo::GetMask(Graphics* graphics, Bitmap* bitmap, GraphicsPath* path, const RectF& rect,
                               bool relative, double spread)
{
    if (!graphics || !bitmap || !path)
        return;
    if (!g_keepSoftEdgeAreas) {
        CUtilities::GetSoftEdgeMask(graphics, bitmap, path, rect, relative, spread);
        return;
    }
    // Keyed by the outline in the mask's own pixels, moved as GetSoftEdgeMask moves it: an item
    // drawn into its own bitmap and the same item drawn at that scale on a page or an export
    // often have the very same one.
    std::unique_ptr<GraphicsPath> shape(path->Clone());
    if (!shape) {
        CUtilities::GetSoftEdgeMask(graphics, bitmap, path, rect, relative, spread);
        return;
    }
    if (!relative) {
        Matrix move(1.0f, 0.0f, 0.0f, 1.0f, -rect.X, -rect.Y);
        shape->Transform(&move);
    }
    const INT n = std::max(shape->GetPointCount(), 0);
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (n > 0 && (shape->GetPathPoints(points.data(), n) != Ok || shape->GetPathTypes(types.data(), n) != Ok)) {
        CUtilities::GetSoftEdgeMask(graphics, bitmap, path, rect, relative, spread);
        return;
    }
    const int fillMode = int(shape->GetFillMode());
    const std::lock_guard<std::mutex> lock(mutex);
    if (!Matches(points, types, fillMode, spread)) {
        // The key after the area, so that a failure leaves no area under another key.
        area = CUtilities::SoftEdgeArea(shape.get(), RectF(), true, spread);
        if (!area)
            return;
        keyPoints = std::move(points);
        keyTypes = std::move(types);
        keyFillMode = fillMode;
        keySpread = spread;
    }
    CUtilities::FillSoftEdgeMask(graphics, bitmap, *area, spread);
}

int SoftMaskReduction(double spread)
{
    const double radius = spread > 0 ? std::min(spread * 0.5, double(CUtilities::kMaxBlurRadius)) : 0.0;
    if (!(radius >= 2.0 * kCoarseBlurRadius))
        return 1;
    return int(std::min(radius / kCoarseBlurRadius, 65536.0));
}

double SoftLayerReach(double spread)
{
    return SoftMaskReduction(spread) > 1 ? 0.0 : SoftEdgeReach(spread);
}

double SoftEdgeReach(double spread)
{
    return double(CUtilities::ClampBlurRadius(spread > 0 ? spread * 0.5 : 0.0)) + 2.0;
}
