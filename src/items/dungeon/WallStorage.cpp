// Storage of the free wall: its object group, its segments, its record and its doors and windows.
#include "archive/files/XMLArchive.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

void CWallItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_WALL);
    CItem::Serialize(ar, major, minor, undo);
    SerializeSegments(ar);
    properties.Serialize(ar);
    SerializeChildrenAndCaches(ar, children, ITEM_DOOR_WINDOW, major, minor, undo);

    if (!ar.IsStoring()) {
        // A snapshot brings its perimeters along; a file's paths build them anew.
        if (!undo)
            geometryDirty = true;
        // Surplus widths go; a figure without a width takes the last one, or the record's Size.
        FitSegmentWidths();
        // Doors read from a file take the wall's record and fit themselves to its path, each on
        // the segment under it; a snapshot's keep their own shapes.
        if (!undo)
            for (CItem* child : children)
                if (auto* door = dynamic_cast<CDoorWinItem*>(child))
                    door->AttachLoaded(this, properties, properties.m_stroke, properties.m_stroke, itemPath,
                                       static_cast<double>(properties.m_size) + properties.m_outline.GetSize(),
                                       true);
        RecomputeBoundingBox();
    }
    // Files of earlier writers leave the group open; ours close it.
    ar.EndOpenFormGroup();
}
