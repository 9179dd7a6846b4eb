// A wide soft edge's mask made at a reduced resolution and scaled up: against the mask made at full
// resolution (the oracle), over shapes, spreads and piece windows away from the layer's origin,
// in both the relative and the placed form, the alpha it leaves differs by a few levels at most,
// and no layer reach is asked for it (the reduced mask reads around the piece by itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "geometry/LayerPieces.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

namespace {

std::vector<std::uint8_t> Alphas(Bitmap& bitmap)
{
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
    std::vector<std::uint8_t> alphas(size_t(w) * size_t(h));
    const Rect all(0, 0, w, h);
    BitmapData data;
    EXPECT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x)
            alphas[size_t(y) * size_t(w) + size_t(x)] =
                static_cast<const std::uint8_t*>(data.Scan0)[std::ptrdiff_t(y) * data.Stride + x * 4 + 3];
    bitmap.UnlockBits(&data);
    return alphas;
}

// An opaque piece bitmap softened by SoftenLayerPiece.
std::vector<std::uint8_t> Softened(const LayerPiece& piece, GraphicsPath* area, const RectF& rect, bool relative,
                                   double spread)
{
    Bitmap bitmap(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
    {
        Graphics g(&bitmap);
        g.Clear(Color(0xFF3060A0));
    }
    SoftenLayerPiece(piece, &bitmap, area, rect, relative, spread);
    return Alphas(bitmap);
}

// The same at full resolution, as the mask was always made: over the window grown by the blur's
// reach, so that the blur reads what lies around the window, then cut back to the window.
std::vector<std::uint8_t> Oracle(const LayerPiece& piece, GraphicsPath* area, const RectF& rect, bool relative,
                                 double spread)
{
    const INT reach = INT(std::ceil(SoftEdgeReach(spread)));
    Rect grown = piece.window;
    grown.Inflate(reach, reach);
    Bitmap bitmap(grown.Width, grown.Height, PixelFormat32bppPARGB);
    {
        Graphics g(&bitmap);
        g.Clear(Color(0xFF3060A0));
    }
    Bitmap mask(grown.Width, grown.Height, PixelFormat32bppPARGB);
    {
        Graphics g(&mask);
        g.TranslateTransform(REAL(-grown.X), REAL(-grown.Y));
        CUtilities::GetSoftEdgeMask(&g, &mask, area, rect, relative, spread);
    }
    CUtilities::ApplyAlphaMask(&bitmap, &mask);
    const std::vector<std::uint8_t> all = Alphas(bitmap);
    std::vector<std::uint8_t> cut;
    for (INT y = reach; y < reach + piece.window.Height; ++y)
        for (INT x = reach; x < reach + piece.window.Width; ++x)
            cut.push_back(all[size_t(y) * size_t(grown.Width) + size_t(x)]);
    return cut;
}

} // namespace

TEST(SoftMaskReduction, NarrowSpreadsKeepFullResolution)
{
    for (double spread : {-5.0, 0.0, 4.0, 20.0, 47.9})
        EXPECT_EQ(SoftMaskReduction(spread), 1) << spread;
    EXPECT_EQ(SoftMaskReduction(48.0), 2);
    EXPECT_EQ(SoftMaskReduction(400.0), 16);
    // the largest blur: still a coarse mask of a few pixels around the piece
    EXPECT_EQ(SoftMaskReduction(1.0e9), 65536);
    EXPECT_EQ(SoftMaskReduction(std::nan("")), 1);
    EXPECT_EQ(SoftLayerReach(20.0), SoftEdgeReach(20.0));
    EXPECT_EQ(SoftLayerReach(400.0), 0.0);
}

TEST(SoftMaskReduction, ScaledUpMaskAgreesWithTheFullResolutionOne)
{
    std::mt19937 rng(68);
    std::uniform_real_distribution<double> wobble(0.6, 1.0);
    struct Case {
        double spread;
        Rect window;
        bool relative;
    };
    const Case cases[] = {
        {60, Rect(0, 0, 700, 500), true},      {120, Rect(150, 90, 600, 420), true},
        {260, Rect(0, 0, 900, 700), false},    {400, Rect(333, 271, 640, 480), false},
        {90, Rect(520, 410, 380, 290), false}, {600, Rect(0, 0, 1000, 800), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        // A wavy blob of about 800 x 600 layer px whose edge crosses the window.
        const double cx = 500, cy = 400;
        GraphicsPath area;
        std::vector<PointF> ring;
        for (int k = 0; k < 48; ++k) {
            const double a = 6.283185307179586 * k / 48;
            ring.emplace_back(REAL(cx + 420 * wobble(rng) * std::cos(a)), REAL(cy + 320 * wobble(rng) * std::sin(a)));
        }
        area.AddPolygon(ring.data(), INT(ring.size()));
        // placed: the path in target coordinates, the layer at (37.5, -12.25) on the target
        const RectF rect(c.relative ? 0.0f : 37.5f, c.relative ? 0.0f : -12.25f, 1200.0f, 900.0f);
        if (!c.relative) {
            Matrix move(1, 0, 0, 1, rect.X, rect.Y);
            area.Transform(&move);
        }
        const LayerPiece piece{c.window, c.window};
        ASSERT_GT(SoftMaskReduction(c.spread), 1);
        const std::vector<std::uint8_t> got = Softened(piece, &area, rect, c.relative, c.spread);
        const std::vector<std::uint8_t> want = Oracle(piece, &area, rect, c.relative, c.spread);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        double sum = 0;
        size_t partial = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = std::abs(int(got[i]) - int(want[i]));
            worst = std::max(worst, d);
            sum += d;
            partial += want[i] > 0 && want[i] < 255;
        }
        // the fade shows in the window: the comparison is not of two flat pictures
        EXPECT_GT(partial, got.size() / 10);
        EXPECT_LE(worst, 12);
        EXPECT_LT(sum / double(got.size()), 3.0);  // about 1 % on average
    }
}

// A piece whose reduced mask holds one value (wholly inside the area, or beyond its fade) is
// multiplied by that value without the mask being scaled up: every byte is the one the scaled-up
// mask gives, over pieces inside, outside, across the edge and at the layer's origin, in both
// forms, and for a spread so wide that the fade covers the whole piece.
TEST(SoftMaskReduction, PiecesOfOneMaskValueGiveTheScaledUpMasksPixels)
{
    GraphicsPath area;
    std::vector<PointF> ring;
    for (int k = 0; k < 400; ++k) {
        const double a = 6.283185307179586 * k / 400;
        const double r = 6800 + 200 * std::sin(7 * a);
        ring.emplace_back(REAL(9000 + r * std::cos(a)), REAL(9000 + r * std::sin(a)));
    }
    area.AddPolygon(ring.data(), INT(ring.size()));
    struct Case {
        const char* what;
        double spread;
        Rect window;
        bool uniform;   // whether the shortcut applies
    };
    const Case cases[] = {
        { "inside", 400, Rect(8000, 8500, 640, 360), true },
        { "outside", 400, Rect(200, 300, 640, 360), true },
        { "across the edge", 400, Rect(1900, 8800, 640, 360), false },
        { "at the origin", 400, Rect(0, 0, 500, 300), true },
        { "wide fade", 20000, Rect(8000, 8500, 640, 360), false },
    };
    for (bool relative : { true, false })
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (relative ? " relative" : " placed"));
            const RectF rect(relative ? 0.0f : 37.5f, relative ? 0.0f : -12.25f, 18000.0f, 18000.0f);
            std::unique_ptr<GraphicsPath> placed(area.Clone());
            if (!relative) {
                Matrix move(1, 0, 0, 1, rect.X, rect.Y);
                placed->Transform(&move);
            }
            const LayerPiece piece{ c.window, c.window };
            ASSERT_GT(SoftMaskReduction(c.spread), 1);
            std::vector<std::vector<std::uint32_t>> pixels;
            for (bool shortcuts : { false, true }) {
                CUtilities::SetShortcuts(shortcuts);
                Bitmap bitmap(piece.window.Width, piece.window.Height, PixelFormat32bppPARGB);
                {
                    Graphics g(&bitmap);
                    g.Clear(Color(0xC83060A0));
                }
                SoftenLayerPiece(piece, &bitmap, placed.get(), rect, relative, c.spread);
                std::vector<std::uint32_t> bytes;
                const Rect all(0, 0, piece.window.Width, piece.window.Height);
                BitmapData data;
                ASSERT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
                for (INT y = 0; y < all.Height; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                           std::ptrdiff_t(y) * data.Stride);
                    bytes.insert(bytes.end(), row, row + all.Width);
                }
                bitmap.UnlockBits(&data);
                pixels.push_back(std::move(bytes));
            }
            CUtilities::SetShortcuts(true);
            EXPECT_EQ(pixels[0], pixels[1]);
            // the cases are what they say: one value all over, or a fade
            const bool flat = std::all_of(pixels[0].begin(), pixels[0].end(),
                                          [&](std::uint32_t p) { return p == pixels[0].front(); });
            EXPECT_EQ(flat, c.uniform);
        }
}
