#pragma once
// Splitting a loop over count elements into chunks run at the same time: for work on big buffers
// bound by memory (copies, comparisons), where one thread cannot use all of the memory's speed.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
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
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr failure;   // under the mutex
    const std::function<void()> work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= chunks)
                return;
            if (failed.load())
                continue;
            try {
                run(i * perChunk, std::min(count, (i + 1) * perChunk));
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    const std::size_t threads = std::min(chunks, std::max<std::size_t>(maxThreads, 1));
    {
        workerpool::Helpers helpers;
        if (threads > 1) {
            try {
                helpers.Start(threads - 1, work);
            } catch (const std::exception&) {
                // no more helpers to be had: the chunks left are taken here
            }
        }
        work();
        // Once this thread finds no chunk left, every chunk is claimed: the helpers that have not
        // started stay out, and those under way end their chunks before Close returns.
        helpers.Close();
    }
    if (failure)
        std::rethrow_exception(failure);
}
