#pragma once
// The custom command events around the layers window (all with id 0 unless said).
//
// "UWM_TREE_UPDATE_SELECTION": the layers tree tells its parent window (the layers window) that
// its own mouse handling changed the selection; the window reads the tree's selection list and
// reports it to the main frame. Carries nothing.
//
// Posted by the layers window to the main frame (its top window). An entry travelling with an
// event is a new heap CLayersItem in the event's client data, freed by the receiver; the copy and
// delete requests carry none (the frame reads none).
//   UWM_LAYERS_VISIBLE_CHANGE      an eye was clicked; integer 1 on the last event of the click
//   UWM_LAYERS_SELECTION_CHANGE    one per node of a selection pass; integer 1 for a branch
//   UWM_LAYERS_SELECTION_FINISHED  the end of a selection pass that opened no branch
//   UWM_ITEM_SELECTION             the selection changed; integer 1 when it came from the tree
//   UWM_LAYERS_ORDER_CHANGE        an entry moved within its container; integer = the position
//                                  after which it goes, id 1 on the last move of a drop
//   UWM_LAYERS_COPY, UWM_LAYERS_PASTE, UWM_LAYERS_DELETE   the window's buttons
//   UWM_LAYERS_CENTER_ITEM         double click on a map entry
//   UWM_LAYERS_OPEN_OVERLAY        double click on an overlay root or entry
// Received by the main frame from whoever fills the item clipboard:
//   UWM_LAYERS_UPDATEPASTE         integer not 0 enables the window's Paste button, 0 disables it;
//                                  the view's copy and cut post it with 1 once they fill the item
//                                  clipboard
#include <wx/event.h>

wxDECLARE_EVENT(UWM_TREE_UPDATE_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_VISIBLE_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_SELECTION_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_SELECTION_FINISHED, wxCommandEvent);
wxDECLARE_EVENT(UWM_ITEM_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_ORDER_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_COPY, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_PASTE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_DELETE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_CENTER_ITEM, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_OPEN_OVERLAY, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_UPDATEPASTE, wxCommandEvent);
