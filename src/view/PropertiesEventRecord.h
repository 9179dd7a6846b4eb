#pragma once
// The property record that "UWM_PROPERTIES_CHANGE" carries as its event object: a panel's own
// record behind a CPropertiesRecordRef (the event is sent; the record stays the panel's), or the
// map view's posted copy, an owned TEventRecord of the record's kind (freed by the receiver).
#include <wx/object.h>

class CItemProperties;
class wxEvent;

class CPropertiesRecordRef : public wxObject
{
public:
    explicit CPropertiesRecordRef(CItemProperties* record) : m_record(record) {}
    CItemProperties* Get() const { return m_record; }

private:
    CItemProperties* m_record;
};

// The record of the event (kind: the low 16 bits of its integer); null when it carries none.
CItemProperties* GetPropertiesEventRecord(wxEvent& event, int kind);
