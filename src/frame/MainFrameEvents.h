#pragma once
// The one catalogue of the custom command events that windows, tool bars, panels, items and map
// views raise, most of them towards the main frame. Every event travels as a wxCommandEvent. A
// record that travels with a posted event is a heap copy owned by the receiver, wrapped in a
// TEventRecord so that the receiver can tell it from a record the sender still owns: only an
// event object that is an owned record is ever deleted.
//
// Types declared with their senders, which this header brings in: UWM_SETTINGS_CHANGE,
// UWM_TOOLBAR_ACTION, UWM_FORCE_FINISHITEM and UWM_FITSCREEN_ZOOM (tool bars), UWM_DESELECT_ALL,
// the map view's events (ViewEvents.h: UWM_VIEW_INIT, UWM_UPDATE_LAYERS, UWM_LAYERS_ADD_OVERLAY,
// UWM_LAYERS_ADD_ITEM, UWM_LAYERS_ADD_MULTIPLEITEMS, UWM_PROPERTIES_CHANGE, UWM_UPDATE_STATUS,
// UWM_MINIMAP_UPDATE, UWM_UPDATE_ZOOM, UWM_CLOSE_VIEW, UWM_TOOL_SELECTION, UWM_FINISH_RUP,
// UWM_UPDATE_POSITION_INFO, UWM_VIEW_SIZE_CHANGE), the layers window's (LayersTreeEvents.h:
// UWM_ITEM_SELECTION and the tree's UWM_LAYERS_* requests), UWM_MINIMAP_RECENTER (mini map),
// UWM_NEW_MAP (document manager) and UWM_VIEW_STARTUP (main frame).
#include <memory>
#include <vector>
#include <wx/event.h>
#include "app/VizOdirazaDocManager.h"
#include "frame/DeselectAllEvent.h"
#include "frame/EventRecord.h"
#include "frame/SettingsChangeEvent.h"
#include "items/core/LayersItem.h"
#include "view/ViewEvents.h"
#include "windows/LayersTreeEvents.h"
#include "windows/MiniMapWnd.h"

class CDocVars;
class CItem;


// Textures and presets
wxDECLARE_EVENT(UWM_TEXTURE_SELECTION, wxCommandEvent);      // posted to the picker's parent
wxDECLARE_EVENT(UWM_PRESET_BOOKMARKED, wxCommandEvent);      // posted; owned CPreset copy
wxDECLARE_EVENT(UWM_PRESET_APPLIED, wxCommandEvent);         // sent; the palette's CPreset
wxDECLARE_EVENT(UWM_PRESET_SAVED, wxCommandEvent);           // posted; owned pair of names
// Selection, notes, drawing
wxDECLARE_EVENT(UWM_NOTES_EDIT_START, wxCommandEvent);       // posted
// Layers tree (each record an owned CLayersItem, lists an owned vector)
wxDECLARE_EVENT(UWM_UPDATE_LAYERS_EXPANSION, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_NAMECHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_ADD_CHILDREN, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_RESET_BRANCH, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_DELETE_ITEM, wxCommandEvent);
wxDECLARE_EVENT(UWM_LAYERS_DELETE_MULTIPLEITEMS, wxCommandEvent);
wxDECLARE_EVENT(UWM_UPDATE_LAYERS_VISIBLE, wxCommandEvent);
// Views
wxDECLARE_EVENT(UWM_ACTIVATE_VIEW, wxCommandEvent);
wxDECLARE_EVENT(UWM_NAME_CHANGE, wxCommandEvent);            // sent
wxDECLARE_EVENT(UWM_OPEN_LINK, wxCommandEvent);              // posted; owned CLinkProperties
wxDECLARE_EVENT(UWM_ASK_ABOUT_FOLDER, wxCommandEvent);
wxDECLARE_EVENT(UWM_TUTORIAL_MODE_OFF, wxCommandEvent);
wxDECLARE_EVENT(UWM_INVALIDATE_LAST_POINT, wxCommandEvent);
wxDECLARE_EVENT(UWM_DOUBLECLICK_OPEN, wxCommandEvent);       // posted; the application's file list

// Queues the event on the handler; without a handler the owned record is freed at once.
void PostRecordEvent(wxEvtHandler* target, wxCommandEvent& event);

// The layers-tree record of a layers event: an owned CLayersItem in the event object or, from the
// map view, a heap CLayersItem in the client data; the caller owns it. Null without one.
std::unique_ptr<CLayersItem> TakeLayersItem(wxCommandEvent& event);
// The owned list of a multiple-records layers event; empty without one.
std::vector<CLayersItem> TakeLayersItems(wxCommandEvent& event);

// The map item or parent a layers record addresses in the map, or null when any of its
// positions lies outside its list (a record left over from an earlier state of the map). A
// record without an item position addresses its innermost parent.
CItem* ResolveLayersRecord(const CLayersItem& record, CDocVars& vars);
