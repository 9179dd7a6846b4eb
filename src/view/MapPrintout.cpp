// The printout of a map view.
#include "view/MapPrintout.h"

#include <wx/dc.h>
#include "view/VLTView.h"

CMapPrintout::CMapPrintout(CVLTView* view, const wxString& title) : wxPrintout(title), m_view(view) {}

void CMapPrintout::OnPreparePrinting()
{
    int w = 0, h = 0, px = 0, py = 0;
    GetPageSizePixels(&w, &h);
    GetPPIPrinter(&px, &py);
    m_pages = m_view != nullptr ? m_view->GetPrintPageCount(wxSize(w, h), wxSize(px, py)) : 1;
}

void CMapPrintout::GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage)
{
    *minPage = *fromPage = 1;
    *maxPage = *toPage = m_pages;
}

bool CMapPrintout::OnPrintPage(int page)
{
    if (m_view != nullptr && GetDC() != nullptr)
        m_view->PrintPage(GetDC(), page - 1);
    return true;
}
