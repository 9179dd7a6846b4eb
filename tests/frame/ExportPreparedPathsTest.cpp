// The raster export and the print pages build the rivers', roads' and point labels' paths and the
// regions' soft-edged layers on the worker threads before drawing on one: on the shipped sample
// maps and a generated map of many labels, roads, rivers and soft-edged regions, at two scales,
// the exported image and the pages have exactly the pixels of drawings that build everything
// afresh on one thread.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "FrameDriving.h"
#include "ScreenStaleSupport.h"
#include "VltPaths.h"
#include "../../bench/MixedMap.h"
#include "../items/city/BridgeTestSupport.h"
#include "geometry/LayerPieces.h"
#include "io/ExportSettings.h"
#include "io/MapExport.h"
#include "io/PrintSettings.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/annotation/LabelItem.h"
#include "items/city/BridgeItem.h"
#include "items/overland/ClosedAreaItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "geometry/Utilities.h"
#include "items/landmass/Shoreline.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace viewtest {
// tests/view/ScreenPixels.cpp
size_t DifferingWords(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
}

namespace {

// Every path built afresh in the drawing (nothing kept, nothing prepared), or the program's way.
void BuildAfresh(bool afresh)
{
    CRoadItem::KeepBodies(!afresh);
    CRiverItem::KeepDrawings(!afresh);
    CLabelItem::KeepMapOutlines(!afresh);
    CVLTView::PrepareItemPaths(!afresh);
    SoftEdgeAreaMemo::Keep(!afresh);
    CClosedAreaItem::PrepareSoftAreas(!afresh);
}

class ExportPreparedPaths : public MapFrameFixture
{
protected:
    void TearDown() override
    {
        BuildAfresh(false);
        CLandmassItem::LeaveOutUnmetChildren(true);
        MapFrameFixture::TearDown();
    }

    CVLTView* OpenMap(const wxString& path)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        manager->CloseDocuments(true);
        Settle();
        if (manager->CreateDocument(path, wxDOC_SILENT) == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (view == nullptr)
            return nullptr;
        PumpUntil([view] { return view->IsInitialized(); });
        Settle();
        return view;
    }

    // The map exported as Export Map writes a PNG at the scale (in files of tiles of that size,
    // one after another, when one is given), decoded.
    std::vector<std::uint32_t> Exported(CVLTView* view, double scale, wxSize tile = wxSize(),
                                        unsigned long long layers = CExportSettings().GetSelLayers())
    {
        const CExportSettings settings;
        RasterExportRequest request;
        request.path = m_folder + "/prepared.png";
        request.output = wxSize(int(view->GetMapSize().GetWidth() * scale), int(view->GetMapSize().GetHeight() * scale));
        request.tiled = tile.GetWidth() > 0;
        request.tileSize = tile;
        const ExportResult result = ExportRaster(request, [&](Graphics* graphics) {
            return view->RenderMap(graphics, scale, layers, settings.GetExportChildren(), "png",
                                   nullptr, false) ||
                   true;
        });
        std::vector<std::uint32_t> pixels;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        std::vector<wxString> files{request.path};
        if (request.tiled) {
            files.clear();
            for (const ExportTile& t : ExportTiles(request.output, tile, false))
                files.push_back(ExportTilePath(request.path, t.row, t.column));
        }
        for (const wxString& file : files) {
            wxImage image;
            if (result != ExportResult::Written || !image.LoadFile(file, wxBITMAP_TYPE_PNG)) {
                ADD_FAILURE() << "the export was not written or read: " << int(result);
                return pixels;
            }
            const unsigned char* rgb = image.GetData();
            const unsigned char* alpha = image.GetAlpha();
            const size_t n = size_t(image.GetWidth()) * size_t(image.GetHeight());
            for (size_t i = 0; i < n; ++i)
                pixels.push_back(std::uint32_t(alpha != nullptr ? alpha[i] : 255) << 24 | rgb[3 * i] << 16 |
                                 rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
        }
        return pixels;
    }

    // The export at one scale and print pages at another, drawn as they are and again with every
    // preparation off (all built afresh on one thread), must have the same pixels; returns the
    // export drawn afresh.
    std::vector<std::uint32_t> ExpectDrawnAsAfresh(CVLTView* view, double exportScale, double printScale)
    {
        BuildAfresh(false);
        const std::vector<std::uint32_t> exported = Exported(view, exportScale);
        const std::vector<std::uint32_t> printed = Printed(view, printScale);
        BuildAfresh(true);
        std::vector<std::uint32_t> exportedAfresh = Exported(view, exportScale);
        const std::vector<std::uint32_t> printedAfresh = Printed(view, printScale);
        BuildAfresh(false);
        EXPECT_GT(printedAfresh.size(), 100000u);
        EXPECT_EQ(exported.size(), exportedAfresh.size());
        EXPECT_EQ(viewtest::DifferingWords(exported, exportedAfresh), 0u) << "the export";
        EXPECT_EQ(viewtest::DifferingWords(printed, printedAfresh), 0u) << "the print pages";
        return exportedAfresh;
    }

    // The export in tiles of that size, each its own file, against the whole export: every tile
    // must hold exactly the pixels of its part of it.
    void ExpectTilesAsTheWholeExport(CVLTView* view, double scale, wxSize tile, unsigned long long layers)
    {
        const wxSize output(int(view->GetMapSize().GetWidth() * scale), int(view->GetMapSize().GetHeight() * scale));
        const std::vector<std::uint32_t> whole = Exported(view, scale, wxSize(), layers);
        const std::vector<std::uint32_t> tiled = Exported(view, scale, tile, layers);
        ASSERT_EQ(whole.size(), size_t(output.GetWidth()) * size_t(output.GetHeight()));
        ASSERT_EQ(tiled.size(), whole.size());
        const std::vector<ExportTile> tiles = ExportTiles(output, tile, false);
        size_t at = 0;
        for (const ExportTile& t : tiles) {
            size_t differing = 0;
            int worst = 0;
            wxRect where;
            for (int y = 0; y < t.rect.height; ++y)
                for (int x = 0; x < t.rect.width; ++x) {
                    const size_t inWhole = size_t(t.rect.y + y) * size_t(output.GetWidth()) + size_t(t.rect.x + x);
                    const std::uint32_t a = tiled[at + size_t(y) * size_t(t.rect.width) + size_t(x)];
                    const std::uint32_t b = whole[inWhole];
                    if (a == b)
                        continue;
                    ++differing;
                    for (int shift = 0; shift < 32; shift += 8)
                        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
                    const wxRect pixel(t.rect.x + x, t.rect.y + y, 1, 1);
                    where = where.IsEmpty() ? pixel : where.Union(pixel);
                }
            EXPECT_EQ(differing, 0u) << "tile row " << t.row << ", column " << t.column << ": differing in "
                                     << where.x << ", " << where.y << " " << where.width << " x " << where.height
                                     << ", by up to " << worst << " levels";
            at += size_t(t.rect.width) * size_t(t.rect.height);
        }
    }

    // Tiled print pages at the scale (the first and one further in), one after another.
    std::vector<std::uint32_t> Printed(CVLTView* view, double scale)
    {
        CPrintSettings print;
        print.SetShowTiling(true);
        print.SetTilingWidth(700);
        print.SetTilingHeight(600);
        print.SetPrintScale(scale);
        view->SetPrintSettings(print);
        const wxSize page(2480, 3508), ppi(300, 300);
        const int pages = view->GetPrintPageCount(page, ppi);
        std::vector<std::uint32_t> pixels;
        for (int p : {0, pages / 2 + 1}) {
            if (p >= pages)
                continue;
            wxSize destination;
            std::unique_ptr<Bitmap> bitmap(view->RenderPrintPage(p, page, ppi, &destination));
            if (!bitmap) {
                ADD_FAILURE() << "page " << p << " did not render";
                continue;
            }
            BitmapData data;
            Rect all(0, 0, destination.GetWidth(), destination.GetHeight());
            if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
                continue;
            for (int y = 0; y < all.Height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) +
                                                                         std::ptrdiff_t(y) * data.Stride);
                pixels.insert(pixels.end(), row, row + all.Width);
            }
            bitmap->UnlockBits(&data);
        }
        return pixels;
    }
};

TEST_F(ExportPreparedPaths, ExportsAndPagesDrawAsPathsBuiltAfreshOnOneThread)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxString generated = m_folder + "/mixed.vlt";
    ASSERT_TRUE(mixedmap::WriteMixedMap(generated, 1400, 1600));
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    for (const wxString& path : {generated, samples + "Overland - The Saltmere Isle.vltx",
                                 samples + "City - Harrowford.vltx", samples + "Dungeon - The Drowned Crypt.vltx"}) {
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        // The first drawing at each scale finds nothing kept for it: the prepared paths are the
        // ones it draws.
        for (double scale : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << path << ", scale " << scale);
            const std::vector<std::uint32_t> exportedAfresh = ExpectDrawnAsAfresh(view, scale, scale + 0.25);
            size_t painted = 0;
            for (std::uint32_t p : exportedAfresh)
                painted += (p >> 24) != 0;
            EXPECT_GT(painted, exportedAfresh.size() / 4);
        }
    }
}

// The grids' lines and the border's frame are drawn on the worker threads beside the items and
// composed in their layers' turn: for every kind of grid (dashed and solid, labelled, clipped
// hexes, dots), several at once with hidden ones between, under frames with and without margins,
// border lines and corners, exports at two scales and print pages have exactly the pixels of
// drawings that draw each grid and frame whole in its turn.
TEST_F(ExportPreparedPaths, GridsAndFramesDrawnAheadDrawAsDrawnInTheirTurn)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxString generated = m_folder + "/gridded.vlt";
    ASSERT_TRUE(mixedmap::WriteMixedMap(generated, 900, 300));
    CVLTView* view = OpenMap(generated);
    ASSERT_NE(view, nullptr);
    const auto grid = [&](GridType type, OutlineStyle style, bool labelled) {
        CGridOptions g;
        g.SetVariableGridOptions(view->GetMapSize());
        g.SetShow(true);
        g.gridType = type;
        g.outlineStyle = style;
        g.labelShow = labelled;
        g.horSpace = 70;
        g.vertSpace = 90;
        g.unitHeight = 80;
        g.lineSize = 3;
        g.dotSize = 6;
        g.opacity = 60;
        g.color = Color(0xFF2060A0U);
        return g;
    };
    CGridOptions hexAcross = grid(GRID_TYPE_HEX, OUTLINE_STYLE_SOLID, true);
    hexAcross.hexType = HEX_TYPE_HORIZONTAL;
    CGridOptions isoUpright = grid(GRID_TYPE_ISOMETRIC, OUTLINE_STYLE_DOT, false);
    isoUpright.isoVert = true;
    CGridOptions hidden = grid(GRID_TYPE_RECTANGLE, OUTLINE_STYLE_SOLID, false);
    hidden.SetShow(false);
    const std::vector<std::vector<CGridOptions>> rounds = {
        {grid(GRID_TYPE_RECTANGLE, OUTLINE_STYLE_DASH, true), hidden, grid(GRID_TYPE_HEX, OUTLINE_STYLE_SOLID, true)},
        {hexAcross, grid(GRID_TYPE_DIAMOND, OUTLINE_STYLE_DASH_DOT, true)},
        {hidden, isoUpright, grid(GRID_TYPE_DOT, OUTLINE_STYLE_SOLID, false)},
    };
    CBorderOptions framed;
    framed.SetShowFrameImage(true);
    framed.SetFrameImageName("Classic Frame.png");
    framed.SetFrameImageScale(70);
    CBorderOptions margined = framed;
    margined.SetShowMargin(true);
    margined.SetXMargin(23);
    margined.SetYMargin(40);
    margined.SetShowBorderLine(true);
    margined.SetShowCornerImage(true);
    margined.SetCornerImageName("Classic Corner.png");
    const CBorderOptions frames[] = {framed, margined, framed};
    view->GetBordersOverlay()->SetVisible(true);
    for (size_t r = 0; r < rounds.size(); ++r) {
        view->GetGridOverlay()->SetAllGridOverlayOptions(rounds[r]);
        view->GetBordersOverlay()->SetBorderOverlayOptions(frames[r]);
        for (double scale : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << "round " << r << ", scale " << scale);
            ExpectDrawnAsAfresh(view, scale, scale);
        }
    }
}

// The soft edges' areas kept from one drawing serve the next at the same scale: exports and print
// pages drawn again, between drawings at other scales and after regions were reshaped in place,
// have the pixels of drawings that make every area afresh.
TEST_F(ExportPreparedPaths, DrawingsAgainAtOneScaleDrawAsAreasMadeAfresh)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxString generated = m_folder + "/mixed.vlt";
    ASSERT_TRUE(mixedmap::WriteMixedMap(generated, 1400, 1600));
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    for (const wxString& path : {generated, samples + "Overland - The Saltmere Isle.vltx"}) {
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        // A third of the regions shrunk towards their bounds' corner (the place of their soft
        // edge's layer unchanged, its area not), then given back their outlines.
        std::vector<std::unique_ptr<GraphicsPath>> outlines;
        const auto shrink = [&](bool back) {
            auto* doc = dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
            ASSERT_NE(doc, nullptr);
            std::vector<CItem*>& regions = doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_REGION];
            for (size_t i = 0, k = 0; i < regions.size(); i += 3, ++k) {
                CItem* region = regions[i];
                if (back) {
                    region->SetBothItemPaths(outlines[k].get(), outlines[k].get());
                    continue;
                }
                outlines.emplace_back(region->GetItemPath()->Clone());
                RectF b;
                region->GetItemPath()->GetBounds(&b);
                std::unique_ptr<GraphicsPath> shrunk(region->GetItemPath()->Clone());
                Matrix m;
                m.Translate(b.X, b.Y);
                m.Scale(0.9f, 0.8f);
                m.Translate(-b.X, -b.Y);
                shrunk->Transform(&m);
                region->SetBothItemPaths(shrunk.get(), shrunk.get());
            }
            if (back)
                outlines.clear();
        };
        // Each drawing in turn: the export at 1, the pages at 0.75, the export at 0.5, then all
        // again (scales at which the regions' soft edges are made at full resolution), the
        // generated map's regions shrunk for the second round.
        const bool edited = path == generated;
        const auto drawings = [&] {
            std::vector<std::vector<std::uint32_t>> all;
            for (int round = 0; round < 3; ++round) {
                if (edited && round == 1)
                    shrink(false);
                if (edited && round == 2)
                    shrink(true);
                all.push_back(Exported(view, 1.0));
                all.push_back(Printed(view, 0.75));
                all.push_back(Exported(view, 0.5));
            }
            return all;
        };
        BuildAfresh(false);
        const std::vector<std::vector<std::uint32_t>> kept = drawings();
        SoftEdgeAreaMemo::Keep(false);
        const std::vector<std::vector<std::uint32_t>> afresh = drawings();
        SoftEdgeAreaMemo::Keep(true);
        ASSERT_EQ(kept.size(), afresh.size());
        for (size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(testing::Message() << path << ", drawing " << i);
            EXPECT_GT(afresh[i].size(), 100000u);
            EXPECT_EQ(kept[i].size(), afresh[i].size());
            EXPECT_EQ(viewtest::DifferingWords(kept[i], afresh[i]), 0u);
        }
    }
}

// The page's part of the map drawn the slow way, under the page's clip at its place: every child
// drawn and every path built afresh on one thread.
std::vector<std::uint32_t> SlowPage(CVLTView* view, const wxRect& area)
{
    BuildAfresh(true);
    CLandmassItem::LeaveOutUnmetChildren(false);
    std::vector<std::uint32_t> pixels(size_t(area.width) * size_t(area.height));
    Bitmap bitmap(area.width, area.height, PixelFormat32bppPARGB);
    {
        Graphics graphics(&bitmap);
        graphics.SetClip(Rect(0, 0, area.width, area.height));
        graphics.TranslateTransform(REAL(-area.x), REAL(-area.y));
        const CPrintSettings& print = view->GetPrintSettings();
        view->RenderMap(&graphics, print.GetPrintScale(), print.GetPrintLayers(), print.GetExportChildren(), ".png",
                        nullptr, false);
    }
    BuildAfresh(false);
    CLandmassItem::LeaveOutUnmetChildren(true);
    BitmapData data;
    Rect all(0, 0, area.width, area.height);
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    for (int y = 0; y < area.height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(area.width)],
                    static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, size_t(area.width) * 4);
    bitmap.UnlockBits(&data);
    return pixels;
}

// The pixels of the printed page's part of the map, as RenderPrintPage draws it.
std::vector<std::uint32_t> PrintedPage(CVLTView* view, int page, const wxRect& area)
{
    wxSize destination;
    std::unique_ptr<Bitmap> bitmap(view->RenderPrintPage(page, wxSize(2480, 3508), wxSize(300, 300), &destination));
    if (!bitmap || destination != area.GetSize())
        return {};
    std::vector<std::uint32_t> pixels(size_t(area.width) * size_t(area.height));
    BitmapData data;
    Rect all(0, 0, area.width, area.height);
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    for (int y = 0; y < area.height; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(area.width)],
                    static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, size_t(area.width) * 4);
    bitmap->UnlockBits(&data);
    return pixels;
}

// Prints the view's map tiled (tiles of tileW x tileH at scale) on A4 pages at 300 dpi and
// expects every page, printed `times` times, to have exactly the pixels of its part drawn the
// slow way; the number of pages compared.
int ExpectPagesAsDrawnTheSlowWay(CVLTView* view, double scale, int tileW, int tileH, int times = 1)
{
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(tileW);
    print.SetTilingHeight(tileH);
    print.SetPrintScale(scale);
    view->SetPrintSettings(print);
    const wxSize page(2480, 3508), ppi(300, 300);
    const int pages = view->GetPrintPageCount(page, ppi);
    for (int k = 0; k < pages; ++k) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", tiles " << tileW << " x " << tileH << ", page "
                                        << k);
        const wxRect area = view->GetPrintPageArea(k, page, ppi);
        const std::vector<std::uint32_t> slow = SlowPage(view, area);
        if (slow.size() != size_t(area.width) * size_t(area.height)) {
            ADD_FAILURE() << "the slow page was not drawn";
            continue;
        }
        for (int again = 0; again < times; ++again)
            EXPECT_EQ(viewtest::DifferingWords(PrintedPage(view, k, area), slow), 0u) << "printing " << again;
    }
    return pages;
}

// Generated maps of many small items of the kinds drawn side by side (seeded), looks that stroke
// lines on some of them at random, saved in the folder.
std::vector<wxString> LineStrokingMixedMaps(const wxString& folder)
{
    std::vector<wxString> maps;
    for (unsigned seed : {5u, 23u}) {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1300, 1100));
        std::srand(seed);
        mixedmap::AddMixedItems(doc, base, 1100, 1400);
        // Looks that stroke lines (solid and dashed edges, centre lines, letters' strokes and
        // outlines, banks and shorelines, shadows) on some of the items, at random.
        const auto some = [] { return std::rand() % 3 == 0; };
        for (CItem* item : base->lists[ITEM_REGION]) {
            auto& look = static_cast<CRegionItem*>(item)->properties;
            look.m_outline.SetShow(some());
            look.m_outline.SetStyle(some() ? OUTLINE_STYLE_DASH : OUTLINE_STYLE_SOLID);
        }
        for (CItem* item : base->lists[ITEM_ROAD]) {
            auto& look = static_cast<CRoadItem*>(item)->properties;
            look.m_outline.SetShow(some());
            look.m_centerLine.SetShow(some());
            look.m_centerLine.SetStyle(OUTLINE_STYLE_DASH);
        }
        for (CItem* item : base->lists[ITEM_LABEL]) {
            auto& look = static_cast<CLabelItem*>(item)->properties;
            look.m_stroke.SetShow(some());
            look.m_textOutline.SetShow(some());
            CPropertySolidFill back = look.GetBackgroundFill();
            back.SetShow(std::rand() % 8 == 0);
            look.SetBackgroundFill(back);
        }
        for (CItem* item : base->lists[ITEM_RIVER]) {
            auto& look = static_cast<CRiverItem*>(item)->properties;
            look.m_outline.SetShow(!some());
            look.m_showShorelines = some();
            look.m_shorelineSize = 1 + std::rand() % 5;
            look.m_size = 2 + std::rand() % 10;
            look.m_endSize = 2 + std::rand() % 20;
            if (std::rand() % 6 == 0)
                look.m_fill.SetStyle(OUTLINE_STYLE_DASH);
        }
        for (CItem* item : base->lists[ITEM_FEATURE])
            static_cast<CFeatureItem*>(item)->properties.m_stroke.SetShow(std::rand() % 5 == 0);
        // The regions named by automatic labels, drawn after every child in the line state the
        // children leave.
        for (CItem* item : base->lists[ITEM_REGION])
            item->SetName(wxString::Format("R%d", std::rand() % 100));
        CAutoLabelOptions labels = base->GetAutoLabelOptions();
        labels.m_labels[CAutoLabelOptions::MEMBER_REGION].show = true;
        base->SetAutoLabelOptions(labels, false);
        maps.push_back(folder + wxString::Format("/mixed-%u.vlt", seed));
        if (!doc.DoSaveDocument(maps.back()))
            ADD_FAILURE() << "not saved: " << maps.back();
    }
    return maps;
}

// The generated features of the open map given their art from the program's library, as the
// program gives it them: written without their library, they record no size and draw their art
// at its own. Returns how many found their art.
size_t GiveFeaturesArt(CMainFrameWx* frame, CVLTView* view)
{
    CTileImageList* library = frame->GetFeatureImageList();
    if (library->GetCount() == 0)
        library->AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Features/Zovud Uzudazo Dediz/Other Symbols");
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
    if (doc == nullptr)
        return 0;
    size_t found = 0;
    for (CItem* item : doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_FEATURE]) {
        auto* feature = static_cast<CFeatureItem*>(item);
        feature->SetImageList(library);
        CTileImage* art = nullptr;
        const CFeatureListEntry& entry = feature->properties.m_image;
        found += library->LoadTileImage(entry.fileName, entry.category, entry.artSet, &art) ? 1 : 0;
    }
    return found;
}

} // namespace

// Every print page has exactly the pixels of its part drawn the slow way (every child drawn,
// nothing kept or prepared), on generated maps of many small items (seeded; features drawing
// their art past the size they record) and the shipped samples, at several print scales and tile
// sizes, each page printed twice (the second finds the first's paths kept).
TEST_F(ExportPreparedPaths, PrintPagesAreTheirPartsDrawnTheSlowWay)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    std::vector<wxString> maps = LineStrokingMixedMaps(m_folder);
    const size_t generated = maps.size();
    for (const char* sample : {"Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx",
                               "Dungeon - The Drowned Crypt.vltx"})
        maps.push_back(samples + sample);
    struct Print {
        double scale;
        int width, height;
    };
    const Print prints[] = {{1.0, 700, 600}, {0.75, 333, 517}, {1.6, 1500, 1500}};
    long long pagesCompared = 0;
    for (size_t m = 0; m < maps.size(); ++m) {
        const wxString& path = maps[m];
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        if (m < generated) {
            ASSERT_GT(GiveFeaturesArt(frame, view), 100u);
        }
        SCOPED_TRACE(testing::Message() << path);
        for (const Print& p : prints)
            pagesCompared += ExpectPagesAsDrawnTheSlowWay(view, p.scale, p.width, p.height, 2);
    }
    EXPECT_GT(pagesCompared, 40);
}

// The base landmass's children drawn side by side where their drawing reaches past their bounds,
// each page against its part drawn the slow way (seeded maps; tiles of 300 x 250 at scale 1, and
// the same at 1.3 where the tiles' edges fall elsewhere): letters' wide outlines (of letters
// without sharp points) and strokes, and wide road edges turning sharply, set with their bounds a
// few pixels beside a tile's edge, which the tile must draw; and rows of labels a few pixels
// apart in colours of their own, whose outlines meet across the gaps, each drawn over the one
// before it.
TEST_F(ExportPreparedPaths, PagesOfChildrenReachingPastTheirBoundsAreTheirPartsDrawnTheSlowWay)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxSize side(900, 750);
    const int tileW = 300, tileH = 250;
    std::vector<wxString> maps;
    for (unsigned seed : {7u, 31u}) {
        std::mt19937 random(seed);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        const auto below = [&](int n) { return int(random() % unsigned(n)); };
        {
            // Each moved so that its bounds end gap pixels before a tile's edge, or begin gap
            // pixels past it.
            CVizOdirazaDoc doc;
            CLandmassItem* base = mixedmap::AddBaseLandmass(doc, side);
            const auto besideAnEdge = [&](const RectF& b) {
                const float gap = float(1 + below(9));
                PointF by(0, 0);
                if (below(2) == 0) {
                    const float edge = float(tileW * (1 + below(side.GetWidth() / tileW - 1)));
                    by.X = below(2) == 0 ? edge - gap - (b.X + b.Width) : edge + gap - b.X;
                    by.Y = uniform(20.0f, float(side.GetHeight()) - 60.0f) - b.Y;
                } else {
                    const float edge = float(tileH * (1 + below(side.GetHeight() / tileH - 1)));
                    by.Y = below(2) == 0 ? edge - gap - (b.Y + b.Height) : edge + gap - b.Y;
                    by.X = uniform(20.0f, float(side.GetWidth()) - 120.0f) - b.X;
                }
                return PointF(std::round(by.X), std::round(by.Y));
            };
            static const wchar_t* names[] = {L"Coldholm", L"Bloom", L"Dunholme", L"Loch Uon", L"Sollum", L"Thorn"};
            for (int i = 0; i < 160; ++i) {
                auto* label = new CLabelItem();
                label->SetText(names[below(6)]);
                label->properties.m_font.SetSize(12 + below(24));
                label->properties.m_textOutline.SetShow(below(3) != 0);
                label->properties.m_textOutline.SetSize(2 + below(5));
                label->properties.m_stroke.SetShow(below(2) == 0);
                label->properties.m_stroke.SetSize(2 + below(10));
                const PointF at(400, 300);
                label->SetPosition(at, true);
                const PointF by = besideAnEdge(label->GetRotatedBounds());
                label->SetPosition(PointF(at.X + by.X, at.Y + by.Y), true);
                label->SetItemID(CItem::GetNewUniqueID());
                base->lists[ITEM_LABEL].push_back(label);
            }
            // Rows of labels inside each tile, each a gap of a few pixels after the one before, in
            // colours of their own: their outlines meet across the gaps, the later over the earlier.
            for (int tile = 0; tile < 9; ++tile) {
                const float x0 = float(tile % 3 * tileW), y0 = float(tile / 3 * tileH);
                float x = x0 + 30, y = y0 + 30, rowHeight = 0;
                while (y < y0 + tileH - 60) {
                    auto* label = new CLabelItem();
                    label->SetText(names[below(6)]);
                    label->properties.m_font.SetSize(10 + below(10));
                    label->properties.m_font.SetColor(Color(0xFF000000u | ARGB(random() & 0xFFFFFF)));
                    label->properties.m_textOutline.SetShow(true);
                    label->properties.m_textOutline.SetSize(2 + below(5));
                    label->properties.m_textOutline.SetColor(Color(0xFF000000u | ARGB(random() & 0xFFFFFF)));
                    const PointF at(400, 300);
                    label->SetPosition(at, true);
                    const RectF b = label->GetRotatedBounds();
                    label->SetPosition(PointF(std::round(at.X + x - b.X), std::round(at.Y + y - b.Y)), true);
                    label->SetItemID(CItem::GetNewUniqueID());
                    base->lists[ITEM_LABEL].push_back(label);
                    x += b.Width + float(1 + below(6));
                    rowHeight = std::max(rowHeight, b.Height);
                    if (x > x0 + tileW - 90) {
                        x = x0 + 30;
                        y += rowHeight + float(1 + below(6));
                        rowHeight = 0;
                    }
                }
            }
            for (int i = 0; i < 120; ++i) {
                // zigzags: sharp turns join far past the centre line
                std::vector<PointF> course{PointF(400, 300)};
                for (int k = 0; k < 3; ++k)
                    course.emplace_back(course.back().X + uniform(10.0f, 30.0f),
                                        course.back().Y + (k % 2 == 0 ? 1.0f : -1.0f) * uniform(20.0f, 40.0f));
                auto* road = new CRoadItem();
                road->properties.m_size = 2 + below(10);
                road->properties.m_outline.SetShow(true);
                road->properties.m_outline.SetSize(2 + below(12));
                road->properties.m_centerLine.SetShow(below(2) == 0);
                road->SetPolyline(course);
                const PointF by = besideAnEdge(road->GetBounds(false));
                for (PointF& p : course)
                    p = PointF(p.X + by.X, p.Y + by.Y);
                road->SetPolyline(course);
                road->SetItemID(CItem::GetNewUniqueID());
                base->lists[ITEM_ROAD].push_back(road);
            }
            maps.push_back(m_folder + wxString::Format("/reaching-%u.vlt", seed));
            ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
        }
    }
    long long pagesCompared = 0;
    for (const wxString& path : maps) {
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        SCOPED_TRACE(testing::Message() << path);
        for (const double scale : {1.0, 1.3})
            pagesCompared += ExpectPagesAsDrawnTheSlowWay(view, scale, tileW, tileH);
    }
    EXPECT_EQ(pagesCompared, 2 * (9 + 16));
}

// Labels whose letters end in sharp points, with wide text outlines: the outline's mitred joins
// reach far past the label's bounds (tens of pixels at an outline of 12), so a tile beside the
// bounds still takes a part of them. Each page against its part drawn the slow way, on a map whose
// children are drawn side by side and on a shipped sample, whose children are drawn on one thread.
TEST_F(ExportPreparedPaths, PagesBesideLabelsOfWideSharpOutlinesTakeTheirPartOfThem)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const int tileW = 300, tileH = 250;
    std::mt19937 random(20261231);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    // Labels set with their bounds a few pixels before or past the tiles' edges (side x side).
    const auto addLabels = [&](CLandmassItem* base, const wxSize& side) {
        static const wchar_t* names[] = {L"WAVY", L"AVA", L"VVW", L"MAW", L"Wyvern", L"Ash Vale"};
        for (int i = 0; i < 60; ++i) {
            auto* label = new CLabelItem();
            label->SetText(names[below(6)]);
            label->properties.m_font.SetSize(14 + below(30));
            label->properties.m_textOutline.SetShow(true);
            label->properties.m_textOutline.SetSize(8 + below(7));
            const PointF at(400, 300);
            label->SetPosition(at, true);
            const RectF b = label->GetRotatedBounds();
            const float gap = float(1 + below(10));
            PointF to;
            if (i % 2 == 0) {
                const float edge = float(tileW * (1 + below(side.GetWidth() / tileW - 1)));
                to.X = below(2) == 0 ? edge - gap - b.Width : edge + gap;
                to.Y = float(40 + below(side.GetHeight() - 120));
            } else {
                const float edge = float(tileH * (1 + below(side.GetHeight() / tileH - 1)));
                to.Y = below(2) == 0 ? edge - gap - b.Height : edge + gap;
                to.X = float(40 + below(side.GetWidth() - 240));
            }
            label->SetPosition(PointF(std::round(at.X + to.X - b.X), std::round(at.Y + to.Y - b.Y)), true);
            label->SetItemID(CItem::GetNewUniqueID());
            base->lists[ITEM_LABEL].push_back(label);
        }
    };
    std::vector<wxString> maps;
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 750));
        addLabels(base, wxSize(900, 750));
        maps.push_back(m_folder + "/sharp-outlines.vlt");
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    {
        CVizOdirazaDoc doc;
        ASSERT_TRUE(doc.DoOpenDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx"));
        CDocVars* vars = doc.DocVarsGetPointer();
        CLandmassItem* base = nullptr;
        for (CLandmassItem* landmass : vars->m_landmasses)
            if (landmass->IsBaseLandmass())
                base = landmass;
        ASSERT_NE(base, nullptr);
        addLabels(base, vars->m_mapProperties.m_size);
        maps.push_back(m_folder + "/sharp-outlines-sample.vlt");
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    int pagesCompared = 0;
    for (const wxString& path : maps) {
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        SCOPED_TRACE(testing::Message() << path);
        pagesCompared += ExpectPagesAsDrawnTheSlowWay(view, 1.0, tileW, tileH);
    }
    EXPECT_GT(pagesCompared, 9 + 9);
}

// A PNG export of a map holding only children of the kinds drawn side by side on its base landmass
// is drawn so, and has exactly the pixels of the export drawn on one thread: on generated maps of
// many small items (seeded; features drawing their art past the size they record), one under a
// grid and the border's frame, at several scales, whole and in tiles; the shipped samples
// (islands, shorelines, other kinds) are drawn on one thread as before.
TEST_F(ExportPreparedPaths, ExportsDrawnSideBySideAreTheExportsDrawnOnOneThread)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    std::vector<wxString> maps = LineStrokingMixedMaps(m_folder);
    const size_t generated = maps.size();
    for (const char* sample : {"Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx",
                               "Dungeon - The Drowned Crypt.vltx"})
        maps.push_back(samples + sample);
    struct Export {
        double scale;
        wxSize tile;
        bool rows = false;  // the tiles cut from drawings of their rows
    };
    const Export exports[] = {{1.0, wxSize()},
                              {0.75, wxSize()},
                              {1.6, wxSize()},
                              {1.6, wxSize(900, 700)},
                              {1.6, wxSize(900, 700), true}};
    struct Budget {
        ~Budget() { SetTilesFromOneDrawingBudget(512LL * 1024 * 1024); }
    } restore;
    for (size_t m = 0; m < maps.size(); ++m) {
        CVLTView* view = OpenMap(maps[m]);
        ASSERT_NE(view, nullptr) << maps[m];
        if (m < generated) {
            ASSERT_GT(GiveFeaturesArt(frame, view), 100u);
        }
        if (m == 1) {
            // A labelled dashed grid and the border's frame drawn over the children, after them.
            CGridOptions grid;
            grid.SetVariableGridOptions(view->GetMapSize());
            grid.SetShow(true);
            grid.gridType = GRID_TYPE_HEX;
            grid.outlineStyle = OUTLINE_STYLE_DASH;
            grid.labelShow = true;
            grid.horSpace = 70;
            grid.lineSize = 3;
            grid.opacity = 60;
            view->GetGridOverlay()->SetAllGridOverlayOptions({grid});
            CBorderOptions border;
            border.SetShowFrameImage(true);
            border.SetFrameImageName("Classic Frame.png");
            border.SetShowBorderLine(true);
            view->GetBordersOverlay()->SetBorderOverlayOptions(border);
            view->GetBordersOverlay()->SetVisible(true);
        }
        for (const Export& e : exports) {
            SCOPED_TRACE(testing::Message() << maps[m] << ", scale " << e.scale << ", tiles " << e.tile.GetWidth()
                                            << (e.rows ? " in rows" : ""));
            SetTilesFromOneDrawingBudget(e.rows ? 0 : 512LL * 1024 * 1024);
            const size_t before = CLandmassItem::DrawingsSideBySide();
            const std::vector<std::uint32_t> exported = Exported(view, e.scale, e.tile);
            const size_t sideBySide = CLandmassItem::DrawingsSideBySide() - before;
            // one drawing, of the whole output or of each row of tiles
            const int rows = e.rows ? (int(view->GetMapSize().GetHeight() * e.scale) + e.tile.GetHeight() - 1) /
                                          e.tile.GetHeight()
                                    : 1;
            EXPECT_EQ(sideBySide, m < generated ? size_t(rows) : 0u) << "drawings side by side";
            CLandmassItem::LeaveOutUnmetChildren(false);
            const std::vector<std::uint32_t> oneThread = Exported(view, e.scale, e.tile);
            CLandmassItem::LeaveOutUnmetChildren(true);
            ASSERT_GT(oneThread.size(), 100000u);
            ASSERT_EQ(exported.size(), oneThread.size());
            EXPECT_EQ(viewtest::DifferingWords(exported, oneThread), 0u);
        }
    }
}

// Each tile of a tiled print is its part of the whole map drawn at once, the border's frame, line
// and corner pictures too: a corner picture is drawn where the map's corner is, not at every
// tile's top left, and the map's own corners are kept on the tiles that hold them.
TEST_F(ExportPreparedPaths, PrintTilesAreTheirPartsOfTheWholeMapBorderAndAll)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    // (the test's art folders may leave the corners out)
    CTileImage* corner = nullptr;
    if (!frame->m_borderImageList.LoadTileImage("Classic Corner.png", wxEmptyString, wxEmptyString, &corner))
        frame->m_borderImageList.AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Borders/Corners");
    ASSERT_TRUE(frame->m_borderImageList.LoadTileImage("Classic Corner.png", wxEmptyString, wxEmptyString, &corner));
    CVLTView* view = OpenMap(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
    ASSERT_NE(view, nullptr);
    // the sample's border: its line, its frame and a corner picture at each of the map's corners
    const CBorderOptions& border = view->GetBordersOverlay()->GetBorderOverlayOptions();
    ASSERT_TRUE(border.GetShowCornerImage());
    ASSERT_TRUE(border.GetShowFrameImage());
    view->GetBordersOverlay()->SetVisible(true);
    // (the items are left out: a tile leaves out those it does not meet, which can move the
    // pixels of those it draws by a level)
    for (const auto& [layers, what] : {std::pair<unsigned long long, const char*>{kLayerBorder, "the border alone"},
                                       {kLayerBorder | kLayerCanvas, "the border over the canvas"}})
    for (const double scale : {1.0, 0.6, 2.0}) {
        SCOPED_TRACE(testing::Message() << what << " at " << scale);
        CPrintSettings print;
        print.SetShowTiling(true);
        print.SetTilingWidth(330);
        print.SetTilingHeight(290);
        print.SetPrintScale(scale);
        print.SetPrintLayers(layers);
        view->SetPrintSettings(print);
        const int W = int(view->GetMapSize().GetWidth() * scale), H = int(view->GetMapSize().GetHeight() * scale);
        Bitmap whole(W, H, PixelFormat32bppPARGB);
        {
            Graphics graphics(&whole);
            graphics.SetClip(Rect(0, 0, W, H));
            view->RenderMap(&graphics, scale, layers, print.GetExportChildren(), ".png", nullptr, false);
        }
        BitmapData all;
        Rect wholeRect(0, 0, W, H);
        ASSERT_EQ(Ok, whole.LockBits(&wholeRect, ImageLockModeRead, PixelFormat32bppPARGB, &all));
        const wxSize page(2480, 3508), ppi(300, 300);
        const int pages = view->GetPrintPageCount(page, ppi);
        ASSERT_GE(pages, 4);
        long long differing = 0, inked = 0;
        for (int p = 0; p < pages; ++p) {
            const wxRect area = view->GetPrintPageArea(p, page, ppi);
            wxSize destination;
            std::unique_ptr<Bitmap> tile(view->RenderPrintPage(p, page, ppi, &destination));
            ASSERT_TRUE(tile) << "page " << p;
            ASSERT_EQ(area.GetSize(), destination);
            BitmapData part;
            Rect partRect(0, 0, area.width, area.height);
            ASSERT_EQ(Ok, tile->LockBits(&partRect, ImageLockModeRead, PixelFormat32bppPARGB, &part));
            long long here = 0;
            for (int y = 0; y < area.height; ++y) {
                const auto* a =
                    static_cast<const uint32_t*>(all.Scan0) + std::ptrdiff_t(y + area.y) * all.Stride / 4 + area.x;
                const auto* b = static_cast<const uint32_t*>(part.Scan0) + std::ptrdiff_t(y) * part.Stride / 4;
                for (int x = 0; x < area.width; ++x) {
                    here += a[x] != b[x];
                    inked += b[x] != 0 && b[x] != 0xFFFFFFFFu;
                }
            }
            tile->UnlockBits(&part);
            EXPECT_EQ(here, 0) << "page " << p << " at " << area.x << ", " << area.y;
            differing += here;
        }
        whole.UnlockBits(&all);
        EXPECT_EQ(differing, 0);
        EXPECT_GT(inked, 20000);
    }
}

namespace {

// A generated map of many small items (their children drawn side by side) open in a shown frame,
// edited as a user edits it.
class PrintAfterEdits : public stale::Synthesized
{
protected:
    void TearDown() override
    {
        BuildAfresh(false);
        CLandmassItem::LeaveOutUnmetChildren(true);
        stale::Synthesized::TearDown();
    }
    // The items inside the box selected, as a box dragged from its corner selects them; false
    // when none is.
    bool SelectIn(RectF box)
    {
        view->ForcedDeselectAllItems(true);
        view->GetAppData()->m_ptDown = PointF(box.X, box.Y);
        view->SelectInRect(box);
        Settle();
        return view->IsItemSelected();
    }
    // The first child of the kind whose bounds lie inside the rectangle.
    CItem* Within(ItemType kind, const RectF& area)
    {
        for (CItem* item : List(kind))
            if (area.Contains(item->GetBounds(false)))
                return item;
        return nullptr;
    }
    // The child selected alone: a box round its bounds.
    bool Select(CItem* item)
    {
        if (item == nullptr)
            return false;
        RectF box = item->GetBounds(false);
        box.Inflate(2, 2);
        return SelectIn(box);
    }
};

// Pages printed after each edit of the map (moves across the pages' edges, a restyle, a road drawn,
// a delete and its undo, a label's text outline widened, a feature placed by a page's edge and
// given art of another size and its own back, a move undone and redone), the map printed before
// them all: every page, drawn side by side, has exactly the pixels of its part drawn the slow way.
TEST_F(PrintAfterEdits, EveryPageIsItsPartDrawnTheSlowWay)
{
    const std::vector<wxString> maps = LineStrokingMixedMaps(m_folder);
    ASSERT_FALSE(maps.empty());
    OpenFile(maps.front());
    if (HasFatalFailure())
        return;
    ASSERT_GT(GiveFeaturesArt(frame, view), 100u);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    const int tileW = 700, tileH = 600;
    const RectF firstPage(40, 40, float(tileW) - 80, float(tileH) - 80);
    size_t sideBySide = CLandmassItem::DrawingsSideBySide();
    const auto printed = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(ExpectPagesAsDrawnTheSlowWay(view, 1.0, tileW, tileH), 4);
        EXPECT_GE(CLandmassItem::DrawingsSideBySide() - sideBySide, 4u) << "drawn side by side";
        sideBySide = CLandmassItem::DrawingsSideBySide();
    };
    printed("opened");
    const auto moveAcross = [&](CItem* item, const char* what) {
        ASSERT_TRUE(Select(item)) << what;
        const RectF was = item->GetBounds(false);
        const PointF from(was.X + was.Width / 2, was.Y + was.Height / 2);
        // from the first page into the one diagonally across
        Pull(from, PointF(from.X + float(tileW), from.Y + float(tileH) - 40));
        const RectF now = item->GetBounds(false);
        ASSERT_GT(now.X, float(tileW)) << what << " moved onto the last page";
        ASSERT_GT(now.Y, float(tileH)) << what << " moved onto the last page";
    };
    moveAcross(Within(ITEM_LABEL, firstPage), "a label");
    printed("a label moved");
    moveAcross(Within(ITEM_ROAD, firstPage), "a road");
    printed("a road moved");
    {
        CItem* road = Within(ITEM_ROAD, firstPage);
        ASSERT_TRUE(Select(road));
        std::unique_ptr<CItemProperties> record(road->GetProperties()->Clone());
        auto& look = static_cast<CRoadProperties&>(*record);
        look.m_size = 9;
        look.m_outline.SetShow(true);
        look.m_outline.SetSize(10);
        look.m_centerLine.SetShow(true);
        look.m_centerLine.SetStyle(OUTLINE_STYLE_DASH);
        Send(*record);
        ASSERT_TRUE(static_cast<CRoadItem*>(road)->properties.m_outline.GetShow());
        printed("a road restyled");
    }
    {
        const size_t roads = List(ITEM_ROAD).size();
        Use(TOOL_ROAD, PEN_LINE);
        for (const PointF& p : {PointF(500, 300), PointF(760, 520), PointF(980, 700)})
            Tap(p);
        Finish(PointF(980, 700));
        ASSERT_EQ(List(ITEM_ROAD).size(), roads + 1) << "a road drawn across the pages";
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        printed("a road drawn");
    }
    {
        const size_t labels = List(ITEM_LABEL).size();
        ASSERT_TRUE(Select(Within(ITEM_LABEL, RectF(float(tileW) + 40, 40, 500, float(tileH) - 80))));
        Step(8030);
        ASSERT_LT(List(ITEM_LABEL).size(), labels);
        printed("a label deleted");
        Step(8023);
        ASSERT_EQ(List(ITEM_LABEL).size(), labels);
        printed("the delete undone");
    }
    {
        CItem* label = Within(ITEM_LABEL, RectF(40, float(tileH) + 40, float(tileW) - 80, 400));
        ASSERT_TRUE(Select(label));
        std::unique_ptr<CItemProperties> record(label->GetProperties()->Clone());
        auto& look = static_cast<CLabelProperties&>(*record);
        look.m_textOutline.SetShow(true);
        look.m_textOutline.SetSize(14);
        Send(*record);
        ASSERT_EQ(static_cast<CLabelItem*>(label)->properties.m_textOutline.GetSize(), 14);
        printed("a label's text outline widened");
    }
    {
        // a feature placed by the first page's right edge, given art of another size from its
        // library, and its own (larger) art back
        const size_t features = List(ITEM_FEATURE).size();
        Use(TOOL_FEATURE, kDefaults);
        Tap(PointF(float(tileW) - 30, 300));
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        ASSERT_EQ(List(ITEM_FEATURE).size(), features + 1) << "a feature placed";
        auto* feature = static_cast<CFeatureItem*>(List(ITEM_FEATURE).back());
        printed("a feature placed");
        CTileImage* own = nullptr;
        CTileImage* other = nullptr;
        const CFeatureListEntry& art = feature->properties.m_image;
        CTileImageList* library = feature->GetImageList();
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(library->LoadTileImage(art.fileName, art.category, art.artSet, &own));
        for (size_t i = 0; i < library->GetCount() && other == nullptr; ++i) {
            CTileImage* image = nullptr;
            if (library->LoadTileImage(int(i), &image) && image->GetWidth() != own->GetWidth())
                other = image;
        }
        ASSERT_NE(other, nullptr) << "art of another size";
        for (CTileImage* art : {other, own}) {
            ASSERT_TRUE(Select(feature));
            std::unique_ptr<CItemProperties> record(feature->GetProperties()->Clone());
            // as the feature panel sends a picture taken from its list
            auto& look = static_cast<CFeatureProperties&>(*record);
            look.m_image.fileName = art->GetName();
            look.m_image.category = art->GetCategory();
            look.m_image.artSet = art->GetArtSet();
            look.m_flags |= CFeatureProperties::FLAG_IMAGE;
            Send(*record);
            ASSERT_EQ(feature->properties.m_image.fileName, art->GetName());
            printed(art == other ? "a feature given other art" : "a feature given its art back");
        }
    }
    {
        CItem* label = Within(ITEM_LABEL, firstPage);
        moveAcross(label, "another label");
        Step(8023);
        EXPECT_TRUE(firstPage.Contains(label->GetBounds(false))) << "the move undone";
        printed("a move undone");
        Step(8024);
        printed("the move redone");
    }
}

// Children drawn side by side are taken in whatever order those under them let them be: a pile of
// many small items overlapping in one corner (each waiting for the one under it) beside items
// spread wide (waiting for none), every label stroking its letters' outline, with the rivers
// shown (they set the line state) and hidden (none does), on 3 and on 16 threads. Every page has
// exactly the pixels of its part drawn the slow way, and the pages are drawn side by side.
TEST_F(ExportPreparedPaths, PilesDrawnOutOfTheirOrderAreTheirPartsDrawnTheSlowWay)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    std::vector<wxString> maps;
    for (const bool rivers : {true, false}) {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 800));
        std::srand(rivers ? 41u : 43u);
        // the pile within the corner's 300 x 300, the rest over the map
        mixedmap::AddMixedItems(doc, base, 300, 400);
        mixedmap::AddMixedItems(doc, base, 800, 1000, 400);
        for (CItem* item : base->lists[ITEM_LABEL]) {
            auto& look = static_cast<CLabelItem*>(item)->properties;
            look.m_textOutline.SetShow(true);
            look.m_textOutline.SetSize(1 + std::rand() % 3);
            look.m_stroke.SetShow(std::rand() % 4 == 0);
        }
        for (CItem* item : base->lists[ITEM_ROAD])
            static_cast<CRoadItem*>(item)->properties.m_outline.SetShow(std::rand() % 2 == 0);
        for (CItem* item : base->lists[ITEM_RIVER])
            item->SetVisibility(rivers);
        maps.push_back(m_folder + (rivers ? "/pile-rivers.vlt" : "/pile.vlt"));
        ASSERT_TRUE(doc.DoSaveDocument(maps.back()));
    }
    for (const wxString& path : maps) {
        CVLTView* view = OpenMap(path);
        ASSERT_NE(view, nullptr) << path;
        for (const int workers : {3, 16}) {
            SCOPED_TRACE(testing::Message() << path << ", " << workers << " threads");
            concurrentprerender::SetWorkers(workers);
            const size_t before = CLandmassItem::DrawingsSideBySide();
            const int pages = ExpectPagesAsDrawnTheSlowWay(view, 1.0, 300, 250, 2);
            concurrentprerender::SetWorkers(0);
            EXPECT_EQ(pages, 12);
            EXPECT_EQ(CLandmassItem::DrawingsSideBySide() - before, size_t(2 * pages)) << "drawn side by side";
        }
    }
}

} // namespace

// The texture bands' tiles (city walls, towers, buildings, bridges) drawn without the tiling wrap
// mode give exactly the pixels of the tiles drawn under it: the shipped samples exported whole,
// shrunk and in tiles, and printed in pages.
TEST_F(ExportPreparedPaths, SamplesDrawnWithUnwrappedBandTilesAreTheirOldDrawings)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    struct Export {
        double scale;
        wxSize tile;
    };
    const Export exports[] = {{1.0, wxSize()}, {0.7, wxSize()}, {1.3, wxSize(900, 700)}};
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"}) {
        CVLTView* view = OpenMap(samples + sample);
        ASSERT_NE(view, nullptr) << sample;
        for (const Export& e : exports) {
            SCOPED_TRACE(testing::Message() << sample << ", scale " << e.scale << ", tiles " << e.tile.GetWidth());
            const std::vector<std::uint32_t> exported = Exported(view, e.scale, e.tile);
            const std::vector<std::uint32_t> pages = Printed(view, e.scale + 0.2);
            CUtilities::WrapTextureBandTiles(true);
            const std::vector<std::uint32_t> exportedBefore = Exported(view, e.scale, e.tile);
            const std::vector<std::uint32_t> pagesBefore = Printed(view, e.scale + 0.2);
            CUtilities::WrapTextureBandTiles(false);
            ASSERT_GT(exportedBefore.size(), 100000u);
            ASSERT_EQ(exported.size(), exportedBefore.size());
            EXPECT_EQ(viewtest::DifferingWords(exported, exportedBefore), 0u) << "the export";
            ASSERT_EQ(pages.size(), pagesBefore.size());
            EXPECT_EQ(viewtest::DifferingWords(pages, pagesBefore), 0u) << "the print pages";
        }
    }
}

// The shoreline's rings and the coasts' bands for the river mouths kept from one drawing and taken
// by the next of the same outlines, zoom and values give exactly the pixels of those built afresh:
// the shipped samples, Saltmere also under seeded ring styles (lines, shades and both, faded,
// progressively dashed, several at once) and a wider coast outline, exported at two scales one
// after another and printed in pages, each against the drawing with nothing kept.
TEST_F(ExportPreparedPaths, RingsAndMouthBandsTakenAgainDrawAsBuiltAfresh)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const auto expectAsAfresh = [&](CVLTView* view) {
        for (double scale : {1.0, 0.8, 1.0}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale);
            const std::vector<std::uint32_t> taken = Exported(view, scale);
            const std::vector<std::uint32_t> pages = Printed(view, scale);
            CShoreline::KeepRings(false);
            CLandmassItem::KeepMouthBands(false);
            const std::vector<std::uint32_t> afresh = Exported(view, scale);
            const std::vector<std::uint32_t> pagesAfresh = Printed(view, scale);
            CShoreline::KeepRings(true);
            CLandmassItem::KeepMouthBands(true);
            ASSERT_GT(afresh.size(), 100000u);
            EXPECT_EQ(viewtest::DifferingWords(taken, afresh), 0u) << "the export";
            EXPECT_EQ(viewtest::DifferingWords(pages, pagesAfresh), 0u) << "the print pages";
        }
    };
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    CVLTView* view = nullptr;
    for (const char* sample : {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                               "Overland - The Saltmere Isle.vltx"}) {
        view = OpenMap(samples + sample);
        ASSERT_NE(view, nullptr) << sample;
        SCOPED_TRACE(sample);
        expectAsAfresh(view);
    }
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
    ASSERT_NE(doc, nullptr);
    CShoreline* shoreline = doc->DocVarsGetPointer()->m_shoreline.get();
    ASSERT_NE(shoreline, nullptr);
    std::mt19937 random(719);
    for (int round = 0; round < 3; ++round) {
        std::vector<CShorelineOptions> styles(1 + random() % 3, shoreline->GetShorelineOptions(0));
        for (CShorelineOptions& style : styles) {
            style.m_edge.SetShow(true);
            style.m_edge.SetType(EdgeType(EDGE_TYPE_OUTLINE + int(random() % 3)));
            style.m_edge.SetLevel(1 + int(random() % 8));
            style.m_edge.SetReach(10 + int(random() % 80));
            style.m_edge.SetOffset(int(random() % 12));
            style.m_edge.SetLineFade(random() % 2);
            style.m_edge.SetProgDash(random() % 2);
        }
        shoreline->SetAllShorelineOptions(styles);
        SCOPED_TRACE(testing::Message() << "ring styles " << round);
        expectAsAfresh(view);
    }
    // Every island's coast outline wider: the mouths' bands are widened again.
    for (CLandmassItem* island : doc->DocVarsGetPointer()->m_landmasses) {
        CPropertyOutline outline = island->properties.m_outline;
        outline.SetSize(outline.GetSize() + 3);
        island->properties.m_outline = outline;
    }
    SCOPED_TRACE("wider coasts");
    expectAsAfresh(view);
}

// An export in tiles, each its own file, carries in every tile exactly the pixels of that part of
// the whole export. Bridges: those of the shipped samples (the bridges' layer over the canvas), and
// a new map of shaded bridges (planked and textured as the city sample's, or planked over a plain
// deck), upright and level at fractional places and lengths.
TEST_F(ExportPreparedPaths, BridgesInTilesOfTheirOwnAreTheirPartsOfTheWholeExport)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    const unsigned long long bridges = kLayerCanvas | 1ULL << 32;
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    struct Map {
        wxString path;
        unsigned long long layers;
        std::vector<double> scales;
    };
    std::vector<Map> maps;
    for (const char* sample : {"City - Harrowford.vltx", "Overland - The Saltmere Isle.vltx",
                               "Dungeon - The Drowned Crypt.vltx"})
        maps.push_back({samples + sample, bridges, {1.0, 1.3}});
    {
        CBridgeProperties record;
        {
            CVizOdirazaDoc city;
            ASSERT_TRUE(city.DoOpenDocument(maps.front().path));
            for (CLandmassItem* landmass : city.DocVarsGetPointer()->m_landmasses)
                for (CItem* item : landmass->lists[ITEM_BRIDGE]) {
                    const CBridgeProperties& r = dynamic_cast<CBridgeItem*>(item)->properties;
                    if (r.m_planksShow && r.m_texture.GetShow() && r.m_shadowing)
                        record = r;
                }
            ASSERT_TRUE(record.m_planksShow && record.m_texture.GetShow() && record.m_shadowing);
        }
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 800));
        std::mt19937 random(5);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < 24; ++i) {
            // upright and level, as the city sample's; lengths and places fractional
            const PointF from(uniform(40.0f, 800.0f), uniform(40.0f, 600.0f));
            const float length = uniform(60.0f, 180.0f);
            const std::vector<PointF> course{from, i % 2 == 0 ? PointF(from.X, from.Y + length)
                                                              : PointF(from.X + length, from.Y)};
            CBridgeProperties own = record;
            own.m_size = 20 + int(random() % 50u);
            own.m_texture.SetShow(i % 4 < 2);
            auto bridge = bridgetest::NewBridge({course}, {own.m_size}, [&](CBridgeProperties& r) { r = own; });
            base->lists[ITEM_BRIDGE].push_back(bridge.release());
        }
        // and the city sample's straight bridge where a whole pixel row falls on its middle
        auto upright = bridgetest::NewBridge({{PointF(640, 470), PointF(640, 610)}}, {50},
                                             [&](CBridgeProperties& r) { r = record; });
        base->lists[ITEM_BRIDGE].push_back(upright.release());
        maps.push_back({m_folder + "/bridges.vlt", CExportSettings().GetSelLayers(), {1.0, 1.3}});
        ASSERT_TRUE(doc.DoSaveDocument(maps.back().path));
    }
    for (const Map& map : maps) {
        CVLTView* view = OpenMap(map.path);
        ASSERT_NE(view, nullptr) << map.path;
        for (const double scale : map.scales) {
            const wxSize output(int(view->GetMapSize().GetWidth() * scale),
                                int(view->GetMapSize().GetHeight() * scale));
            // nine tiles, each a third of the map
            const wxSize tile((output.GetWidth() + 2) / 3, (output.GetHeight() + 2) / 3);
            SCOPED_TRACE(testing::Message() << map.path << ", scale " << scale << ", tiles " << tile.GetWidth()
                                            << " x " << tile.GetHeight());
            ASSERT_EQ(ExportTiles(output, tile, false).size(), 9u);
            ExpectTilesAsTheWholeExport(view, scale, tile, map.layers);
        }
    }
}

// Every layer of the shipped samples exported in nine tiles of their own files: each tile holds
// exactly its part of the whole export, at the seams too (buildings and their roofs, city walls and
// towers, the landmasses' coasts and shoreline rings, the wind roses, shaded bridges). Outputs past
// the budget for one drawing are cut from drawings of their rows of tiles across the whole width:
// the same, at 130 % too, where a fill's edge after a pen takes miter joins whose corners the
// rasteriser reckons from where they lie on the bitmap.
TEST_F(ExportPreparedPaths, SamplesInTilesOfTheirOwnAreTheirPartsOfTheWholeExport)
{
    MakeMapFrame()->SetSize(wxRect(0, 0, 1600, 1000));
    PumpFor(100);
    struct Budget {
        ~Budget() { SetTilesFromOneDrawingBudget(512LL * 1024 * 1024); }
    } restore;
    const unsigned long long all = CExportSettings().GetSelLayers();
    const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
    const struct {
        const char* sample;
        bool rows;  // the tiles cut from drawings of their rows
    } cases[] = {
        {"City - Harrowford.vltx", false},          {"Overland - The Saltmere Isle.vltx", false},
        {"Dungeon - The Drowned Crypt.vltx", false}, {"City - Harrowford.vltx", true},
        {"Overland - The Saltmere Isle.vltx", true}, {"Dungeon - The Drowned Crypt.vltx", true},
    };
    for (const auto& c : cases) {
        SetTilesFromOneDrawingBudget(c.rows ? 0 : 512LL * 1024 * 1024);
        CVLTView* view = OpenMap(samples + c.sample);
        ASSERT_NE(view, nullptr) << c.sample;
        for (const double scale : {1.0, 1.3}) {
            const wxSize output(int(view->GetMapSize().GetWidth() * scale),
                                int(view->GetMapSize().GetHeight() * scale));
            const wxSize tile((output.GetWidth() + 2) / 3, (output.GetHeight() + 2) / 3);
            SCOPED_TRACE(testing::Message() << c.sample << (c.rows ? ", in rows" : "") << ", scale " << scale
                                            << ", tiles " << tile.GetWidth() << " x " << tile.GetHeight());
            ASSERT_EQ(ExportTiles(output, tile, false).size(), 9u);
            ExpectTilesAsTheWholeExport(view, scale, tile, all);
        }
    }
}
