// A map-wide shape at zoom 20, drawn as the map window draws it into a 1,920 x 1,080 view at the
// middle and the far corner of a 16,000 px map: as the same shape cut by hand to the view. (The
// path reaches 320,000 device px away, where the graphics library's antialiased fill fails
// unless the graphics layer clips it first.)
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "items/annotation/ShapeItem.h"

using namespace Gdiplus;

namespace {

struct Corner {
    double x, y;
};

// Sutherland-Hodgman: the polygon within the rectangle.
std::vector<Corner> Clip(std::vector<Corner> poly, double x0, double y0, double x1, double y1)
{
    auto edge = [&](auto inside, auto cross) {
        std::vector<Corner> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Corner a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b))
                out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](double x) {
        return [x](Corner a, Corner b) { return Corner{ x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y) }; };
    };
    auto atY = [](double y) {
        return [y](Corner a, Corner b) { return Corner{ a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y }; };
    };
    edge([&](Corner p) { return p.x >= x0; }, atX(x0));
    edge([&](Corner p) { return p.x <= x1; }, atX(x1));
    edge([&](Corner p) { return p.y >= y0; }, atY(y0));
    edge([&](Corner p) { return p.y <= y1; }, atY(y1));
    return poly;
}

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kZoom = 20;

// The shape with a green fill and a 4 px red outline, drawn with antialiasing into the view whose
// top-left corner is at (left, top) map px; the view's straight ARGB pixels.
std::vector<std::uint32_t> DrawShape(const std::vector<Corner>& corners, double left, double top)
{
    CShapeItem shape;
    CShapeToolSettings settings;
    settings.PenType = PEN_LINE;
    settings.ShapeKind = 3;
    shape.SetToolSettings(&settings);
    for (const Corner& c : corners)
        shape.AddPoint(PointF(static_cast<REAL>(c.x), static_cast<REAL>(c.y)));
    shape.properties.m_fill.SetShow(true);
    shape.properties.m_fill.SetColor(Color(255, 0, 200, 0));
    shape.properties.m_fill.SetOpacity(100);
    shape.properties.m_outline.SetShow(true);
    shape.properties.m_outline.SetSize(4);
    shape.properties.m_outline.SetColor(Color(255, 200, 0, 0));
    shape.properties.m_outline.SetOpacity(100);
    shape.Create(nullptr, nullptr, false, 0.0);
    Bitmap* slot = nullptr;
    shape.renderBitmap = &slot;

    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    Bitmap view(kWidth, kHeight, kWidth * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data()));
    {
        Graphics graphics(&view);
        graphics.Clear(Color(255, 255, 255, 255));
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.TranslateTransform(static_cast<REAL>(-left * kZoom), static_cast<REAL>(-top * kZoom));
        shape.Draw(&graphics, false, false, kZoom);
    }
    return pixels;
}

// Share of pixels with a channel differing by more than a quarter.
double Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 64) {
                ++n;
                break;
            }
    return double(n) / double(a.size());
}

// Share of pixels mostly green (the fill), and mostly red (the outline).
double Share(const std::vector<std::uint32_t>& pixels, int channelShift)
{
    size_t n = 0;
    for (std::uint32_t p : pixels)
        if (((p >> channelShift) & 0xFF) > 128 && ((p >> (channelShift == 8 ? 16 : 8)) & 0xFF) < 128)
            ++n;
    return double(n) / double(pixels.size());
}

} // namespace

TEST(ShapeFarZoom, MapWideShapeDrawsAsCutByHandAtZoom20)
{
    const std::vector<Corner> triangle = { { 1, 1 }, { 15999, 1 }, { 15999, 15999 } };
    struct View {
        const char* name;
        double left, top;
    } views[] = { { "middle", 8000 - kWidth / (2 * kZoom), 8000 - kHeight / (2 * kZoom) },
                  { "far corner", 16000 - kWidth / kZoom, 16000 - kHeight / kZoom } };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        // Cut 10 map px (200 device px) outside the view: the outline along the cut stays out of it.
        const double margin = 10;
        const double right = v.left + kWidth / kZoom, bottom = v.top + kHeight / kZoom;
        const std::vector<Corner> hand =
            Clip(triangle, v.left - margin, v.top - margin, right + margin, bottom + margin);
        ASSERT_GE(hand.size(), 3u);
        const std::vector<std::uint32_t> drawn = DrawShape(triangle, v.left, v.top);
        const std::vector<std::uint32_t> oracle = DrawShape(hand, v.left, v.top);
        EXPECT_LT(Differing(drawn, oracle), 0.001);
        const double fill = Share(drawn, 8), outline = Share(drawn, 16);
        EXPECT_NEAR(Share(oracle, 8), fill, 0.002);
        EXPECT_NEAR(Share(oracle, 16), outline, 0.002);
        EXPECT_GT(outline, 0.02) << "the diagonal's outline shows";
        if (v.name == std::string("middle"))
            EXPECT_NEAR(0.47, fill, 0.04) << "half the view, less the outline";
        else
            EXPECT_TRUE(fill > 0.15 && fill < 0.3) << fill;
    }
}
