#pragma once
// A map's read leaves the selection boxes of its long lists to be set on threads of their own
// while it goes on with the other lists. The boxes are each item's own business (its paths, its
// record, the centroid memo and the fonts, each safe for several threads): set later, they are
// the boxes the read would have set.
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

class CItem;

namespace readboxes {

// While one is open on a thread, the items a list read there inside a List scope hands over
// (Later) have their boxes set on a thread of their own once the list ends; all are set when the
// owner closes. Until then nothing may change those items nor ask for their boxes (the read's
// other steps touch other fields of theirs only).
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
    std::vector<Entry> m_waiting;                              // read, not yet handed on
    std::vector<std::unique_ptr<std::vector<Entry>>> m_batches;  // handed, by thread
    std::vector<std::thread> m_threads;
    std::shared_ptr<void> m_measuring;   // the label measuring tools, kept for the threads
    void Launch();
    void Join();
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
// lists): every box handed on so far is set and its thread joined. Nothing without an owner.
void Settle();

// Off, every item sets its box as it is read (on by default). A list handing on fewer items than
// apartFrom has their boxes set on the reading thread at its end (a thread's start on a busy
// machine costs more).
constexpr std::size_t kApartFrom = 1024;
void SetOn(bool on, std::size_t apartFrom = kApartFrom);

} // namespace readboxes
