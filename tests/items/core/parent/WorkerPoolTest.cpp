// The helper threads of the parallel calls: kept from one call to the next, every job done once
// before the call returns, calls made from a job or from several threads at once ending too. The
// same for chunks of a loop run on the pool's helpers, whose failure reaches the caller once the
// chunks under way have ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "archive/ParallelRanges.h"
#include "items/core/parent/ConcurrentPreRender.h"

using namespace concurrentprerender;

namespace {

struct WorkerPool : ::testing::Test {
    void TearDown() override { SetWorkers(0); }
};

// Made once on each thread that does a job.
std::atomic<int> g_threadsSeen{0};
struct ThreadMark {
    ThreadMark() { ++g_threadsSeen; }
};
thread_local ThreadMark t_mark;
void MarkThread()
{
    static_cast<void>(&t_mark);
}

// A little work that a helper is still in when the caller runs out of jobs.
int Busy(size_t i)
{
    volatile int sum = 0;
    for (size_t k = 0; k < 2000 + (i % 7) * 500; ++k)
        sum = sum + int(k ^ i);
    return sum;
}

TEST_F(WorkerPool, ManyCallsShareTheSameThreadsAndEachDoesEveryJobOnceBeforeItReturns)
{
    SetWorkers(4);
    std::srand(7);
    // the pool's threads made by a first call
    RunEach(64, [](size_t i) {
        MarkThread();
        Busy(i);
    });
    const int before = g_threadsSeen.load();
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const size_t count = 1 + size_t(std::rand() % 300);
        std::vector<std::atomic<int>> done(count);
        std::atomic<bool> returned{false}, lateJob{false};
        RunEach(count, [&](size_t i) {
            MarkThread();
            Busy(i);
            if (returned.load())
                lateJob = true;
            ++done[i];
        });
        returned = true;
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(1, done[i].load()) << "job " << i << " of " << count;
        EXPECT_FALSE(lateJob.load());
        std::vector<CItem*> items(count);
        for (size_t i = 0; i < count; ++i)
            items[i] = reinterpret_cast<CItem*>(i + 1);
        std::vector<std::atomic<int>> drawn(count);
        RenderEach(items, [&](CItem* item) {
            MarkThread();
            Busy(size_t(item));
            ++drawn[size_t(item) - 1];
        });
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(1, drawn[i].load()) << "item " << i << " of " << count;
    }
    // threads started for each call would be new to their thread-local marks every time
    EXPECT_LT(g_threadsSeen.load() - before, rounds);
}

// Calls from jobs of a call, and from several threads at once: each ends with all its jobs done,
// on one worker as on many.
TEST_F(WorkerPool, CallsFromJobsAndFromSeveralThreadsAtOnceEnd)
{
    for (int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        SetWorkers(workers);
        std::atomic<int> inner{0};
        RunEach(12, [&](size_t i) {
            std::vector<std::atomic<int>> done(40);
            RunEach(done.size(), [&](size_t k) {
                Busy(i + k);
                ++done[k];
            });
            for (auto& d : done)
                if (d.load() == 1)
                    ++inner;
        });
        EXPECT_EQ(12 * 40, inner.load());

        std::atomic<int> total{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t)
            callers.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round)
                    RunEach(size_t(10 + t * 7 + round), [&](size_t i) {
                        Busy(i);
                        ++total;
                    });
            });
        for (std::thread& caller : callers)
            caller.join();
        int expected = 0;
        for (int t = 0; t < 4; ++t)
            for (int round = 0; round < 20; ++round)
                expected += 10 + t * 7 + round;
        EXPECT_EQ(expected, total.load());
    }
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
