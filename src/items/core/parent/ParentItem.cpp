// CParentItem: construction, copies and the base answers of the added operations.
#include "items/core/parent/ParentItem.h"

#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/annotation/LinkProperties.h"

using namespace Gdiplus;

// The in-class initialisers in the header cover the other plain fields; dragRenderRect has none,
// so both constructors must zero it or it would start with indeterminate values.
CParentItem::CParentItem()
    : dragRenderRect{0, 0, 0, 0}
{
}

// A member not named here takes its default, not the source's value: the selection and the handed
// lists start empty and handedValid starts false. A field added later that copies should share
// must be listed here and assigned in operator= too.
CParentItem::CParentItem(const CParentItem& source)
    : CItem(source)
    , dragRenderRect{0, 0, 0, 0}
{
}

CParentItem& CParentItem::operator=(const CParentItem& source)
{
    CItem::operator=(source);
    // Self-assignment keeps its selection.
    if (this != &source)
        selectedChildren.clear();  // the entries named the old children
    // handedChildren and handedNested are not emptied and may still point at the old children, so
    // this flag must mark them stale.
    handedValid = false;
    return *this;
}

CParentItem::~CParentItem() = default;

void CParentItem::GetAllParentsVector(std::vector<CParentItem*>*) {}

std::vector<CItem*>* CParentItem::GetItemArrayForItem(ItemType)
{
    // Null means the kind has no list here, so callers test it before iterating, as OpeningsBounds
    // does.
    return nullptr;
}

// These base versions refuse the item: it is neither stored nor deleted, so it stays the caller's,
// and the dirty rectangle is left unwritten.
CItem* CParentItem::AddLabel(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddFeature(CItem*, CAppData, RectF*, FeaturePlacement, bool) { return nullptr; }
CItem* CParentItem::AddLink(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddWall(CItem*, CAppData, RectF*, int, int) { return nullptr; }
CItem* CParentItem::AddPool(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddStructure(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddZone(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddPath(CItem*, CAppData, RectF*, int, int) { return nullptr; }
CItem* CParentItem::AddStream(CItem*, CAppData, RectF*, int, int) { return nullptr; }
CItem* CParentItem::AddStairs(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddDoorWin(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddWallTower(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddLightSource(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddRegion(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddContourRegion(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddLake(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddRiver(CItem*, CAppData, RectF*, int) { return nullptr; }
CItem* CParentItem::AddRoad(CItem*, CAppData, RectF*, int) { return nullptr; }
CItem* CParentItem::AddRailroad(CItem*, CAppData, RectF*, int) { return nullptr; }
CItem* CParentItem::AddTravelroute(CItem*, CAppData, RectF*, int) { return nullptr; }
CItem* CParentItem::AddBoundary(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddShape(CItem*, CAppData, RectF*) { return nullptr; }
CItem* CParentItem::AddLine(CItem*, CAppData, RectF*, int) { return nullptr; }

// Nothing is written through the pointers, so callers must initialise what they read afterwards.
// The record is passed by value, which needs its full type here; the header only forward-declares
// it.
bool CParentItem::SetFeatureProperties(CFeatureProperties, RectF*, bool*, std::vector<int>*)
{
    return false;
}

bool CParentItem::SetLabelProperties(CLabelProperties, RectF*, std::vector<int>*)
{
    return false;
}

bool CParentItem::SetLinkProperties(CLinkProperties, RectF*, bool*, std::vector<int>*)
{
    return false;
}
