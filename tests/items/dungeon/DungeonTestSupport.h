#pragma once
// Rooms, corridors and caves for the tests: the three classes behind one factory, children of
// every kind they hold that count their own construction and destruction, and path helpers.
#include <memory>
#include <string>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/NestedParentStandIn.h"

namespace dungeontest {

// How many counted children exist, and how many were destroyed.
struct Census {
    static inline int live = 0;
    static inline int destroyed = 0;
    static void Reset() { live = destroyed = 0; }
};

// A child of any kind the areas hold (not walls) that counts itself.
class CCountedChild : public CKindStandInItem
{
public:
    explicit CCountedChild(ItemType kind) : CKindStandInItem(kind) { ++Census::live; }
    CCountedChild(const CCountedChild& source) : CKindStandInItem(source) { ++Census::live; }
    CCountedChild& operator=(const CCountedChild&) = default;
    ~CCountedChild() override
    {
        --Census::live;
        ++Census::destroyed;
    }
    CItem* Clone() override { return new CCountedChild(*this); }
};

// A wall that counts itself and holds counted doors.
class CCountedWall : public CNestedParentStandIn
{
public:
    CCountedWall() : CNestedParentStandIn(ITEM_WALL) { ++Census::live; }
    CCountedWall(const CCountedWall& source) : CNestedParentStandIn(source) { ++Census::live; }
    ~CCountedWall() override
    {
        --Census::live;
        ++Census::destroyed;
    }
    CItem* Clone() override { return new CCountedWall(*this); }
};

// The kinds the areas hold, in kind order.
inline const std::vector<ItemType>& HeldKinds()
{
    static const std::vector<ItemType> kinds{ITEM_POOL,  ITEM_WALL,   ITEM_STRUCTURE,    ITEM_STAIRS,
                                             ITEM_DOOR_WINDOW, ITEM_PATH, ITEM_STREAM, ITEM_ZONE,
                                             ITEM_LIGHT_SOURCE, ITEM_LABEL, ITEM_FEATURE, ITEM_LINK};
    return kinds;
}

// A counted child of the kind at the rectangle with a fresh id (a wall holds two counted doors).
inline CItem* MakeCounted(ItemType kind, Gdiplus::RectF rect)
{
    CItem* child = nullptr;
    if (kind == ITEM_WALL) {
        auto* wall = new CCountedWall();
        wall->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
        for (int i = 0; i < 2; ++i) {
            auto* door = new CCountedChild(ITEM_DOOR_WINDOW);
            door->SetRect(Gdiplus::RectF(rect.X + 4.0f * float(i), rect.Y, 4, 4));
            wall->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(door);
        }
        child = wall;
    } else {
        auto* leaf = new CCountedChild(kind);
        if (leaf->GetPathType() == PATH_KIND_OPEN)
            leaf->SetPolyline({{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}});
        else
            leaf->SetRect(rect);
        child = leaf;
    }
    child->SetItemID(CItem::GetNewUniqueID());
    return child;
}

// The three area classes by name.
inline std::unique_ptr<CParentItem> MakeArea(ItemType kind)
{
    switch (kind) {
    case ITEM_CLOSED_AREA:
        return std::make_unique<CRoomItem>();
    case ITEM_CORRIDOR:
        return std::make_unique<CCorridorItem>();
    default:
        return std::make_unique<CCaveItem>();
    }
}

inline const std::vector<ItemType>& AreaKinds()
{
    static const std::vector<ItemType> kinds{ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE};
    return kinds;
}

inline CDungeonChildLists& ListsOf(CItem* area)
{
    if (auto* room = dynamic_cast<CRoomItem*>(area))
        return room->children;
    if (auto* corridor = dynamic_cast<CCorridorItem*>(area))
        return corridor->children;
    return dynamic_cast<CCaveItem*>(area)->children;
}

// One counted child of every kind the area takes, each straight into its list (a cave's door too,
// as a load would put it there).
inline void FillEveryKind(CItem* area)
{
    float x = 10.0f;
    for (ItemType kind : HeldKinds()) {
        ListsOf(area).AnyList(kind)->push_back(MakeCounted(kind, Gdiplus::RectF(x, 20, 8, 8)));
        x += 10.0f;
    }
}

inline std::vector<ItemType> KindsOf(const std::vector<CItem*>& items, size_t from = 0)
{
    std::vector<ItemType> kinds;
    for (size_t i = from; i < items.size(); ++i)
        kinds.push_back(items[i]->GetItemType());
    return kinds;
}

inline std::vector<Gdiplus::PointF> PointsOf(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(path->GetPointCount()));
    if (!points.empty())
        path->GetPathPoints(points.data(), static_cast<Gdiplus::INT>(points.size()));
    return points;
}

inline std::vector<Gdiplus::BYTE> TypesOf(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(path->GetPointCount()));
    if (!types.empty())
        path->GetPathTypes(types.data(), static_cast<Gdiplus::INT>(types.size()));
    return types;
}

// The bounds of each figure of the path, in order.
inline std::vector<Gdiplus::RectF> FigureBounds(Gdiplus::GraphicsPath* path)
{
    std::vector<Gdiplus::GraphicsPath*> figures;
    std::vector<bool> holes;
    CItem::SplitSubpaths(path, figures, holes);
    std::vector<Gdiplus::RectF> bounds;
    for (Gdiplus::GraphicsPath* f : figures) {
        Gdiplus::RectF b;
        f->GetBounds(&b);
        bounds.push_back(b);
        delete f;
    }
    return bounds;
}

} // namespace dungeontest
