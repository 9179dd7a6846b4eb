#pragma once
// CSelectedSegment: an item's selected segment. The geometry routines read only the two leading
// fields, the first and the last point of the segment in the item's whole path (first + 1 for a
// straight segment, first + 3 for a Bezier). The item model extends the record with its further
// fields after these two; keep them first and in this order.

#include <cstdint>

class CSelectedSegment
{
public:
    std::int32_t m_nStart = -1; // index of the segment's first point, -1 when none is selected
    std::int32_t m_nEnd = -1;   // index of the segment's last point, -1 when none is selected
};
