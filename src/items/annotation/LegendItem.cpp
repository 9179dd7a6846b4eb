// CLegendItem: the sample vectors, copies and storage.
#include "items/annotation/LegendItem.h"

#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LegendSelectionRecords.h"
#include "items/core/ItemRecord.h"
#include "items/landmass/ChildListStorage.h"

using namespace Gdiplus;

// The three orders hold the same twelve kinds, and GetItemArrayForItem has a vector for each,
// which is why loops over them use its result without a null check.
const ItemType CLegendItem::kDrawOrder[12] = {
    ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_WATER, ITEM_RIVER, ITEM_ROAD,    ITEM_RAILROAD,
    ITEM_TRAVEL_ROUTE, ITEM_BOUNDARY, ITEM_SHAPE, ITEM_LINE,  ITEM_FEATURE, ITEM_LABEL};
// Loading walks this order just as storing does, so rearranging it would read stored legends into
// the wrong vectors.
const ItemType CLegendItem::kStoreOrder[12] = {
    ITEM_REGION,   ITEM_CONTOUR_REGION, ITEM_WATER,        ITEM_RIVER, ITEM_BOUNDARY, ITEM_ROAD,
    ITEM_RAILROAD, ITEM_TRAVEL_ROUTE,   ITEM_LABEL,        ITEM_FEATURE, ITEM_SHAPE,  ITEM_LINE};
const ItemType CLegendItem::kDeleteOrder[12] = {
    ITEM_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER,          ITEM_ROAD,  ITEM_TRAVEL_ROUTE,
    ITEM_SHAPE,  ITEM_RAILROAD, ITEM_LINE,  ITEM_CONTOUR_REGION, ITEM_LABEL, ITEM_FEATURE};

namespace {

constexpr int kRoom = 300;
constexpr int kFeatureRoom = 3000;

// In the constructor this is only reserved capacity, not a limit: a vector can still grow past it.
int RoomOf(ItemType type)
{
    return type == ITEM_FEATURE ? kFeatureRoom : kRoom;
}

} // namespace

CLegendItem::CLegendItem()
    : selectionRecords(std::make_unique<CLegendSelectionRecords>()), boxPath(new GraphicsPath())
{
    itemType = ITEM_LEGEND;
    pathType = PATH_KIND_CLOSED;
    lightBlockingCapable = false;
    segmentEditable = false;
    startingPoint = PointF(-1.0f, -1.0f);
    renderBitmap = nullptr;
    secondRenderBitmap = nullptr;
    toolSettings.PenType = PEN_LINE;
    // The range also spans kinds the legend does not hold. Those give a null vector and are
    // skipped.
    for (int kind = 14; kind <= 34; ++kind)
        if (std::vector<CItem*>* samples = GetItemArrayForItem(static_cast<ItemType>(kind)))
            samples->reserve(static_cast<size_t>(RoomOf(static_cast<ItemType>(kind))));
}

CLegendItem::CLegendItem(const CLegendItem& source)
    : CParentItem(source), selectionRecords(std::make_unique<CLegendSelectionRecords>()),
      boxPath(new GraphicsPath())
{
    // CopyFrom writes through selectionRecords and boxPath, so both must be created before it
    // runs.
    CopyFrom(source);
}

CLegendItem& CLegendItem::operator=(const CLegendItem& source)
{
    // Without this check, assigning a legend to itself would reset boxPath and then add the
    // emptied path to itself.
    if (this == &source)
        return *this;
    CParentItem::operator=(source);
    CopyFrom(source);
    return *this;
}

void CLegendItem::CopyFrom(const CLegendItem& source)
{
    itemType = ITEM_LEGEND;
    lightBlockingCapable = false;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    properties = source.properties;
    *selectionRecords = *source.selectionRecords;
    // The render target and the image lists are shared with the source, not duplicated; the
    // samples and the box path are copied.
    secondRenderBitmap = source.secondRenderBitmap;
    textureImageList = source.textureImageList;
    featureImageList = source.featureImageList;
    // The const_cast is there only because GetItemArrayForItem is not const.
    for (ItemType kind : kDrawOrder)
        CopyChildArray(GetItemArrayForItem(kind), const_cast<CLegendItem&>(source).GetItemArrayForItem(kind),
                       RoomOf(kind));
    // AddPath appends, so an assignment to a legend that already has a box must empty the old path
    // first.
    boxPath->Reset();
    boxPath->AddPath(source.boxPath, false);
    // The copy's selection names its own samples, never the source's.
    RebuildCopiedSelection(this);
}

CLegendItem::~CLegendItem()
{
    delete boxPath;
    DeleteAllSamples();
}

void CLegendItem::DeleteAllSamples()
{
    for (ItemType kind : kDrawOrder) {
        std::vector<CItem*>* samples = GetItemArrayForItem(kind);
        DeleteChildrenArray(samples);
        // The vectors and the selection are emptied as well, because their pointers refer to
        // samples that have just been destroyed.
        samples->clear();
    }
    selectedChildren.clear();
}

void CLegendItem::DestroySample(CItem* sample)
{
    // The selection entry must go while the pointer is still valid. The caller takes the sample
    // out of its vector, as this method does not touch the vectors.
    RemoveFromSelection(sample);
    sample->ClearOffScreenBitmaps();
    delete sample;
}

CItem* CLegendItem::Clone()
{
    // The caller owns the returned copy.
    auto* copy = new CLegendItem();
    *copy = *this;
    return copy;
}

std::vector<CItem*>* CLegendItem::GetItemArrayForItem(ItemType type)
{
    // This is the one place that ties a kind to its vector. A new kind needs a case here and an
    // entry in all three order arrays, or it would be missed when drawing, storing or deleting.
    switch (type) {
    case ITEM_REGION: return &regionSamples;
    case ITEM_CONTOUR_REGION: return &contourRegionSamples;
    case ITEM_WATER: return &waterSamples;
    case ITEM_RIVER: return &riverSamples;
    case ITEM_ROAD: return &roadSamples;
    case ITEM_TRAVEL_ROUTE: return &travelRouteSamples;
    case ITEM_RAILROAD: return &railroadSamples;
    case ITEM_BOUNDARY: return &boundarySamples;
    case ITEM_SHAPE: return &shapeSamples;
    case ITEM_LINE: return &lineSamples;
    case ITEM_FEATURE: return &featureSamples;
    case ITEM_LABEL: return &labelSamples;
    default: return nullptr;
    }
}

void CLegendItem::GetAllChildrenVector(std::vector<CItem*>* children)
{
    if (children == nullptr)
        return;
    // Only pointers are appended; the legend still owns the samples.
    for (ItemType kind : kDrawOrder) {
        const std::vector<CItem*>& samples = *GetItemArrayForItem(kind);
        children->insert(children->end(), samples.begin(), samples.end());
    }
}

void CLegendItem::CopyChildren(std::vector<CItem*>* out)
{
    if (out == nullptr)
        return;
    for (ItemType kind : kDrawOrder)
        for (CItem* sample : *GetItemArrayForItem(kind))
            if (sample->IsSelected())
                out->push_back(sample->Clone());
}

void CLegendItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    // The same code stores and loads, so the order of these calls is the stored layout.
    ar.StartObjectGroup(ITEM_LEGEND);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeOwnedPath(ar, &boxPath);
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    for (ItemType kind : kStoreOrder) {
        // When loading, data that ends early is accepted: if nothing follows the labels, features,
        // shapes and lines are not read, and the group is still closed below.
        if (!ar.IsStoring() && !ar.HoldsMore())
            break;
        // Image lists are not stored with the samples but handed over from the legend: the feature
        // list to features, the texture list to the rest, and none to travel routes, labels and
        // lines.
        const auto prepare = [this, kind](CItem* sample) {
            switch (kind) {
            case ITEM_FEATURE:
                if (auto* feature = dynamic_cast<CFeatureItem*>(sample))
                    feature->SetImageList(featureImageList);
                break;
            case ITEM_TRAVEL_ROUTE:
            case ITEM_LABEL:
            case ITEM_LINE:
                break;
            default:
                sample->SetTextureImageList(textureImageList);
                break;
            }
        };
        
        // The second callback lets the list code discard a sample through DestroySample, so its
        // selection entry and bitmaps go with it.
        SerializeChildList(ar, *GetItemArrayForItem(kind), kind, fileVersionMajor, fileVersionMinor, identity,
                           prepare, [this](CItem* sample) { DestroySample(sample); });
    }
    // The box is refreshed only after loading, when the path and the record have just been read.
    if (!ar.IsStoring())
        RefreshBox();
    ar.EndObjectGroup();
}
