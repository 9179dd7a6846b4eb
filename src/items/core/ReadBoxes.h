#pragma once
// A map's read leaves the selection boxes of its long lists to be set by a helper of the
// long-lived worker pool while it goes on: a long list's items are handed on as the list is read,
// a few hundred at a time, so that their boxes are set while the list's later items and the lists
// after it are read (set only once the list had ended, the boxes of a long list of labels were
// still being set well after the read had ended, and the read waited for them). The boxes are
// each item's own business (its paths, its record, the centroid memo and the fonts, each safe for
// several threads): set later, they are the boxes the read would have set.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "items/core/parent/WorkerPool.h"

class CItem;

namespace readboxes {

// While one is open on a thread, the items a list read there inside a List scope hands over
// (Later) have their boxes set by a helper of their list, from the time the list has handed on
// apartFrom items (SetOn) on; all are set when the owner closes. The item handed on last stays
// with the owner until the next one comes or the list ends: a record that breaks off after its
// item was handed on has it forgotten (Forget) before any helper sees it. Until the owner closes
// nothing may change those items nor ask for their boxes (the read's other steps touch other
// fields of theirs only).
class Owner
{
public:
    Owner();
    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

private:
    friend struct List;
    friend bool Later(CItem* item, void (*set)(CItem*));
    friend void Forget(CItem* item);
    friend void Settle();
    struct Entry {
        CItem* item;
        void (*set)(CItem*);
    };
    // A list's items handed on to the helper that sets their boxes (or to the owner's thread
    // when no helper took them by the time it closes).
    struct Stream {
        std::mutex lock;
        std::condition_variable more;
        std::vector<Entry> handed;   // under the lock: handed on, not yet taken
        bool ended = false;          // under the lock: the list hands on nothing more
        std::atomic<bool> taken{false};
        std::function<void()> work;  // the helper's, kept until it is waited for
        workerpool::Helpers helper;
    };
    std::vector<Entry> m_waiting;                    // read, not yet handed on
    Stream* m_stream = nullptr;                      // the open list's, once it has one
    std::vector<std::unique_ptr<Stream>> m_streams;  // every list's so far
    std::shared_ptr<void> m_measuring;   // the label measuring tools, kept for the helpers
    // Hands the waiting items on, all of them when the list ends, else all but the last.
    void HandOn(bool ended);
    void Launch();
    void Join();
    static void SetBoxes(Stream& stream);
};

struct List {
    List();
    ~List();   // hands the list's items on
    List(const List&) = delete;
    List& operator=(const List&) = delete;
};

// Inside a List under an owner: takes the item, whose box set(item) sets later; false elsewhere
// (the caller sets the box itself).
bool Later(CItem* item, void (*set)(CItem*));

// An item taken and not yet handed on that the read frees (its record broke off): forgotten.
void Forget(CItem* item);

// Before the read frees items it handed on (a landmass whose record broke off after some of its
// lists): every box handed on so far is set and its helper waited for. Nothing without an owner.
void Settle();

// Off, every item sets its box as it is read (on by default). A list handing on fewer items than
// apartFrom has their boxes set on the reading thread at its end (handing them on costs more).
constexpr std::size_t kApartFrom = 1024;
void SetOn(bool on, std::size_t apartFrom = kApartFrom);

} // namespace readboxes
