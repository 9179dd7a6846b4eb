// Point labels of 2,000 and 10,000 pt drawn at zoom 20 (40,000 and 200,000 px an em, past what
// the font library renders) into a 1,920 x 1,080 view on the edge of the first letter: the text's
// pixels lie where its outline, drawn at an em of 1,000 px, puts them.
#include <algorithm>
#include <vector>

#include "items/annotation/LabelTestSupport.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

// The label drawn directly at the zoom into a view whose top-left corner is (left, top) map px.
std::vector<bool> Inked(CLabelItem& label, double zoom, double left, double top, int width, int height)
{
    Bitmap view(width, height, PixelFormat32bppARGB);
    {
        Graphics g(&view);
        g.Clear(Color(255, 255, 255, 255));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.TranslateTransform(static_cast<REAL>(-left * zoom), static_cast<REAL>(-top * zoom));
        label.DrawPointLabel(&g, false, zoom);
    }
    std::vector<bool> ink(static_cast<size_t>(width) * height);
    BitmapData data;
    Rect all(0, 0, width, height);
    view.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            ink[static_cast<size_t>(y) * width + x] = ((row[x] >> 16) & 0xFF) < 128;
    }
    view.UnlockBits(&data);
    return ink;
}

} // namespace

TEST(LabelHugeZoom, TextOfThousandsOfPointsShowsWhereItsOutlineSaysAtZoom20)
{
    for (double size : { 2000.0, 10000.0 }) {
        SCOPED_TRACE(size);
        CLabelItem label;
        SetUpLabel(label, wxS("HI"), wxS("DejaVu Sans"), size);
        label.properties.m_font.SetColor(Color(255, 0, 0, 0));
        label.renderBitmap = nullptr;

        // The outline at an em of 1,000 px: the whole label in one picture.
        const double z0 = 1000.0 / size;
        const RectF b = label.GetBounds(false);
        const int rw = static_cast<int>((b.X + b.Width) * z0) + 2, rh = static_cast<int>((b.Y + b.Height) * z0) + 2;
        const std::vector<bool> small = Inked(label, z0, 0, 0, rw, rh);
        auto smallAt = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < rw && y < rh && small[static_cast<size_t>(y) * rw + x];
        };
        // The left edge of the H's stem halfway down the ink.
        int top = rh, bottom = -1;
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x)
                if (smallAt(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top) << "the outline at 1,000 px is drawn";
        const int midY = (top + bottom) / 2;
        int edgeX = 0;
        while (edgeX < rw && !smallAt(edgeX, midY))
            ++edgeX;
        ASSERT_LT(edgeX, rw);

        // The view at zoom 20 centred on that edge (in map px).
        const double zoom = 20, w = 1920, h = 1080;
        const double left = edgeX / z0 - w / (2 * zoom), viewTop = midY / z0 - h / (2 * zoom);
        const std::vector<bool> big = Inked(label, zoom, left, viewTop, 1920, 1080);

        // Each view pixel against the outline's pixel under it, where that pixel and its
        // neighbours agree (away from the outline's edge).
        int inside = 0, outside = 0, wrong = 0;
        for (int y = 0; y < 1080; y += 2)
            for (int x = 0; x < 1920; x += 2) {
                const double mx = (left + (x + 0.5) / zoom) * z0, my = (viewTop + (y + 0.5) / zoom) * z0;
                const int sx = static_cast<int>(mx), sy = static_cast<int>(my);
                const bool in = smallAt(sx, sy);
                bool uniform = true;
                for (int dy = -1; dy <= 1 && uniform; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        uniform = uniform && smallAt(sx + dx, sy + dy) == in;
                if (!uniform)
                    continue;
                (in ? inside : outside) += 1;
                wrong += big[static_cast<size_t>(y) * 1920 + x] != in;
            }
        EXPECT_GT(inside, 20000);
        EXPECT_GT(outside, 20000);
        EXPECT_LT(wrong, (inside + outside) / 1000);
    }
}
