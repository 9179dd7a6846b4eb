// CChildBoxes finds, for every changed rectangle, the same children as measuring every child of
// the list: seeded runs where children are hidden and shown, lose and regain their area (a
// feature without its picture), are moved behind the index's back (each such move queried over
// where the child was, as every change composes), take huge or not-finite boxes, and where the
// list grows, shrinks and is reordered between queries; with a hook that fetches the children
// measured by every query ahead of their measure, given only children of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/ChildBoxes.h"
#include "items/landmass/KindStandInItem.h"

using Gdiplus::RectF;

namespace {

// The bounds each child has now, changed by the test without telling the index.
std::map<const CItem*, RectF>& Truth()
{
    static std::map<const CItem*, RectF> truth;
    return truth;
}

// (only read while a query runs: the children measured side by side read it on the workers)
RectF Measure(CItem* child, ItemType)
{
    const auto at = Truth().find(child);
    return at != Truth().end() ? at->second : RectF();
}

// The alone hook: every third child refused (measured by the walk), the others counted.
std::atomic<int> g_measuredAlone{0};
bool Alone(const CItem* child, ItemType)
{
    if (reinterpret_cast<std::uintptr_t>(child) / sizeof(void*) % 3 == 0)
        return false;
    ++g_measuredAlone;
    return true;
}

// The list of the run in progress, and the children the fetch hook was given that are in it
// and that are not: a hook given anything but a child of the list (a child removed since,
// or a position past the end) would read freed memory.
const std::vector<CItem*>* g_fetchList = nullptr;
int g_fetchedInList = 0, g_fetchedElsewhere = 0;

void Fetch(const CItem* child, ItemType kind)
{
    const bool in = g_fetchList != nullptr && kind == ITEM_FEATURE &&
                    std::find(g_fetchList->begin(), g_fetchList->end(), child) != g_fetchList->end();
    ++(in ? g_fetchedInList : g_fetchedElsewhere);
}

bool Same(const RectF& a, const RectF& b)
{
    const auto eq = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return eq(a.X, b.X) && eq(a.Y, b.Y) && eq(a.Width, b.Width) && eq(a.Height, b.Height);
}

class BoxesRun
{
public:
    explicit BoxesRun(unsigned seed, CChildBoxes::Fetch fetch = nullptr, CChildBoxes::Alone alone = nullptr)
        : rng(seed), boxes(&Measure, fetch, alone)
    {
        Truth().clear();
        g_fetchList = &list;
    }
    ~BoxesRun()
    {
        Truth().clear();
        g_fetchList = nullptr;
    }

    RectF SomeBox()
    {
        std::uniform_real_distribution<float> pos(-50.0f, 1000.0f), size(1.0f, 80.0f);
        const float x = std::floor(pos(rng)), y = std::floor(pos(rng));
        switch (rng() % 10) {
        case 0:
            return RectF(x, y, 0.0f, 0.0f);  // no picture: no area at all
        case 1:
            return RectF(x, y, 0.0f, std::floor(size(rng)));  // no width
        case 2:
            return RectF(x, y, std::floor(size(rng)), 0.0f);  // no height
        case 3:
            return RectF(-1.0e7f, -1.0e7f, 2.0e7f, 2.0e7f);  // huge
        case 4:
            return RectF(3.0e38f, y, 3.0e38f, 10.0f);  // right edge beyond float
        case 5:
            return RectF(std::numeric_limits<float>::quiet_NaN(), y, 10.0f, 10.0f);
        default:
            return RectF(x, y, std::floor(size(rng)), std::floor(size(rng)));
        }
    }
    RectF SomeDirty()
    {
        if (rng() % 12 == 0)
            return RectF(-2.0e7f, -2.0e7f, 4.0e7f, 4.0e7f);
        std::uniform_real_distribution<float> pos(-60.0f, 1000.0f), size(0.5f, 300.0f);
        return RectF(pos(rng), pos(rng), size(rng), size(rng));
    }

    CItem* Make()
    {
        items.push_back(std::make_unique<CKindStandInItem>(ITEM_FEATURE));
        CItem* child = items.back().get();
        Truth()[child] = SomeBox();
        return child;
    }

    // The plain answer: every child of the list measured.
    std::vector<CItem*> Plain(const RectF& dirty)
    {
        std::vector<CItem*> out;
        for (CItem* child : list)
            if (CBoxIndex::StrictOverlap(Truth()[child], dirty))
                out.push_back(child);
        return out;
    }

    void Check(const RectF& dirty, int step)
    {
        // a compose's query (shown children only) before or after the plain one by turns: what
        // it leaves unmeasured changes nothing the next queries find
        if (step % 2 == 1)
            CheckShown(dirty, step);
        boxes.Query(ITEM_FEATURE, list, dirty, found);
        ASSERT_EQ(found, Plain(dirty)) << "step " << step << " dirty " << dirty.X << "," << dirty.Y << " "
                                       << dirty.Width << "x" << dirty.Height;
        if (step % 2 == 0)
            CheckShown(dirty, step);
    }
    // The compose's answer: every shown child of the plain answer, in order, and of the hidden
    // ones of it at most some.
    void CheckShown(const RectF& dirty, int step)
    {
        boxes.Query(ITEM_FEATURE, list, dirty, found, true);
        std::vector<CItem*> plainShown, foundShown;
        const std::vector<CItem*> plain = Plain(dirty);
        for (CItem* child : plain)
            if (child->GetVisibility())
                plainShown.push_back(child);
        for (CItem* child : found)
            if (child->GetVisibility())
                foundShown.push_back(child);
        ASSERT_EQ(foundShown, plainShown) << "step " << step << " (shown only)";
        ASSERT_TRUE(std::includes(plain.begin(), plain.end(), found.begin(), found.end(),
                                  [&](CItem* a, CItem* b) { return Place(a) < Place(b); }))
            << "step " << step << " (shown only)";
        hiddenLeftOut += plain.size() - found.size();
    }
    size_t Place(CItem* child) const { return size_t(std::find(list.begin(), list.end(), child) - list.begin()); }
    size_t hiddenLeftOut = 0;

    void Step(int step)
    {
        const int op = list.empty() ? 0 : static_cast<int>(rng() % 9);
        const size_t at = list.empty() ? 0 : rng() % list.size();
        CItem* child = list.empty() ? nullptr : list[at];
        switch (op) {
        case 0:  // added at the end
            list.push_back(Make());
            break;
        case 1: {  // hidden or shown, its bounds kept
            child->SetVisibility(!child->GetVisibility());
            Check(Truth()[child], step);
            break;
        }
        case 2: {  // changed behind the index's back, queried where it was
            const RectF was = Truth()[child];
            Truth()[child] = SomeBox();
            Check(was, step);
            break;
        }
        case 3:  // changed and named by Touch
            Truth()[child] = SomeBox();
            boxes.Touch(child, ITEM_FEATURE);
            break;
        case 4:  // removed
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 5:  // two swapped
            std::swap(list[at], list[rng() % list.size()]);
            break;
        case 6:  // the same box as another child
            Truth()[child] = Truth()[list[rng() % list.size()]];
            boxes.Touch(child, ITEM_FEATURE);
            break;
        case 7:
            if (rng() % 4 == 0)
                boxes.Invalidate();
            break;
        default:  // the box of a child without area gains one
            if (!CBoxIndex::HasArea(Truth()[child])) {
                const RectF was = Truth()[child];
                Truth()[child] = RectF(was.X, was.Y, 30.0f, 30.0f);
            }
            break;
        }
        Check(SomeDirty(), step);
    }

    std::mt19937 rng;
    std::vector<std::unique_ptr<CItem>> items;
    std::vector<CItem*> list, found;
    CChildBoxes boxes;
};

} // namespace

TEST(ChildBoxes, QueriesFindWhatMeasuringEveryChildFinds)
{
    g_fetchedInList = g_fetchedElsewhere = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // with and without a fetch hook, which changes nothing found
        const bool fetching = seed % 2 == 0;
        SCOPED_TRACE(testing::Message() << "seed " << seed << (fetching ? ", fetching" : ""));
        BoxesRun run(seed, fetching ? &Fetch : nullptr);
        for (int i = 0; i < static_cast<int>(seed) * 40; ++i)
            run.list.push_back(run.Make());
        for (int step = 0; step < 600; ++step) {
            run.Step(step);
            if (testing::Test::HasFatalFailure())
                return;
        }
        EXPECT_GT(run.hiddenLeftOut, 0u);
        // Measured: the bounds of each child found, as measured by the last query
        const RectF dirty = run.SomeDirty();
        const std::vector<RectF>& measured = run.boxes.Measured(ITEM_FEATURE, run.list, dirty);
        ASSERT_EQ(measured.size(), run.list.size());
        for (size_t i = 0; i < run.list.size(); ++i) {
            if (CBoxIndex::StrictOverlap(Truth()[run.list[i]], dirty)) {
                EXPECT_TRUE(Same(measured[i], Truth()[run.list[i]])) << "child " << i;
            }
        }
    }
    // the hook was used, on children of the list only
    EXPECT_GT(g_fetchedInList, 1000);
    EXPECT_EQ(g_fetchedElsewhere, 0);
}

// The same seeded runs with the children every query measures measured side by side on the
// workers (from a few of them on), some of them refused by the hook and measured in the walk.
TEST(ChildBoxes, ChildrenMeasuredSideBySideFindWhatMeasuringEveryChildFinds)
{
    concurrentprerender::SetWorkers(4);
    CChildBoxes::SetSideBySideFrom(8);
    g_measuredAlone = 0;
    for (unsigned seed : {31u, 32u, 33u, 34u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        BoxesRun run(seed, seed % 2 == 0 ? &Fetch : nullptr, &Alone);
        for (int i = 0; i < static_cast<int>(seed - 30) * 60; ++i)
            run.list.push_back(run.Make());
        for (int step = 0; step < 600 && !testing::Test::HasFatalFailure(); ++step)
            run.Step(step);
    }
    CChildBoxes::SetSideBySideFrom(0);
    concurrentprerender::SetWorkers(0);
    EXPECT_GT(g_measuredAlone, 10000);
}

TEST(ChildBoxes, EmptyListsAndIdenticalChildren)
{
    BoxesRun run(9u);
    run.Check(RectF(0, 0, 100, 100), 0);
    // every child at one point without area, then each in turn given the same box
    for (int i = 0; i < 50; ++i) {
        CItem* child = run.Make();
        Truth()[child] = RectF(10, 10, 0, 0);
        run.list.push_back(child);
    }
    run.Check(RectF(0, 0, 100, 100), 1);
    for (size_t i = 0; i < run.list.size(); ++i) {
        Truth()[run.list[i]] = RectF(10, 10, 5, 5);
        run.Check(RectF(9, 9, 2, 2), static_cast<int>(i) + 2);
        run.Check(RectF(0, 0, 100, 100), static_cast<int>(i) + 2);
    }
    run.list.clear();
    run.Check(RectF(0, 0, 100, 100), 99);
}

// Many children changed and named by Touch between two queries (some named twice, some no longer
// in the list), with the list grown at its end between rounds: each query finds what measuring
// every child finds.
TEST(ChildBoxes, ManyTouchedBetweenQueries)
{
    for (unsigned seed : {21u, 22u, 23u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        BoxesRun run(seed);
        for (int i = 0; i < 300; ++i)
            run.list.push_back(run.Make());
        run.Check(run.SomeDirty(), 0);
        for (int round = 1; round < 80; ++round) {
            const int touched = 1 + static_cast<int>(run.rng() % 60);
            for (int t = 0; t < touched; ++t) {
                CItem* child = run.rng() % 10 == 0 ? run.Make() : run.list[run.rng() % run.list.size()];
                const RectF was = Truth()[child];
                Truth()[child] = run.SomeBox();
                run.boxes.Touch(child, ITEM_FEATURE);
                if (run.rng() % 5 == 0)
                    run.boxes.Touch(child, ITEM_FEATURE);
                if (t == 0)
                    run.Check(was, round);
            }
            if (run.rng() % 3 == 0)
                for (int i = 0; i < 5; ++i)
                    run.list.push_back(run.Make());
            run.Check(run.SomeDirty(), round);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}
