#pragma once
// CDoorWinItem: a door or window (item kind 16) set into a room's, corridor's or wall's wall.
//
// TODO: the full door and window item (its shape fitted to the parent's wall, openings cut
// through the wall and its strokes, light gaps, drawing, storage of its own record and paths)
// replaces this stand-in. It is the kind stand-in (a box with the door/window record) that keeps
// the wall record and strokes its parent hands it.
#include "items/landmass/KindStandInItem.h"
#include "properties/PropertyShadow.h"
#include "properties/WallProperties.h"

class CDoorWinItem : public CKindStandInItem
{
public:
    CDoorWinItem();
    CDoorWinItem(const CDoorWinItem& source) = default;
    CDoorWinItem& operator=(const CDoorWinItem& source) = default;
    ~CDoorWinItem() override = default;

    CItem* Clone() override;
    // Takes the parent's wall record and strokes flag-guarded.
    // TODO: fits its shape to the parent's wall again and re-renders.
    void SetParentProperties(CWallProperties wall, CPropertyShadow innerStroke, CPropertyShadow outerStroke);

    CWallProperties parentWall;
    CPropertyShadow parentInnerStroke;
    CPropertyShadow parentOuterStroke;
    int parentUpdates = 0;  // how many times a parent handed its wall over
};
