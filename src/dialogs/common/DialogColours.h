#pragma once
// The colour convention of the small dialogs: the dark theme gives the dialog and every control
// in it the dark background and text colours, the light theme leaves the toolkit's colours, and
// any other value sets the unset colour on the same windows, which gives the toolkit's defaults
// back. The dialog is repainted. `levels` limits the windows coloured below the dialog: 1 its
// direct children, 2 their children too; a negative value colours the whole window tree.
#include "archive/settings/AppSettings.h"

class wxWindow;

void ApplyDialogColours(wxWindow* dialog, AppColorTheme theme, int levels = -1);
