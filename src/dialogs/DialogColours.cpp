/*
 * Recolours a dialog and its descendants by walking the child lists recursively. Only windows that
 * exist at the call are reached, so controls have to be created first. The light theme leaves the
 * colours as they are.
 */
#include "dialogs/DialogColours.h"

#include <wx/window.h>
#include "archive/AppTheme.h"

namespace {

void ColourTree(wxWindow* window, const wxColour& background, const wxColour& foreground)
{
    window->SetBackgroundColour(background);
    window->SetForegroundColour(foreground);
    for (wxWindow* child : window->GetChildren())
        ColourTree(child, background, foreground);
}

} // namespace

void ApplyDialogColours(wxWindow* dialog, AppColorTheme theme)
{
    if (dialog == nullptr || theme == APP_THEME_LIGHT)
        return;
    if (theme == APP_THEME_DARK)
        ColourTree(dialog, g_darkWindowBackgroundColor, g_darkWindowForegroundColor);
    else
        ColourTree(dialog, g_unsetColor, g_unsetColor);
    dialog->Refresh();
}
