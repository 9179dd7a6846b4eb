/*
 * Carries out the art manager's file operations, refusing those that would change something
 * outside the data folder, and builds folder replacement, free names and conflict handling on top.
 * The changing methods first pass IsInsideDataFolder, which compares paths with their links
 * resolved, and then call the toolkit with its error messages silenced, so a caller learns of
 * failure from the returned bool alone. ReplaceFolder and FreeFolderName reach the disk only
 * through the CArtFileOperations they are given, and CConflictPolicy only through the transfer
 * function passed to it.
 */
#include "dialogs/art/ArtFileOperations.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "archive/art/ArtFolders.h"
#include "archive/GlobalFunctions.h"

namespace {

// The path with every link resolved, for an existing entry; empty when it cannot be resolved.
std::string Resolved(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

bool IsLink(const wxString& path)
{
    // lstat looks at the entry itself; stat would follow the link and never report one.
    struct stat st;
    return ::lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Whether the resolved path is the resolved folder or lies below it.
bool Below(const std::string& path, const std::string& folder)
{
    // The separator test keeps siblings apart: "/data/artwork" starts with "/data/art" but has 'w'
    // where a '/' is needed. An empty string, the mark of an unresolved path, is below nothing.
    return !path.empty() && !folder.empty() &&
           (path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                               (folder.back() == '/' || path[folder.size()] == '/')));
}

// The entry's folder resolved: its deepest existing ancestor with every link followed, the parts
// below it (which do not exist, so are no links) appended as they stand.
std::string ResolvedFolderOf(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxString folder = name.GetPath();
    wxString rest;
    // For "/data/Textures/New/a.png" with no "New" on disk, the loop moves "/New" into rest and
    // stops at "/data/Textures", which is then resolved and gets "/New" appended again.
    while (!folder.empty() && !wxDir::Exists(folder)) {
        rest = "/" + wxFileName(folder).GetFullName() + rest;
        const wxString up = wxFileName(folder).GetPath();
        if (up == folder)
            return std::string();
        folder = up;
    }
    const std::string base = Resolved(std::string(folder.fn_str()));
    return base.empty() ? base : base + std::string(rest.fn_str());
}

} // namespace

bool CArtFileOperations::IsInsideDataFolder(const wxString& path) const
{
    // It is the parent that is tested, so the data folder itself does not count as inside, and
    // RemoveFolderTree cannot be pointed at it.
    return Below(ResolvedFolderOf(path), Resolved(std::string(GetDataPath().fn_str())));
}

bool CArtFileOperations::FileExists(const wxString& path) const
{
    return wxFileExists(path);
}

bool CArtFileOperations::FolderExists(const wxString& path) const
{
    return wxDir::Exists(path);
}

bool CArtFileOperations::Rename(const wxString& from, const wxString& to, bool overwrite)
{
    // Both ends are checked, because a rename also takes the entry away from its old place.
    if (!IsInsideDataFolder(from) || !IsInsideDataFolder(to))
        return false;
    wxLogNull quiet;
    return wxRenameFile(from, to, overwrite);
}

bool CArtFileOperations::Copy(const wxString& from, const wxString& to, bool overwrite)
{
    // a destination that is a link would be written through it
    if (!IsInsideDataFolder(to) ||
        (IsLink(to) && !Below(Resolved(std::string(to.fn_str())), Resolved(std::string(GetDataPath().fn_str())))))
        return false;
    wxLogNull quiet;
    return wxCopyFile(from, to, overwrite);
}

bool CArtFileOperations::RemoveFile(const wxString& path)
{
    if (!IsInsideDataFolder(path))
        return false;
    wxLogNull quiet;
    return wxRemoveFile(path);
}

bool CArtFileOperations::RemoveFolderTree(const wxString& path)
{
    if (!IsInsideDataFolder(path))
        return false;
    // a folder that is a link goes as the link: what it leads to is left alone
    if (IsLink(path))
        return ::unlink(path.fn_str()) == 0;
    wxLogNull quiet;
    return wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

bool CArtFileOperations::MakeFolder(const wxString& path)
{
    if (!IsInsideDataFolder(path))
        return false;
    wxLogNull quiet;
    // With wxPATH_MKDIR_FULL a folder that exists already counts as success.
    return wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL);
}

wxString FreeFolderName(const CArtFileOperations& files, const wxString& baseFolder, wxString name)
{
    if (name.empty())
        name = "New Folder";
    if (!files.FolderExists(JoinArtPath(baseFolder, name)))
        return name;
    for (int number = 1;; ++number) {
        const wxString numbered = name + wxString::Format("%d", number);
        if (!files.FolderExists(JoinArtPath(baseFolder, numbered)))
            return numbered;
    }
}

bool ReplaceFolder(CArtFileOperations& files, const wxString& from, const wxString& to)
{
    if (!files.FolderExists(to))
        return files.Rename(from, to, true);
    // `to` must have no trailing slash, or wxFileName would find no last name in it. For "Oak" the
    // aside name is ".Oak.replaced", or ".Oak.replaced1" when that is taken.
    const wxFileName target(to);
    const wxString parent = target.GetPath();
    // hidden, so no listing of the art folders shows it while it waits
    const wxString aside = JoinArtPath(parent, FreeFolderName(files, parent, "." + target.GetFullName() + ".replaced"));
    if (!files.Rename(to, aside, false))
        return false;
    if (!files.Rename(from, to, false)) {
        files.Rename(aside, to, false);
        return false;
    }
    // `from` is in place by now, so the result stays true even if the old folder cannot be removed
    // completely.
    files.RemoveFolderTree(aside);
    return true;
}

TransferOutcome CConflictPolicy::Transfer(const wxString& name, bool destinationExists,
                                          const std::function<bool(bool replace)>& transfer)
{
    if (m_applyToAll)
        return transfer(m_storedReplace) ? TransferOutcome::Done : TransferOutcome::Failed;
    // A failed first try falls through to the question, so `transfer` can run twice for one entry
    // and must tolerate that.
    if (!destinationExists && transfer(false))
        return TransferOutcome::Done;
    bool applyToAll = false;
    const ConflictAnswer answer = m_ask(name, applyToAll);
    // Stored after each question, but used without asking only once m_applyToAll is set.
    m_storedReplace = answer == ConflictAnswer::Replace;
    m_applyToAll = applyToAll;
    if (!m_storedReplace)
        return TransferOutcome::Kept;
    return transfer(true) ? TransferOutcome::Done : TransferOutcome::Failed;
}

wxString RenamedFileName(const wxString& oldName, const wxString& typed, bool* appended)
{
    const wxString oldExtension = wxFileName(oldName).GetExt();
    // Typing "oak.jpg" for "tree.png" gives "oak.jpg.png": the picture keeps its real extension.
    const bool append = wxFileName(typed).GetExt() != oldExtension;
    if (appended)
        *appended = append;
    return append ? typed + "." + oldExtension : typed;
}
