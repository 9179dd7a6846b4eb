/*
 * Copies shipped files into the data path and keeps a list of those that have been there, so that
 * a later run can tell a file the user removed from one never installed. InstallShippedData reads
 * the list first, walks the folders of kFolders file by file, adds what it finds in place or
 * copies, and writes the list back at the end if it grew.
 */
#include "archive/art/ShippedData.h"

#include <set>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace {

const wxString kFolders[] = {"Features",  "Textures",      "Borders",     "Backgrounds", "Themes",
                             "Templates", "ColorPalettes", "Sample Maps", "Documents"};

bool RefreshedWhenNewer(const wxString& folder) { return folder == "Sample Maps" || folder == "Documents"; }

// The shipped files once installed, by path below the data path, one a line: a file the user
// deleted, moved or renamed since is not brought back.
const char kInstalledList[] = ".shipped";

std::set<wxString> ReadInstalled(const wxString& path)
{
    std::set<wxString> installed;
    wxFFile file(path, "r");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return installed;
    // wxTOKEN_STRTOK drops empty tokens, so the final newline adds no empty path.
    for (const wxString& line : wxStringTokenize(text, "\n", wxTOKEN_STRTOK))
        installed.insert(line);
    return installed;
}

void WriteInstalled(const wxString& path, const std::set<wxString>& installed)
{
    wxString text;
    for (const wxString& line : installed)
        text << line << "\n";
    wxFFile file(path, "w");
    if (file.IsOpened())
        file.Write(text, wxConvUTF8);
}

} // namespace

int InstallShippedData(const wxString& resources, const wxString& dataPath)
{
    if (resources.empty() || dataPath.empty())
        return 0;
    wxFileName from = wxFileName::DirName(resources), to = wxFileName::DirName(dataPath);
    from.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    to.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (from.SameAs(to))
        return 0;
    const wxString listPath = to.GetPath() + "/" + kInstalledList;
    std::set<wxString> installed = ReadInstalled(listPath);
    const std::size_t known = installed.size();
    int copied = 0;
    for (const wxString& folder : kFolders) {
        const wxString source = from.GetPath() + "/" + folder;
        if (!wxDir::Exists(source))
            continue;
        wxArrayString files;
        wxDir::GetAllFiles(source, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_NO_FOLLOW);
        for (const wxString& file : files) {
            // Mid keeps the separator after the source folder: "Textures" plus "/Wood/oak.png".
            const wxString relative = folder + file.Mid(source.length());
            const wxString target = to.GetPath() + "/" + relative;
            if (wxFileExists(target)) {
                // Files found in place are listed too, so that deleting one later counts as the
                // user's choice.
                installed.insert(relative);
                // At equal times the existing copy stays.
                if (!RefreshedWhenNewer(folder) ||
                    wxFileName(file).GetModificationTime() <= wxFileName(target).GetModificationTime())
                    continue;
            } else if (installed.count(relative) != 0 && !RefreshedWhenNewer(folder)) {
                continue;   // the user's art and presets: removed on purpose
            }
            const wxString parent = wxFileName(target).GetPath();
            // wxCopyFile makes no folders, so the whole parent chain has to exist first.
            if (!wxDir::Exists(parent) && !wxFileName::Mkdir(parent, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
                continue;
            // Overwriting is needed for refreshed files. The path is listed only after success, so
            // a first copy that fails is tried again on the next run.
            if (wxCopyFile(file, target, true)) {
                ++copied;
                installed.insert(relative);
            }
        }
    }
    // Paths are added and none removed, so an equal size means an unchanged list.
    if (installed.size() != known)
        WriteInstalled(listPath, installed);
    return copied;
}
