#pragma once
// The command events the map view sends to the main frame (id 0) and the view's own
// right-button hand-over. UWM_REDRAW_VIEW comes from the shoreline renderer (items/landmass).
#include <wx/event.h>

wxDECLARE_EVENT(UWM_VIEW_INIT, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_LAYERS, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_ADD_OVERLAY, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_STATUS, wxCommandEvent);
wxDECLARE_EVENT(UWM_MINIMAP_UPDATE, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_ZOOM, wxCommandEvent);
wxDECLARE_EVENT(UWM_CLOSE_VIEW, wxCommandEvent);
wxDECLARE_EVENT(UWM_TOOL_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(UWM_FINISH_RUP, wxCommandEvent);
