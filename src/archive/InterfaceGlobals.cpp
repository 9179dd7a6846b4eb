/*
 * Passes selection notices and palette data on to the main frame through AppServices, asking
 * HasMainFrame before each call. Nothing is kept here, so palettes set without a main frame are
 * dropped.
 */
#include "archive/InterfaceGlobals.h"
#include "archive/AppServices.h"

void PostSelectionChangeEvent(bool layersUpdated)
{
    if (AppServices().HasMainFrame())
        AppServices().PostItemSelection(layersUpdated);
}

// The two lists go on as given; nothing here checks that they have the same length.
void SetMainFramePalettes(const std::vector<std::vector<Gdiplus::Color>>& palettes, const std::vector<wxString>& names)
{
    if (AppServices().HasMainFrame())
        AppServices().SetPaletteLists(palettes, names);
}

std::vector<std::vector<Gdiplus::Color>> GetMainFramePaletteColors()
{
    if (!AppServices().HasMainFrame())
        return {};
    return AppServices().GetPaletteColors();
}

std::vector<wxString> GetMainFramePaletteNames()
{
    if (!AppServices().HasMainFrame())
        return {};
    return AppServices().GetPaletteNames();
}

void SetCurrentPaletteName(const wxString& name)
{
    if (AppServices().HasMainFrame())
        AppServices().SetViewCurrentColorPalette(name);
}

wxString GetCurrentPaletteName()
{
    if (!AppServices().HasMainFrame())
        return wxString();
    return AppServices().GetViewCurrentColorPalette();
}
