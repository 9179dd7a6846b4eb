#include "items/core/CentroidMemo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Gdiplus;

namespace centroidmemo {
namespace {

// Each shard forgets all it holds once it passes its bound: a map of 100,000 items keeps
// a few megabytes at most.
constexpr std::size_t kShards = 16;
constexpr std::size_t kPerShard = 16384;
// A shard's slots, open-addressed (linear probing), at most half full: a lookup reads one
// slot, seldom two, where a node-based map reads a bucket and a node.
constexpr std::size_t kSlots = 2 * kPerShard;

struct Slot
{
    Key key;  // {0, 0}: empty (a centroid of that key is not kept)
    PointF centre;
};

struct Shard
{
    std::mutex lock;
    std::vector<Slot> slots;  // kSlots once the first centroid is kept
    std::size_t count = 0;

    // The slot holding key, or the empty slot where it would go.
    Slot& SlotOf(const Key& key)
    {
        std::size_t at = static_cast<std::size_t>(key.b) & (kSlots - 1);
        while (!(slots[at].key == key) && !(slots[at].key == Key{}))
            at = (at + 1) & (kSlots - 1);
        return slots[at];
    }
};

std::array<Shard, kShards>& Shards()
{
    static std::array<Shard, kShards> shards;
    return shards;
}

Shard& ShardOf(const Key& key)
{
    return Shards()[static_cast<std::size_t>(key.a >> 60) % kShards];
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word, std::uint64_t multiplier)
{
    h ^= word;
    h *= multiplier;
    return h ^ (h >> 29);
}

std::uint64_t Finish(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

} // namespace

Key KeyOf(const GraphicsPath& path, int pathKind)
{
    const INT count = path.GetPointCount();
    // The points and types are read into buffers kept by the thread: a digest allocates nothing.
    thread_local std::vector<PointF> points;
    thread_local std::vector<BYTE> types;
    points.resize(static_cast<size_t>(std::max(count, 0)));
    types.resize(points.size());
    if (count > 0) {
        path.GetPathPoints(points.data(), count);
        path.GetPathTypes(types.data(), count);
    }
    std::uint64_t a = 0x9e3779b97f4a7c15ULL, b = 0x243f6a8885a308d3ULL;
    const auto add = [&](std::uint64_t word) {
        a = Mix(a, word, 0x100000001b3ULL * 0x9e3779b1ULL + 1);
        b = Mix(b, word + 0x632be59bd9b4e019ULL, 0xbf58476d1ce4e5b9ULL);
    };
    add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(pathKind)));
    add(static_cast<std::uint64_t>(path.GetFillMode()));
    add(static_cast<std::uint64_t>(count));
    for (const PointF& p : points) {
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, &p.X, sizeof x);
        std::memcpy(&y, &p.Y, sizeof y);
        add((static_cast<std::uint64_t>(x) << 32) | y);
    }
    for (size_t i = 0; i < types.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, types.data() + i, std::min<size_t>(8, types.size() - i));
        add(word);
    }
    if (points.capacity() > 65536) {
        // a long coastline's buffers are not held on to
        points = std::vector<PointF>();
        types = std::vector<BYTE>();
    }
    return Key{Finish(a), Finish(b)};
}

bool Find(const Key& key, PointF& centre)
{
    if (key == Key{})
        return false;
    Shard& shard = ShardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    if (shard.slots.empty())
        return false;
    const Slot& slot = shard.SlotOf(key);
    if (!(slot.key == key))
        return false;
    centre = slot.centre;
    return true;
}

void Keep(const Key& key, PointF centre)
{
    if (key == Key{})
        return;
    Shard& shard = ShardOf(key);
    std::lock_guard<std::mutex> hold(shard.lock);
    if (shard.slots.empty())
        shard.slots.assign(kSlots, Slot{});
    Slot* slot = &shard.SlotOf(key);
    if (!(slot->key == key)) {
        if (shard.count >= kPerShard) {
            std::fill(shard.slots.begin(), shard.slots.end(), Slot{});
            shard.count = 0;
            slot = &shard.SlotOf(key);
        }
        slot->key = key;
        ++shard.count;
    }
    slot->centre = centre;
}

void Clear()
{
    for (Shard& shard : Shards()) {
        std::lock_guard<std::mutex> hold(shard.lock);
        if (!shard.slots.empty())
            std::fill(shard.slots.begin(), shard.slots.end(), Slot{});
        shard.count = 0;
    }
}

std::size_t Size()
{
    std::size_t size = 0;
    for (Shard& shard : Shards()) {
        std::lock_guard<std::mutex> hold(shard.lock);
        size += shard.count;
    }
    return size;
}

} // namespace centroidmemo
