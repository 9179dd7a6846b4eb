#pragma once
// A 4,096 x 4,096 base landmass of mixed children (regions, roads, rivers and point labels, or
// with labels of names of their own and features among them), each with its own cached bitmap,
// drawn once beforehand as the first render of an opened map leaves it; one kept at a time.
#include "ItemBenchSupport.h"
#include "items/landmass/BitmapSlots.h"

#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

namespace benchitems {

struct CMixedChildrenBase {
    static constexpr int kSide = 4096;

    // ownNames: each label gets a name of its own and a whole font size (as users set them: every
    // size is a font of its own to the libraries), and a quarter of the labels' share are features.
    CMixedChildrenBase(int children, bool ownNames)
    {
        using namespace Gdiplus;
        land.properties.m_outline.SetShow(false);
        land.AssignRenderBitmap(slots.Make(), wxSize(kSide, kSide));
        std::mt19937 random(11);
        const auto any = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        const auto course = [&](int points) {
            std::vector<PointF> c{PointF(any(0, kSide - 200), any(0, kSide - 200))};
            for (int i = 1; i < points; ++i)
                c.emplace_back(c.back().X + any(10, 50), c.back().Y + any(-20, 20));
            return c;
        };
        static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound"};
        for (int i = 0; i < children; ++i) {
            const int kind = i % 20;
            CItem* child;
            ItemType type;
            if (kind < 7) {
                type = ITEM_REGION;
                child = CreateChildOfKind(ITEM_REGION);
                const RectF r(any(0, kSide - 100), any(0, kSide - 100), any(16, 76), any(16, 76));
                GraphicsPath outline;
                outline.AddRectangle(r);
                child->SetBothItemPaths(&outline, &outline);
                child->SetStartingPoint(PointF(r.X, r.Y));
            } else if (kind < 11) {
                type = ITEM_ROAD;
                auto* road = new CRoadItem();
                road->SetPolyline(course(4));
                child = road;
            } else if (kind < 12) {
                type = ITEM_RIVER;
                auto* river = new CRiverItem();
                river->properties.m_size = 2;
                river->properties.m_endSize = 6;
                river->SetPolyline(course(5));
                child = river;
            } else if (!ownNames || kind < 17) {
                type = ITEM_LABEL;
                auto* label = new CLabelItem();
                if (ownNames) {
                    label->SetText(wxString::Format("%ls %d", names[i % 4], i));
                    label->properties.m_font.SetSize(int(any(10, 24)));
                } else {
                    label->SetText(names[i % 4]);
                    label->properties.m_font.SetSize(any(10, 24));
                }
                label->SetPosition(PointF(any(0, kSide - 160), any(0, kSide - 40)), true);
                child = label;
            } else {
                type = ITEM_FEATURE;
                auto* feature = new CFeatureItem();
                feature->SetFeatureType(FEATURE_TYPE_SINGLE);
                feature->SetPosition(PointF(any(0, kSide - 80), any(0, kSide - 80)), false);
                child = feature;
            }
            child->SetItemID(CItem::GetNewUniqueID());
            child->AssignRenderBitmap(slots.Make());
            land.lists[type].push_back(child);
        }
        // Once beforehand, so that every figure is of a render after the first (the libraries'
        // caches are filled then).
        land.ReRenderAll(RectF(0, 0, 0, 0), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    }
    landtest::Slots slots;
    CLandmassItem land;
};

// The base of that many children, made on first use, one at a time; Drop() before the toolkit
// shuts down.
class CMixedChildrenBases
{
public:
    explicit CMixedChildrenBases(bool ownNames) : ownNames(ownNames) {}
    CMixedChildrenBase& Get(int children)
    {
        auto found = bases.find(children);
        if (found == bases.end()) {
            bases.clear();
            found = bases.emplace(children, std::make_unique<CMixedChildrenBase>(children, ownNames)).first;
        }
        return *found->second;
    }
    void Drop() { bases.clear(); }

private:
    bool ownNames;
    std::map<int, std::unique_ptr<CMixedChildrenBase>> bases;
};

} // namespace benchitems
