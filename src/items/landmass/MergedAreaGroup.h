#pragma once
// Rooms and corridors whose record merges their walls leave their floors and walls out of their
// own drawing; their landmass paints them as one group at the rows of corridors and closed areas,
// so that the walls of overlapping areas meet as one wall along the edge of their union.
#include <functional>
#include <vector>

#include "gdiplus/Gdiplus.h"

class CItem;

namespace mergedareas {

// Whether the item is a room or corridor whose record merges its walls.
bool MergesWalls(CItem* item);

// The shown areas of both lists that merge their walls: the corridors, then the rooms.
std::vector<CItem*> ShownMerged(const std::vector<CItem*>& corridors, const std::vector<CItem*>& rooms);

// Paints the members of painted (taken from group, in its order) at the scale: every one's
// floor; then every one's walls (strokes, columns, door openings) outside the floors of the
// other members of group whose bounds overlap its own; then its children through children.
void Paint(Gdiplus::Graphics* graphics, const std::vector<CItem*>& group, const std::vector<CItem*>& painted,
           double scale, const std::function<void(CItem*)>& children);

} // namespace mergedareas
