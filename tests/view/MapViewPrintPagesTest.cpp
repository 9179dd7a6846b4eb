// Printed pages as the page DC gets them: the page's bitmap handed over exactly as rendered, and a
// printout printing a page again (a copy, a preview drawn again) printing it as a fresh one does.
#include <memory>
#include <wx/dcmemory.h>
#include <wx/print.h>
#include "ViewTestSupport.h"
#include "io/PrintSettings.h"
#include "items/landmass/AllKindsMap.h"
#include "view/MapPrintout.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewPrintPages : MapViewFixture {
    const wxSize page{800, 600}, ppi{300, 300};

    void SetUp() override
    {
        mapSize = wxSize(760, 660);
        Open();
        allkinds::FillChildren(*base);
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_resolution = 300;
        // An opaque canvas: its layer printed, the pages are opaque.
        CCanvasProperties canvas = vars->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(100);
        canvas.m_fill.SetColor(Color(0xFFE8DCC0));
        vars->m_canvas.SetProperties(canvas);
    }

    void Tiles(double scale, unsigned long long layers)
    {
        CPrintSettings print;
        print.SetShowTiling(true);
        print.SetTilingWidth(230);
        print.SetTilingHeight(190);
        print.SetPrintScale(scale);
        print.SetPrintLayers(layers);
        view->SetPrintSettings(print);
    }

    // A page of paper (grey, so that both white and transparent map pixels show), printed on by
    // print, as its colours.
    std::vector<unsigned char> Paper(const std::function<void(wxDC&)>& print)
    {
        wxBitmap paper(page.x, page.y, 24);
        {
            wxMemoryDC dc(paper);
            dc.SetBackground(wxBrush(wxColour(90, 120, 150)));
            dc.Clear();
            print(dc);
        }
        const wxImage image = paper.ConvertToImage();
        return std::vector<unsigned char>(image.GetData(), image.GetData() + std::size_t(page.x) * page.y * 3);
    }

    // Page p handed over as printing always handed it over: its rendered pixels read back
    // unpremultiplied into an image with an alpha plane, drawn at the map's resolution and place.
    void ReferencePage(wxDC& dc, int p, bool* translucent)
    {
        wxSize destination;
        std::unique_ptr<Bitmap> bitmap(view->RenderPrintPage(p, page, ppi, &destination));
        ASSERT_TRUE(bitmap);
        const int w = destination.x, h = destination.y;
        BitmapData data;
        Rect rect(0, 0, w, h);
        ASSERT_EQ(Ok, bitmap->LockBits(&rect, ImageLockModeRead, PixelFormat32bppARGB, &data));
        wxImage image(w, h, false);
        image.InitAlpha();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto* q = static_cast<const unsigned char*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride + 4 * x;
                image.SetRGB(x, y, q[2], q[1], q[0]);
                image.SetAlpha(x, y, q[3]);
                *translucent = *translucent || q[3] != 0xFF;
            }
        bitmap->UnlockBits(&data);
        const double R = doc->DocVarsGetPointer()->m_mapProperties.m_resolution;
        dc.SetUserScale(ppi.x / R, ppi.y / R);
        const wxPoint at = view->PrintPagePieceOf(p, page, ppi).position;
        dc.DrawBitmap(wxBitmap(image), at.x, at.y, false);
        dc.SetUserScale(1.0, 1.0);
    }

    std::unique_ptr<wxPrintout> Printout(wxDC& dc)
    {
        std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
        printout->SetDC(&dc);
        printout->SetPageSizePixels(page.x, page.y);
        printout->SetPPIPrinter(ppi.x, ppi.y);
        printout->OnPreparePrinting();
        return printout;
    }
};

size_t DifferingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

// Opaque pages (the canvas drawn, or white without it) and pages with translucent pixels (a
// translucent canvas), at one map pixel a dot and at other scales and resolutions, every tile.
TEST_F(MapViewPrintPages, EveryPageIsHandedOverAsItWasRendered)
{
    struct Case {
        const char* what;
        unsigned long long layers;
        double scale, resolution;
        int canvasOpacity;  // below 100 the pages have translucent pixels
    };
    const Case cases[] = {
        {"every layer", ~0ULL, 1.0, 300, 100},
        {"without the canvas: on white", ~kLayerCanvas, 1.0, 300, 100},
        {"a translucent canvas", ~0ULL, 1.0, 300, 35},
        {"every layer at 150 %, two dots a map pixel", ~0ULL, 1.5, 150, 100},
        {"a translucent canvas at 70 %, 225 map pixels an inch", ~0ULL, 0.7, 225, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_resolution = c.resolution;
        CCanvasProperties canvas = vars->m_canvas.GetProperties();
        canvas.m_fill.SetOpacity(c.canvasOpacity);
        vars->m_canvas.SetProperties(canvas);
        Tiles(c.scale, c.layers);
        const int pages = view->GetPrintPageCount(page, ppi);
        ASSERT_GE(pages, 4);
        bool translucent = false;
        for (int p = 0; p < pages; ++p) {
            const auto printed = Paper([&](wxDC& dc) { ASSERT_TRUE(view->PrintPage(&dc, p, page, ppi)); });
            const auto reference = Paper([&](wxDC& dc) { ReferencePage(dc, p, &translucent); });
            const auto blank = Paper([](wxDC&) {});
            EXPECT_EQ(0u, DifferingBytes(reference, printed)) << "page " << p;
            EXPECT_GT(DifferingBytes(blank, printed), 0u) << "page " << p << " is blank";
        }
        EXPECT_EQ(c.canvasOpacity < 100 && (c.layers & kLayerCanvas) != 0, translucent);
    }
}

// One printout printing pages out of order and again, and again after the print scale changed:
// each as a fresh printout prints it.
TEST_F(MapViewPrintPages, APagePrintedAgainIsTheFreshPage)
{
    Tiles(1.0, ~0ULL);
    ASSERT_GE(view->GetPrintPageCount(page, ppi), 4);
    const auto fresh = [&](int p) {
        return Paper([&](wxDC& dc) {
            auto printout = Printout(dc);
            ASSERT_TRUE(printout->OnPrintPage(p));
            printout->SetDC(nullptr);
        });
    };
    std::vector<std::vector<unsigned char>> pages;
    for (int p = 1; p <= 4; ++p)
        pages.push_back(fresh(p));
    for (int p = 1; p < 4; ++p)
        ASSERT_GT(DifferingBytes(pages[0], pages[size_t(p)]), 0u) << "pages 1 and " << p + 1 << " look alike";

    wxBitmap unused(1, 1, 24);
    wxMemoryDC first(unused);
    auto printout = Printout(first);
    printout->SetDC(nullptr);
    // Each print on a page of its own, as a printer's pages are.
    const auto again = [&](int p) {
        return Paper([&](wxDC& dc) {
            printout->SetDC(&dc);
            EXPECT_TRUE(printout->OnPrintPage(p));
            printout->SetDC(nullptr);
        });
    };
    for (int p : {1, 1, 2, 2, 1, 4, 3, 3})
        EXPECT_EQ(0u, DifferingBytes(pages[size_t(p - 1)], again(p))) << "page " << p;

    // The scale changed while the printout lives: page 1 drawn at the new scale.
    Tiles(1.25, ~0ULL);
    const auto scaled = fresh(1);
    ASSERT_GT(DifferingBytes(pages[0], scaled), 0u);
    EXPECT_EQ(0u, DifferingBytes(scaled, again(1)));
    // And the layers.
    Tiles(1.25, kLayerCanvas);
    const auto layers = fresh(1);
    ASSERT_GT(DifferingBytes(scaled, layers), 0u);
    EXPECT_EQ(0u, DifferingBytes(layers, again(1)));
}

} // namespace
