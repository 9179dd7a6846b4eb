// The export and print previews: the fitted map with its tile lines, the printed page on its
// grey ground, read from the off-screen image and once from a real paint on the screen.
#include <gtest/gtest.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "controls/previews/ExportPreviewStatic.h"
#include "controls/previews/PrintPreviewStatic.h"

using namespace previewtest;
using Gdiplus::Color;

namespace {

const Color kRed(0xFFFF0000U);
const Color kGreen(0xFF00FF00U);

// Covered at least half by a black line over white or red.
bool Dark(const Color& c)
{
    return c.GetA() == 255 && c.GetR() <= 140 && c.GetG() <= 140 && c.GetB() <= 140;
}

class ExportPreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_preview = new CExportPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(200, 200));
        PumpEvents();
    }
    static CExportSettings Tiled(int tile, wxSize scaled)
    {
        CExportSettings settings;
        settings.SetShowTiling(true);
        settings.SetTilingWidth(tile);
        settings.SetTilingHeight(tile);
        settings.SetScalesMapSize(scaled);
        return settings;
    }
    CExportPreviewStatic* m_preview = nullptr;
};

} // namespace

TEST_F(ExportPreviewTest, FittedMapWithTileLinesOneOverTheMapsEdge)
{
    auto map = SolidMap({1000, 500}, kRed);
    m_preview->SetMapBitmap(map.get());
    m_preview->SetSettings(Tiled(500, {1000, 500}), {1000, 500});
    Offscreen image({200, 200});
    image.Draw(*m_preview);
    // Anti-aliased lines 2 px wide centred half a pixel in: the pixel of a line's own row or
    // column is covered, its neighbours half.
    EXPECT_TRUE(Near(image.At(30, 20), 255, 255, 255)) << "white above the map";
    EXPECT_TRUE(Near(image.At(30, 100), 255, 0, 0)) << "the map at (0, 50), 200 x 100";
    EXPECT_TRUE(Near(image.At(30, 180), 255, 255, 255)) << "white below it";
    for (int y : {50, 150}) {
        EXPECT_TRUE(Near(image.At(30, y), 0, 0, 0)) << "horizontal line at row " << y;
        EXPECT_TRUE(Near(image.At(30, y - 2), 255, y == 50 ? 255 : 0, y == 50 ? 255 : 0)) << "clear of line " << y;
    }
    for (int x : {0, 100})
        EXPECT_TRUE(Near(image.At(x, 75), 0, 0, 0)) << "vertical line at column " << x;
    EXPECT_TRUE(Dark(image.At(199, 75))) << "vertical line at 200 " << Describe(image.At(199, 75));
    EXPECT_TRUE(Near(image.At(102, 75), 255, 0, 0));

    // tiles of 400: lines every 80 px, none on the map's bottom edge, where the vertical lines
    // show their 1-px overhang
    m_preview->SetSettings(Tiled(400, {1000, 500}), {1000, 500});
    Offscreen uneven({200, 200});
    uneven.Draw(*m_preview);
    EXPECT_TRUE(Near(uneven.At(80, 150), 0, 0, 0)) << "1 px below the map";
    EXPECT_TRUE(Near(uneven.At(80, 152), 255, 255, 255));
    EXPECT_TRUE(Near(uneven.At(30, 150), 255, 255, 255));
    EXPECT_TRUE(Near(uneven.At(30, 130), 0, 0, 0));
    EXPECT_TRUE(Near(uneven.At(30, 110), 255, 0, 0));

    // a tall map, centred across (100 x 200 at x 50), tiles of 400 (lines every 80 px, none on
    // the map's right edge): the horizontal lines run 1 px past the map's side
    auto tall = SolidMap({500, 1000}, kRed);
    m_preview->SetMapBitmap(tall.get());
    m_preview->SetSettings(Tiled(400, {500, 1000}), {500, 1000});
    Offscreen centred({200, 200});
    centred.Draw(*m_preview);
    EXPECT_TRUE(Near(centred.At(150, 60), 255, 255, 255)) << "no line on the right edge";
    EXPECT_TRUE(Near(centred.At(150, 80), 0, 0, 0)) << "1 px right of the map";
    EXPECT_TRUE(Near(centred.At(152, 80), 255, 255, 255));
    EXPECT_TRUE(Near(centred.At(130, 60), 0, 0, 0)) << "vertical line at 130";
    EXPECT_TRUE(Near(centred.At(100, 50), 255, 0, 0));
}

TEST_F(ExportPreviewTest, ExactFitUntiledAndNothingWithoutABitmap)
{
    auto map = SolidMap({200, 200}, kRed, 100, kGreen);
    m_preview->SetSettings(CExportSettings(), {200, 200});
    Offscreen none({200, 200});
    none.Draw(*m_preview);
    EXPECT_EQ(none.At(100, 100).GetA(), 0) << "no bitmap: nothing drawn";

    m_preview->SetMapBitmap(map.get());
    Offscreen exact({200, 200});
    exact.Draw(*m_preview);
    EXPECT_TRUE(Near(exact.At(0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(exact.At(98, 150), 255, 0, 0));
    EXPECT_TRUE(Near(exact.At(101, 150), 0, 255, 0)) << "unscaled: the split stays at column 100";
    EXPECT_TRUE(Near(exact.At(199, 199), 0, 255, 0));
}

TEST_F(ExportPreviewTest, RealPaintShowsTheMapAndItsTiles)
{
    auto map = SolidMap({1000, 500}, kRed);
    m_preview->SetMapBitmap(map.get());
    m_preview->SetSettings(Tiled(500, {1000, 500}), {1000, 500});
    m_preview->Refresh();
    m_preview->Update();
    PumpEvents(60);
    const wxImage shown = GrabClientArea(m_preview);
    SaveShot(m_preview, "export-preview");
    EXPECT_TRUE(Near(shown, 30, 20, 255, 255, 255)) << Describe(shown, 30, 20);
    EXPECT_TRUE(Near(shown, 30, 100, 255, 0, 0)) << Describe(shown, 30, 100);
    EXPECT_TRUE(Near(shown, 30, 150, 0, 0, 0)) << Describe(shown, 30, 150);
    EXPECT_TRUE(Near(shown, 100, 75, 0, 0, 0)) << Describe(shown, 100, 75);
}

namespace {

// The printer of the tables: 600 dpi, a 4800 x 6000-dot printable page, no margins; the map is
// 3000 pixels wide at 300 dpi, red up to column 2300 and blue from there. In a 300 x 300
// preview the sheet is 240 x 300 at x 30 (S = 0.1).
class PrintPreviewTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_preview = new CPrintPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(300, 300));
        m_map = SolidMap({3000, 3000}, kRed, 2300);
        CMapProperties properties;
        properties.m_size = wxSize(3000, 3000);
        properties.m_resolution = 300.0;
        m_preview->SetMapProperties(properties);
        m_preview->SetMapBitmap(m_map.get());
        PumpEvents();
    }
    void Page(int page, int ox, int oy = 0) { m_preview->SetPrinterSettings(600, 600, 4800, 6000, 0, 0, oy, ox, 1.0, page); }
    CPrintPreviewStatic* m_preview = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_map;
};

} // namespace

TEST_F(PrintPreviewTest, SheetOnGreyAndTheMapContinuingFromPageToPage)
{
    Page(0, 100);
    Offscreen first({300, 300});
    first.Draw(*m_preview);
    EXPECT_TRUE(Near(first.At(10, 150), 128, 128, 128)) << "grey ground";
    EXPECT_TRUE(Near(first.At(35, 150), 255, 255, 255)) << "paper left of the map: 100 x S in";
    EXPECT_TRUE(Near(first.At(42, 150), 255, 0, 0)) << Describe(first.At(42, 150));
    EXPECT_TRUE(Near(first.At(265, 150), 255, 0, 0)) << "column 2250 of the map";
    EXPECT_TRUE(Near(first.At(285, 150), 128, 128, 128));

    Page(1, 100);
    Offscreen second({300, 300});
    second.Draw(*m_preview);
    EXPECT_TRUE(Near(second.At(33, 150), 0, 0, 255)) << "page 1 starts at PW - 100: " << Describe(second.At(33, 150));
    EXPECT_TRUE(Near(second.At(95, 150), 0, 0, 255));
    EXPECT_TRUE(Near(second.At(150, 150), 255, 255, 255)) << "past the map's right edge: paper "
                                                         << Describe(second.At(150, 150));

    Page(0, 0);
    Offscreen corner({300, 300});
    corner.Draw(*m_preview);
    EXPECT_TRUE(Near(corner.At(31, 1), 255, 0, 0)) << "the map's corner at the printable corner";
}

TEST_F(PrintPreviewTest, TiledPagesAndNothingWithoutABitmap)
{
    m_preview->SetPrinterTiling(true, 1000, 1000);
    for (int page : {0, 2}) {
        Page(page, 50, 20);
        Offscreen image({300, 300});
        image.Draw(*m_preview);
        SCOPED_TRACE(page);
        EXPECT_TRUE(Near(image.At(34, 50), 255, 255, 255)) << "paper left of the tile";
        EXPECT_TRUE(Near(image.At(60, 1), 255, 255, 255)) << "paper above the tile";
        EXPECT_TRUE(Near(image.At(60, 50), 255, 0, 0)) << "the tile at (35, 2)";
        EXPECT_TRUE(Near(image.At(140, 50), 255, 255, 255)) << "the tile is 100 wide";
        // page 2 carries map columns 2000 to 3000: blue from 2300 on
        EXPECT_TRUE(Near(image.At(110, 50), page == 0 ? 255 : 0, 0, page == 0 ? 0 : 255));
    }

    m_preview->SetMapBitmap(nullptr);
    Offscreen none({300, 300});
    none.Draw(*m_preview);
    EXPECT_EQ(none.At(150, 150).GetA(), 0);
}

TEST_F(PrintPreviewTest, RealPaintShowsTheSecondPage)
{
    Page(1, 100);
    m_preview->Refresh();
    m_preview->Update();
    PumpEvents(60);
    const wxImage shown = GrabClientArea(m_preview);
    SaveShot(m_preview, "print-preview");
    EXPECT_TRUE(Near(shown, 10, 150, 128, 128, 128)) << Describe(shown, 10, 150);
    EXPECT_TRUE(Near(shown, 50, 150, 0, 0, 255)) << Describe(shown, 50, 150);
    EXPECT_TRUE(Near(shown, 150, 150, 255, 255, 255)) << Describe(shown, 150, 150);
}
