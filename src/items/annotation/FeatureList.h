#pragma once
// CFeatureList: a named list of artworks that the feature panel picks from and that multi-image
// fills cycle through. Its record (Serialize) is the whole content of a feature list file; the
// name and the change flag are not part of it.
#include <vector>
#include <wx/string.h>

#include "properties/annotation/FeatureListEntry.h"

class CXMLArchive;

class CFeatureList
{
public:
    CFeatureList() = default;
    ~CFeatureList() = default;

    // Appends the entry unless an equal one is present; marks the list changed either way.
    void AddFeatureListEntry(CFeatureListEntry entry);
    // Removes the entry at a valid index (an invalid one removes nothing); marks the list changed.
    void RemoveFeatureListEntry(int index);
    void ClearList();
    void SetFeatureListName(wxString name);
    wxString GetFeatureListName() const { return listName; }
    int GetSize() const { return static_cast<int>(entries.size()); }
    // index must be valid.
    CFeatureListEntry GetEntry(int index) const { return entries[static_cast<size_t>(index)]; }
    // The first equal entry's index, or -1.
    int GetIndex(const CFeatureListEntry& entry) const;
    bool GetListChange() const { return listChanged; }
    // The entry at rand() modulo the size; the list must not be empty.
    CFeatureListEntry GetRandomName() const;
    // The entry after index, wrapping to the first for the last index or a negative one; the
    // list must not be empty.
    CFeatureListEntry GetNextEntry(int index) const;

    // The count, then one list group per entry holding art set, category and file name as the
    // text values 0, 1 and 2. Loading replaces the entries as stored (duplicates kept) and leaves
    // the name and the change flag alone; it stops early when the archive fails or runs dry.
    void Serialize(CXMLArchive& ar);

private:
    std::vector<CFeatureListEntry> entries;
    wxString listName;
    bool listChanged = false;
};
