/*
 * Walks down the window tree from the dialog and sets one pair of colours on each window it
 * reaches.
 */
#include "dialogs/common/DialogColours.h"

#include <wx/window.h>
#include "archive/settings/AppTheme.h"

namespace {

void ColourTree(wxWindow* window, const wxColour& background, const wxColour& foreground, int levels)
{
    window->SetBackgroundColour(background);
    window->SetForegroundColour(foreground);
    if (levels == 0)
        return;
    // A negative count is passed on unchanged and so never meets the stop at 0; a count of 1
    // reaches the children as 0, which colours them and ends there.
    for (wxWindow* child : window->GetChildren())
        ColourTree(child, background, foreground, levels < 0 ? levels : levels - 1);
}

} // namespace

void ApplyDialogColours(wxWindow* dialog, AppColorTheme theme, int levels)
{
    if (dialog == nullptr || theme == APP_THEME_LIGHT)
        return;
    if (theme == APP_THEME_DARK)
        ColourTree(dialog, g_darkWindowBackgroundColor, g_darkWindowForegroundColor, levels);
    else
        ColourTree(dialog, g_unsetColor, g_unsetColor, levels);
    dialog->Refresh();
}
