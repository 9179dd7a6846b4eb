// Whole-map, selection and area rendering onto GDI+ bitmaps, and the print pages.
#include <wx/dcmemory.h>
#include "ViewTestSupport.h"
#include <regex>
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include <wx/filename.h>
#include "view/MapPrintout.h"
#include "PrintToFileOnly.h"
#include "items/landmass/AllKindsMap.h"
#include <functional>
#include <random>
#include "items/overland/RegionItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

constexpr ARGB kLand = 0xFF2080C0;
constexpr unsigned long long kPoolBit = 0x10000;

struct MapViewRender : MapViewFixture {
    // A landmass with a rectangular coast, filled plainly, after the base landmass.
    CLandmassItem* AddLandmass(RectF rect, int opacity = 100, ARGB color = kLand)
    {
        auto* land = new CLandmassItem();
        GraphicsPath coast, click;
        coast.AddRectangle(rect);
        click.AddRectangle(rect);
        land->SetBothItemPaths(&coast, &click);
        land->startingPoint = PointF(rect.X, rect.Y);
        land->properties.m_outline.SetShow(false);
        land->properties.m_shadow.SetShow(false);
        land->properties.m_texture.SetShow(false);
        land->properties.m_fill.SetShow(true);
        land->properties.m_fill.SetColor(Color(color));
        land->properties.m_fill.SetOpacity(100);
        land->properties.m_opacity = opacity;
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(land);
        return land;
    }
    static Color At(Bitmap& bitmap, int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c;
    }
};

TEST_F(MapViewRender, EmptyMaskFillsWhiteOnlyForOpaqueFormats)
{
    Open();
    for (const char* format : {"jpg", "png", "tiff", "bmp"}) {
        Bitmap target(400, 300, PixelFormat32bppARGB);
        Graphics graphics(&target);
        graphics.Clear(Color(0u));
        EXPECT_FALSE(view->RenderMap(&graphics, 1.0, 0, false, format, nullptr, false)) << format;
        const bool opaque = wxString(format) != "png" && wxString(format) != "tiff";
        EXPECT_EQ(opaque ? 0xFFFFFFFFu : 0u, At(target, 200, 150).GetValue()) << format;
    }
}

TEST_F(MapViewRender, CanvasBitDrawsTheCanvasAtScale)
{
    Open();
    CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFF336699));
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    Bitmap target(820, 620, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0u));
    EXPECT_TRUE(view->RenderMap(&graphics, 2.0, kLayerCanvas, false, "png", nullptr, false));
    EXPECT_EQ(0xFF336699u, At(target, 799, 599).GetValue());
    EXPECT_EQ(0u, At(target, 810, 300).GetValue());
}

TEST_F(MapViewRender, LandmassOpacityGoesThroughItsOwnBitmap)
{
    Open();
    AddLandmass(RectF(20, 20, 100, 80), 100);
    AddLandmass(RectF(200, 20, 100, 80), 99);
    AddLandmass(RectF(20, 150, 100, 80), 0);
    Bitmap target(400, 300, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0u));
    EXPECT_TRUE(view->RenderMap(&graphics, 1.0, kLayerLandmass, false, "png", nullptr, false));
    EXPECT_EQ(kLand, At(target, 70, 60).GetValue());
    // The mask alpha is trunc(0.99 x 255) = 252; an opaque pixel becomes (252 x 255 + 128) >> 8.
    EXPECT_EQ((252 * 255 + 128) >> 8, At(target, 250, 60).GetA());
    EXPECT_EQ(0, At(target, 70, 190).GetA());
}

TEST_F(MapViewRender, HiddenLandmassAndClearedBitSkipIt)
{
    Open();
    CLandmassItem* land = AddLandmass(RectF(20, 20, 100, 80));
    Bitmap target(400, 300, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0u));
    EXPECT_FALSE(view->RenderMap(&graphics, 1.0, 0, false, "png", nullptr, false));
    EXPECT_EQ(0u, At(target, 70, 60).GetValue());
    land->SetVisibility(false);
    EXPECT_FALSE(view->RenderMap(&graphics, 1.0, kLayerLandmass, true, "png", nullptr, false));
    EXPECT_EQ(0u, At(target, 70, 60).GetValue());
}

TEST_F(MapViewRender, TranslucentLandmassTooLargeFailsTheRender)
{
    mapSize = wxSize(20000, 100);
    Open();
    AddLandmass(RectF(0, 0, 19000, 50), 50);
    Bitmap target(100, 100, PixelFormat32bppARGB);
    Graphics graphics(&target);
    // At scale 2 the landmass's bitmap would be 38,000 pixels wide: the render fails rather
    // than reporting success without it.
    EXPECT_FALSE(view->RenderMap(&graphics, 2.0, kLayerLandmass, false, "png", nullptr, false));
    EXPECT_TRUE(view->RenderMap(&graphics, 1.0, kLayerLandmass, false, "png", nullptr, false));
}

TEST_F(MapViewRender, RenderAreaPutsTheAreaAtTheOrigin)
{
    Open();
    AddLandmass(RectF(100, 100, 50, 50));
    Bitmap whole(400, 300, PixelFormat32bppARGB);
    {
        Graphics graphics(&whole);
        graphics.Clear(Color(0u));
        EXPECT_TRUE(view->RenderMap(&graphics, 1.0, ~0ULL, true, "jpg", nullptr, false));
    }
    Bitmap target(200, 200, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0u));
    EXPECT_TRUE(view->RenderArea(&graphics, RectF(80, 90, 200, 200), 1.0, "jpg", nullptr, false));
    EXPECT_EQ(kLand, At(target, 30, 20).GetValue());
    // The canvas as the whole map shows it, in every format.
    EXPECT_EQ(At(whole, 85, 95).GetValue(), At(target, 5, 5).GetValue());
    EXPECT_EQ(0xFFu, At(target, 5, 5).GetA());
}

// The raster area export of every type against the crop of the whole-map export of that type.
TEST_F(MapViewRender, AnAreaExportIsTheCropOfTheWholeMapExportInEveryFormat)
{
    Open();
    CDocVars* vars = doc->DocVarsGetPointer();
    CCanvasProperties canvas = vars->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFF336699));
    vars->m_canvas.SetProperties(canvas);
    AddLandmass(RectF(100, 80, 120, 90));
    AddLandmass(RectF(250, 150, 60, 60), 60, 0xFFE0C040);
    char folderTemplate[] = "/tmp/vlt-area-XXXXXX";
    const wxString folder = mkdtemp(folderTemplate);
    const RectF area(64, 48, 256, 192);
    struct Case {
        FileType type;
        int tolerance;  // per channel: the lossy encoders, a palette
    };
    for (const Case c : {Case{FILE_TYPE_PNG, 0}, Case{FILE_TYPE_TIFF, 0}, Case{FILE_TYPE_BMP, 0}, Case{FILE_TYPE_JPEG, 24},
                         Case{FILE_TYPE_GIF, 24}}) {
        const wxString format = ExportFormatName(c.type);
        SCOPED_TRACE(format.utf8_string());
        RasterExportRequest request;
        request.type = c.type;
        request.path = folder + "/whole" + ExportExtension(c.type);
        request.output = mapSize;
        ASSERT_EQ(ExportRaster(request, [&](Graphics* g) {
                      return view->RenderMap(g, 1.0, ~0ULL, true, format, nullptr, false);
                  }),
                  ExportResult::Written);
        request.path = folder + "/area" + ExportExtension(c.type);
        request.output = wxSize(int(area.Width), int(area.Height));
        ASSERT_EQ(ExportRaster(request, [&](Graphics* g) {
                      return view->RenderArea(g, area, 1.0, format, nullptr, false);
                  }),
                  ExportResult::Written);
        Bitmap whole(ToGdiplusString(folder + "/whole" + ExportExtension(c.type)).c_str());
        Bitmap part(ToGdiplusString(request.path).c_str());
        ASSERT_EQ(Ok, whole.GetLastStatus());
        ASSERT_EQ(Ok, part.GetLastStatus());
        ASSERT_EQ(256u, part.GetWidth());
        int worst = 0;
        long long differing = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const Color a = At(whole, x + 64, y + 48), b = At(part, x, y);
                const int d = std::max({std::abs(a.GetR() - b.GetR()), std::abs(a.GetG() - b.GetG()),
                                        std::abs(a.GetB() - b.GetB()), std::abs(a.GetA() - b.GetA())});
                worst = std::max(worst, d);
                differing += d > c.tolerance;
            }
        EXPECT_EQ(0, differing) << "the worst pixel differs by " << worst;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(MapViewRender, RenderSelectionWithNothingSelected)
{
    Open();
    AddLandmass(RectF(100, 100, 50, 50));
    Bitmap target(50, 50, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0xFF00FF00));
    EXPECT_FALSE(view->RenderSelection(&graphics, 1.0, "png", nullptr, false));
    EXPECT_EQ(0u, At(target, 10, 10).GetAlpha());
}

TEST_F(MapViewRender, RenderSelectionDrawsTheSelectedFromTheSelectionCorner)
{
    Open();
    CItem* picked = AddChild(ITEM_REGION, RectF(100, 80, 40, 30));
    AddChild(ITEM_REGION, RectF(300, 200, 40, 30));
    base->SelectChildren(picked->GetBounds(false), PointF(-1, -1), true);
    ASSERT_TRUE(picked->IsSelected());
    const RectF S = base->GetSelectionRect(false);
    Bitmap target(120, 120, PixelFormat32bppARGB);
    Graphics graphics(&target);
    graphics.Clear(Color(0xFF000000));
    EXPECT_TRUE(view->RenderSelection(&graphics, 1.0, "jpg", nullptr, false));
    const unsigned region = KindColour(ITEM_REGION).GetValue();
    // The selected child at the selection's corner, white around it within the selection.
    EXPECT_EQ(region, At(target, int(100 - S.X) + 20, int(80 - S.Y) + 15).GetValue());
    EXPECT_EQ(0xFF000000u, At(target, 110, 110).GetValue());
}

// The path element a landmass of the fixture writes: its fill, no stroke.
std::string Outline(const std::string& data, int id)
{
    return "\t<path fill=\"rgb(32,128,192)\" fill-opacity=\"1\" fill-rule=\"evenodd\" stroke=\"none\" d=\"" + data +
           "\" id=\"path" +
           std::to_string(id) + "\" />\n";
}

TEST_F(MapViewRender, VectorMapGroupsOneLandmassEach)
{
    Open();
    AddLandmass(RectF(20, 20, 50, 50));
    AddLandmass(RectF(120, 20, 50, 50));
    {
        // Landmass bit clear, children off: one empty group per landmass after the base one.
        SvgGraphics writer(400, 300);
        EXPECT_FALSE(view->CreateVectorMap(&writer, 1.0, 0, false));
        EXPECT_EQ("<g>\n</g>\n<g>\n</g>\n<g>\n</g>\n", writer.Body());
    }
    {
        // Landmass bit set with more than the base landmass: something was written.
        SvgGraphics writer(400, 300);
        EXPECT_TRUE(view->CreateVectorMap(&writer, 1.0, kLayerLandmass, false));
        // Each landmass writes its outline into its own group.
        EXPECT_EQ("<g>\n</g>\n<g>\n" + Outline("M 20 20 L 70 20 L 70 70 L 20 70 L 20 20 Z", 1) + "</g>\n<g>\n" +
                      Outline("M 120 20 L 170 20 L 170 70 L 120 70 L 120 20 Z", 2) + "</g>\n",
                  writer.Body());
    }
    {
        SvgGraphics writer(400, 300);
        view->CreateVectorArea(&writer, RectF(30, 40, 100, 100), 2.0);
        EXPECT_DOUBLE_EQ(-60.0, writer.GetTranslateX());
        EXPECT_DOUBLE_EQ(-80.0, writer.GetTranslateY());
        // The canvas first, then the area's landmasses, translated to the area's corner at scale 2.
        const Color canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties().m_fill.GetColor();
        EXPECT_EQ("\t<rect x=\"-60\" y=\"-80\" width=\"800\" height=\"600\" fill=\"" + SvgGraphics::SetColor(canvas) +
                      "\" fill-opacity=\"1\" stroke=\"none\" />\n<g>\n</g>\n<g>\n" + Outline("M -20 -40 L 80 -40 L 80 60 L -20 60 L -20 -40 Z", 1) + "</g>\n<g>\n" +
                      Outline("M 180 -40 L 280 -40 L 280 60 L 180 60 L 180 -40 Z", 2) + "</g>\n",
                  writer.Body());
    }
}

// A writer's text without the element ids, which each writer counts on its own.
std::string WithoutIds(const std::string& body)
{
    static const std::regex id(" id=\"[^\"]*\"");
    return std::regex_replace(body, id, "");
}

// What the item alone writes at the scale.
std::string OwnSvg(CItem* item, double scale)
{
    SvgGraphics writer(800, 700);
    item->Draw(&writer, scale);
    return WithoutIds(writer.Body());
}

TEST_F(MapViewRender, VectorMapOfEveryKindWritesTheLandmassLayers)
{
    Open();
    allkinds::FillChildren(*base);
    CLandmassItem* island = AddLandmass(allkinds::kCoast);
    allkinds::FillChildren(*island);
    SvgGraphics writer(800, 700);
    EXPECT_TRUE(view->CreateVectorMap(&writer, 1.0, ~0ULL, true));
    const std::string body = WithoutIds(writer.Body());
    // Every child of both landmasses is written, in the map's layer order: regions under water,
    // water under roads, roads under boundaries.
    int written = 0;
    for (CLandmassItem* land : {base, island}) {
        for (ItemType kind : landtest::HeldKinds()) {
            if (kind == ITEM_WINDROSE || kind == ITEM_LEGEND)
                continue;
            for (CItem* child : land->lists[kind]) {
                if (!child->GetVisibility())
                    continue;
                const std::string own = OwnSvg(child, 1.0);
                if (own.empty())
                    continue;
                ++written;
                EXPECT_NE(std::string::npos, body.find(own)) << kind;
            }
        }
    }
    EXPECT_GT(written, 20);
    auto at = [&](ItemType kind) {
        const std::string own = OwnSvg(base->lists[kind].front(), 1.0);
        EXPECT_FALSE(own.empty()) << kind;
        return own.empty() ? std::string::npos : body.find(own);
    };
    const size_t region = at(ITEM_REGION), water = at(ITEM_WATER), road = at(ITEM_ROAD), boundary = at(ITEM_BOUNDARY);
    EXPECT_LT(region, water);
    EXPECT_LT(water, road);
    EXPECT_LT(road, boundary);

    // With the pool layer alone, the pools the dungeon areas hold are written as well.
    SvgGraphics pools(800, 700);
    EXPECT_TRUE(view->CreateVectorMap(&pools, 1.0, kPoolBit, true));
    const std::string poolBody = WithoutIds(pools.Body());
    int nested = 0;
    for (CItem* area : base->lists[ITEM_CLOSED_AREA])
        if (std::vector<CItem*>* held = static_cast<CParentItem*>(area)->GetItemArrayForItem(ITEM_POOL))
            for (CItem* pool : *held) {
                ++nested;
                EXPECT_NE(std::string::npos, poolBody.find(OwnSvg(pool, 1.0)));
            }
    EXPECT_GT(nested, 0);
    EXPECT_EQ(std::string::npos, poolBody.find(OwnSvg(base->lists[ITEM_REGION].front(), 1.0)));
}

TEST_F(MapViewRender, TheVectorMapAndAreaBeginWithTheCanvasColour)
{
    Open();
    CDocVars* vars = doc->DocVarsGetPointer();
    CCanvasProperties canvas = vars->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(50);
    canvas.m_fill.SetColor(Color(0xFF336699));
    vars->m_canvas.SetProperties(canvas);
    AddLandmass(RectF(20, 20, 50, 50), 100, 0xFFFFFFFF);  // white: it shows only on the canvas
    const std::string rect = "\t<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\" fill=\"rgb(51,102,153)\" "
                             "fill-opacity=\"0.498039\" stroke=\"none\" />\n";
    SvgGraphics map(800, 600);
    EXPECT_TRUE(view->CreateVectorMap(&map, 2.0, ~0ULL, true));
    EXPECT_EQ(0u, map.Body().find(rect + "<g>\n")) << map.Body();
    // The canvas layer cleared: no canvas, as in the raster export.
    SvgGraphics bare(800, 600);
    view->CreateVectorMap(&bare, 2.0, ~kLayerCanvas, true);
    EXPECT_EQ(std::string::npos, bare.Body().find("<rect")) << bare.Body();
    SvgGraphics area(100, 100);
    view->CreateVectorArea(&area, RectF(10, 20, 50, 50), 2.0);
    EXPECT_EQ(0u, area.Body().find("\t<rect x=\"-20\" y=\"-40\" width=\"800\" height=\"600\" ")) << area.Body();
    // A canvas without its colour shown has nothing to write.
    canvas.m_fill.SetShow(false);
    vars->m_canvas.SetProperties(canvas);
    SvgGraphics none(800, 600);
    view->CreateVectorMap(&none, 2.0, ~0ULL, true);
    EXPECT_EQ(0u, none.Body().find("<g>\n")) << none.Body();
}

TEST_F(MapViewRender, VectorSelectionStartsAtTheSelectionCorner)
{
    Open();
    CItem* picked = AddChild(ITEM_REGION, RectF(100, 80, 40, 30));
    base->SelectChildren(picked->GetBounds(false), PointF(-1, -1), true);
    const RectF S = base->GetSelectionRect(false);
    SvgGraphics writer(400, 300);
    view->CreateVectorSelection(&writer, 2.0);
    EXPECT_DOUBLE_EQ(-S.X * 2.0, writer.GetTranslateX());
    EXPECT_DOUBLE_EQ(-S.Y * 2.0, writer.GetTranslateY());
    // One group holding the one selected child, drawn from the selection's corner at scale 2.
    const std::string& body = writer.Body();
    EXPECT_EQ(0u, body.find("<g>\n\t<path "));
    EXPECT_NE(std::string::npos, body.find(" d=\"M 0 0 L 80 0 L 80 60 L 0 60 L 0 0 Z\""));
    EXPECT_EQ(body.size() - 5, body.find("</g>\n"));
    // Nothing selected: no translation, nothing written.
    view->DeselectAllItems(false, false, nullptr);
    SvgGraphics none(400, 300);
    view->CreateVectorSelection(&none, 2.0);
    EXPECT_DOUBLE_EQ(0.0, none.GetTranslateX());
    EXPECT_TRUE(none.Body().empty());
}

TEST_F(MapViewRender, TilingPagesAndTheirAreas)
{
    mapSize = wxSize(4000, 2000);
    Open();
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(1500);
    print.SetTilingHeight(1500);
    print.SetPrintLayers(kLayerLandmass);
    view->SetPrintSettings(print);
    const wxSize page(2480, 3508), ppi(300, 300);
    EXPECT_EQ(6, view->GetPrintPageCount(page, ppi));
    EXPECT_EQ(wxRect(1500, 1500, 1500, 500), view->GetPrintPageArea(4, page, ppi));
    EXPECT_EQ(wxRect(3000, 0, 1000, 1500), view->GetPrintPageArea(2, page, ppi));

    AddLandmass(RectF(2000, 1700, 100, 100));
    wxSize destination;
    std::unique_ptr<Bitmap> bitmap(view->RenderPrintPage(4, page, ppi, &destination));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(wxSize(1500, 500), destination);
    EXPECT_EQ(1500u, bitmap->GetWidth());
    EXPECT_EQ(500u, bitmap->GetHeight());
    EXPECT_EQ(kLand, At(*bitmap, 550, 250).GetValue());
    EXPECT_EQ(0xFFFFFFFFu, At(*bitmap, 10, 10).GetValue());
}

TEST_F(MapViewRender, PageBitmapIsThePageNotTheWholeMap)
{
    // The scaled map is far beyond any bitmap; each page still renders.
    mapSize = wxSize(30000, 30000);
    Open();
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetPrintScale(2.0);
    print.SetPrintLayers(kLayerLandmass);
    view->SetPrintSettings(print);
    wxSize destination;
    std::unique_ptr<Bitmap> bitmap(view->RenderPrintPage(41, wxSize(2480, 3508), wxSize(300, 300), &destination));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(wxSize(1500, 1500), destination);
    EXPECT_EQ(40 * 40, view->GetPrintPageCount(wxSize(2480, 3508), wxSize(300, 300)));
}

TEST_F(MapViewRender, PagesWithoutTilingFollowThePaper)
{
    mapSize = wxSize(1000, 800);
    Open();
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 100.0;
    // 100 map pixels per inch on a 300 ppi page of 600 x 900 device pixels: 2 x 3 inches.
    const wxSize page(600, 900), ppi(300, 300);
    EXPECT_EQ(5 * 3, view->GetPrintPageCount(page, ppi));
    EXPECT_EQ(wxRect(200, 300, 200, 300), view->GetPrintPageArea(6, page, ppi));
    // The last row is cut at the map's edge.
    EXPECT_EQ(wxRect(800, 600, 200, 200), view->GetPrintPageArea(14, page, ppi));
}

TEST_F(MapViewRender, PrintPageHandsTheBitmapToThePageDC)
{
    mapSize = wxSize(300, 200);
    Open();
    AddLandmass(RectF(40, 30, 60, 50));
    CPrintSettings print;
    print.SetPrintLayers(kLayerLandmass);
    view->SetPrintSettings(print);
    wxBitmap paper(400, 300, 24);
    wxMemoryDC page(paper);
    page.SetBackground(*wxBLACK_BRUSH);
    page.Clear();
    // Map resolution equal to the page's: one map pixel per device pixel.
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = page.GetPPI().x;
    ASSERT_TRUE(view->PrintPage(&page, 0));
    page.SelectObject(wxNullBitmap);
    const wxImage printed = paper.ConvertToImage();
    EXPECT_TRUE(Near(printed, 70, 55, kLand & 0xFFFFFF)) << Describe(printed, 70, 55);
    EXPECT_TRUE(Near(printed, 10, 10, 0xFFFFFF)) << Describe(printed, 10, 10);
    // Beyond the map the paper is untouched.
    EXPECT_TRUE(Near(printed, 350, 250, 0x000000)) << Describe(printed, 350, 250);
}

TEST_F(MapViewRender, PrintoutCountsAndPrintsThePages)
{
    mapSize = wxSize(4000, 2000);
    Open();
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetPrintLayers(kLayerLandmass);
    view->SetPrintSettings(print);
    AddLandmass(RectF(10, 10, 100, 100));
    std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
    // a page that holds a 1500-pixel tile (a smaller one cuts the tiles to itself)
    wxBitmap paper(1600, 1600, 24);
    wxMemoryDC page(paper);
    page.SetBackground(*wxBLACK_BRUSH);
    page.Clear();
    printout->SetDC(&page);
    printout->SetPageSizePixels(1600, 1600);
    printout->SetPPIPrinter(page.GetPPI().x, page.GetPPI().y);
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = page.GetPPI().x;
    printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(1, minPage);
    EXPECT_EQ(6, maxPage);
    EXPECT_TRUE(printout->HasPage(6));
    EXPECT_FALSE(printout->HasPage(7));
    EXPECT_TRUE(printout->OnPrintPage(1));
    page.SelectObject(wxNullBitmap);
    const wxImage printed = paper.ConvertToImage();
    EXPECT_TRUE(Near(printed, 50, 50, kLand & 0xFFFFFF)) << Describe(printed, 50, 50);
    EXPECT_TRUE(Near(printed, 300, 300, 0xFFFFFF)) << Describe(printed, 300, 300);
}

TEST_F(MapViewRender, PrintoutPageCounts)
{
    struct Case {
        const char* what;
        wxSize map;
        double resolution;
        bool tiling;
        double scale;
        int tileSide;
        double xOffset;
        int pages;
    };
    // A 600 dpi printer with a page of 4800 x 6600 dots.
    const Case cases[] = {
        {"tiles of a 3000 x 2000 map", wxSize(3000, 2000), 300, true, 1.0, 1500, 0, 4},
        {"tiles of it at half size", wxSize(3000, 2000), 300, true, 0.5, 1500, 0, 1},
        {"a map that fills the page", wxSize(2400, 3300), 300, false, 1.0, 1500, 0, 1},
        // the 10 map pixels past the page would be printed nowhere on one page
        {"a map a little over", wxSize(2410, 3300), 300, false, 1.0, 1500, 0, 2},
        {"a map further over", wxSize(2420, 3300), 300, false, 1.0, 1500, 0, 2},
        {"an x offset adds a column", wxSize(2400, 3300), 300, false, 1.0, 1500, 100, 2},
        // whole scaled pixels: 2400.4 counts as 2400
        {"the scaled size is truncated", wxSize(2401, 3300), 300, false, 0.99975, 1500, 0, 1},
        {"scale 0", wxSize(3000, 2000), 300, false, 0.0, 1500, 0, 1},
        {"tile side 0", wxSize(3000, 2000), 300, true, 1.0, 0, 0, 1},
        {"map resolution 0", wxSize(3000, 2000), 0, false, 1.0, 1500, 0, 1},
    };
    mapSize = wxSize(3000, 2000);
    Open();
    CMapProperties& properties = doc->DocVarsGetPointer()->m_mapProperties;
    for (const Case& c : cases) {
        properties.m_size = c.map;
        properties.m_resolution = c.resolution;
        CPrintSettings print;
        print.SetShowTiling(c.tiling);
        print.SetPrintScale(c.scale);
        print.SetTilingWidth(c.tileSide);
        print.SetTilingHeight(c.tileSide);
        print.SetXOffset(c.xOffset);
        view->SetPrintSettings(print);
        std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
        printout->SetPPIPrinter(600, 600);
        printout->SetPageSizePixels(4800, 6600);
        printout->OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout->GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(1, minPage) << c.what;
        EXPECT_EQ(c.pages, maxPage) << c.what;
        EXPECT_EQ(1, from) << c.what;
        EXPECT_EQ(c.pages, to) << c.what;
        EXPECT_FALSE(printout->HasPage(0)) << c.what;
        EXPECT_TRUE(printout->HasPage(c.pages)) << c.what;
        EXPECT_FALSE(printout->HasPage(c.pages + 1)) << c.what;
    }
}

// The pages of a print drawn through the printout into memory pages of A4 at 300 dpi (the map at
// 300 pixels per inch: one map pixel a printer dot), put side by side as the paper would lie,
// against the whole map rendered at the print scale and placed at the offset: every map pixel
// is on exactly one page, at its place, and no page is blank.
TEST_F(MapViewRender, EveryMapPixelIsPrintedOnceOnPagesThatJoin)
{
    struct Case {
        const char* what;
        wxSize map;
        double scale;
        double left, top;
        bool tiling;
        int pages;
    };
    const Case cases[] = {
        {"100 %, left 600", wxSize(2000, 1500), 1.0, 600, 0, false, 2},
        {"200 %, left 300", wxSize(2000, 1500), 2.0, 300, 0, false, 2},
        {"250 %, left 150, top 200", wxSize(1400, 1500), 2.5, 150, 200, false, 2 * 2},
        {"100 %, top 3000", wxSize(2000, 1500), 1.0, 0, 3000, false, 2},
        {"an offset of more than a page", wxSize(2000, 1500), 1.0, 2480 + 100, 0, false, 1},
        {"tiles at 100 %, left 200, top 100", wxSize(2000, 1500), 1.0, 200, 100, true, 2 * 1},
        {"tiles at 250 %", wxSize(1000, 700), 2.5, 0, 300, true, 2 * 2},
    };
    const wxSize page(2480, 3508), ppi(300, 300);
    mapSize = wxSize(2000, 1500);
    Open();
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_resolution = 300;
    CCanvasProperties canvas = vars->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Color(0xFF336699));
    vars->m_canvas.SetProperties(canvas);
    // Seeded landmasses of their own colours, so that a strip in the wrong place shows.
    std::srand(7);
    for (int i = 0; i < 40; ++i)
        AddLandmass(RectF(REAL(std::rand() % 1900), REAL(std::rand() % 1400), REAL(20 + std::rand() % 300),
                          REAL(20 + std::rand() % 200)),
                    100, 0xFF000000u | ARGB(std::rand() & 0xFFFFFF));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vars->m_mapProperties.m_size = c.map;
        CPrintSettings print;
        print.SetPrintScale(c.scale);
        print.SetXOffset(c.left);
        print.SetYOffset(c.top);
        print.SetShowTiling(c.tiling);
        print.SetTilingWidth(1500);
        print.SetTilingHeight(1500);
        view->SetPrintSettings(print);
        const int sw = int(c.map.GetWidth() * c.scale), sh = int(c.map.GetHeight() * c.scale);

        // The oracle: the whole scaled map in one render.
        Bitmap whole(sw, sh, PixelFormat32bppARGB);
        {
            Graphics graphics(&whole);
            graphics.Clear(Color(0xFFFFFFFF));
            view->RenderMap(&graphics, c.scale, ~0ULL, true, ".png", nullptr, false);
        }
        BitmapData data;
        Rect all(0, 0, sw, sh);
        ASSERT_EQ(Ok, whole.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data));
        auto mapPixel = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(data.Scan0)[std::ptrdiff_t(y) * data.Stride / 4 + x] & 0xFFFFFFu;
        };

        std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
        printout->SetPPIPrinter(ppi.x, ppi.y);
        printout->SetPageSizePixels(page.x, page.y);
        printout->OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout->GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(c.pages, maxPage);
        const int columns = c.tiling ? (sw + 1499) / 1500 : int((int(c.left) % page.x + sw + page.x - 1) / page.x);
        // How often each map pixel was found, and pixels found where the map is not.
        std::vector<std::uint8_t> seen(std::size_t(sw) * sh, 0);
        long long misplaced = 0, blankPages = 0;
        for (int p = 1; p <= maxPage; ++p) {
            wxBitmap paper(page.x, page.y, 24);
            {
                wxMemoryDC dc(paper);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                printout->SetDC(&dc);
                ASSERT_TRUE(printout->OnPrintPage(p));
                printout->SetDC(nullptr);
            }
            const wxImage printed = paper.ConvertToImage();
            const unsigned char* rgb = printed.GetData();
            const int column = (p - 1) % columns, row = (p - 1) / columns;
            bool anything = false;
            for (int y = 0; y < page.y; ++y)
                for (int x = 0; x < page.x; ++x) {
                    const unsigned char* q = rgb + 3 * (std::ptrdiff_t(y) * page.x + x);
                    const std::uint32_t colour = std::uint32_t(q[0]) << 16 | q[1] << 8 | q[2];
                    // Where this paper pixel lies in the map: the pages side by side (untiled,
                    // the map at the offset modulo the page) or each tile at its own offset.
                    long long mx, my;
                    if (c.tiling) {
                        const int tx = std::min(int(c.left), page.x - std::min(1500, sw - column * 1500));
                        const int ty = std::min(int(c.top), page.y - std::min(1500, sh - row * 1500));
                        mx = x - tx + column * 1500LL;
                        my = y - ty + row * 1500LL;
                        if (x < tx || y < ty || mx >= std::min(sw, (column + 1) * 1500) ||
                            my >= std::min(sh, (row + 1) * 1500))
                            mx = -1;
                    } else {
                        mx = column * (long long)page.x + x - (long long)c.left % page.x;
                        my = row * (long long)page.y + y - (long long)c.top % page.y;
                    }
                    const bool inMap = mx >= 0 && my >= 0 && mx < sw && my < sh;
                    if (colour != 0xFFFFFFu)
                        anything = true;
                    if (!inMap) {
                        if (colour != 0xFFFFFFu)
                            ++misplaced;
                        continue;
                    }
                    const std::uint32_t want = mapPixel(int(mx), int(my));
                    bool near = true;
                    for (int shift = 0; shift < 24; shift += 8)
                        near = near && std::abs(int((colour >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= 2;
                    if (near)
                        ++seen[std::size_t(my) * sw + mx];
                    else
                        ++misplaced;
                }
            if (!anything)
                ++blankPages;
        }
        whole.UnlockBits(&data);
        long long missing = 0, twice = 0;
        for (std::uint8_t n : seen) {
            missing += n == 0;
            twice += n > 1;
        }
        EXPECT_EQ(0, missing) << "map pixels on no page";
        EXPECT_EQ(0, twice) << "map pixels on more than one page";
        EXPECT_EQ(0, misplaced) << "paper pixels that are not the map's there";
        EXPECT_EQ(0, blankPages);
    }
}

TEST_F(MapViewRender, PrintoutTitleAndThePrintoutWithoutAView)
{
    Open();
    std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
    ASSERT_TRUE(dynamic_cast<CPrintoutVLT*>(printout.get()));
    EXPECT_EQ(view.get(), static_cast<CPrintoutVLT*>(printout.get())->GetView());
    EXPECT_FALSE(doc->GetUserReadableName().empty());
    EXPECT_EQ(doc->GetUserReadableName(), printout->GetTitle());
    EXPECT_EQ("Poster", CPrintoutVLT(view.get(), "Poster").GetTitle());

    // Made by name, as the toolkit's run-time class information makes it.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CPrintoutVLT"));
    auto* byName = dynamic_cast<CPrintoutVLT*>(made.get());
    ASSERT_TRUE(byName);
    EXPECT_TRUE(byName->IsKindOf(wxCLASSINFO(wxPrintout)));
    EXPECT_EQ(nullptr, byName->GetView());
    EXPECT_EQ("Print Map", byName->GetTitle());
    wxBitmap paper(100, 100, 24);
    wxMemoryDC page(paper);
    byName->SetDC(&page);
    byName->SetPPIPrinter(600, 600);
    byName->SetPageSizePixels(4800, 6600);
    byName->OnPreparePrinting();
    EXPECT_EQ(1, byName->GetPageCount());
    EXPECT_FALSE(byName->HasPage(2));
    EXPECT_TRUE(byName->OnPrintPage(1));
    byName->SetDC(nullptr);
}

// Renders a printout's pages as the toolkit's print preview does, each into a bitmap of the
// printer page as the preview measured it.
class PagePreview : public wxPrintPreview
{
public:
    PagePreview(wxPrintout* printout, wxPrintDialogData* data) : wxPrintPreview(printout, nullptr, data) {}
    wxImage Page(int page)
    {
        int w = 0, h = 0;
        GetPrintout()->GetPageSizePixels(&w, &h);
        m_pageWidth = w;
        m_pageHeight = h;
        wxBitmap bitmap(w, h, 24);
        if (w <= 0 || h <= 0 || !RenderPageIntoBitmap(bitmap, page))
            return wxImage();
        return bitmap.ConvertToImage();
    }
};

TEST_F(MapViewRender, TiledPagesShowTheirQuadrantInThePreview)
{
    PrintToFileOnly printing;
    mapSize = wxSize(1000, 1000);
    Open();
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 300.0;
    const ARGB colors[4] = {0xFFC02020, 0xFF20A020, 0xFF2040C0, 0xFFC0A000};
    for (int k = 0; k < 4; ++k)
        AddLandmass(RectF(float(k % 2 * 500), float(k / 2 * 500), 500, 500), 100, colors[k]);
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(500);
    print.SetTilingHeight(500);
    print.SetPrintLayers(kLayerLandmass);
    wxPrintData data;
    data.SetPaperId(wxPAPER_A5);
    data.SetQuality(wxPRINT_QUALITY_LOW);
    print.SetPrintData(data);
    view->SetPrintSettings(print);

    wxPrintDialogData dialogData(data);
    PagePreview preview(view->OnCreatePrintout(), &dialogData);
    ASSERT_TRUE(preview.IsOk());
    int ppx = 0, ppy = 0;
    preview.GetPrintout()->GetPPIPrinter(&ppx, &ppy);
    ASSERT_GT(ppx, 0);
    ASSERT_GT(ppy, 0);
    // The tile is drawn at the page's origin, R map pixels to the printed inch.
    const int tileW = 500 * ppx / 300, tileH = 500 * ppy / 300;
    for (int k = 0; k < 4; ++k) {
        const wxImage page = preview.Page(k + 1);
        ASSERT_TRUE(page.IsOk()) << "page " << k + 1;
        ASSERT_GT(page.GetWidth(), tileW + 20);
        ASSERT_GT(page.GetHeight(), tileH + 20);
        const unsigned rgb = colors[k] & 0xFFFFFF;
        for (const wxPoint& p : {wxPoint(tileW / 2, tileH / 2), wxPoint(10, 10), wxPoint(tileW - 10, tileH - 10)})
            EXPECT_TRUE(Near(page, p.x, p.y, rgb)) << "page " << k + 1 << " " << Describe(page, p.x, p.y);
        // beyond the tile the paper stays blank
        EXPECT_TRUE(Near(page, tileW + 10, tileH / 2, 0xFFFFFF)) << Describe(page, tileW + 10, tileH / 2);
    }
    EXPECT_EQ(4, preview.GetPrintout() != nullptr ? static_cast<CPrintoutVLT*>(preview.GetPrintout())->GetPageCount() : 0);
}

// The pixels of every tile of a tiled print (tiles of 230 x 190 at one map pixel a dot) that
// differ from their part of the whole map rendered as the pages render it; inked counts the
// tiles' pixels neither transparent nor white.
long long TileDifferences(MapViewFixture& f, long long* inked)
{
    CVLTView* view = f.view.get();
    const wxSize mapSize = f.mapSize;
    const wxSize page(2480, 3508), ppi(300, 300);
    const double scale = 1.0;
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(230);
    print.SetTilingHeight(190);
    print.SetPrintScale(scale);
    view->SetPrintSettings(print);
    const int W = int(mapSize.GetWidth() * scale), H = int(mapSize.GetHeight() * scale);
    Bitmap whole(W, H, PixelFormat32bppPARGB);
    {
        Graphics graphics(&whole);
        graphics.SetClip(Rect(0, 0, W, H));
        view->RenderMap(&graphics, scale, print.GetPrintLayers(), print.GetExportChildren(), ".png", nullptr,
                        false);
    }
    BitmapData all;
    Rect wholeRect(0, 0, W, H);
    if (whole.LockBits(&wholeRect, ImageLockModeRead, PixelFormat32bppPARGB, &all) != Ok)
        return -1;
    const int pages = view->GetPrintPageCount(page, ppi);
    EXPECT_GE(pages, 9);
    long long differing = 0;
    for (int p = 0; p < pages; ++p) {
        const wxRect area = view->GetPrintPageArea(p, page, ppi);
        wxSize destination;
        std::unique_ptr<Bitmap> tile(view->RenderPrintPage(p, page, ppi, &destination));
        if (!tile || area.GetSize() != destination)
            return -1;
        BitmapData part;
        Rect partRect(0, 0, area.width, area.height);
        if (tile->LockBits(&partRect, ImageLockModeRead, PixelFormat32bppPARGB, &part) != Ok)
            return -1;
        for (int y = 0; y < area.height; ++y) {
            const auto* a = static_cast<const uint32_t*>(all.Scan0) + std::ptrdiff_t(y + area.y) * all.Stride / 4 + area.x;
            const auto* b = static_cast<const uint32_t*>(part.Scan0) + std::ptrdiff_t(y) * part.Stride / 4;
            for (int x = 0; x < area.width; ++x) {
                differing += a[x] != b[x];
                *inked += b[x] != 0 && b[x] != 0xFFFFFFFFu;
            }
        }
        tile->UnlockBits(&part);
    }
    whole.UnlockBits(&all);
    return differing;
}

} // namespace

// Every tile of a tiled print is exactly its part of the whole map rendered as the pages render
// it, with every kind of item on the base landmass and an island, cut by the tiles' edges.
// Corridors and paths are left out: their edges differ by a few levels between a tile and the
// whole map even when every child is drawn on every tile (and so do several kinds at print scales
// that are not whole numbers).
TEST_F(MapViewRender, EveryPrintTileIsExactlyItsPartOfTheWholePage)
{
    mapSize = wxSize(760, 660);
    Open();
    allkinds::FillChildren(*base);
    CLandmassItem* island = AddLandmass(allkinds::kCoast);
    allkinds::FillChildren(*island);
    for (CLandmassItem* land : {base, island})
        for (ItemType kind : {ITEM_CORRIDOR, ITEM_PATH}) {
            for (CItem* item : land->lists[kind])
                delete item;
            land->lists[kind].clear();
        }
    long long inked = 0;
    EXPECT_EQ(0, TileDifferences(*this, &inked));
    EXPECT_GT(inked, 760LL * 660 / 20);
}

// The same with many short roads and small regions, seeded, each wholly inside one tile: plain
// ones, roads with edges or a dashed centre line, regions with a dashed outline. The graphics
// library fills a shape with a one-pixel stroke in the line state (joins, caps, dashes) the last
// line drawn left behind: a tile that left out the items outside it filled the next ones in another
// state than the whole map did.
TEST_F(MapViewRender, EveryPrintTileIsItsPartOfTheWholePageWithManyRoadsAndRegions)
{
    mapSize = wxSize(760, 660);
    Open();
    for (unsigned seed : {3u, 17u, 29u}) {
        SCOPED_TRACE(seed);
        for (ItemType kind : {ITEM_REGION, ITEM_ROAD}) {
            for (CItem* item : base->lists[kind])
                delete item;
            base->lists[kind].clear();
        }
        std::mt19937 random(seed);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        // Well inside a tile (230 x 190 from the map's corner): what a tile cuts through differs by
        // a level here and there, as the test above says.
        for (int i = 0; i < 100; ++i) {
            const int column = int(random() % 3), row = int(random() % 3);
            std::vector<PointF> course{PointF(std::round(column * 230.0f + uniform(30.0f, 70.0f)),
                                              std::round(row * 190.0f + uniform(60.0f, 110.0f)))};
            for (int k = 0; k < 3; ++k)
                course.emplace_back(course.back().X + uniform(8.0f, 24.0f), course.back().Y + uniform(-10.0f, 10.0f));
            auto* road = new CRoadItem();
            road->SetPolyline(course);
            const int look = int(random() % 3);   // 0 plain, 1 edged, 2 with a dashed centre line
            road->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
            road->properties.m_outline.SetShow(look == 1);
            road->properties.m_centerLine.SetShow(look == 2);
            road->properties.m_centerLine.SetStyle(OUTLINE_STYLE_DASH);
            road->SetItemID(CItem::GetNewUniqueID());
            base->lists[ITEM_ROAD].push_back(road);
            if (i % 2 == 0) {
                auto* region = new CRegionItem();
                region->SetRect(RectF(course.back().X, course.back().Y, uniform(10.0f, 30.0f), uniform(10.0f, 30.0f)));
                region->properties.m_outline.SetShow(random() % 2 == 0);
                region->properties.m_outline.SetStyle(OUTLINE_STYLE_DASH);
                region->SetItemID(CItem::GetNewUniqueID());
                base->lists[ITEM_REGION].push_back(region);
            }
        }
        long long inked = 0;
        EXPECT_EQ(0, TileDifferences(*this, &inked));
        EXPECT_GT(inked, 760LL * 660 / 100);
    }
}

namespace {

// The bitmap of a print page made the slow way: the page drawn on its own, its pixels read out
// into an image (the colours alone of an opaque page; colour and alpha, unpremultiplied, of one
// with a translucent pixel) and the image made a bitmap.
wxBitmap PageBitmapTheSlowWay(CVLTView* view, int page, wxSize pageSize, wxSize ppi)
{
    wxSize size;
    std::unique_ptr<Bitmap> drawn(view->RenderPrintPage(page, pageSize, ppi, &size));
    if (!drawn)
        return wxBitmap();
    const int w = size.GetWidth(), h = size.GetHeight();
    Rect all(0, 0, w, h);
    BitmapData data;
    if (drawn->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return wxBitmap();
    bool opaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opaque = opaque && static_cast<const BYTE*>(data.Scan0)[std::ptrdiff_t(y) * data.Stride + 4 * x + 3] == 0xFF;
    drawn->UnlockBits(&data);
    if (drawn->LockBits(&all, ImageLockModeRead, opaque ? PixelFormat32bppPARGB : PixelFormat32bppARGB, &data) != Ok)
        return wxBitmap();
    wxImage image(w, h, false);
    if (!opaque)
        image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const BYTE* p = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride + 4 * x;
            image.SetRGB(x, y, p[2], p[1], p[0]);
            if (!opaque)
                image.SetAlpha(x, y, p[3]);
        }
    drawn->UnlockBits(&data);
    return wxBitmap(image);
}

} // namespace

// Every page the printout prints onto paper (one map pixel a dot, a printer of twice that
// resolution, a preview's smaller page) is, byte for byte, the paper its page's drawing gives
// when made a bitmap the slow way and drawn at the page's place: on an opaque canvas, on white
// (no canvas layer) and under a translucent canvas; each page printed twice, the second time from
// the bitmap the printout kept.
TEST_F(MapViewRender, PrintedPapersAreTheirPagesHandedOverTheSlowWay)
{
    mapSize = wxSize(760, 660);
    Open();
    allkinds::FillChildren(*base);
    CLandmassItem* island = AddLandmass(allkinds::kCoast);
    allkinds::FillChildren(*island);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_resolution = 300;
    struct Paper {
        const char* what;
        wxSize page, ppi, shown;
    };
    const Paper papers[] = {
        {"a dot a map pixel", wxSize(900, 800), wxSize(300, 300), wxSize(900, 800)},
        {"a printer of twice the resolution", wxSize(1800, 1600), wxSize(600, 600), wxSize(1800, 1600)},
        {"a preview", wxSize(900, 800), wxSize(300, 300), wxSize(333, 296)},
    };
    struct Look {
        const char* what;
        int canvasOpacity;   // -1: no canvas layer
    };
    long long pagesCompared = 0, translucentPages = 0;
    for (const Look look : {Look{"an opaque canvas", 100}, Look{"white", -1}, Look{"a translucent canvas", 40}}) {
        CCanvasProperties canvas = vars->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(std::max(look.canvasOpacity, 0));
        canvas.m_fill.SetColor(Color(0xFF3A6E99));
        vars->m_canvas.SetProperties(canvas);
        CPrintSettings print;
        print.SetShowTiling(true);
        print.SetTilingWidth(400);
        print.SetTilingHeight(300);
        print.SetXOffset(37);
        print.SetYOffset(21);
        if (look.canvasOpacity < 0)
            print.SetPrintLayers(print.GetPrintLayers() & ~kLayerCanvas);
        view->SetPrintSettings(print);
        for (const Paper& paper : papers) {
            std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
            printout->SetPageSizePixels(paper.page.x, paper.page.y);
            printout->SetPPIPrinter(paper.ppi.x, paper.ppi.y);
            printout->OnPreparePrinting();
            const int pages = view->GetPrintPageCount(paper.page, paper.ppi);
            ASSERT_EQ(6, pages);
            for (int p = 0; p < pages; ++p) {
                SCOPED_TRACE(testing::Message() << look.what << ", " << paper.what << ", page " << p);
                const wxBitmap slow = PageBitmapTheSlowWay(view.get(), p, paper.page, paper.ppi);
                ASSERT_TRUE(slow.IsOk());
                translucentPages += slow.HasAlpha();
                const auto onPaper = [&](const std::function<void(wxDC&)>& print) {
                    wxBitmap sheet(paper.shown.x, paper.shown.y, 24);
                    {
                        wxMemoryDC dc(sheet);
                        dc.SetBackground(*wxWHITE_BRUSH);
                        dc.Clear();
                        print(dc);
                    }
                    return sheet.ConvertToImage();
                };
                const wxImage want = onPaper([&](wxDC& dc) {
                    dc.SetLogicalScale(double(paper.shown.x) / paper.page.x, double(paper.shown.y) / paper.page.y);
                    dc.SetUserScale(paper.ppi.x / 300.0, paper.ppi.y / 300.0);
                    const wxPoint at = view->PrintPagePieceOf(p, paper.page, paper.ppi).position;
                    dc.DrawBitmap(slow, at.x, at.y, false);
                });
                for (int again = 0; again < 2; ++again) {
                    const wxImage printed = onPaper([&](wxDC& dc) {
                        printout->SetDC(&dc);
                        EXPECT_TRUE(printout->OnPrintPage(p + 1));
                        printout->SetDC(nullptr);
                    });
                    ASSERT_EQ(want.GetWidth(), printed.GetWidth());
                    const size_t bytes = size_t(want.GetWidth()) * size_t(want.GetHeight()) * 3;
                    long long differing = 0;
                    for (size_t i = 0; i < bytes; ++i)
                        differing += want.GetData()[i] != printed.GetData()[i];
                    EXPECT_EQ(0, differing) << "printed " << again + 1 << " times";
                }
                ++pagesCompared;
            }
        }
    }
    EXPECT_EQ(54, pagesCompared);
    EXPECT_GE(translucentPages, 6);
}
