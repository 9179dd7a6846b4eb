#pragma once
// CPrintoutVLT: the toolkit printout of one map view. The printing framework asks it for the page
// count (from the view's print settings, the map's size and resolution and the printer's page) and
// has it print each page, which the view draws. Known to the run-time class information, so that
// it can also be made by name, without a view: then it prints one empty page titled "Print Map".
// The last page it printed is kept as the bitmap it handed over, with the part of the map, the
// print scale and the layers it was drawn from: printed again (another copy, a preview drawn
// again) it is not drawn again. The map does not change while a printout prints.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

class CVLTView;

class CPrintoutVLT : public wxPrintout
{
public:
    CPrintoutVLT();
    CPrintoutVLT(CVLTView* view, const wxString& title);
    ~CPrintoutVLT() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnPreparePrinting() override;
    bool HasPage(int page) override { return page >= 1 && page <= m_pageCount; }
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    virtual CVLTView* GetView() { return m_view; }

    int GetPageCount() const { return m_pageCount; }
    // A preview's pages are shown at the scale the print dialog gives the printed ones (1 at
    // 100 %), about the sheet's corner.
    void SetSheetScale(double scale) { m_sheetScale = scale > 0.0 ? scale : 1.0; }
    // The title given when not empty; else the name of the view's document; else "Print Map".
    static wxString GetAppropriateTitle(CVLTView* view, const wxString& title);

private:
    // What a page's bitmap was drawn from.
    struct PageKey {
        wxRect source;
        double scale = 0.0;
        unsigned long long layers = 0;
        bool children = false;
        bool operator==(const PageKey& o) const
        {
            return source == o.source && scale == o.scale && layers == o.layers && children == o.children;
        }
    };
    // The page the framework measured, as the pages are laid out on it (PrinterSheetPage for
    // the printer's pages and the preview's that show them).
    wxSize LaidOutPage();
    // Prints page p (from 0) of the page size and resolution given, the kept bitmap when it is
    // that page's.
    void PrintKeptPage(wxDC* dc, int page, wxSize pageSize, wxSize ppi);

    CVLTView* m_view = nullptr;  // not owned
    int m_pageCount = 1;
    double m_sheetScale = 1.0;
    PageKey m_keptKey;
    wxBitmap m_kept;

    wxDECLARE_DYNAMIC_CLASS(CPrintoutVLT);
};
