#pragma once
// Message boxes of the interface tier, captioned "Veltrana", and the services the model calls
// upward through (installed at start-up).
#include <wx/string.h>

// A message box captioned "Veltrana" with the given style (wxOK | wxICON_ERROR, ...); the answer.
int ShowAppMessage(const wxString& message, long style);

// Installs the interface tier's implementation of the model's services (message boxes, the
// main frame's presence and version); idempotent.
void InstallAppServices();
