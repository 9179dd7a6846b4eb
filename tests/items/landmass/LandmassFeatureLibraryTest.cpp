// A landmass read back in place hands its feature library to every feature that holds none:
// those the read made anew and those it kept without one; with no library of its own, every
// feature keeps what it held. Whether the features are looked at on one thread or on a few.
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "items/art/TileImageList.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

struct FeatureMap {
    ~FeatureMap() { CParentItem::SetDeselectsAskedApartFrom(CParentItem::kDeselectsAskedApart); }
    std::vector<std::uint8_t> Stored() { return landtest::Snapshot(land); }
    void ReadBack(std::vector<std::uint8_t> bytes) { EXPECT_TRUE(landtest::Reload(land, bytes)); }
    std::vector<CItem*>& Features() { return land.lists[ITEM_FEATURE]; }
    CTileImageList library;
    CLandmassItem land;
};

} // namespace

TEST(LandmassFeatureLibrary, AReadHandsTheLibraryToEveryFeatureWithoutOne)
{
    for (std::size_t apart : {std::size_t(1), CParentItem::kDeselectsAskedApart}) {
        for (bool withLibrary : {true, false}) {
            SCOPED_TRACE(testing::Message() << "apart from " << apart << (withLibrary ? ", a library" : ", none"));
            std::mt19937 random(unsigned(apart) + 7u);
            FeatureMap map;
            CParentItem::SetDeselectsAskedApartFrom(apart);
            map.land.SetImageLists(withLibrary ? &map.library : nullptr, nullptr);
            landtest::SetRectCoast(map.land, RectF(0, 0, 1000, 1000));
            for (int i = 0; i < 300; ++i) {
                auto* feature = new CFeatureItem();
                feature->SetFeatureType(FEATURE_TYPE_SINGLE);
                feature->SetPosition(PointF(float(random() % 900), float(random() % 900)), false);
                feature->SetItemID(CItem::GetNewUniqueID());
                map.Features().push_back(feature);
            }
            const std::vector<std::uint8_t> bytes = map.Stored();
            // some dropped (made anew by the read), some moved (read in place), some left without
            // the library (passed over or read), the others holding it
            std::vector<CItem*>& features = map.Features();
            std::vector<bool> held(features.size());
            for (std::size_t i = 0; i < features.size(); ++i) {
                auto* feature = static_cast<CFeatureItem*>(features[i]);
                held[i] = random() % 2 == 0;
                feature->SetImageList(held[i] ? &map.library : nullptr);
                if (random() % 7 == 0)
                    feature->SetPosition(PointF(5, 5), false);
            }
            for (std::size_t i = features.size(); i-- > 0;)
                if (i % 37 == 5) {
                    delete features[i];
                    features.erase(features.begin() + long(i));
                    held.erase(held.begin() + long(i));
                }
            std::vector<CItem*> kept(features.begin(), features.end());
            map.ReadBack(bytes);
            ASSERT_EQ(features.size(), 300u);
            std::size_t made = 0;
            for (CItem* item : features) {
                auto* feature = static_cast<CFeatureItem*>(item);
                const auto was = std::find(kept.begin(), kept.end(), item);
                made += was == kept.end() ? 1 : 0;
                CTileImageList* expected = withLibrary ? &map.library
                                           : was == kept.end() || !held[std::size_t(was - kept.begin())]
                                               ? nullptr
                                               : &map.library;
                EXPECT_EQ(feature->GetImageList(), expected);
            }
            EXPECT_GT(made, 4u);
        }
    }
}
