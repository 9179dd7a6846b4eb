// File > Print through the real frame: the print layout dialog, then the toolkit's print dialog
// answered as a user does (the file printer, "Print"), into a PDF whose pages are counted and
// looked at: a map of four coloured quadrants printed in 2 x 2 tiles shows quadrant k on page k.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/printdlg.h>
#include <wx/prntbase.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include "FrameDriving.h"
#include "PrintDialogAnswer.h"
#include "PrintedPages.h"
#include "PrintToFileOnly.h"
#include "dialogs/io/PrintLayoutDlg.h"
#include "frame/WindowPlacement.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "properties/PropertyEnums.h"
#include "view/MapPrintout.h"

namespace viewtest {
wxImage ReadScreen(const wxRect& rect);   // tests/view/ScreenPixels.cpp
}

namespace {

// A field of pdfinfo's report on the PDF ("Pages", "Page size"); empty while it cannot read it.
wxString PdfInfo(const wxString& pdf, const wxString& field)
{
    if (!wxFileExists(pdf))
        return wxString();
    wxArrayString out, err;
    if (wxExecute("pdfinfo \"" + pdf + "\"", out, err, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxString();
    for (const wxString& line : out)
        if (line.StartsWith(field + ":"))
            return line.Mid(field.length() + 1).Trim(false).Trim(true);
    return wxString();
}

using printpages::ShownPreview;

// Finds the toolkit's shown print dialog and presses a button in it by its key ("Print" Alt+P,
// "Preview" Alt+V), again while it stays open, for at most about a minute; the test ends it once
// the print is done.

long AnswerPrintDialog(const char* key = "alt+p")
{
    const wxString script =
        wxString("for i in $(seq 120); do "
                 "w=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -1); "
                 "if [ -n \"$w\" ]; then xdotool windowfocus \"$w\" 2>/dev/null; sleep 0.4; "
                 "xdotool key --clearmodifiers ") +
        key + "; sleep 1.5; else sleep 0.5; fi; done";
    return wxExecute(wxString("sh -c \"") + script + "\"", wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
}

class PrintFrameTest : public MapFrameFixture
{
protected:
    static constexpr Gdiplus::ARGB kColors[4] = {0xFFC02020, 0xFF20A020, 0xFF2040C0, 0xFFC0A000};

    // On the preview canvas, the widest row of the first quadrant's red and the sheet's width on
    // that row (its red and white), read again until the canvas has painted its page.
    static std::pair<int, int> WidestRedOnSheet(wxWindow* canvas)
    {
        wxImage seen;
        const auto near = [&](int x, int y, Gdiplus::ARGB c) {
            return std::abs(seen.GetRed(x, y) - int(c >> 16 & 0xFF)) <= 8 &&
                   std::abs(seen.GetGreen(x, y) - int(c >> 8 & 0xFF)) <= 8 &&
                   std::abs(seen.GetBlue(x, y) - int(c & 0xFF)) <= 8;
        };
        int widestRed = 0, sheet = 0;
        PumpUntil([&] {
            seen = viewtest::ReadScreen(wxRect(canvas->GetScreenPosition(), canvas->GetClientSize()));
            widestRed = sheet = 0;
            for (int y = 0; seen.IsOk() && y < seen.GetHeight(); ++y) {
                int red = 0, white = 0;
                for (int x = 0; x < seen.GetWidth(); ++x) {
                    red += near(x, y, kColors[0]) ? 1 : 0;
                    white += near(x, y, 0xFFFFFFFF) ? 1 : 0;
                }
                if (red > widestRed) {
                    widestRed = red;
                    sheet = red + white;
                }
            }
            return widestRed > 10;
        });
        return {widestRed, sheet};
    }

    void AddQuadrant(CVizOdirazaDoc* doc, Gdiplus::RectF rect, Gdiplus::ARGB color)
    {
        CLandmassItem* land = landtest::NewFilledRectLandmass(rect, color);
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(land);
    }

    // The file printer on this paper at low quality in the view's print settings, the rest of
    // them kept.
    static void PrintToFileOn(CVLTView* view, wxPaperSize paper, CPrintSettings settings, bool saved)
    {
        wxPrintData data;
        data.SetPrinterName("Print to File");
        data.SetPaperId(paper);
        data.SetQuality(wxPRINT_QUALITY_LOW);
        settings.SetPrintData(data);
        if (saved)
            settings.SetSettingsSaved(true);
        view->SetPrintSettings(settings);
    }

    // A 1000-pixel map at 300 pixels per inch of four coloured quadrants (kColors, row by row),
    // laid out for the file printer on A4 in 500-pixel tiles: four pages, quadrant k on page k.
    CVLTView* QuadrantsInTiles(CMainFrameWx* frame)
    {
        CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 1000);
        auto* view = doc != nullptr ? dynamic_cast<CVLTView*>(doc->GetFirstView()) : nullptr;
        if (view == nullptr)
            return nullptr;
        doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 300.0;
        for (int k = 0; k < 4; ++k)
            AddQuadrant(doc, Gdiplus::RectF(float(k % 2 * 500), float(k / 2 * 500), 500, 500), kColors[k]);

        CPrintSettings settings = view->GetPrintSettings();
        settings.SetShowTiling(true);
        settings.SetTilingWidth(500);
        settings.SetTilingHeight(500);
        settings.SetPrintLayers(kLayerLandmass);
        PrintToFileOn(view, wxPAPER_A4, settings, true);
        return view;
    }

    // Presses "Print" in the print layout dialog once it shows and lets the toolkit's print
    // dialog show for real; other dialogs (message boxes) are answered OK.
    DialogScript LayoutThenPrintDialog()
    {
        return DialogScript([this](wxDialog* dialog) {
            if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
                m_layoutShown = true;
                layout->CallAfter([layout] {
                    PumpUntil([layout] { return layout->IsShownOnScreen(); });
                    MaybeScreenshot("print-layout-of-a-map");
                    wxCommandEvent print(wxEVT_BUTTON, 9027);
                    print.SetEventObject(layout->FindWindow(9027));
                    layout->GetEventHandler()->ProcessEvent(print);
                });
                return int(wxID_NONE);
            }
            if (dynamic_cast<wxPrintDialogBase*>(dialog) != nullptr) {
                m_printDialogShown = true;
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
    }

    bool m_layoutShown = false, m_printDialogShown = false;
};

TEST_F(PrintFrameTest, TiledQuadrantsPrintOnePerPageIntoAPdf)
{
    PrintToFileOnly printing;
    // The file printer writes output.pdf into the working folder when HOME has no Documents folder.
    const wxString work = m_folder + "/work";
    wxFileName::Mkdir(work);
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(work));

    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    const Gdiplus::ARGB* colors = kColors;
    DialogScript script = LayoutThenPrintDialog();
    const long answering = AnswerPrintDialog();
    ASSERT_GT(answering, 0);
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    const wxString pdf = work + "/output.pdf";
    const bool printed = PumpUntil([&] { return PdfInfo(pdf, "Pages") == "4"; }, 60000);
    wxKill(answering, wxSIGTERM, nullptr, wxKILL_CHILDREN);
    wxSetWorkingDirectory(before);
    EXPECT_TRUE(m_layoutShown);
    EXPECT_TRUE(m_printDialogShown);
    ASSERT_TRUE(printed) << "pages: " << PdfInfo(pdf, "Pages");
    EXPECT_TRUE(PdfInfo(pdf, "Page size").EndsWith("(A4)")) << PdfInfo(pdf, "Page size");

    // The layout dialog's settings went back to the view.
    EXPECT_TRUE(view->GetPrintSettings().GetSettingsSaved());
    EXPECT_TRUE(view->GetPrintSettings().GetShowTiling());
    // shown as 1.67 inches, the 500-pixel tile is still 500 pixels
    EXPECT_EQ(500, view->GetPrintSettings().GetTilingWidth());

    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString pages = m_folder + "/page";
    ASSERT_EQ(0, wxExecute("pdftoppm -r 300 -png \"" + pdf + "\" \"" + pages + "\"", wxEXEC_SYNC));
    for (int k = 0; k < 4; ++k) {
        const wxString name = wxString::Format("%s-%d.png", pages, k + 1);
        wxImage page(name);
        ASSERT_TRUE(page.IsOk()) << name;
        // A4 at 300 dots per inch, give or take the rounding of its 595.28 x 841.89 points
        EXPECT_NEAR(2480, page.GetWidth(), 1);
        EXPECT_NEAR(3508, page.GetHeight(), 1);
        // The 500-pixel tile prints 500 dots wide at the drawing area's corner, inside whatever
        // margin the printer keeps; the rest of the sheet stays white.
        const unsigned want = colors[k] & 0xFFFFFF;
        const wxColour got(page.GetRed(300, 300), page.GetGreen(300, 300), page.GetBlue(300, 300));
        const unsigned rgb = unsigned(got.Red()) << 16 | unsigned(got.Green()) << 8 | got.Blue();
        EXPECT_NEAR(int(want >> 16), got.Red(), 8) << "page " << k + 1 << std::hex << " " << rgb;
        EXPECT_NEAR(int(want >> 8 & 0xFF), got.Green(), 8) << "page " << k + 1 << std::hex << " " << rgb;
        EXPECT_NEAR(int(want & 0xFF), got.Blue(), 8) << "page " << k + 1 << std::hex << " " << rgb;
        EXPECT_EQ(255, page.GetRed(1500, 2000)) << "page " << k + 1;
        EXPECT_EQ(255, page.GetBlue(1500, 2000)) << "page " << k + 1;
    }
}

// "Preview" in the toolkit's print dialog shows the pages in the program's own preview window:
// the view's printout with all four tiles, the first page carrying the first quadrant's colour,
// and no message; the toolkit's external previewer is not used (none is installed here).
TEST_F(PrintFrameTest, PreviewInThePrintDialogShowsThePagesInAPreviewWindow)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    DialogScript script = LayoutThenPrintDialog();
    const long answering = AnswerPrintDialog("alt+v");
    ASSERT_GT(answering, 0);
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    wxPreviewFrame* shown = ShownPreview();
    wxKill(answering, wxSIGTERM, nullptr, wxKILL_CHILDREN);
    EXPECT_TRUE(m_layoutShown);
    EXPECT_TRUE(m_printDialogShown);
    EXPECT_TRUE(script.messages.empty()) << script.messages.front();
    ASSERT_NE(shown, nullptr) << "no preview window after Preview";
    MaybeScreenshot("print-preview-window");

    wxPrintPreviewBase* preview = shown->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    auto* printout = dynamic_cast<CPrintoutVLT*>(preview->GetPrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_EQ(view, printout->GetView());
    EXPECT_EQ(4, preview->GetMaxPage());
    EXPECT_EQ(1, preview->GetCurrentPage());

    // The canvas shows page 1 as it prints: the first quadrant's 500-dot tile on the A4 sheet of
    // 2480 dots across (300 dots per inch), so about a fifth of the sheet's width is red.
    wxWindow* canvas = preview->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const auto [widestRed, sheet] = WidestRedOnSheet(canvas);
    ASSERT_GT(widestRed, 10) << "the first page's quadrant is not on the preview canvas";
    EXPECT_NEAR(500.0 / 2480.0, double(widestRed) / sheet, 0.02) << widestRed << " red of " << sheet;
    shown->Close(true);
    PumpFor(300);
}

// The scale typed on the print dialog's Page Setup tab shrinks every printed page about its corner:
// "Preview" shows the pages so. At 50 % page 1's 500-dot tile takes a tenth of the Letter sheet's
// 2550 dots across, not a fifth, as the toolkit scales the printed pages.
TEST_F(PrintFrameTest, ThePreviewShowsThePagesAtThePrintDialogsScale)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    DialogScript script = LayoutThenPrintDialog();
    PrintDialogAnswer answer("na_letter", false, PrintDialogAnswer::kPreview);
    answer.sheetScale = 50.0;
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    wxPreviewFrame* shown = ShownPreview();
    ASSERT_NE(shown, nullptr) << "no preview window after Preview";
    EXPECT_TRUE(answer.answered);
    wxPrintPreviewBase* preview = shown->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(4, preview->GetMaxPage());
    wxWindow* canvas = preview->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    const auto [widestRed, sheet] = WidestRedOnSheet(canvas);
    ASSERT_GT(widestRed, 10) << "the first page's quadrant is not on the preview canvas";
    EXPECT_NEAR(250.0 / 2550.0, double(widestRed) / sheet, 0.015) << widestRed << " red of " << sheet;
    shown->Close(true);
    PumpFor(300);
}

// A page set-up chosen in the toolkit's print dialog (A5, landscape) is what "Preview" then shows,
// and it is the set-up the next print starts from.
TEST_F(PrintFrameTest, PrintDialogPageSetupReachesThePreviewAndTheNextPrint)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    {
        DialogScript script = LayoutThenPrintDialog();
        PrintDialogAnswer answer("iso_a5", true, PrintDialogAnswer::kPreview);
        wxCommandEvent print(wxEVT_MENU, 8020);
        print.SetEventObject(frame);
        frame->GetEventHandler()->AddPendingEvent(print);
        wxPreviewFrame* shown = ShownPreview();
        EXPECT_TRUE(answer.answered);
        ASSERT_NE(shown, nullptr) << "no preview window after Preview";
        MaybeScreenshot("print-preview-a5-landscape");
        wxPrintPreviewBase* preview = shown->GetControlBar()->GetPrintPreview();
        ASSERT_NE(preview, nullptr);
        int w = 0, h = 0;
        preview->GetPrintout()->GetPageSizeMM(&w, &h);
        EXPECT_EQ(210, w);
        EXPECT_EQ(148, h);
        EXPECT_EQ(wxLANDSCAPE, preview->GetPrintDialogData().GetPrintData().GetOrientation());
        shown->Close(true);
        PumpFor(300);
    }
    EXPECT_EQ(wxPAPER_A5, view->GetPrintSettings().GetPrintData().GetPaperId());
    EXPECT_EQ(wxLANDSCAPE, view->GetPrintSettings().GetPrintData().GetOrientation());
}

// The preview window opens over the main frame, centred on its area below the menu bar, as the
// program's other windows do: a window manager keeps the place it is shown at, and the screen's
// corner puts it over the menus.
TEST_F(PrintFrameTest, ThePreviewOpensCentredOverTheMainFrame)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    DialogScript script = LayoutThenPrintDialog();
    PrintDialogAnswer answer("iso_a4", false, PrintDialogAnswer::kPreview);
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    wxPreviewFrame* shown = ShownPreview();
    ASSERT_NE(shown, nullptr) << "no preview window after Preview";
    const wxRect area = FramePlacementArea(frame);
    ASSERT_FALSE(area.IsEmpty());
    const wxRect at = shown->GetRect();
    EXPECT_EQ(PlaceInArea(area, at.GetSize(), wxDefaultPosition), at.GetTopLeft())
        << "preview at " << at.x << "," << at.y << " " << at.width << "x" << at.height << ", frame area "
        << area.x << "," << area.y << " " << area.width << "x" << area.height;
    shown->Close(true);
    PumpFor(300);
}

// "Print" after the same set-up writes A5 landscape pages with the map's tiles on them, and the
// next print starts from that set-up. The file printer writes into a folder of its own, with no
// file of that name yet: one already there would be met by the toolkit's "replace it?" question.
TEST_F(PrintFrameTest, PrintDialogPageSetupReachesThePrintedPagesAndTheNextPrint)
{
    PrintToFileOnly printing;
    const wxString work = m_folder + "/work-a5";
    wxFileName::Mkdir(work);
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(work));
    const wxString pdf = work + "/output.pdf";
    ASSERT_FALSE(wxFileExists(pdf));

    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    bool printed = false;
    {
        DialogScript script = LayoutThenPrintDialog();
        PrintDialogAnswer answer("iso_a5", true, PrintDialogAnswer::kPrint);
        wxCommandEvent print(wxEVT_MENU, 8020);
        print.SetEventObject(frame);
        frame->GetEventHandler()->AddPendingEvent(print);
        printed = PumpUntil([&] { return PdfInfo(pdf, "Pages") == "4"; }, 60000);
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(script.messages.empty()) << script.messages.front();
    }
    wxSetWorkingDirectory(before);
    EXPECT_TRUE(m_printDialogShown);
    ASSERT_TRUE(printed) << "pages: " << PdfInfo(pdf, "Pages");
    // A5 across: 595.28 x 419.53 points
    double w = 0.0, h = 0.0;
    const wxString size = PdfInfo(pdf, "Page size");
    ASSERT_EQ(2, sscanf(size.utf8_str(), "%lf x %lf", &w, &h)) << size;
    EXPECT_NEAR(595.28, w, 0.5) << size;
    EXPECT_NEAR(419.53, h, 0.5) << size;

    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString pages = m_folder + "/a5page";
    ASSERT_EQ(0, wxExecute("pdftoppm -r 300 -png \"" + pdf + "\" \"" + pages + "\"", wxEXEC_SYNC));
    for (int k = 0; k < 4; ++k) {
        const wxString name = wxString::Format("%s-%d.png", pages, k + 1);
        wxImage page(name);
        ASSERT_TRUE(page.IsOk()) << name;
        EXPECT_NEAR(2480, page.GetWidth(), 1) << name;
        EXPECT_NEAR(1748, page.GetHeight(), 1) << name;
        // The 500-dot tile at the sheet's corner, as the layout placed it (no offset): as far in
        // across as down, as on an upright sheet; white beyond it.
        const unsigned want = kColors[k] & 0xFFFFFF;
        for (const wxPoint at : {wxPoint(300, 300), wxPoint(6, 250), wxPoint(250, 6), wxPoint(490, 490)}) {
            EXPECT_NEAR(int(want >> 16), page.GetRed(at.x, at.y), 8) << "page " << k + 1 << " at " << at.x << "," << at.y;
            EXPECT_NEAR(int(want >> 8 & 0xFF), page.GetGreen(at.x, at.y), 8) << "page " << k + 1 << " at " << at.x << "," << at.y;
            EXPECT_NEAR(int(want & 0xFF), page.GetBlue(at.x, at.y), 8) << "page " << k + 1 << " at " << at.x << "," << at.y;
        }
        for (const wxPoint at : {wxPoint(1500, 1200), wxPoint(530, 250), wxPoint(250, 530)}) {
            EXPECT_EQ(255, page.GetRed(at.x, at.y)) << "page " << k + 1 << " at " << at.x << "," << at.y;
            EXPECT_EQ(255, page.GetBlue(at.x, at.y)) << "page " << k + 1 << " at " << at.x << "," << at.y;
        }
    }

    EXPECT_EQ(wxPAPER_A5, view->GetPrintSettings().GetPrintData().GetPaperId());
    EXPECT_EQ(wxLANDSCAPE, view->GetPrintSettings().GetPrintData().GetOrientation());
}

// Pages typed into the print dialog's "Pages:" field print those pages of the map's four tiles,
// also a range that does not begin at the first page (pages 2 and 3 wrote no file at all).
TEST_F(PrintFrameTest, APageRangeOfThePrintDialogPrintsThosePages)
{
    struct Case {
        int from, to;
    };
    const Case cases[] = {{2, 3}, {4, 4}, {1, 2}};
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxString before = wxGetCwd();
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("pages %d-%d", c.from, c.to).ToStdString());
        const int count = c.to - c.from + 1;
        const wxString work = wxString::Format("%s/range%d-%d", m_folder, c.from, c.to);
        wxFileName::Mkdir(work);
        ASSERT_TRUE(wxSetWorkingDirectory(work));
        const wxString pdf = work + "/output.pdf";
        // A set-up of its own: the last print's would write into the last folder.
        PrintToFileOn(view, wxPAPER_A4, view->GetPrintSettings(), false);
        bool printed = false;
        {
            DialogScript script = LayoutThenPrintDialog();
            PrintDialogAnswer answer("iso_a4", false, PrintDialogAnswer::kPrint);
            answer.pagesFrom = c.from;
            answer.pagesTo = c.to;
            wxCommandEvent print(wxEVT_MENU, 8020);
            print.SetEventObject(frame);
            frame->GetEventHandler()->AddPendingEvent(print);
            printed = PumpUntil([&] { return answer.answered && wxFileExists(pdf) && !PdfInfo(pdf, "Pages").empty(); },
                                20000);
            PumpFor(500);
            EXPECT_TRUE(answer.answered);
        }
        wxSetWorkingDirectory(before);
        ASSERT_TRUE(printed) << "no PDF written";
        ASSERT_EQ(wxString::Format("%d", count), PdfInfo(pdf, "Pages"));
        const wxString pages = work + "/page";
        ASSERT_EQ(0, wxExecute("pdftoppm -r 300 -png \"" + pdf + "\" \"" + pages + "\"", wxEXEC_SYNC));
        for (int k = 0; k < count; ++k) {
            const wxString name = wxString::Format("%s-%d.png", pages, k + 1);
            wxImage page(name);
            ASSERT_TRUE(page.IsOk()) << name;
            // printed page k + 1 carries tile from + k
            const unsigned want = kColors[c.from - 1 + k] & 0xFFFFFF;
            EXPECT_NEAR(int(want >> 16), page.GetRed(300, 300), 8) << name;
            EXPECT_NEAR(int(want >> 8 & 0xFF), page.GetGreen(300, 300), 8) << name;
            EXPECT_NEAR(int(want & 0xFF), page.GetBlue(300, 300), 8) << name;
        }
    }
}

// A page range of several parts typed into the print dialog ("1,3", "1-2,4") prints every page of
// every part, in the order typed, each once, and no other page: each printed page is the same,
// dot for dot, as that page printed alone. Only the first part used to print; a part past the
// map's four pages prints nothing (not its last page again).
TEST_F(PrintFrameTest, APageRangeOfSeveralPartsPrintsEveryListedPage)
{
    using Parts = std::vector<std::pair<int, int>>;
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    int run = 0;
    // File > Print with the parts typed into the dialog: the PDF's pages, rendered at 300 dots
    // per inch (none when nothing was printed).
    const auto printParts = [&](const Parts& parts) {
        std::vector<wxImage> pages;
        const wxString work = wxString::Format("%s/parts%d", m_folder, run++);
        wxFileName::Mkdir(work);
        const wxString before = wxGetCwd();
        if (!wxSetWorkingDirectory(work)) {
            ADD_FAILURE() << "cannot work in " << work;
            return pages;
        }
        const wxString pdf = work + "/output.pdf";
        // A set-up of its own: the last print's would write into the last folder.
        PrintToFileOn(view, wxPAPER_A4, view->GetPrintSettings(), false);
        {
            DialogScript script = LayoutThenPrintDialog();
            PrintDialogAnswer answer("iso_a4", false, PrintDialogAnswer::kPrint);
            answer.pageParts = parts;
            wxCommandEvent print(wxEVT_MENU, 8020);
            print.SetEventObject(frame);
            frame->GetEventHandler()->AddPendingEvent(print);
            PumpUntil([&] { return answer.answered && wxFileExists(pdf) && !PdfInfo(pdf, "Pages").empty(); }, 20000);
            PumpFor(500);
            EXPECT_TRUE(answer.answered);
        }
        wxSetWorkingDirectory(before);
        long count = 0;
        if (!PdfInfo(pdf, "Pages").ToLong(&count) || count == 0)
            return pages;
        if (wxExecute("pdftoppm -r 300 -png \"" + pdf + "\" \"" + work + "/page\"", wxEXEC_SYNC) != 0) {
            ADD_FAILURE() << "cannot render " << pdf;
            return pages;
        }
        for (int p = 1; p <= count; ++p) {
            wxString name = wxString::Format("%s/page-%d.png", work, p);
            if (!wxFileExists(name))
                name = wxString::Format("%s/page-%02d.png", work, p);
            pages.emplace_back(name);
            EXPECT_TRUE(pages.back().IsOk()) << name;
        }
        return pages;
    };

    // The oracle: each page printed alone.
    std::vector<wxImage> alone;
    for (int k = 1; k <= 4; ++k) {
        std::vector<wxImage> one = printParts({{k, k}});
        ASSERT_EQ(1u, one.size()) << "page " << k << " alone";
        alone.push_back(one.front());
    }

    struct Case {
        const char* typed;
        Parts parts;
        std::vector<int> printed;  // from 1, in the order printed
    };
    const Case cases[] = {
        {"1,3", {{1, 1}, {3, 3}}, {1, 3}},
        {"1-2,4", {{1, 2}, {4, 4}}, {1, 2, 4}},
        {"2,4", {{2, 2}, {4, 4}}, {2, 4}},
        {"2-3,1", {{2, 3}, {1, 1}}, {2, 3, 1}},
        {"1,3-9", {{1, 1}, {3, 9}}, {1, 3, 4}},
        {"1,6", {{1, 1}, {6, 6}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<wxImage> pages = printParts(c.parts);
        EXPECT_EQ(c.printed.size(), pages.size()) << "pages printed";
        if (pages.size() != c.printed.size())
            continue;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const wxImage& page = pages[i];
            const wxImage& want = alone[c.printed[i] - 1];
            SCOPED_TRACE(testing::Message() << "printed page " << i + 1 << ", map page " << c.printed[i]);
            ASSERT_EQ(want.GetSize(), page.GetSize());
            long long differ = 0;
            const unsigned char* a = page.GetData();
            const unsigned char* b = want.GetData();
            for (std::size_t q = 0; q < std::size_t(page.GetWidth()) * page.GetHeight() * 3; q += 3)
                differ += std::abs(a[q] - b[q]) > 8 || std::abs(a[q + 1] - b[q + 1]) > 8 || std::abs(a[q + 2] - b[q + 2]) > 8;
            EXPECT_EQ(0, differ) << "dots unlike that page printed alone";
        }
    }
}

// A map 3 pixels wider than the printer keeps of a Letter page (2545 of its 2550 dots at 300 dots
// per inch, one map pixel a dot) prints on two pages, the second a strip 3 dots wide. "Preview" in
// the print dialog shows those two pages, as the layout dialog counted them.
TEST_F(PrintFrameTest, ThePreviewShowsThePagesThatPrint)
{
    PrintToFileOnly printing;
    const wxString work = m_folder + "/work-strip";
    wxFileName::Mkdir(work);
    const wxString before = wxGetCwd();
    const wxString pdf = work + "/output.pdf";
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 2548, 1000);
    auto* view = doc != nullptr ? dynamic_cast<CVLTView*>(doc->GetFirstView()) : nullptr;
    ASSERT_NE(view, nullptr);
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 300.0;
    AddQuadrant(doc, Gdiplus::RectF(0, 0, 2548, 1000), kColors[0]);
    CPrintSettings settings = view->GetPrintSettings();
    settings.SetPrintLayers(kLayerLandmass);
    PrintToFileOn(view, wxPAPER_LETTER, settings, true);

    ASSERT_TRUE(wxSetWorkingDirectory(work));
    {
        DialogScript script = LayoutThenPrintDialog();
        PrintDialogAnswer answer("na_letter", false, PrintDialogAnswer::kPrint);
        wxCommandEvent print(wxEVT_MENU, 8020);
        print.SetEventObject(frame);
        frame->GetEventHandler()->AddPendingEvent(print);
        PumpUntil([&] { return !PdfInfo(pdf, "Pages").empty(); }, 60000);
        EXPECT_TRUE(answer.answered);
    }
    wxSetWorkingDirectory(before);
    ASSERT_EQ("2", PdfInfo(pdf, "Pages"));

    DialogScript script = LayoutThenPrintDialog();
    PrintDialogAnswer answer("na_letter", false, PrintDialogAnswer::kPreview);
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(print);
    wxPreviewFrame* shown = ShownPreview();
    ASSERT_NE(shown, nullptr) << "no preview window after Preview";
    wxPrintPreviewBase* preview = shown->GetControlBar()->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(2, preview->GetMaxPage()) << "the preview's pages are not the printed ones";
    auto* printout = dynamic_cast<CPrintoutVLT*>(preview->GetPrintout());
    ASSERT_NE(printout, nullptr);
    EXPECT_EQ(2, printout->GetPageCount());
    shown->Close(true);
    PumpFor(300);
}

} // namespace

// A print to a file that cannot be written (the file printer writing into /proc, its working
// folder) prints nothing, and the user is told so: the print does not end as if it had been done.
TEST_F(PrintFrameTest, APrintThatCannotBeWrittenIsReported)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVLTView* view = QuadrantsInTiles(frame);
    ASSERT_NE(view, nullptr);
    DialogScript script = LayoutThenPrintDialog();
    PrintDialogAnswer answer("iso_a4", false, PrintDialogAnswer::kPrint);
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory("/proc"));
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    // The command returns once the print has ended.
    frame->GetEventHandler()->ProcessEvent(print);
    wxSetWorkingDirectory(before);
    PumpFor(1000);
    EXPECT_TRUE(answer.answered);
    EXPECT_TRUE(m_printDialogShown);
    EXPECT_FALSE(wxFileExists("/proc/output.pdf"));
    ASSERT_EQ(1u, script.messages.size()) << "no message told the user that nothing was printed";
    EXPECT_TRUE(script.messages[0].Contains("could not be printed")) << script.messages[0];
}

namespace {

// File > Print on the map's view with its print settings; the printer the layout dialog's printer
// choice shows, the printer the toolkit's print dialog is handed after "Print" (it is cancelled),
// and the printer the view keeps for its next print.
struct PrintersSeen {
    std::string shown, handed, kept;
    bool printDialog = false;
};

PrintersSeen PrintThroughTheLayout(CMainFrameWx* frame, CVLTView* view, const CPrintSettings& settings)
{
    view->SetPrintSettings(settings);
    PrintersSeen seen;
    DialogScript script([&](wxDialog* dialog) {
        if (auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog)) {
            layout->CallAfter([layout, &seen] {
                PumpUntil([layout] { return layout->IsShownOnScreen(); });
                if (auto* printers = dynamic_cast<wxChoice*>(layout->FindWindow(9007)))
                    seen.shown = printers->GetStringSelection().ToStdString();
                wxCommandEvent print(wxEVT_BUTTON, 9027);
                print.SetEventObject(layout->FindWindow(9027));
                layout->GetEventHandler()->ProcessEvent(print);
            });
            return int(wxID_NONE);
        }
        if (auto* printDialog = dynamic_cast<wxPrintDialogBase*>(dialog)) {
            seen.printDialog = true;
            seen.handed = printDialog->GetPrintDialogData().GetPrintData().GetPrinterName().ToStdString();
            return int(wxID_CANCEL);
        }
        return int(wxID_OK);
    });
    wxCommandEvent print(wxEVT_MENU, 8020);
    print.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(print);
    PumpFor(200);
    seen.kept = view->GetPrintSettings().GetPrintData().GetPrinterName().ToStdString();
    return seen;
}

} // namespace

// Print settings naming a printer that is not installed (kept from an earlier print), and
// settings never chosen (the default printer's, which may name none): the layout dialog shows
// the fallback printer, and that is the printer the print dialog is handed and the view keeps.
TEST_F(PrintFrameTest, TheFallbackPrinterShownIsThePrinterPrintedToAndKept)
{
    PrintToFileOnly printing;
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 800);
    auto* view = doc != nullptr ? dynamic_cast<CVLTView*>(doc->GetFirstView()) : nullptr;
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        wxString printer;
        bool saved;
    };
    for (const Case& c : {Case{"a printer no longer installed", "Gone Printer", true}, Case{"never chosen", "", false}}) {
        CPrintSettings settings = view->GetPrintSettings();
        wxPrintData data;
        data.SetPrinterName(c.printer);
        data.SetPaperId(wxPAPER_A4);
        settings.SetPrintData(data);
        settings.SetSettingsSaved(c.saved);
        const PrintersSeen seen = PrintThroughTheLayout(frame, view, settings);
        ASSERT_TRUE(seen.printDialog) << c.what << ": no print dialog after Print";
        EXPECT_EQ(seen.shown, "Print to File") << c.what;
        EXPECT_EQ(seen.handed, seen.shown) << c.what << ": the print dialog is handed another printer than shown";
        EXPECT_EQ(seen.kept, seen.shown) << c.what << ": the view keeps another printer than shown";
        // the next layout starts from the printer kept
        EXPECT_EQ(PrintThroughTheLayout(frame, view, view->GetPrintSettings()).shown, seen.shown) << c.what;
    }
}
