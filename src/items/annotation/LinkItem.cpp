// CLinkItem stand-in: the record.
#include "items/annotation/LinkItem.h"
#include "items/core/ItemRecord.h"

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

void CLinkItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
