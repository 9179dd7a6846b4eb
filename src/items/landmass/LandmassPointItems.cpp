// CLandmassItem: adding labels, light sources, wind roses, links and features, which a nested
// parent under them may take; features find their place in the drawing order.
#include <algorithm>

#include "items/annotation/FeatureItem.h"
#include "items/annotation/FeatureOrder.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LinkItem.h"
#include "items/core/DirtyRect.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The last nested parent (walking from the end) that accepts the kind, is visible and holds the
// anchor (or the second point when one is given).
CParentItem* FindTakingParent(CLandmassItem& landmass, ItemType kind, PointF anchor, const PointF* second,
                              const CAppData& data)
{
    std::vector<CParentItem*> parents;
    landmass.GetAllParentsVector(&parents);
    for (size_t n = parents.size(); n-- > 0;) {
        CParentItem* parent = parents[n];
        if (!parent->IsItemTypeChild(kind) || !parent->GetVisibility())
            continue;
        if (parent->ContainsPoint(anchor, data) || (second != nullptr && parent->ContainsPoint(*second, data)))
            return parent;
    }
    return nullptr;
}

// Whether the list holds a selected label of the id: the one that an edited copy stands for.
bool HoldsSelectedLabel(const std::vector<CItem*>* labels, int id)
{
    return labels != nullptr && std::any_of(labels->begin(), labels->end(), [id](CItem* child) {
               return child->IsSelected() && child->GetItemID() == id;
           });
}

} // namespace

CItem* CLandmassItem::AddPointKind(CItem* item, CAppData data, RectF* dirty, PointF anchor)
{
    (void)dirty;
    const ItemType kind = item->GetItemType();
    CItem* result = nullptr;
    if (CParentItem* parent = FindTakingParent(*this, kind, anchor, nullptr, appData)) {
        result = kind == ITEM_LIGHT_SOURCE ? parent->AddLightSource(item, data, dirty) : parent->AddLink(item, data, dirty);
        TouchChildBox(parent);
    } else {
        result = item->Clone();
        lists[kind].push_back(result);
    }
    PreRenderCombined(false, wxString(), result != nullptr ? result->GetBounds(false) : kEmpty, false);
    return result;
}

CItem* CLandmassItem::AddLightSource(CItem* item, CAppData data, RectF* dirty)
{
    if (item == nullptr)
        return nullptr;
    return AddPointKind(item, data, dirty, item->GetStartingPoint());
}

CItem* CLandmassItem::AddLink(CItem* item, CAppData data, RectF* dirty)
{
    if (item == nullptr)
        return nullptr;
    auto* link = dynamic_cast<CLinkItem*>(item);
    return AddPointKind(item, data, dirty, link != nullptr ? link->GetPosition() : item->GetStartingPoint());
}

CItem* CLandmassItem::AddWindrose(CItem* item, CAppData, RectF* dirty)
{
    if (item == nullptr)
        return nullptr;
    CItem* child = item->Clone();
    lists[ITEM_WINDROSE].push_back(child);
    const RectF rect = item->GetBounds(false);
    PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return child;
}

CItem* CLandmassItem::AddLabel(CItem* item, CAppData data, RectF* dirty)
{
    auto* label = dynamic_cast<CLabelItem*>(item);
    if (label == nullptr)
        return nullptr;
    const RectF bounds = label->GetBounds(false);
    const PointF anchor = label->GetLabelType() == LABEL_TYPE_PATH ? PointF(bounds.X, bounds.Y) : label->position;
    const PointF start = label->GetStartingPoint();
    // A label of the map edited in place goes back to the item that holds it, wherever its
    // anchor lies now: handed to a room drawn over it, it would be added there as a second label
    // while the one it was copied from stays open for editing.
    const bool edited = label->IsEditing() && label->IsValidRenderBitmap();
    const bool own = edited && HoldsSelectedLabel(&lists[ITEM_LABEL], label->GetItemID());
    CParentItem* holder = nullptr;
    if (edited && !own) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (CParentItem* candidate : parents)
            if (candidate != this && HoldsSelectedLabel(candidate->GetItemArrayForItem(ITEM_LABEL), label->GetItemID())) {
                holder = candidate;
                break;
            }
    }
    CParentItem* parent = holder;
    if (parent == nullptr && !own)
        parent = FindTakingParent(*this, ITEM_LABEL, anchor, label->IsEditing() ? nullptr : &start, appData);
    if (parent != nullptr) {
        // A holder draws its children, its lights' glow among them, within the box they all
        // reach: a label reaching past the holder's outline widens that box (or, edited shorter,
        // narrows it), and the holder shows more or less of its lights there. That box is drawn
        // again with the label.
        const RectF box = parent->GetBoundsWithDangle();
        CItem* result = parent->AddLabel(item, data, dirty);
        TouchChildBox(parent);
        PreRenderCombined(false, wxString(), kEmpty, false);
        const RectF reached = parent->GetBoundsWithDangle();
        if (dirty != nullptr && !reached.Equals(box))
            *dirty = UniteDirty(UniteDirty(UniteDirty(*dirty, label->GetRotatedBounds()), box), reached);
        return result;
    }
    for (CItem* child : lists[ITEM_LABEL]) {
        if (!child->IsSelected())
            continue;
        // The label edited in place takes the new content and keeps its object.
        auto* edited = static_cast<CLabelItem*>(child);
        *edited = *label;
        const RectF rect = edited->FinishEditing();
        if (dirty != nullptr)
            *dirty = rect;
        RemoveFromSelection(edited);
        PreRenderCombined(false, wxString(), rect, false);
        return nullptr;
    }
    auto* added = new CLabelItem();
    *added = *label;
    lists[ITEM_LABEL].push_back(added);
    added->SetSelected(false, PointF(0.0f, 0.0f), appData);
    if (dirty != nullptr)
        *dirty = kEmpty;
    PreRenderCombined(false, wxString(), kEmpty, false);
    return added;
}

CItem* CLandmassItem::AddFeature(CItem* item, CAppData data, RectF* dirty, FeaturePlacement placement, bool rerender)
{
    auto* feature = dynamic_cast<CFeatureItem*>(item);
    if (feature == nullptr)
        return nullptr;
    const FeatureType type = feature->GetFeatureType();
    PointF anchor = feature->GetStartingPoint();
    if (type == FEATURE_TYPE_COMBINED)
        anchor = feature->GetPosition();
    else if (type == FEATURE_TYPE_SINGLE)
        anchor = feature->FindCentroid(nullptr);
    if (CParentItem* parent = FindTakingParent(*this, ITEM_FEATURE, anchor, nullptr, appData)) {
        CItem* result = parent->AddFeature(item, data, dirty, placement, true);
        TouchChildBox(parent);
        const RectF rect = dirty != nullptr ? *dirty : kEmpty;
        if (rerender)
            PreRenderCombined(false, wxString(), rect, false);
        return result;
    }

    std::vector<CItem*>& features = lists[ITEM_FEATURE];
    auto* added = new CFeatureItem();
    *added = *feature;
    PlaceNewFeature(features, added, *feature, placement);

    // (art drawn past its box, from the box's corner, is composed and redrawn whole)
    RectF rect = UniteDirty(feature->GetRotatedBounds(), feature->GetDangle());
    if (type == FEATURE_TYPE_COMBINED)
        AddItemToSelection(added, PointF(0.0f, 0.0f), appData, false);
    if (type == FEATURE_TYPE_SINGLE) {
        const CAutoLabelOptions::Label& label = autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_FEATURE];
        if (label.show) {
            Bitmap scratch(1, 1, PixelFormat32bppARGB);
            Graphics graphics(&scratch);
            feature->DrawAutoLabel(&graphics, label.font.GetFace(), label.font.GetColor(), label.font.GetSize(),
                                   label.opacity, 1.0);
            feature->AddAutoLabelRect(&rect);
        }
    }
    if (feature->IsLightBlockingCapable())
        AddLightSourceUpdate(&rect);
    if (rerender)
        PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return added;
}
