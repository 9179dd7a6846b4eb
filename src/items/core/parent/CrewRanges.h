#pragma once
// A loop over count elements split into chunks run at the same time on the long-lived helper
// threads of the worker pool (the crew a view's first render uses), as RunRangesInParallel runs
// them on threads started for the call: a drawing calls it several times over, and starting a
// thread costs its caller about 25 microseconds each time.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>

#include "items/core/parent/WorkerPool.h"

// Calls run(begin, end) over chunks of perChunk elements that together cover 0 .. count once
// each: this thread takes chunks one after another and so do up to maxThreads - 1 helpers of the
// pool, each as soon as it gets to run (one that has not started holds nothing up: this thread
// takes the chunks left). Returns once every chunk has been run. run must touch only what belongs
// to its own chunk. A chunk that throws leaves the chunks not yet started unrun; the first failure
// is thrown here once the chunks under way have ended.
template <class Run>
void RunRangesOnCrew(std::size_t count, std::size_t perChunk, std::size_t maxThreads, const Run& run)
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
    const std::size_t helpers = std::min(chunks, std::max<std::size_t>(maxThreads, 1)) - 1;
    {
        workerpool::Helpers crew;
        if (helpers > 0) {
            try {
                crew.Start(helpers, work);
            } catch (const std::exception&) {
                // no helpers to be had: the chunks are taken here
            }
        }
        work();
        crew.Close();
    }
    if (failure)
        std::rethrow_exception(failure);
}
