#pragma once
// TODO: stand-in for the printout of the import, export and print issue (its title choice,
// preview and dialogs come there): pages counted by the view's print settings and each page
// printed by the view.
#include <wx/print.h>

class CVLTView;

class CMapPrintout : public wxPrintout
{
public:
    CMapPrintout(CVLTView* view, const wxString& title);

    void OnPreparePrinting() override;
    bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
    void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
    bool OnPrintPage(int page) override;
    int GetPageCount() const { return m_pages; }

private:
    CVLTView* m_view;
    int m_pages = 1;
};
