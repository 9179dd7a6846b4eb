#pragma once
// What the map creation dialogs share: the fixed theme entries, the theme folder list, loading
// the chosen theme entry, the dark colours and the minimum-size notice.
#include <wx/arrstr.h>
#include <wx/string.h>
#include "archive/settings/AppSettings.h"

class CTheme;
class CMapPreviewStatic;
class CTileImageList;
class wxButton;
class wxChoice;
class wxSizer;
class wxTextCtrl;
class wxNotebook;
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

// Loads the entry chosen in the theme choice as LoadThemeEntry does; nothing without a selection.
void LoadChosenThemeEntry(const wxChoice* choice, CTheme& mapTheme, const CTheme& currentTheme,
                          CTileImageList* textureLibrary);

// Adds the "Overland", "Dungeon" and "City" pages to the notebook, each filled by one theme
// preview of 450 x 270, with the page and preview ids given in that order.
void AddThemePreviewPages(wxNotebook* notebook, const int pageIds[3], const int previewIds[3],
                          CMapPreviewStatic* previews[3]);

// Adds the "Map Name:" row (label and a text field of the id that takes the rest of the row) to
// the column; returns the text field.
wxTextCtrl* AddMapNameRow(wxWindow* dialog, wxSizer* column, int id);

// Adds the right-aligned row of the "OK" button (of the id) and the "Cancel" button to the column.
void AddOkCancelRow(wxWindow* dialog, wxSizer* column, int okId, wxButton*& ok, wxButton*& cancel);

// With the dark colour theme: the dark background on the window, and the dark background and
// text colour on every window below it (notebook pages and their children included), then a
// repaint. Nothing with the light theme.
void ApplyDarkColours(wxWindow* window, AppColorTheme theme);

// Tells the user that the handed-in size was below the minimum map size (warning, "Veltrana").
void ShowMinimumSizeNotice();
