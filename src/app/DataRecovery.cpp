#include "app/DataRecovery.h"

#include <uuid/uuid.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/app.h>
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "frame/FrameDialogStandIns.h"

namespace {
const char* const kGroup = "/Autosave";
}

void wxTimerRecovery::Notify()
{
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->SetSaveDocumentInfoOnIdle(1);
}

wxString SanitizeTitleForFileName(const wxString& title, std::size_t max)
{
    wxString out;
    for (wxUniChar c : title) {
        const wxUint32 v = c.GetValue();
        if (c == '/' || c == '\\' || v < 0x20 || v == 0x7F)
            continue;
        out += c;
        if (out.length() >= max)
            break;
    }
    return out;
}

CDataRecovery::CDataRecovery(unsigned options, int intervalMs) : m_options(options), m_interval(intervalMs) {}

CDataRecovery::~CDataRecovery()
{
    while (!m_leftToDelete.empty()) {
        const wxString path = m_leftToDelete.back();
        m_leftToDelete.pop_back();
        wxRemoveFile(path);
    }
    if (m_timer)
        m_timer->Stop();
}

wxDocManager* CDataRecovery::GetDocManager()
{
    return GetAppDocManager();
}

bool CDataRecovery::Initialize(const wxString& baseFolder)
{
    if (SavesFiles()) {
        if (!wxFileName::DirExists(baseFolder))
            wxFileName::Mkdir(baseFolder, 0777, wxPATH_MKDIR_FULL);
        m_folder = baseFolder + "/" + "Autosave";
    }
    if (m_options & kOptionTimer) {
        m_timer = std::make_unique<wxTimerRecovery>();
        m_timer->Start(m_interval, wxTIMER_CONTINUOUS);
    }
    return true;
}

void CDataRecovery::SetAutosaveInterval(int ms)
{
    m_interval = ms;
    if (m_timer) {
        m_timer->Stop();
        m_timer->Start(m_interval, wxTIMER_CONTINUOUS);
    }
}

// The toolkit gives a new map a made-up file name; only a map that was saved or opened from a
// file has a path of its own.
bool CDataRecovery::IsSaved(wxDocument* doc)
{
    return doc->GetDocumentSaved() && !doc->GetFilename().empty();
}

wxString CDataRecovery::GetDocumentListName(wxDocument* doc) const
{
    wxString name = IsSaved(doc) ? doc->GetFilename() : wxString();
    if (name.empty())
        name = SanitizeTitleForFileName(doc->GetUserReadableName(), kMaxNameInFile) + ".vlt";
    if (wxFileName(name).GetExt().empty())
        name += ".vlt";
    return name;
}

wxString CDataRecovery::GenerateAutosaveFileName(const wxString& listName)
{
    wxString part = listName.AfterLast('/');
    // A fixed extension, so that the auto-save is written in the binary form and opens by it.
    if (part.Contains("."))
        part = part.BeforeLast('.');
    part = SanitizeTitleForFileName(part, kMaxNameInFile);
    uuid_t uuid;
    char text[37];
    uuid_generate_random(uuid);
    uuid_unparse(uuid, text);
    if (!wxFileName::DirExists(m_folder))
        wxFileName::Mkdir(m_folder, 0777, wxPATH_MKDIR_FULL);
    return m_folder + "/" + wxString(text) + "." + part + ".vlt";
}

wxString CDataRecovery::GetRecoveredDocumentTitle(const wxString& title)
{
    return wxString::Format(_("%s [Recovered]"), title);
}

wxString CDataRecovery::GetNormalDocumentTitle(wxDocument* doc) const
{
    const auto it = m_normalTitles.find(doc);
    return it == m_normalTitles.end() ? wxString() : it->second;
}

bool CDataRecovery::DeleteAutosavedFile(const wxString& path)
{
    if (!path.empty() && wxFileExists(path) && !wxRemoveFile(path))
        m_leftToDelete.push_back(path);
    return true;
}

bool CDataRecovery::DeleteAllAutosavedFiles()
{
    for (auto& [name, entry] : m_list) {
        if (entry.file.empty())
            continue;
        const wxString file = entry.file;
        entry.file.clear();
        DeleteAutosavedFile(file);
    }
    return true;
}

bool CDataRecovery::AutosaveDocumentInfo(wxDocument* doc, int keepModified)
{
    if (doc == nullptr || !SavesFiles())
        return false;
    auto named = m_names.find(doc);
    if (named == m_names.end())
        named = m_names.emplace(doc, GetDocumentListName(doc)).first;
    const wxString name = named->second;
    if (name.empty())
        return true;
    Entry& entry = m_list[name];
    if (doc->IsModified()) {
        entry.saved = IsSaved(doc);
        const wxString oldFile = entry.file;
        const wxString newFile = GenerateAutosaveFileName(name);
        auto* map = dynamic_cast<CVizOdirazaDoc*>(doc);
        if (map != nullptr && map->DoSaveAutoSave(newFile)) {
            entry.file = newFile;
            if (oldFile.CmpNoCase(newFile) != 0)
                DeleteAutosavedFile(oldFile);
            doc->Modify(keepModified != 0);
        }
        // A failed write has been reported by the archive and left nothing behind; the last
        // complete auto-save stays listed and the document stays modified.
        return true;
    }
    const wxString oldFile = entry.file;
    entry.file.clear();
    entry.saved = IsSaved(doc);
    DeleteAutosavedFile(oldFile);
    return true;
}

bool CDataRecovery::AutosaveAllDocumentInfo()
{
    wxDocManager* manager = GetDocManager();
    if (!SavesFiles() || manager == nullptr)
        return true;
    bool all = true;
    for (wxDocument* doc : manager->GetDocumentsVector())
        all = AutosaveDocumentInfo(doc, 0) && all;
    return all;
}

void CDataRecovery::AddListName(wxDocument* doc)
{
    const wxString name = GetDocumentListName(doc);
    m_names[doc] = name;
    Entry entry;
    entry.saved = IsSaved(doc);
    m_list[name] = entry;
}

bool CDataRecovery::CreateDocumentInfo(wxDocument* doc)
{
    if (!Tracks() || m_busy)
        return true;
    const auto named = m_names.find(doc);
    if (named != m_names.end()) {
        const wxString name = named->second;
        m_names.erase(named);
        m_normalTitles.erase(doc);
        const auto it = m_list.find(name);
        if (it != m_list.end()) {
            DeleteAutosavedFile(it->second.file);
            m_list.erase(it);
        }
    }
    AddListName(doc);
    return true;
}

bool CDataRecovery::UpdateDocumentInfo(wxDocument* doc)
{
    if (!Tracks())
        return true;
    RemoveDocumentInfo(doc);
    AddListName(doc);
    return true;
}

bool CDataRecovery::RemoveDocumentInfo(wxDocument* doc)
{
    if (!Tracks())
        return true;
    const auto named = m_names.find(doc);
    if (named != m_names.end()) {
        const auto it = m_list.find(named->second);
        if (it != m_list.end()) {
            DeleteAutosavedFile(it->second.file);
            m_list.erase(it);
        }
        m_names.erase(named);
    }
    m_normalTitles.erase(doc);
    PruneStoredList();
    return true;
}

// The list is stored as numbered entries ("Name1", "File1", "Saved1", ...): a list name may be a
// path, whose "/" the configuration would read as groups.
bool CDataRecovery::SaveOpenDocumentList()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config != nullptr) {
        config->DeleteGroup(kGroup);
        config->SetPath(kGroup);
        int i = 1;
        for (const auto& [name, entry] : m_list) {
            config->Write(wxString::Format("Name%d", i), name);
            config->Write(wxString::Format("File%d", i), entry.file);
            config->Write(wxString::Format("Saved%d", i), entry.saved);
            ++i;
        }
        config->SetPath("/");
        config->Flush();
    }
    return !m_list.empty();
}

bool CDataRecovery::ReadOpenDocumentList()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr || !config->HasGroup(kGroup))
        return false;
    config->SetPath(kGroup);
    int read = 0;
    for (int i = 1;; ++i) {
        wxString name;
        if (!config->Read(wxString::Format("Name%d", i), &name))
            break;
        Entry entry;
        config->Read(wxString::Format("File%d", i), &entry.file);
        config->Read(wxString::Format("Saved%d", i), &entry.saved, false);
        if (!name.empty()) {
            m_list[name] = entry;
            ++read;
        }
    }
    config->SetPath("/");
    config->DeleteGroup(kGroup);
    config->Flush();
    return read > 0;
}

void CDataRecovery::PruneStoredList()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr || !config->HasGroup(kGroup))
        return;
    std::vector<std::pair<wxString, Entry>> kept;
    config->SetPath(kGroup);
    for (int i = 1;; ++i) {
        wxString name;
        if (!config->Read(wxString::Format("Name%d", i), &name))
            break;
        if (m_list.count(name) == 0)
            continue;
        Entry entry;
        config->Read(wxString::Format("File%d", i), &entry.file);
        config->Read(wxString::Format("Saved%d", i), &entry.saved, false);
        kept.emplace_back(name, entry);
    }
    config->SetPath("/");
    config->DeleteGroup(kGroup);
    if (!kept.empty()) {
        config->SetPath(kGroup);
        int i = 1;
        for (const auto& [name, entry] : kept) {
            config->Write(wxString::Format("Name%d", i), name);
            config->Write(wxString::Format("File%d", i), entry.file);
            config->Write(wxString::Format("Saved%d", i), entry.saved);
            ++i;
        }
        config->SetPath("/");
    }
    config->Flush();
}

void CDataRecovery::QueryRestoreAutosavedDocuments()
{
    const wxString message = _("One or more auto-saved documents were found.") + "\r\n" +
                             _("These are more recently saved than the currently open documents and contain "
                               "changes that were made before \nthe application closed.") +
                             "\r\n\r\n" + _("Do you want to recover these auto-saved documents?") + "\r\n\r\n" +
                             _("Note that if you choose to recover the auto-saved documents, you must explicitly "
                               "save them to overwrite the original documents. \nIf you choose to not recover "
                               "the auto-saved versions, they will be deleted.");
    // TODO: the application dialogs' own question dialog replaces the main frame's stand-in.
    CQuestionDlg dialog(nullptr, 8999, _("Veltrana"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.ShowAskCheck(false);
    dialog.SetMessageText(message);
    // The first button (5100) recovers every listed document; anything else declines them all.
    const bool recover = dialog.ShowModal() == wxID_OK;
    for (const auto& [name, entry] : m_list)
        if (!entry.file.empty())
            m_choices[name] = recover;
}

bool CDataRecovery::RestoreAutosavedDocuments()
{
    m_choices.clear();
    m_busy = 1;
    if ((m_options & (kOptionTrack | kOptionRestore)) == (kOptionTrack | kOptionRestore)) {
        bool any = false;
        for (const auto& [name, entry] : m_list)
            any = any || (!entry.file.empty() && wxFileExists(entry.file));
        if (any)
            QueryRestoreAutosavedDocuments();
        wxDocManager* manager = GetDocManager();
        for (auto& [name, entry] : m_list) {
            if (entry.file.empty() || !wxFileExists(entry.file))
                continue;
            const auto choice = m_choices.find(name);
            if (choice == m_choices.end() || !choice->second || manager == nullptr) {
                const wxString file = entry.file;
                entry.file.clear();
                DeleteAutosavedFile(file);
                continue;
            }
            wxDocument* doc = manager->CreateDocument(entry.file, wxDOC_SILENT);
            if (doc == nullptr)
                continue;
            // Opening put the auto-save file into the recent files; it is no map of the user's.
            wxFileHistory* history = manager->GetFileHistory();
            for (size_t i = 0; history != nullptr && i < history->GetCount(); ++i)
                if (history->GetHistoryFile(i) == entry.file) {
                    history->RemoveFileFromHistory(i);
                    break;
                }
            wxString title;
            if (entry.saved) {
                doc->SetFilename(name, false);
                title = wxFileName(name).GetFullName();
            } else {
                doc->SetFilename(wxString(), false);
                doc->SetDocumentSaved(false);
                const int dot = name.Find('.', true);
                title = dot > 0 ? name.Left(static_cast<size_t>(dot)) : name;
            }
            m_names[doc] = name;
            m_normalTitles[doc] = title;
            doc->SetTitle(GetRecoveredDocumentTitle(title));
            doc->Modify(true);
            if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
                top->Refresh(true);
        }
    }
    m_choices.clear();
    m_busy = 0;
    return true;
}
