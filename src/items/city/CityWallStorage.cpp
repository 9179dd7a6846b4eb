// Storage of the city wall: its object group, its segments, its record and its towers.
#include "archive/files/XMLArchive.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"

using namespace Gdiplus;

void CCityWallItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_CITY_WALL);
    CItem::Serialize(ar, major, minor, undo);
    SerializeSegments(ar);
    properties.Serialize(ar);
    SerializeChildrenAndCaches(ar, towers, ITEM_WALL_TOWER, major, minor, undo);

    if (!ar.IsStoring()) {
        if (!undo)
            geometryDirty = true;
        // Surplus widths go; a figure without a width takes the last one, or the record's Size.
        FitSegmentWidths();
        // Loaded towers keep their stored outlines; they know their wall from now on.
        for (CItem* child : towers)
            if (auto* tower = dynamic_cast<CWallTowerItem*>(child))
                tower->SetPreviewParent(this);
        RecomputeBoundingBox();
    }
    ar.EndObjectGroup();
}
