#pragma once
// Auto-save and crash recovery: every modified open map is written now and then to an auto-save
// file of its own, and the list of open maps with their auto-save files is kept under
// "/Autosave" in the configuration. A normal exit deletes the files and the list; a start that
// finds them (after a crash) offers to recover the maps as "%s [Recovered]".
// At every moment the stored list names only complete files: a new auto-save is written whole,
// then the list naming it is stored, and only then is the file it replaces deleted. A listed file
// that is missing at the next start is a lost map, and the user is told so.
// The idle auto-save stores the maps away from the interface thread (CAutosaveWriter): the pass
// starts the writes and returns; a later idle pass (or the poll timer) takes the finished files
// into the list, stores it and only then deletes the files they replace. A map closed, saved or
// listed anew while its copy is being written gets no entry for that copy, which is deleted once
// written. Everything else that changes the list first waits for the writes in flight.
#include <map>
#include <set>
#include <memory>
#include <vector>
#include <wx/string.h>
#include <wx/timer.h>
#include "app/AutosaveWriter.h"

class wxDocument;
class wxDocManager;
class CVizOdirazaDoc;
class CDataRecovery;

// Raises the recovery object's save-on-idle flag.
class wxTimerRecovery : public wxTimer
{
public:
    void Notify() override;
};

// Takes the finished background auto-save in while one is being written.
class wxTimerAutosavePoll : public wxTimer
{
public:
    explicit wxTimerAutosavePoll(CDataRecovery* owner) : m_owner(owner) {}
    void Notify() override;

private:
    CDataRecovery* m_owner;
};

class CDataRecovery
{
public:
    // Option bits: 4 or 8 the auto-save folder and per-document auto-save, 8 the timer, 16 the
    // document list, 16 and 32 together the restore offer.
    static constexpr unsigned kOptionAutosave = 4;
    static constexpr unsigned kOptionTimer = 8;
    static constexpr unsigned kOptionTrack = 16;
    static constexpr unsigned kOptionRestore = 32;
    // Longest part of a document's name kept in an auto-save file name (characters).
    static constexpr std::size_t kMaxNameInFile = 64;

    // One tracked document: its current auto-save file (empty when none) and whether the name
    // is a saved map's path (else an unsaved map's title with ".vlt").
    struct Entry {
        wxString file;
        bool saved = false;
        bool operator==(const Entry&) const = default;
    };

    CDataRecovery(unsigned options, int intervalMs);
    virtual ~CDataRecovery();
    CDataRecovery(const CDataRecovery&) = delete;
    CDataRecovery& operator=(const CDataRecovery&) = delete;

    virtual bool Initialize(const wxString& baseFolder);
    int GetAutosaveInterval() const { return m_interval; }
    void SetAutosaveInterval(int ms);
    wxString GetAutosavePath() const { return m_folder; }
    void SetAutosavePath(const wxString& folder) { m_folder = folder; }
    int GetSaveDocumentInfoOnIdle() const { return m_saveOnIdle; }
    void SetSaveDocumentInfoOnIdle(int flag) { m_saveOnIdle = flag; }
    int GetShutdownByRestartManager() const { return m_byRestartManager; }
    void SetShutdownByRestartManager(int flag) { m_byRestartManager = flag; }

    bool SaveOpenDocumentList();
    bool ReadOpenDocumentList();
    bool AutosaveDocumentInfo(wxDocument* doc, int keepModified);
    bool AutosaveAllDocumentInfo();
    // The idle step the timer asks for: when the save-on-idle flag is set, every open document is
    // auto-saved (and stays modified), the list is stored and the flag is cleared. The modified
    // maps are written in the background: the list names their new files, and the files they
    // replace go, once the writes are complete, at a later call (or the poll timer's).
    void AutosaveOnIdle();
    // Background auto-save files are being written.
    bool IsAutosaveInFlight() const;
    // Takes the background auto-save's files in once its writes have ended; false while they
    // are still running.
    bool PollAutosave() { return FinishAutosave(false); }
    // Waits for the background auto-save in flight and takes its files in.
    void WaitForAutosave() { FinishAutosave(true); }
    // The idle pass writes maps in the background unless their last writes took less time
    // altogether than starting the last writer did; with always, every time.
    void SetAutosaveInBackground(bool always) { m_alwaysInBackground = always; }
    bool CreateDocumentInfo(wxDocument* doc);
    bool UpdateDocumentInfo(wxDocument* doc);
    bool RemoveDocumentInfo(wxDocument* doc);
    bool DeleteAutosavedFile(const wxString& path);
    bool DeleteAllAutosavedFiles();
    bool ReopenPreviousDocuments() { return false; }
    void QueryRestoreAutosavedDocuments();
    bool RestoreAutosavedDocuments();
    // Whether a restore runs (its question may be waiting for the user).
    bool IsRestoring() const { return m_busy != 0; }
    // The program ends while a restore runs, before the user has answered: the listed maps and
    // their auto-save files stay for the next start, and the restore opens and deletes nothing.
    void KeepListForNextStart();
    wxString GetDocumentListName(wxDocument* doc) const;
    wxString GenerateAutosaveFileName(const wxString& listName);
    static wxString GetRecoveredDocumentTitle(const wxString& title);
    wxString GetNormalDocumentTitle(wxDocument* doc) const;

    // The tracked documents by list name.
    const std::map<wxString, Entry>& GetDocumentList() const { return m_list; }
    const wxTimer* GetTimer() const { return m_timer.get(); }
    // The document manager whose documents are auto-saved and into which recovered maps open.
    // The main frame's; the toolkit's current one while there is no main frame.
    static wxDocManager* GetDocManager();

private:
    // Removes from the auto-save folder what killed runs left that the stored list does not name.
    void RemoveUnlistedCopies();
    static bool IsAutosaveFileName(const wxString& name);
    // An auto-save file being written for a document under its list name, replacing oldFile.
    struct PendingWrite {
        wxDocument* doc = nullptr;   // never dereferenced once the write has started
        wxString name;
        wxString oldFile;
        wxString newFile;
        bool discard = false;       // the document was closed, saved or listed anew since
    };
    // Steps 1 to 5 of an auto-save short of writing: the list name and entry, and for a
    // modified map the new file name; a document that is not modified has its copy retired.
    // False when nothing is to be written (result then holds the answer to return).
    bool BeginAutosave(wxDocument* doc, PendingWrite& write, bool& result);
    // The written files become their entries' files, the list is stored (when a file was taken
    // in, or always with storeList), and then the files they replace are deleted; files of
    // discarded writes, and what a failed write left, are deleted. Failures are reported last.
    void TakeWrites(const std::vector<PendingWrite>& writes, const std::vector<CAutosaveWriter::Result>& results,
                    bool storeList);
    // Takes the background writes in when they have ended (wait: waits for them); false while
    // they are still running.
    bool FinishAutosave(bool wait);
    // A write in flight for doc gets no entry.
    void DiscardPendingWrite(wxDocument* doc);
    bool SavesFiles() const { return (m_options & (kOptionAutosave | kOptionTimer)) != 0; }
    bool Tracks() const { return (m_options & kOptionTrack) != 0; }
    static bool IsSaved(wxDocument* doc);
    void AddListName(wxDocument* doc);
    // The list name a document takes: its own, or for an unsaved map whose name another map
    // holds (or a listed auto-save no open map holds) that name with " (2)", " (3)", ... before the
    // extension, so that two maps never share one entry and one auto-save file.
    wxString ClaimListName(wxDocument* doc) const;
    // Keeps in the configuration only the entries still listed, each naming its current file.
    void PruneStoredList();
    // Deletes an auto-save file no entry names any more, once the stored list no longer names
    // it either (the list is stored first when it still does).
    void RetireFile(const wxString& path);
    // The names of listed files that are missing, each entry then cleared; after a crash these
    // are maps that cannot be recovered.
    std::vector<wxString> TakeLostEntries();

    std::map<wxString, Entry> m_list;
    std::map<wxString, bool> m_choices;
    std::map<wxDocument*, wxString> m_names;
    std::map<wxDocument*, wxString> m_normalTitles;
    std::vector<wxString> m_leftToDelete;
    wxString m_folder;
    unsigned m_options;
    int m_interval;
    int m_saveOnIdle = 0;
    int m_byRestartManager = 0;
    int m_busy = 0;
    bool m_keptForNextStart = false;   // set by KeepListForNextStart during a restore
    std::unique_ptr<wxTimerRecovery> m_timer;
    std::unique_ptr<CAutosaveWriter> m_writer;
    std::vector<PendingWrite> m_pending;
    std::unique_ptr<wxTimerAutosavePoll> m_pollTimer;
    bool m_alwaysInBackground = false;
    double m_writerStartMs = -1;                 // how long starting the last writer took; -1: none yet
    std::map<wxDocument*, double> m_writeMs;     // how long each map's last auto-save write took
    std::set<wxDocument*> m_failureTold;         // maps told of a failed auto-save since their last good one
};

// The part of a document title that may stand in a file name: path separators and control
// characters dropped, at most max characters.
wxString SanitizeTitleForFileName(const wxString& title, std::size_t max);
