#pragma once
// Splitting a loop over count elements into a few ranges run at the same time: for work on big
// buffers bound by memory (copies, comparisons), where one thread cannot use all of the memory's
// speed.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <vector>

// Calls run(begin, end) over ranges that together cover 0 .. count once each: one range per
// perThread elements, at most maxThreads of them, the first on this thread and the others on
// threads of their own. Ranges that get no thread (the system has none left) run here. run must
// touch only what belongs to its own range.
template <class Run>
void RunRangesInParallel(std::size_t count, std::size_t perThread, std::size_t maxThreads, const Run& run)
{
    const std::size_t threads = std::clamp<std::size_t>(count / std::max<std::size_t>(perThread, 1), 1, std::max<std::size_t>(maxThreads, 1));
    const std::size_t step = (count + threads - 1) / threads;
    std::vector<std::future<void>> others;
    std::size_t handedOut = 1;   // range 0 is this thread's
    for (; handedOut < threads; ++handedOut) {
        try {
            others.push_back(std::async(std::launch::async, [&run, handedOut, step, count] {
                run(std::min(count, handedOut * step), std::min(count, (handedOut + 1) * step));
            }));
        } catch (const std::exception&) {
            break;   // no more threads
        }
    }
    run(0, std::min(count, step));
    for (std::size_t t = handedOut; t < threads; ++t)
        run(std::min(count, t * step), std::min(count, (t + 1) * step));
    for (auto& other : others)
        other.get();
}
