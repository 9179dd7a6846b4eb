#pragma once
// The application's document manager: File New asks the main frame for its new-map dialog, new
// maps are counted, and recent files open silently and only while they exist; the recent files are
// stored as they change.
#include <wx/docview.h>

class CVizOdirazaDoc;

// Queued to the main frame by File New (id 0, the untitled number as extra long).
wxDECLARE_EVENT(UWM_NEW_MAP, wxCommandEvent);

class CVizOdirazaDocManager : public wxDocManager
{
public:
    CVizOdirazaDocManager();

    void OnFileNew(wxCommandEvent& event);
    CVizOdirazaDoc* CreateNewMap();
    wxDocument* OpenMap(const wxString& path);
    // A map that cannot be opened leaves with its tab, and the toolkit then shows whichever tab
    // was its neighbour: the map shown before is shown again.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    // A file opened by name (the command line's files) takes the template of its form, as File >
    // Open and the recent maps do: the toolkit would take the first template of the map document,
    // the binary one, so that Save As offered the binary form first and the file was not a recent
    // map.
    wxDocTemplate* SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool sort = false) override;
    wxDocument* OpenMapFromMRU(int index);
    // The entry is removed and the user told in a message box (the toolkit's log is off).
    void OnMRUFileNotExist(unsigned index, const wxString& path) override;
    int GetUntitledNumber() const { return m_untitledNumber; }
    void SetUntitledNumber(int number) { m_untitledNumber = number; }

    // Where File New posts its event: the main frame; the application's top window while there
    // is none.
    static wxEvtHandler* GetMainFrameHandler();

protected:
    // The recent maps are stored in the configuration whenever they change, so a program that is
    // killed keeps the list it showed.
    wxFileHistory* OnCreateFileHistory() override;

private:
    int m_untitledNumber = 0;
    // the file being opened by name while CreateDocument runs
    wxString m_pathToOpen;
    wxDECLARE_EVENT_TABLE();
};
