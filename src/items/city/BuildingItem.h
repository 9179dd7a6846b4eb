#pragma once
// CBuildingItem: a city building drawn from a template (rectangle, polygon, ellipse, wings,
// courtyard). Parents read its building type for the building panel.
//
// TODO: the full building item (outline, record, tool settings, roofs and shading, drawing,
// storage) replaces this stand-in. It keeps only the building type; it has no outline and draws
// nothing.
#include "items/core/Item.h"
#include "properties/PropertyEnums.h"

class CBuildingItem : public CItem
{
public:
    // A building (kind 24, box item, light blocking) of the rectangle type.
    CBuildingItem();
    CBuildingItem(const CBuildingItem& source);
    CBuildingItem& operator=(const CBuildingItem& source) = default;
    ~CBuildingItem() override = default;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    BuildingType GetBuildingType() const { return buildingType; }
    void SetBuildingType(BuildingType type) { buildingType = type; }

    BuildingType buildingType;
};
