#include "io/PrintSettings.h"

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
    if (!(resolution > 0.0) || ppi.GetWidth() <= 0 || ppi.GetHeight() <= 0 || pageSize.GetWidth() <= 0 ||
        pageSize.GetHeight() <= 0)
        return grid;
    const double fx = ppi.GetWidth() / resolution, fy = ppi.GetHeight() / resolution;
    grid.columns = Side((settings.GetXOffset() * fx + scaledWidth * fx) / pageSize.GetWidth() - 0.005);
    grid.rows = Side((settings.GetYOffset() * fy + scaledHeight * fy) / pageSize.GetHeight() - 0.005);
    return grid;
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
