#pragma once
// Thumbnails of one texture folder (one list per texture category), held by the main frame.
// The index of a thumbnail is the texture index the texture swatch shows.
//
// TODO: stand-in until the texture preview lists are built with the dockable windows: the
// real class loads the folder's thumbnails into its image list on first use; this one only
// holds an image list of the given thumbnail size that its owner fills.
#include <memory>
#include <wx/string.h>

class wxImageList;

class CPreviewImageList
{
public:
    CPreviewImageList(int thumbWidth, int thumbHeight);
    ~CPreviewImageList();
    CPreviewImageList(const CPreviewImageList&) = delete;
    CPreviewImageList& operator=(const CPreviewImageList&) = delete;

    // The toolkit image list of thumbnails (never null).
    wxImageList* GetImageList();
    // The category is the name of the path's last folder (trailing separators ignored).
    void FindCategoryFromPath(const wxString& path);
    const wxString& GetCategory() const { return m_category; }
    // The folder whose images the list shows.
    void SetListPath(const wxString& path) { m_listPath = path; }
    const wxString& GetListPath() const { return m_listPath; }

private:
    std::unique_ptr<wxImageList> m_images;
    wxString m_category;
    wxString m_listPath;
};
