#pragma once
// CStairsItem: stairs in a dungeon area, a run along a path, a spiral or a platform. Parents read
// its stair type for the stairs panel.
//
// TODO: the full stairs item (record, tool settings, stairs path, creation clicks, drawing,
// storage) replaces this stand-in. It keeps only the stair type; it has no path and draws
// nothing.
#include "items/core/Item.h"
#include "properties/PropertyEnums.h"

class CStairsItem : public CItem
{
public:
    // Stairs (kind 15, open path) of the segment type.
    CStairsItem();
    CStairsItem(const CStairsItem& source);
    CStairsItem& operator=(const CStairsItem& source) = default;
    ~CStairsItem() override = default;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    StairType GetStairType() const { return stairType; }
    void SetStairType(StairType type) { stairType = type; }

    StairType stairType;
};
