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

struct Comparison {
    size_t coloured = 0;   // pixels of our image that are not white
    size_t differing = 0;  // pixels whose colours differ
    size_t inner = 0;      // of those, pixels away from any edge of our image
    size_t edges = 0;      // pixels of our image near an edge
    double share = 0;      // differing pixels over all pixels
};

// Exports the map as PNG and as SVG, renders the SVG with librsvg's converter and compares.
Comparison ExportAndCompare(CVLTView* view, const wxString& folder, unsigned long long mask)
{
    Comparison result;
    const wxString png = folder + "/ours.png", svg = folder + "/ours.svg", rsvg = folder + "/rsvg.png";
    RasterExportRequest request;
    request.path = png;
    request.output = wxSize(kMapWidth, kMapHeight);
    EXPECT_EQ(ExportRaster(request,
                           [&](Graphics* g) { return view->RenderMap(g, 1.0, mask, true, "png", nullptr, false); }),
              ExportResult::Written);
    EXPECT_EQ(ExportSvg(svg, request.output, [&](SvgGraphics* w) { view->CreateVectorMap(w, 1.0, mask, true); },
                        CVersionInformation()),
              ExportResult::Written);
    const wxString command = "rsvg-convert -o '" + rsvg + "' '" + svg + "' 2>&1";
    EXPECT_EQ(std::system(command.utf8_str()), 0) << "rsvg-convert (librsvg2-bin) failed on our SVG";

    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    const auto ours = OverWhite(png, &w1, &h1);
    const auto theirs = OverWhite(rsvg, &w2, &h2);
    EXPECT_EQ(wxSize(w1, h1), wxSize(kMapWidth, kMapHeight));
    EXPECT_EQ(wxSize(w2, h2), wxSize(kMapWidth, kMapHeight));
    if (wxSize(w1, h1) != wxSize(kMapWidth, kMapHeight) || wxSize(w2, h2) != wxSize(kMapWidth, kMapHeight))
        return result;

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
    for (int y = 0; y < h1; ++y)
        for (int x = 0; x < w1; ++x) {
            const size_t i = size_t(y) * w1 + x;
            if (ours[i] != 0xFFFFFFu)
                ++result.coloured;
            const bool edge = onEdge(x, y);
            if (edge)
                ++result.edges;
            if (!Differ(ours[i], theirs[i]))
                continue;
            ++result.differing;
            if (!edge)
                ++result.inner;
        }
    result.share = double(result.differing) / (w1 * h1);
    return result;
}

TEST_F(MapFrameFixture, RsvgRendersTheSvgExportLikeThePngExportButForEdges)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, kMapWidth, kMapHeight);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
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
    const Comparison c = ExportAndCompare(view, m_folder, mask);
    EXPECT_GT(c.coloured, size_t(kMapWidth * kMapHeight / 10)) << "the shapes were not drawn";
    EXPECT_EQ(c.inner, 0u) << "pixels away from any edge differ";
    EXPECT_LT(c.share, kMaxDifferingShare) << c.differing << " pixels differ";
}

// The outline of a shape: the corners of a regular polygon, visited every `step`-th corner (a
// step of 2 on five corners gives the self-crossing five-pointed star).
std::vector<PointF> Polygon(PointF centre, REAL radius, int corners, int step, double turn = 0)
{
    std::vector<PointF> points;
    for (int k = 0; k < corners; ++k) {
        const double a = turn + 2.0 * 3.141592653589793 * ((k * step) % corners) / corners;
        points.emplace_back(REAL(centre.X + radius * std::cos(a)), REAL(centre.Y + radius * std::sin(a)));
    }
    return points;
}

TEST_F(MapFrameFixture, RsvgRendersRingsStarsAndEachDashStyleLikeThePngExport)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, kMapWidth, kMapHeight);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    auto& shapes = base->lists[ITEM_SHAPE];

    // Rings: an outer and an inner outline turning the same way, whose hole a non-zero fill
    // would close; one of round figures, one of squares.
    for (const bool round : {true, false}) {
        CShapeItem* ring = MakeShape(doc, {PointF(0, 0), PointF(1, 0), PointF(1, 1)}, Color(255, 40, 120, 60));
        GraphicsPath path, click;
        const REAL x = round ? 40 : 230;
        if (round) {
            path.AddEllipse(RectF(x, 30, 160, 160));
            path.AddEllipse(RectF(x + 40, 70, 80, 80));
        } else {
            path.AddRectangle(RectF(x, 30, 160, 160));
            path.AddRectangle(RectF(x + 40, 70, 80, 80));
        }
        click.AddPath(&path, FALSE);
        ring->SetBothItemPaths(&path, &click);
        shapes.push_back(ring);
    }
    // Five-pointed stars: their centres are inside twice over, empty when filled alternate.
    shapes.push_back(MakeShape(doc, Polygon(PointF(500, 110), 90, 5, 2, -3.141592653589793 / 2), Color(255, 200, 40, 40)));
    shapes.push_back(MakeShape(doc, Polygon(PointF(500, 300), 70, 7, 3), Color(255, 40, 40, 200)));
    // Each dash style as a wide outline without fill.
    const OutlineStyle styles[] = {OUTLINE_STYLE_DASH, OUTLINE_STYLE_DOT, OUTLINE_STYLE_DASH_DOT,
                                   OUTLINE_STYLE_DASH_DOT_DOT};
    for (int i = 0; i < 4; ++i) {
        const REAL y = REAL(250 + 60 * i);
        CShapeItem* line = MakeShape(doc, {PointF(30, y), PointF(380, y), PointF(380, y + 25), PointF(30, y + 25)},
                                     Color(255, 255, 255, 255));
        line->properties.m_fill.SetShow(false);
        line->properties.m_outline.SetShow(true);
        line->properties.m_outline.SetColor(Color(255, 20, 20, 20));
        line->properties.m_outline.SetOpacity(100);
        line->properties.m_outline.SetSize(8);
        line->properties.m_outline.SetStyle(styles[i]);
        shapes.push_back(line);
    }

    const unsigned long long mask = ~(kLayerCanvas | kLayerShoreline | kLayerGrid | kLayerProjection | kLayerBorder);
    const Comparison c = ExportAndCompare(view, m_folder, mask);
    EXPECT_GT(c.coloured, size_t(kMapWidth * kMapHeight / 10)) << "the shapes were not drawn";
    EXPECT_EQ(c.inner, 0u) << "pixels away from any edge differ";
    // The dashes make edges everywhere: the two rasterisers may disagree on part of them only.
    EXPECT_LT(c.differing * 2, c.edges) << c.differing << " of " << c.edges << " pixels on edges differ";
}

} // namespace
