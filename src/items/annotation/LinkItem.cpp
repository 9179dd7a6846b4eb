// CLinkItem stand-in: the record.
#include "items/annotation/LinkItem.h"

CLinkItem::CLinkItem()
{
    itemType = ITEM_LINK;
    pathType = PATH_KIND_POINT;
}

CLinkItem::CLinkItem(const CLinkItem& source)
    : CItem(source)
    , properties(source.properties)
{
    itemType = ITEM_LINK;
}

CItem* CLinkItem::Clone()
{
    return new CLinkItem(*this);
}

CItemProperties* CLinkItem::GetProperties()
{
    return &properties;
}
