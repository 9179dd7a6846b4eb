#include "dialogs/art/ArtFileOperations.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "archive/ArtFolders.h"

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
    wxLogNull quiet;
    return wxRenameFile(from, to, overwrite);
}

bool CArtFileOperations::Copy(const wxString& from, const wxString& to, bool overwrite)
{
    wxLogNull quiet;
    return wxCopyFile(from, to, overwrite);
}

bool CArtFileOperations::RemoveFile(const wxString& path)
{
    wxLogNull quiet;
    return wxRemoveFile(path);
}

bool CArtFileOperations::RemoveFolderTree(const wxString& path)
{
    wxLogNull quiet;
    return wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

bool CArtFileOperations::MakeFolder(const wxString& path)
{
    wxLogNull quiet;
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
    files.RemoveFolderTree(aside);
    return true;
}

TransferOutcome CConflictPolicy::Transfer(const wxString& name, bool destinationExists,
                                          const std::function<bool(bool replace)>& transfer)
{
    if (m_applyToAll)
        return transfer(m_storedReplace) ? TransferOutcome::Done : TransferOutcome::Failed;
    if (!destinationExists && transfer(false))
        return TransferOutcome::Done;
    bool applyToAll = false;
    const ConflictAnswer answer = m_ask(name, applyToAll);
    m_storedReplace = answer == ConflictAnswer::Replace;
    m_applyToAll = applyToAll;
    if (!m_storedReplace)
        return TransferOutcome::Kept;
    return transfer(true) ? TransferOutcome::Done : TransferOutcome::Failed;
}

wxString RenamedFileName(const wxString& oldName, const wxString& typed, bool* appended)
{
    const wxString oldExtension = wxFileName(oldName).GetExt();
    const bool append = wxFileName(typed).GetExt() != oldExtension;
    if (appended)
        *appended = append;
    return append ? typed + "." + oldExtension : typed;
}
