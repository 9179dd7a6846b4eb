#pragma once
// The command events the map view sends to the main frame (id 0) and the view's own
// right-button hand-over. UWM_REDRAW_VIEW comes from the shoreline renderer (items/landmass).
#include <wx/event.h>

wxDECLARE_EVENT(UWM_VIEW_INIT, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_LAYERS, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_ADD_OVERLAY, wxCommandEvent);
// A new item's layers record (client data, a CLayersItem) and a list of them (client data, a
// std::vector<CLayersItem>); the receiver deletes it.
wxDECLARE_EVENT(UWM_LAYERS_ADD_ITEM, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_ADD_MULTIPLEITEMS, wxCommandEvent);
// A property change of the item being drawn: an owned copy of its record as the event object.
wxDECLARE_EVENT(UWM_PROPERTIES_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_STATUS, wxCommandEvent);
wxDECLARE_EVENT(UWM_MINIMAP_UPDATE, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_ZOOM, wxCommandEvent);
wxDECLARE_EVENT(UWM_CLOSE_VIEW, wxCommandEvent);
wxDECLARE_EVENT(UWM_TOOL_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(UWM_FINISH_RUP, wxCommandEvent);
// Sent (processed at once) to the main frame with the status line as its string, id 2.
wxDECLARE_EVENT(UWM_UPDATE_POSITION_INFO, wxCommandEvent);
// Posted to the main frame after every size event of the map window.
wxDECLARE_EVENT(UWM_VIEW_SIZE_CHANGE, wxCommandEvent);

#include "gdiplus/GdiplusTypes.h"

// The event object of "UWM_FINISH_RUP": a heap copy of the snapped map point of the right
// release. The receiver frees it.
class CPointRecord : public wxObject
{
public:
    explicit CPointRecord(Gdiplus::PointF at) : point(at) {}
    Gdiplus::PointF point;
};
