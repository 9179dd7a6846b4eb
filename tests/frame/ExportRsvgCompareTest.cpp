// The SVG export of a map of solid-filled shapes, rendered by librsvg's converter, against the
// PNG export of the same map (canvas and overlays off): they may differ only along the shapes'
// edges, where the two rasterisers antialias differently.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include "FrameDriving.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "items/annotation/ShapeItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/toolsettings/DrawToolSettings.h"

using namespace Gdiplus;

namespace {

constexpr int kMapWidth = 600, kMapHeight = 500;
// A channel further apart than this counts as a difference.
constexpr int kChannelTolerance = 16;
// At most this share of all pixels may differ, and only on edges.
constexpr double kMaxDifferingShare = 0.03;

// A shape of `corners` filled with an opaque colour, no outline.
CShapeItem* MakeShape(CVizOdirazaDoc* doc, const std::vector<PointF>& corners, Color color)
{
    auto* shape = new CShapeItem();
    CShapeToolSettings settings;
    settings.PenType = PEN_LINE;
    settings.ShapeKind = 3;
    shape->SetToolSettings(&settings);
    for (const PointF& p : corners)
        shape->AddPoint(p);
    shape->properties.m_fill.SetShow(true);
    shape->properties.m_fill.SetColor(color);
    shape->properties.m_fill.SetOpacity(100);
    shape->properties.m_outline.SetShow(false);
    shape->Create(nullptr, nullptr, false, 0.0);
    shape->SetItemID(CItem::GetNewUniqueID());
    shape->AssignRenderBitmap(doc->NewBitmapHolder());
    return shape;
}

// The image's pixels composited over white, as 0xRRGGBB.
std::vector<std::uint32_t> OverWhite(const wxString& path, int* width, int* height)
{
    Bitmap bitmap(ToGdiplusString(path).c_str());
    *width = int(bitmap.GetWidth());
    *height = int(bitmap.GetHeight());
    std::vector<std::uint32_t> pixels;
    if (bitmap.GetLastStatus() != Ok)
        return pixels;
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            Color c;
            bitmap.GetPixel(x, y, &c);
            const int a = c.GetA();
            auto over = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
            pixels.push_back(std::uint32_t(over(c.GetR()) << 16 | over(c.GetG()) << 8 | over(c.GetB())));
        }
    }
    return pixels;
}

bool Differ(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kChannelTolerance)
            return true;
    }
    return false;
}

TEST_F(MapFrameFixture, RsvgRendersTheSvgExportLikeThePngExportButForEdges)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, kMapWidth, kMapHeight);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    // Convex shapes only: the writer names no fill rule, so a self-crossing outline would fill
    // even-odd here and non-zero in SVG.
    std::srand(11);
    for (int i = 0; i < 40; ++i) {
        const REAL cx = REAL(40 + std::rand() % (kMapWidth - 80)), cy = REAL(40 + std::rand() % (kMapHeight - 80));
        const REAL r = REAL(10 + std::rand() % 30);
        const int sides = 3 + i % 4;
        std::vector<PointF> corners;
        for (int k = 0; k < sides; ++k) {
            const double a = 2.0 * 3.141592653589793 * k / sides + i;
            corners.emplace_back(REAL(cx + r * std::cos(a)), REAL(cy + r * std::sin(a)));
        }
        const Color color(255, BYTE(std::rand() % 256), BYTE(std::rand() % 256), BYTE(std::rand() % 256));
        base->lists[ITEM_SHAPE].push_back(MakeShape(doc, corners, color));
    }
    // A large square, so that flat inner areas are compared too.
    base->lists[ITEM_SHAPE].push_back(
        MakeShape(doc, {PointF(150, 100), PointF(300, 100), PointF(300, 250), PointF(150, 250)}, Color(255, 30, 90, 200)));

    const unsigned long long mask = ~(kLayerCanvas | kLayerShoreline | kLayerGrid | kLayerProjection | kLayerBorder);
    const wxString png = m_folder + "/ours.png", svg = m_folder + "/ours.svg", rsvg = m_folder + "/rsvg.png";
    RasterExportRequest request;
    request.path = png;
    request.output = wxSize(kMapWidth, kMapHeight);
    ASSERT_EQ(ExportRaster(request,
                           [&](Graphics* g) { return view->RenderMap(g, 1.0, mask, true, "png", nullptr, false); }),
              ExportResult::Written);
    ASSERT_EQ(ExportSvg(svg, request.output, [&](SvgGraphics* w) { view->CreateVectorMap(w, 1.0, mask, true); },
                        CVersionInformation()),
              ExportResult::Written);
    const wxString command = "rsvg-convert -o '" + rsvg + "' '" + svg + "' 2>&1";
    ASSERT_EQ(std::system(command.utf8_str()), 0) << "rsvg-convert (librsvg2-bin) failed on our SVG";

    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const auto ours = OverWhite(png, &w1, &h1);
    const auto theirs = OverWhite(rsvg, &w2, &h2);
    ASSERT_EQ(wxSize(w1, h1), wxSize(kMapWidth, kMapHeight));
    ASSERT_EQ(wxSize(w2, h2), wxSize(kMapWidth, kMapHeight));

    // a differing pixel is on an edge when our image changes within two pixels of it
    auto onEdge = [&](int x, int y) {
        const std::uint32_t centre = ours[size_t(y) * w1 + x];
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w1 && ny < h1 && Differ(ours[size_t(ny) * w1 + nx], centre))
                    return true;
            }
        return false;
    };
    size_t differing = 0, inner = 0, coloured = 0;
    for (int y = 0; y < h1; ++y)
        for (int x = 0; x < w1; ++x) {
            const size_t i = size_t(y) * w1 + x;
            if (ours[i] != 0xFFFFFFu)
                ++coloured;
            if (!Differ(ours[i], theirs[i]))
                continue;
            ++differing;
            if (!onEdge(x, y))
                ++inner;
        }
    EXPECT_GT(coloured, size_t(kMapWidth * kMapHeight / 10)) << "the shapes were not drawn";
    EXPECT_EQ(inner, 0u) << "pixels away from any edge differ";
    EXPECT_LT(double(differing) / (w1 * h1), kMaxDifferingShare) << differing << " pixels differ";
}

} // namespace
