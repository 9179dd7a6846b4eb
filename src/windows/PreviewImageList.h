#pragma once
// Thumbnails of one texture set: the 68 x 68 thumbnails of the raster and SVG images in one folder
// and, depth-first, its subfolders, with the image names in the same order and the set's name
// (its category). The main frame makes one per texture set; pickers and swatches hold pointers.
// Thumbnails are made the first time the image list is asked for, and only then.
#include <memory>
#include <vector>
#include <wx/string.h>

class wxImageList;

class CPreviewImageList
{
public:
    static constexpr int ThumbnailSize = 68;

    CPreviewImageList();
    // A list of another thumbnail size, for owners that fill it themselves.
    CPreviewImageList(int thumbWidth, int thumbHeight);
    ~CPreviewImageList();
    CPreviewImageList(const CPreviewImageList&) = delete;
    CPreviewImageList& operator=(const CPreviewImageList&) = delete;

    void SetListPath(const wxString& path) { m_listPath = path; }
    const wxString& GetListPath() const { return m_listPath; }
    // The category is the path's last component up to its last dot.
    void FindCategoryFromPath(const wxString& path);
    wxString GetCategory() const { return m_category; }
    // Loads the list path's images on the first call (once, even when that load fails); null
    // after RemoveAll.
    wxImageList* GetImageList();
    // One name per thumbnail, the file name without its extension.
    std::vector<wxString>& GetImageNames() { return m_imageNames; }
    // Appends the thumbnails and names of the folder's subfolders (depth-first), then its own.
    void LoadImagesToList(const wxString& folder);
    // Deletes the image list; the owner then discards this record.
    void RemoveAll();

private:
    // `ancestors` holds the real paths of the folders being loaded above this one: a folder
    // already among them (a symbolic link back up the tree) is not entered again.
    void LoadFolder(const wxString& folder, std::vector<wxString>& ancestors);

    std::unique_ptr<wxImageList> m_imageList;
    wxString m_category;
    std::vector<wxString> m_imageNames;
    bool m_loaded = false;
    wxString m_listPath;
};
