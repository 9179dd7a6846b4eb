#include "frame/DeselectAllEvent.h"

// TODO: joins the main frame's other custom event types once the main frame exists.
wxDEFINE_EVENT(UWM_DESELECT_ALL, wxCommandEvent);
