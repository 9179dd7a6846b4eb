#include "items/core/ReadBoxes.h"

#include <atomic>
#include <exception>

#include "items/annotation/LabelText.h"

namespace readboxes {
namespace {
thread_local Owner* owner = nullptr;
thread_local int lists = 0;
std::atomic<bool> on{true};
std::atomic<std::size_t> apart{kApartFrom};
} // namespace

Owner::Owner()
{
    if (owner == nullptr && on.load(std::memory_order_relaxed)) {
        owner = this;
        m_measuring = std::make_shared<labeltext::MeasuringSession>();
    }
}

Owner::~Owner()
{
    Launch();
    Join();
    if (owner == this)
        owner = nullptr;
    m_measuring.reset();
}

void Owner::Join()
{
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

void Owner::Launch()
{
    if (m_waiting.empty())
        return;
    m_batches.push_back(std::make_unique<std::vector<Entry>>());
    m_batches.back()->swap(m_waiting);
    const std::vector<Entry>* batch = m_batches.back().get();
    const auto set = [batch] {
        // the measuring tools shared while any session is open, as in the read
        const labeltext::MeasuringSession measuring;
        for (const Entry& entry : *batch)
            entry.set(entry.item);
    };
    if (batch->size() < apart.load(std::memory_order_relaxed)) {
        set();
        return;
    }
    try {
        m_threads.emplace_back(set);
    } catch (const std::exception&) {
        set();   // no thread to be had
    }
}

List::List()
{
    ++lists;
}

List::~List()
{
    if (--lists == 0 && owner != nullptr)
        owner->Launch();
}

bool Later(CItem* item, void (*set)(CItem*))
{
    if (lists == 0 || owner == nullptr)
        return false;
    owner->m_waiting.push_back(Owner::Entry{item, set});
    return true;
}

void Forget(CItem* item)
{
    if (owner == nullptr)
        return;
    std::vector<Owner::Entry>& waiting = owner->m_waiting;
    for (std::size_t i = waiting.size(); i-- > 0;)
        if (waiting[i].item == item)
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
}

void Settle()
{
    if (owner == nullptr)
        return;
    owner->Launch();
    owner->Join();
}

void SetOn(bool value, std::size_t apartFrom)
{
    on.store(value, std::memory_order_relaxed);
    apart.store(apartFrom, std::memory_order_relaxed);
}

} // namespace readboxes
