// The printout of a map view.
#include "view/MapPrintout.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/docview.h>
#include <wx/intl.h>
#ifdef __WXGTK3__
#include <cairo.h>
#endif
#include <algorithm>
#include <cmath>
#include <wx/paper.h>
#include "io/PrintSettings.h"
#include "app/VizOdirazaDoc.h"
#include "view/VLTView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPrintoutVLT, wxPrintout);

namespace {

#ifdef __WXGTK3__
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

// Where an upside-down sheet's drawing begins, on one side, in points from the page surface's
// origin: the sheet's far edge less the fewest whole printer pixels that bring it within the
// whole points the page surface keeps (the surface ends a hair short of the sheet, and a picture
// that reaches past its last whole point is cut back to whole points, a strip thinner than a
// point dropped), so that the page's part of the map (kept pixels long) still fits before the
// surface's origin; else the kept pixels from the origin.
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

// The toolkit's printer context is meant to start at the sheet's corner, but on a turned sheet
// it is moved by the difference of the margins the sheet has across and down (a Letter sheet
// across starts 22.32 points in, Legal upside down 22.32 points short of its far edge). Moves
// the drawing (device pixels) back to the corner of the page surface: its top left corner, or
// on an upside-down sheet the far one, as near it as the surface prints (UpsideDownStart). The
// page laid out is kept pixels; the context's state is saved first and put back by
// RestoreSheetCorner.
bool DrawFromSheetCorner(wxDC* dc, wxSize pagePixels, wxSize kept, wxSize ppi)
{
    auto* cr = dc != nullptr && dynamic_cast<wxPrinterDC*>(dc) != nullptr ? static_cast<cairo_t*>(dc->GetHandle())
                                                                            : nullptr;
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only a page that is upright or upside down, not turned a quarter by the transformation.
    if (m.xy != 0.0 || m.yx != 0.0)
        return false;
    double x = 0.0, y = 0.0;
    if (m.xx < 0.0 && m.yy < 0.0) {
        const wxRealPoint sheet = SheetPoints(pagePixels, ppi);
        x = UpsideDownStart(sheet.x, kept.GetWidth(), ppi.GetWidth());
        y = UpsideDownStart(sheet.y, kept.GetHeight(), ppi.GetHeight());
    } else if (!(m.xx > 0.0) || !(m.yy > 0.0)) {
        return false;
    }
    cairo_device_to_user(cr, &x, &y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    return true;
}

void RestoreSheetCorner(wxDC* dc, bool moved)
{
    if (moved)
        cairo_restore(static_cast<cairo_t*>(dc->GetHandle()));
}
#else
bool DrawFromSheetCorner(wxDC*, wxSize, wxSize, wxSize) { return false; }
void RestoreSheetCorner(wxDC*, bool) {}
#endif

} // namespace

CPrintoutVLT::CPrintoutVLT() : wxPrintout(GetAppropriateTitle(nullptr, wxString())) {}

CPrintoutVLT::CPrintoutVLT(CVLTView* view, const wxString& title)
    : wxPrintout(GetAppropriateTitle(view, title)), m_view(view)
{
}

CPrintoutVLT::~CPrintoutVLT() = default;

wxString CPrintoutVLT::GetAppropriateTitle(CVLTView* view, const wxString& title)
{
    if (!title.empty())
        return title;
    // The view's own document (a view made for a test is bound to it without the toolkit's
    // document link).
    wxDocument* doc = nullptr;
    if (view != nullptr)
        doc = view->GetDoc() != nullptr ? static_cast<wxDocument*>(view->GetDoc()) : view->GetDocument();
    if (doc != nullptr)
        return doc->GetUserReadableName();
    return _("Print Map");
}

bool CPrintoutVLT::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void CPrintoutVLT::OnPreparePrinting()
{
    // Without a view there is nothing to measure: one (empty) page.
    if (m_view == nullptr) {
        m_pageCount = 1;
        return;
    }
    int px = 0, py = 0;
    GetPPIPrinter(&px, &py);
    m_pageCount = m_view->GetPrintPageCount(LaidOutPage(), wxSize(px, py));
}

wxSize CPrintoutVLT::LaidOutPage()
{
    int w = 0, h = 0, px = 0, py = 0;
    GetPageSizePixels(&w, &h);
    GetPPIPrinter(&px, &py);
    // The printer's pages keep only what its page surface takes of the sheet, and the preview's
    // pages show them so; a page of another drawing context is laid out whole.
    if (m_view != nullptr && (IsPreview() || dynamic_cast<wxPrinterDC*>(GetDC()) != nullptr))
        return PrinterSheetPage(wxSize(w, h), wxSize(px, py), m_view->GetMapProperties().m_resolution);
    return wxSize(w, h);
}

void CPrintoutVLT::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    *minPage = *fromPage = 1;
    *maxPage = *toPage = m_pageCount;
}

bool CPrintoutVLT::OnPrintPage(int page)
{
    if (m_view != nullptr && GetDC() != nullptr) {
        // The printer's page as the framework measured it. A preview draws into a bitmap of the
        // page as large as it is shown, through a DC that reports the screen's resolution: the
        // page's printer pixels are scaled onto that bitmap.
        int w = 0, h = 0, px = 0, py = 0;
        GetPageSizePixels(&w, &h);
        GetPPIPrinter(&px, &py);
        if (w > 0 && h > 0 && px > 0 && py > 0) {
            wxDC* dc = GetDC();
            double oldX = 1.0, oldY = 1.0;
            dc->GetLogicalScale(&oldX, &oldY);
            const wxSize shown = dc->GetSize();
            if (shown.GetWidth() > 0 && shown.GetHeight() > 0)
                dc->SetLogicalScale(oldX * shown.GetWidth() / w, oldY * shown.GetHeight() / h);
            const wxSize laidOut = LaidOutPage();
            const bool moved = DrawFromSheetCorner(dc, wxSize(w, h), laidOut, wxSize(px, py));
            PrintKeptPage(dc, page - 1, laidOut, wxSize(px, py));
            RestoreSheetCorner(dc, moved);
            dc->SetLogicalScale(oldX, oldY);
        } else
            PrintKeptPage(GetDC(), page - 1, GetDC()->GetSize(), GetDC()->GetPPI());
    }
    return true;
}

void CPrintoutVLT::PrintKeptPage(wxDC* dc, int page, wxSize pageSize, wxSize ppi)
{
    const CPrintSettings settings = m_view->GetPrintSettings();
    PageKey key;
    key.source = m_view->PrintPagePieceOf(page, pageSize, ppi).source;
    key.scale = settings.GetPrintScale();
    key.layers = settings.GetPrintLayers();
    key.children = settings.GetExportChildren();
    if (!m_kept.IsOk() || !(key == m_keptKey)) {
        // One page kept at a time: the one before is let go before the next is drawn.
        m_kept = wxBitmap();
        wxBitmap drawn;
        if (!m_view->PrintPageBitmap(page, pageSize, ppi, &drawn))
            return;
        m_kept = drawn;
        m_keptKey = key;
    }
    m_view->DrawPrintPageBitmap(dc, m_kept, page, pageSize, ppi);
}
