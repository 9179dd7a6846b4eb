#pragma once
// Message boxes of the interface tier, captioned "Veltrana", and the services the model calls
// upward through (installed at start-up).
#include <wx/string.h>

// A message box captioned "Veltrana" with the given style (wxOK | wxICON_ERROR, ...); the answer.
// A word wider than the box can wrap (a long path, mostly) is shortened in its middle.
int ShowAppMessage(const wxString& message, long style);

// While one lives, the messages that only tell (an OK button alone) wait and are shown, in order,
// when the outermost one ends (or before a question is asked): a map that failed to open is told
// once its own empty tab is gone and the map shown before is back in front.
class CToldAfterwards
{
public:
    CToldAfterwards();
    ~CToldAfterwards();
    CToldAfterwards(const CToldAfterwards&) = delete;
    CToldAfterwards& operator=(const CToldAfterwards&) = delete;
};

// Installs the interface tier's implementation of the model's services (message boxes, the
// main frame's presence and version); idempotent.
void InstallAppServices();
