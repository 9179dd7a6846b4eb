#pragma once
// Fakes for the parent item's child lists, selection queries and re-rendering: leaves and
// parents with rectangle outlines and a computed box, each recording its pre-renders and
// re-renders, and a parent that lists its children light sources first.
#include <algorithm>
#include <memory>
#include <vector>

#include "ItemTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"

namespace coretest {

using itemtest::AddRect;

// What the fakes record when a parent re-renders them.
struct RenderLog {
    int preRenderItems = 0;
    Gdiplus::RectF lastPreRenderRect;
    int reRenders = 0;
    bool idListedAtReRender = false;  // whether the item's own id was in the list when it was called
};

// A leaf with a rectangle (or polyline) outline, a computed box and a fresh id. Base is CItem, or
// the class of the kind the fake stands for.
template <class Base>
class CLeafOf : public itemtest::CFakeItemOf<Base>
{
public:
    CLeafOf(ItemType type, Gdiplus::RectF rect, PathKind kind = PATH_KIND_CLOSED)
        : itemtest::CFakeItemOf<Base>(type, kind)
    {
        AddRect(*this->itemPath, rect.X, rect.Y, rect.Width, rect.Height);
        AddRect(*this->clickPath, rect.X, rect.Y, rect.Width, rect.Height);
        Refresh();
        this->itemID = CItem::GetNewUniqueID();
    }
    CItem* Clone() override { return new CLeafOf(*this); }
    // Rebuilds the box after the path changed.
    void Refresh() { this->RecomputeBoundingBox(); }

    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        ++log.preRenderItems;
        log.lastPreRenderRect = rect;
        itemtest::CFakeItemOf<Base>::PreRenderItem(live, name, rect);
    }
    void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override
    {
        ++log.reRenders;
        log.idListedAtReRender =
            ids != nullptr && std::find(ids->begin(), ids->end(), this->itemID) != ids->end();
        itemtest::CFakeItemOf<Base>::ReRenderAll(rect, ids, action, target);
    }

    RenderLog log;
};

using CLeaf = CLeafOf<CItem>;

// A feature (the stand-in feature class) of the given type with a rectangle outline.
class CFeature : public CLeafOf<CFeatureItem>
{
public:
    CFeature(Gdiplus::RectF rect, FeatureType type = FEATURE_TYPE_SINGLE)
        : CLeafOf(ITEM_FEATURE, rect, PATH_KIND_POINT)
    {
        featureType = type;
    }
};

// A label (the stand-in label class) of the given type with a rectangle outline.
class CLabel : public CLeafOf<CLabelItem>
{
public:
    CLabel(Gdiplus::RectF rect, LabelType type = LABEL_TYPE_POINT)
        : CLeafOf(ITEM_LABEL, rect, PATH_KIND_POINT)
    {
        labelType = type;
    }
};

// A parent with a rectangle outline and one owned list per kind given. Its children are listed
// light sources first, then the other lists in the order of their kinds; the nested parents are
// the children that are parents, in that order. Base is CParentItem, or the class of the parent
// kind the fake stands for.
template <class Base>
class CParentOf : public itemtest::CFakeParentOf<Base>
{
public:
    CParentOf(ItemType type, Gdiplus::RectF rect, std::vector<ItemType> kinds, PathKind kind = PATH_KIND_CLOSED)
        : itemtest::CFakeParentOf<Base>(kinds), outline(new Gdiplus::GraphicsPath())
    {
        this->itemType = type;
        this->pathType = kind;
        AddRect(*outline, rect.X, rect.Y, rect.Width, rect.Height);
        AddRect(*this->clickPath, rect.X, rect.Y, rect.Width, rect.Height);
        this->RecomputeBoundingBox();
        this->itemID = CItem::GetNewUniqueID();
    }
    ~CParentOf() override { delete outline; }

    Gdiplus::GraphicsPath* GetItemPath() override { return outline; }
    Gdiplus::RectF GetBounds(bool) override { return itemtest::Bounds(outline); }
    bool IsBaseLandmass() override { return baseLandmass; }

    void GetAllChildrenVector(std::vector<CItem*>* children) override
    {
        itemtest::AppendChildrenLightsFirst(this->lists, children);
    }
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override
    {
        itemtest::AppendChildParents(*this, parents);
    }
    // The parent's own answer to "holds a selected child" (the slot is built with the point
    // editing of children; these tests need only its rule).
    bool IsChildSelected() override { return !this->selectedChildren.empty(); }

    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        ++log.preRenderItems;
        log.lastPreRenderRect = rect;
        Base::PreRenderItem(live, name, rect);
    }
    // Records the call only (the base version is tested on its own).
    void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag) override
    {
        ++preRenderCombined;
        lastCombinedRect = rect;
        lastCombinedFlag = flag;
        (void)live;
        (void)name;
    }
    void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action,
                     UndoRedoTarget target) override
    {
        ++log.reRenders;
        log.idListedAtReRender =
            ids != nullptr && std::find(ids->begin(), ids->end(), this->itemID) != ids->end();
        Base::ReRenderAll(rect, ids, action, target);
    }

    // Appends a child to the list of its kind (which must exist) and returns it.
    template <class T>
    T* Add(T* child)
    {
        this->lists.at(child->GetItemType()).push_back(child);
        return child;
    }
    // Marks the child selected and lists it.
    void Select(CItem* child)
    {
        child->selected = true;
        this->selectedChildren.push_back(child);
    }
    // Lists a nested parent as holding the selection.
    void ListHolder(CItem* nested) { this->selectedChildren.push_back(nested); }

    Gdiplus::GraphicsPath* outline;
    bool baseLandmass = false;
    RenderLog log;
    int preRenderCombined = 0;
    Gdiplus::RectF lastCombinedRect;
    bool lastCombinedFlag = false;
};

using CParent = CParentOf<CParentItem>;

inline Gdiplus::RectF R(float x, float y, float w, float h) { return Gdiplus::RectF(x, y, w, h); }

} // namespace coretest
