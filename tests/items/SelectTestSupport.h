#pragma once
// Fakes for the tests of selecting, deleting and layers-tree operations on children: a parent
// with a rectangular outline and one owned list per kind (light sources first in its children
// vector), leaf items built on rectangles and lines, and services that record what the model
// posts to the main frame.
#include <map>
#include <memory>
#include <vector>

#include "ItemTestSupport.h"
#include "archive/AppServices.h"
#include "items/core/LayersItem.h"

namespace seltest {

using itemtest::CFakeItem;

// A parent whose outline is the rectangles it is given (one subpath each).
class CSelParent : public CParentItem
{
public:
    static inline int destroyed = 0;

    CSelParent(ItemType type, std::vector<ItemType> kinds, std::vector<Gdiplus::RectF> parts)
        : path(new Gdiplus::GraphicsPath())
    {
        itemType = type;
        pathType = PATH_KIND_CLOSED;
        for (ItemType k : kinds)
            lists[k];
        for (const Gdiplus::RectF& r : parts) {
            itemtest::AddRect(*path, r.X, r.Y, r.Width, r.Height);
            itemtest::AddRect(*clickPath, r.X, r.Y, r.Width, r.Height);
        }
    }
    ~CSelParent() override
    {
        for (auto& [kind, list] : lists)
            for (CItem* child : list)
                delete child;
        delete path;
        ++destroyed;
    }

    // Takes ownership; returns the child for convenience.
    template <class T>
    T* Add(T* child)
    {
        lists[child->GetItemType()].push_back(child);
        return child;
    }

    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override
    {
        auto it = lists.find(type);
        return it == lists.end() ? nullptr : &it->second;
    }
    // Light sources first, then every other list in increasing kind.
    void GetAllChildrenVector(std::vector<CItem*>* children) override
    {
        itemtest::AppendChildrenLightsFirst(lists, children);
    }
    void GetAllParentsVector(std::vector<CParentItem*>* parents) override
    {
        for (auto& [kind, list] : lists)
            for (CItem* child : list)
                if (auto* p = dynamic_cast<CParentItem*>(child))
                    parents->push_back(p);
    }
    bool IsBaseLandmass() override { return baseLandmass; }
    Gdiplus::GraphicsPath* GetItemPath() override { return path; }
    Gdiplus::RectF GetBounds(bool) override
    {
        return path->GetPointCount() == 0 ? Gdiplus::RectF(0, 0, 0, 0) : itemtest::Bounds(path);
    }
    void PreRenderItem(bool, wxString, Gdiplus::RectF rect) override { ownRenders.push_back(rect); }
    void PreRenderCombined(bool, wxString, Gdiplus::RectF rect, bool flag) override
    {
        combinedRenders.push_back(rect);
        combinedFlags.push_back(flag);
    }

    std::map<ItemType, std::vector<CItem*>> lists;
    Gdiplus::GraphicsPath* path;
    bool baseLandmass = false;
    std::vector<Gdiplus::RectF> ownRenders;
    std::vector<Gdiplus::RectF> combinedRenders;
    std::vector<bool> combinedFlags;
};

// A closed leaf of the kind covering the rectangle.
inline CFakeItem* Box(ItemType type, float x, float y, float w, float h, PathKind kind = PATH_KIND_CLOSED)
{
    auto* item = new CFakeItem(type, kind);
    itemtest::AddRect(*item->itemPath, x, y, w, h);
    itemtest::AddRect(*item->clickPath, x, y, w, h);
    return item;
}

// An open leaf along the points with a pen of the width.
inline CFakeItem* Line(ItemType type, std::vector<Gdiplus::PointF> points, double width = 6.0)
{
    auto* item = new CFakeItem(type, PATH_KIND_OPEN);
    itemtest::AddLine(*item->itemPath, points);
    itemtest::AddLine(*item->clickPath, points);
    item->penWidth = width;
    item->startWidths = {static_cast<int>(width)};
    return item;
}

// The view context of a click at the point with the tool and keys.
inline CAppData Click(ToolSubType tool, Gdiplus::PointF point, bool ctrl = false, bool alt = false,
                      bool left = false)
{
    CAppData data = itemtest::Context(tool, point);
    data.m_bCtrlDown = ctrl;
    data.m_bAltDown = alt;
    data.m_bLeftDown = left;
    return data;
}

inline std::vector<CItem*> Listed(CParentItem& parent)
{
    return std::vector<CItem*>(parent.selectedChildren.begin(), parent.selectedChildren.end());
}

// Services with a main frame that record what is posted and answer the parentage they are given.
class CRecordingServices : public CAppServices
{
public:
    CRecordingServices() { SetAppServices(this); }
    ~CRecordingServices() override { SetAppServices(nullptr); }

    bool HasMainFrame() const override { return frame; }
    bool GetChildParentage(CItem* item, CLayersItem* entry) const override
    {
        auto it = parentage.find(item);
        if (!frame || it == parentage.end())
            return false;
        *entry = it->second;
        return true;
    }
    void PostLayersDeleteItem(CLayersItem* entry) override
    {
        deletedItems.push_back(*entry);
        delete entry;
    }
    void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries) override
    {
        deletedLists.push_back(*entries);
        delete entries;
    }
    CItem* GetItemParent(CItem*) override { return holder; }

    bool frame = true;
    std::map<CItem*, CLayersItem> parentage;
    std::vector<CLayersItem> deletedItems;
    std::vector<std::vector<CLayersItem>> deletedLists;
    CItem* holder = nullptr;
};

} // namespace seltest
