#include "app/DataRecovery.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <uuid/uuid.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/app.h>
#include "app/AppMessages.h"
#include "archive/AppServices.h"
#include "archive/files/ArchiveFile.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "dialogs/common/QuestionDlg.h"

namespace {
const char* const kGroup = "/Autosave";
// How often a background auto-save is looked at while it is being written (ms).
constexpr int kPollMs = 20;

using StoredList = std::vector<std::pair<wxString, CDataRecovery::Entry>>;

// The list as the configuration holds it.
StoredList ReadStoredList(wxConfigBase* config)
{
    StoredList stored;
    if (!config->HasGroup(kGroup))
        return stored;
    config->SetPath(kGroup);
    for (int i = 1;; ++i) {
        wxString name;
        if (!config->Read(wxString::Format("Name%d", i), &name))
            break;
        CDataRecovery::Entry entry;
        config->Read(wxString::Format("File%d", i), &entry.file);
        config->Read(wxString::Format("Saved%d", i), &entry.saved, false);
        stored.emplace_back(name, entry);
    }
    config->SetPath("/");
    return stored;
}

// Writes the entries into the (emptied) group.
template <typename List>
void WriteStoredList(wxConfigBase* config, const List& list)
{
    config->SetPath(kGroup);
    int i = 1;
    for (const auto& [name, entry] : list) {
        config->Write(wxString::Format("Name%d", i), name);
        config->Write(wxString::Format("File%d", i), entry.file);
        config->Write(wxString::Format("Saved%d", i), entry.saved);
        ++i;
    }
    config->SetPath("/");
}

// Temporary files of configuration writes that a killed process left: "<file>.<pid>.tmp" of a
// process that no longer runs.
void RemoveAbandonedConfigTemps(const wxFileName& file)
{
    wxDir dir(file.GetPath());
    if (!dir.IsOpened())
        return;
    const wxString prefix = file.GetFullName() + ".";
    wxString name;
    for (bool more = dir.GetFirst(&name, prefix + "*.tmp", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        const wxString digits = name.Mid(prefix.length()).BeforeLast('.');
        unsigned long pid = 0;
        if (digits.empty() || !digits.IsNumber() || !digits.ToULong(&pid) || pid == 0 || pid > 0x7FFFFFFF)
            continue;
        if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            wxRemoveFile(file.GetPath() + "/" + name);
    }
}

// wxFileConfig::Flush removes the old file before it renames the new one into its place, so a
// process killed between the two leaves no configuration at all, and no list of auto-saves. The
// program's own configuration file (where wxFileConfig puts it for the application's name) is
// therefore written whole beside it and renamed over it in one step. Other stores, and a first
// write with no file to lose, go through the store's own flush.
bool FlushConfiguration(wxConfigBase* config)
{
    auto* fileConfig = dynamic_cast<wxFileConfig*>(config);
    if (fileConfig == nullptr || (fileConfig->GetStyle() & wxCONFIG_USE_LOCAL_FILE) == 0)
        return config->Flush();
    const wxFileName file = wxFileConfig::GetLocalFile(fileConfig->GetAppName(), fileConfig->GetStyle());
    const std::string path(file.GetFullPath().fn_str());
    struct stat old {};
    if (lstat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode))
        return config->Flush();
    RemoveAbandonedConfigTemps(file);
    const std::string temp = path + "." + std::to_string(getpid()) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, old.st_mode & 07777);
    if (fd < 0)
        return config->Flush();
    fchmod(fd, old.st_mode & 07777);
    bool written = false;
    {
        wxFile handle(fd);
        wxFileOutputStream out(handle);
        written = fileConfig->Save(out) && out.Close() && fsync(fd) == 0;
    }   // the handle closes the descriptor
    if (written && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}
}

void wxTimerRecovery::Notify()
{
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->SetSaveDocumentInfoOnIdle(1);
}

void wxTimerAutosavePoll::Notify()
{
    m_owner->PollAutosave();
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
    // The program's exit waits for the copies being written.
    WaitForAutosave();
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
        if (wxFileName::DirExists(m_folder))
            RemoveUnlistedCopies();
    }
    if (m_options & kOptionTimer) {
        m_timer = std::make_unique<wxTimerRecovery>();
        m_timer->Start(m_interval, wxTIMER_CONTINUOUS);
    }
    return true;
}

// What a killed program left in the auto-save folder: the hidden temporary file of a copy being
// written, and a copy written whole but killed before the list named it. Neither is ever offered;
// the next auto-save would take the first away but nothing the second. Copies the stored list
// names stay, wherever its folder was spelled, and so do other users' copies in a shared folder.
void CDataRecovery::RemoveUnlistedCopies()
{
    ArchiveTidyFolder(std::string(m_folder.fn_str()), false);
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr)
        return;
    std::vector<wxString> listed;
    for (const auto& [name, entry] : ReadStoredList(config))
        if (!entry.file.empty())
            listed.push_back(wxFileName(entry.file).GetFullName());
    wxDir dir(m_folder);
    std::vector<wxString> unlisted;
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
        if (IsAutosaveFileName(name) && std::find(listed.begin(), listed.end(), name) == listed.end())
            unlisted.push_back(name);
    for (const wxString& file : unlisted) {
        const wxString path = m_folder + "/" + file;
        struct stat st;
        if (::lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            wxRemoveFile(path);
    }
}

// "<36-character UUID>.<name>", as GenerateAutosaveFileName makes them.
bool CDataRecovery::IsAutosaveFileName(const wxString& name)
{
    if (name.length() < 38 || name[36] != '.')
        return false;
    uuid_t id;
    return uuid_parse(name.Left(36).ToStdString().c_str(), id) == 0;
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
    WaitForAutosave();
    std::vector<wxString> files;
    for (auto& [name, entry] : m_list) {
        if (entry.file.empty())
            continue;
        files.push_back(entry.file);
        entry.file.clear();
    }
    // The stored list lets go of them first: a crash in between would report them lost.
    if (!files.empty())
        PruneStoredList();
    for (const wxString& file : files)
        DeleteAutosavedFile(file);
    return true;
}

void CDataRecovery::RetireFile(const wxString& path)
{
    if (path.empty())
        return;
    if (wxConfigBase* config = wxConfigBase::Get()) {
        const StoredList stored = ReadStoredList(config);
        for (const auto& [name, entry] : stored)
            if (entry.file == path) {
                PruneStoredList();
                break;
            }
    }
    DeleteAutosavedFile(path);
}

bool CDataRecovery::BeginAutosave(wxDocument* doc, PendingWrite& write, bool& result)
{
    result = false;
    if (doc == nullptr || !SavesFiles())
        return false;
    result = true;
    auto named = m_names.find(doc);
    if (named == m_names.end())
        named = m_names.emplace(doc, ClaimListName(doc)).first;
    const wxString name = named->second;
    if (name.empty())
        return false;
    Entry& entry = m_list[name];
    entry.saved = IsSaved(doc);
    if (doc->IsModified()) {
        write.doc = doc;
        write.name = name;
        write.oldFile = entry.file;
        write.newFile = GenerateAutosaveFileName(name);
        return true;
    }
    const wxString oldFile = entry.file;
    entry.file.clear();
    RetireFile(oldFile);
    return false;
}

bool CDataRecovery::AutosaveDocumentInfo(wxDocument* doc, int keepModified)
{
    WaitForAutosave();
    PendingWrite write;
    bool result = false;
    if (!BeginAutosave(doc, write, result))
        return result;
    auto* map = dynamic_cast<CVizOdirazaDoc*>(doc);
    // A failed write leaves nothing behind and is told below; the last complete auto-save stays
    // listed and the document stays modified.
    const CAutosaveWriter::Result written = CAutosaveWriter::WriteHere({map, write.newFile});
    if (written.written)
        doc->Modify(keepModified != 0);
    TakeWrites({write}, {written}, false);
    return true;
}

void CDataRecovery::TakeWrites(const std::vector<PendingWrite>& writes, const std::vector<CAutosaveWriter::Result>& results,
                               bool storeList)
{
    std::vector<wxString> replaced, failures;
    bool adopted = false;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const PendingWrite& write = writes[i];
        const CAutosaveWriter::Result result = i < results.size() ? results[i] : CAutosaveWriter::Result();
        const auto entry = write.discard ? m_list.end() : m_list.find(write.name);
        if (!write.discard && result.reported)
            m_writeMs[write.doc] = result.ms;
        if (result.written && !write.discard)
            m_failureTold.erase(write.doc);   // a later failure is news again
        if (result.written && entry != m_list.end()) {
            // The new file is complete; the stored list names it before the old one goes, so
            // that a crash at any moment leaves a list of complete files.
            entry->second.file = write.newFile;
            adopted = true;
            if (write.oldFile.CmpNoCase(write.newFile) != 0)
                replaced.push_back(write.oldFile);
            continue;
        }
        // A copy of a map closed or saved meanwhile, or whatever a write that did not finish
        // left under the new name: no entry names it.
        DeleteAutosavedFile(write.newFile);
        // A map whose auto-saves go on failing is told about once, not at every pass until
        // one succeeds again.
        if (!result.written && !write.discard && m_failureTold.insert(write.doc).second) {
            if (!result.failure.empty())
                failures.push_back(result.failure);
            else if (!result.reported)
                failures.push_back(wxString::Format(_("The auto-saved copy \"%s\" could not be written."), write.newFile));
        }
    }
    if (adopted || storeList)
        SaveOpenDocumentList();
    for (const wxString& file : replaced)
        DeleteAutosavedFile(file);
    // one message for all the maps of the pass
    wxString told;
    for (const wxString& failure : failures)
        if (!told.Contains(failure))
            told << (told.empty() ? wxString() : wxString(wxS("\n\n"))) << failure;
    if (!told.empty())
        AppServices().ShowMessage(told);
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

void CDataRecovery::AutosaveOnIdle()
{
    // the last pass's copies are still being written: nothing more until they are in
    if (!FinishAutosave(false))
        return;
    wxDocManager* manager = GetDocManager();
    if (manager == nullptr || !m_saveOnIdle)
        return;
    m_saveOnIdle = 0;
    std::vector<PendingWrite> writes;
    std::vector<CAutosaveWriter::Job> jobs;
    for (wxDocument* doc : manager->GetDocumentsVector()) {
        PendingWrite write;
        bool result = false;
        auto* map = dynamic_cast<CVizOdirazaDoc*>(doc);
        if (BeginAutosave(doc, write, result) && map != nullptr) {
            writes.push_back(write);
            jobs.push_back({map, write.newFile});
        }
    }
    if (writes.empty()) {
        SaveOpenDocumentList();
        return;
    }
    // Maps that were last written in less time than it takes to start a writer are written here.
    bool quick = !m_alwaysInBackground && m_writerStartMs >= 0;
    double expected = 0;
    for (const PendingWrite& write : writes) {
        const auto last = m_writeMs.find(write.doc);
        quick = quick && last != m_writeMs.end();
        expected += quick ? last->second : 0.0;
    }
    if (!quick || expected > m_writerStartMs) {
        auto writer = std::make_unique<CAutosaveWriter>();
        if (writer->Start(jobs)) {
            m_writerStartMs = writer->GetStartMs();
            m_writer = std::move(writer);
            m_pending = std::move(writes);
            if (!m_pollTimer)
                m_pollTimer = std::make_unique<wxTimerAutosavePoll>(this);
            m_pollTimer->Start(kPollMs, wxTIMER_CONTINUOUS);
            return;
        }
    }
    // Written here, as a plain auto-save does (also when no writer could be started).
    std::vector<CAutosaveWriter::Result> results(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i)
        results[i] = CAutosaveWriter::WriteHere(jobs[i]);
    TakeWrites(writes, results, true);
}

bool CDataRecovery::IsAutosaveInFlight() const
{
    return m_writer != nullptr;
}

bool CDataRecovery::FinishAutosave(bool wait)
{
    if (!m_writer)
        return true;
    if (wait)
        m_writer->Wait();
    else if (!m_writer->Poll())
        return false;
    if (m_pollTimer)
        m_pollTimer->Stop();
    const std::unique_ptr<CAutosaveWriter> writer = std::move(m_writer);
    const std::vector<PendingWrite> writes = std::move(m_pending);
    m_pending.clear();
    // the idle pass ends with the list stored
    TakeWrites(writes, writer->GetResults(), true);
    return true;
}

void CDataRecovery::DiscardPendingWrite(wxDocument* doc)
{
    for (PendingWrite& write : m_pending)
        if (write.doc == doc)
            write.discard = true;
}

wxString CDataRecovery::ClaimListName(wxDocument* doc) const
{
    const wxString name = GetDocumentListName(doc);
    if (IsSaved(doc))
        return name;
    const auto taken = [&](const wxString& candidate) {
        bool own = false;
        for (const auto& [other, otherName] : m_names)
            if (otherName == candidate) {
                if (other != doc)
                    return true;
                own = true;
            }
        const auto it = m_list.find(candidate);
        return !own && it != m_list.end() && !it->second.file.empty();
    };
    if (!taken(name))
        return name;
    const wxString stem = name.BeforeLast('.'), extension = name.AfterLast('.');
    for (int n = 2;; ++n) {
        const wxString candidate = wxString::Format("%s (%d).%s", stem, n, extension);
        if (!taken(candidate))
            return candidate;
    }
}

void CDataRecovery::AddListName(wxDocument* doc)
{
    const wxString name = ClaimListName(doc);
    m_names[doc] = name;
    Entry entry;
    entry.saved = IsSaved(doc);
    m_list[name] = entry;
}

bool CDataRecovery::CreateDocumentInfo(wxDocument* doc)
{
    DiscardPendingWrite(doc);
    if (!Tracks() || m_busy)
        return true;
    wxString stale;
    const auto named = m_names.find(doc);
    if (named != m_names.end()) {
        const wxString name = named->second;
        m_names.erase(named);
        m_normalTitles.erase(doc);
        const auto it = m_list.find(name);
        if (it != m_list.end()) {
            stale = it->second.file;
            m_list.erase(it);
        }
    }
    AddListName(doc);
    RetireFile(stale);
    return true;
}

bool CDataRecovery::UpdateDocumentInfo(wxDocument* doc)
{
    DiscardPendingWrite(doc);
    if (!Tracks())
        return true;
    RemoveDocumentInfo(doc);
    AddListName(doc);
    return true;
}

bool CDataRecovery::RemoveDocumentInfo(wxDocument* doc)
{
    DiscardPendingWrite(doc);
    m_writeMs.erase(doc);
    m_failureTold.erase(doc);
    if (!Tracks())
        return true;
    wxString stale;
    const auto named = m_names.find(doc);
    if (named != m_names.end()) {
        const auto it = m_list.find(named->second);
        if (it != m_list.end()) {
            stale = it->second.file;
            m_list.erase(it);
        }
        m_names.erase(named);
    }
    m_normalTitles.erase(doc);
    // The stored list lets go of the entry before its file goes.
    PruneStoredList();
    DeleteAutosavedFile(stale);
    return true;
}

// The list is stored as numbered entries ("Name1", "File1", "Saved1", ...): a list name may be a
// path, whose "/" the configuration would read as groups.
bool CDataRecovery::SaveOpenDocumentList()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config != nullptr) {
        config->DeleteGroup(kGroup);
        WriteStoredList(config, m_list);
        FlushConfiguration(config);
    }
    return !m_list.empty();
}

bool CDataRecovery::ReadOpenDocumentList()
{
    WaitForAutosave();
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr || !config->HasGroup(kGroup))
        return false;
    int read = 0;
    for (const auto& [name, entry] : ReadStoredList(config))
        if (!name.empty()) {
            m_list[name] = entry;
            ++read;
        }
    config->DeleteGroup(kGroup);
    FlushConfiguration(config);
    return read > 0;
}

void CDataRecovery::PruneStoredList()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr || !config->HasGroup(kGroup))
        return;
    StoredList kept;
    for (const auto& [name, entry] : ReadStoredList(config)) {
        const auto it = m_list.find(name);
        if (it != m_list.end())
            kept.emplace_back(name, it->second);
    }
    config->DeleteGroup(kGroup);
    if (!kept.empty())
        WriteStoredList(config, kept);
    FlushConfiguration(config);
}

std::vector<wxString> CDataRecovery::TakeLostEntries()
{
    std::vector<wxString> lost;
    for (auto& [name, entry] : m_list)
        if (!entry.file.empty() && !wxFileExists(entry.file)) {
            lost.push_back(name);
            entry.file.clear();
        }
    return lost;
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
    CQuestionDlg dialog(nullptr, 8999, _("Veltrana"), wxDefaultPosition, wxSize(400, 300),
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.HideNoCheck();
    dialog.SetMessageText(message);
    // The first button (5100) recovers every listed document; anything else declines them all.
    const bool recover = dialog.ShowModal() == wxID_OK;
    for (const auto& [name, entry] : m_list)
        if (!entry.file.empty())
            m_choices[name] = recover;
}

void CDataRecovery::KeepListForNextStart()
{
    if (!m_busy)
        return;
    m_keptForNextStart = true;
    SaveOpenDocumentList();
}

bool CDataRecovery::RestoreAutosavedDocuments()
{
    WaitForAutosave();
    m_choices.clear();
    m_busy = 1;
    m_keptForNextStart = false;
    if ((m_options & (kOptionTrack | kOptionRestore)) == (kOptionTrack | kOptionRestore)) {
        // A listed file that is gone is a map that cannot come back: the user is told.
        const std::vector<wxString> lost = TakeLostEntries();
        if (!lost.empty()) {
            wxString names;
            for (const wxString& name : lost) {
                // a saved map by its path, an unsaved one by its title
                const int dot = name.Find('.', true);
                names += "\n" + (m_list[name].saved || dot <= 0 ? name : name.Left(static_cast<size_t>(dot)));
            }
            ShowAppMessage(_("The auto-saved copies of these maps are missing, so their changes cannot be "
                             "recovered:") + "\n" + names,
                           wxOK | wxICON_WARNING);
        }
        bool any = false;
        for (const auto& [name, entry] : m_list)
            any = any || !entry.file.empty();
        // Reading took the list out of the configuration; it goes back while the user decides and
        // the maps open, so that a crash now still leaves them recoverable.
        if (any && !m_keptForNextStart) {
            SaveOpenDocumentList();
            QueryRestoreAutosavedDocuments();
        }
        if (m_keptForNextStart) {
            // no answer came: the program ended before the question or while it waited
            m_choices.clear();
            m_busy = 0;
            return true;
        }
        std::vector<wxString> declined;
        wxDocManager* manager = GetDocManager();
        for (auto& [name, entry] : m_list) {
            // the program ends (asked while a map opened): the maps not yet opened stay listed
            if (m_keptForNextStart)
                break;
            if (entry.file.empty() || !wxFileExists(entry.file))
                continue;
            const auto choice = m_choices.find(name);
            if (choice == m_choices.end() || !choice->second || manager == nullptr) {
                declined.push_back(entry.file);
                entry.file.clear();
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
        // The stored list keeps the recovered maps' files (and any that would not open) and lets
        // go of the declined ones before they are deleted.
        if (any) {
            bool named = false;
            for (const auto& [name, entry] : m_list)
                named = named || !entry.file.empty();
            if (named) {
                SaveOpenDocumentList();
            } else if (wxConfigBase* config = wxConfigBase::Get()) {
                config->DeleteGroup(kGroup);
                FlushConfiguration(config);
            }
        }
        for (const wxString& file : declined)
            DeleteAutosavedFile(file);
    }
    m_choices.clear();
    m_busy = 0;
    return true;
}
