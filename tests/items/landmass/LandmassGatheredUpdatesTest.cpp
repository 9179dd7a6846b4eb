// Items added one after another with the combined pre-render gathered (as a paste adds them) leave
// the same combined bitmap, pixel for pixel, as the same items added with the landmass composed
// after each one.
#include <gtest/gtest.h>

#include <cstring>

#include "items/landmass/AllKindsMap.h"

using namespace Gdiplus;

namespace {

// Every child of an island of every kind added to a landmass holding a few items already; the
// combined bitmap afterwards.
std::vector<std::uint32_t> AddEveryKind(bool gathered)
{
    landtest::Slots slots;
    CLandmassItem source;
    allkinds::Fill(source);
    allkinds::AssignSlots(source, slots);
    for (int k = 0; k < CLandmassItem::kKindCount; ++k)
        for (CItem* child : source.lists[k])
            child->PreRenderItem(false, wxString(), RectF());

    CLandmassItem target;
    landtest::SetRectCoast(target, allkinds::kCoast);
    target.AssignRenderBitmap(slots.Make(), slots.Make());
    for (const RectF& r : {RectF(30, 350, 200, 30), RectF(300, 20, 60, 300)}) {
        CItem* region = landtest::MakeChild(ITEM_REGION, r);
        region->AssignRenderBitmap(slots.Make());
        target.lists[ITEM_REGION].push_back(region);
    }
    target.PreRenderCombined(false, wxString(), RectF(), false);

    if (gathered)
        target.GatherCombinedUpdates(true);
    CAppData data;
    for (ItemType kind : landtest::HeldKinds())
        for (CItem* child : source.lists[kind]) {
            RectF dirty;
            target.AddItem(child, data, &dirty, 0);
        }
    if (gathered)
        target.GatherCombinedUpdates(false);
    return landtest::BitmapPixels(*target.GetCombinedBitmapSlot());
}

} // namespace

TEST(LandmassGatheredUpdates, ComposingOnceAfterManyAddsEqualsComposingAfterEach)
{
    const std::vector<std::uint32_t> each = AddEveryKind(false);
    const std::vector<std::uint32_t> once = AddEveryKind(true);
    ASSERT_FALSE(each.empty());
    ASSERT_EQ(each.size(), once.size());
    size_t differ = 0, painted = 0;
    for (size_t i = 0; i < each.size(); ++i) {
        differ += each[i] != once[i];
        painted += (each[i] >> 24) != 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(painted, each.size() / 4);
}

TEST(LandmassGatheredUpdates, NothingAskedForComposesNothingAndAWholeAskComposesWhole)
{
    landtest::Slots slots;
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 100, 100));
    land.AssignRenderBitmap(slots.Make(), slots.Make());
    land.GatherCombinedUpdates(true);
    land.PreRenderCombined(false, wxString(), RectF(10, 10, 5, 5), false);
    EXPECT_EQ(*land.GetCombinedBitmapSlot(), nullptr) << "gathered, not composed";
    land.GatherCombinedUpdates(false);
    ASSERT_NE(*land.GetCombinedBitmapSlot(), nullptr) << "a first compose is whole";
    Bitmap* first = *land.GetCombinedBitmapSlot();

    land.GatherCombinedUpdates(true);
    land.GatherCombinedUpdates(false);
    EXPECT_EQ(*land.GetCombinedBitmapSlot(), first) << "nothing asked for: the bitmap is kept";
}
