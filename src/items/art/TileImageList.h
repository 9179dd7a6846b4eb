#pragma once
// CTileImageList: a library of artwork images (artwork, textures or borders) known by art set,
// category and file name, read from the data folders; image data is read on first use.

#include <shared_mutex>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

class CTileImage;

class CTileImageList
{
public:
    CTileImageList() = default;
    ~CTileImageList();
    CTileImageList(const CTileImageList&) = delete;
    CTileImageList& operator=(const CTileImageList&) = delete;

    // Waits until no drawing holds the library, then deletes every image.
    void RemoveAll();
    // Exchanges the images of the two libraries once no drawing holds either (a library
    // reloaded aside replaces this one's contents; its address stays valid).
    void Swap(CTileImageList& other);
    // Adds the image files found directly in one folder, sorted by full path.
    void AddTileFolder(const wxString& folder);

    bool LoadTileImage(const wxString& name, const wxString& category, const wxString& artSet,
                       CTileImage** out);
    bool LoadTileImage(int index, CTileImage** out);
    int GetIndexFromName(const wxString& name, const wxString& category, const wxString& artSet);
    CTileImage* GetNextName(const wxString& name, const wxString& category, const wxString& artSet);
    CTileImage* GetRandomName(const wxString& category, const wxString& artSet);
    wxString GetNameFromIndex(int item, int category, int artSet);
    int GetIndexFromCategory(const wxString& category, const wxString& artSet);
    wxString GetCategoryFromIndex(int category, int artSet);
    int GetIndexFromArtSet(const wxString& artSet);

    size_t GetCount() const { return m_images.size(); }

    // Drawing code holds this shared while it uses an image of the library, so that RemoveAll
    // (which takes it exclusively) never frees an image being drawn.
    std::shared_mutex& GetUseLock() { return m_useLock; }

private:
    std::vector<CTileImage*> m_images;
    std::unordered_map<std::wstring, CTileImage*> m_index;
    std::shared_mutex m_useLock;
};
