/*
 * Keeps a process-wide set of slot addresses, each access made under one mutex. Addresses are only
 * compared, never followed, so asking about a stale one is harmless here.
 */
#include "gdiplus/BitmapSlots.h"

#include <mutex>
#include <unordered_set>

namespace Gdiplus {

namespace {

struct SlotRegistry
{
    std::mutex lock;
    std::unordered_set<Bitmap**> live;
};

SlotRegistry& Registry()
{
    static SlotRegistry* registry = new SlotRegistry();   // outlives every document
    return *registry;
}

} // namespace

void RegisterBitmapSlot(Bitmap** slot)
{
    if (slot == nullptr)
        return;
    SlotRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    // A set holds an address once however often it is registered, so a single ForgetBitmapSlot
    // removes it.
    r.live.insert(slot);
}

void RegisterBitmapSlots(Bitmap** const* slots, std::size_t count)
{
    SlotRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    // Room is made up front, so a large batch doesn't rehash repeatedly while the lock is held.
    r.live.reserve(r.live.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        if (slots[i] != nullptr)
            r.live.insert(slots[i]);
}

void ForgetBitmapSlot(Bitmap** slot)
{
    SlotRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    // Erasing an unregistered or null address does nothing.
    r.live.erase(slot);
}

bool IsLiveBitmapSlot(Bitmap** slot)
{
    if (slot == nullptr)
        return false;
    SlotRegistry& r = Registry();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.live.count(slot) != 0;
}

} // namespace Gdiplus
