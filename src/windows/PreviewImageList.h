#pragma once
// Thumbnails of one texture folder (one list per texture category), held by the main frame.
// The index of a thumbnail is the texture index the texture swatch shows.
//
// TODO: stand-in until the texture preview lists are built with the dockable windows: the
// real class loads the folder's thumbnails into its image list on first use; this one only
// holds an image list of the given thumbnail size that its owner fills.
#include <memory>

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

private:
    std::unique_ptr<wxImageList> m_images;
};
