#pragma once
// CFeatureCatalogue: the artwork catalogue of the feature panel, built from the "Features" data
// folder by the same walk as the feature image library (CTileImageList), so that the library's art
// set, category and picture indices index this catalogue directly. It holds names and file records
// only; the panel wraps it with thumbnails and list controls. Allocate it on the heap: its grids
// are fixed arrays.
#include <array>
#include <vector>
#include <wx/string.h>

#include "items/annotation/FeatureList.h"
#include "properties/annotation/FeatureListEntry.h"

class CTileImageList;

// One picture file of the catalogue.
struct FeatureDetails {
    wxString path;       // the full path of the file
    wxString name;       // the file name with its extension
    wxString extension;  // the extension with a leading "." in lower case
};

// The grids hold at most this many art sets, and this many categories per set.
constexpr int kFeatureGridSize = 200;

using FeatureDetailsGrid = std::array<std::array<std::vector<FeatureDetails>, kFeatureGridSize>, kFeatureGridSize>;
using CategoryNameGrid = std::array<std::vector<wxString>, kFeatureGridSize>;

// A picture by its catalogue indices.
struct FeaturePosition {
    int set = -1;
    int category = -1;
    int picture = -1;
};

class CFeatureCatalogue
{
public:
    // Discards the catalogue and walks the folder again: its sub-folders are the art sets (those
    // whose full path is excluded left out), theirs the categories, and the picture files in them
    // the pictures. Empty categories and sets take no index; folders beyond the grids are skipped.
    // False (and an empty catalogue) when the folder cannot be opened. Opens no picture file.
    bool Build(const wxString& folder, const std::vector<wxString>& excluded);
    // Replaces the catalogue by copies of tables made elsewhere (the feature list dialogs take
    // the panel's tables this way).
    void Assign(std::vector<wxString> setNames, const CategoryNameGrid& categoryNames,
                const FeatureDetailsGrid& details);
    void Clear();

    int GetSetCount() const { return static_cast<int>(m_setNames.size()); }
    const std::vector<wxString>& GetSetNames() const { return m_setNames; }
    // Empty for an index outside the catalogue.
    const std::vector<wxString>& GetCategoryNames(int set) const;
    int GetCategoryCount(int set) const { return static_cast<int>(GetCategoryNames(set).size()); }
    const std::vector<FeatureDetails>& GetDetails(int set, int category) const;
    bool IsInside(int set, int category) const;
    const FeatureDetailsGrid& GetDetailsGrid() const { return m_featureDetails; }
    const CategoryNameGrid& GetCategoryNameGrid() const { return m_categoryNames; }

    // "All Categories" of a set numbers the pictures on across its categories.
    int GetAllCategoriesCount(int set) const;
    // The row of a picture; -1 outside the catalogue.
    int GetAllCategoriesRow(int set, int category, int picture) const;
    // The category and picture of a row; false when the row is outside the set.
    bool FindAllCategoriesRow(int set, int row, int* category, int* picture) const;
    // The index of the first picture of the category with the file name, or -1.
    int FindPicture(int set, int category, const wxString& fileName) const;

    // The pictures whose file name up to its last ".", in lower case, contains the (lower-case)
    // text, in catalogue order; within one set, or every set when the set is -1.
    std::vector<FeaturePosition> Search(const wxString& lowerText, int set) const;

    // The library's indices of the entry; false when the library does not know one of them or
    // they lie outside the catalogue.
    bool GetFeatureIndexes(CTileImageList* library, const CFeatureListEntry& entry, FeaturePosition* out) const;

    CFeatureListEntry EntryAt(const FeaturePosition& position) const;

private:
    std::vector<wxString> m_setNames;
    CategoryNameGrid m_categoryNames;
    FeatureDetailsGrid m_featureDetails;
};

// The text of a picture's row: its file name up to its last "." (the whole name without one).
wxString FeatureRowText(const wxString& fileName);

// The name of a feature list file: the file name without the part from its last "." on.
wxString FeatureListNameOf(const wxString& fileName);

// Reads every file of the folder matching the pattern, "*.vtfls*" unless given (files only, hidden
// ones left out, links not followed, case counts), in the order of their paths by character code,
// each into a list named after the file with its change flag set. No folder or no file gives no
// lists. With skipRefused, a file the archive refuses (and has reported) gives no list, so that a
// list that was not read whole is never written back over its file.
std::vector<CFeatureList> LoadFeatureListFiles(const wxString& folder, const wxString& pattern = "*.vtfls*",
                                               bool skipRefused = false);
