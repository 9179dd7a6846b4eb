// Text larger than the font library renders (it refuses glyphs of 65,535 px and more): added to a
// path and drawn, it comes out as the outline of the same text at a size the library takes,
// scaled up.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gdiplus/WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

const WCHAR* const kText = u"Hx";

std::vector<PointF> Points(const GraphicsPath& path)
{
    std::vector<PointF> points(static_cast<size_t>(path.GetPointCount()));
    if (!points.empty())
        path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// The text at em, laid out from the origin (x, y) / scale and scaled by scale.
GraphicsPath* ScaledText(const FontFamily& family, REAL em, PointF origin, REAL scale, const StringFormat* format)
{
    auto* path = new GraphicsPath(FillModeWinding);
    path->AddString(kText, 2, &family, FontStyleRegular, em, PointF(origin.X / scale, origin.Y / scale), format);
    const Matrix up(scale, 0, 0, scale, 0, 0);
    path->Transform(&up);
    return path;
}

} // namespace

// Every em past the limit, with a layout origin away from 0 and centred text: the points of the
// text added at 1,000 px and scaled up, within a thousandth of the em.
TEST(HugeText, PathStringIsTheSmallOutlineScaledUp)
{
    FontFamily family(u"Liberation Sans");
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    for (REAL em : { 40000.0f, 65536.0f, 200000.0f, 1.0e6f }) {
        SCOPED_TRACE(em);
        const PointF origin(3.5f * em, -0.25f * em);
        for (const StringFormat* format : { static_cast<const StringFormat*>(nullptr),
                                            static_cast<const StringFormat*>(&centred) }) {
            GraphicsPath big(FillModeWinding);
            // A figure already there stays as it was.
            big.AddRectangle(RectF(1, 2, 3, 4));
            ASSERT_EQ(Ok, big.AddString(kText, 2, &family, FontStyleRegular, em, origin, format));
            std::unique_ptr<GraphicsPath> small(ScaledText(family, 1000.0f, origin, em / 1000.0f, format));
            const std::vector<PointF> b = Points(big), s = Points(*small);
            ASSERT_EQ(s.size() + 4, b.size());
            EXPECT_EQ(1.0f, b[0].X);
            EXPECT_EQ(6.0f, b[2].Y);
            double worst = 0;
            for (size_t i = 0; i < s.size(); ++i)
                worst = std::max({ worst, double(std::fabs(b[i + 4].X - s[i].X)), double(std::fabs(b[i + 4].Y - s[i].Y)) });
            EXPECT_LT(worst, em * 1e-3);
        }
    }
}

// A string drawn with a 2,000 px font under a zoom of 50 (100,000 px an em) into a view on the
// left stem of the H: inked where the outline holds the pixel, clear where it does not (pixels
// within 2 px of the outline aside).
TEST(HugeText, DrawnStringInksWhereItsOutlineSays)
{
    FontFamily family(u"Liberation Sans");
    Font font(&family, 2000.0f, FontStyleRegular, UnitPixel);
    const REAL zoom = 50;
    GraphicsPath outline(FillModeWinding);
    outline.AddString(kText, 2, &family, FontStyleRegular, 2000.0f, PointF(0, 0), nullptr);
    RectF box;
    outline.GetBounds(&box);
    // The view's middle on the stem's left side, halfway down.
    const int width = 400, height = 300;
    const REAL left = box.X - width / (2 * zoom), top = box.Y + box.Height / 2 - height / (2 * zoom);

    Bitmap view(width, height, PixelFormat32bppARGB);
    Graphics g(&view);
    g.Clear(Color(255, 255, 255, 255));
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.ScaleTransform(zoom, zoom);
    g.TranslateTransform(-left, -top);
    SolidBrush black(Color(255, 0, 0, 0));
    EXPECT_EQ(Ok, g.DrawString(kText, 2, &font, PointF(0, 0), &black));

    int inked = 0, clear = 0, wrong = 0;
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; x += 3) {
            auto inside = [&](double dx, double dy) {
                return outline.IsVisible(REAL(left + (x + 0.5 + dx) / zoom), REAL(top + (y + 0.5 + dy) / zoom));
            };
            const bool in = inside(0, 0);
            if (inside(-2, 0) != in || inside(2, 0) != in || inside(0, -2) != in || inside(0, 2) != in)
                continue;
            Color c;
            view.GetPixel(x, y, &c);
            const bool ink = c.GetR() < 64;
            (in ? inked : clear) += 1;
            wrong += ink != in;
        }
    EXPECT_GT(inked, 1000);
    EXPECT_GT(clear, 1000);
    EXPECT_EQ(0, wrong);
}
