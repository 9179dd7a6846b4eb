// Pages printed through the toolkit's print dialog into a PDF or PostScript file, rendered back at the
// resolution and laid side by side: on every paper, orientation and scale the pages that join
// carry every map pixel exactly once, the columns and rows at their seams included.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include "FrameDriving.h"
#include "LayersPreview.h"
#include "PrintDialogAnswer.h"
#include "PrintedPages.h"
#include "PrintToFileOnly.h"
#include "app/UndoRedo.h"
#include "controls/previews/PrintPreviewStatic.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "view/MapPrintout.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
}

namespace {

using namespace printpages;

class PrintSeam : public PrintPagesFixture
{
};

// A 1500 x 1000 map at 300 pixels per inch, printed at 300 dots per inch (one scaled map pixel a
// printer dot): a canvas of one colour under thin seeded landmasses of their own, so that each
// printed column and row can be told apart and a white strip shows.
TEST_F(PrintSeam, PagesThatJoinPrintEveryMapPixelOnce)
{
    struct Case {
        const char* what;
        const char* paper;
        SheetTurn turn;
        double scale;
        double left, top;
        bool postScript = false;  // written as PostScript, its sheet upright (the page turned on it across)
    };
    using enum SheetTurn;
    const Case cases[] = {
        {"Letter, 300 %", "na_letter", Portrait, 3.0, 0, 0},
        {"Letter across, 150 %", "na_letter", Landscape, 1.5, 0, 0},
        {"Legal, 333 %", "na_legal", Portrait, 3.33, 0, 0},
        {"A4, 300 %", "iso_a4", Portrait, 3.0, 0, 0},
        {"A4 across, 100 %, left 150, top 100", "iso_a4", Landscape, 1.0, 150, 100},
        {"Legal across, 150 %, left 300", "na_legal", Landscape, 1.5, 300, 0},
        {"Letter, 100 %, left 2000", "na_letter", Portrait, 1.0, 2000, 0},
        {"A4 across, 333 %, top 200", "iso_a4", Landscape, 3.33, 0, 200},
        // Turned the other way round the sheet, the page comes out upside down in the file; a
        // last row of pages only 3 pixels high (1000 x 2.548 on the 2545 rows a page keeps).
        {"Letter across reversed, 254.8 %", "na_letter", ReverseLandscape, 2.548, 0, 0},
        {"Legal reversed, 300 %, left 150, top 100", "na_legal", ReversePortrait, 3.0, 150, 100},
        // A PostScript page keeps the sheet upright and turns the drawing onto it; the far edge of
        // the turned drawing reaches past the whole points the surface keeps.
        {"PostScript, Letter across, 300 %", "na_letter", Landscape, 3.0, 0, 0, true},
        {"PostScript, Letter across reversed, 300 %, left 100", "na_letter", ReverseLandscape, 3.0, 100, 0, true},
        // Offsets that begin the first row and column of pages a fraction of a point past a
        // whole point, on both sides of the sheet.
        {"PostScript, Letter across, 300 %, left 7, top 3", "na_letter", Landscape, 3.0, 7, 3, true},
        {"PostScript, Letter across reversed, 254.8 %, left 103, top 11", "na_letter", ReverseLandscape, 2.548, 103, 11,
         true},
        // An upright PostScript sheet: the last column and row of pages end a fraction of a point
        // past a whole point, the first ones begin so with the offsets.
        {"PostScript, Letter, 300 %", "na_letter", Portrait, 3.0, 0, 0, true},
        {"PostScript, Letter, 300 %, left 7, top 3", "na_letter", Portrait, 3.0, 7, 3, true},
        {"PostScript, Letter reversed, 300 %, left 7, top 3", "na_letter", ReversePortrait, 3.0, 7, 3, true},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 11, 60);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintToFileAt(view, c.scale, c.left, c.top);
        const int sw = int(1500 * c.scale), sh = int(1000 * c.scale);

        // The oracle: the whole scaled map in one render.
        Gdiplus::Bitmap whole(sw, sh, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&whole);
            view->RenderMap(&graphics, c.scale, ~0ULL, true, ".png", nullptr, false);
        }
        Gdiplus::BitmapData bits;
        Gdiplus::Rect all(0, 0, sw, sh);
        ASSERT_EQ(Gdiplus::Ok, whole.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits));
        const auto mapPixel = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(bits.Scan0)[std::ptrdiff_t(y) * bits.Stride / 4 + x] & 0xFFFFFFu;
        };

        // Printed as File > Print prints: the view's printout through the toolkit's print dialog.
        const wxString work = wxString::Format("%s/print%d", m_folder, k++);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        bool printed = false;
        {
            wxPrintData data = view->GetPrintSettings().GetPrintData();
            if (c.postScript) {
                // The file printer's output format, as its print dialog starts from it.
                data.ConvertToNative();
                auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
                ASSERT_NE(native, nullptr);
                gtk_print_settings_set(native->GetPrintConfig(), "output-file-format", "ps");
            }
            wxPrintDialogData dialogData(data);
            wxPrinter printer(&dialogData);
            std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
            PrintDialogAnswer answer(c.paper, c.turn, PrintDialogAnswer::kPrint);
            printed = printer.Print(frame, printout.get(), true);
            EXPECT_TRUE(answer.answered);
        }
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(printed);
        const wxString pdf = work + (c.postScript ? "/output.ps" : "/output.pdf");
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(pdf); }, 20000));
        if (c.postScript) {
            char head[5] = {};
            wxFFile written(pdf, "rb");
            ASSERT_EQ(4u, written.Read(head, 4));
            ASSERT_STREQ("%!PS", head) << "not written as PostScript";
        }
        // Rendered back through the same graphics library as the page was written with, which
        // puts each image exactly on the dots it covers (poppler's own renderer spreads an
        // image's far edge over one more column and row); PostScript through Ghostscript, on its
        // sheet as written.
        if (c.postScript)
            ASSERT_EQ(0, wxExecute("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r300 -dAutoRotatePages=/None "
                                   "-dInterpolateControl=0 -sOutputFile=\"" + work + "/page-%d.png\" \"" + pdf + "\"",
                                   wxEXEC_SYNC));
        else
            ASSERT_EQ(0, wxExecute("pdftocairo -r 300 -png \"" + pdf + "\" \"" + work + "/page\"", wxEXEC_SYNC));
        std::vector<wxImage> pages;
        for (int p = 1;; ++p) {
            wxString name = wxString::Format("%s/page-%d.png", work, p);
            if (!wxFileExists(name))
                name = wxString::Format("%s/page-%02d.png", work, p);
            if (!wxFileExists(name))
                break;
            pages.emplace_back(name);
            ASSERT_TRUE(pages.back().IsOk()) << name;
            // A PostScript sheet stays upright with the page turned on it (a quarter across, a half
            // reversed): turned back to read.
            if (c.postScript) {
                if (c.turn == ReversePortrait)
                    pages.back() = pages.back().Rotate180();
                else if (c.turn != Portrait)
                    pages.back() = pages.back().Rotate90(c.turn == Landscape);
                continue;
            }
            // A sheet turned the other way holds its page upside down. Its page can be a hair over
            // the sheet's whole points, rendered one more row of dots, which is cut off first.
            if (c.turn == ReverseLandscape || c.turn == ReversePortrait) {
                const bool legal = std::string(c.paper) == "na_legal";
                const wxSize sheet = c.turn == ReverseLandscape ? wxSize(3300, 2550) : wxSize(2550, legal ? 4200 : 3300);
                ASSERT_GE(pages.back().GetHeight(), sheet.GetHeight());
                pages.back() = pages.back().GetSubImage(wxRect(wxPoint(0, 0), sheet)).Rotate180();
            }
        }
        ASSERT_FALSE(pages.empty());

        // Each page carries one rectangle of the map, beginning at the offset on the first row
        // and column of pages and at the sheet's corner on the others; the pages follow row by
        // row, each next to the one before. Its width and height are read off the sheet: the
        // map has no white pixel.
        const auto at = [](const wxImage& page, int x, int y) {
            const unsigned char* q = page.GetData() + 3 * (std::ptrdiff_t(y) * page.GetWidth() + x);
            return std::uint32_t(q[0]) << 16 | q[1] << 8 | q[2];
        };
        // An upside-down sheet's page surface ends a hair short of the sheet's corner and prints
        // whole points only: there the map begins at the first whole dot a point from the corner
        // (5 dots at 300 dots per inch on these sheets of whole points).
        // On a PostScript sheet so only the side of the page that runs toward the sheet's origin:
        // across when turned to landscape, down when turned the other way, both when reversed.
        const bool upsideDown = (!c.postScript && c.turn == ReverseLandscape) || c.turn == ReversePortrait;
        const int cornerX = upsideDown || (c.postScript && c.turn == Landscape) ? 5 : 0;
        const int cornerY = upsideDown || (c.postScript && c.turn == ReverseLandscape) ? 5 : 0;
        std::vector<std::uint8_t> seen(std::size_t(sw) * sh, 0);
        long long misplaced = 0;
        int mapX = 0, mapY = 0, rowHeight = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const wxImage& page = pages[p];
            const bool firstColumn = mapX == 0, firstRow = mapY == 0;
            const int x0 = cornerX + (firstColumn ? int(c.left) : 0), y0 = cornerY + (firstRow ? int(c.top) : 0);
            int w = 0, h = 0;
            while (x0 + w < page.GetWidth() && at(page, x0 + w, y0) != kWhite)
                ++w;
            while (y0 + h < page.GetHeight() && at(page, x0, y0 + h) != kWhite)
                ++h;
            SCOPED_TRACE(testing::Message() << "page " << p + 1 << " at map " << mapX << "," << mapY << ": " << w
                                            << " x " << h);
            if (w == 0 || h == 0) {
                ADD_FAILURE() << "no map where the page's part of it begins";
                break;
            }
            for (int y = 0; y < page.GetHeight(); ++y)
                for (int x = 0; x < page.GetWidth(); ++x) {
                    const std::uint32_t colour = at(page, x, y);
                    const int mx = mapX + x - x0, my = mapY + y - y0;
                    const bool inPiece = x >= x0 && y >= y0 && x < x0 + w && y < y0 + h && mx < sw && my < sh;
                    if (!inPiece) {
                        misplaced += colour != kWhite;
                        continue;
                    }
                    if (Near(colour, mapPixel(mx, my)))
                        ++seen[std::size_t(my) * sw + mx];
                    else
                        ++misplaced;
                }
            rowHeight = h;
            mapX += w;
            // The row ends where the map does, or where a page's part of it stops more than a
            // few points short of the sheet's edge (the rest of the row is then on no page).
            if (mapX >= sw || x0 + w < page.GetWidth() - 25) {
                mapX = 0;
                mapY += rowHeight;
            }
        }
        whole.UnlockBits(&bits);
        EXPECT_EQ(sh, mapY) << "the rows of pages do not make the map's height";
        long long missing = 0, twice = 0;
        int firstMissingX = -1;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] == 0 && firstMissingX < 0)
                firstMissingX = int(i % sw);
            missing += seen[i] == 0;
            twice += seen[i] > 1;
        }
        EXPECT_EQ(0, missing) << "map pixels on no page, the first at x " << firstMissingX;
        EXPECT_EQ(0, twice) << "map pixels on more than one page";
        EXPECT_EQ(0, misplaced) << "printed pixels that are not the map's there";
    }
}

// Fit to Page chosen in File > Print's layout dialog, then printed through the toolkit's print
// dialog into a PDF: the map, scaled to fit, prints whole on the one page, every column and row
// of it where it belongs, centred on the page. On Letter and Legal the printer's page keeps only
// the sheet's whole points, a few dots less than the paper measures.
TEST_F(PrintSeam, FitToPagePrintsTheWholeMapOnOnePage)
{
    struct Case {
        const char* what;
        const char* paper;
        wxPaperSize id;
        bool landscape;
    };
    const Case cases[] = {
        {"Letter", "na_letter", wxPAPER_LETTER, false},
        {"Legal across", "na_legal", wxPAPER_LEGAL, true},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 5, 40);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    // The map's last columns and rows, where a cut shows.
    AddLandmass(doc, Gdiplus::RectF(1497, 0, 3, 1000), 0xFF802020);
    AddLandmass(doc, Gdiplus::RectF(0, 997, 1500, 3), 0xFF208020);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintToFileAt(view, 1.0, 0, 0, c.id, c.landscape, true);

        const wxString work = wxString::Format("%s/fit%d", m_folder, k++);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        const wxString pdf = work + "/output.pdf";
        // In the layout dialog: Fit to Page, then Print.
        PrintThroughLayout(frame, c.paper, c.landscape, pdf, [](CPrintLayoutDlg* layout) {
            auto* fit = dynamic_cast<wxCheckBox*>(layout->FindWindow(9013));
            if (fit == nullptr)
                return false;
            fit->SetValue(true);
            wxCommandEvent click(wxEVT_CHECKBOX, 9013);
            click.SetInt(1);
            click.SetEventObject(fit);
            fit->GetEventHandler()->ProcessEvent(click);
            return true;
        });
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(wxFileExists(pdf));
        const double scale = view->GetPrintSettings().GetPrintScale();
        ASSERT_LT(scale, 3.0);
        ASSERT_GT(scale, 1.5);
        const int sw = int(1500 * scale), sh = int(1000 * scale);

        // The oracle: the whole scaled map in one render.
        Gdiplus::Bitmap whole(sw, sh, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&whole);
            view->RenderMap(&graphics, scale, ~0ULL, true, ".png", nullptr, false);
        }
        Gdiplus::BitmapData bits;
        Gdiplus::Rect all(0, 0, sw, sh);
        ASSERT_EQ(Gdiplus::Ok, whole.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits));
        const auto mapPixel = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(bits.Scan0)[std::ptrdiff_t(y) * bits.Stride / 4 + x] & 0xFFFFFFu;
        };

        const std::vector<wxImage> pages = RenderedPages(pdf, work);
        EXPECT_EQ(1u, pages.size()) << "the fitted map is not on one page";
        ASSERT_FALSE(pages.empty());
        const wxImage& page = pages[0];
        ASSERT_TRUE(page.IsOk());
        // Where the map prints: the box of the sheet's non-white dots (the map has none white).
        const auto [left, top, right, bottom] = InkOf(page);
        ASSERT_GE(right, left) << "nothing printed";
        EXPECT_EQ(sw, right - left + 1) << "map columns printed";
        EXPECT_EQ(sh, bottom - top + 1) << "map rows printed";
        // Centred on the page the printer keeps, which ends a point (5 dots) short of the sheet's
        // right and bottom edges: the margin there is as wide as the left or top one, or those
        // few dots wider.
        const int rightMargin = page.GetWidth() - 1 - right, bottomMargin = page.GetHeight() - 1 - bottom;
        EXPECT_TRUE(rightMargin - left >= 0 && rightMargin - left <= 6) << "left " << left << ", right " << rightMargin;
        EXPECT_TRUE(bottomMargin - top >= 0 && bottomMargin - top <= 6) << "top " << top << ", bottom " << bottomMargin;
        long long wrong = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const int mx = x - left, my = y - top;
                wrong += mx >= sw || my >= sh || !Near(At(page, x, y), mapPixel(mx, my));
            }
        whole.UnlockBits(&bits);
        EXPECT_EQ(0, wrong) << "printed dots that are not the map's there";
    }
}

// Where a picture's red mark lies along a line (a row when across, else a column) from `from`
// to `to`: the centre of its reddish pixels, weighted by how much redder than blue they are (a
// scaled-down mark spreads over fractions of pixels). -1 when there is none.
double RedCentre(const wxImage& image, bool across, int line, int from, int to)
{
    double sum = 0, weight = 0;
    const int end = std::min(to, across ? image.GetWidth() : image.GetHeight());
    for (int at = std::max(from, 0); at < end; ++at) {
        const int x = across ? at : line, y = across ? line : at;
        const int w = int(image.GetRed(x, y)) - int(image.GetBlue(x, y));
        if (w > 20) {
            sum += w * (at + 0.5);
            weight += w;
        }
    }
    return weight > 0 ? sum / weight : -1.0;
}

// A long strip of a map printed at 330 % on Letter at 300 dots per inch takes twelve pages across
// (or ten down); so does one of 72 pixels per inch at 80 %. The layout dialog's preview of a far page shows the stretch of the map that the
// printed page carries: a mark on the map stands at the same place on the previewed sheet as on
// the printed one (the printer keeps a few dots less than the paper of each page, which adds up
// over the pages).
TEST_F(PrintSeam, TheLayoutPreviewShowsTheStretchOfTheMapEachPagePrints)
{
    struct Case {
        const char* what;
        bool across;   // the strip runs across, else down
        int page;      // the page shown and checked, counted from 1
        int pages;     // the pages printed
        double resolution = 300.0;  // of the map
        double scale = 3.3;
    };
    const Case cases[] = {
        {"across, twelfth page", true, 12, 12},
        {"down, ninth page", false, 9, 10},
        // The page the printer keeps, 2545 dots, is 610.8 pixels of a map of 72 pixels per inch, of
        // which each printed page takes the 610 whole ones.
        {"across at 72 pixels per inch, twelfth page", true, 12, 12, 72.0, 0.8},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 9000 x 500 strip (500 x 9000 down) at the resolution, a mark 10 pixels wide
        // across it 8800 pixels along (8200 down).
        CVizOdirazaDoc* doc = c.across ? NewBlankMap(frame, 9000, 500) : NewBlankMap(frame, 500, 9000);
        ASSERT_NE(doc, nullptr);
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_resolution = c.resolution;
        CCanvasProperties canvas = vars->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(100);
        canvas.m_fill.SetColor(Gdiplus::Color(0xFF336699));
        vars->m_canvas.SetProperties(canvas);
        AddLandmass(doc, c.across ? Gdiplus::RectF(8800, 0, 10, 500) : Gdiplus::RectF(0, 8200, 500, 10), 0xFFC02020);
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        // The map drawn afresh, as the dialog's preview is made from the view's picture of it.
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
        Settle();
        PrintToFileAt(view, c.scale, 0, 0, wxPAPER_LETTER, false, true);

        const wxString work = wxString::Format("%s/strip%d", m_folder, k++);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        const wxString pdf = work + "/output.pdf";
        const wxString pageText = wxString::Format("%d", c.page);
        wxImage preview;
        wxString pageField;
        // In the layout dialog: the page shown, its preview read off the screen, then Print.
        PrintThroughLayout(frame, "na_letter", false, pdf, [&](CPrintLayoutDlg* layout) {
            viewtest::FocusTopLevel(layout);
            if (auto* page = dynamic_cast<wxTextCtrl*>(layout->FindWindow(9002)))
                page->SetValue(pageText);
            PumpFor(500);
            if (auto* page = dynamic_cast<wxTextCtrl*>(layout->FindWindow(9002)))
                pageField = page->GetValue();
            if (wxWindow* shown = layout->FindWindow(9001)) {
                shown->Update();
                PumpFor(300);
                preview = viewtest::ReadScreen(shown->GetScreenRect());
            }
            return true;
        });
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(wxFileExists(pdf));
        ASSERT_EQ(pageField, pageText);
        ASSERT_TRUE(preview.IsOk());
        MaybeScreenshot("print-layout-far-page-of-a-strip");

        const std::vector<wxImage> pages = RenderedPages(pdf, work);
        ASSERT_EQ(std::size_t(c.pages), pages.size());
        const wxImage& printed = pages[std::size_t(c.page - 1)];
        ASSERT_TRUE(printed.IsOk());
        const int printedLength = c.across ? printed.GetWidth() : printed.GetHeight();

        // The printed sheet: the mark's place along the strip, on a line through its middle
        // (the strip is 1650 dots wide, from the sheet's corner).
        const double printedMark = RedCentre(printed, c.across, 825, 0, printedLength);
        ASSERT_GT(printedMark, 0.0) << "the mark is not on the printed page";

        // The previewed sheet: the paper's box on the grey ground, and the mark on the line
        // through the strip's middle.
        const auto ground = [&](int x, int y) {
            return std::abs(preview.GetRed(x, y) - 128) < 4 && std::abs(preview.GetGreen(x, y) - 128) < 4 &&
                   std::abs(preview.GetBlue(x, y) - 128) < 4;
        };
        int left = preview.GetWidth(), right = -1, top = preview.GetHeight(), bottom = -1;
        for (int y = 0; y < preview.GetHeight(); ++y)
            for (int x = 0; x < preview.GetWidth(); ++x)
                if (!ground(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(right, left) << "no paper in the preview";
        const double paper = c.across ? right - left + 1 : bottom - top + 1;
        const int near = c.across ? left : top;
        const int line = (c.across ? top : left) + int(825 * paper / printedLength);
        const double previewMark = RedCentre(preview, c.across, line, near, near + int(paper));
        ASSERT_GT(previewMark, 0.0) << "the mark is not on the previewed page";

        // Both as preview pixels from the sheet's near edge.
        EXPECT_NEAR(previewMark - near, printedMark * paper / printedLength, 1.5)
            << "printed at dot " << printedMark << " of " << printedLength << ", previewed at "
            << previewMark - near << " of " << paper;
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// The layout dialog's preview puts the map's corner where the printed page has it, upright and
// on a sheet turned upside down, where the page surface begins a hair inside the sheet's corner and
// the print starts the map a few dots in from it; also where the typed offsets are not where the
// print puts the map: a negative one prints from the page's edge, one of a page or more from the
// page it falls on, and a tile that the offset would push off the page is moved in. A
// 300-dots-per-inch print of a 300-pixels-per-inch map, the preview laid out on as many preview
// pixels as the page has dots: one preview pixel a printed dot.
TEST_F(PrintSeam, TheLayoutPreviewPlacesTheMapWherePrinted)
{
    struct Case {
        const char* what;
        const char* paper;
        wxPaperSize id;
        SheetTurn turn;
        int left, top;
        bool tiled = false;  // in one tile of 1500 x 1000
    };
    using enum SheetTurn;
    const Case cases[] = {
        {"Letter", "na_letter", wxPAPER_LETTER, Portrait, 0, 0},
        {"A4 across, left 150, top 100", "iso_a4", wxPAPER_A4, Landscape, 150, 100},
        {"Letter across reversed", "na_letter", wxPAPER_LETTER, ReverseLandscape, 0, 0},
        {"Legal reversed, left 150, top 100", "na_legal", wxPAPER_LEGAL, ReversePortrait, 150, 100},
        {"Letter, left -150, top -40", "na_letter", wxPAPER_LETTER, Portrait, -150, -40},
        // the sheet keeps 2545 x 3295 dots of Letter's 2550 x 3300
        {"Letter, left a page and 150 on, top two pages and 100", "na_letter", wxPAPER_LETTER, Portrait,
         2545 + 150, 2 * 3295 + 100},
        {"Letter in a tile, top 3000", "na_letter", wxPAPER_LETTER, Portrait, 100, 3000, true},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 3, 0);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool upsideDown = c.turn == ReverseLandscape || c.turn == ReversePortrait;
        PrintToFileAt(view, 1.0, c.left, c.top, c.id, c.turn == Landscape || c.turn == ReverseLandscape, true);
        CPrintSettings settings = view->GetPrintSettings();
        wxPrintData data = settings.GetPrintData();
        data.SetOrientationReversed(upsideDown);
        settings.SetPrintData(data);
        settings.SetShowTiling(c.tiled);
        settings.SetTilingWidth(1500);
        settings.SetTilingHeight(1000);
        view->SetPrintSettings(settings);

        const wxString work = wxString::Format("%s/corner%d", m_folder, k++);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        const wxString pdf = work + "/output.pdf";
        bool previewed = false;
        Gdiplus::RectF shown;
        PrintThroughLayout(frame, c.paper, c.turn, pdf, [&](CPrintLayoutDlg* layout) {
            auto* preview = dynamic_cast<CPrintPreviewStatic*>(layout->FindWindow(9001));
            if (preview == nullptr)
                return true;
            const PrinterPage page = PrinterPageOf(layout->GetPrintSettings().GetPrintData());
            const wxSize kept = PrinterSheetPage(page.size, page.ppi, 300.0);
            const PrintPageLayout laidOut = preview->Layout(kept);
            previewed = laidOut.map && laidOut.paperRect.X == 0 && laidOut.paperRect.Y == 0 &&
                        std::abs(laidOut.S - 1.0) < 1e-9;
            shown = laidOut.dest;
            return true;
        });
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(wxFileExists(pdf));
        ASSERT_TRUE(previewed) << "the preview did not lay the page out one pixel a dot";

        std::vector<wxImage> pages = RenderedPages(pdf, work);
        ASSERT_EQ(1u, pages.size());
        wxImage printed = pages[0];
        ASSERT_TRUE(printed.IsOk());
        // An upside-down sheet's page comes out upside down in the file, maybe a row of dots over
        // the sheet's whole points, which is cut off first.
        if (upsideDown) {
            const bool legal = std::string(c.paper) == "na_legal";
            const wxSize sheet = c.turn == ReverseLandscape ? wxSize(3300, 2550) : wxSize(2550, legal ? 4200 : 3300);
            ASSERT_GE(printed.GetHeight(), sheet.GetHeight());
            printed = printed.GetSubImage(wxRect(wxPoint(0, 0), sheet)).Rotate180();
        }
        // The printed map's corner: its first non-white column and row (the map has no white).
        int left = printed.GetWidth(), top = printed.GetHeight();
        for (int y = 0; y < printed.GetHeight(); ++y)
            for (int x = 0; x < printed.GetWidth(); ++x)
                if (At(printed, x, y) != kWhite) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        ASSERT_LT(left, printed.GetWidth()) << "nothing printed";
        EXPECT_NEAR(shown.X, left, 0.5) << "across: previewed at " << shown.X << ", printed at dot " << left;
        EXPECT_NEAR(shown.Y, top, 0.5) << "down: previewed at " << shown.Y << ", printed at dot " << top;
    }
}

// The layout dialog's preview shows the layers that print: a landmass left out in its Print
// Layers dialog leaves the preview, which then shows the map drawn without it, as the page prints
// it; the next layout of the map starts from those layers and shows them so too.
TEST_F(PrintSeam, TheLayoutPreviewShowsTheLayersThatPrint)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 5, 0);
    ASSERT_NE(doc, nullptr);
    AddLandmass(doc, Gdiplus::RectF(300, 200, 600, 500), 0xFFC02020);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    Settle();
    PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    using layerspreview::RedPixels;
    const auto shownPreview = [](CPrintLayoutDlg* layout) { return layerspreview::ShownPreview(layout, 9001); };
    // The oracle: the map drawn at its own size without the landmasses, as the print draws it.
    const unsigned long long printed = CExportLayersDlg::EveryLayer() & ~kLayerLandmass;
    Gdiplus::Bitmap oracle(1500, 1000, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&oracle);
        graphics.Clear(Gdiplus::Color(0));
        ASSERT_TRUE(view->RenderMap(&graphics, 1.0, printed, true, ".png", nullptr, false));
    }

    const wxString before = wxGetCwd();
    const wxString work = m_folder + "/layers";
    wxFileName::Mkdir(work);
    ASSERT_TRUE(wxSetWorkingDirectory(work));
    const wxString pdf = work + "/output.pdf";
    wxImage everyLayer, chosen, drawnWithout;
    PrintThroughLayout(frame, "na_letter", false, pdf, [&](CPrintLayoutDlg* layout) {
        viewtest::FocusTopLevel(layout);
        everyLayer = shownPreview(layout);
        wxCommandEvent layers(wxEVT_BUTTON, 9006);
        layers.SetEventObject(layout->FindWindow(9006));
        layout->GetEventHandler()->ProcessEvent(layers);
        PumpFor(300);
        chosen = shownPreview(layout);
        MaybeScreenshot("print-layout-without-landmasses");
        // The same preview of the map drawn without them.
        if (auto* preview = dynamic_cast<CPrintPreviewStatic*>(layout->FindWindow(9001)))
            preview->SetMapBitmap(&oracle);
        drawnWithout = shownPreview(layout);
        return true;
    }, layerspreview::WithoutLandmasses);
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(everyLayer.IsOk() && chosen.IsOk() && drawnWithout.IsOk());
    ASSERT_EQ(chosen.GetSize(), drawnWithout.GetSize());
    EXPECT_EQ(0u, view->GetPrintSettings().GetPrintLayers() & kLayerLandmass);
    EXPECT_GT(RedPixels(everyLayer), 1000) << "the landmass is not in the first preview";
    EXPECT_EQ(0, RedPixels(chosen)) << "the left-out landmass is still in the preview";
    EXPECT_EQ(0, layerspreview::UnlikePixels(chosen, drawnWithout))
        << "preview pixels unlike those of the map drawn without the landmasses";
    const std::vector<wxImage> pages = RenderedPages(pdf, work);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(0, RedPixels(pages[0])) << "the left-out landmass printed";
    EXPECT_TRUE(Near(At(pages[0], 1200, 850), 0x336699)) << std::hex << At(pages[0], 1200, 850);

    // The next layout starts from the chosen layers: its preview leaves the landmass out as well.
    wxImage next;
    bool closed = false;
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
                layout->CallAfter([&, layout] {
                    PumpUntil([layout] { return layout->IsShownOnScreen(); });
                    next = shownPreview(layout);
                    layout->EndModal(wxID_CANCEL);
                    closed = true;
                });
                return int(wxID_NONE);
            }
            return int(wxID_CANCEL);
        });
        wxCommandEvent print(wxEVT_MENU, 8020);
        print.SetEventObject(frame);
        frame->GetEventHandler()->AddPendingEvent(print);
        PumpUntil([&] { return closed; }, 60000);
        PumpFor(300);
    }
    ASSERT_TRUE(next.IsOk());
    EXPECT_EQ(0, RedPixels(next)) << "the next layout's preview shows the left-out landmass";
}

} // namespace

namespace {

// A 1500 x 1000 map at 100 pixels per inch is 15 inches wide, its 1500-pixel tiles (the size a
// view starts with) wider and taller than a Letter page. Printed in tiles through the layout
// dialog on Letter at 300 dots per inch (a map pixel 3 x 3 dots), the tiles are cut to the page
// and every map pixel prints: the one tile of the whole map printed only the 8.5 inches of it the
// page holds.
TEST_F(PrintSeam, TilesLargerThanThePagePrintTheWholeMap)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 5, 0);
    ASSERT_NE(doc, nullptr);
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 100.0;
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
    CPrintSettings settings = view->GetPrintSettings();
    settings.SetShowTiling(true);
    view->SetPrintSettings(settings);
    long long printed = 0;
    const std::vector<wxImage> pages = PrintedDots(frame, "na_letter", "big-tiles", printed);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(1500LL * 1000 * 9, printed) << pages.size() << " pages";
    // the tiles as large as the page holds, no larger
    EXPECT_LE(3 * view->GetPrintSettings().GetTilingWidth(), pages.front().GetWidth());
    EXPECT_LE(3 * view->GetPrintSettings().GetTilingHeight(), pages.front().GetHeight());
}

// Tiles laid out for Letter, printed on the smaller A6 chosen on the print dialog's Page Setup tab
// (4.13 inches across, the tile 5): each tile takes as much of itself as the page holds per page,
// and every map pixel prints (the tile was cut to the page).
TEST_F(PrintSeam, TilesPrintWholeOnASmallerPaperChosenInThePrintDialog)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 7, 0);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
    CPrintSettings settings = view->GetPrintSettings();
    settings.SetShowTiling(true);
    settings.SetTilingWidth(1500);
    settings.SetTilingHeight(1000);
    view->SetPrintSettings(settings);
    long long printed = 0;
    const std::vector<wxImage> pages = PrintedDots(frame, "iso_a6", "a6-tiles", printed);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(1500LL * 1000, printed) << pages.size() << " pages";
}

} // namespace
