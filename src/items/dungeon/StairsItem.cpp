// CStairsItem stand-in: the stair type.
#include "items/dungeon/StairsItem.h"

CStairsItem::CStairsItem()
    : stairType(STAIR_TYPE_SEGMENT)
{
    itemType = ITEM_STAIRS;
    pathType = PATH_KIND_OPEN;
}

CStairsItem::CStairsItem(const CStairsItem& source)
    : CItem(source)
    , stairType(source.stairType)
{
    itemType = ITEM_STAIRS;
    selected = source.selected;
}

CItem* CStairsItem::Clone()
{
    return new CStairsItem(*this);
}
