// The memo of measured centroids: what it finds is what was kept last under that key (also among
// keys that crowd the same slots), keys never kept are not found, and a shard forgets all it holds
// when it passes its bound.
#include <cstdint>
#include <map>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "items/core/CentroidMemo.h"

using namespace Gdiplus;

namespace {

// A key of the first shard whose slot index (its low bits) is one of few: the keys crowd together.
centroidmemo::Key Crowded(std::mt19937_64& random, int homes)
{
    centroidmemo::Key key;
    key.a = random() >> 4;
    key.b = (random() << 16) | std::uint64_t(random() % std::uint64_t(homes));
    return key;
}

} // namespace

TEST(CentroidMemo, FindsWhatWasKeptLastUnderEachKey)
{
    std::mt19937_64 random(17);
    for (int homes : {1, 7, 64, 40000}) {
        SCOPED_TRACE("homes " + std::to_string(homes));
        centroidmemo::Clear();
        std::map<std::pair<std::uint64_t, std::uint64_t>, PointF> kept;
        std::vector<centroidmemo::Key> keys;
        for (int i = 0; i < 2500; ++i) {
            // now and then a key kept before, with a new centre
            const centroidmemo::Key key = !keys.empty() && i % 5 == 0 ? keys[random() % keys.size()] : Crowded(random, homes);
            keys.push_back(key);
            const PointF centre(float(i), float(random() % 1000) / 8.0f);
            centroidmemo::Keep(key, centre);
            kept[{key.a, key.b}] = centre;
        }
        EXPECT_EQ(centroidmemo::Size(), kept.size());
        size_t wrong = 0;
        for (const auto& [key, centre] : kept) {
            PointF found(-7, -7);
            wrong += centroidmemo::Find(centroidmemo::Key{key.first, key.second}, found) && found.X == centre.X &&
                             found.Y == centre.Y
                         ? 0
                         : 1;
        }
        EXPECT_EQ(wrong, 0u);
        size_t strays = 0;
        for (int i = 0; i < 2000; ++i) {
            const centroidmemo::Key key = Crowded(random, homes);
            PointF found;
            if (kept.count({key.a, key.b}) == 0 && centroidmemo::Find(key, found))
                ++strays;
        }
        EXPECT_EQ(strays, 0u);
    }
    // the all-zero key is never kept (a miss only measures again)
    centroidmemo::Clear();
    centroidmemo::Keep(centroidmemo::Key{}, PointF(1, 2));
    PointF found;
    EXPECT_FALSE(centroidmemo::Find(centroidmemo::Key{}, found));
    EXPECT_EQ(centroidmemo::Size(), 0u);
}

TEST(CentroidMemo, AShardPastItsBoundForgetsAndKeepsOn)
{
    std::mt19937_64 random(5);
    centroidmemo::Clear();
    std::vector<centroidmemo::Key> keys;
    for (int i = 0; i < 16384; ++i) {
        keys.push_back(Crowded(random, 1 << 30));
        centroidmemo::Keep(keys.back(), PointF(float(i), 0));
    }
    EXPECT_EQ(centroidmemo::Size(), 16384u);
    PointF found;
    ASSERT_TRUE(centroidmemo::Find(keys.front(), found));
    // kept again under a key it holds: nothing is forgotten
    centroidmemo::Keep(keys.front(), PointF(-1, -1));
    EXPECT_EQ(centroidmemo::Size(), 16384u);
    ASSERT_TRUE(centroidmemo::Find(keys.front(), found));
    EXPECT_EQ(found.X, -1.0f);
    // a new key: the shard forgets the rest and keeps it
    const centroidmemo::Key last = Crowded(random, 1 << 30);
    centroidmemo::Keep(last, PointF(3, 4));
    EXPECT_EQ(centroidmemo::Size(), 1u);
    EXPECT_FALSE(centroidmemo::Find(keys[100], found));
    ASSERT_TRUE(centroidmemo::Find(last, found));
    EXPECT_EQ(found.X, 3.0f);
    EXPECT_EQ(found.Y, 4.0f);
    centroidmemo::Clear();
}
