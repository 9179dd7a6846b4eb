#include "app/VizOdirazaDocManager.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include "app/AppMessages.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"

wxDEFINE_EVENT(UWM_NEW_MAP, wxCommandEvent);

wxBEGIN_EVENT_TABLE(CVizOdirazaDocManager, wxDocManager)
    EVT_MENU(wxID_NEW, CVizOdirazaDocManager::OnFileNew)
wxEND_EVENT_TABLE()

namespace {
// A file history that writes itself to the configuration's "/Recent Files" after every change.
class CStoredFileHistory : public wxFileHistory
{
public:
    CStoredFileHistory(size_t maxFiles, wxWindowID idBase) : wxFileHistory(maxFiles, idBase) {}

    void AddFileToHistory(const wxString& file) override
    {
        wxFileHistory::AddFileToHistory(file);
        Store();
    }
    void RemoveFileFromHistory(size_t i) override
    {
        wxFileHistory::RemoveFileFromHistory(i);
        Store();
    }
    void Load(const wxConfigBase& config) override
    {
        m_loading = true;
        wxFileHistory::Load(config);
        m_loading = false;
    }

private:
    void Store()
    {
        // only a configuration the program set up; never one made here on the user's behalf
        wxConfigBase* config = wxConfigBase::Get(false);
        if (config == nullptr || m_loading)
            return;
        const wxString path = config->GetPath();
        config->SetPath("/Recent Files");
        Save(*config);   // writes every slot, the unused ones empty
        config->SetPath(path);
        config->Flush();
    }

    bool m_loading = false;
};
}

// The history is made by Initialize, called here rather than by the base's constructor, where this
// class's OnCreateFileHistory would not yet be called.
CVizOdirazaDocManager::CVizOdirazaDocManager() : wxDocManager(0, false)
{
    Initialize();
    // File > Close closes one map: it asks about unsaved changes (the toolkit's close follows)
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            if (auto* doc = dynamic_cast<CVizOdirazaDoc*>(GetCurrentDocument()))
                doc->AskBeforeNextClose();
            event.Skip();
        },
        wxID_CLOSE);
}

wxFileHistory* CVizOdirazaDocManager::OnCreateFileHistory()
{
    return new CStoredFileHistory(9, wxID_FILE1);
}

wxEvtHandler* CVizOdirazaDocManager::GetMainFrameHandler()
{
    if (CMainFrameWx* frame = GetAppMainFrame())
        return frame;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

void CVizOdirazaDocManager::OnFileNew(wxCommandEvent&)
{
    wxEvtHandler* frame = GetMainFrameHandler();
    if (GetTemplatesVector().empty() || frame == nullptr)
        return;
    ++m_untitledNumber;
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(0);
    event.SetExtraLong(m_untitledNumber);
    frame->AddPendingEvent(event);
}

CVizOdirazaDoc* CVizOdirazaDocManager::CreateNewMap()
{
    if (GetTemplatesVector().empty())
        return nullptr;
    ++m_untitledNumber;
    return dynamic_cast<CVizOdirazaDoc*>(CreateDocument(wxString(), wxDOC_NEW));
}

wxDocument* CVizOdirazaDocManager::CreateDocument(const wxString& path, long flags)
{
    wxView* shown = GetCurrentView();
    wxWeakRef<wxWindow> tab(shown != nullptr ? shown->GetFrame() : nullptr);
    const wxString outer = m_pathToOpen;
    m_pathToOpen = (flags & wxDOC_NEW) != 0 ? wxString() : path;
    // Why a map could not be opened is told once its tab, empty while it was read, is gone and
    // the map shown before is in front again.
    const CToldAfterwards told;
    wxDocument* doc = wxDocManager::CreateDocument(path, flags);
    m_pathToOpen = outer;
    if (doc == nullptr && tab) {
        if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(tab.get()))
            child->Activate();
    }
    return doc;
}

wxDocTemplate* CVizOdirazaDocManager::SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool sort)
{
    if (!m_pathToOpen.empty()) {
        wxDocTemplate* form = FindTemplateForPath(m_pathToOpen);
        if (form != nullptr && std::find(templates, templates + noTemplates, form) != templates + noTemplates)
            return form;
    }
    return wxDocManager::SelectDocumentType(templates, noTemplates, sort);
}

wxDocument* CVizOdirazaDocManager::OpenMap(const wxString& path)
{
    return CreateDocument(path, 0);
}

wxDocument* CVizOdirazaDocManager::OpenMapFromMRU(int index)
{
    wxFileHistory* history = GetFileHistory();
    if (history == nullptr || index < 0 || static_cast<size_t>(index) >= history->GetCount())
        return nullptr;
    const wxString path = history->GetHistoryFile(static_cast<size_t>(index));
    if (path.empty())
        return nullptr;
    if (wxFileExists(path))
        return CreateDocument(path, wxDOC_SILENT);
    OnMRUFileNotExist(static_cast<unsigned>(index), path);
    return nullptr;
}

void CVizOdirazaDocManager::OnMRUFileNotExist(unsigned index, const wxString& path)
{
    RemoveFileFromHistory(index);
    ShowAppMessage(wxString::Format(_("The file '%s' doesn't exist and couldn't be opened.\nIt has been removed from "
                                      "the most recently used files list."),
                                    path),
                   wxOK | wxICON_ERROR);
}
