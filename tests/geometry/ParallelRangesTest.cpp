// Chunks run side by side where one chunk's work runs out of memory (on whichever thread takes
// it): the failure reaches the caller once every chunk taken has ended, and no chunk runs after
// the call returns. Each case runs in a forked child, so that a failure ending the program is
// reported as such.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "archive/ParallelRanges.h"
#include "io/ForkedChild.h"
#include "items/core/parent/WorkerPool.h"

namespace {

struct Case {
    std::size_t failing;   // the chunk whose work throws
    std::size_t threads;
};

class ParallelRangesFailure : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ParallelRangesFailure, AChunkOutOfMemoryReachesTheCallerAfterTheOthersEnd)
{
    const Case c = GetParam();
    const std::string answer = forked::Run([c] {
        constexpr std::size_t kChunks = 64;
        std::vector<std::atomic<int>> runs(kChunks);
        std::atomic<int> running{0};
        bool caught = false;
        try {
            RunRangesInParallel(kChunks, 1, c.threads, [&](std::size_t begin, std::size_t) {
                ++running;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++runs[begin];
                --running;
                if (begin == c.failing)
                    throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            caught = true;
        }
        const int atReturn = running.load();
        int total = 0, twice = 0;
        for (auto& r : runs) {
            total += r.load();
            twice += r.load() > 1 ? 1 : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int later = 0;
        for (auto& r : runs)
            later += r.load();
        return std::string(caught ? "caught" : "not caught") + " running " + std::to_string(atReturn) +
               " twice " + std::to_string(twice) + (later == total ? " still" : " ran on") +
               (runs[c.failing].load() == 1 ? " failing-ran" : " failing-not-run");
    });
    EXPECT_EQ(answer, "caught running 0 twice 0 still failing-ran");
}

// The first chunk (the calling thread's), one in the middle and the last; one thread and several.
INSTANTIATE_TEST_SUITE_P(Chunks, ParallelRangesFailure,
                         ::testing::Values(Case{0, 4}, Case{20, 4}, Case{63, 4}, Case{20, 1}));

// The chunks' helpers are the long-lived pool's threads, not threads started for each call: over
// many calls, the threads that run a chunk for the first time are no more than the pool holds.
TEST(ParallelRanges, ManyCallsShareTheSameHelperThreads)
{
    static thread_local bool ranOne = false;
    std::atomic<int> firstRuns{0}, onHelpers{0};
    const std::thread::id caller = std::this_thread::get_id();
    constexpr int kCalls = 20;
    for (int call = 0; call < kCalls; ++call) {
        RunRangesInParallel(8, 1, 4, [&](std::size_t, std::size_t) {
            if (!ranOne) {
                ranOne = true;
                ++firstRuns;
            }
            if (std::this_thread::get_id() != caller)
                ++onHelpers;
            // long enough for a helper to take a chunk before the caller has taken them all
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    }
    // (on a very busy machine the caller may take every chunk itself)
    if (onHelpers.load() == 0)
        GTEST_SKIP() << "no helper got to run";
    EXPECT_LE(std::size_t(firstRuns.load()), workerpool::Threads() + 1);
    EXPECT_LT(firstRuns.load(), kCalls);
}
