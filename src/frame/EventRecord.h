#pragma once
// The owned record that a posted event carries: a heap copy wrapped in a TEventRecord, so that the
// receiver can tell it from a record the sender still owns. Only an event object that is an owned
// record is ever deleted (the main frame's event catalogue, MainFrameEvents.h, lists the events).
#include <atomic>
#include <memory>
#include <utility>
#include <wx/event.h>

// Base of the owned records: counts the live ones (a leak shows in the count).
class CEventRecord : public wxObject
{
public:
    CEventRecord() { ++s_live; }
    CEventRecord(const CEventRecord&) = delete;
    CEventRecord& operator=(const CEventRecord&) = delete;
    ~CEventRecord() override { --s_live; }
    static int GetLiveCount() { return s_live; }

private:
    static inline std::atomic<int> s_live {0};
};

// A heap copy of a record carried by an event; deleted as its own type.
template <class Record>
class TEventRecord final : public CEventRecord
{
public:
    explicit TEventRecord(Record record) : m_record(std::move(record)) {}
    Record& Get() { return m_record; }

private:
    Record m_record;
};

// Takes the owned record of the given type out of the event (the caller owns it from then on);
// null when the event object is not such a record, which then stays the sender's.
template <class Record>
std::unique_ptr<TEventRecord<Record>> TakeEventRecord(wxEvent& event)
{
    auto* record = dynamic_cast<TEventRecord<Record>*>(event.GetEventObject());
    if (record != nullptr)
        event.SetEventObject(nullptr);
    return std::unique_ptr<TEventRecord<Record>>(record);
}

// Frees whatever owned record the event still carries (any type); a sender's record stays.
void FreeEventRecord(wxEvent& event);

// A command event of the type carrying an owned copy of the record.
template <class Record>
wxCommandEvent MakeRecordEvent(wxEventType type, Record record, int value = 0, int id = 0)
{
    wxCommandEvent event(type, id);
    event.SetInt(value);
    event.SetEventObject(new TEventRecord<Record>(std::move(record)));
    return event;
}

