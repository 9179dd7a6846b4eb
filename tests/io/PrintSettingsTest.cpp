// The print settings record, the page grid the printout and the layout dialog count with, and the
// printer page read from a printer set-up.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <wx/paper.h>
#include "io/PrintSettings.h"

namespace {

TEST(PrintSettings, FreshRecordPrintsEverythingOnceAtFullSize)
{
    const CPrintSettings s;
    EXPECT_FALSE(s.GetSettingsSaved());
    EXPECT_EQ(~uint64_t(0), s.GetPrintLayers());
    EXPECT_TRUE(s.GetExportChildren());
    EXPECT_EQ(1.0, s.GetPrintScale());
    EXPECT_EQ(0.0, s.GetXOffset());
    EXPECT_EQ(0.0, s.GetYOffset());
    EXPECT_FALSE(s.GetShowTiling());
    EXPECT_EQ(1500, s.GetTilingWidth());
    EXPECT_EQ(1500, s.GetTilingHeight());
}

TEST(PrintSettings, SettersStoreWhatTheyAreGivenAndCopiesAreIndependent)
{
    CPrintSettings s;
    s.SetPrintScale(0.0);
    s.SetXOffset(-250.5);
    s.SetYOffset(-1.0);
    s.SetTilingWidth(0);
    s.SetTilingHeight(-3);
    s.SetPrintLayers(0x5);
    s.SetExportChildren(false);
    s.SetShowTiling(true);
    s.SetSettingsSaved(true);
    wxPrintData data;
    data.SetPrinterName("Plotter");
    data.SetPaperId(wxPAPER_A3);
    s.SetPrintData(data);
    EXPECT_EQ(0.0, s.GetPrintScale());
    EXPECT_EQ(-250.5, s.GetXOffset());
    EXPECT_EQ(-1.0, s.GetYOffset());
    EXPECT_EQ(0, s.GetTilingWidth());
    EXPECT_EQ(-3, s.GetTilingHeight());
    EXPECT_EQ(0x5u, s.GetPrintLayers());
    EXPECT_FALSE(s.GetExportChildren());
    EXPECT_TRUE(s.GetShowTiling());
    EXPECT_TRUE(s.GetSettingsSaved());

    CPrintSettings copy = s;
    copy.SetPrintScale(2.0);
    wxPrintData other = copy.GetPrintData();
    other.SetPrinterName("Other");
    other.SetPaperId(wxPAPER_A5);
    copy.SetPrintData(other);
    // the getter hands out a copy too
    copy.GetPrintData().SetOrientation(wxLANDSCAPE);
    EXPECT_EQ(0.0, s.GetPrintScale());
    EXPECT_EQ("Plotter", s.GetPrintData().GetPrinterName());
    EXPECT_EQ(wxPAPER_A3, s.GetPrintData().GetPaperId());
    EXPECT_EQ("Other", copy.GetPrintData().GetPrinterName());
    EXPECT_EQ(wxPORTRAIT, copy.GetPrintData().GetOrientation());
}

struct GridCase {
    const char* what;
    bool tiling;
    double scale;
    double sw, sh, xOffset, yOffset;
    int tileW, tileH;
    double resolution;
    int ppi, pageW, pageH;
    int columns, rows;
};

TEST(PrintPageGrid, CountsColumnsAndRows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GridCase cases[] = {
        {"tiles of a 3000 x 2000 map", true, 1, 3000, 2000, 0, 0, 1500, 1500, 300, 600, 4800, 6600, 2, 2},
        {"tiles of the half-size map", true, 0.5, 1500, 1000, 0, 0, 1500, 1500, 300, 600, 4800, 6600, 1, 1},
        {"offsets do not count with tiles", true, 1, 3000, 2000, 900, 900, 1500, 1500, 300, 600, 4800, 6600, 2, 2},
        {"a fraction of a tile takes a page", true, 1, 3000.5, 1500, 0, 0, 1500, 1500, 300, 600, 4800, 6600, 3, 1},
        // the page holds 2400 x 3300 of a tile
        {"tiles larger than the page are cut to it", true, 1, 3000, 4000, 0, 0, 3000, 5000, 300, 600, 4800, 6600,
         2, 2},
        {"map just fills the page", false, 1, 2400, 3300, 0, 0, 0, 0, 300, 600, 4800, 6600, 1, 1},
        // the 10 map pixels past the page are printed on a page of their own
        {"a little over", false, 1, 2410, 3300, 0, 0, 0, 0, 300, 600, 4800, 6600, 2, 1},
        {"more than that over", false, 1, 2420, 3300, 0, 0, 0, 0, 300, 600, 4800, 6600, 2, 1},
        {"the x offset counts", false, 1, 2400, 3300, 100, 0, 0, 0, 300, 600, 4800, 6600, 2, 1},
        {"the y offset counts", false, 1, 2400, 3300, 0, 100, 0, 0, 300, 600, 4800, 6600, 1, 2},
        {"printer resolution across and down", false, 1, 2400, 3300, 0, 0, 0, 0, 150, 600, 4800, 6600, 2, 2},
        {"map pushed off the page", false, 1, 2400, 3300, -5000, -9000, 0, 0, 300, 600, 4800, 6600, 1, 1},
        {"scale 0", false, 0, 0, 0, 0, 0, 0, 0, 300, 600, 4800, 6600, 1, 1},
        {"negative scale with tiles", true, -1, -3000, -2000, 0, 0, 1500, 1500, 300, 600, 4800, 6600, 1, 1},
        {"scale not a number", false, nan, nan, nan, 0, 0, 0, 0, 300, 600, 4800, 6600, 1, 1},
        {"tile width 0", true, 1, 3000, 2000, 0, 0, 0, 1500, 300, 600, 4800, 6600, 1, 1},
        {"tile height negative", true, 1, 3000, 2000, 0, 0, 1500, -1, 300, 600, 4800, 6600, 1, 1},
        {"map resolution 0", false, 1, 3000, 2000, 0, 0, 0, 0, 0, 600, 4800, 6600, 1, 1},
        {"no page", false, 1, 3000, 2000, 0, 0, 0, 0, 300, 600, 0, 0, 1, 1},
        {"no printer resolution", false, 1, 3000, 2000, 0, 0, 0, 0, 300, 0, 4800, 6600, 1, 1},
        {"an offset not a number counts as 0", false, 1, 3000, 2000, nan, 0, 0, 0, 300, 600, 4800, 6600, 2, 1},
        {"a huge map stays countable", true, 1, 1e12, 1e12, 0, 0, 100, 100, 300, 600, 4800, 6600,
         kMaxPrintPagesPerSide, kMaxPrintPagesPerSide},
    };
    for (const GridCase& c : cases) {
        CPrintSettings s;
        s.SetShowTiling(c.tiling);
        s.SetPrintScale(c.scale);
        s.SetXOffset(c.xOffset);
        s.SetYOffset(c.yOffset);
        s.SetTilingWidth(c.tileW);
        s.SetTilingHeight(c.tileH);
        const PrintPageGrid grid =
            CountPrintPages(s, c.sw, c.sh, c.resolution, wxSize(c.ppi, c.ppi), wxSize(c.pageW, c.pageH));
        EXPECT_EQ(c.columns, grid.columns) << c.what;
        EXPECT_EQ(c.rows, grid.rows) << c.what;
        EXPECT_EQ(c.columns * c.rows, grid.Count()) << c.what;
    }
}

// The printer's page as its pages are laid out: the page is kept where the whole map pixels it
// holds print within the sheet's whole points, and cut to the device pixels within them where
// they would print past (an inch-sized sheet, whose whole number of points is a hair short).
TEST(PrinterSheetPage, KeepsThePageWhereItsMapPixelsPrintWithinTheSheetsWholePoints)
{
    struct Case {
        const char* what;
        wxSize page;
        int ppi;
        double resolution;
        wxSize kept;
    };
    const Case cases[] = {
        // 850 x 1100 map pixels would print 612 x 792 points on a sheet that keeps 611 x 791
        {"Letter, 100 per inch", wxSize(2550, 3300), 300, 100, wxSize(2545, 3295)},
        {"Letter, one map pixel a dot", wxSize(2550, 3300), 300, 300, wxSize(2545, 3295)},
        {"Legal at 600 dots", wxSize(5100, 8400), 600, 300, wxSize(5091, 8391)},
        {"Letter across", wxSize(3300, 2550), 300, 300, wxSize(3295, 2545)},
        // 826 map pixels print 594.72 points of 595.28; 1169 print 841.68 of the 841 kept
        {"A4, 100 per inch", wxSize(2480, 3508), 300, 100, wxSize(2480, 3504)},
        // 595 x 841 map pixels print 2479 x 3504 dots, within 595 x 841 points
        {"A4, 72 per inch", wxSize(2480, 3508), 300, 72, wxSize(2480, 3508)},
        {"A4, one map pixel a dot", wxSize(2480, 3508), 300, 300, wxSize(2479, 3504)},
        {"no printer resolution", wxSize(2550, 3300), 0, 300, wxSize(2550, 3300)},
        {"no map resolution", wxSize(2550, 3300), 300, 0, wxSize(2550, 3300)},
        {"no page", wxSize(0, 0), 300, 300, wxSize(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, PrinterSheetPage(c.page, wxSize(c.ppi, c.ppi), c.resolution)) << c.what;
}

// A print preview's page (the paper's whole points, cut down, at the printer's resolution, as the
// toolkit's preview measures it) laid out as the printer lays out its page of the same paper.
TEST(PreviewSheetPage, IsThePrintersPageOfTheSamePaper)
{
    for (const wxPaperSize paper : {wxPAPER_A4, wxPAPER_A3, wxPAPER_LETTER, wxPAPER_LEGAL, wxPAPER_A5})
        for (const wxPrintOrientation orientation : {wxPORTRAIT, wxLANDSCAPE})
            for (const double resolution : {300.0, 100.0, 72.0}) {
                wxPrintData data;
                data.SetPaperId(paper);
                data.SetOrientation(orientation);
                data.SetQuality(wxPRINT_QUALITY_LOW);
                const PrinterPage printer = PrinterPageOf(data);
                wxSize points = wxThePrintPaperDatabase->FindPaperType(paper)->GetSizeDeviceUnits();
                if (orientation == wxLANDSCAPE)
                    points = wxSize(points.GetHeight(), points.GetWidth());
                const wxSize previewed(int(std::lround(points.GetWidth() * 300 / 72.0)),
                                       int(std::lround(points.GetHeight() * 300 / 72.0)));
                EXPECT_EQ(PrinterSheetPage(printer.size, printer.ppi, resolution),
                          PreviewSheetPage(previewed, printer.ppi, resolution))
                    << "paper " << int(paper) << (orientation == wxLANDSCAPE ? " across" : "") << " at "
                    << resolution;
            }
    // A page of no paper is laid out as it is.
    EXPECT_EQ(PrinterSheetPage(wxSize(1234, 2345), wxSize(300, 300), 300),
              PreviewSheetPage(wxSize(1234, 2345), wxSize(300, 300), 300));
}

TEST(PrinterPage, QualityGivesTheResolutionAndPaperThePage)
{
    struct Case {
        wxPrintQuality quality;
        wxPaperSize paper;
        wxPrintOrientation orientation;
        int dpi;
        wxSize page;
    };
    const Case cases[] = {
        {wxPRINT_QUALITY_HIGH, wxPAPER_LETTER, wxPORTRAIT, 1200, wxSize(10200, 13200)},
        {wxPRINT_QUALITY_MEDIUM, wxPAPER_LETTER, wxPORTRAIT, 600, wxSize(5100, 6600)},
        {wxPRINT_QUALITY_LOW, wxPAPER_A4, wxPORTRAIT, 300, wxSize(2480, 3508)},
        {wxPRINT_QUALITY_DRAFT, wxPAPER_A4, wxLANDSCAPE, 150, wxSize(1754, 1240)},
        {wxPrintQuality(72), wxPAPER_LETTER, wxPORTRAIT, 72, wxSize(612, 792)},
        // a quality the toolkit does not know prints at its normal resolution
        {wxPrintQuality(0), wxPAPER_LETTER, wxPORTRAIT, 600, wxSize(5100, 6600)},
        // no paper: Letter
        {wxPRINT_QUALITY_MEDIUM, wxPAPER_NONE, wxPORTRAIT, 600, wxSize(5100, 6600)},
    };
    for (const Case& c : cases) {
        wxPrintData data;
        data.SetQuality(c.quality);
        data.SetPaperId(c.paper);
        data.SetOrientation(c.orientation);
        const PrinterPage page = PrinterPageOf(data);
        EXPECT_EQ(wxSize(c.dpi, c.dpi), page.ppi) << c.quality << " " << c.paper;
        EXPECT_EQ(c.page, page.size) << c.quality << " " << c.paper;
        EXPECT_EQ(wxPoint(0, 0), page.origin);
    }
    // a paper of its own size (millimetres), without an id
    wxPrintData custom;
    custom.SetQuality(wxPRINT_QUALITY_MEDIUM);
    custom.SetPaperId(wxPAPER_NONE);
    custom.SetPaperSize(wxSize(254, 127));
    EXPECT_EQ(wxSize(6000, 3000), PrinterPageOf(custom).size);
}

} // namespace
