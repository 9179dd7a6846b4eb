/*
 * Lists data folders for the artwork code. ListArtFolder does the reading, skipping and sorting,
 * and the sub-folder, picture and feature set listings are built on it, so a change to its order
 * or filter shifts them all. No state is kept between calls.
 */
#include "archive/art/ArtFolders.h"

#include <algorithm>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "archive/GlobalFunctions.h"

std::vector<wxString> ListArtFolder(const wxString& folder, int flags)
{
    std::vector<wxString> names;
    // Silences the toolkit's log messages until the function returns; a folder that cannot be
    // opened shows only as an empty list.
    wxLogNull quiet;
    if (!wxDirExists(folder))
        return names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), flags); more; more = dir.GetNext(&name))
        if (!name.StartsWith("."))
            names.push_back(name);
    // wxDir promises no order, and catalogue indices are counted from this one.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    return names;
}

wxString JoinArtPath(wxString folder, const wxString& name)
{
    // "Art//" and "Oak" give one separator between them; a bare root is stripped to nothing and
    // gets its separator back below.
    while (!folder.empty() && wxFileName::IsPathSeparator(folder.Last()))
        folder.RemoveLast();
    return folder + wxFILE_SEP_PATH + name;
}

std::vector<wxString> ArtSubFolders(const wxString& folder)
{
    std::vector<wxString> paths;
    for (const wxString& name : ListArtFolder(folder, wxDIR_DIRS))
        paths.push_back(JoinArtPath(folder, name));
    return paths;
}

bool IsExcludedArtFolder(const std::vector<wxString>& excluded, const wxString& path)
{
    return std::find(excluded.begin(), excluded.end(), path) != excluded.end();
}

wxString ArtFileExtension(const wxString& fileName)
{
    // "Leaf.PNG" gives ".png", "README" gives ".".
    return ("." + wxFileName(fileName).GetExt()).Lower();
}

bool IsArtPictureExtension(const wxString& extension)
{
    return IsValidImageExtension(extension) || extension == ".svg";
}

std::vector<wxString> ArtPictureFiles(const wxString& folder)
{
    std::vector<wxString> pictures;
    for (const wxString& name : ListArtFolder(folder, wxDIR_FILES | wxDIR_NO_FOLLOW))
        if (IsArtPictureExtension(ArtFileExtension(name)))
            pictures.push_back(name);
    return pictures;
}

std::vector<CFeatureSet> ReadFeatureSets(const wxString& featuresFolder)
{
    std::vector<CFeatureSet> sets;
    for (const wxString& name : ListArtFolder(featuresFolder, wxDIR_DIRS))
        sets.push_back({name, ListArtFolder(JoinArtPath(featuresFolder, name), wxDIR_DIRS)});
    return sets;
}
