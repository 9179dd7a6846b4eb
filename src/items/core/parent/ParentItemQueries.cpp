// CParentItem: what is selected under a parent (walking selectedChildren and descending into the
// listed nested parents that hold the selection), and the automatic drawing order of selected
// features.
#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "items/core/DirtyRect.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ParentItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The listed child as a parent that holds the selection one level down, or none.
CParentItem* HolderOfSelection(CItem* child)
{
    if (child == nullptr || !child->IsChildSelected())
        return nullptr;
    return dynamic_cast<CParentItem*>(child);
}

bool IsKnownItemType(ItemType type)
{
    return type >= ITEM_NONE && type <= ITEM_PARTITION;
}

bool IsKnownFeatureType(FeatureType type)
{
    return type >= FEATURE_TYPE_SINGLE && type <= FEATURE_TYPE_COMBINED;
}

// The type of a feature child; a single image for a child that is not a feature item.
FeatureType FeatureTypeOf(CItem* child)
{
    const auto* feature = dynamic_cast<CFeatureItem*>(child);
    return feature != nullptr ? feature->GetFeatureType() : FEATURE_TYPE_SINGLE;
}

// The type of a label child; a point label for a child that is not a label item.
LabelType LabelTypeOf(CItem* child)
{
    const auto* label = dynamic_cast<CLabelItem*>(child);
    return label != nullptr ? label->GetLabelType() : LABEL_TYPE_POINT;
}

// Whether every selected child of the kind, at any depth below the parent, passes the test (true
// without such children); the walk stops at the first that fails.
template <class Test>
bool EverySelectedOfKind(CParentItem* parent, ItemType kind, const Test& passes)
{
    for (CItem* child : parent->selectedChildren) {
        if (child == nullptr)
            continue;
        if (CParentItem* holder = HolderOfSelection(child)) {
            if (!EverySelectedOfKind(holder, kind, passes))
                return false;
        } else if (child->GetItemType() == kind && !passes(child)) {
            return false;
        }
    }
    return true;
}

} // namespace

CItem* CParentItem::GetFirstSelectedChild()
{
    if (selectedChildren.empty())
        return nullptr;
    CItem* child = selectedChildren.front();
    if (child != nullptr && child->IsChildSelected())
        return child->GetFirstSelectedChild();
    return child;
}

CItem* CParentItem::GetLastSelectedChild()
{
    if (selectedChildren.empty())
        return nullptr;
    CItem* child = selectedChildren.back();
    if (child != nullptr && child->IsChildSelected())
        return child->GetLastSelectedChild();
    return child;
}

CItem* CParentItem::GetNextSelectedChild(CItem* current)
{
    if (selectedChildren.empty())
        return nullptr;
    if (selectedChildren.size() == 1) {
        CItem* only = selectedChildren.front();
        if (only != nullptr && only->IsChildSelected())
            return only->GetNextSelectedChild(current);
        return nullptr;
    }
    auto it = std::find(selectedChildren.begin(), selectedChildren.end(), current);
    if (it == selectedChildren.end())
        return nullptr;
    ++it;
    return it == selectedChildren.end() ? nullptr : *it;
}

void CParentItem::GetSelectedChildrenWalk(std::vector<CItem*>& out)
{
    out.clear();
    CItem* const first = GetFirstSelectedChild();
    if (first == nullptr)
        return;
    if (selectedChildren.size() == 1) {
        // the only entry is a nested parent holding the selection: its own walk
        CItem* only = selectedChildren.front();
        if (auto* holder = dynamic_cast<CParentItem*>(only); holder != nullptr && only->IsChildSelected()) {
            holder->GetSelectedChildrenWalk(out);
            return;
        }
        if (only != nullptr && only->IsChildSelected()) {
            for (CItem* child = first; child != nullptr; child = GetNextSelectedChild(child))
                out.push_back(child);
            return;
        }
        out.push_back(first);
        return;
    }
    out.push_back(first);
    // The next one follows the first place of the current one in the list; the first one found
    // below a listed parent is looked for once. A place already passed would make the walk go
    // round for ever: it ends there.
    auto at = std::find(selectedChildren.begin(), selectedChildren.end(), first);
    std::unordered_set<CItem*> passed;
    for (auto it = selectedChildren.begin(); it != at; ++it)
        passed.insert(*it);
    while (at != selectedChildren.end()) {
        passed.insert(*at);
        ++at;
        if (at == selectedChildren.end() || *at == nullptr || passed.count(*at) != 0)
            return;
        out.push_back(*at);
    }
}

bool CParentItem::IsMultiSelection()
{
    if (selectedChildren.size() > 1)
        return true;
    if (selectedChildren.size() == 1 && selectedChildren.front() != nullptr)
        return selectedChildren.front()->IsMultiSelection();
    return false;
}

bool CParentItem::IsMultitypeSelection()
{
    if (selectedChildren.empty())
        return false;
    const CItem* first = selectedChildren.front();
    for (CItem* child : selectedChildren) {
        if (child == nullptr)
            continue;
        if (child->IsChildSelected())
            return child->IsMultitypeSelection();
        if (first != nullptr && child->GetItemType() != first->GetItemType())
            return true;
    }
    return false;
}

void CParentItem::GetMultiSelectionTypes(bool* flags)
{
    if (flags == nullptr)
        return;
    for (CItem* child : selectedChildren) {
        if (child == nullptr)
            continue;
        if (CParentItem* holder = HolderOfSelection(child))
            holder->GetMultiSelectionTypes(flags);
        else if (IsKnownItemType(child->GetItemType()))
            flags[child->GetItemType()] = true;
    }
}

void CParentItem::GetMultiSelectionFeatureTypes(bool* flags)
{
    if (flags == nullptr)
        return;
    for (CItem* child : selectedChildren) {
        if (child == nullptr)
            continue;
        if (CParentItem* holder = HolderOfSelection(child)) {
            holder->GetMultiSelectionFeatureTypes(flags);
        } else if (child->GetItemType() == ITEM_FEATURE) {
            const FeatureType type = FeatureTypeOf(child);
            if (IsKnownFeatureType(type))
                flags[type] = true;
        }
    }
}

bool CParentItem::IsMultiSelectionFeatureType(FeatureType type)
{
    return EverySelectedOfKind(this, ITEM_FEATURE, [type](CItem* child) { return FeatureTypeOf(child) == type; });
}

bool CParentItem::IsMultiSelectionLabelType(LabelType type)
{
    return EverySelectedOfKind(this, ITEM_LABEL, [type](CItem* child) { return LabelTypeOf(child) == type; });
}

ItemType CParentItem::GetSelectedChildType()
{
    ItemType common = ITEM_NONE;
    bool any = false;
    for (CItem* child : selectedChildren) {
        if (child == nullptr)
            continue;
        const ItemType contribution = child->IsChildSelected() ? child->GetSelectedChildType() : child->GetItemType();
        if (!any) {
            common = contribution;
            any = true;
        } else if (contribution != common) {
            return kMixedItemTypes;
        }
    }
    return common;
}

void CParentItem::GetSelectionPath(GraphicsPath* path)
{
    if (path == nullptr)
        return;
    if (IsSelected()) {
        GraphicsPath* itemPath = GetItemPath();
        if (itemPath == nullptr)
            return;
        if (pathType == PATH_KIND_CLOSED) {
            path->AddPath(itemPath, FALSE);
            return;
        }
        // Open outlines: short subpaths go through the library's widening, which flattens them.
        std::vector<GraphicsPath*> figures;
        std::vector<bool> holes;
        SplitSubpaths(itemPath, figures, holes);
        GraphicsPath collected;
        Pen red(Color(0xFFFF0000), 20.0f);
        for (GraphicsPath* figure : figures) {
            const int count = figure->GetPointCount();
            if (count > 0) {
                if (count <= 24)
                    figure->Widen(&red, nullptr, 0.25f);
                collected.AddPath(figure, TRUE);
            }
            delete figure;
        }
        path->AddPath(&collected, FALSE);
        return;
    }
    if (selectedChildren.empty())
        return;
    for (CItem* child : selectedChildren)
        if (child != nullptr)
            child->GetSelectionPath(path);
}

RectF CParentItem::AutoSortSelectedFeatures()
{
    std::vector<CItem*>* features = GetItemArrayForItem(ITEM_FEATURE);
    if (features == nullptr)
        return kEmptyRect;

    selectedChildren.clear();
    for (auto it = features->rbegin(); it != features->rend(); ++it)
        if (*it != nullptr && (*it)->IsSelected())
            selectedChildren.push_back(*it);

    RectF changed = kEmptyRect;
    // One bubble pass per key: neighbours in the list (decreasing index) exchange their places in
    // the feature list when the one drawn earlier has the greater key, until a pass changes nothing.
    const auto sortBy = [&](auto key) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (auto q = selectedChildren.begin(); q != selectedChildren.end(); ++q) {
                auto s = std::next(q);
                if (s == selectedChildren.end())
                    break;
                const int a = GetIndexFromList(*q);
                const int b = GetIndexFromList(*s);
                if (a > b && key(*s) > key(*q)) {
                    std::swap((*features)[static_cast<size_t>(a)], (*features)[static_cast<size_t>(b)]);
                    std::iter_swap(q, s);
                    AddDirtyRect(changed, (*q)->GetBounds(false));
                    AddDirtyRect(changed, (*s)->GetBounds(false));
                    exchanged = true;
                }
            }
        }
    };
    sortBy([](CItem* item) { return item->GetBounds(false).X; });
    sortBy([](CItem* item) {
        const RectF b = item->GetBounds(false);
        return b.Y + b.Height;
    });

    PreRenderCombined(false, wxString(), kEmptyRect, false);
    return changed;
}
