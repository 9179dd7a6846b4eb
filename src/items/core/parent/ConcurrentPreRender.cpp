// The worker threads of a full re-render, and the kinds that may be drawn on them.
#include "items/core/parent/ConcurrentPreRender.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "items/annotation/LabelItem.h"
#include "items/core/parent/WorkerPool.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

namespace concurrentprerender {

namespace {

std::atomic<int> g_workers{0};

// Below this many items the threads cost more than they save.
constexpr size_t kFewest = 16;

} // namespace

bool PreRendersAlone(CItem* child)
{
    if (child == nullptr)
        return false;
    // Textures are looked up (and loaded on first use) in the shared texture library: those stay
    // on the calling thread. A point label lays out and measures its text under the font lock and
    // draws the glyph paths it got on its own; a path label lays its glyphs out all the time it
    // draws, and stays.
    switch (child->GetItemType()) {
    case ITEM_LABEL:
        if (auto* label = dynamic_cast<CLabelItem*>(child))
            return label->GetLabelType() == LABEL_TYPE_POINT;
        return false;
    case ITEM_ROAD:
        if (auto* road = dynamic_cast<CRoadItem*>(child))
            return !road->properties.m_texture.GetShow();
        return false;
    case ITEM_RIVER:
        if (auto* river = dynamic_cast<CRiverItem*>(child))
            return !river->properties.m_texture.GetShow();
        return false;
    case ITEM_REGION:
        if (auto* region = dynamic_cast<CRegionItem*>(child))
            return !region->properties.m_texture.GetShow();
        return false;
    default:
        return false;
    }
}

bool PreRendersAnyTime(CItem* child)
{
    if (child == nullptr || child->GetItemType() != ITEM_LABEL)
        return false;
    auto* label = dynamic_cast<CLabelItem*>(child);
    return label != nullptr && label->GetLabelType() != LABEL_TYPE_POINT;
}

int Workers()
{
    const int set = g_workers.load();
    if (set > 0)
        return set;
    // Asking the system costs a file read: once is enough.
    static const int available = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return available;
}

int RenderWorkers()
{
    const int set = g_workers.load();
    if (set > 0)
        return set;
    static const int available = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 32u));
    return available;
}

void SetWorkers(int workers)
{
    g_workers.store(std::max(workers, 0));
}

namespace {

// Jobs 0 .. count - 1, each taken once, in order, by whichever thread of the crew is free: the
// calling thread (Work) and up to workers - 1 helpers from the pool (Start). The first failure stops
// the jobs not yet taken and reaches the caller from Finish, as it would from a plain loop.
// Jobs count .. count + extra - 1 are the calling thread's first: it takes them in order before
// the others, and the workers take what is left of them once the others are all taken.
class Crew {
public:
    Crew(size_t count, const std::function<void(size_t)>& job, size_t extra = 0)
        : count(count), extra(extra), job(job)
    {
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() { Join(); }

    void Start(size_t workers) { helpers.Start(workers > 0 ? workers - 1 : 0, helping); }
    // The calling thread passes callers set.
    void Work(bool callers)
    {
        try {
            if (callers) {
                TakeExtra();
                TakeOthers();
            } else {
                TakeOthers();
                TakeExtra();
            }
        } catch (...) {
            Stop();
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    }
    bool JobsLeft() const { return next.load() < count || nextExtra.load() < extra; }
    // No job not yet taken is started.
    void Stop()
    {
        next.store(count);
        nextExtra.store(extra);
    }
    // (a helper that has not started by now finds no job left: it is not waited for)
    void Join() { helpers.Close(); }
    void Finish()
    {
        Join();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void TakeOthers()
    {
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            job(i);
    }
    void TakeExtra()
    {
        for (size_t i = nextExtra.fetch_add(1); i < extra; i = nextExtra.fetch_add(1))
            job(count + i);
    }

    const size_t count;
    const size_t extra;
    const std::function<void(size_t)>& job;
    std::atomic<size_t> next{0};
    std::atomic<size_t> nextExtra{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const std::function<void()> helping = [this] { Work(false); };
    workerpool::Helpers helpers;
};

} // namespace

void RunEach(size_t count, const std::function<void(size_t)>& job)
{
    const size_t workers = std::min<size_t>(static_cast<size_t>(Workers()), count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    Crew crew(count, job);
    crew.Start(workers);
    crew.Work(false);
    crew.Finish();
}

void RenderEach(const std::vector<CItem*>& items, const std::vector<CItem*>& callers,
                const std::function<void(CItem*)>& render, std::vector<CItem*>& beside, bool last)
{
    const auto drawRestBeside = [&] {
        if (!last)
            return;
        // A failure leaves the ones not drawn (the failed one counts as taken).
        size_t taken = 0;
        try {
            while (taken < beside.size())
                render(beside[taken++]);
        } catch (...) {
            beside.erase(beside.begin(), beside.begin() + static_cast<std::ptrdiff_t>(taken));
            throw;
        }
        beside.clear();
    };
    const size_t total = items.size() + callers.size();
    const size_t workers = std::min<size_t>(static_cast<size_t>(RenderWorkers()), total);
    if (workers <= 1 || total < kFewest) {
        for (CItem* item : items)
            render(item);
        for (CItem* item : callers)
            render(item);
        drawRestBeside();
        return;
    }
    const std::function<void(size_t)> job = [&](size_t i) {
        render(i < items.size() ? items[i] : callers[i - items.size()]);
    };
    Crew crew(items.size(), job, callers.size());
    crew.Start(workers);
    // The calling thread draws beside while the workers have items left, then its own items, then
    // helps them.
    size_t drawn = 0;
    try {
        while (drawn < beside.size() && crew.JobsLeft())
            render(beside[drawn++]);
    } catch (...) {
        crew.Stop();
        crew.Join();
        beside.erase(beside.begin(), beside.begin() + static_cast<std::ptrdiff_t>(drawn));
        throw;
    }
    beside.erase(beside.begin(), beside.begin() + static_cast<std::ptrdiff_t>(drawn));
    crew.Work(true);
    crew.Finish();
    drawRestBeside();
}

} // namespace concurrentprerender
