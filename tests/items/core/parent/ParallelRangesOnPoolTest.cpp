// Chunks of a loop run on the pool's long-lived helpers: every chunk once before the call
// returns, the helpers kept from one call to the next (none started for a call), calls made from
// a chunk or while the pool is busy ending too, and a chunk's failure reaching the caller once
// the chunks under way have ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "archive/ParallelRanges.h"
#include "items/core/parent/WorkerPool.h"

namespace {

// Made once on each thread that runs a chunk.
std::atomic<int> g_threadsSeen{0};
struct ThreadMark {
    ThreadMark() { ++g_threadsSeen; }
};
thread_local ThreadMark t_mark;
void MarkThread()
{
    static_cast<void>(&t_mark);
}

int Busy(size_t i)
{
    volatile int sum = 0;
    for (size_t k = 0; k < 3000 + (i % 5) * 700; ++k)
        sum = sum + int(k ^ i);
    return sum;
}

TEST(ParallelRangesOnPool, EveryChunkRunsOnceOnThreadsKeptFromCallToCall)
{
    std::srand(3);
    RunRangesInParallel(256, 1, 6, [](size_t begin, size_t) {
        MarkThread();
        Busy(begin);
    });
    const int before = g_threadsSeen.load();
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        const size_t count = size_t(std::rand() % 400);
        const size_t perChunk = 1 + size_t(std::rand() % 9);
        std::vector<std::atomic<int>> done(count);
        std::atomic<bool> returned{false}, late{false}, outside{false};
        RunRangesInParallel(count, perChunk, 6, [&](size_t begin, size_t end) {
            MarkThread();
            if (end <= begin || end > count || end - begin > perChunk || begin % perChunk != 0)
                outside = true;
            for (size_t i = begin; i < end && i < count; ++i) {
                Busy(i);
                ++done[i];
            }
            if (returned.load())
                late = true;
        });
        returned = true;
        EXPECT_FALSE(outside.load()) << "a chunk past its range";
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(done[i].load(), 1) << "element " << i << " of " << count;
        EXPECT_FALSE(late.load()) << "a chunk ran after the call returned";
    }
    // Threads started for each call would each be new to the count; the pool's are the same ones.
    EXPECT_LE(g_threadsSeen.load() - before, int(workerpool::Threads()));
}

TEST(ParallelRangesOnPool, CallsFromChunksAndFromSeveralThreadsAtOnceEnd)
{
    std::atomic<int> inner{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            RunRangesInParallel(40, 1, 8, [&](size_t, size_t) {
                RunRangesInParallel(30, 2, 8, [&](size_t begin, size_t end) {
                    Busy(begin);
                    inner += int(end - begin);
                });
            });
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(inner.load(), 4 * 40 * 30);
}

TEST(ParallelRangesOnPool, AChunkOutOfMemoryReachesTheCallerAfterTheOthersEnd)
{
    for (const size_t failing : {size_t(0), size_t(17), size_t(63)}) {
        SCOPED_TRACE(failing);
        std::vector<std::atomic<int>> runs(64);
        std::atomic<int> running{0};
        bool caught = false;
        try {
            RunRangesInParallel(64, 1, 8, [&](size_t begin, size_t) {
                ++running;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++runs[begin];
                --running;
                if (begin == failing)
                    throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            caught = true;
        }
        EXPECT_TRUE(caught);
        EXPECT_EQ(running.load(), 0) << "a chunk still running at the return";
        int total = 0;
        for (auto& r : runs) {
            EXPECT_LE(r.load(), 1);
            total += r.load();
        }
        EXPECT_EQ(runs[failing].load(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int later = 0;
        for (auto& r : runs)
            later += r.load();
        EXPECT_EQ(later, total) << "a chunk ran after the return";
    }
}

TEST(ParallelRangesOnPool, NothingToRunReturnsAtOnce)
{
    int calls = 0;
    RunRangesInParallel(0, 4, 8, [&](size_t, size_t) { ++calls; });
    RunRangesInParallel(5, 0, 0, [&](size_t begin, size_t end) { calls += int(end - begin) * 10 + int(begin == 0); });
    EXPECT_EQ(calls, 10 * 5 + 1);
}

} // namespace
