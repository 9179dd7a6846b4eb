#include "archive/art/ShippedData.h"

#include <wx/dir.h>
#include <wx/filename.h>

namespace {

const wxString kFolders[] = {"Features",  "Textures",      "Borders",     "Backgrounds", "Themes",
                             "Templates", "ColorPalettes", "Sample Maps", "Documents"};

bool RefreshedWhenNewer(const wxString& folder) { return folder == "Sample Maps" || folder == "Documents"; }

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
    int copied = 0;
    for (const wxString& folder : kFolders) {
        const wxString source = from.GetPath() + "/" + folder;
        if (!wxDir::Exists(source))
            continue;
        wxArrayString files;
        wxDir::GetAllFiles(source, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_NO_FOLLOW);
        for (const wxString& file : files) {
            const wxString relative = file.Mid(source.length());
            const wxString target = to.GetPath() + "/" + folder + relative;
            if (wxFileExists(target)) {
                if (!RefreshedWhenNewer(folder) ||
                    wxFileName(file).GetModificationTime() <= wxFileName(target).GetModificationTime())
                    continue;
            }
            const wxString parent = wxFileName(target).GetPath();
            if (!wxDir::Exists(parent) && !wxFileName::Mkdir(parent, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
                continue;
            if (wxCopyFile(file, target, true))
                ++copied;
        }
    }
    return copied;
}
