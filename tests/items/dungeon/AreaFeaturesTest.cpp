// Features added to rooms, corridors and caves: the placements ("New on Top", "New on Bottom",
// "Auto Order" against a direct oracle over seeded random layouts), the kinds that always go on
// top, combined features selected, the changed area.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "items/dungeon/DungeonTestSupport.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using dungeontest::AreaKinds;
using dungeontest::ListsOf;

namespace {

CItem* NewFeature(RectF rect, FeatureType type = FEATURE_TYPE_SINGLE)
{
    CItem* item = landtest::MakeChild(ITEM_FEATURE, rect);
    auto* feature = static_cast<CFeatureItem*>(item);
    feature->SetFeatureType(type);
    feature->properties.m_stroke.SetShow(false);  // bounds = the rectangle
    return item;
}

std::unique_ptr<CParentItem> Area(ItemType kind)
{
    return std::unique_ptr<CParentItem>(
        static_cast<CParentItem*>(landtest::MakeChild(kind, RectF(0, 0, 500, 500))));
}

// The area with features at the rectangles, in list order.
std::vector<CItem*>& Fill(CParentItem& area, const std::vector<RectF>& rects)
{
    std::vector<CItem*>& features = ListsOf(&area).features;
    for (const RectF& r : rects)
        features.push_back(NewFeature(r));
    return features;
}

size_t IndexOf(const std::vector<CItem*>& list, CItem* item)
{
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

bool StrictlyOverlap(const RectF& a, const RectF& b)
{
    return a.X < b.X + b.Width && a.Y < b.Y + b.Height && a.X + a.Width > b.X && a.Y + a.Height > b.Y;
}

// Where "Auto Order" puts the new feature, worked out directly: among the overlapping features
// (in list order, the new one last) the new one moves left past every neighbour whose key is
// greater, or else right past every neighbour whose key is smaller; first by left edges, then by
// bottom edges. It goes before the feature that then follows it, or last.
size_t ExpectedIndex(const std::vector<RectF>& existing, const RectF& added)
{
    std::vector<int> order;
    for (size_t i = 0; i < existing.size(); ++i)
        if (StrictlyOverlap(existing[i], added))
            order.push_back(static_cast<int>(i));
    if (order.empty())
        return existing.size();
    order.push_back(-1);
    size_t pos = order.size() - 1;
    auto rectOf = [&](int e) { return e < 0 ? added : existing[static_cast<size_t>(e)]; };
    for (auto key : {+[](const RectF& r) { return r.X; }, +[](const RectF& r) { return r.Y + r.Height; }}) {
        const float own = key(added);
        if (pos > 0 && key(rectOf(order[pos - 1])) > own) {
            while (pos > 0 && key(rectOf(order[pos - 1])) > own) {
                std::swap(order[pos - 1], order[pos]);
                --pos;
            }
        } else {
            while (pos + 1 < order.size() && own > key(rectOf(order[pos + 1]))) {
                std::swap(order[pos + 1], order[pos]);
                ++pos;
            }
        }
    }
    return pos + 1 < order.size() ? static_cast<size_t>(order[pos + 1]) : existing.size();
}

CItem* AddAuto(CParentItem& area, CItem* item)
{
    return area.AddFeature(item, CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, true);
}

} // namespace

TEST(AreaFeatures, OnTopAndOnBottom)
{
    for (ItemType areaKind : AreaKinds()) {
        SCOPED_TRACE(std::to_string(areaKind));
        auto area = Area(areaKind);
        std::vector<CItem*>& features = Fill(*area, {RectF(10, 10, 20, 20), RectF(15, 15, 20, 20)});
        const std::vector<CItem*> before = features;

        std::unique_ptr<CItem> top(NewFeature(RectF(12, 12, 20, 20)));
        RectF dirty(1, 2, 3, 4);
        CItem* added = area->AddFeature(top.get(), CAppData(), &dirty, FEATURE_PLACEMENT_TOP, false);
        ASSERT_NE(added, nullptr);
        EXPECT_NE(added, top.get());
        EXPECT_EQ(typeid(*added), typeid(CFeatureItem));
        EXPECT_EQ(added->GetItemID(), top->GetItemID());
        EXPECT_EQ(features.back(), added);
        EXPECT_TRUE(dirty.Equals(top->GetRotatedBounds()));

        std::unique_ptr<CItem> bottom(NewFeature(RectF(12, 12, 20, 20)));
        added = area->AddFeature(bottom.get(), CAppData(), nullptr, FEATURE_PLACEMENT_BOTTOM, false);
        EXPECT_EQ(features.front(), added);
        EXPECT_EQ(features[1], before[0]);
        EXPECT_EQ(features[2], before[1]);

        // The argument stays the caller's: freeing it leaves the copies whole.
        const RectF kept = added->GetBounds(false);
        bottom.reset();
        EXPECT_TRUE(added->GetBounds(false).Equals(kept));
    }
}

// Path, fill and combined features go on top whatever the placement; a combined one is selected.
TEST(AreaFeatures, OtherFeatureKindsAlwaysGoOnTop)
{
    for (FeatureType type : {FEATURE_TYPE_PATH, FEATURE_TYPE_FILL, FEATURE_TYPE_COMBINED}) {
        for (FeaturePlacement placement : {FEATURE_PLACEMENT_BOTTOM, FEATURE_PLACEMENT_AUTO}) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(placement));
            auto area = Area(ITEM_CORRIDOR);
            std::vector<CItem*>& features = Fill(*area, {RectF(10, 10, 40, 40), RectF(20, 20, 40, 40)});
            std::unique_ptr<CItem> item(NewFeature(RectF(0, 30, 40, 40), type));
            CItem* added = area->AddFeature(item.get(), CAppData(), nullptr, placement, true);
            ASSERT_EQ(features.size(), 3u);
            EXPECT_EQ(features.back(), added);
            const bool combined = type == FEATURE_TYPE_COMBINED;
            EXPECT_EQ(added->IsSelected(), combined);
            EXPECT_EQ(area->selectedChildren.size(), combined ? 1u : 0u);
            if (combined) {
                EXPECT_EQ(area->selectedChildren.front(), added);
            }
        }
    }
}

TEST(AreaFeatures, AutoOrderCases)
{
    struct Row {
        const char* name;
        std::vector<RectF> existing;
        RectF added;
        size_t index;
    };
    const Row rows[] = {
        {"empty list", {}, RectF(0, 0, 10, 10), 0},
        {"no overlap", {RectF(0, 0, 10, 10), RectF(50, 50, 10, 10)}, RectF(100, 0, 10, 10), 2},
        {"touching edges only", {RectF(0, 0, 10, 10), RectF(20, 0, 10, 10)}, RectF(10, 0, 10, 10), 2},
        {"bottom below all, left of all", {RectF(50, 0, 40, 40), RectF(60, 5, 40, 40)}, RectF(40, 30, 40, 40), 2},
        {"bottom above all, right of all", {RectF(0, 0, 5, 5), RectF(10, 20, 40, 40), RectF(20, 25, 40, 40)},
         RectF(40, 0, 30, 30), 1},
        {"bottoms in order: before the first one lower",
         {RectF(0, 0, 40, 20), RectF(50, 0, 40, 30), RectF(5, 0, 40, 50)}, RectF(30, 0, 30, 40), 2},
        {"equal bottoms: the left edge decides", {RectF(10, 0, 20, 20), RectF(30, 0, 20, 20)}, RectF(20, 0, 20, 20),
         1},
        {"equal edges: after the overlapping ones", {RectF(10, 10, 20, 20), RectF(10, 10, 20, 20)},
         RectF(10, 10, 20, 20), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(ExpectedIndex(row.existing, row.added), row.index) << "the oracle agrees with the table";
        auto area = Area(ITEM_CLOSED_AREA);
        std::vector<CItem*>& features = Fill(*area, row.existing);
        std::unique_ptr<CItem> item(NewFeature(row.added));
        CItem* added = AddAuto(*area, item.get());
        EXPECT_EQ(IndexOf(features, added), row.index);
    }
}

// Seeded random layouts on a small grid (many equal and touching edges): the area puts the new
// feature where the direct oracle does, and the existing features keep their relative order.
TEST(AreaFeatures, AutoOrderMatchesTheOracle)
{
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> coord(0, 12), size(1, 8), count(0, 9);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        auto pick = [&] {
            return RectF(float(coord(random)), float(coord(random)), float(size(random)), float(size(random)));
        };
        std::vector<RectF> layout(static_cast<size_t>(count(random)));
        for (RectF& r : layout)
            r = pick();
        // Identical rectangles now and then, as users stack copies of one feature.
        const RectF added = !layout.empty() && round % 5 == 0 ? layout[0] : pick();

        auto area = Area(AreaKinds()[static_cast<size_t>(round) % 3]);
        std::vector<CItem*>& features = Fill(*area, layout);
        const std::vector<CItem*> before = features;
        std::vector<RectF> bounds;
        for (CItem* f : before)
            bounds.push_back(f->GetBounds(false));
        std::unique_ptr<CItem> item(NewFeature(added));
        CItem* kept = AddAuto(*area, item.get());
        ASSERT_EQ(features.size(), before.size() + 1);
        EXPECT_EQ(IndexOf(features, kept), ExpectedIndex(bounds, item->GetBounds(false)));
        std::vector<CItem*> rest = features;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(IndexOf(features, kept)));
        EXPECT_EQ(rest, before);
    }
}

// The changed area is the new feature's rotated bounds, grown by the visible lights it meets.
TEST(AreaFeatures, TheChangedAreaGrowsByTheLightsTheFeatureMeets)
{
    auto area = Area(ITEM_CAVE);
    CDungeonChildLists& lists = ListsOf(area.get());
    lists.lightSources.push_back(landtest::StandInLight(RectF(100, 100, 100, 100)));
    lists.lightSources.push_back(landtest::StandInLight(RectF(300, 300, 50, 50)));
    std::unique_ptr<CItem> item(NewFeature(RectF(150, 150, 20, 20)));
    ASSERT_TRUE(item->IsLightBlockingCapable());
    RectF dirty;
    area->AddFeature(item.get(), CAppData(), &dirty, FEATURE_PLACEMENT_TOP, false);
    EXPECT_TRUE(dirty.Equals(RectF(100, 100, 100, 100)));
}
