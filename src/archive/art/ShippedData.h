#pragma once
// What ships with the program (artwork, textures, borders, backgrounds, themes, templates, colour
// palettes, sample maps and documents, in the resources folder) is brought into the data folders
// the program reads, so that a fresh installation finds all of it.
#include <wx/string.h>

// Copies every shipped file of the data folders (Features, Textures, Borders, Backgrounds, Themes,
// Templates, ColorPalettes, Sample Maps, Documents) that the data path lacks, keeping the folder
// layout. Files already there are the user's and stay, except in "Sample Maps" and "Documents",
// the program's own, where a shipped file newer than the copy replaces it. A shipped file
// installed once (listed in ".shipped" in the data path) is not copied again when the user has
// since deleted, moved or renamed it, outside those two folders. Nothing is done when both paths
// name the same folder. Answers how many files were copied; a file that cannot be copied is left
// out.
int InstallShippedData(const wxString& resources, const wxString& dataPath);
