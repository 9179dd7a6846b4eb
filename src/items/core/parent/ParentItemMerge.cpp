// CParentItem: merging another item's outline and children into this parent, combining the
// selected features into one combined feature and splitting combined features again, and
// pointing features at new artwork.
#include <algorithm>
#include <set>

#include "archive/AppServices.h"
#include "geometry/Angles.h"
#include "items/core/DirtyRect.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// A feature item made for the user to handle as one box: no segment editing, a box item, the
// four corner scale handles only.
void MakeBoxFeature(CFeatureItem& feature, FeatureType type)
{
    feature.SetFeatureType(type);
    feature.segmentEditable = false;
    feature.pathType = PATH_KIND_POINT;
    feature.boundingBox.SetCornerHandlesOnly(true);
}

CFeatureItem* AsFeature(CItem* item)
{
    // A null item and an item of another kind both give null, so callers can pass a list entry
    // unchecked and test only the result.
    if (item == nullptr || item->GetItemType() != ITEM_FEATURE)
        return nullptr;
    return dynamic_cast<CFeatureItem*>(item);
}

bool IsCombinedFeature(CItem* item)
{
    CFeatureItem* feature = AsFeature(item);
    return feature != nullptr && feature->GetFeatureType() == FEATURE_TYPE_COMBINED;
}

} // namespace

// The outlines are joined first by the base class, and children follow only when that succeeded
// and the operation is not a difference, since cutting one shape out of another brings none of its
// content along. The children are cloned, so the second item keeps its own and this parent owns
// the copies. A second item that is not a parent gives its outline only.
bool CParentItem::Merge(CItem* second, BooleanPathOperation operation, wxProgressDialog* progress)
{
    const bool merged = CItem::Merge(second, operation, progress);
    auto* other = dynamic_cast<CParentItem*>(second);
    if (merged && operation != BooleanPathDifference && other != nullptr) {
        // The loop walks the enumeration by number, so it relies on the child kinds lying between
        // ITEM_REGION and ITEM_LINK.
        for (int kind = ITEM_REGION; kind <= ITEM_LINK; ++kind) {
            std::vector<CItem*>* source = other->GetItemArrayForItem(static_cast<ItemType>(kind));
            if (source == nullptr)
                continue;
            // A kind this parent has no list for takes no copies (they would have no owner).
            std::vector<CItem*>* target = GetItemArrayForItem(static_cast<ItemType>(kind));
            if (target == nullptr)
                continue;
            // The count is taken first: merging an item with itself must not copy the copies.
            const std::vector<CItem*> originals = *source;
            // When both items are the same, source and target are one vector, and push_back would
            // invalidate an iteration over it. Walking the separate list turns 3 children into 6
            // and then stops.
            for (CItem* child : originals) {
                CItem* copy = child != nullptr ? child->Clone() : nullptr;
                if (copy == nullptr)
                    continue;
                // The other item may be destroyed next (a merge of selected items does so): the
                // copy's selection must name its own children only.
                RebuildCopiedSelection(copy);
                target->push_back(copy);
            }
        }
    }
    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return merged;
}

// Rebuilds the selection lists of a cloned subtree from the flags of its own children. An item
// that is not a parent has no list, which ends the recursion. The rebuilt list follows the order
// of GetAllChildrenVector, not the order in which the children were picked.
void CParentItem::RebuildCopiedSelection(CItem* copy)
{
    auto* parent = dynamic_cast<CParentItem*>(copy);
    if (parent == nullptr)
        return;
    parent->selectedChildren.clear();
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        // The child's own list is rebuilt before it is tested below. Tested earlier, it could
        // still count entries carried over from the source.
        RebuildCopiedSelection(child);
        auto* nested = dynamic_cast<CParentItem*>(child);
        const bool holdsSelection = nested != nullptr && !nested->selectedChildren.empty();
        if (child->IsSelected() || holdsSelection)
            parent->selectedChildren.push_back(child);
    }
}

// Gathers the selected features of one parent into a single combined feature, which is returned by
// value and not added to any list here: placing it is up to the caller. The first selected entry
// decides where the work happens, in a nested parent or in this one. With nothing to combine, the
// result is an empty combined feature and no child is touched.
CFeatureItem CParentItem::CombineFeatures()
{
    CFeatureItem result;
    MakeBoxFeature(result, FEATURE_TYPE_COMBINED);
    if (selectedChildren.empty())
        return result;

    CItem* first = selectedChildren.front();
    if (first->IsChildSelected()) {
        if (auto* nested = dynamic_cast<CParentItem*>(first))
            return nested->CombineFeatures();
        return result;
    }
    if (first->GetItemType() != ITEM_FEATURE)
        return result;
    std::vector<CItem*>* features = GetItemArrayForItem(ITEM_FEATURE);
    if (features == nullptr)
        return result;

    // Single and combined features take part; features along a path or filling an area are left
    // where they are (nothing in a combined set could hold them, so deleting them would lose them).
    std::set<CItem*> combined;
    RectF area = kEmptyRect;
    // Walking the feature list instead of the selection gives the parts the drawing order of the
    // originals, whatever order they were picked in.
    for (CItem* item : *features) {
        CFeatureItem* feature = AsFeature(item);
        if (feature == nullptr || !feature->IsSelected())
            continue;
        if (feature->GetFeatureType() == FEATURE_TYPE_COMBINED) {
            std::vector<PointF>* points = nullptr;
            std::vector<double>* angles = nullptr;
            std::vector<CFeatureProperties>* records = nullptr;
            feature->GetCombinedArrays(&points, &angles, &records);
            const size_t count = std::min({points->size(), angles->size(), records->size()});
            // The parts of an already combined feature are added one by one, so the result stays
            // flat: a set of 3 and a single feature give 4 parts, not a set within a set.
            for (size_t i = 0; i < count; ++i)
                result.AddToCombined((*points)[i], (*angles)[i], &(*records)[i]);
        } else if (feature->GetFeatureType() == FEATURE_TYPE_SINGLE) {
            result.AddToCombined(feature->GetPosition(), feature->GetRotationAngle(), feature->GetProperties());
        } else {
            continue;
        }
        AddDirtyRect(area, feature->GetRotatedBounds());
        combined.insert(item);
    }
    if (combined.empty())
        return result;

    // The box can be set only now, when the rotated bounds of all the parts have been gathered.
    result.SetPosition(PointF(area.X, area.Y), false);
    result.SetSize(PointF(area.Width, area.Height));

    CAppServices& services = AppServices();
    // Without a main frame the combined feature is still returned, but the originals stay in the
    // list and in the selection.
    if (!services.HasMainFrame())
        return result;

    CLayersItem parentage;
    // The parentage is read while first still exists, because the loop below may delete it.
    services.GetChildParentage(first, &parentage);
    auto* entries = new std::vector<CLayersItem>();
    // Going from the end keeps each recorded position valid when the entries are applied in order.
    // With features 1 and 3 taken out, the entries are 3, then 1; neither erase shifts a position
    // still to be visited.
    for (int i = static_cast<int>(features->size()) - 1; i >= 0; --i) {
        CItem* item = (*features)[static_cast<size_t>(i)];
        if (combined.count(item) == 0)
            continue;
        item->ClearOffScreenBitmaps();
        // The selection holds plain pointers, so the item leaves it before being deleted;
        // otherwise the list would keep a dangling entry.
        selectedChildren.remove(item);
        delete item;
        features->erase(features->begin() + i);
        CLayersItem entry;
        entry.SetLandmassPosition(parentage.GetLandmassPosition());
        entry.SetParentPosition(parentage.GetParentPosition());
        entry.SetSecondParentPosition(parentage.GetSecondParentPosition());
        entry.SetParentItemType(parentage.GetParentItemType());
        entry.SetSecondParentItemType(parentage.GetSecondParentItemType());
        entry.SetItemPosition(i);
        entry.SetItemType(ITEM_FEATURE);
        entries->push_back(entry);
    }
    services.PostLayersDeleteMultipleItems(entries);
    return result;
}

// Turns the parts of combined features back into single features, returned by value for the caller
// to place. The parent that held them is written through the argument, which is passed down
// unchanged to a nested parent. It is left untouched when nothing is split, so the caller should
// initialise it.
std::vector<CFeatureItem> CParentItem::UncombineFeatures(CParentItem** parent)
{
    std::vector<CFeatureItem> result;
    CAppServices& services = AppServices();
    if (!services.HasMainFrame())
        return result;

    CItem* first = selectedChildren.empty() ? nullptr : selectedChildren.front();
    if (first != nullptr && IsCombinedFeature(first)) {
        CItem* firstSplit = nullptr;
        // The walk is bounded by the list: a child listed twice must not make it go round.
        size_t steps = 0;
        for (CItem* child = GetFirstSelectedChild(); child != nullptr && steps < selectedChildren.size();
             child = GetNextSelectedChild(child), ++steps) {
            CFeatureItem* combined = AsFeature(child);
            if (combined == nullptr || combined->GetFeatureType() != FEATURE_TYPE_COMBINED)
                continue;
            if (parent != nullptr)
                *parent = this;
            if (firstSplit == nullptr)
                firstSplit = child;
            // The three lists come from files: only entries present in all of them are read.
            std::vector<PointF>* points = nullptr;
            std::vector<double>* angles = nullptr;
            std::vector<CFeatureProperties>* records = nullptr;
            combined->GetCombinedArrays(&points, &angles, &records);
            const size_t count = std::min({points->size(), angles->size(), records->size()});
            for (size_t i = 0; i < count; ++i) {
                CFeatureItem single;
                MakeBoxFeature(single, FEATURE_TYPE_SINGLE);
                single.SetImageList(featureImageList);
                // The angle is set before the bounding box, which takes it as an argument.
                single.rotationAngle = NormalizeAngle((*angles)[i]);
                single.boundingBox.Set(single.GetBounds(true), single.GetTightBounds(true), single.rotationAngle,
                                       single.FindCentroid(nullptr), single.GetPenWidth());
                CFeatureProperties record((*records)[i]);
                single.SetProperties(&record);
                single.SetPosition((*points)[i], false);
                result.push_back(single);
            }
        }
        CLayersItem parentage;
        // Asked before the deletion below, while firstSplit still points to a live child.
        if (firstSplit != nullptr)
            services.GetChildParentage(firstSplit, &parentage);
        auto* entries = new std::vector<CLayersItem>();
        DeleteSelectedChildren(parentage, entries);
        services.PostLayersDeleteMultipleItems(entries);
    } else if (first != nullptr && first->IsChildSelected()) {
        if (auto* nested = dynamic_cast<CParentItem*>(first))
            result = nested->UncombineFeatures(parent);
    }
    // Each level the call went down through clears its own list, so no parent goes on listing a
    // nested parent whose selection is gone.
    ClearSelectionList();
    return result;
}

// Only this parent's own feature list is searched, without going down into nested parents.
// Combined features are passed over. The ids of changed features are appended to the given list,
// which is not cleared first.
RectF CParentItem::RelinkFeatures(CFeatureListEntry oldEntry, CFeatureListEntry newEntry, std::vector<int>* ids)
{
    RectF dirty = kEmptyRect;
    std::vector<CItem*>* features = GetItemArrayForItem(ITEM_FEATURE);
    if (features == nullptr || features->empty())
        return dirty;
    bool relinked = false;
    for (CItem* item : *features) {
        CFeatureItem* feature = AsFeature(item);
        if (feature == nullptr || feature->GetFeatureType() == FEATURE_TYPE_COMBINED)
            continue;
        auto* own = dynamic_cast<CFeatureProperties*>(feature->GetProperties());
        if (own == nullptr)
            continue;
        // The change is made on a copy and handed back through SetProperties, not written into the
        // feature's record directly.
        CFeatureProperties record(*own);
        if (record.m_image != oldEntry)
            continue;
        // The bounds are taken before the new artwork is set, because the old picture has to be
        // erased where it stood and the new one may have another size.
        AddDirtyRect(dirty, feature->GetRotatedBounds());
        record.m_image = newEntry;
        feature->SetProperties(&record);
        if (ids != nullptr)
            ids->push_back(feature->GetItemID());
        relinked = true;
        if (!IsEmptyRect(dirty))
            AddDirtyRect(dirty, feature->GetRotatedBounds());
    }
    // One redraw after the loop covers all the changed features, and none is made when no feature
    // used the old entry.
    if (relinked)
        PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}
