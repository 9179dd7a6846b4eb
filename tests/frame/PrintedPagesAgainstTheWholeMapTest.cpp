// Printed pages against the whole map drawn once at the print's scale and cut into the pages'
// rectangles: on the sample maps and a new one, over papers, orientations, scales that do not
// divide the map evenly, odd offsets, tiles, a single page and a map smaller than a page, every
// page is its cut of the map at its place, and every map pixel is on exactly one page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/dcmemory.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include "FrameDriving.h"
#include "PrintDialogAnswer.h"
#include "PrintedPages.h"
#include "PrintToFileOnly.h"
#include "io/PrintSettings.h"
#include "view/MapPrintout.h"

namespace {

using namespace printpages;

const char* const kSamples[] = {"Overland - The Saltmere Isle.vltx", "Dungeon - The Drowned Crypt.vltx",
                                "City - Harrowford.vltx"};
constexpr int kNewMap = 3;

struct PageSetup {
    std::string what;
    int map;  // a sample (0 to 2) or the new map (kNewMap)
    wxPaperSize paper;
    bool landscape;
    double scale;  // 0: fitted to the page
    double left, top;
    int tileW = 0, tileH = 0;  // tiled when both are given
    bool edgeOnEdge = false;   // the scale that makes the map (with the left offset) end on a page's edge
    bool throughPdf = false;   // also printed through the print dialog into a file
};

const char* GtkPaper(wxPaperSize paper)
{
    switch (paper) {
    case wxPAPER_A3: return "iso_a3";
    case wxPAPER_A4: return "iso_a4";
    default: return "na_letter";
    }
}

// A printed pixel against the whole map's. The graphics library cuts a line that runs on past the
// page's bitmap at the bitmap's edge, which shades the line's anti-aliased rim a few levels
// differently from the whole map's (14 of 255 at most on the samples' windrose lines, 17 on a lone
// 2-pixel line drawn straight through cairo; on a nearly level line as far as some 160 pixels from
// the cut): nothing is lost or doubled by that.
bool AsDrawnWhole(std::uint32_t printed, std::uint32_t whole)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((printed >> shift) & 0xFF) - int((whole >> shift) & 0xFF)) > 20)
            return false;
    return true;
}

// The whole scaled map drawn once, as 0xRRGGBB.
struct WholeMap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

// Where a page's part of the map comes from and where it goes on the page (map pixels): untiled, the map stands at the offset on the first row and
// column of pages and runs on over the pages that follow, each page holding its whole map pixels,
// so that page k begins where page k - 1 ends; tiled, each tile (no larger than the page) is a
// page at the offset, moved in where the tile would run off the page.
struct Cut {
    wxRect source;
    wxPoint at;
};
std::vector<Cut> ExpectedCuts(int sw, int sh, wxSize page, double left, double top, int tileW, int tileH)
{
    std::vector<Cut> cuts;
    if (tileW > 0 && tileH > 0) {
        const int tw = std::min(tileW, page.x), th = std::min(tileH, page.y);
        for (int y = 0; y < sh; y += th)
            for (int x = 0; x < sw; x += tw) {
                Cut cut{wxRect(x, y, std::min(tw, sw - x), std::min(th, sh - y)), wxPoint()};
                cut.at.x = std::max(0, std::min(int(left), page.x - cut.source.width));
                cut.at.y = std::max(0, std::min(int(top), page.y - cut.source.height));
                cuts.push_back(cut);
            }
        return cuts;
    }
    const int ox = int(std::floor(left)), oy = int(std::floor(top));
    for (int y0 = 0, row = 0; y0 < sh; ++row) {
        const int y1 = std::min(sh, (row + 1) * page.y - oy);
        for (int x0 = 0, column = 0; x0 < sw; ++column) {
            const int x1 = std::min(sw, (column + 1) * page.x - ox);
            cuts.push_back(Cut{wxRect(x0, y0, x1 - x0, y1 - y0), wxPoint(column == 0 ? ox : 0, row == 0 ? oy : 0)});
            x0 = x1;
        }
        y0 = y1;
    }
    return cuts;
}

class PrintedPagesAgainstTheWholeMap : public PrintPagesFixture
{
protected:
    int m_prints = 0;

    CVLTView* OpenMap(CMainFrameWx* frame, int map)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        CVizOdirazaDoc* doc = nullptr;
        if (map == kNewMap) {
            // A new map with a seeded landmass on every edge, where a cut shows.
            doc = SeededMap(frame, 34, 50);
            if (doc != nullptr) {
                AddLandmass(doc, Gdiplus::RectF(1497, 0, 3, 1000), 0xFF802020);
                AddLandmass(doc, Gdiplus::RectF(0, 997, 1500, 3), 0xFF208020);
                AddLandmass(doc, Gdiplus::RectF(0, 0, 2, 1000), 0xFF202080);
                AddLandmass(doc, Gdiplus::RectF(0, 0, 1500, 2), 0xFF606020);
            }
        } else {
            doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(
                wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[map], wxDOC_SILENT));
        }
        if (doc == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        if (view == nullptr)
            return nullptr;
        PumpUntil([view] { return view->IsInitialized(); });
        Settle();
        return view;
    }

    // The view's print settings printed through the toolkit's print dialog into a PDF (the
    // dialog answered with the setup's paper and orientation), rendered back at the 300 dots per
    // inch the map's pixels print at: as many pages as cut, each the whole map's cut at its place
    // and white around it.
    void ComparePrintedFile(CMainFrameWx* frame, CVLTView* view, const PageSetup& s, const WholeMap& whole,
                            const std::vector<Cut>& cuts)
    {
        ASSERT_EQ(300.0, view->GetMapProperties().m_resolution);
        const wxString work = wxString::Format("%s/print%d", m_folder, m_prints++);
        wxFileName::Mkdir(work);
        const wxString before = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        bool printed = false;
        {
            wxPrintDialogData dialogData(view->GetPrintSettings().GetPrintData());
            wxPrinter printer(&dialogData);
            std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
            PrintDialogAnswer answer(GtkPaper(s.paper), s.landscape, PrintDialogAnswer::kPrint);
            printed = printer.Print(frame, printout.get(), true);
            EXPECT_TRUE(answer.answered);
        }
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(printed);
        const wxString pdf = work + "/output.pdf";
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(pdf); }, 20000));
        const std::vector<wxImage> pages = RenderedPages(pdf, work);
        ASSERT_EQ(cuts.size(), pages.size()) << "pages printed";
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "printed page " << p + 1);
            const wxImage& page = pages[p];
            const Cut& cut = cuts[p];
            long long wrong = 0, stray = 0;
            for (int y = 0; y < page.GetHeight(); ++y)
                for (int x = 0; x < page.GetWidth(); ++x) {
                    const int px = x - cut.at.x, py = y - cut.at.y;
                    const bool inCut = px >= 0 && py >= 0 && px < cut.source.width && py < cut.source.height;
                    if (!inCut)
                        stray += At(page, x, y) != kWhite;
                    else
                        wrong += !AsDrawnWhole(At(page, x, y), whole.At(cut.source.x + px, cut.source.y + py));
                }
            EXPECT_EQ(0, wrong) << "dots of the page's cut that are not the map's there";
            EXPECT_EQ(0, stray) << "dots printed outside the page's cut";
        }
    }

    static WholeMap DrawWhole(CVLTView* view, double scale)
    {
        WholeMap whole;
        const wxSize size = view->GetMapSize();
        whole.width = int(size.x * scale);
        whole.height = int(size.y * scale);
        Gdiplus::Bitmap bitmap(whole.width, whole.height, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&bitmap);
            const CPrintSettings print = view->GetPrintSettings();
            view->RenderMap(&graphics, scale, print.GetPrintLayers(), print.GetExportChildren(), ".png", nullptr,
                            false);
        }
        Gdiplus::BitmapData bits;
        Gdiplus::Rect all(0, 0, whole.width, whole.height);
        if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits) != Gdiplus::Ok)
            return WholeMap();
        whole.rgb.resize(std::size_t(whole.width) * whole.height);
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x)
                whole.rgb[std::size_t(y) * whole.width + x] =
                    static_cast<const std::uint32_t*>(bits.Scan0)[std::ptrdiff_t(y) * bits.Stride / 4 + x] & 0xFFFFFFu;
        bitmap.UnlockBits(&bits);
        return whole;
    }

    // The settings of a setup on the printer page given (device pixels at ppi): the fitted scale
    // as the layout dialog shows it (the smaller fit, two decimals rounded down) and centred; the
    // scale that ends the map on a page's edge.
    static CPrintSettings SettingsOf(const PageSetup& s, CVLTView* view, wxSize laidOut, wxSize ppi)
    {
        CPrintSettings print = view->GetPrintSettings();
        const wxSize mapSize = view->GetMapSize();
        const double R = view->GetMapProperties().m_resolution;
        const wxSize page = PrintPageMapPixels(laidOut, ppi, R);
        double scale = s.scale, left = s.left, top = s.top;
        if (s.scale == 0.0) {
            const double fit = std::min(100.0 * page.x / mapSize.x, 100.0 * page.y / mapSize.y);
            scale = std::floor(fit * 100.0 + 1e-7) / 10000.0;
            left = std::max(0.0, (page.x - int(mapSize.x * scale)) * 0.5);
            top = std::max(0.0, (page.y - int(mapSize.y * scale)) * 0.5);
        }
        if (s.edgeOnEdge)
            scale = (2 * page.x - int(left) + 0.5) / mapSize.x;  // ends on the second page's edge
        print.SetPrintScale(scale);
        print.SetXOffset(left);
        print.SetYOffset(top);
        print.SetShowTiling(s.tileW > 0 && s.tileH > 0);
        if (print.GetShowTiling()) {
            print.SetTilingWidth(s.tileW);
            print.SetTilingHeight(s.tileH);
        }
        print.SetPrintLayers(~0ULL);
        print.SetExportChildren(true);
        wxPrintData data;
        data.SetPrinterName("Print to File");
        data.SetPaperId(s.paper);
        data.SetOrientation(s.landscape ? wxLANDSCAPE : wxPORTRAIT);
        data.SetQuality(wxPRINT_QUALITY_LOW);
        print.SetPrintData(data);
        return print;
    }
};

// The table: chosen setups, then seeded ones.
std::vector<PageSetup> PageSetups()
{
    std::vector<PageSetup> setups = {
        {"overland, A4, 37 %: smaller than a page", 0, wxPAPER_A4, false, 0.37, 0, 0, 0, 0, false, true},
        {"dungeon, Letter across, 113 %, left 37.6 top 11.2", 1, wxPAPER_LETTER, true, 1.13, 37.6, 11.2, 0, 0,
         false, true},
        {"city, A3, 287 %, left 101 top 3", 2, wxPAPER_A3, false, 2.87, 101, 3, 0, 0, false, true},
        {"new map, A4 across, 213 %", kNewMap, wxPAPER_A4, true, 2.13, 0, 0, 0, 0, false, true},
        {"overland, Letter, fitted", 0, wxPAPER_LETTER, false, 0, 0, 0},
        {"city, A3 across, fitted", 2, wxPAPER_A3, true, 0, 0, 0, 0, 0, false, true},
        {"new map, Letter: ends on the second page's edge", kNewMap, wxPAPER_LETTER, false, 1, 0, 0, 0, 0, true,
         true},
        {"dungeon, A4: ends on the second page's edge at left 77", 1, wxPAPER_A4, false, 1, 77, 0, 0, 0, true},
        {"overland, A4, 100 %, tiles 333 x 251", 0, wxPAPER_A4, false, 1, 0, 0, 333, 251, false, true},
        {"new map, Letter across, tiles 1500 x 1500 at left 40.5", kNewMap, wxPAPER_LETTER, true, 1, 40.5, 17, 1500,
         1500},
        {"city, A3, tiles larger than the page", 2, wxPAPER_A3, false, 1, 9, 9, 6000, 6000},
        {"overland, Letter, tiles 350 x 475 end on the map's edges", 0, wxPAPER_LETTER, false, 1, 0, 0, 350, 475},
        {"dungeon, Letter, 100 %: one page", 1, wxPAPER_LETTER, false, 1, 0, 0},
    };
    const wxPaperSize papers[] = {wxPAPER_A4, wxPAPER_A3, wxPAPER_LETTER};
    const double scales[] = {0.37, 1.13, 1.77, 2.41, 3.09};
    std::mt19937 random(3407);
    for (int i = 0; i < 10; ++i) {
        PageSetup s;
        s.map = int(random() % 4);
        s.paper = papers[random() % 3];
        s.landscape = random() % 2 == 1;
        s.scale = scales[random() % 5];
        s.left = (random() % 4000) / 10.0;
        s.top = (random() % 4000) / 10.0;
        if (random() % 3 == 0) {
            s.scale = 1.0;
            s.tileW = 100 + int(random() % 1400);
            s.tileH = 100 + int(random() % 1400);
        }
        s.what = "seeded " + std::to_string(i);
        setups.push_back(s);
    }
    return setups;
}

// Every page the view prints of a setup, on the printer page it is laid out on, is the whole
// map's cut at its place, and the cuts take every map pixel once.
TEST_F(PrintedPagesAgainstTheWholeMap, EveryPageIsItsCutOfTheWholeMap)
{
    PrintToFileOnly printing;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    CMainFrameWx* frame = MakeMapFrame();
    std::vector<CVLTView*> views(4, nullptr);
    for (const PageSetup& s : PageSetups()) {
        SCOPED_TRACE(s.what);
        if (views[std::size_t(s.map)] == nullptr)
            views[std::size_t(s.map)] = OpenMap(frame, s.map);
        CVLTView* view = views[std::size_t(s.map)];
        ASSERT_NE(view, nullptr);
        const double R = view->GetMapProperties().m_resolution;
        // The printer page as the printout lays its pages out on a print to file.
        wxPrintData data;
        data.SetPaperId(s.paper);
        data.SetOrientation(s.landscape ? wxLANDSCAPE : wxPORTRAIT);
        data.SetQuality(wxPRINT_QUALITY_LOW);
        const PrinterPage printer = PrinterPageOf(data);
        const wxSize laidOut = PrinterSheetPage(printer.size, printer.ppi, R);
        const CPrintSettings print = SettingsOf(s, view, laidOut, printer.ppi);
        view->SetPrintSettings(print);
        const wxSize page = PrintPageMapPixels(laidOut, printer.ppi, R);
        const WholeMap whole = DrawWhole(view, print.GetPrintScale());
        ASSERT_GT(whole.width, 0);
        const std::vector<Cut> cuts = ExpectedCuts(whole.width, whole.height, page, print.GetXOffset(),
                                                   print.GetYOffset(), print.GetShowTiling() ? s.tileW : 0,
                                                   print.GetShowTiling() ? s.tileH : 0);
        const int pages = view->GetPrintPageCount(laidOut, printer.ppi);
        ASSERT_EQ(int(cuts.size()), pages) << "pages counted";
        if (s.scale == 0.0 || (s.map == 0 && s.scale < 0.5)) {
            EXPECT_EQ(1, pages) << "a map that fits the page";
        }
        std::vector<std::uint8_t> taken(whole.rgb.size(), 0);
        for (int p = 0; p < pages; ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1 << " of " << pages);
            const Cut& cut = cuts[std::size_t(p)];
            const PrintPagePiece piece = view->PrintPagePieceOf(p, laidOut, printer.ppi);
            EXPECT_EQ(cut.source, piece.source) << "the part of the map";
            EXPECT_EQ(cut.at, piece.position) << "its place on the page";
            EXPECT_LE(piece.position.x + piece.source.width, page.x) << "runs off the page";
            EXPECT_LE(piece.position.y + piece.source.height, page.y) << "runs off the page";
            wxBitmap printed;
            ASSERT_TRUE(view->PrintPageBitmap(p, laidOut, printer.ppi, &printed));
            const wxImage image = printed.ConvertToImage();
            ASSERT_EQ(piece.source.GetSize(), image.GetSize());
            long long wrong = 0;
            int firstX = -1, firstY = -1;
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x) {
                    const int mx = piece.source.x + x, my = piece.source.y + y;
                    if (mx < 0 || my < 0 || mx >= whole.width || my >= whole.height) {
                        ++wrong;
                        continue;
                    }
                    ++taken[std::size_t(my) * whole.width + mx];
                    if (!AsDrawnWhole(At(image, x, y), whole.At(mx, my)) && wrong++ == 0) {
                        firstX = mx;
                        firstY = my;
                    }
                }
            EXPECT_EQ(0, wrong) << "printed pixels not the map's there, the first at map " << firstX << ","
                                << firstY;
        }
        if (s.throughPdf)
            ComparePrintedFile(frame, view, s, whole, cuts);
        long long missing = 0, twice = 0;
        for (std::uint8_t n : taken) {
            missing += n == 0;
            twice += n > 1;
        }
        EXPECT_EQ(0, missing) << "map pixels on no page";
        EXPECT_EQ(0, twice) << "map pixels on two pages";
    }
}

// File > Print to a file and then File > Print's Preview, each through the layout dialog and the
// toolkit's print dialog: the preview has the pages printed, in their order, each page as the
// preview draws it the printed page.
TEST_F(PrintedPagesAgainstTheWholeMap, ThePreviewShowsThePrintedPagesInTheirOrder)
{
    const PageSetup setups[] = {
        {"overland, A4, 100 %, tiles 333 x 251", 0, wxPAPER_A4, false, 1, 0, 0, 333, 251},
        {"city, A3, 287 %, left 101 top 3", 2, wxPAPER_A3, false, 2.87, 101, 3},
        {"new map, Letter across, 241 %, left 37.6", kNewMap, wxPAPER_LETTER, true, 2.41, 37.6, 0},
        {"new map, A4: ends on the second printed page's edge", kNewMap, wxPAPER_A4, false, 1, 0, 0, 0, 0, true},
    };
    PrintToFileOnly printing;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    CMainFrameWx* frame = MakeMapFrame();
    int k = 0;
    for (const PageSetup& s : setups) {
        SCOPED_TRACE(s.what);
        CVLTView* view = OpenMap(frame, s.map);
        ASSERT_NE(view, nullptr);
        wxPrintData data;
        data.SetPaperId(s.paper);
        data.SetOrientation(s.landscape ? wxLANDSCAPE : wxPORTRAIT);
        data.SetQuality(wxPRINT_QUALITY_LOW);
        const PrinterPage printer = PrinterPageOf(data);
        const wxSize laidOut = PrinterSheetPage(printer.size, printer.ppi, view->GetMapProperties().m_resolution);
        CPrintSettings print = SettingsOf(s, view, laidOut, printer.ppi);
        // the layout dialog starts from this printer set-up
        print.SetSettingsSaved(true);
        view->SetPrintSettings(print);

        const wxString work = wxString::Format("%s/preview%d", m_folder, k++);
        wxFileName::Mkdir(work);
        const wxString before = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        PrintThroughLayout(frame, GtkPaper(s.paper), s.landscape, work + "/output.pdf",
                           [](CPrintLayoutDlg*) { return true; });
        wxSetWorkingDirectory(before);
        const std::vector<wxImage> printed = RenderedPages(work + "/output.pdf", work);
        ASSERT_GT(printed.size(), 1u);
        EXPECT_EQ(view->GetPrintPageCount(laidOut, printer.ppi), int(printed.size()));

        wxPreviewFrame* shown = PreviewThroughLayout(frame, GtkPaper(s.paper), s.landscape);
        ASSERT_NE(shown, nullptr) << "no preview window after Preview";
        wxPrintPreviewBase* preview = shown->GetControlBar()->GetPrintPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(int(printed.size()), preview->GetMaxPage()) << "pages previewed";
        auto* printout = dynamic_cast<CPrintoutVLT*>(preview->GetPrintout());
        ASSERT_NE(printout, nullptr);
        int w = 0, h = 0;
        printout->GetPageSizePixels(&w, &h);
        ASSERT_GT(w, 0);
        for (int p = 1; p <= preview->GetMaxPage() && p <= int(printed.size()); ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p);
            ASSERT_TRUE(preview->SetCurrentPage(p));
            if (p == 2)
                MaybeScreenshot(wxString::Format("print-preview-page-2-of-%d", preview->GetMaxPage()));
            // The page the preview shows, drawn as it draws it, one dot a printer dot.
            wxBitmap sheet(w, h, 24);
            {
                wxMemoryDC dc(sheet);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                wxDC* previewDc = printout->GetDC();
                printout->SetDC(&dc);
                printout->OnPrintPage(p);
                printout->SetDC(previewDc);
            }
            const wxImage shownPage = sheet.ConvertToImage();
            const wxImage& page = printed[std::size_t(p - 1)];
            long long differ = 0;
            for (int y = 0; y < std::max(h, page.GetHeight()); ++y)
                for (int x = 0; x < std::max(w, page.GetWidth()); ++x) {
                    const std::uint32_t a = x < w && y < h ? At(shownPage, x, y) : kWhite;
                    const std::uint32_t b = x < page.GetWidth() && y < page.GetHeight() ? At(page, x, y) : kWhite;
                    differ += !Near(a, b);
                }
            EXPECT_EQ(0, differ) << "dots of the previewed page that are not the printed page's";
        }
        shown->Close(true);
        PumpFor(300);
    }
}

} // namespace
