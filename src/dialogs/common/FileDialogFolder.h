#pragma once
// Where a file dialog of an export or an import starts: the folder of the map in front when it
// has been saved, else the folder a file was last chosen in; NoteFileDialogFolder keeps the
// folder of a chosen file for the next dialog. Empty (the working folder) before either exists.
#include <wx/string.h>

wxString FileDialogFolder();
void NoteFileDialogFolder(const wxString& path);
