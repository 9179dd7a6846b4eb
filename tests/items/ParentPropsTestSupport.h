#pragma once
// Fakes for the tests of point editing, locks, property and theme application, grouping,
// cropping and stacking order of children: a leaf child whose bounds, record and point
// operations are plain fields, a parent with owned child lists in a fixed kind order that
// records its re-renders, and services that record what is posted to the main frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archive/AppServices.h"
#include "archive/settings/Theme.h"
#include "items/city/BuildingItem.h"
#include "items/annotation/FeatureItem.h"
#include "items/ItemTestSupport.h"
#include "items/core/parent/ParentItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "properties/annotation/FeatureProperties.h"

namespace propstest {

using Gdiplus::PointF;
using Gdiplus::RectF;

inline bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

inline std::string Text(const RectF& r)
{
    return "(" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " + std::to_string(r.Width) + ", "
           + std::to_string(r.Height) + ")";
}

#define EXPECT_RECT(actual, expected) \
    EXPECT_TRUE(::propstest::SameRect((actual), (expected))) \
        << ::propstest::Text(actual) << " != " << ::propstest::Text(expected)

// A record of the kind at its defaults: the theme's default record for the kinds a theme holds,
// the feature record for features, none for the rest.
inline std::unique_ptr<CItemProperties> DefaultRecord(ItemType type)
{
    static CTheme defaults;
    if (type == ITEM_FEATURE)
        return std::make_unique<CFeatureProperties>();
    CItemProperties* record = defaults.GetItemThemeProperty(type);
    return std::unique_ptr<CItemProperties>(record != nullptr ? record->Clone() : nullptr);
}

// The record operations every fake applies: a record of another kind, or locked properties,
// are refused; otherwise the guarded copy, and the answer is true.
inline bool ApplyRecord(CItem& item, CItemProperties* own, CItemProperties* given, bool refuse)
{
    if (own == nullptr || given == nullptr || given->GetItemType() != item.itemType || item.propertiesLocked
        || refuse)
        return false;
    if (own != given)
        own->SetProperties(given);
    return true;
}

// A leaf child. Base is CItem, or the class of the kind the fake stands for.
template <class Base>
class CLeafOf : public Base
{
public:
    CLeafOf(ItemType type, RectF box, PathKind kind = PATH_KIND_CLOSED)
        : bounds(box)
        , rotated(box)
        , record(DefaultRecord(type))
    {
        this->itemType = type;
        this->pathType = kind;
        this->itemID = CItem::GetNewUniqueID();
    }

    RectF GetBounds(bool) override { return bounds; }
    RectF GetRotatedBounds() override { return rotated; }
    CItemProperties* GetProperties() override { return record.get(); }
    bool SetProperties(CItemProperties* given) override
    {
        ++setCalls;
        lastGiven = given;
        if (!ApplyRecord(*this, record.get(), given, refuse))
            return false;
        if (!SameRect(boundsAfterChange, RectF(0, 0, 0, 0)))
            rotated = boundsAfterChange;
        return true;
    }
    RectF MovePoints(PointF, PointF, bool dragging) override
    {
        this->WriteAppData().m_bDragging = dragging;
        ++movePointsCalls;
        return moveResult;
    }
    RectF MoveSegment(PointF, PointF, bool dragging) override
    {
        this->WriteAppData().m_bDragging = dragging;
        ++moveSegmentCalls;
        return moveResult;
    }
    bool DeleteNode(PointF, RectF* dirty) override
    {
        calls.push_back("DeleteNode");
        if (dirty != nullptr)
            *dirty = editDirty;
        return editResult;
    }
    bool AddNode(PointF) override { return Note("AddNode"); }
    bool MakeLine(PointF, RectF* dirty) override
    {
        calls.push_back("MakeLine");
        lastDirtyArg = dirty;
        if (dirty != nullptr)
            *dirty = editDirty;
        return editResult;
    }
    bool MakeCurve(PointF) override { return Note("MakeCurve"); }
    bool CreateBranch(PointF) override { return Note("CreateBranch"); }
    bool JoinBranch(PointF) override { return Note("JoinBranch"); }
    bool DeleteBranch(PointF, RectF* dirty) override
    {
        calls.push_back("DeleteBranch");
        if (dirty != nullptr)
            *dirty = editDirty;
        return editResult;
    }

    bool Note(const char* name)
    {
        calls.push_back(name);
        return editResult;
    }

    RectF bounds;
    RectF rotated;
    RectF boundsAfterChange{0, 0, 0, 0};  // the rotated bounds after a change; empty: unchanged
    std::unique_ptr<CItemProperties> record;
    bool refuse = false;
    int setCalls = 0;
    CItemProperties* lastGiven = nullptr;
    int movePointsCalls = 0;
    int moveSegmentCalls = 0;
    RectF moveResult{0, 0, 0, 0};
    bool editResult = true;
    RectF editDirty{0, 0, 0, 0};
    RectF* lastDirtyArg = nullptr;
    std::vector<std::string> calls;
};

using CLeaf = CLeafOf<CItem>;

// A feature, stairs or building child of the given type, of the stand-in class of its kind.
inline CItem* NewTypedLeaf(ItemType kind, int type, RectF box = RectF(0, 0, 5, 5))
{
    switch (kind) {
    case ITEM_FEATURE: {
        auto* feature = new CLeafOf<CFeatureItem>(kind, box, PATH_KIND_POINT);
        feature->SetFeatureType(static_cast<FeatureType>(type));
        return feature;
    }
    case ITEM_STAIRS: {
        auto* stairs = new CLeafOf<CStairsItem>(kind, box, PATH_KIND_POINT);
        stairs->SetStairType(static_cast<StairType>(type));
        return stairs;
    }
    default: {
        auto* building = new CLeafOf<CBuildingItem>(kind, box, PATH_KIND_POINT);
        building->SetBuildingType(static_cast<BuildingType>(type));
        return building;
    }
    }
}

// A parent with one owned list per kind it is given. Its children are listed light sources
// first, then by ascending kind; its nested parents are the children that are parents, in the
// same order. It records its re-renders in order ("item" or "combined", with the rectangle).
class CNode : public CParentItem
{
public:
    struct Render {
        std::string what;
        RectF rect;
    };

    CNode(ItemType type, RectF box, std::vector<ItemType> kinds)
        : bounds(box)
        , rotated(box)
        , record(DefaultRecord(type))
    {
        itemType = type;
        pathType = type == ITEM_WALL || type == ITEM_CITY_WALL ? PATH_KIND_OPEN : PATH_KIND_CLOSED;
        itemID = GetNewUniqueID();
        for (ItemType k : kinds)
            lists[k];
    }
    ~CNode() override
    {
        for (auto& [kind, list] : lists)
            for (CItem* child : list)
                delete child;
    }

    // Appends an owned child to the list of its kind and returns it.
    template <class T>
    T* Add(T* child)
    {
        lists.at(child->itemType).push_back(child);
        return child;
    }
    // Selects a leaf child and lists it (the way a click does).
    void Pick(CItem* child)
    {
        child->selected = true;
        selectedChildren.push_back(child);
    }
    // Lists a nested parent that holds a selection.
    void PickNested(CParentItem* nested) { selectedChildren.push_back(nested); }

    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override
    {
        auto it = lists.find(type);
        return it == lists.end() ? nullptr : &it->second;
    }
    void GetAllChildrenVector(std::vector<CItem*>* children) override
    {
        itemtest::AppendChildrenLightsFirst(lists, children);
    }
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override
    {
        itemtest::AppendChildParents(*this, parents);
    }
    int GetChildrenCount() override
    {
        std::vector<CItem*> children;
        GetAllChildrenVector(&children);
        return static_cast<int>(children.size());
    }
    bool IsBaseLandmass() override { return baseLandmass; }
    RectF GetBounds(bool) override { return bounds; }
    RectF GetRotatedBounds() override { return rotated; }
    CItemProperties* GetProperties() override { return record.get(); }
    bool SetProperties(CItemProperties* given) override { return ApplyRecord(*this, record.get(), given, false); }
    void PreRenderItem(bool, wxString, RectF rect) override { renders.push_back({"item", rect}); }
    void PreRenderCombined(bool, wxString, RectF rect, bool) override { renders.push_back({"combined", rect}); }

    // Deletes the selected children (each list from its last index down) and records one entry
    // per deleted child, with the positions of the entry given.
    RectF DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* records) override
    {
        deleteEntries.push_back(entry);
        selectedChildren.clear();
        for (auto& [kind, list] : lists) {
            for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
                CItem* child = list[static_cast<size_t>(i)];
                if (!child->IsSelected())
                    continue;
                CLayersItem record = entry;
                record.SetItemPosition(i);
                record.SetItemType(kind);
                records->push_back(record);
                delete child;
                list.erase(list.begin() + i);
            }
        }
        return RectF(0, 0, 0, 0);
    }

    int CountRenders(const std::string& what) const
    {
        int n = 0;
        for (const Render& r : renders)
            n += r.what == what ? 1 : 0;
        return n;
    }

    std::map<ItemType, std::vector<CItem*>> lists;
    RectF bounds;
    RectF rotated;
    std::unique_ptr<CItemProperties> record;
    bool baseLandmass = false;
    std::vector<Render> renders;
    std::vector<CLayersItem> deleteEntries;
};

// Services that say a main frame exists (or not) and keep what is posted to it.
class CRecordingServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return frame; }
    void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries) override
    {
        posted.push_back(*entries);
        delete entries;
    }

    bool frame = true;
    std::vector<std::vector<CLayersItem>> posted;
};

// Installs recording services for one test.
class ServicesFixture : public ::testing::Test
{
protected:
    void SetUp() override { SetAppServices(&services); }
    void TearDown() override { SetAppServices(nullptr); }
    CRecordingServices services;
};

} // namespace propstest
