#pragma once
// The add hooks that rooms, corridors and caves share: each area class's hook overwrites its
// view context and hands its own child lists to one of these bodies. The area never adopts the
// item it is given: it keeps a new object of the child's own class assigned from it.
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "items/core/AppData.h"
#include "items/core/ItemEnums.h"

class CDungeonChildLists;
class CItem;
class CParentItem;

namespace dungeonarea {

// A new object of the item's own class (default construction, then assignment from the item);
// null when the kind is not one an area holds or the item is not of its kind's class.
CItem* NewChildCopy(CItem* item);

// AddItem: the hook of the item's kind, with parent position -1 for walls, paths and streams and
// "New on Top" for features; null, and nothing changed, for a kind the area does not take (and
// for doors and windows when the lists hand none out).
CItem* DispatchAddItem(CParentItem& area, const CDungeonChildLists& children, CItem* item, const CAppData& data,
                       Gdiplus::RectF* dirty, int landmass);

// Pools, structures, zones, stairs, light sources and links: a copy at the end of its list; the
// combined bitmap drawn again over its bounds. dirty is never written.
CItem* AddPlainChild(CParentItem& area, CDungeonChildLists& children, ItemType kind, CItem* item,
                     const CAppData& data);
// Labels: the first selected label takes the content (and leaves editing and the selection),
// answering null; else a copy is appended. dirty is never written.
CItem* AddLabelChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data);
// Doors and windows: the last visible wall under the position takes it, else the area's own list
// (none in a cave); the area is drawn again whole and dirty receives its bounds.
CItem* AddDoorWinChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data,
                       Gdiplus::RectF* dirty);
// How the Merge-on add looks for touched children: each child's bounds first, its hit test only
// when a point lies inside them, or every child's hit test (the plain scan the first is checked
// against; both find the same children).
enum class JoinScan { BoundsFirst, EveryChild };
// Walls, paths and streams: joined into the touching children of the kind when the item's Merge
// flag is set, else kept as a copy (AreaJoins.cpp).
CItem* AddJoinableChild(CParentItem& area, CDungeonChildLists& children, ItemType kind, CItem* item,
                        const CAppData& data, Gdiplus::RectF* dirty, int landmass, int parent,
                        JoinScan scan = JoinScan::BoundsFirst);
// Features: a copy placed in the drawing order by the placement (AreaFeatures.cpp).
CItem* AddFeatureChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data,
                       Gdiplus::RectF* dirty, FeaturePlacement placement);

} // namespace dungeonarea
