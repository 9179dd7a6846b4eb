#pragma once
// Fakes for the transforms of children, the ends of drags, the boolean edits of children and
// alignment: leaves and parents that merge their outlines with the curve-keeping boolean path,
// record their pre-renders with the dragging flag they saw, and a services object that records
// the layers events posted.
#include <cmath>
#include <memory>
#include <vector>

#include "ParentCoreTestSupport.h"
#include "archive/AppServices.h"
#include "items/core/LayersItem.h"
#include "items/overland/LakeItem.h"
#include "items/annotation/LegendItem.h"
#include "items/overland/RegionItem.h"

namespace transformtest {

using coretest::R;

// The bounds of the item's path.
inline Gdiplus::RectF PathBounds(CItem* item)
{
    return itemtest::Bounds(item->GetItemPath());
}

// A closed rectangle figure whose last point repeats its first, as the program's closed paths
// (and the boolean path operations) have them.
inline void SetClosedRect(Gdiplus::GraphicsPath* path, Gdiplus::RectF r)
{
    path->Reset();
    Gdiplus::PointF p[5] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height},
                            {r.X, r.Y}};
    path->StartFigure();
    path->AddLines(p, 5);
    path->CloseFigure();
}

inline Gdiplus::PointF Centre(CItem* item)
{
    return item->FindCentroid(nullptr);
}

// A leaf that counts its merges (and can be told to merge into nothing), counts its combined pre-renders and selection boxes, and remembers the
// dragging flag of its context at each pre-render. Base is CItem, or the class of the kind the
// fake stands for.
template <class Base>
class CTestLeafOf : public coretest::CLeafOf<Base>
{
public:
    CTestLeafOf(ItemType type, Gdiplus::RectF rect, PathKind kind = PATH_KIND_CLOSED)
        : coretest::CLeafOf<Base>(type, rect, kind)
    {
        if (kind == PATH_KIND_CLOSED) {
            SetClosedRect(this->itemPath, rect);
            SetClosedRect(this->clickPath, rect);
            this->Refresh();
        }
    }
    // A right triangle in place of the rectangle, so that mirror images differ.
    void MakeTriangle(Gdiplus::RectF r)
    {
        this->itemPath->Reset();
        Gdiplus::PointF p[3] = {{r.X, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
        this->itemPath->AddPolygon(p, 3);
        this->Refresh();
    }
    bool Merge(CItem* other, BooleanPathOperation operation, wxProgressDialog* progress) override
    {
        ++merges;
        if (emptyOnMerge) {
            this->itemPath->Reset();
            return true;
        }
        return Base::Merge(other, operation, progress);
    }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        draggingAtPreRender.push_back(this->appData.m_bDragging);
        coretest::CLeafOf<Base>::PreRenderItem(live, name, rect);
    }
    void PreRenderCombined(bool, wxString, Gdiplus::RectF rect, bool) override
    {
        ++preRenderCombined;
        lastCombinedRect = rect;
    }
    Gdiplus::RectF GetBoundsWithDangle() override
    {
        Gdiplus::RectF b = this->GetBounds(false);
        b.Inflate(dangle, dangle);
        return b;
    }
    void DrawSelectionBox(Gdiplus::Graphics*, PointEditPointType, double scale) override
    {
        boxScales.push_back(scale);
    }

    int merges = 0;
    bool emptyOnMerge = false;  // the merge leaves no outline yet reports success
    std::vector<bool> draggingAtPreRender;
    int preRenderCombined = 0;
    Gdiplus::RectF lastCombinedRect;
    float dangle = 0.0f;
    std::vector<double> boxScales;
};

using CTestLeaf = CTestLeafOf<CItem>;

// A lake (the stand-in water class) that counts the pre-renders made with its river-update flag
// set.
class CLake : public CTestLeafOf<CLakeItem>
{
public:
    explicit CLake(Gdiplus::RectF rect)
        : CTestLeafOf(ITEM_WATER, rect)
    {
    }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        if (riverUpdate)
            ++flaggedPreRenders;
        CTestLeafOf::PreRenderItem(live, name, rect);
    }
    int flaggedPreRenders = 0;
};

// A feature (the stand-in feature class) of the given type.
class CFeature : public CTestLeafOf<CFeatureItem>
{
public:
    CFeature(Gdiplus::RectF rect, FeatureType type)
        : CTestLeafOf(ITEM_FEATURE, rect, PATH_KIND_POINT)
    {
        featureType = type;
    }
};

// A parent that replaces the combined pre-render by a record (as every concrete parent has its
// own) and records the calls of its own item transform. Base is CParentItem, or the class of the
// parent kind the fake stands for.
template <class Base>
class CHolderOf : public coretest::CParentOf<Base>
{
public:
    CHolderOf(ItemType type, Gdiplus::RectF rect, std::vector<ItemType> kinds)
        : coretest::CParentOf<Base>(type, rect, kinds)
    {
        SetClosedRect(this->outline, rect);
        SetClosedRect(this->clickPath, rect);
        this->RecomputeBoundingBox();
    }
    using CParentItem::Transform;
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override
    {
        ownTransformRenders.push_back(render);
        return CItem::Transform(matrix, render);
    }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        draggingAtPreRender.push_back(this->appData.m_bDragging);
        coretest::CParentOf<Base>::PreRenderItem(live, name, rect);
    }
    void PreRenderCombined(bool, wxString, Gdiplus::RectF rect, bool flag) override
    {
        ++this->preRenderCombined;
        this->lastCombinedRect = rect;
        this->lastCombinedFlag = flag;
    }

    std::vector<bool> ownTransformRenders;
    std::vector<bool> draggingAtPreRender;
};

using CHolder = CHolderOf<CParentItem>;

// A real legend whose box is the rectangle, holding real region samples whose names are their
// automatic texts.
class CLegend : public CLegendItem
{
public:
    explicit CLegend(Gdiplus::RectF rect)
    {
        SetClosedRect(boxPath, rect);
        SetClosedRect(clickPath, rect);
        RecomputeBoundingBox();
        itemID = CItem::GetNewUniqueID();
    }
    // A region sample over the rectangle (stored through the legend's hook), selected when asked.
    CItem* AddRegionSample(Gdiplus::RectF rect, const wxString& name, bool select)
    {
        CRegionItem drawn;
        drawn.SetRect(rect);
        drawn.properties.m_name.SetName(name);
        drawn.itemID = CItem::GetNewUniqueID();
        CItem* sample = AddRegion(&drawn, appData, nullptr);
        if (select) {
            sample->selected = true;
            selectedChildren.push_back(sample);
        }
        return sample;
    }
};

// Records the layers-tree events posted and answers a fixed parentage; installed while it lives.
class CRecordingServices : public CAppServices
{
public:
    CRecordingServices() { SetAppServices(this); }
    ~CRecordingServices() override { SetAppServices(nullptr); }

    bool GetChildParentage(CItem*, CLayersItem* entry) const override
    {
        *entry = parentage;
        return true;
    }
    void PostLayersDeleteItem(CLayersItem* entry) override
    {
        deleted.push_back(*entry);
        delete entry;
    }
    void PostLayersAddChildren(CLayersItem* entry) override
    {
        added.push_back(*entry);
        delete entry;
    }

    CLayersItem parentage;
    std::vector<CLayersItem> deleted;
    std::vector<CLayersItem> added;
};

inline bool SameRect(const Gdiplus::RectF& a, const Gdiplus::RectF& b, float tolerance = 0.01f)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance
           && std::fabs(a.Width - b.Width) <= tolerance && std::fabs(a.Height - b.Height) <= tolerance;
}

// Whether the rectangle holds the other (with a little slack for float sums).
inline bool Covers(const Gdiplus::RectF& outer, const Gdiplus::RectF& inner)
{
    return outer.X <= inner.X + 0.01f && outer.Y <= inner.Y + 0.01f
           && outer.X + outer.Width >= inner.X + inner.Width - 0.01f
           && outer.Y + outer.Height >= inner.Y + inner.Height - 0.01f;
}

} // namespace transformtest
