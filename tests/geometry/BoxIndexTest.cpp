// The box index answers what a test of every box answers, over seeded boxes (scattered, nested,
// identical, sharing edges, huge, far out, without area, not finite), after moves and additions,
// and for queries of every kind (small, whole, far, empty, not finite).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/BoxIndex.h"

using Gdiplus::RectF;

namespace {

std::vector<int> BruteForce(const std::vector<RectF>& boxes, const RectF& query)
{
    std::vector<int> ids;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (CBoxIndex::StrictOverlap(boxes[static_cast<size_t>(i)], query))
            ids.push_back(i);
    return ids;
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Mostly small boxes over a 4,096 map, with the cases users make mixed in.
RectF SomeBox(std::mt19937& rng, const std::vector<RectF>& earlier)
{
    std::uniform_real_distribution<float> pos(-50.0f, 4096.0f), size(0.5f, 80.0f);
    switch (rng() % 16) {
    case 0:  // the same box as an earlier one
        if (!earlier.empty())
            return earlier[rng() % earlier.size()];
        break;
    case 1: {  // sharing an edge with an earlier one
        if (earlier.empty())
            break;
        const RectF& e = earlier[rng() % earlier.size()];
        return RectF(e.X + e.Width, e.Y, size(rng), e.Height);
    }
    case 2:  // far out
        return RectF(pos(rng) * 1e6f, -pos(rng) * 1e7f, size(rng) * 1e5f, size(rng));
    case 3:  // covering much of the map
        return RectF(pos(rng) - 3000.0f, pos(rng) - 3000.0f, 5000.0f, 4000.0f);
    case 4: {  // no area, not finite, inside out
        const RectF odd[] = {RectF(pos(rng), pos(rng), 0.0f, 0.0f),  RectF(pos(rng), pos(rng), 0.0f, 30.0f),
                             RectF(pos(rng), pos(rng), -20.0f, 10.0f), RectF(kNaN, 10.0f, 5.0f, 5.0f),
                             RectF(-kInf, 0.0f, kInf, 100.0f),         RectF(pos(rng), pos(rng), 3e38f, 3e38f)};
        return odd[rng() % 6];
    }
    case 5:  // whole pixels, as many bounds are
        return RectF(std::floor(pos(rng)), std::floor(pos(rng)), std::ceil(size(rng)), std::ceil(size(rng)));
    default:
        break;
    }
    return RectF(pos(rng), pos(rng), size(rng), size(rng));
}

RectF SomeQuery(std::mt19937& rng, const std::vector<RectF>& boxes)
{
    std::uniform_real_distribution<float> pos(-100.0f, 4200.0f), size(0.0f, 300.0f);
    switch (rng() % 10) {
    case 0:  // a box of the set itself
        if (!boxes.empty())
            return boxes[rng() % boxes.size()];
        break;
    case 1:
        return RectF(-10.0f, -10.0f, 5000.0f, 5000.0f);
    case 2:
        return RectF(pos(rng) * 1e6f, -pos(rng) * 1e7f, 1e9f, 1e9f);
    case 3: {
        const RectF odd[] = {RectF(pos(rng), pos(rng), 0.0f, 0.0f), RectF(kNaN, 0.0f, 10.0f, 10.0f),
                             RectF(-kInf, -kInf, kInf, kInf), RectF(0.0f, 0.0f, -kInf, 10.0f)};
        return odd[rng() % 4];
    }
    default:
        break;
    }
    return RectF(pos(rng), pos(rng), size(rng), size(rng));
}

void ExpectSameAnswers(const CBoxIndex& index, const std::vector<RectF>& boxes, std::mt19937& rng, int queries)
{
    ASSERT_EQ(index.Size(), static_cast<int>(boxes.size()));
    std::vector<int> got;
    for (int q = 0; q < queries; ++q) {
        const RectF query = SomeQuery(rng, boxes);
        index.Query(query, got);
        ASSERT_EQ(got, BruteForce(boxes, query)) << "query " << query.X << ", " << query.Y << ", " << query.Width
                                                 << " x " << query.Height;
    }
}

TEST(BoxIndex, AnswersAsTestingEveryBoxBuiltMovedAndGrown)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const int count = seed == 1 ? 0 : seed == 2 ? 1 : 400 * static_cast<int>(seed);
        std::vector<RectF> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(SomeBox(rng, boxes));
        CBoxIndex index;
        index.Build(boxes);
        ExpectSameAnswers(index, boxes, rng, 300);

        // moves: nudges, jumps across the map, into and out of the odd cases
        for (int step = 0; step < 600 && !boxes.empty(); ++step) {
            const int id = static_cast<int>(rng() % boxes.size());
            RectF& box = boxes[static_cast<size_t>(id)];
            if (rng() % 2 == 0 && CBoxIndex::HasArea(box))
                box.Offset(4.0f, -4.0f);
            else
                box = SomeBox(rng, boxes);
            index.Update(id, box);
        }
        ExpectSameAnswers(index, boxes, rng, 300);

        // additions, enough for the grid to be laid again on the way
        for (int i = 0; i < 900; ++i) {
            boxes.push_back(SomeBox(rng, boxes));
            ASSERT_EQ(index.Add(boxes.back()), static_cast<int>(boxes.size()) - 1);
            if (i % 97 == 0)
                ExpectSameAnswers(index, boxes, rng, 20);
        }
        ExpectSameAnswers(index, boxes, rng, 300);
    }
}

TEST(BoxIndex, DegenerateListsTheBoxesWithoutArea)
{
    const std::vector<RectF> boxes = {RectF(0, 0, 10, 10), RectF(5, 5, 0, 0),  RectF(kNaN, 0, 1, 1),
                                      RectF(1, 1, 2, 2),   RectF(3, 3, -1, 4), RectF(-kInf, 0, 5, 5)};
    CBoxIndex index;
    index.Build(boxes);
    std::vector<int> ids;
    index.Degenerate(ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 5}));
    index.Update(1, RectF(5, 5, 1, 1));
    index.Update(0, RectF(0, 0, 0, 10));
    index.Degenerate(ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 4, 5}));
    // a box with an edge but no width still meets a box across that edge
    index.Query(RectF(-1, 2, 2, 2), ids);
    EXPECT_EQ(ids, (std::vector<int>{0}));
}

TEST(BoxIndex, ClearedIndexHoldsNothing)
{
    CBoxIndex index;
    index.Build({RectF(0, 0, 10, 10), RectF(20, 20, 5, 5)});
    index.Clear();
    std::vector<int> ids{7};
    index.Query(RectF(-1e9f, -1e9f, 2e9f, 2e9f), ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(index.Add(RectF(1, 1, 1, 1)), 0);
    index.Query(RectF(0, 0, 5, 5), ids);
    EXPECT_EQ(ids, (std::vector<int>{0}));
}

} // namespace
