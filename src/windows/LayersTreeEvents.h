#pragma once
// "UWM_TREE_UPDATE_SELECTION": the layers tree tells its parent window (the layers window) that
// its own mouse handling changed the selection; the window reads the tree's selection list and
// reports it to the main frame. A wxCommandEvent with id 0.
#include <wx/event.h>

wxDECLARE_EVENT(UWM_TREE_UPDATE_SELECTION, wxCommandEvent);
