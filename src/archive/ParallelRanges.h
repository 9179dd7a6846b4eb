#pragma once
// Splitting a loop over count elements into chunks run at the same time: for work on big buffers
// bound by memory (copies, comparisons), where one thread cannot use all of the memory's speed.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "items/core/parent/WorkerPool.h"

// Calls run(begin, end) over chunks of perChunk elements that together cover 0 .. count once
// each. This thread takes chunks one after another and so do up to maxThreads - 1 helpers of the
// long-lived pool, each as soon as it gets to run: on a busy machine a helper that has not started
// yet holds nothing up, as this thread takes the chunks left. (A thread started for each call
// cost its start on this thread, and the stack it maps takes the process's memory map lock, which
// every page fault on every thread meanwhile waits for: an arrow release on a big map started
// some thirty.) Returns once every chunk has been
// run. run must touch only what belongs to its own chunk. A chunk that throws (memory running out,
// on whichever thread) leaves the chunks not yet started unrun; the first failure is thrown here
// once the chunks under way have ended.
template <class Run>
void RunRangesInParallel(std::size_t count, std::size_t perChunk, std::size_t maxThreads, const Run& run)
{
    perChunk = std::max<std::size_t>(perChunk, 1);
    const std::size_t chunks = (count + perChunk - 1) / perChunk;
    if (chunks == 0)
        return;
    struct Shared {
        std::atomic<std::size_t> next{0};
        std::size_t chunks = 0, perChunk = 0, count = 0;
        const Run* run = nullptr;   // used only for a chunk claimed, so never once all are done
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;            // under the mutex
        std::exception_ptr failure;      // under the mutex
        std::atomic<bool> failed{false};
    };
    auto shared = std::make_shared<Shared>();
    shared->chunks = chunks;
    shared->perChunk = perChunk;
    shared->count = count;
    shared->run = &run;
    const auto work = [](Shared& s) {
        for (;;) {
            const std::size_t i = s.next.fetch_add(1);
            if (i >= s.chunks)
                return;
            if (!s.failed.load()) {
                try {
                    (*s.run)(i * s.perChunk, std::min(s.count, (i + 1) * s.perChunk));
                } catch (...) {
                    std::lock_guard<std::mutex> lock(s.mutex);
                    if (!s.failure)
                        s.failure = std::current_exception();
                    s.failed = true;
                }
            }
            std::lock_guard<std::mutex> lock(s.mutex);
            if (++s.done == s.chunks)
                s.finished.notify_all();
        }
    };
    const std::size_t threads = std::min(chunks, std::max<std::size_t>(maxThreads, 1));
    const std::function<void()> help = [&shared, &work] { work(*shared); };
    workerpool::Helpers helpers;
    if (threads > 1) {
        try {
            helpers.Start(threads - 1, help);
        } catch (const std::exception&) {
            // no more helpers to be had: the chunks left are taken here
        }
    }
    work(*shared);
    // (helpers not started yet stay out; those under way end their chunks)
    helpers.Close();
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == shared->chunks; });
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}
