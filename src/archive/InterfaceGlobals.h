#pragma once
// Free functions that windows, dialogs and items share to reach the main frame: the notice that
// the selection changed and the colour palettes the main frame keeps. Without a main frame they
// do nothing or return empty values.
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"

// Posts "UWM_ITEM_SELECTION" to the main frame with the integer 1 for a set flag, else 0 (the
// main frame then also selects the matching rows of the layers window). Pass true when the
// selection was made in the layers window itself.
void PostSelectionChangeEvent(bool layersUpdated);

void SetMainFramePalettes(const std::vector<std::vector<Gdiplus::Color>>& palettes, const std::vector<wxString>& names);
std::vector<std::vector<Gdiplus::Color>> GetMainFramePaletteColors();
std::vector<wxString> GetMainFramePaletteNames();

// Stores the name as the current view's palette (nothing without a current view).
void SetCurrentPaletteName(const wxString& name);
// The current view's palette name; "My Palette" without a current view, empty without a main
// frame.
wxString GetCurrentPaletteName();
