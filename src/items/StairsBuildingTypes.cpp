#include "items/StairsBuildingTypes.h"

#include "items/Item.h"

// TODO: read the stairs item's and the building item's own fields once those items exist.
StairType GetItemStairType(CItem* item)
{
    if (const auto* source = dynamic_cast<const CStairTypeSource*>(item))
        return source->GetStairType();
    return STAIR_TYPE_SEGMENT;
}

BuildingType GetItemBuildingType(CItem* item)
{
    if (const auto* source = dynamic_cast<const CBuildingTypeSource*>(item))
        return source->GetBuildingType();
    return BUILDING_TYPE_RECTANGLE;
}
