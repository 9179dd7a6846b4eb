/*
 * Sets up, copies and destroys a corridor and passes requests for its children on to the child
 * lists. The corridor owns its paths through raw pointers, so both copy routes fill paths of their
 * own and the destructor frees them. Copying takes the base part first, then the widths, the parts
 * shared with other areas and the three perimeter caches. Clone goes through the assignment and so
 * follows the same steps.
 */
#include "items/dungeon/CorridorItem.h"

#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonSelectionRecords.h"

using namespace Gdiplus;

// The braces make a list of one width; parentheses would make m_size widths of zero. The record is
// declared before pathStartWidths, so its Size is already set when the list is built.
CCorridorItem::CCorridorItem()
    : children(true)
    , perimeterCache{new GraphicsPath(), new GraphicsPath(), new GraphicsPath()}
    , itemPath(new GraphicsPath())
    , pathStartWidths{properties.m_size}
{
    itemType = ITEM_CORRIDOR;
    pathType = PATH_KIND_OPEN;
    lightBlockingCapable = true;
    segmentEditable = false;
    startingPoint = PointF(-1.0f, -1.0f);
    toolSettings.PenType = PEN_LINE;
}

CCorridorItem::CCorridorItem(const CCorridorItem& source)
    : CParentItem(source)
    , children(true)
    , perimeterCache{new GraphicsPath(), new GraphicsPath(), new GraphicsPath()}
    , itemPath(new GraphicsPath())
    , pathStartWidths(source.pathStartWidths)
{
    itemType = ITEM_CORRIDOR;
    lightBlockingCapable = true;
    dungeonarea::CopyAreaParts(*this, source);
    for (int k = 0; k < 3; ++k)
        dungeonarea::CopyFigures(perimeterCache[k], source.perimeterCache[k]);
}

CCorridorItem& CCorridorItem::operator=(const CCorridorItem& source)
{
    if (this == &source)
        return *this;
    CParentItem::operator=(source);
    itemType = ITEM_CORRIDOR;
    lightBlockingCapable = true;
    pathStartWidths = source.pathStartWidths;
    dungeonarea::CopyAreaParts(*this, source);
    for (int k = 0; k < 3; ++k)
        dungeonarea::CopyFigures(perimeterCache[k], source.perimeterCache[k]);
    return *this;
}

CCorridorItem::~CCorridorItem()
{
    delete itemPath;
    for (GraphicsPath* cache : perimeterCache)
        delete cache;
    // The selection is emptied before the children it points to are destroyed.
    selectedChildren.clear();
    children.DestroyAll();
}

CDungeonSelectionRecords& CCorridorItem::SelectionRecords()
{
    if (!selectionRecords)
        selectionRecords = std::make_unique<CDungeonSelectionRecords>();
    return *selectionRecords;
}

CItem* CCorridorItem::Clone()
{
    auto* copy = new CCorridorItem();
    *copy = *this;
    return copy;
}

void CCorridorItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // Only the common part of the settings is assigned; what CCorridorToolSettings adds keeps its
    // values.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

void CCorridorItem::SetImageLists(CTileImageList* features, CTileImageList* textures)
{
    featureImageList = features;
    textureImageList = textures;
}

void CCorridorItem::GetAllChildrenVector(std::vector<CItem*>* out)
{
    children.AppendAll(out);
}

void CCorridorItem::GetAllParentsVector(std::vector<CParentItem*>* parents)
{
    children.AppendWalls(parents);
}

std::vector<CItem*>* CCorridorItem::GetItemArrayForItem(ItemType type)
{
    return children.ForKind(type);
}

void CCorridorItem::CopyChildren(std::vector<CItem*>* out)
{
    children.CopySelected(out);
}
