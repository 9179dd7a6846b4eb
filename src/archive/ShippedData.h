#pragma once
// The artwork, textures, borders, backgrounds, palettes, themes, templates and sample maps that
// ship with the program lie in the resources folder; the program reads them from the data folders
// (GetVLTFolder). Seeding puts what ships where it is read, the way an installation does.
#include <wx/string.h>

// For every data folder of the data path (all but the feature lists, which lie in the user-data
// path): each entry lying directly in the shipped folder of the same name under `shippedRoot`
// (an art set, a texture folder, a palette file, ...) that the data folder does not hold yet is
// copied there whole. Entries the data folder already holds are left as they are, so the user's
// own changes stay; hidden entries are not copied. Missing folders are made; failures are
// skipped. Returns the number of entries copied.
int SeedDataFolders(const wxString& shippedRoot);
