#pragma once
// Temporary behaviour of rooms, corridors and caves that later work replaces, so that the map
// keeps drawing, storing and filling them meanwhile.
//
// TODO: the area rendering replaces the combined pre-render stand-ins; the area storage replaces
// SerializeAreaStandIn with
// each area's record and children; the child hooks replace StoreChildCopy with the per-kind
// additions (joins of walls, paths and streams, doors handed the wall, feature placement).
#include <functional>

#include "gdiplus/Gdiplus.h"

class CDungeonChildLists;
class CItem;
class CXMLArchive;

namespace dungeonarea {

// The object group of the kind: the common record, the outline, the click path, then the child
// lists in the order the stand-in of nested parents stored them. drop disposes of a child that a
// snapshot no longer holds.
void SerializeAreaStandIn(CItem& area, CDungeonChildLists& children, Gdiplus::GraphicsPath** outline,
                          CXMLArchive& ar, int major, int minor, bool identity,
                          const std::function<void(CItem*)>& drop);
// The area's shown children whose kind bit is set (only the selected ones with selectedOnly), in the
// order the stand-in of nested parents drew them; whether any was drawn.
bool DrawChildrenStandIn(CItem& area, CDungeonChildLists& children, Gdiplus::Graphics* graphics, double scale,
                         unsigned long long mask, bool selectedOnly);
// A clone of the item appended to the list of its kind; null when the area keeps none. dirty,
// when given, receives the clone's bounds.
CItem* StoreChildCopy(CDungeonChildLists& children, CItem* item, Gdiplus::RectF* dirty);

} // namespace dungeonarea
