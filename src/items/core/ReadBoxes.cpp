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
// Items are handed on this many at a time once their list has a helper.
constexpr std::size_t kHandedTogether = 256;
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
    for (const std::unique_ptr<Stream>& stream : m_streams) {
        // Every stream has ended here (Launch came first): the owner's thread sets what no
        // helper took, and waits for a helper that took it.
        if (!stream->taken.exchange(true))
            SetBoxes(*stream);
        stream->helper.Close();
    }
    m_streams.clear();
}

void Owner::SetBoxes(Stream& stream)
{
    // the measuring tools shared while any session is open, as in the read
    const labeltext::MeasuringSession measuring;
    std::vector<Entry> batch;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(stream.lock);
            stream.more.wait(hold, [&stream] { return stream.ended || !stream.handed.empty(); });
            if (stream.handed.empty())
                return;
            batch.swap(stream.handed);
        }
        for (const Entry& entry : batch)
            entry.set(entry.item);
        batch.clear();
    }
}

void Owner::HandOn(bool ended)
{
    if (m_stream == nullptr) {
        if (m_waiting.empty() || (!ended && m_waiting.size() < apart.load(std::memory_order_relaxed)))
            return;
        m_streams.push_back(std::make_unique<Stream>());
        m_stream = m_streams.back().get();
        Stream* stream = m_stream;
        try {
            stream->work = [stream] {
                if (!stream->taken.exchange(true))
                    SetBoxes(*stream);
            };
            stream->helper.Start(1, stream->work);
        } catch (const std::exception&) {
            // no helper to be had: the owner's thread sets the boxes when it closes
        }
    }
    // the last item stays until the next one comes (its record may yet break off)
    const std::size_t kept = ended ? 0 : 1;
    {
        const std::lock_guard<std::mutex> hold(m_stream->lock);
        m_stream->handed.insert(m_stream->handed.end(), m_waiting.begin(), m_waiting.end() - kept);
        m_stream->ended = ended;
    }
    m_stream->more.notify_one();
    m_waiting.erase(m_waiting.begin(), m_waiting.end() - kept);
    if (ended)
        m_stream = nullptr;
}

void Owner::Launch()
{
    if (m_stream == nullptr && !m_waiting.empty() && m_waiting.size() < apart.load(std::memory_order_relaxed)) {
        const labeltext::MeasuringSession measuring;
        for (const Entry& entry : m_waiting)
            entry.set(entry.item);
        m_waiting.clear();
        return;
    }
    HandOn(true);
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
    if (owner->m_stream != nullptr ? owner->m_waiting.size() > kHandedTogether
                                   : owner->m_waiting.size() > apart.load(std::memory_order_relaxed))
        owner->HandOn(false);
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
