#pragma once
// Fakes for following outlines, merging and bulk operations of parents: a parent that can be
// cloned (with the option of a careless copy that keeps the source's selection list); leaves and
// labels that record the commands passed to them; and application services that stand for a
// main frame and record what is posted.
#include <map>
#include <vector>

#include "ParentCoreTestSupport.h"
#include "archive/AppServices.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "LabelPlacement.h"
#include "items/core/LayersItem.h"
#include "items/annotation/LinkItem.h"

namespace mergetest {

using coretest::R;

// A main frame as the parent items see it: present, with a zoom, the layers-tree entries of
// chosen items, and the posted entries kept for the test.
class CStubServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return mainFrame; }
    double GetZoomLevel() const override { return zoom; }
    bool GetChildParentage(CItem* item, CLayersItem* entry) const override
    {
        auto it = parentage.find(item);
        if (it == parentage.end() || entry == nullptr)
            return false;
        *entry = it->second;
        return true;
    }
    void PostLayersDeleteItem(CLayersItem* entry) override
    {
        deleted.push_back(*entry);
        delete entry;
    }
    void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries) override
    {
        deletedLists.push_back(*entries);
        delete entries;
    }

    bool mainFrame = true;
    double zoom = 1.0;
    std::map<CItem*, CLayersItem> parentage;
    std::vector<CLayersItem> deleted;
    std::vector<std::vector<CLayersItem>> deletedLists;
};

// Installs the stub for the lifetime of the scope.
struct ServicesScope {
    ServicesScope() { SetAppServices(&services); }
    ~ServicesScope() { SetAppServices(nullptr); }
    CStubServices services;
};

// A leaf that records the one-item point commands handed to it and answers as told.
class CCommandLeaf : public coretest::CLeaf
{
public:
    using coretest::CLeaf::CLeaf;
    bool ReFracterize(CPointEditToolSettings, Gdiplus::RectF* dirty) override { return Record("ReFracterize", dirty); }
    bool IncreaseFracterzation(CPointEditToolSettings, Gdiplus::RectF* dirty) override
    {
        return Record("IncreaseFracterzation", dirty);
    }
    bool RemoveFractalization(CPointEditToolSettings, Gdiplus::RectF* dirty) override
    {
        return Record("RemoveFractalization", dirty);
    }
    bool SimplifyItemPath(double, int& before, int& after, Gdiplus::RectF* dirty) override
    {
        before = 10;
        after = 4;
        return Record("SimplifyItemPath", dirty);
    }

    std::vector<std::string> commands;
    bool answer = true;
    Gdiplus::RectF area = R(5, 6, 7, 8);

private:
    bool Record(const char* name, Gdiplus::RectF* dirty)
    {
        commands.push_back(name);
        if (dirty != nullptr)
            *dirty = area;
        return answer;
    }
};

// A label with a box that counts the caret placements asked of it.
class CRecordingLabel : public CLabelItem
{
public:
    explicit CRecordingLabel(Gdiplus::RectF box, const wxString& value = wxString())
    {
        text = value;
        labeltest::PlaceLabelIn(*this, box);
    }
    void SetEditPoint(Gdiplus::PointF point, bool, MouseActionSource source, bool extend) override
    {
        ++caretPlacements;
        lastCaretPoint = point;
        lastSource = source;
        lastExtend = extend;
    }
    int caretPlacements = 0;
    Gdiplus::PointF lastCaretPoint;
    MouseActionSource lastSource = MOUSE_ACTION_DRAG;
    bool lastExtend = true;
};

// Replaces both paths of the item by a closed rectangle figure that ends on its start point, as
// drawn outlines do (the boolean merge of outlines expects them so).
inline void SetDrawnOutline(CItem& item, Gdiplus::RectF r)
{
    const Gdiplus::PointF corners[] = {Gdiplus::PointF(r.X, r.Y), Gdiplus::PointF(r.X + r.Width, r.Y),
                                       Gdiplus::PointF(r.X + r.Width, r.Y + r.Height),
                                       Gdiplus::PointF(r.X, r.Y + r.Height), Gdiplus::PointF(r.X, r.Y)};
    for (Gdiplus::GraphicsPath* path : {item.GetItemPath(), item.GetItemClickPath()}) {
        path->Reset();
        path->StartFigure();
        path->AddLines(corners, 5);
        path->CloseFigure();
    }
}

// A feature of the stand-in kind with a box.
inline CFeatureItem* NewFeature(Gdiplus::RectF box, FeatureType type = FEATURE_TYPE_SINGLE)
{
    auto* feature = new CFeatureItem();
    feature->SetFeatureType(type);
    feature->SetPosition(Gdiplus::PointF(box.X, box.Y), false);
    feature->SetSize(Gdiplus::PointF(box.Width, box.Height));
    feature->SetItemID(CItem::GetNewUniqueID());
    return feature;
}

// A parent that clones itself with its children; the selection list of a copy starts empty
// unless keepsSelectionOnCopy imitates a careless memberwise copy.
class CMergeParent : public coretest::CParent
{
public:
    CMergeParent(ItemType type, Gdiplus::RectF rect, std::vector<ItemType> kinds)
        : coretest::CParent(type, rect, kinds)
    {
    }
    CMergeParent(const CMergeParent& source)
        : coretest::CParent(source.itemType, itemtest::Bounds(source.outline), KindsOf(source))
    {
        CParentItem::operator=(source);
        outline->Reset();
        outline->AddPath(source.outline, FALSE);
        for (auto& [kind, list] : lists)
            CopyChildArray(&list, &source.lists.at(kind), 0);
        keepsSelectionOnCopy = source.keepsSelectionOnCopy;
        if (keepsSelectionOnCopy)
            selectedChildren = source.selectedChildren;
    }
    CItem* Clone() override { return new CMergeParent(*this); }

    bool keepsSelectionOnCopy = false;

private:
    static std::vector<ItemType> KindsOf(const CMergeParent& source)
    {
        std::vector<ItemType> kinds;
        for (const auto& entry : source.lists)
            kinds.push_back(entry.first);
        return kinds;
    }
};

// Whether every entry of the parent's selection list is one of its own children.
inline bool ListsOnlyOwnChildren(CParentItem* parent)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* entry : parent->selectedChildren)
        if (std::find(children.begin(), children.end(), entry) == children.end())
            return false;
    return true;
}

} // namespace mergetest
