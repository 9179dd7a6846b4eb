#pragma once
// Colour palette files: one XML file per palette in the ColorPalettes data folder, named by the
// palette and ".vtcps". A file holds "Size" (the colour count) and one "Color" per colour (the
// 32-bit ARGB value) under the archive's root. No window is involved: the main frame reads the
// folder at start-up and the colour palette dialog writes and deletes the files.
#include <optional>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

using PaletteColors = std::vector<Gdiplus::Color>;

// The file of the palette: the folder, the name without a trailing ".vtcps", then ".vtcps".
wxString ColorPaletteFilePath(const wxString& name);
// The palette name a file gives: its file name cut before the last ".", whole without one.
wxString ColorPaletteNameFromPath(const wxString& path);

// Writes the palette's file, replacing one of that name. A file that cannot be written is told
// to the user by the archive, naming the file; the result is false then.
bool SaveColorPaletteFile(const wxString& name, const PaletteColors& colors);

// The colours of one palette file. The count the file announces is only a claim: reading ends
// at the last element present, so a short or damaged list gives what it holds. A file that is
// not the archive's XML (cut off, not XML, another document) gives none: the user is told, naming
// the file.
std::optional<PaletteColors> ReadColorPaletteFile(const wxString& path);

// Every readable palette file of the folder, "My Palette.vtcps" first and the rest by full path in code
// point order; hidden files and folders are left out (a symbolic link counts as a file when it
// reaches one), and any extension is read.
void LoadColorPaletteFiles(std::vector<PaletteColors>& palettes, std::vector<wxString>& names);

// Deletes the palette's file at once. A file that exists and cannot be removed is told to the
// user ("Veltrana"); the result is false then. No file is not a failure.
bool DeleteColorPaletteFile(const wxString& name);
