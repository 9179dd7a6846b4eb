/*
 * Sets up, copies and frees a room, and gives access to its child lists and settings. Each room
 * owns its outline, three perimeter paths and children, so both constructors allocate fresh paths
 * and copying fills them instead of sharing pointers. Clone relies on this by default-constructing
 * a room and then assigning to it.
 */
#include "items/dungeon/RoomItem.h"

#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonSelectionRecords.h"

using namespace Gdiplus;

CRoomItem::CRoomItem()
    : children(true)
    , perimeterCache{new GraphicsPath(), new GraphicsPath(), new GraphicsPath()}
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_CLOSED_AREA;
    pathType = PATH_KIND_CLOSED;
    lightBlockingCapable = true;
    segmentEditable = false;
    startingPoint = PointF(-1.0f, -1.0f);
    toolSettings.PenType = PEN_LINE;
}

CRoomItem::CRoomItem(const CRoomItem& source)
    : CParentItem(source)
    , children(true)
    , perimeterCache{new GraphicsPath(), new GraphicsPath(), new GraphicsPath()}
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_CLOSED_AREA;
    lightBlockingCapable = true;
    dungeonarea::CopyAreaParts(*this, source);
    for (int k = 0; k < 3; ++k)
        dungeonarea::CopyFigures(perimeterCache[k], source.perimeterCache[k]);
    boundsInputs = source.boundsInputs;
    // Copied together with the caches: GetPerimeterPath compares these inputs with the current
    // ones, and a mismatch would empty the copied paths and build them again.
    perimeterInputs = source.perimeterInputs;
}

CRoomItem& CRoomItem::operator=(const CRoomItem& source)
{
    // Assigning a room to itself would otherwise destroy the children it is about to copy.
    if (this == &source)
        return *this;
    CParentItem::operator=(source);
    itemType = ITEM_CLOSED_AREA;
    lightBlockingCapable = true;
    dungeonarea::CopyAreaParts(*this, source);
    for (int k = 0; k < 3; ++k)
        dungeonarea::CopyFigures(perimeterCache[k], source.perimeterCache[k]);
    boundsInputs = source.boundsInputs;
    perimeterInputs = source.perimeterInputs;
    return *this;
}

CRoomItem::~CRoomItem()
{
    delete itemPath;
    for (GraphicsPath* cache : perimeterCache)
        delete cache;
    // Emptied before the children are destroyed, so the selection never holds pointers to freed
    // items.
    selectedChildren.clear();
    children.DestroyAll();
}

CDungeonSelectionRecords& CRoomItem::SelectionRecords()
{
    if (!selectionRecords)
        selectionRecords = std::make_unique<CDungeonSelectionRecords>();
    return *selectionRecords;
}

CItem* CRoomItem::Clone()
{
    auto* copy = new CRoomItem();
    *copy = *this;
    return copy;
}

void CRoomItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // Runs while toolSettings still holds the old pen; the assignment after it replaces only the
    // CToolSettings part.
    CItem::SetToolSettings(settings);
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

void CRoomItem::SetImageLists(CTileImageList* features, CTileImageList* textures)
{
    featureImageList = features;
    textureImageList = textures;
}

void CRoomItem::GetAllChildrenVector(std::vector<CItem*>* out)
{
    children.AppendAll(out);
}

void CRoomItem::GetAllParentsVector(std::vector<CParentItem*>* parents)
{
    children.AppendWalls(parents);
}

std::vector<CItem*>* CRoomItem::GetItemArrayForItem(ItemType type)
{
    return children.ForKind(type);
}

void CRoomItem::CopyChildren(std::vector<CItem*>* out)
{
    children.CopySelected(out);
}
