/*
 * Keeps an ordered list of owned images beside a hash index of the same pointers, and answers
 * lookups by name, by position or by counters over art set, category and item. AddTileFolder only
 * records paths and splits each into name, category and art set; the image data is read when
 * LoadTileImage asks the image to load. The run searches rely on the images of one folder lying
 * next to each other, which holds because a folder is appended in one go. Lookups here take
 * m_useLock shared and changes take it exclusively, so list and index change together.
 */
#include "items/art/TileImageList.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "archive/art/ArtFolders.h"
#include "archive/GlobalFunctions.h"
#include "items/art/TileImage.h"

namespace {

// A blank argument matches any value.
bool Matches(const wxString& argument, const wxString& value)
{
    return argument.empty() || argument == value;
}

// Tests the two folder fields only; neighbouring images that pass form the run that the searches
// below walk.
bool RunMatches(const CTileImage* image, const wxString& category, const wxString& artSet)
{
    return Matches(category, image->GetCategory()) && Matches(artSet, image->GetArtSet());
}

// The part of the path between the separator before `end` and `end` (exclusive); `end` moves to
// that separator, or to npos when there is none.
wxString TakeSegment(const wxString& path, size_t& end)
{
    // An earlier call has used up the path, so a file with too few parent folders gets blank
    // fields.
    if (end == wxString::npos)
        return wxString();
    // An end of 0 is handled apart because end - 1 would wrap around. For "Art/Trees/oak.png" with
    // end at 9, the search from 8 finds the separator at 3 and gives "Trees"; the next call, with
    // end at 3, finds none and gives "Art".
    const size_t separator = end == 0 ? wxString::npos : path.rfind('/', end - 1);
    const size_t start = separator == wxString::npos ? 0 : separator + 1;
    wxString part = path.Mid(start, end - start);
    end = separator;
    return part;
}

} // namespace

CTileImageList::~CTileImageList()
{
    std::unique_lock<std::shared_mutex> lock(m_useLock);
    for (CTileImage* image : m_images)
        delete image;
    m_images.clear();
    // The index holds the same pointers without owning them, so it must be emptied together with
    // the list.
    m_index.clear();
}

void CTileImageList::RemoveAll()
{
    std::unique_lock<std::shared_mutex> lock(m_useLock);
    for (CTileImage* image : m_images)
        delete image;
    m_images.clear();
    m_index.clear();
}

void CTileImageList::Swap(CTileImageList& other)
{
    // One mutex must not be locked twice by the same thread, so a swap with itself ends here.
    if (&other == this)
        return;
    // Takes both mutexes with deadlock avoidance, so two threads swapping the same pair in
    // opposite order cannot block each other.
    std::scoped_lock lock(m_useLock, other.m_useLock);
    m_images.swap(other.m_images);
    m_index.swap(other.m_index);
}

void CTileImageList::AddTileFolder(const wxString& folder)
{
    // the walk the feature catalogue shares: picture files directly in the folder, sorted by name
    std::vector<wxString> paths;
    for (const wxString& name : ArtPictureFiles(folder))
        paths.push_back(JoinArtPath(folder, name));

    // The folder has been read by now, so drawing is not held up by disc access.
    std::unique_lock<std::shared_mutex> lock(m_useLock);
    for (const wxString& path : paths) {
        auto* image = new CTileImage();
        image->SetFilePath(path);
        size_t end = path.length();
        // the name ends the path; take it up to the last separator
        const size_t last = path.rfind('/');
        image->m_name = last == wxString::npos ? path : path.Mid(last + 1);
        end = last;
        // Each call moves end one folder up, so the category has to be taken before the art set.
        image->m_category = TakeSegment(path, end);
        image->m_artSet = TakeSegment(path, end);
        m_images.push_back(image);
        const std::wstring key = (image->m_artSet + image->m_category + image->m_name).ToStdWstring();
        // emplace leaves an existing entry alone: the first image added under a key stays the
        // indexed one.
        m_index.emplace(key, image);
    }
}

// With both category and art set given the index answers; with either blank the list is scanned
// and the first match wins. True means an image was found, not that its file could be read. The
// pointer outlives the lock taken here and stays valid until the library holding the image deletes
// it.
bool CTileImageList::LoadTileImage(const wxString& name, const wxString& category, const wxString& artSet,
                                   CTileImage** out)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    CTileImage* found = nullptr;
    if (!m_images.empty()) {
        if (!category.empty() && !artSet.empty()) {
            // The parts must be joined in the same order as in AddTileFolder.
            const auto it = m_index.find((artSet + category + name).ToStdWstring());
            if (it != m_index.end())
                found = it->second;
        } else {
            for (CTileImage* image : m_images) {
                if (image->GetName() == name && RunMatches(image, category, artSet)) {
                    found = image;
                    break;
                }
            }
        }
    }
    if (found)
        found->EnsureLoaded();
    if (out)
        *out = found;
    return found != nullptr;
}

bool CTileImageList::LoadTileImage(int index, CTileImage** out)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    CTileImage* found = nullptr;
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index >= 0 && size_t(index) < m_images.size()) {
        found = m_images[size_t(index)];
        found->EnsureLoaded();
    }
    if (out)
        *out = found;
    return found != nullptr;
}

// Counts from the start of the first matching run, not from the start of the list: if the run
// covers places 2 to 4 and the name is at 3, the result is 1. Gives -1 when the run ends without
// the name.
int CTileImageList::GetIndexFromName(const wxString& name, const wxString& category, const wxString& artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    size_t i = 0;
    while (i < m_images.size() && !RunMatches(m_images[i], category, artSet))
        ++i;
    for (int count = 0; i < m_images.size(); ++i, ++count) {
        const CTileImage* image = m_images[i];
        if (!RunMatches(image, category, artSet))
            return -1;
        if (image->GetName() == name)
            return count;
    }
    return -1;
}

// Finds the name within the first matching run and returns the image after it, or nullptr when
// there is no such run or the name is not in it.
CTileImage* CTileImageList::GetNextName(const wxString& name, const wxString& category, const wxString& artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    size_t i = 0;
    while (i < m_images.size() && !RunMatches(m_images[i], category, artSet))
        ++i;
    if (i == m_images.size())
        return nullptr;
    CTileImage* first = m_images[i];
    for (; i < m_images.size(); ++i) {
        const CTileImage* image = m_images[i];
        if (!RunMatches(image, category, artSet))
            return nullptr;
        if (image->GetName() == name)
            break;
    }
    if (i == m_images.size())
        return nullptr;
    if (i + 1 < m_images.size()) {
        CTileImage* next = m_images[i + 1];
        if (Matches(category, next->GetCategory()) && next->GetArtSet() == artSet)
            return next;
    }
    // No accepted neighbour follows, so the search wraps to the start of the run; a run of one
    // image returns that image.
    return first;
}

CTileImage* CTileImageList::GetRandomName(const wxString& category, const wxString& artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    size_t start = 0;
    while (start < m_images.size() && !RunMatches(m_images[start], category, artSet))
        ++start;
    if (start == m_images.size())
        return nullptr;
    size_t end = start + 1;
    while (end < m_images.size() && RunMatches(m_images[end], category, artSet))
        ++end;
    // The run holds at least one image, so the remainder is defined. With start 4, end 7 and a
    // random 11, 11 % 3 is 2 and the image at 6 is chosen.
    return m_images[start + size_t(std::rand()) % (end - start)];
}

// Walks the list keeping the art set, category and item counters of each image.
template <typename Visit>
static void WalkIndexes(const std::vector<CTileImage*>& images, Visit visit)
{
    // The counters rise where neighbours differ, and the lower ones restart: A/x/1, A/x/2, A/y/1,
    // B/y/1 get item, category, art set 0,0,0, then 1,0,0, then 0,1,0, then 0,0,1. The caller must
    // hold m_useLock; visit returns true to stop.
    int artSet = 0, category = 0, item = 0;
    for (size_t i = 0; i < images.size(); ++i) {
        if (i > 0) {
            const CTileImage* previous = images[i - 1];
            const CTileImage* image = images[i];
            if (image->GetArtSet() != previous->GetArtSet()) {
                ++artSet;
                category = 0;
                item = 0;
            } else if (image->GetCategory() != previous->GetCategory()) {
                ++category;
                item = 0;
            } else {
                ++item;
            }
        }
        if (visit(images[i], item, category, artSet))
            return;
    }
}

// Gives an empty string when no image has these three counters.
wxString CTileImageList::GetNameFromIndex(int item, int category, int artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    wxString result;
    WalkIndexes(m_images, [&](const CTileImage* image, int i, int c, int a) {
        if (i == item && c == category && a == artSet) {
            result = image->GetName();
            return true;
        }
        return false;
    });
    return result;
}

// The category must match exactly, while a blank art set accepts the first art set that has it;
// the result counts within that art set.
int CTileImageList::GetIndexFromCategory(const wxString& category, const wxString& artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    int result = -1;
    WalkIndexes(m_images, [&](const CTileImage* image, int, int c, int) {
        if (image->GetCategory() == category && Matches(artSet, image->GetArtSet())) {
            result = c;
            return true;
        }
        return false;
    });
    return result;
}

wxString CTileImageList::GetCategoryFromIndex(int category, int artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    wxString result;
    WalkIndexes(m_images, [&](const CTileImage* image, int, int c, int a) {
        if (c == category && a == artSet) {
            result = image->GetCategory();
            return true;
        }
        return false;
    });
    return result;
}

int CTileImageList::GetIndexFromArtSet(const wxString& artSet)
{
    std::shared_lock<std::shared_mutex> lock(m_useLock);
    int result = -1;
    WalkIndexes(m_images, [&](const CTileImage* image, int, int, int a) {
        if (image->GetArtSet() == artSet) {
            result = a;
            return true;
        }
        return false;
    });
    return result;
}
