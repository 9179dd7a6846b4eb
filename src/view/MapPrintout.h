#pragma once
// CPrintoutVLT: the toolkit printout of one map view. The printing framework asks it for the page
// count (from the view's print settings, the map's size and resolution and the printer's page) and
// has it print each page, which the view draws. Known to the run-time class information, so that
// it can also be made by name, without a view: then it prints one empty page titled "Print Map".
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
    // The title given when not empty; else the name of the view's document; else "Print Map".
    static wxString GetAppropriateTitle(CVLTView* view, const wxString& title);

private:
    CVLTView* m_view = nullptr;  // not owned
    int m_pageCount = 1;

    wxDECLARE_DYNAMIC_CLASS(CPrintoutVLT);
};
