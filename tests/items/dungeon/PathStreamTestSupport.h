#pragma once
// Finished paths and streams for the tests: one segment per polyline at the given widths.
#include <vector>

#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"

namespace pathtest {

template <class Item>
void AddSegments(Item& item, const std::vector<std::vector<Gdiplus::PointF>>& segments)
{
    for (const std::vector<Gdiplus::PointF>& segment : segments) {
        item.GetItemPath()->StartFigure();
        item.GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
        item.clickPath->StartFigure();
        item.clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
    }
    item.SetStartingPoint(segments.front().front());
}

// A finished path (with a render slot when slot is given).
inline CPathItem* NewPath(const std::vector<std::vector<Gdiplus::PointF>>& segments, const std::vector<int>& widths,
                          Gdiplus::Bitmap** slot = nullptr)
{
    auto* path = new CPathItem();
    AddSegments(*path, segments);
    path->SetPathStartWidths(widths);
    path->Create(nullptr, slot);
    return path;
}

inline CStreamItem* NewStream(const std::vector<std::vector<Gdiplus::PointF>>& segments, const std::vector<int>& starts,
                              const std::vector<int>& ends, Gdiplus::Bitmap** slot = nullptr)
{
    auto* stream = new CStreamItem();
    AddSegments(*stream, segments);
    stream->SetPathStartWidths(starts);
    stream->SetPathEndWidths(ends);
    stream->Create(nullptr, slot);
    return stream;
}

// Three separate horizontal segments.
inline std::vector<std::vector<Gdiplus::PointF>> ThreeSegments()
{
    return {{{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}, {{0, 200}, {100, 200}}};
}

} // namespace pathtest
