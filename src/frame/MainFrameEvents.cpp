/*
 * Defines the custom command events and passes the heap records they carry from sender to
 * receiver. PostRecordEvent hands a record to the queued copy of the event; in the handler, the
 * two Take functions look first for a record in the event object, then for a bare pointer in the
 * client data. Pointers deleted or handed on here are also cleared from the event, so that a
 * record doesn't get two owners.
 */
#include "frame/MainFrameEvents.h"

#include "items/core/LayersItem.h"

// Created in the catalogue's order.
wxDEFINE_EVENT(UWM_TEXTURE_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(UWM_PRESET_BOOKMARKED, wxCommandEvent);
wxDEFINE_EVENT(UWM_PRESET_APPLIED, wxCommandEvent);
wxDEFINE_EVENT(UWM_PRESET_SAVED, wxCommandEvent);
wxDEFINE_EVENT(UWM_NOTES_EDIT_START, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_LAYERS_EXPANSION, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_NAMECHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_ADD_CHILDREN, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_RESET_BRANCH, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_DELETE_ITEM, wxCommandEvent);
wxDEFINE_EVENT(UWM_LAYERS_DELETE_MULTIPLEITEMS, wxCommandEvent);
wxDEFINE_EVENT(UWM_UPDATE_LAYERS_VISIBLE, wxCommandEvent);
wxDEFINE_EVENT(UWM_ACTIVATE_VIEW, wxCommandEvent);
wxDEFINE_EVENT(UWM_NAME_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_OPEN_LINK, wxCommandEvent);
wxDEFINE_EVENT(UWM_ASK_ABOUT_FOLDER, wxCommandEvent);
wxDEFINE_EVENT(UWM_TUTORIAL_MODE_OFF, wxCommandEvent);
wxDEFINE_EVENT(UWM_INVALIDATE_LAST_POINT, wxCommandEvent);
wxDEFINE_EVENT(UWM_DOUBLECLICK_OPEN, wxCommandEvent);

void FreeEventRecord(wxEvent& event)
{
    // The cast gives null for an event object of another class, such as a window, which is left in
    // place undeleted.
    if (auto* record = dynamic_cast<CEventRecord*>(event.GetEventObject())) {
        event.SetEventObject(nullptr);
        delete record;
    }
}

void PostRecordEvent(wxEvtHandler* target, wxCommandEvent& event)
{
    if (target == nullptr) {
        FreeEventRecord(event);
        return;
    }
    // The queued clone carries the record; this event no longer does.
    target->AddPendingEvent(event);
    // Must follow the queuing: the clone copies the pointer as it stands at that moment.
    event.SetEventObject(nullptr);
}

std::unique_ptr<CLayersItem> TakeLayersItem(wxCommandEvent& event)
{
    if (auto record = TakeEventRecord<CLayersItem>(event))
        return std::make_unique<CLayersItem>(record->Get());
    // Client data is untyped, so this cast is unchecked: it must hold a CLayersItem or null.
    auto* entry = static_cast<CLayersItem*>(event.GetClientData());
    event.SetClientData(nullptr);
    return std::unique_ptr<CLayersItem>(entry);
}

std::vector<CLayersItem> TakeLayersItems(wxCommandEvent& event)
{
    if (auto record = TakeEventRecord<std::vector<CLayersItem>>(event))
        return std::move(record->Get());
    // Senders that hand a heap list as client data leave it to the receiver, as for one record.
    std::unique_ptr<std::vector<CLayersItem>> list(static_cast<std::vector<CLayersItem>*>(event.GetClientData()));
    // A second call on the same event then yields an empty list instead of a double delete.
    event.SetClientData(nullptr);
    return list ? std::move(*list) : std::vector<CLayersItem>();
}
