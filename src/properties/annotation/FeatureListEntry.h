#pragma once
// One artwork of the feature artwork library, named by its art set, its category within the set
// and its image file name. Feature records and feature lists hold entries by value.
#include <wx/string.h>

struct CFeatureListEntry {
    CFeatureListEntry() = default;
    CFeatureListEntry(const CFeatureListEntry&) = default;
    CFeatureListEntry& operator=(const CFeatureListEntry&) = default;
    ~CFeatureListEntry() = default;

    // All three strings equal, character for character (case counts).
    bool operator==(const CFeatureListEntry& other) const
    {
        return artSet == other.artSet && category == other.category && fileName == other.fileName;
    }
    bool operator!=(const CFeatureListEntry& other) const { return !(*this == other); }

    wxString artSet;
    wxString category;
    wxString fileName;
};
