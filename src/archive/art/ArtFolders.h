#pragma once
// The walk of the artwork data folders that the artwork libraries and the feature catalogue share,
// so that both visit the same folders and files in the same order and skip the same ones.
#include <vector>
#include <wx/string.h>

// The names of the entries of one kind (wxDIR_* flags) directly in the folder, hidden ones left
// out, sorted by character code ("Zeta" before "alpha"); empty when the folder cannot be opened.
std::vector<wxString> ListArtFolder(const wxString& folder, int flags);

// The folder's path without trailing separators, one separator and the name.
wxString JoinArtPath(wxString folder, const wxString& name);

// The full paths of the sub-folders of the folder, in ListArtFolder's order.
std::vector<wxString> ArtSubFolders(const wxString& folder);

// True when the path equals one of the excluded folder paths exactly (case counts).
bool IsExcludedArtFolder(const std::vector<wxString>& excluded, const wxString& path);

// The file name's extension with a leading "." in lower case ("." when it has none).
wxString ArtFileExtension(const wxString& fileName);

// True for a lower-case extension with its "." that names a raster picture or ".svg".
bool IsArtPictureExtension(const wxString& extension);

// The names of the picture files directly in the folder (no sub-folders, hidden files left out,
// links not followed), in ListArtFolder's order.
std::vector<wxString> ArtPictureFiles(const wxString& folder);

// An art set as the artwork dialogs read it from the Features folder: the set folder's name and
// the names of its category folders.
struct CFeatureSet
{
    wxString name;
    std::vector<wxString> categories;
};

// The art sets below the Features folder in ListArtFolder's order, each with its categories in the
// same order. A folder that cannot be opened contributes nothing: no sets, or a set without
// categories.
std::vector<CFeatureSet> ReadFeatureSets(const wxString& featuresFolder);
