#include "frame/DeselectAllEvent.h"

// Kept apart from the frame's other event types: the tree control posts it without the frame's headers.
wxDEFINE_EVENT(UWM_DESELECT_ALL, wxCommandEvent);
