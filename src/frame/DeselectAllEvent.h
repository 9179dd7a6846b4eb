#pragma once
// "UWM_DESELECT_ALL": asks the main frame to deselect every item of the current map view
// (switching from the label tool to the selection tool first); nothing without a current view.
// Posted as a wxCommandEvent with id 0 and the integer 1.
#include <wx/event.h>

wxDECLARE_EVENT(UWM_DESELECT_ALL, wxCommandEvent);
