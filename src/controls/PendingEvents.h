#pragma once
// What waits in an event handler's queue, read for the windows that must see it handled before
// they go on (the toolkit offers no look into a handler's queue).
#include <cstddef>
#include <wx/event.h>

struct PendingEvents : wxEvtHandler {
    // Whether events wait in the handler's queue (the toolkit asserts when an empty one is run).
    static bool Any(wxEvtHandler* handler)
    {
        wxCriticalSectionLocker lock(handler->*(&PendingEvents::m_pendingEventsLock));
        const wxList* queue = handler->*(&PendingEvents::m_pendingEvents);
        return queue != nullptr && !queue->IsEmpty();
    }
    // How many waiting events, from the first, it takes to reach the last one of the type; 0 when
    // none is of that type or one of the stop type comes before it.
    static std::size_t UpTo(wxEvtHandler* handler, wxEventType type, wxEventType stop)
    {
        wxCriticalSectionLocker lock(handler->*(&PendingEvents::m_pendingEventsLock));
        const wxList* queue = handler->*(&PendingEvents::m_pendingEvents);
        std::size_t count = 0, upTo = 0;
        for (wxList::compatibility_iterator node = queue != nullptr ? queue->GetFirst() : nullptr; node;
             node = node->GetNext()) {
            const wxEventType kind = static_cast<const wxEvent*>(node->GetData())->GetEventType();
            if (kind == stop)
                return 0;
            ++count;
            if (kind == type)
                upTo = count;
        }
        return upTo;
    }
};
