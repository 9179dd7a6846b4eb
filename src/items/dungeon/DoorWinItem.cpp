#include "items/dungeon/DoorWinItem.h"

CDoorWinItem::CDoorWinItem()
    : CKindStandInItem(ITEM_DOOR_WINDOW)
{
    lightBlockingCapable = true;
}

CItem* CDoorWinItem::Clone()
{
    return new CDoorWinItem(*this);
}

void CDoorWinItem::SetParentProperties(CWallProperties wall, CPropertyShadow innerStroke,
                                       CPropertyShadow outerStroke)
{
    parentWall = wall;
    parentInnerStroke = innerStroke;
    parentOuterStroke = outerStroke;
    ++parentUpdates;
}
