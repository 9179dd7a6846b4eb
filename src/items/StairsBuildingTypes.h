#pragma once
// The kind answers of stairs items (StairType) and building items (BuildingType) that the
// parent's type queries read from children handed around as CItem pointers.
//
// TODO: stand-in until the stairs and building items exist: they answer from their own fields,
// and GetItemStairType and GetItemBuildingType then read those items directly; the two small
// interfaces below go away with it.
#include "properties/PropertyEnums.h"

class CItem;

class CStairTypeSource
{
public:
    virtual ~CStairTypeSource() = default;
    virtual StairType GetStairType() const = 0;
};

class CBuildingTypeSource
{
public:
    virtual ~CBuildingTypeSource() = default;
    virtual BuildingType GetBuildingType() const = 0;
};

// The StairType of a stairs item; a segment when the item does not say.
StairType GetItemStairType(CItem* item);
// The BuildingType of a building item; a rectangle when the item does not say.
BuildingType GetItemBuildingType(CItem* item);
