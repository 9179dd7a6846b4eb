/*
 * Walks a folder tree and turns the raster and SVG images it finds into thumbnails, with a
 * parallel list of names. GetImageList starts the walk on first use. LoadFolder then recurses into
 * subfolders before handling the folder's own files, so deeper images get lower indices. Names are
 * sorted at each level, which keeps the indices independent of the order the file system returns.
 */
#include "windows/PreviewImageList.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"

namespace {

bool ByCharacterCode(const wxString& a, const wxString& b)
{
    // Case counts: "Zinc" sorts before "ash", since Z is 90 and a is 97.
    return a.compare(b) < 0;
}

// The folder's names of one kind (hidden ones left out), sorted by character code.
std::vector<wxString> Names(wxDir& dir, int flags)
{
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), flags); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end(), ByCharacterCode);
    return names;
}

// The folder's path with symbolic links and "." and ".." resolved; empty when it cannot be.
wxString RealPath(const wxString& folder)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(folder.utf8_string(), error);
    return error ? wxString() : wxString::FromUTF8(real.string());
}

} // namespace

CPreviewImageList::CPreviewImageList() : CPreviewImageList(ThumbnailSize, ThumbnailSize) {}

CPreviewImageList::CPreviewImageList(int thumbWidth, int thumbHeight)
    : m_imageList(std::make_unique<wxImageList>(thumbWidth, thumbHeight, false, 0))
{
}

CPreviewImageList::~CPreviewImageList() = default;

void CPreviewImageList::FindCategoryFromPath(const wxString& path)
{
    wxString folder = path;
    // With a trailing separator wxFileName would see a directory and give an empty name.
    // "Sets/Oak.v2/" becomes "Sets/Oak.v2" and yields "Oak"; a lone "/" is kept.
    while (folder.length() > 1 && wxFileName::IsPathSeparator(folder.Last()))
        folder.RemoveLast();
    m_category = wxFileName(folder).GetName();
}

wxImageList* CPreviewImageList::GetImageList()
{
    if (!m_loaded)
        LoadImagesToList(m_listPath);
    return m_imageList.get();
}

void CPreviewImageList::LoadImagesToList(const wxString& folder)
{
    std::vector<wxString> ancestors;
    LoadFolder(folder, ancestors);
}

void CPreviewImageList::LoadFolder(const wxString& folder, std::vector<wxString>& ancestors)
{
    // Set before the early returns, so a missing or unreadable folder is not tried again by
    // GetImageList.
    m_loaded = true;
    if (!m_imageList)
        return;
    // a folder already being loaded further up is a link cycle: entering it would never end
    const wxString real = RealPath(folder);
    if (!real.empty() && std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
        return;

    wxLogNull quiet;
    if (folder.empty() || !wxDirExists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;

    ancestors.push_back(real);
    for (const wxString& name : Names(dir, wxDIR_DIRS))
        LoadFolder(folder + wxFileName::GetPathSeparator() + name, ancestors);
    // Only folders still open stay listed: a link from a/b back to a is skipped, but two sibling
    // links to one folder load it twice.
    ancestors.pop_back();

    std::vector<wxString> files;
    for (const wxString& name : Names(dir, wxDIR_FILES | wxDIR_NO_FOLLOW))
        files.push_back(folder + wxFileName::GetPathSeparator() + name);
    std::sort(files.begin(), files.end(), ByCharacterCode);

    const wxSize cell(ThumbnailSize, ThumbnailSize);
    for (const wxString& path : files) {
        const wxFileName file(path);
        // GetExt gives no dot, so "Oak.PNG" is tested as ".png".
        const wxString extension = "." + file.GetExt().Lower();
        if (IsValidImageExtension(extension))
            LoadSingleThumbnail(*m_imageList, path, cell, true);
        else if (extension == ".svg")
            LoadSingleSVGThumbnail(*m_imageList, path, cell, true);
        else
            continue;
        m_imageNames.push_back(file.GetName());
    }
}

void CPreviewImageList::RemoveAll()
{
    // Pointers handed out by GetImageList dangle from here on, and later loads return without
    // adding anything. The names stay.
    m_imageList.reset();
}
