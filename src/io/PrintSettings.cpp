#include "io/PrintSettings.h"

#include <algorithm>
#include <cmath>
#include <wx/paper.h>

namespace {

// One side of the grid from its unrounded page ratio.
int Side(double pages)
{
    if (!(pages >= 1.0))  // also not-a-number
        return 1;
    const double whole = std::ceil(pages);
    return whole >= kMaxPrintPagesPerSide ? kMaxPrintPagesPerSide : int(whole);
}

} // namespace

namespace {

// The offset of the map on its first page: whole map pixels, less than a page, not negative.
int FirstPageOffset(double offset, int page)
{
    if (!(offset > 0.0) || page <= 0)
        return 0;
    const double whole = std::floor(offset);
    return whole >= double(page) ? int(std::fmod(whole, double(page))) : int(whole);
}

// Where a tile of `side` pixels stands on a page of `page` pixels at the offset: moved in so that
// it fits where it can.
int TileOffset(double offset, int side, int page)
{
    const int wanted = offset > 0.0 && offset < double(page) ? int(offset) : 0;
    return std::max(0, std::min(wanted, page - side));
}

// The tile sides a print lays out: the settings' own, cut to the whole map pixels the page holds
// where they are larger (a page shows no more of a tile than itself).
wxSize TileOnPage(const CPrintSettings& settings, wxSize paper)
{
    int tw = settings.GetTilingWidth(), th = settings.GetTilingHeight();
    if (paper.GetWidth() > 0 && paper.GetHeight() > 0) {
        tw = std::min(tw, paper.GetWidth());
        th = std::min(th, paper.GetHeight());
    }
    return wxSize(tw, th);
}

} // namespace

wxSize PrintPageMapPixels(wxSize pageSize, wxSize ppi, double resolution)
{
    if (!(resolution > 0.0) || ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0 || pageSize.GetWidth() <= 0 ||
        pageSize.GetHeight() <= 0)
        return wxSize(0, 0);
    const wxRealPoint paper = PageInMapPixels(pageSize, ppi, resolution);
    // A hair of tolerance: a page of exactly n map pixels must not come out as n - 1.
    const auto whole = [](double v) { return v >= 1e9 ? 1000000000 : std::max(1, int(std::floor(v + 1e-7))); };
    return wxSize(whole(paper.x), whole(paper.y));
}

PrintPageGrid CountPrintPages(const CPrintSettings& settings, double scaledWidth, double scaledHeight,
                              double resolution, wxSize ppi, wxSize pageSize)
{
    PrintPageGrid grid;
    if (!(settings.GetPrintScale() > 0.0))
        return grid;
    if (settings.GetShowTiling()) {
        const wxSize tile = TileOnPage(settings, PrintPageMapPixels(pageSize, ppi, resolution));
        const int tw = tile.GetWidth(), th = tile.GetHeight();
        if (tw <= 0 || th <= 0)
            return grid;
        grid.columns = Side(scaledWidth / tw);
        grid.rows = Side(scaledHeight / th);
        return grid;
    }
    const wxSize page = PrintPageMapPixels(pageSize, ppi, resolution);
    if (page.GetWidth() <= 0)
        return grid;
    const int ox = FirstPageOffset(settings.GetXOffset(), page.GetWidth());
    const int oy = FirstPageOffset(settings.GetYOffset(), page.GetHeight());
    grid.columns = Side((ox + scaledWidth) / page.GetWidth());
    grid.rows = Side((oy + scaledHeight) / page.GetHeight());
    return grid;
}

PrintPagePiece PrintPageOf(const CPrintSettings& settings, int sw, int sh, double resolution, wxSize ppi,
                           wxSize pageSize, int page)
{
    PrintPagePiece piece;
    const PrintPageGrid grid = CountPrintPages(settings, sw, sh, resolution, ppi, pageSize);
    if (page < 0 || page >= grid.Count() || sw <= 0 || sh <= 0)
        return piece;
    const int column = page % grid.columns, row = page / grid.columns;
    const wxSize paper = PrintPageMapPixels(pageSize, ppi, resolution);
    if (settings.GetShowTiling()) {
        const wxSize tile = TileOnPage(settings, paper);
        const int tw = tile.GetWidth(), th = tile.GetHeight();
        const long long x = (long long)column * tw, y = (long long)row * th;
        if (tw <= 0 || th <= 0 || x >= sw || y >= sh)
            return piece;
        piece.source = wxRect(int(x), int(y), int(std::min<long long>(tw, sw - x)), int(std::min<long long>(th, sh - y)));
        if (paper.GetWidth() > 0) {
            piece.position = wxPoint(TileOffset(settings.GetXOffset(), piece.source.width, paper.GetWidth()),
                                     TileOffset(settings.GetYOffset(), piece.source.height, paper.GetHeight()));
        } else {
            piece.position = wxPoint(int(std::max(0.0, settings.GetXOffset())), int(std::max(0.0, settings.GetYOffset())));
        }
        return piece;
    }
    if (paper.GetWidth() <= 0) {
        // No page to measure: the one page shows the whole map.
        piece.source = wxRect(0, 0, sw, sh);
        return piece;
    }
    const int pw = paper.GetWidth(), ph = paper.GetHeight();
    const int ox = FirstPageOffset(settings.GetXOffset(), pw), oy = FirstPageOffset(settings.GetYOffset(), ph);
    // The page's stretch of the map: page k begins where page k - 1 ended.
    const long long x0 = column == 0 ? 0 : (long long)column * pw - ox;
    const long long y0 = row == 0 ? 0 : (long long)row * ph - oy;
    const long long x1 = std::min<long long>(sw, (long long)(column + 1) * pw - ox);
    const long long y1 = std::min<long long>(sh, (long long)(row + 1) * ph - oy);
    if (x1 <= x0 || y1 <= y0)
        return piece;
    piece.source = wxRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    piece.position = wxPoint(column == 0 ? ox : 0, row == 0 ? oy : 0);
    return piece;
}

namespace {

// One side of PrinterSheetPage.
int SheetSide(int pixels, int ppi, double resolution)
{
    if (pixels <= 0 || ppi <= 0 || !(resolution > 0.0))
        return pixels;
    const double points = pixels * 72.0 / ppi;
    const double nearest = std::round(points);
    const double whole = std::fabs(points - nearest) < 1e-6 ? nearest - 1.0 : std::floor(points);
    if (whole < 1.0)
        return pixels;
    // The whole map pixels the page holds, drawn as the page's drawing context scales them
    // (rounded to device pixels).
    const double mapPixels = std::floor(pixels * resolution / ppi + 1e-7);
    const double drawn = std::round(mapPixels * ppi / resolution);
    if (drawn * 72.0 / ppi <= whole + 1e-9)
        return pixels;
    return std::max(1, std::min(pixels, int(std::floor(whole * ppi / 72.0 + 1e-9))));
}

// The sheet's size in points, from the page the framework measured in whole printer pixels: the
// paper of the toolkit's table that gives that page, else the page itself less half a pixel (so
// that a corner worked out from it is never beyond the sheet).
wxRealPoint SheetPoints(wxSize pixels, wxSize ppi)
{
    const double pw = pixels.GetWidth(), ph = pixels.GetHeight();
    const double dx = ppi.GetWidth() / 72.0, dy = ppi.GetHeight() / 72.0;
    wxRealPoint best((pw - 0.5) / dx, (ph - 0.5) / dy);
    double nearest = 1.0;
    for (size_t i = 0; wxThePrintPaperDatabase != nullptr && i < wxThePrintPaperDatabase->GetCount(); ++i) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        // tenths of millimetres, either way round
        const double a = paper->GetWidth() * 72.0 / 254.0, b = paper->GetHeight() * 72.0 / 254.0;
        for (const wxRealPoint& sheet : {wxRealPoint(a, b), wxRealPoint(b, a)}) {
            const double off = std::max(std::fabs(sheet.x * dx - pw), std::fabs(sheet.y * dy - ph));
            if (off < nearest) {
                nearest = off;
                best = sheet;
            }
        }
    }
    return best;
}

// One side of UpsideDownPageStart: the sheet's far edge less the fewest whole printer pixels that
// bring it within the whole points the page surface keeps (a picture that reaches past its last
// whole point is cut back to whole points, a strip thinner than a point dropped), when the page's
// part of the map (kept pixels long) still fits before the surface's origin; else the kept pixels
// from the origin.
double UpsideDownStart(double sheet, int kept, int ppi)
{
    const double nearest = std::round(sheet);
    const double whole = std::fabs(sheet - nearest) < 1e-6 ? nearest - 1.0 : std::floor(sheet);
    const double perPoint = ppi / 72.0;
    const double inset = std::ceil((sheet - whole) * perPoint - 1e-9);
    const double start = sheet - inset / perPoint;
    const double length = kept / perPoint;
    return start - length >= -1e-9 ? start : length;
}

} // namespace

wxRealPoint UpsideDownPageStart(wxSize pageSize, wxSize kept, wxSize ppi)
{
    if (ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0)
        return wxRealPoint(0.0, 0.0);
    const wxRealPoint sheet = SheetPoints(pageSize, ppi);
    return wxRealPoint(UpsideDownStart(sheet.x, kept.GetWidth(), ppi.GetWidth()),
                       UpsideDownStart(sheet.y, kept.GetHeight(), ppi.GetHeight()));
}

wxRealPoint UpsideDownPageInset(wxSize pageSize, wxSize kept, wxSize ppi)
{
    if (ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0)
        return wxRealPoint(0.0, 0.0);
    const wxRealPoint sheet = SheetPoints(pageSize, ppi);
    const wxRealPoint start = UpsideDownPageStart(pageSize, kept, ppi);
    return wxRealPoint(sheet.x - start.x, sheet.y - start.y);
}

wxSize PrinterSheetPage(wxSize pageSize, wxSize ppi, double resolution)
{
    return wxSize(SheetSide(pageSize.GetWidth(), ppi.GetWidth(), resolution),
                  SheetSide(pageSize.GetHeight(), ppi.GetHeight(), resolution));
}

wxSize PreviewSheetPage(wxSize pageSize, wxSize ppi, double resolution)
{
    if (ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0 || wxThePrintPaperDatabase == nullptr)
        return PrinterSheetPage(pageSize, ppi, resolution);
    // The preview's page: the paper's whole points at the printer's resolution, rounded.
    const auto previewed = [](int points, int dpi) { return int(std::lround(points * double(dpi) / 72.0)); };
    // The printer's: the paper itself (tenths of millimetres), rounded.
    const auto printed = [](int tenths, int dpi) { return int(std::lround(tenths / 254.0 * dpi)); };
    for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
        const wxSize points = paper->GetSizeDeviceUnits(), tenths = paper->GetSize();
        for (const bool across : {false, true}) {
            const int pw = across ? points.GetHeight() : points.GetWidth();
            const int ph = across ? points.GetWidth() : points.GetHeight();
            if (previewed(pw, ppi.GetWidth()) != pageSize.GetWidth() ||
                previewed(ph, ppi.GetHeight()) != pageSize.GetHeight())
                continue;
            const int tw = across ? tenths.GetHeight() : tenths.GetWidth();
            const int th = across ? tenths.GetWidth() : tenths.GetHeight();
            return PrinterSheetPage(wxSize(printed(tw, ppi.GetWidth()), printed(th, ppi.GetHeight())), ppi,
                                    resolution);
        }
    }
    return PrinterSheetPage(pageSize, ppi, resolution);
}

wxRealPoint PageInMapPixels(wxSize pageSize, wxSize ppi, double resolution)
{
    if (ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0)
        return wxRealPoint(0.0, 0.0);
    return wxRealPoint(pageSize.GetWidth() * resolution / ppi.GetWidth(),
                       pageSize.GetHeight() * resolution / ppi.GetHeight());
}

int PrinterDotsPerInch(wxPrintQuality quality)
{
    switch (quality) {
    case wxPRINT_QUALITY_HIGH: return 1200;
    case wxPRINT_QUALITY_MEDIUM: return 600;
    case wxPRINT_QUALITY_LOW: return 300;
    case wxPRINT_QUALITY_DRAFT: return 150;
    default: return quality > 0 ? int(quality) : 600;
    }
}

PrinterPage PrinterPageOf(const wxPrintData& data)
{
    PrinterPage page;
    const int dpi = PrinterDotsPerInch(data.GetQuality());
    page.ppi = wxSize(dpi, dpi);
    // The paper in tenths of a millimetre.
    wxSize tenths;
    const wxPrintPaperType* paper = nullptr;
    if (data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase != nullptr)
        paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId());
    if (paper != nullptr)
        tenths = paper->GetSize();
    else if (data.GetPaperSize().GetWidth() > 0 && data.GetPaperSize().GetHeight() > 0)
        tenths = data.GetPaperSize() * 10;  // millimetres
    else
        tenths = wxSize(2159, 2794);  // Letter
    page.size = wxSize(int(std::lround(tenths.GetWidth() / 254.0 * dpi)),
                       int(std::lround(tenths.GetHeight() / 254.0 * dpi)));
    if (data.GetOrientation() == wxLANDSCAPE)
        page.size = wxSize(page.size.GetHeight(), page.size.GetWidth());
    return page;
}
