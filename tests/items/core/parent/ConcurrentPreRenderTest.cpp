// The worker threads of a full re-render: which children go to them, and that every child is
// drawn once, the calling thread's share in order, and a failure reaching the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace concurrentprerender;

namespace {

// TearDown also runs when an ASSERT ends a test early, so a worker count set in one test can't
// carry over into the next. Zero is not a count: it drops the set one, and RenderWorkers goes back
// to the processors available.
struct ConcurrentPreRender : ::testing::Test {
    void TearDown() override { SetWorkers(0); }
};

TEST_F(ConcurrentPreRender, OnlyKindsThatReadNothingSharedGoToTheWorkers)
{
    // The texture switch is set by hand on both items of each pair, so the expected answers don't
    // hang on the default of a new road, river or region.
    CRoadItem road, texturedRoad;
    texturedRoad.properties.m_texture.SetShow(true);
    road.properties.m_texture.SetShow(false);
    CRiverItem river, texturedRiver;
    river.properties.m_texture.SetShow(false);
    texturedRiver.properties.m_texture.SetShow(true);
    std::unique_ptr<CItem> region(CreateChildOfKind(ITEM_REGION)), texturedRegion(CreateChildOfKind(ITEM_REGION));
    // The factory hands back a plain CItem, and the texture lives in the region's own properties.
    // The cast to a reference throws std::bad_cast if the factory ever makes another type, so the
    // test stops there instead of reading a wrong object.
    dynamic_cast<CRegionItem&>(*region).properties.m_texture.SetShow(false);
    dynamic_cast<CRegionItem&>(*texturedRegion).properties.m_texture.SetShow(true);
    CLabelItem label, pathLabel;
    CLabelToolSettings alongPath;
    alongPath.LabelKind = LABEL_TYPE_PATH;
    pathLabel.SetToolSettings(&alongPath);
    // Makes sure the settings took hold. Otherwise the "path label" row would compare a second
    // point label and fail for a misleading reason.
    ASSERT_EQ(LABEL_TYPE_PATH, pathLabel.GetLabelType());
    CFeatureItem feature;
    CLandmassItem landmass;
    // The two answers are separate: a path label may not go alone but may go at any time, the
    // plain kinds are the reverse, and features and landmasses get neither. The last row requires
    // both functions to take a null item and answer false.
    const struct {
        const char* name;
        CItem* item;
        bool alone, anyTime;
    } cases[] = {{"road", &road, true, false},
                 {"textured road", &texturedRoad, false, false},
                 {"river", &river, true, false},
                 {"textured river", &texturedRiver, false, false},
                 {"region", region.get(), true, false},
                 {"textured region", texturedRegion.get(), false, false},
                 {"point label", &label, true, false},
                 {"path label", &pathLabel, false, true},
                 {"feature", &feature, false, false},
                 {"landmass", &landmass, false, false},
                 {"none", nullptr, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.alone, PreRendersAlone(c.item)) << c.name;
        EXPECT_EQ(c.anyTime, PreRendersAnyTime(c.item)) << c.name;
    }
}

// Items only counted, never drawn: any distinct addresses do.
struct Counted {
    explicit Counted(size_t n) : storage(n), items(n)
    {
        // Each pointer is the address of one storage element, so the pointers are distinct and
        // rise with the index. They stay valid only while storage is neither resized nor copied to
        // another Counted, and must not be dereferenced.
        for (size_t i = 0; i < n; ++i)
            items[i] = reinterpret_cast<CItem*>(&storage[i]);
    }
    std::vector<long long> storage;
    std::vector<CItem*> items;
};

// Every item drawn once; of beside, a first part in order on the calling thread, taken off the
// list, and with last set all of it.
TEST_F(ConcurrentPreRender, EveryItemOnceAndTheCallersShareInOrderOnItsThread)
{
    for (int workers : {1, 4}) {
        for (bool last : {false, true}) {
            SCOPED_TRACE(testing::Message() << workers << (last ? " last" : ""));
            SetWorkers(workers);
            Counted many(200), beside(30);
            std::mutex lock;
            std::vector<CItem*> seen, besideSeen;
            std::vector<std::thread::id> threads;
            const std::thread::id caller = std::this_thread::get_id();
            bool besideElsewhere = false;
            // RenderEach takes what it draws off this list, so it gets a copy; beside.items stays
            // whole as the expected order.
            std::vector<CItem*> besideLeft = beside.items;
            RenderEach(
                many.items,
                [&](CItem* item) {
                    // The callback runs on several threads at once, and the one lock guards all
                    // the records it writes: both lists, the thread ids and the flag.
                    const std::lock_guard<std::mutex> hold(lock);
                    const bool isBeside =
                        std::find(beside.items.begin(), beside.items.end(), item) != beside.items.end();
                    (isBeside ? besideSeen : seen).push_back(item);
                    besideElsewhere = besideElsewhere || (isBeside && std::this_thread::get_id() != caller);
                    if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) == threads.end())
                        threads.push_back(std::this_thread::get_id());
                },
                besideLeft, last);
            // Drawn items followed by those left must give the original list. If 12 of the 30 were
            // drawn, they must be the first 12 in order with the other 18 still waiting; a lost,
            // repeated or swapped item breaks the equality.
            std::vector<CItem*> besideAll = besideSeen;
            besideAll.insert(besideAll.end(), besideLeft.begin(), besideLeft.end());
            EXPECT_EQ(beside.items, besideAll);
            if (last) {
                EXPECT_TRUE(besideLeft.empty());
            }
            EXPECT_FALSE(besideElsewhere);
            // Workers finish in no fixed order, so both sides are sorted first. An item drawn
            // twice stays in seen twice and still fails the comparison.
            std::sort(seen.begin(), seen.end());
            std::vector<CItem*> expected = many.items;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(expected, seen);
            if (workers == 1) {
                EXPECT_EQ(1u, threads.size());
            }
        }
    }
}

// The callers' items: every one drawn once with the others; the calling thread draws beside, then
// its share of them, in order, before any other item; a worker out of items takes those left; a
// failure among them reaches the caller.
TEST_F(ConcurrentPreRender, TheCallersItemsGoFirstToTheCallingThreadAndWhatIsLeftToTheWorkers)
{
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        SetWorkers(workers);
        Counted many(200), callers(60), beside(10);
        std::mutex lock;
        std::condition_variable changed;
        bool callersOnWorker = false;
        std::vector<CItem*> seen, callerOrder;
        const std::thread::id caller = std::this_thread::get_id();
        const auto isCallers = [&](CItem* item) {
            return std::find(callers.items.begin(), callers.items.end(), item) != callers.items.end();
        };
        std::vector<CItem*> besideLeft = beside.items;
        // The workers wait until the caller is at its own items, and the caller's first of them
        // until a worker has taken one of them too.
        bool callerAtItsOwn = false;
        RenderEach(
            many.items, callers.items,
            [&](CItem* item) {
                // A unique_lock, since the waits below must release the mutex while they sleep;
                // otherwise no other thread could enter the callback to set the flag being waited
                // for.
                std::unique_lock<std::mutex> hold(lock);
                seen.push_back(item);
                const bool onCaller = std::this_thread::get_id() == caller;
                if (onCaller)
                    callerOrder.push_back(item);
                else if (isCallers(item))
                    callersOnWorker = true;
                if (onCaller && item == callers.items.front())
                    callerAtItsOwn = true;
                // Both kinds of waiter share this condition variable, so all are woken: waking
                // just one might reach a thread whose own condition is still false.
                changed.notify_all();
                // With one worker no other thread exists to set callersOnWorker, and the wait
                // would run its full 20 seconds. With more, the limit turns a missing handover
                // into a failed check below instead of a hang.
                if (workers > 1 && onCaller && item == callers.items.front())
                    changed.wait_for(hold, std::chrono::seconds(20), [&] { return callersOnWorker; });
                // Holds each worker in its first item until the caller has reached its own.
                // Without this, fast workers could finish everything else and take the callers'
                // first item too.
                if (!onCaller)
                    changed.wait_for(hold, std::chrono::seconds(20), [&] { return callerAtItsOwn; });
            },
            besideLeft, true);
        EXPECT_TRUE(besideLeft.empty());
        std::vector<CItem*> all = many.items;
        all.insert(all.end(), callers.items.begin(), callers.items.end());
        all.insert(all.end(), beside.items.begin(), beside.items.end());
        std::vector<CItem*> sortedSeen = seen;
        std::sort(all.begin(), all.end());
        std::sort(sortedSeen.begin(), sortedSeen.end());
        EXPECT_EQ(all, sortedSeen);
        if (workers == 1) {
            // one thread, in order: the items, the callers' items, then beside
            std::vector<CItem*> plain = many.items;
            plain.insert(plain.end(), callers.items.begin(), callers.items.end());
            plain.insert(plain.end(), beside.items.begin(), beside.items.end());
            EXPECT_EQ(plain, callerOrder);
            EXPECT_FALSE(callersOnWorker);
        } else {
            // the calling thread: beside, then some of the callers' items in order (the first among
            // them), then only other items
            const std::vector<CItem*> besideDrawn(callerOrder.begin(),
                                                  callerOrder.begin() + std::ptrdiff_t(beside.items.size()));
            EXPECT_EQ(beside.items, besideDrawn);
            // The index passes the 10 items of beside, then the unbroken run of callers' items.
            // The second loop goes on from where that run ended, so a callers' item turning up
            // later is caught.
            size_t i = beside.items.size();
            std::vector<CItem*> callersDrawn;
            for (; i < callerOrder.size() && isCallers(callerOrder[i]); ++i)
                callersDrawn.push_back(callerOrder[i]);
            for (; i < callerOrder.size(); ++i)
                EXPECT_FALSE(isCallers(callerOrder[i])) << "a caller's item after the others, at " << i;
            ASSERT_FALSE(callersDrawn.empty());
            EXPECT_EQ(callers.items.front(), callersDrawn.front());
            // Rising order is enough here: gaps are allowed, since workers may have taken items in
            // between.
            EXPECT_TRUE(std::is_sorted(callersDrawn.begin(), callersDrawn.end()));  // Counted's addresses rise
            EXPECT_TRUE(callersOnWorker);
        }
        // With four workers the first item falls to the calling thread, as checked above, while
        // item 45 may fall to any thread. Both failures must come out of the same call.
        for (CItem* bad : {callers.items[0], callers.items[45]}) {
            std::vector<CItem*> none;
            EXPECT_THROW(RenderEach(many.items, callers.items,
                                    [&](CItem* item) {
                                        if (item == bad)
                                            throw std::runtime_error("cannot draw");
                                    },
                                    none, true),
                         std::runtime_error);
        }
    }
}

TEST_F(ConcurrentPreRender, ItemsTakeEveryProcessorAndASetCountHoldsForBoth)
{
    // hardware_concurrency may return 0 when the number is unknown, which the clamp lifts to 1.
    // With 12 processors RenderWorkers gives 12 and Workers 8; with 64 they give 32 and 8.
    const int available = int(std::clamp(std::thread::hardware_concurrency(), 1u, 32u));
    EXPECT_EQ(available, RenderWorkers());
    EXPECT_EQ(std::min(available, 8), Workers());
    SetWorkers(3);
    EXPECT_EQ(3, RenderWorkers());
    EXPECT_EQ(3, Workers());
    SetWorkers(0);
    EXPECT_EQ(available, RenderWorkers());
}

TEST_F(ConcurrentPreRender, FewItemsStayOnTheCallingThreadInOrder)
{
    SetWorkers(4);
    Counted few(5);
    // Written without a lock, which holds only because five items stay on one thread. A test with
    // more items needs a mutex, as in the tests above. The list is compared unsorted, so the order
    // counts too.
    std::vector<CItem*> seen;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    RenderEach(few.items, [&](CItem* item) {
        seen.push_back(item);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    });
    EXPECT_EQ(few.items, seen);
    EXPECT_FALSE(elsewhere);
}

TEST_F(ConcurrentPreRender, AFailureOnAWorkerReachesTheCaller)
{
    SetWorkers(4);
    Counted many(100);
    CItem* bad = many.items[57];
    // An exception that leaves a std::thread's function ends the program, so RenderEach has to
    // catch it on the worker and throw it again on the calling thread. Which thread draws item 57
    // is not fixed.
    EXPECT_THROW(RenderEach(many.items,
                            [&](CItem* item) {
                                if (item == bad)
                                    throw std::runtime_error("cannot draw");
                            }),
                 std::runtime_error);
}

TEST_F(ConcurrentPreRender, RunEachDoesEveryJobOnceOnTheWorkersAndPassesOnAFailure)
{
    for (int workers : {1, 2, 15}) {
        SCOPED_TRACE(workers);
        SetWorkers(workers);
        std::mutex lock;
        std::condition_variable another;
        // Counters and not flags, so that a job run twice shows up as 2.
        std::vector<int> done(64, 0);
        std::vector<std::thread::id> threads;
        RunEach(done.size(), [&](size_t i) {
            std::unique_lock<std::mutex> hold(lock);
            ++done[i];
            if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) == threads.end())
                threads.push_back(std::this_thread::get_id());
            // Comes after the thread id is stored, so the first job's wait finds the new size when
            // it wakes. If another thread was recorded before job 0 began, the condition already
            // holds and it doesn't wait at all.
            another.notify_all();
            // the first job waits (a few seconds at most) for another thread to take one: on a
            // busy machine one thread could otherwise take them all before a worker starts
            if (i == 0 && workers > 1)
                another.wait_for(hold, std::chrono::seconds(5), [&] { return threads.size() > 1; });
        });
        EXPECT_EQ(done, std::vector<int>(64, 1));
        // The calling thread counts as one of the workers, as the case of one worker shows, so 15
        // workers may mean at most 15 different ids here.
        EXPECT_LE(threads.size(), size_t(workers));
        if (workers == 1)
            EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
        else
            EXPECT_GT(threads.size(), 1u);
        // With no jobs the function must not be called even once; a call would record a failure.
        RunEach(0, [](size_t) { ADD_FAILURE() << "no jobs"; });
        EXPECT_THROW(RunEach(40,
                             [](size_t i) {
                                 if (i == 23)
                                     throw std::runtime_error("cannot draw");
                             }),
                     std::runtime_error);
    }
}

} // namespace
