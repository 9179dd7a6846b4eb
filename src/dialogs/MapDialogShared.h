#pragma once
// What the map creation dialogs share: the fixed theme entries, the theme folder list, loading
// the chosen theme entry, the dark colours and the minimum-size notice.
#include <wx/arrstr.h>
#include <wx/string.h>
#include "archive/AppSettings.h"

class CTheme;
class CTileImageList;
class wxWindow;

// Fixed entries of the theme choices, added and compared untranslated.
extern const wxString defaultThemeName;   // "Default Theme"
extern const wxString currentThemeName;   // "Current Theme"

// The names of the visible sub-folders of the Themes data folder, whole (dots included), in
// ascending case-sensitive order; empty when the folder cannot be opened.
wxArrayString ListThemeFolders();

// Loads the theme entry into the map theme: the factory defaults for "Default Theme", a copy of
// the current theme for "Current Theme", else the theme folder of that name, resolving textures
// through the texture library.
void LoadThemeEntry(const wxString& entry, CTheme& mapTheme, const CTheme& currentTheme,
                    CTileImageList* textureLibrary);

// With the dark colour theme: the dark background on the window, and the dark background and
// text colour on every window below it (notebook pages and their children included), then a
// repaint. Nothing with the light theme.
void ApplyDarkColours(wxWindow* window, AppColorTheme theme);

// Tells the user that the handed-in size was below the minimum map size (warning, "Veltrana").
void ShowMinimumSizeNotice();
