// The printout of a map view.
#include "view/MapPrintout.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/docview.h>
#include <wx/intl.h>
#ifdef __WXGTK3__
#include <cairo.h>
#endif
#include "io/PrintSettings.h"
#include "app/VizOdirazaDoc.h"
#include "view/VLTView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPrintoutVLT, wxPrintout);

namespace {

#ifdef __WXGTK3__
// The toolkit's printer context is meant to start at the sheet's corner, but on a turned sheet
// it is moved by the difference of the margins the sheet has across and down (a Letter sheet
// across starts 22.32 points in, Legal upside down 22.32 points short of its far edge). Moves
// the drawing (device pixels) back to the corner of the page surface. Along a side of the sheet
// on which the page runs toward the surface's origin (both on an upside-down sheet; one when a
// PostScript sheet stays upright and the page is turned a quarter onto it), the page starts from
// the sheet's far edge as near it as the surface prints (UpsideDownPageStart), which keeps only
// its whole points there. The page laid out is kept pixels; the context's state is saved first
// and put back by RestoreSheetCorner.
bool DrawFromSheetCorner(wxDC* dc, wxSize pagePixels, wxSize kept, wxSize ppi)
{
    auto* cr = dc != nullptr && dynamic_cast<wxPrinterDC*>(dc) != nullptr ? static_cast<cairo_t*>(dc->GetHandle())
                                                                            : nullptr;
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const wxRealPoint start = UpsideDownPageStart(pagePixels, kept, ppi);
    double x = 0.0, y = 0.0;
    if (m.xy == 0.0 && m.yx == 0.0) {
        // Upright or upside down: the surface's x runs along the page's x.
        if (!(m.xx != 0.0) || !(m.yy != 0.0) || (m.xx > 0.0) != (m.yy > 0.0))
            return false;
        if (m.xx < 0.0) {
            x = start.x;
            y = start.y;
        }
    } else if (m.xx == 0.0 && m.yy == 0.0) {
        // Turned a quarter: the surface's x runs along the page's y, its y along the page's x.
        if (!(m.xy != 0.0) || !(m.yx != 0.0))
            return false;
        x = m.xy < 0.0 ? start.y : 0.0;
        y = m.yx < 0.0 ? start.x : 0.0;
    } else {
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
    // pages show them so (its page measured as the toolkit's preview measures the paper); a page
    // of another drawing context is laid out whole.
    if (m_view != nullptr && IsPreview())
        return PreviewSheetPage(wxSize(w, h), wxSize(px, py), m_view->GetMapProperties().m_resolution);
    if (m_view != nullptr && dynamic_cast<wxPrinterDC*>(GetDC()) != nullptr)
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
            // (the printer's own pages are scaled by the toolkit as they print)
            const double sheet = IsPreview() ? m_sheetScale : 1.0;
            if (shown.GetWidth() > 0 && shown.GetHeight() > 0)
                dc->SetLogicalScale(oldX * shown.GetWidth() / w * sheet, oldY * shown.GetHeight() / h * sheet);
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
