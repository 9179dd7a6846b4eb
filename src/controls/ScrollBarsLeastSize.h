#pragma once
// The least size a window with scroll bars can be laid out in: each bar at its least length
// beside the other's thickness. A window given less is drawn wrong and the toolkit reports it on
// the error stream.
#include <wx/gdicmn.h>

class wxWindow;

// (0, 0) for a window without scroll bars of the toolkit's.
wxSize ScrollBarsLeastSize(const wxWindow* window);
