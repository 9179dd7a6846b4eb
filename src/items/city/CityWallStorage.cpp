// Storage of the city wall: its object group, its segments, its record and its towers.
#include "archive/XMLArchive.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"
#include "items/core/ItemRecord.h"
#include "items/landmass/ChildListStorage.h"

using namespace Gdiplus;

void CCityWallItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_CITY_WALL);
    CItem::Serialize(ar, major, minor, undo);
    SerializeSegments(ar);
    properties.Serialize(ar);

    // The towers: an undo snapshot reloads the ones it still holds in place; the loop stops
    // where the archive fails or runs out of data, whatever count the file gave.
    SerializeChildList(ar, towers, ITEM_WALL_TOWER, major, minor, undo, textureImageList, [this](CItem* gone) {
        RemoveFromSelection(gone);
        delete gone;
    });
    if (undo)
        for (GraphicsPath*& cache : caches)
            SerializeOwnedPath(ar, &cache);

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
