#include "windows/LayersTreeEvents.h"

// TODO: moves into the layers window's source once that window exists.
wxDEFINE_EVENT(UWM_TREE_UPDATE_SELECTION, wxCommandEvent);
