/*
 * Turns a folder tree into tables addressed by set, category and picture index, and answers
 * lookups on them. Build or Assign fills three members that must stay in step: a set's position in
 * m_setNames is also its row in both grids. GetCategoryNames and GetDetails check indices against
 * the name lists, not the grid size, and the other lookups go through them. A separate loader
 * reads feature list files, using the same folder listing.
 */
#include "archive/art/FeatureCatalogue.h"

#include <algorithm>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include "archive/art/ArtFolders.h"
#include "archive/files/XMLArchive.h"
#include "items/art/TileImageList.h"

namespace {

// GetCategoryNames and GetDetails return references, so an index outside the catalogue needs an
// empty vector that outlives the call.
const std::vector<wxString> kNoNames;
const std::vector<FeatureDetails> kNoDetails;

} // namespace

void CFeatureCatalogue::Clear()
{
    // The grids are fixed arrays, so the vectors in them are emptied in place; references to
    // single names or details taken earlier no longer hold.
    for (auto& row : m_featureDetails)
        for (auto& cell : row)
            cell.clear();
    for (auto& names : m_categoryNames)
        names.clear();
    m_setNames.clear();
}

bool CFeatureCatalogue::Build(const wxString& folder, const std::vector<wxString>& excluded)
{
    Clear();
    if (!wxDir::Exists(folder))
        return false;
    for (const wxString& setName : ListArtFolder(folder, wxDIR_DIRS)) {
        // The next free set index. m_setNames grows only when a set has kept a category, so an
        // excluded or empty folder leaves s unchanged and the next folder takes it: with "A" empty
        // and "B" filled, "B" becomes set 0.
        const int s = GetSetCount();
        if (s >= kFeatureGridSize)
            break;
        const wxString setPath = JoinArtPath(folder, setName);
        if (IsExcludedArtFolder(excluded, setPath))
            continue;
        std::vector<wxString>& categories = m_categoryNames[size_t(s)];
        categories.clear();
        for (const wxString& categoryName : ListArtFolder(setPath, wxDIR_DIRS)) {
            const int c = static_cast<int>(categories.size());
            if (c >= kFeatureGridSize)
                break;
            const wxString categoryPath = JoinArtPath(setPath, categoryName);
            // The cell is filled before it is known whether the category counts. A folder without
            // pictures leaves c unchanged and the next folder reuses the cell; with 0, 4 and 2
            // pictures in three folders, the last two become categories 0 and 1.
            std::vector<FeatureDetails>& details = m_featureDetails[size_t(s)][size_t(c)];
            details.clear();
            for (const wxString& file : ArtPictureFiles(categoryPath))
                details.push_back({JoinArtPath(categoryPath, file), file, ArtFileExtension(file)});
            if (!details.empty())
                categories.push_back(categoryName);
        }
        if (!categories.empty())
            m_setNames.push_back(setName);
    }
    return true;
}

void CFeatureCatalogue::Assign(std::vector<wxString> setNames, const CategoryNameGrid& categoryNames,
                               const FeatureDetailsGrid& details)
{
    // The set count comes from this vector and indexes both grids, so a longer one is cut to the
    // grid size.
    if (setNames.size() > size_t(kFeatureGridSize))
        setNames.resize(size_t(kFeatureGridSize));
    m_setNames = std::move(setNames);
    m_categoryNames = categoryNames;
    m_featureDetails = details;
}

bool CFeatureCatalogue::IsInside(int set, int category) const
{
    return set >= 0 && set < GetSetCount() && category >= 0 && category < GetCategoryCount(set);
}

const std::vector<wxString>& CFeatureCatalogue::GetCategoryNames(int set) const
{
    return set >= 0 && set < GetSetCount() ? m_categoryNames[size_t(set)] : kNoNames;
}

const std::vector<FeatureDetails>& CFeatureCatalogue::GetDetails(int set, int category) const
{
    return IsInside(set, category) ? m_featureDetails[size_t(set)][size_t(category)] : kNoDetails;
}

int CFeatureCatalogue::GetAllCategoriesCount(int set) const
{
    int count = 0;
    for (int c = 0; c < GetCategoryCount(set); ++c)
        count += static_cast<int>(GetDetails(set, c).size());
    return count;
}

int CFeatureCatalogue::GetAllCategoriesRow(int set, int category, int picture) const
{
    if (!IsInside(set, category) || picture < 0 || picture >= static_cast<int>(GetDetails(set, category).size()))
        return -1;
    // Pictures of earlier categories come first: with 3, 5 and 2 pictures, picture 4 of category 1
    // is row 4 + 3 = 7.
    int row = picture;
    for (int c = 0; c < category; ++c)
        row += static_cast<int>(GetDetails(set, c).size());
    return row;
}

bool CFeatureCatalogue::FindAllCategoriesRow(int set, int row, int* category, int* picture) const
{
    if (row < 0)
        return false;
    // The inverse of GetAllCategoriesRow: each category passed takes its count off the row. With
    // 3, 5 and 2 pictures, row 7 becomes 4 and falls in category 1; row 10 runs past the last
    // category, and the outputs stay untouched.
    for (int c = 0; c < GetCategoryCount(set); ++c) {
        const int count = static_cast<int>(GetDetails(set, c).size());
        if (row < count) {
            *category = c;
            *picture = row;
            return true;
        }
        row -= count;
    }
    return false;
}

int CFeatureCatalogue::FindPicture(int set, int category, const wxString& fileName) const
{
    const std::vector<FeatureDetails>& details = GetDetails(set, category);
    for (size_t i = 0; i < details.size(); ++i)
        if (details[i].name == fileName)
            return static_cast<int>(i);
    return -1;
}

std::vector<FeaturePosition> CFeatureCatalogue::Search(const wxString& lowerText, int set) const
{
    std::vector<FeaturePosition> matches;
    const int first = set < 0 ? 0 : set;
    // Capped at the set count, so a set index past the end gives an empty range and no matches.
    const int last = set < 0 ? GetSetCount() : std::min(set + 1, GetSetCount());
    for (int s = first; s < last; ++s)
        for (int c = 0; c < GetCategoryCount(s); ++c) {
            const std::vector<FeatureDetails>& details = GetDetails(s, c);
            for (size_t p = 0; p < details.size(); ++p)
                if (FeatureRowText(details[p].name).Lower().Find(lowerText) != wxNOT_FOUND)
                    matches.push_back({s, c, static_cast<int>(p)});
        }
    return matches;
}

bool CFeatureCatalogue::GetFeatureIndexes(CTileImageList* library, const CFeatureListEntry& entry,
                                          FeaturePosition* out) const
{
    if (library == nullptr)
        return false;
    FeaturePosition found;
    found.set = library->GetIndexFromArtSet(entry.artSet);
    found.category = library->GetIndexFromCategory(entry.category, entry.artSet);
    found.picture = library->GetIndexFromName(entry.fileName, entry.category, entry.artSet);
    // Written before the checks, so after a false result it may hold -1 or indices this catalogue
    // lacks. Without a library it is not touched.
    if (out != nullptr)
        *out = found;
    if (found.set == -1 || found.category == -1 || found.picture == -1)
        return false;
    // an index past the grids, or past what this catalogue holds, names no picture here
    return IsInside(found.set, found.category) &&
           found.picture < static_cast<int>(GetDetails(found.set, found.category).size());
}

CFeatureListEntry CFeatureCatalogue::EntryAt(const FeaturePosition& position) const
{
    CFeatureListEntry entry;
    const std::vector<FeatureDetails>& details = GetDetails(position.set, position.category);
    // GetDetails is empty for an unknown set or category, so this test also guards the indexing of
    // m_setNames and m_categoryNames below.
    if (position.picture < 0 || position.picture >= static_cast<int>(details.size()))
        return entry;
    entry.artSet = m_setNames[size_t(position.set)];
    entry.category = m_categoryNames[size_t(position.set)][size_t(position.category)];
    entry.fileName = details[size_t(position.picture)].name;
    return entry;
}

wxString FeatureRowText(const wxString& fileName)
{
    // The true searches from the end: "oak.leaf.png" gives "oak.leaf".
    const int dot = fileName.Find('.', true);
    return dot == wxNOT_FOUND ? fileName : fileName.Left(size_t(dot));
}

wxString FeatureListNameOf(const wxString& fileName)
{
    return FeatureRowText(fileName);
}

std::vector<CFeatureList> LoadFeatureListFiles(const wxString& folder, const wxString& pattern, bool skipRefused)
{
    std::vector<CFeatureList> lists;
    std::vector<wxString> paths;
    for (const wxString& name : ListArtFolder(folder, wxDIR_FILES | wxDIR_NO_FOLLOW))
        if (wxString(name).Matches(pattern))
            paths.push_back(JoinArtPath(folder, name));
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (const wxString& path : paths) {
        CFeatureList list;
        CXMLArchive archive(path, {wxString::Format(_("The feature list file \"%s\" could not be read."), path),
                                   skipRefused ? _("The list is left out, and the file is left as it is.")
                                               : _("The list holds what could be read of it, and the file is left "
                                                   "as it is.")});
        list.Serialize(archive);
        // Close stands first in the condition so that it runs whatever skipRefused says; its
        // result decides whether the list is dropped.
        if (!archive.Close() && skipRefused)
            continue;
        // Set after Serialize, so that the file's name replaces any name the reading left in the
        // list.
        list.SetFeatureListName(FeatureListNameOf(wxFileName(path).GetFullName()));
        lists.push_back(std::move(list));
    }
    return lists;
}
