#pragma once
// The command events the map view posts to the main frame about items: a new layers-tree entry
// (a heap CLayersItem in the client data, freed by the receiver) and a property change of the
// item being drawn (an owned copy of the record as the event object).
//
// TODO: the main frame's event catalogue defines both types and its owned-record wrapper; these
// declarations and CViewOwnedRecord give way to them when it lands.
#include <utility>
#include <wx/event.h>

wxDECLARE_EVENT(UWM_LAYERS_ADD_ITEM, wxCommandEvent);
wxDECLARE_EVENT(UWM_PROPERTIES_CHANGE, wxCommandEvent);

// A heap copy of a record that a posted event carries; the receiver owns it and tells it from a
// record the sender still owns by its type.
template <class Record>
class CViewOwnedRecord final : public wxObject
{
public:
    explicit CViewOwnedRecord(Record record) : m_record(std::move(record)) {}
    Record& Get() { return m_record; }

private:
    Record m_record;
};
