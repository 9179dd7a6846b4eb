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
        const int tw = settings.GetTilingWidth(), th = settings.GetTilingHeight();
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
        const int tw = settings.GetTilingWidth(), th = settings.GetTilingHeight();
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

} // namespace

wxSize PrinterSheetPage(wxSize pageSize, wxSize ppi, double resolution)
{
    return wxSize(SheetSide(pageSize.GetWidth(), ppi.GetWidth(), resolution),
                  SheetSide(pageSize.GetHeight(), ppi.GetHeight(), resolution));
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
