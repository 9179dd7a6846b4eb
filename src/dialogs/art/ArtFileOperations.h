#pragma once
// The art manager's disk operations, without windows: the file system calls behind one seam that
// tests can make fail, free names for new folders, the answers to one operation's name conflicts,
// and replacing a folder without losing it when the replacing rename fails.
#include <functional>
#include <wx/string.h>

// The toolkit's file operations as the art manager uses them. Each returns whether it worked and
// reports nothing. No write, rename or removal follows a link out of the data folder: an entry
// whose folder, with its links resolved, lies outside it is refused.
class CArtFileOperations
{
public:
    virtual ~CArtFileOperations() = default;
    // Whether the entry's folder, every link on the way resolved, is the data folder or lies
    // below it (the entry itself need not exist).
    virtual bool IsInsideDataFolder(const wxString& path) const;
    virtual bool FileExists(const wxString& path) const;
    virtual bool FolderExists(const wxString& path) const;
    // A file or a folder; a file falls back to copying and removing when the system rename fails.
    virtual bool Rename(const wxString& from, const wxString& to, bool overwrite);
    // A file copied onto itself with replacing allowed stays as it is.
    virtual bool Copy(const wxString& from, const wxString& to, bool overwrite);
    virtual bool RemoveFile(const wxString& path);
    // Sub-folders first, then files, hidden entries included; links are removed, not followed,
    // and a folder that is itself a link goes as the link.
    virtual bool RemoveFolderTree(const wxString& path);
    // With missing parent folders, permissions 0777.
    virtual bool MakeFolder(const wxString& path);
};

// The name, or the name followed by 1, 2, 3 ... ("New Folder2"), that no folder in the base folder
// has yet. An empty name stands for "New Folder".
wxString FreeFolderName(const CArtFileOperations& files, const wxString& baseFolder, wxString name);

// Puts the folder `from` in the place of the existing folder `to`: the existing one is first renamed
// aside under a hidden free name in its parent, removed only once `from` took its place, and put
// back when that rename fails. False when anything kept `from` from taking the place; the disk is
// then as before (but for an aside folder that could not be put back, which keeps its files).
bool ReplaceFolder(CArtFileOperations& files, const wxString& from, const wxString& to);

enum class ConflictAnswer
{
    Replace,
    Keep
};

enum class TransferOutcome
{
    Done,     // copied or moved
    Kept,     // the user kept the existing entry
    Failed    // the operation failed: the caller reports it
};

// The answers to the name conflicts of one import or move. Until the user lets an answer stand
// for all further conflicts, each conflict is asked; afterwards the stored answer is used without
// asking, also for names that are free.
class CConflictPolicy
{
public:
    // Asks about the name; sets applyToAll from the question's box.
    using Ask = std::function<ConflictAnswer(const wxString& name, bool& applyToAll)>;
    explicit CConflictPolicy(Ask ask) : m_ask(std::move(ask)) {}

    // One entry: `transfer(replace)` copies or moves it. A free destination is tried without
    // replacing first; a taken one, or a failed try, is put to the user.
    TransferOutcome Transfer(const wxString& name, bool destinationExists,
                             const std::function<bool(bool replace)>& transfer);

    bool AppliesToAll() const { return m_applyToAll; }
    bool StoredReplace() const { return m_storedReplace; }

private:
    Ask m_ask;
    bool m_applyToAll = false;
    bool m_storedReplace = false;
};

// The new full name of a file renamed to `typed`: the typed text as it stands when its extension
// (the text after the last dot, a leading dot starting none) equals the old name's, letter case
// included; else the typed text, "." and the old extension ("oak" for "tree.png" gives "oak.png").
// `appended` tells which.
wxString RenamedFileName(const wxString& oldName, const wxString& typed, bool* appended = nullptr);
