#pragma once
// CPrintSettings: how a map is printed: the layers, the children of unselected parents, the print
// scale, where the map stands on the page, the optional cutting into tiles of one page each, and
// the printer set-up. A plain value record held by the view for as long as the view lives (never
// stored); the setters check nothing, the print layout dialog keeps the values sensible.
// Beside it, the page arithmetic that the printout, the view's pages and the layout dialog share.
#include <cstdint>
#include <wx/cmndata.h>
#include <wx/gdicmn.h>

class CPrintSettings
{
public:
    CPrintSettings() = default;

    void SetSettingsSaved(bool value) { settingsSaved = value; }
    bool GetSettingsSaved() const { return settingsSaved; }
    void SetPrintLayers(uint64_t value) { printLayers = value; }
    uint64_t GetPrintLayers() const { return printLayers; }
    void SetExportChildren(bool value) { exportChildren = value; }
    bool GetExportChildren() const { return exportChildren; }
    void SetPrintScale(double value) { printScale = value; }
    double GetPrintScale() const { return printScale; }
    void SetXOffset(double value) { xOffset = value; }
    double GetXOffset() const { return xOffset; }
    void SetYOffset(double value) { yOffset = value; }
    double GetYOffset() const { return yOffset; }
    void SetShowTiling(bool value) { showTiling = value; }
    bool GetShowTiling() const { return showTiling; }
    void SetTilingWidth(int value) { tilingWidth = value; }
    int GetTilingWidth() const { return tilingWidth; }
    void SetTilingHeight(int value) { tilingHeight = value; }
    int GetTilingHeight() const { return tilingHeight; }
    void SetPrintData(const wxPrintData& value) { printData = value; }
    wxPrintData GetPrintData() const { return printData; }

private:
    bool settingsSaved = false;       // the print data were chosen by the user
    uint64_t printLayers = ~uint64_t(0);
    bool exportChildren = true;
    double printScale = 1.0;          // on the map's pixel size
    double xOffset = 0.0;             // map pixels from the drawing area's left edge
    double yOffset = 0.0;             // map pixels from its top edge
    bool showTiling = false;
    int tilingWidth = 1500;           // scaled map pixels
    int tilingHeight = 1500;
    wxPrintData printData;
};

// The pages of a print, laid out row by row: page i shows row i / columns, column i % columns.
struct PrintPageGrid {
    int columns = 1;
    int rows = 1;
    int Count() const { return columns * rows; }
};

// The most pages a print has across or down: a count beyond any printer's, small enough that the
// page count stays an int.
constexpr int kMaxPrintPagesPerSide = 10000;

// Counts the pages of a scaled map of scaledWidth by scaledHeight map pixels (the printout
// truncates the scaled size first, the layout dialog does not). With tiling each tile is a page;
// without, the map stands at the offset on the first row and column of pages and runs on over
// the pages that follow, each page taking the whole map pixels that fit on it
// (PrintPageMapPixels), until every map pixel has a page. A tile larger than the page is cut to
// the page's whole map pixels, so that no part of it falls off its page. No meaningful count (a scale, tile
// side, resolution, page or printer resolution that is not positive) gives one page; each side is
// at least 1 and at most kMaxPrintPagesPerSide.
PrintPageGrid CountPrintPages(const CPrintSettings& settings, double scaledWidth, double scaledHeight,
                              double resolution, wxSize ppi, wxSize pageSize);

// What page `page` (from 0, row by row) prints: the part of the scaled map it shows (scaled map
// pixels; empty when the settings give no meaningful page) and where that part's top-left corner
// goes on the page's drawing area (map pixels, printed at resolution per inch). Without tiling
// only the first column and row of pages keep the offset, so that the pages join without a gap
// or an overlap: every map pixel is on exactly one page. An offset of a page or more counts from
// the page it falls on (no page stays blank), a negative one as 0. With tiling each tile is a
// page at the offset, moved in as far as needed for the tile to fit the page.
struct PrintPagePiece {
    wxRect source;
    wxPoint position;
};
PrintPagePiece PrintPageOf(const CPrintSettings& settings, int scaledWidth, int scaledHeight, double resolution,
                           wxSize ppi, wxSize pageSize, int page);

// The whole map pixels a page holds across and down (at least 1 each); (0, 0) without a
// meaningful page or printer resolution.
wxSize PrintPageMapPixels(wxSize pageSize, wxSize ppi, double resolution);

// The part of a printer page (pageSize device pixels at ppi) that the toolkit's page surface
// keeps, as the pages of a print are laid out on it. The toolkit measures the sheet in points
// (1/72 inch) and reports it rounded to whole device pixels, which can reach past the sheet; its
// PDF and PostScript pages keep only the sheet's whole points. An inch-sized sheet comes out of
// its millimetres a hair short of its points (Letter is 611.999983 points across), so a page of a
// whole number of points keeps one point less. Where the whole map pixels the page holds
// (PrintPageMapPixels) print within the points kept, the page stays as it is; otherwise it is cut
// to the device pixels within them.
wxSize PrinterSheetPage(wxSize pageSize, wxSize ppi, double resolution);

// The page of a print preview laid out as the printer lays out its pages of the same paper. The
// toolkit's preview measures the paper in whole points, cut down (an A4 sheet of 595.28 points is
// 595), where its printer measures the paper itself; laid out on the preview's page, the pages
// would hold a few map pixels less than the printed ones and could count one more. The paper of
// the toolkit's table that gives the preview's page (either way round) stands for the printer's
// page; a page of no paper of the table is laid out as it is (PrinterSheetPage).
wxSize PreviewSheetPage(wxSize pageSize, wxSize ppi, double resolution);

// A sheet turned upside down (reverse portrait or landscape) holds its page surface the other way
// round: the surface's origin is the sheet's far corner as the page reads, and the surface ends a
// hair short of the near one. The printout draws each page (kept device pixels of the page
// pageSize, at ppi) from the sheet's far edge less the fewest whole device pixels that bring it
// within the whole points the surface keeps, so that no edge of the picture is cut back to whole
// points; where the page's part of the map would then not fit before the surface's origin, it
// starts the kept pixels from that origin. The sheet is the paper of the toolkit's table that
// gives pageSize, else pageSize less half a pixel. Where the drawing starts, in points from the
// surface's origin, across and down:
wxRealPoint UpsideDownPageStart(wxSize pageSize, wxSize kept, wxSize ppi);
// The same place as the printed page reads: points from the sheet's near (top left) corner to the
// corner of the page's drawing.
wxRealPoint UpsideDownPageInset(wxSize pageSize, wxSize kept, wxSize ppi);

// The printer page measured in map pixels, resolution of which print as one inch.
wxRealPoint PageInMapPixels(wxSize pageSize, wxSize ppi, double resolution);

// What a printer set-up gives the pages, read from the print data alone: a printer context made
// outside a print job measures nothing on this toolkit. The dots per inch follow the print
// quality as the toolkit's printing maps it (high 1200, medium 600, low 300, draft 150, a positive
// value as itself); the page is the paper at that resolution (its own size where it has no paper
// id, else Letter), turned for landscape; the origin is (0, 0).
struct PrinterPage {
    wxSize ppi;
    wxSize size;
    wxPoint origin;
};
PrinterPage PrinterPageOf(const wxPrintData& data);
int PrinterDotsPerInch(wxPrintQuality quality);
