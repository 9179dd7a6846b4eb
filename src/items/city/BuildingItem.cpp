// CBuildingItem stand-in: the building type.
#include "items/city/BuildingItem.h"
#include "items/core/ItemRecord.h"

CBuildingItem::CBuildingItem()
    : buildingType(BUILDING_TYPE_RECTANGLE)
{
    itemType = ITEM_BUILDING;
    pathType = PATH_KIND_POINT;
    lightBlockingCapable = true;
    segmentEditable = false;
}

CBuildingItem::CBuildingItem(const CBuildingItem& source)
    : CItem(source)
    , buildingType(source.buildingType)
{
    itemType = ITEM_BUILDING;
    selected = source.selected;
    lightBlockingCapable = true;
}

CItem* CBuildingItem::Clone()
{
    return new CBuildingItem(*this);
}

void CBuildingItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
