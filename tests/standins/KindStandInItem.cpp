/*
 * Provides a simple item for any item type, with its path kind, editability and light blocking
 * derived from the type alone. The constructor sets these once, and copying hands them on through
 * the base class. Serialize passes the item and its path to the shared group code and rebuilds the
 * bounds after a load.
 */
#include "items/landmass/KindStandInItem.h"

#include "archive/files/XMLArchive.h"
#include "items/core/ItemRecord.h"

using namespace Gdiplus;

CKindStandInItem::CKindStandInItem(ItemType type)
    : CStandInShape<CItem>(type)
{
    itemType = type;
    pathType = PathKindOf(type);
    // A point has no segments to edit.
    segmentEditable = pathType != PATH_KIND_POINT;
    lightBlockingCapable = type == ITEM_CLOSED_AREA || type == ITEM_CORRIDOR || type == ITEM_WALL ||
                           type == ITEM_CITY_WALL || type == ITEM_BUILDING;
}

CKindStandInItem::CKindStandInItem(const CKindStandInItem& source)
    : CStandInShape<CItem>(source)
{
}

CKindStandInItem& CKindStandInItem::operator=(const CKindStandInItem& source)
{
    if (this == &source)
        return *this;
    CStandInShape<CItem>::operator=(source);
    segmentEditable = source.segmentEditable;
    return *this;
}

CKindStandInItem::~CKindStandInItem() = default;

PathKind CKindStandInItem::PathKindOf(ItemType type)
{
    switch (type) {
    case ITEM_BOUNDARY:
    case ITEM_RIVER:
    case ITEM_ROAD:
    case ITEM_TRAVEL_ROUTE:
    case ITEM_WALL:
    case ITEM_PATH:
    case ITEM_STREAM:
    case ITEM_RAILROAD:
    case ITEM_LINE:
    case ITEM_CITY_WALL:
    case ITEM_BRIDGE:
        return PATH_KIND_OPEN;
    case ITEM_STAIRS:
    case ITEM_DOOR_WINDOW:
    case ITEM_WALL_TOWER:
    case ITEM_LIGHT_SOURCE:
    case ITEM_WINDROSE:
    case ITEM_LABEL:
    case ITEM_FEATURE:
    case ITEM_LINK:
        return PATH_KIND_POINT;
    // Types not listed above count as closed.
    default:
        return PATH_KIND_CLOSED;
    }
}

CItem* CKindStandInItem::Clone()
{
    return new CKindStandInItem(*this);
}

void CKindStandInItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, &itemPath);
    if (!ar.IsStoring()) {
        // The old bounds no longer fit the loaded path, so they are reset before being computed
        // again.
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        RecomputeBoundingBox();
    }
}
