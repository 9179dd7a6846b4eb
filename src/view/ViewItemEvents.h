#pragma once
// The owned record a posted item event of the map view carries (see ViewEvents.h).
//
// TODO: the main frame's event catalogue brings its owned-record wrapper; CViewOwnedRecord gives
// way to it when it lands.
#include <utility>
#include "view/ViewEvents.h"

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
