#pragma once
// Centroids already measured, keyed by what they depend on: a path's points, point types and
// fill mode, and the item's path kind. Items read back from a snapshot (an undo, a redo) hold
// new path objects with the same points; they find their centroid here instead of measuring it
// again. Safe to use from several threads.
#include <cstdint>

#include "gdiplus/Gdiplus.h"

namespace centroidmemo {

// Two independent 64-bit digests of the content: a wrong hit needs both to collide.
struct Key
{
    std::uint64_t a = 0, b = 0;
    bool operator==(const Key& other) const { return a == other.a && b == other.b; }
};

Key KeyOf(const Gdiplus::GraphicsPath& path, int pathKind);
bool Find(const Key& key, Gdiplus::PointF& centre);
void Keep(const Key& key, Gdiplus::PointF centre);
// Forgets every centroid kept (the memo also forgets by itself when it grows past its bound).
void Clear();
// How many centroids are kept.
std::size_t Size();

} // namespace centroidmemo
