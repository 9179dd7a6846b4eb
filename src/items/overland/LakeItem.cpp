// CLakeItem stand-in: the river-update flag.
#include "items/overland/LakeItem.h"
#include "items/core/ItemRecord.h"

CLakeItem::CLakeItem()
    : riverUpdate(false)
{
    itemType = ITEM_WATER;
    pathType = PATH_KIND_CLOSED;
}

CLakeItem::CLakeItem(const CLakeItem& source)
    : CItem(source)
    , riverUpdate(false)
{
    itemType = ITEM_WATER;
    selected = source.selected;
}

CLakeItem& CLakeItem::operator=(const CLakeItem& source)
{
    CItem::operator=(source);
    riverUpdate = false;
    return *this;
}

CItem* CLakeItem::Clone()
{
    return new CLakeItem(*this);
}

void CLakeItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
