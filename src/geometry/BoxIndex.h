#pragma once
// A spatial index of numbered boxes: which boxes meet a rectangle, without testing every box.
// The boxes are sorted into a uniform grid of buckets laid over the extent they had when the
// index was built; a box that covers many buckets, lies beyond the extent, or has no finite
// positive area is kept in a side list that every query tests. Queries answer exactly what a
// test of every box answers (StrictOverlap), in ascending id order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdiplus/GdiplusTypes.h"

class CBoxIndex
{
public:
    // Whether the two boxes share interior: each one's left (top) edge lies before the other's
    // right (bottom) edge. A box with a NaN edge meets nothing.
    static bool StrictOverlap(const Gdiplus::RectF& a, const Gdiplus::RectF& b)
    {
        return a.X < b.X + b.Width && a.Y < b.Y + b.Height && b.X < a.X + a.Width && b.Y < a.Y + a.Height;
    }
    // Whether a box has finite edges and positive width and height.
    static bool HasArea(const Gdiplus::RectF& box);

    // Boxes numbered 0 .. size - 1 in the order given; the grid is laid over them.
    void Build(const std::vector<Gdiplus::RectF>& boxes);
    // Drops every box.
    void Clear();
    // A further box with the next id (the grid is not laid again).
    int Add(const Gdiplus::RectF& box);
    // The box of an id changed.
    void Update(int id, const Gdiplus::RectF& box);
    int Size() const { return static_cast<int>(boxes.size()); }
    const Gdiplus::RectF& Box(int id) const { return boxes[static_cast<size_t>(id)]; }

    // The ids whose boxes strictly overlap the query, ascending, replacing out's contents (one
    // query at a time: queries share the marks of the ids they took).
    void Query(const Gdiplus::RectF& query, std::vector<int>& out) const;
    // The ids whose boxes have no area (HasArea false), ascending.
    void Degenerate(std::vector<int>& out) const;

private:
    struct CellRange {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
        long long Count() const { return x1 < x0 || y1 < y0 ? 0 : static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    // The buckets a box with finite edges spans (clamped to the grid).
    CellRange CellsOf(const Gdiplus::RectF& box) const;
    int CellColumn(double x) const;
    int CellRow(double y) const;
    // Files the id in its buckets or in the side list.
    void Place(int id);
    void Unplace(int id);

    std::vector<Gdiplus::RectF> boxes;
    std::vector<std::vector<int>> cells;  // row-major, columns x rows
    std::vector<int> wide;                // ids tested by every query, in no order
    std::vector<int> wideSlot;            // per id: its position in wide, or -1
    size_t laidFor = 0;                   // how many boxes the grid was laid over
    int columns = 0, rows = 0;
    double originX = 0.0, originY = 0.0, cellW = 1.0, cellH = 1.0;
    // Queries mark the ids they have taken so that an id found in several buckets counts once.
    mutable std::vector<std::uint32_t> seen;
    mutable std::uint32_t pass = 0;
};
