// CLandmassItem: construction, copies, the child lists and the small accessors.
#include "items/landmass/LandmassItem.h"
#include "items/landmass/ChildBoxes.h"
#include "items/landmass/SelectedRecords.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

// The order in which every direct child is listed. Legends come last, as they are drawn over
// everything else: the topmost child under a click, the layers tree, the view's walks up to an
// item's parent and every operation on all children reach them as they reach rooms.
constexpr ItemType kAllChildrenOrder[] = {
    ITEM_LIGHT_SOURCE, ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_PLOT,  ITEM_WATER,    ITEM_RIVER,
    ITEM_ZONE,         ITEM_STREAM, ITEM_PATH,           ITEM_CAVE,  ITEM_CORRIDOR, ITEM_CLOSED_AREA,
    ITEM_POOL,         ITEM_STRUCTURE, ITEM_STAIRS,      ITEM_WALL,  ITEM_ROAD,     ITEM_RAILROAD,
    ITEM_TRAVEL_ROUTE, ITEM_BUILDING, ITEM_CITY_WALL,    ITEM_BRIDGE, ITEM_BOUNDARY, ITEM_SHAPE,
    ITEM_LINE,         ITEM_FEATURE, ITEM_LABEL,         ITEM_LINK,  ITEM_WINDROSE, ITEM_LEGEND};

// Each kind listed here must be a class derived from CParentItem, because GetAllParentsVector
// casts without a check. The hit tests walk the result backwards, so legends are tried first and
// caves last.
constexpr ItemType kParentOrder[] = {ITEM_CAVE, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_WALL, ITEM_CITY_WALL,
                                     ITEM_LEGEND};

constexpr size_t kReserve = 300;
// These are starting capacities, not limits; a list grows past them as usual.
constexpr size_t kFeatureReserve = 3000;

size_t ReserveOf(int kind)
{
    return kind == ITEM_FEATURE ? kFeatureReserve : kReserve;
}

// Marks a point not yet placed; GetNumberPoints compares with the same -1 values.
const PointF kUnset(-1.0f, -1.0f);

} // namespace

// The test leans on the order of the enum: a kind inserted between ITEM_REGION and ITEM_LINK is
// given a list at once. It must also be entered in kAllChildrenOrder, or GetAllChildrenVector and
// ChildrenAre pass over its children.
bool CLandmassItem::HoldsKind(ItemType type)
{
    return type >= ITEM_REGION && type <= ITEM_LINK && type != ITEM_DOOR_WINDOW && type != ITEM_WALL_TOWER &&
           type != ITEM_GUIDELINE;
}

CLandmassItem::CLandmassItem()
    : outline(new GraphicsPath(FillModeAlternate))
    , baseLandmass(false)
    , baseSize(0, 0)
    , shorelineVisible(true)
    , mergedRecords(std::make_unique<CSelectedRecords>())
{
    itemType = ITEM_LANDMASS;
    pathType = PATH_KIND_CLOSED;
    segmentEditable = true;
    selected = false;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
    secondRenderBitmap = nullptr;
    for (int k = 0; k < kKindCount; ++k)
        if (HoldsKind(static_cast<ItemType>(k)))
            lists[k].reserve(ReserveOf(k));
}

// The default constructor runs first because the assignment deletes the existing outline and
// writes into the existing mergedRecords; both must be there.
CLandmassItem::CLandmassItem(const CLandmassItem& other)
    : CLandmassItem()
{
    *this = other;
}

CLandmassItem& CLandmassItem::operator=(const CLandmassItem& other)
{
    // Without this test a self-assignment would delete the outline and then clone the deleted
    // path.
    if (this == &other)
        return *this;
    InvalidateChildBoxes();
    CItem::operator=(other);
    itemType = ITEM_LANDMASS;
    selectedTickCount = other.selectedTickCount;
    selected = other.selected;
    startingPoint = other.startingPoint;
    properties = other.properties;
    toolSettings.PenType = other.toolSettings.PenType;
    baseLandmass = other.baseLandmass;
    baseSize = other.baseSize;
    autoLabelOptions = other.autoLabelOptions;
    *mergedRecords = *other.mergedRecords;
    featureImageList = other.featureImageList;
    textureImageList = other.textureImageList;
    // These are addresses of bitmap slots, not bitmaps: the copy shares the other landmass's slots
    // until AssignRenderBitmap gives it its own.
    renderBitmap = other.renderBitmap;
    secondRenderBitmap = other.secondRenderBitmap;
    for (int k = 0; k < kKindCount; ++k)
        if (HoldsKind(static_cast<ItemType>(k)))
            CopyChildArray(&lists[k], &other.lists[k], static_cast<int>(ReserveOf(k)));
    delete outline;
    outline = other.outline->Clone();
    previewPoint = kUnset;
    // The old entries point at children the list copy has replaced, so they are dropped, and the
    // selection is updated only once the new lists are in place.
    selectedChildren.clear();
    UpdateSelectionList();
    return *this;
}

CLandmassItem::~CLandmassItem()
{
    delete outline;
    for (std::vector<CItem*>& list : lists)
        DeleteChildrenArray(&list);
}

// The pointer leads to the live list, so changes through it change the landmass. Callers must be
// ready for null when the kind has no list.
std::vector<CItem*>* CLandmassItem::GetItemArrayForItem(ItemType type)
{
    if (!HoldsKind(type))
        return nullptr;
    return &lists[type];
}

void CLandmassItem::GetAllChildrenVector(std::vector<CItem*>* children)
{
    if (children == nullptr)
        return;
    // sized once: grown list by list, a big map's vector was copied over again a few times
    // (still doubling where the caller gathers several parents' children into it)
    std::size_t count = children->size();
    for (ItemType kind : kAllChildrenOrder)
        count += lists[kind].size();
    // Reserving at least double keeps repeated calls on one vector from reallocating each time:
    // with capacity 400 and 500 needed, 800 is reserved. A vector with no capacity gets exactly
    // the count.
    if (children->capacity() < count)
        children->reserve(std::max(count, 2 * children->capacity()));
    for (ItemType kind : kAllChildrenOrder)
        children->insert(children->end(), lists[kind].begin(), lists[kind].end());
}

bool CLandmassItem::ChildrenAre(const std::vector<CItem*>& children)
{
    size_t at = 0;
    for (ItemType kind : kAllChildrenOrder) {
        const std::vector<CItem*>& list = lists[kind];
        // The size test comes first so that std::equal cannot read past the end of children; it
        // also keeps at no greater than children.size(), so the unsigned subtraction cannot wrap.
        if (list.size() > children.size() - at ||
            !std::equal(list.begin(), list.end(), children.begin() + static_cast<std::ptrdiff_t>(at)))
            return false;
        at += list.size();
    }
    // Entries left over mean a difference: lists of 2 and 3 children against a vector of 6 stop at
    // 5 and give false.
    return at == children.size();
}

void CLandmassItem::GetAllParentsVector(std::vector<CParentItem*>* parents)
{
    if (parents == nullptr)
        return;
    for (ItemType kind : kParentOrder)
        for (CItem* child : lists[kind])
            parents->push_back(static_cast<CParentItem*>(child));
}

std::vector<CItem*>* CLandmassItem::GetItemArray(CItem* item, ItemType type)
{
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    // Membership is tested by address over all kinds, without reading the item. The type is not
    // checked against the item's own: a direct child river asked for with ITEM_LABEL yields the
    // label list.
    if (std::find(all.begin(), all.end(), item) == all.end())
        return nullptr;
    return GetItemArrayForItem(type);
}

int CLandmassItem::AssignRenderBitmap(Bitmap** combinedSlot, Bitmap** renderSlot)
{
    secondRenderBitmap = combinedSlot;
    renderBitmap = renderSlot;
    // Each call replaces the id, so an id noted earlier no longer finds this landmass.
    itemID = GetNewUniqueID();
    return itemID;
}

// The slot for the own picture is left as it was; only the combined one is set.
int CLandmassItem::AssignRenderBitmap(Bitmap** combinedSlot, wxSize size)
{
    secondRenderBitmap = combinedSlot;
    baseLandmass = true;
    baseSize = size;
    itemID = GetNewUniqueID();
    return itemID;
}

void CLandmassItem::SetImageLists(CTileImageList* features, CTileImageList* textures)
{
    featureImageList = features;
    textureImageList = textures;
}

void CLandmassItem::SetBothItemPaths(GraphicsPath* path, GraphicsPath* click)
{
    CItem::SetBothItemPaths(path, click);
    PreRenderCombined(false, wxString(), RectF(), false);
}

int CLandmassItem::GetNumberPoints()
{
    const int n = outline->GetPointCount();
    if (n > 0)
        return n;
    // A coastline with only its first click has an empty path, yet counts as one point: a start at
    // (120, 80) gives 1, an unset start gives 0.
    return (startingPoint.X != -1.0f && startingPoint.Y != -1.0f) ? 1 : 0;
}

double CLandmassItem::GetPenWidth()
{
    return static_cast<double>(properties.m_outline.GetSize());
}

// The paths are emptied in place, so pointers got from GetItemPath stay valid. The id, the
// properties and baseSize are kept.
void CLandmassItem::Reset()
{
    startingPoint = kUnset;
    outline->Reset();
    clickPath->Reset();
    baseLandmass = false;
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
    secondRenderBitmap = nullptr;
}

void CLandmassItem::CreateLandmass(CTileImageList* features, CTileImageList* textures, Bitmap** combinedSlot,
                                   wxSize size)
{
    featureImageList = features;
    textureImageList = textures;
    secondRenderBitmap = combinedSlot;
    // The base landmass paints nothing of itself, so it has no slot for an own picture.
    renderBitmap = nullptr;
    itemID = GetNewUniqueID();
    // The flag and the size must be set before the box is recomputed, since the bounds of a base
    // landmass come from its canvas and not from its empty outline.
    baseLandmass = true;
    baseSize = size;
    cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
    RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
    PreRenderCombined(false, wxString(), RectF(), false);
}
