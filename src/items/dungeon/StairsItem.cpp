// CStairsItem stand-in: the stair type.
#include "items/dungeon/StairsItem.h"
#include "items/core/ItemRecord.h"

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

void CStairsItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
