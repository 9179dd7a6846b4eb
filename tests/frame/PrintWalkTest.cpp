// A user's walk through File > Print: the print layout dialog set up as a user sets it (tiles typed
// in inches, centred on the page), printed through the toolkit's print dialog into a file, and the
// file's pages read back against the map drawn whole at the print scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "PrintedPages.h"
#include "PrintToFileOnly.h"
#include "UserTyping.h"
#include "dialogs/common/DecimalPoint.h"

namespace {

using namespace printpages;

class PrintWalk : public PrintPagesFixture
{
protected:
    // A click on the layout's check box as the toolkit reports it.
    static void Tick(CPrintLayoutDlg* layout, int id)
    {
        auto* box = dynamic_cast<wxCheckBox*>(layout->FindWindow(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetInt(1);
        click.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(click);
    }
    static void Type(CPrintLayoutDlg* layout, int id, const wxString& text)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(layout->FindWindow(id));
        ASSERT_NE(field, nullptr);
        field->SetValue(text);
    }

    // A layout as a user makes it: the centre box ticked when asked, the scale and any offsets
    // (pixels) typed, and a paper and orientation chosen through Page Setup.
    struct Layout {
        wxString scale;
        wxPaperSize paper;
        const char* gtkPaper;  // the same paper in the print dialog
        bool landscape = false;
        bool centred = false;
        wxString left{}, top{};
        double sheetScale = 100.0;  // the print dialog's "Scale:", which shrinks or grows each page
        // Printed in tiles of these sides (inches) when given, at 100 %, the scale not typed.
        wxString tileWidth{}, tileHeight{};
    };
    // What the layout showed after its Page Setup (the Scale field, the page count "/ N", the
    // page set-ups met) and the pages then printed on the same paper, into a folder of the name.
    struct LaidOut {
        wxString scale, count;
        int setups = 0;
        std::vector<wxImage> pages;
    };
    LaidOut LayOutAndPrint(CMainFrameWx* frame, const Layout& l, const wxString& folder)
    {
        LaidOut out;
        const wxString before = wxGetCwd();
        const wxString work = m_folder + "/" + folder;
        wxFileName::Mkdir(work);
        if (!wxSetWorkingDirectory(work)) {
            ADD_FAILURE() << "cannot work in " << work;
            return out;
        }
        const wxString pdf = work + "/output.pdf";
        PrintThroughLayout(
            frame, l.gtkPaper, l.landscape, pdf,
            [&](CPrintLayoutDlg* layout) {
                if (l.centred)
                    Tick(layout, 9009);  // Center on page
                auto* scale = dynamic_cast<wxTextCtrl*>(layout->FindWindow(9014));
                wxWindow* setup = layout->FindWindow(9008);
                if (scale == nullptr || setup == nullptr) {
                    ADD_FAILURE() << "no Scale field or Page Setup button";
                    return false;
                }
                if (l.tileWidth.empty()) {
                    user::TypeInto(scale, l.scale);
                } else {
                    Tick(layout, 9019);  // Print in tiles
                    user::TypeInto(layout->FindWindow(9021), l.tileWidth);
                    user::TypeInto(layout->FindWindow(9024), l.tileHeight);
                }
                if (!l.left.empty())
                    user::TypeInto(layout->FindWindow(9011), l.left);
                if (!l.top.empty())
                    user::TypeInto(layout->FindWindow(9010), l.top);
                user::ClickAt(setup, wxPoint(setup->GetSize().x / 2, setup->GetSize().y / 2));
                PumpUntil([&] { return out.setups > 0; });
                out.scale = scale->GetValue();
                // the page count right of the page field
                for (wxWindow* child : layout->GetChildren())
                    if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel().StartsWith("/ "))
                        out.count = label->GetLabel();
                return true;
            },
            [&](wxDialog* dialog) {
                auto* pageSetup = dynamic_cast<wxPageSetupDialogBase*>(dialog);
                if (pageSetup == nullptr)
                    return int(wxID_OK);
                ++out.setups;
                wxPrintData& data = pageSetup->GetPageSetupDialogData().GetPrintData();
                data.SetPaperId(l.paper);
                data.SetOrientation(l.landscape ? wxLANDSCAPE : wxPORTRAIT);
                return int(wxID_OK);
            },
            l.sheetScale);
        wxSetWorkingDirectory(before);
        if (!wxFileExists(pdf)) {
            ADD_FAILURE() << "nothing printed";
            return out;
        }
        out.pages = RenderedPages(pdf, work);
        return out;
    }
};

// Tiles of 2 by 1.5 inches (600 x 450 map pixels at 300 pixels per inch), centred on a Letter page
// and written as PostScript: the centred tile begins a fraction of a point past a whole point
// (972 map pixels is 233.28 points), where the PostScript writer keeps only whole points of what
// a page draws. Every tile prints whole on its page at the centred place, with nothing else on
// the page: no column or row of the map is on no page.
TEST_F(PrintWalk, CentredTilesPrintWholeOnAPostScriptSheet)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 21, 60);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true, true);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);

    const wxString before = wxGetCwd();
    const wxString work = m_folder + "/tiles-ps";
    wxFileName::Mkdir(work);
    ASSERT_TRUE(wxSetWorkingDirectory(work));
    const wxString ps = work + "/output.ps";
    PrintThroughLayout(frame, "na_letter", false, ps, [](CPrintLayoutDlg* layout) {
        Tick(layout, 9019);          // Print in tiles
        Type(layout, 9021, "2");     // Tile Width, inches
        Type(layout, 9024, "1.5");   // Tile Height, inches
        Tick(layout, 9009);          // Center on page
        return true;
    });
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(wxFileExists(ps));
    {
        char head[5] = {};
        wxFFile written(ps, "rb");
        ASSERT_EQ(4u, written.Read(head, 4));
        ASSERT_STREQ("%!PS", head) << "not written as PostScript";
    }
    const CPrintSettings settings = view->GetPrintSettings();
    ASSERT_TRUE(settings.GetShowTiling());
    ASSERT_EQ(600, settings.GetTilingWidth());
    ASSERT_EQ(450, settings.GetTilingHeight());
    const int left = int(settings.GetXOffset()), top = int(settings.GetYOffset());
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);

    // The oracle: the whole map in one render (one map pixel a printer dot).
    Gdiplus::Bitmap whole(1500, 1000, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&whole);
        view->RenderMap(&graphics, 1.0, ~0ULL, true, ".png", nullptr, false);
    }
    Gdiplus::BitmapData bits;
    Gdiplus::Rect all(0, 0, 1500, 1000);
    ASSERT_EQ(Gdiplus::Ok, whole.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &bits));
    const auto mapPixel = [&](int x, int y) {
        return static_cast<const std::uint32_t*>(bits.Scan0)[std::ptrdiff_t(y) * bits.Stride / 4 + x] & 0xFFFFFFu;
    };

    const std::vector<wxImage> pages = RenderedPages(ps, work);
    ASSERT_EQ(9u, pages.size()) << "3 columns and 3 rows of tiles";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const wxImage& page = pages[p];
        ASSERT_TRUE(page.IsOk());
        const int tx = int(p % 3) * 600, ty = int(p / 3) * 450;
        const int w = std::min(600, 1500 - tx), h = std::min(450, 1000 - ty);
        long long missing = 0, misplaced = 0;
        int lastMissingX = -1, lastMissingY = -1;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x) {
                const int mx = x - left, my = y - top;
                const bool inTile = mx >= 0 && my >= 0 && mx < w && my < h;
                const std::uint32_t colour = At(page, x, y);
                if (!inTile) {
                    misplaced += colour != kWhite;
                } else if (!Near(colour, mapPixel(tx + mx, ty + my))) {
                    ++missing;
                    lastMissingX = tx + mx;
                    lastMissingY = ty + my;
                }
            }
        EXPECT_EQ(0, missing) << "page " << p + 1 << ": map pixels of its tile not printed, the last at " << lastMissingX
                              << "," << lastMissingY;
        EXPECT_EQ(0, misplaced) << "page " << p + 1 << ": dots printed outside its tile";
    }
    whole.UnlockBits(&bits);
}

// Fit to Page on a map of 4380 x 2920 pixels at 72 pixels per inch, printed at 300 dots per inch:
// the page the printer keeps of Letter is 610.8 map pixels across, which the map fits at 13.945 %.
// The scale the dialog shows and prints by is a number of two decimals; shown rounded to the
// nearest (13.95 %) it would print the map 611 pixels wide, a pixel more than the page's 610 whole
// ones, and the last column would take a page of its own. The fitted map prints whole on one page.
TEST_F(PrintWalk, FitToPagePrintsALargeMapOnOnePage)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 4380, 2920);
    ASSERT_NE(doc, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_resolution = 72.0;
    CCanvasProperties canvas = vars->m_canvas.GetProperties();
    canvas.m_fill.SetShow(true);
    canvas.m_fill.SetOpacity(100);
    canvas.m_fill.SetColor(Gdiplus::Color(0xFF336699));
    vars->m_canvas.SetProperties(canvas);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);

    const wxString before = wxGetCwd();
    const wxString work = m_folder + "/fit-large";
    wxFileName::Mkdir(work);
    ASSERT_TRUE(wxSetWorkingDirectory(work));
    const wxString pdf = work + "/output.pdf";
    PrintThroughLayout(frame, "na_letter", false, pdf, [](CPrintLayoutDlg* layout) {
        Tick(layout, 9013);  // Fit to page
        return true;
    });
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(wxFileExists(pdf));
    const double scale = view->GetPrintSettings().GetPrintScale();
    const int sw = int(4380 * scale), sh = int(2920 * scale);
    EXPECT_LE(sw, 610) << "the fitted map is wider than the page at " << scale * 100 << " %";

    const std::vector<wxImage> pages = RenderedPages(pdf, work);
    EXPECT_EQ(1u, pages.size()) << "the fitted map is not on one page";
    ASSERT_FALSE(pages.empty());
    // Where the map prints: the box of the page's dots that are not white.
    const wxImage& page = pages[0];
    const auto [left, top, right, bottom] = InkOf(page);
    ASSERT_GE(right, left) << "nothing printed";
    // a map pixel is 300 / 72 dots; its edges fall within a dot
    EXPECT_NEAR(sw * 300.0 / 72.0, right - left + 1, 1.5) << "map columns printed";
    EXPECT_NEAR(sh * 300.0 / 72.0, bottom - top + 1, 1.5) << "map rows printed";
}


// Printed to a file on Legal and on Letter, as PostScript and as PDF, the paper chosen in the
// print dialog or kept from the layout's printer set-up: the file declares the sheet the paper
// measures, 612 x 1008 points for Legal (8.5 x 14 inches), 612 x 792 for Letter, so that a
// printer takes the right paper. (A Legal PostScript page set its sheet 612 x 1009 points, the
// toolkit's Legal being a hair over 1008 points, and drew its map a point up on it.)
TEST_F(PrintWalk, APrintToFileDeclaresThePapersOwnSize)
{
    struct Case {
        const char* paper;  // chosen in the print dialog; null keeps the layout's
        wxPaperSize id;
        bool postScript;
        double width, height;  // points
    };
    const Case cases[] = {
        {"na_legal", wxPAPER_LEGAL, true, 612, 1008},
        {nullptr, wxPAPER_LEGAL, true, 612, 1008},
        {nullptr, wxPAPER_LEGAL, false, 612, 1008},
        {nullptr, wxPAPER_A4, true, 595.28, 841.89},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 7, 10);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("paper %d from %s, %s", int(c.id), c.paper ? "the print dialog" : "the layout",
                                      c.postScript ? "PostScript" : "PDF")
                         .ToStdString());
        PrintToFileAt(view, 0.5, 0, 0, c.id, false, true, c.postScript);
        const wxString work = wxString::Format("%s/paper%d", m_folder, k++);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        const wxString file = work + (c.postScript ? "/output.ps" : "/output.pdf");
        PrintThroughLayout(frame, c.paper, SheetTurn::Portrait, file, [](CPrintLayoutDlg*) { return true; });
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(wxFileExists(file));
        wxString text;
        ASSERT_TRUE(wxFFile(file, "rb").ReadAll(&text, wxConvISO8859_1));
        // PostScript: "%%DocumentMedia: name width height ..."; PDF: "/MediaBox [ 0 0 width height ]".
        const bool ps = c.postScript;
        const int at = text.Find(ps ? "%%DocumentMedia:" : "/MediaBox");
        ASSERT_NE(at, wxNOT_FOUND) << "no sheet declared";
        const wxString declared = text.Mid(at).BeforeFirst(ps ? '\n' : ']');
        wxArrayString words = wxSplit(declared.AfterFirst(ps ? ':' : '['), ' ');
        words.erase(std::remove(words.begin(), words.end(), wxString()), words.end());
        double width = 0, height = 0;
        const std::size_t first = ps ? 1 : 2;
        ASSERT_GT(words.size(), first + 1) << declared;
        ASSERT_TRUE(words[first].ToCDouble(&width) && words[first + 1].ToCDouble(&height)) << declared;
        EXPECT_NEAR(c.width, width, 0.5) << declared;
        EXPECT_NEAR(c.height, height, 0.5) << declared;
        // The sheet a reader of PostScript takes, the page's own size: a paper of whole points is
        // rendered at 300 dots per inch on exactly its dots.
        if (ps && c.width == std::floor(c.width) && c.height == std::floor(c.height)) {
            const std::vector<wxImage> pages = RenderedPages(file, work);
            ASSERT_EQ(1u, pages.size());
            EXPECT_EQ(int(c.width * 300 / 72), pages[0].GetWidth()) << "dots across the sheet the page sets";
            EXPECT_EQ(int(c.height * 300 / 72), pages[0].GetHeight()) << "dots down the sheet the page sets";
            // The map at half its size, 750 x 500 dots, from the sheet's corner.
            const wxImage& page = pages[0];
            ASSERT_GT(page.GetHeight(), 510);
            EXPECT_NE(kWhite, At(page, 2, 1)) << "the map's first rows are not at the sheet's top";
            EXPECT_NE(kWhite, At(page, 2, 497)) << "the map's last rows";
            EXPECT_EQ(kWhite, At(page, 2, 503)) << "below the map";
        }
    }
}

// A scale typed into the layout, then another paper or orientation chosen through its Page Setup:
// the scale stays as typed (the page set-up measures the page again, it does not choose the
// scale), and the layout's page count is the number of pages the print then writes on that paper.
// Centred, the map is centred on the new page; else it stays at the offsets typed. The map is
// 1500 x 1000 pixels at 300 pixels per inch, printed at 300 dots per inch.
TEST_F(PrintWalk, PageSetupKeepsATypedScaleAndCountsThePagesThatPrint)
{
    struct Case {
        Layout layout;
        int pages;
    };
    const Case cases[] = {
        {{"180", wxPAPER_A4, "iso_a4"}, 2},                      // 2700 x 1800 on 2479 x 3507 dots
        {{"180", wxPAPER_A4, "iso_a4", true}, 1},                // across: 3507 x 2479
        {{"333", wxPAPER_LEGAL, "na_legal"}, 2},                 // 4995 x 3330 on 2545 x 4195
        {{"333", wxPAPER_LEGAL, "na_legal", true}, 4},           // across: 4195 x 2545
        {{"62.5", wxPAPER_LETTER, "na_letter", true, true}, 1},  // 937 x 625, centred across
        // 2000 pixels in: 3500 across of 3295 on Letter across
        {{"100", wxPAPER_LETTER, "na_letter", true, false, "2000"}, 2},
        // Tiles of 1800 x 1500 pixels, one on Letter; A6 keeps 1237 pixels across, to which the tile
        // is cut: two tiles across
        {{.scale = "100", .paper = wxPAPER_A6, .gtkPaper = "iso_a6", .tileWidth = "6", .tileHeight = "5"}, 2},
    };
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 3, 20);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    int k = 0;
    for (const Case& c : cases) {
        const Layout& l = c.layout;
        SCOPED_TRACE(wxString::Format("%s %% on paper %d%s%s", l.scale, int(l.paper), l.landscape ? " across" : "",
                                      l.centred ? ", centred" : "")
                         .ToStdString());
        // Each print starts from Letter upright at 100 %.
        PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
        const LaidOut out = LayOutAndPrint(frame, l, wxString::Format("setup%d", k++));
        EXPECT_EQ(1, out.setups);
        EXPECT_DOUBLE_EQ(TypedDoubleEitherPoint(l.scale), TypedDoubleEitherPoint(out.scale))
            << "the Scale field shows " << out.scale;
        EXPECT_NEAR(TypedDoubleEitherPoint(l.scale) / 100.0, view->GetPrintSettings().GetPrintScale(), 1e-9);
        EXPECT_EQ(l.paper, view->GetPrintSettings().GetPrintData().GetPaperId());
        if (!l.left.empty()) {
            EXPECT_DOUBLE_EQ(TypedDoubleEitherPoint(l.left), view->GetPrintSettings().GetXOffset()) << "the Left typed";
        }
        EXPECT_EQ(c.pages, int(out.pages.size()));
        EXPECT_EQ(wxString::Format("/ %d", int(out.pages.size())), out.count)
            << "the layout's count against the pages printed";
        if (!l.centred || out.pages.empty())
            continue;
        // Centred on the sheet the print wrote: as much white left of the map as right of it, above
        // as below (within the dot of rounding and the point the printer keeps less of the sheet).
        const wxImage& page = out.pages[0];
        ASSERT_GT(page.GetWidth(), page.GetHeight()) << "not printed across";
        const auto [left, top, right, bottom] = InkOf(page);
        ASSERT_GE(right, left) << "nothing printed";
        EXPECT_EQ(937, right - left + 1);
        EXPECT_NEAR(left, page.GetWidth() - 1 - right, 6) << "left " << left << ", right " << right;
        EXPECT_NEAR(top, page.GetHeight() - 1 - bottom, 6) << "top " << top << ", bottom " << bottom;
    }
}

// Seeded layouts: a scale of two decimals, offsets typed, a paper and orientation chosen through
// Page Setup, and some printed at another scale of the print dialog (which shrinks or grows each
// page on its sheet, not the layout). The page count the layout shows is the number of pages the
// print writes.
TEST_F(PrintWalk, TheLayoutsPageCountIsThePagesPrinted)
{
    struct Paper {
        wxPaperSize id;
        const char* gtk;
    };
    const Paper papers[] = {{wxPAPER_LETTER, "na_letter"}, {wxPAPER_A4, "iso_a4"}, {wxPAPER_LEGAL, "na_legal"},
                            {wxPAPER_A5, "iso_a5"}};
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = SeededMap(frame, 17, 20);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    std::mt19937 random(32);
    for (int k = 0; k < 8; ++k) {
        const Paper& paper = papers[random() % 4];
        const int percent = int(20 + random() % 380);
        const int hundredths = int(random() % 100);
        Layout l{wxString::Format("%d.%02d", percent, hundredths), paper.id, paper.gtk, random() % 2 == 1};
        // the last case centred
        l.centred = k == 7;
        if (!l.centred && random() % 3 != 0) {
            const int left = int(random() % 1500);
            const int top = int(random() % 1500);
            l.left = wxString::Format("%d", left);
            l.top = wxString::Format("%d", top);
        }
        const double sheetScales[] = {100.0, 50.0, 100.0, 130.0};
        l.sheetScale = sheetScales[k % 4];
        SCOPED_TRACE(wxString::Format("%s %% on %s%s, left %s, top %s%s, the print dialog at %g %%", l.scale,
                                      paper.gtk, l.landscape ? " across" : "", l.left, l.top,
                                      l.centred ? ", centred" : "", l.sheetScale)
                         .ToStdString());
        PrintToFileAt(view, 1.0, 0, 0, wxPAPER_LETTER, false, true);
        const LaidOut out = LayOutAndPrint(frame, l, wxString::Format("seeded%d", k));
        EXPECT_DOUBLE_EQ(TypedDoubleEitherPoint(l.scale), TypedDoubleEitherPoint(out.scale)) << out.scale;
        ASSERT_FALSE(out.pages.empty());
        EXPECT_EQ(wxString::Format("/ %d", int(out.pages.size())), out.count)
            << "the layout's count against the pages printed";
        if (l.sheetScale < 100.0) {
            // the print dialog's scale took: the first page drawn within that part of its sheet
            const wxImage& page = out.pages[0];
            const int w = int(page.GetWidth() * l.sheetScale / 100.0) + 2;
            const int h = int(page.GetHeight() * l.sheetScale / 100.0) + 2;
            long long inside = 0, outside = 0;
            for (int y = 0; y < page.GetHeight(); ++y)
                for (int x = 0; x < page.GetWidth(); ++x)
                    if (At(page, x, y) != kWhite)
                        ++(x < w && y < h ? inside : outside);
            EXPECT_GT(inside, 0);
            EXPECT_EQ(0, outside) << "dots beyond the scaled page";
        }
    }
}
} // namespace
