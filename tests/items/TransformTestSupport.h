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
#include "items/LayersItem.h"
#include "items/ParentItemPending_transform.h"

namespace transformtest {

using coretest::R;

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
// dragging flag of its context at each pre-render.
class CTestLeaf : public coretest::CLeaf
{
public:
    CTestLeaf(ItemType type, Gdiplus::RectF rect, PathKind kind = PATH_KIND_CLOSED)
        : CLeaf(type, rect, kind)
    {
        if (kind == PATH_KIND_CLOSED) {
            SetClosedRect(itemPath, rect);
            SetClosedRect(clickPath, rect);
            Refresh();
        }
    }
    // A right triangle in place of the rectangle, so that mirror images differ.
    void MakeTriangle(Gdiplus::RectF r)
    {
        itemPath->Reset();
        Gdiplus::PointF p[3] = {{r.X, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
        itemPath->AddPolygon(p, 3);
        Refresh();
    }
    bool Merge(CItem* other, BooleanPathOperation operation, wxProgressDialog* progress) override
    {
        ++merges;
        if (emptyOnMerge) {
            itemPath->Reset();
            return true;
        }
        return CItem::Merge(other, operation, progress);
    }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        draggingAtPreRender.push_back(appData.m_bDragging);
        CLeaf::PreRenderItem(live, name, rect);
    }
    void PreRenderCombined(bool, wxString, Gdiplus::RectF rect, bool) override
    {
        ++preRenderCombined;
        lastCombinedRect = rect;
    }
    Gdiplus::RectF GetBoundsWithDangle() override
    {
        Gdiplus::RectF b = GetBounds(false);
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

// A lake with its river-update flag.
class CLake : public CTestLeaf, public CLakeRiverUpdate
{
public:
    explicit CLake(Gdiplus::RectF rect)
        : CTestLeaf(ITEM_WATER, rect)
    {
    }
    void SetRiverUpdate(bool on) override { riverUpdate = on; }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        if (riverUpdate)
            ++flaggedPreRenders;
        CTestLeaf::PreRenderItem(live, name, rect);
    }
    bool riverUpdate = false;
    int flaggedPreRenders = 0;
};

class CFeature : public CTestLeaf, public CFeatureTypeSource
{
public:
    CFeature(Gdiplus::RectF rect, FeatureType type)
        : CTestLeaf(ITEM_FEATURE, rect, PATH_KIND_POINT), featureType(type)
    {
    }
    FeatureType GetFeatureType() const override { return featureType; }
    FeatureType featureType;
};

// A parent that replaces the combined pre-render by a record (as every concrete parent has its
// own), records the calls of its own item transform, and, as a legend, answers a rectangle of
// sample labels.
class CHolder : public coretest::CParent, public CLegendLabelBounds
{
public:
    CHolder(ItemType type, Gdiplus::RectF rect, std::vector<ItemType> kinds)
        : CParent(type, rect, kinds)
    {
        SetClosedRect(outline, rect);
        SetClosedRect(clickPath, rect);
        RecomputeBoundingBox();
    }
    using CParentItem::Transform;
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override
    {
        ownTransformRenders.push_back(render);
        return CItem::Transform(matrix, render);
    }
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override
    {
        draggingAtPreRender.push_back(appData.m_bDragging);
        CParent::PreRenderItem(live, name, rect);
    }
    void PreRenderCombined(bool, wxString, Gdiplus::RectF rect, bool flag) override
    {
        ++preRenderCombined;
        lastCombinedRect = rect;
        lastCombinedFlag = flag;
    }
    void AddAllSelectedItemLabelBounds(Gdiplus::RectF* rect) override
    {
        if (itemType == ITEM_LEGEND)
            *rect = legendLabels;
    }

    std::vector<bool> ownTransformRenders;
    std::vector<bool> draggingAtPreRender;
    Gdiplus::RectF legendLabels;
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
