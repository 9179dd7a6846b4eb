#pragma once
// A map of many small mixed items on its base landmass, as the big-map benchmarks build it:
// 35 % regions, 20 % roads, 5 % rivers, 25 % point labels, 15 % features, spread over the map
// from seed 11, written once to a file that the benchmark opens as a user does.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <wx/filefn.h>

#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

namespace mixedmap {

inline float Rand(int range)
{
    return float(std::rand() % range);
}

// A point of the map margin inside its far edges; with clear, outside the clear square at the
// map's corner (where a benchmark keeps an item of its own).
inline Gdiplus::PointF Place(int side, float margin, float clear = 0)
{
    for (;;) {
        const Gdiplus::PointF p(Rand(int(side - margin)), Rand(int(side - margin)));
        if (clear <= 0 || p.X > clear || p.Y > clear)
            return p;
    }
}

// The item's outline and path a closed five-cornered figure over the rectangle, from its corner.
inline void FiveCornered(CItem* item, const Gdiplus::RectF& r)
{
    const Gdiplus::PointF corners[] = {{r.X, r.Y},
                                       {r.X + r.Width * 0.6f, r.Y - r.Height * 0.1f},
                                       {r.X + r.Width, r.Y + r.Height * 0.4f},
                                       {r.X + r.Width * 0.8f, r.Y + r.Height},
                                       {r.X + r.Width * 0.1f, r.Y + r.Height * 0.9f}};
    Gdiplus::GraphicsPath outline;
    outline.AddLines(corners, 5);
    outline.CloseFigure();
    item->SetBothItemPaths(&outline, &outline);
    item->SetStartingPoint(corners[0]);
}

inline void AddRegion(CLandmassItem* base, Gdiplus::RectF r)
{
    CItem* region = CreateChildOfKind(ITEM_REGION);
    FiveCornered(region, r);
    region->SetItemID(CItem::GetNewUniqueID());
    base->GetItemArrayForItem(ITEM_REGION)->push_back(region);
}

inline std::vector<Gdiplus::PointF> Course(int side, Gdiplus::PointF from, int points, float step)
{
    std::vector<Gdiplus::PointF> course{from};
    for (int i = 1; i < points; ++i) {
        const Gdiplus::PointF last = course.back();
        course.emplace_back(std::min(float(side - 2), last.X + step * 0.5f + Rand(int(step))),
                            std::min(float(side - 2), std::max(2.0f, last.Y + Rand(int(step)) - step * 0.5f)));
    }
    return course;
}

// The mixed items from the index first to count on the base landmass (the random sequence seeded
// by the caller), placed outside the clear corner.
inline void AddMixedItems(CVizOdirazaDoc& doc, CLandmassItem* base, int side, int count, int first = 0,
                          float clear = 0)
{
    static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound", L"Mirrow Lake",
                                     L"Gull Rock", L"Ashford", L"The Barrows"};
    for (int i = first; i < count; ++i) {
        const int kind = i % 20;
        CItem* item = nullptr;
        ItemType type = ITEM_REGION;
        if (kind < 7) {
            const Gdiplus::PointF p = Place(side, 100, clear);
            AddRegion(base, Gdiplus::RectF(p.X, p.Y, 16 + Rand(60), 16 + Rand(60)));
            continue;
        } else if (kind < 11) {
            auto* road = new CRoadItem();
            road->SetPolyline(Course(side, Place(side, 200, clear), 4, 40));
            item = road;
            type = ITEM_ROAD;
        } else if (kind < 12) {
            auto* river = new CRiverItem();
            river->properties.m_size = 2;
            river->properties.m_endSize = 6;
            river->SetPolyline(Course(side, Place(side, 200, clear), 5, 40));
            item = river;
            type = ITEM_RIVER;
        } else if (kind < 17) {
            auto* label = new CLabelItem();
            label->SetText(names[i % 8]);
            label->properties.m_font.SetSize(10 + Rand(14));
            label->SetPosition(Place(side, 160, clear), true);
            item = label;
            type = ITEM_LABEL;
        } else {
            auto* feature = new CFeatureItem();
            feature->SetFeatureType(FEATURE_TYPE_SINGLE);
            feature->SetProperties(&doc.m_defaultFeature);
            feature->SetPosition(Place(side, 80, clear), false);
            item = feature;
            type = ITEM_FEATURE;
        }
        item->SetItemID(CItem::GetNewUniqueID());
        base->GetItemArrayForItem(type)->push_back(item);
    }
}

// The document's map size, and its base landmass of that size, added to it.
inline CLandmassItem* AddBaseLandmass(CVizOdirazaDoc& doc, const wxSize& size)
{
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = size;
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), size);
    vars->m_landmasses.push_back(base);
    return base;
}

// Writes a side x side map of count mixed items to path (kept when it is there already).
inline bool WriteMixedMap(const wxString& path, int side, int count)
{
    if (wxFileExists(path))
        return true;
    CVizOdirazaDoc doc;
    CLandmassItem* base = AddBaseLandmass(doc, wxSize(side, side));
    std::srand(11);
    AddMixedItems(doc, base, side, count);
    return doc.DoSaveDocument(path);
}

} // namespace mixedmap
