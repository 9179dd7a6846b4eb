// The landmass's child lists, copies and rectangles.
#include <algorithm>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "items/ExpectRect.h"
#include "items/annotation/LegendItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;
using itemtest::ExpectRect;
using landtest::MakeChild;

// The kind lookup is a partition: a kind the landmass doesn't hold answers null, and two held
// kinds never share a list, or a child filed under one kind would show up under the other.
TEST(LandmassLists, ListsExistExactlyForTheHeldKinds)
{
    CLandmassItem land;
    // The casts pass raw numbers that go through the same lookup. A value such as -1 has to be
    // turned away with null, not used as an index into the lists.
    for (ItemType none : {ITEM_NONE, ITEM_CANVAS, ITEM_LANDMASS, ITEM_DOOR_WINDOW, ITEM_WALL_TOWER, ITEM_GUIDELINE,
                          ITEM_MEASURE_TOOL, ITEM_PARTITION, static_cast<ItemType>(-1), static_cast<ItemType>(38),
                          ITEM_TOOL_SELECT})
        EXPECT_EQ(land.GetItemArrayForItem(none), nullptr) << none;
    const std::vector<ItemType> held = landtest::HeldKinds();
    EXPECT_EQ(held.size(), 30u);
    for (ItemType kind : held) {
        ASSERT_NE(land.GetItemArrayForItem(kind), nullptr) << kind;
        // Each held kind is compared with the 29 others, so two kinds mapped to one list fail
        // whichever comes first.
        for (ItemType other : held)
            if (other != kind) {
                EXPECT_NE(land.GetItemArrayForItem(kind), land.GetItemArrayForItem(other));
            }
    }
}

TEST(LandmassLists, ChildrenAndParentsComeInTheFixedOrder)
{
    CLandmassItem land;
    // One child of every kind, added in kind order; the listing reorders them.
    for (ItemType kind : landtest::HeldKinds())
        land.GetItemArrayForItem(kind)->push_back(MakeChild(kind, RectF(10, 10, 5, 5)));
    // GetAllChildrenVector walks the lists in its own fixed order, so with one child in each list
    // the sequence of kinds read back is that order itself.
    std::vector<CItem*> all;
    land.GetAllChildrenVector(&all);
    std::vector<ItemType> kinds;
    for (CItem* child : all)
        kinds.push_back(child->GetItemType());
    const std::vector<ItemType> expected = {
        ITEM_LIGHT_SOURCE, ITEM_REGION, ITEM_CONTOUR_REGION, ITEM_PLOT, ITEM_WATER, ITEM_RIVER, ITEM_ZONE,
        ITEM_STREAM, ITEM_PATH, ITEM_CAVE, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_POOL, ITEM_STRUCTURE, ITEM_STAIRS,
        ITEM_WALL, ITEM_ROAD, ITEM_RAILROAD, ITEM_TRAVEL_ROUTE, ITEM_BUILDING, ITEM_CITY_WALL, ITEM_BRIDGE,
        ITEM_BOUNDARY, ITEM_SHAPE, ITEM_LINE, ITEM_FEATURE, ITEM_LABEL, ITEM_LINK, ITEM_WINDROSE, ITEM_LEGEND};
    EXPECT_EQ(kinds, expected);

    std::vector<CParentItem*> parents;
    land.GetAllParentsVector(&parents);
    std::vector<ItemType> parentKinds;
    for (CParentItem* parent : parents)
        parentKinds.push_back(parent->GetItemType());
    // The parents are the children that can hold children of their own, six of the thirty here, in
    // the same relative order as in the full listing.
    EXPECT_EQ(parentKinds, (std::vector<ItemType>{ITEM_CAVE, ITEM_CORRIDOR, ITEM_CLOSED_AREA, ITEM_WALL,
                                                  ITEM_CITY_WALL, ITEM_LEGEND}));
    // The caller's vector is appended to, not cleared.
    land.GetAllChildrenVector(&all);
    // The second gathering puts another 30 entries behind the first 30, so the vector has 60 while
    // the landmass still counts 30. A caller that reuses a vector has to clear it first.
    EXPECT_EQ(all.size(), 2 * expected.size());
    EXPECT_EQ(land.GetChildrenCount(), static_cast<int>(expected.size()));
}

namespace {

// A landmass whose children the test keeps: its lists are emptied before it goes.
struct KeptChildren {
    // This body runs before the members are destroyed, so the landmass goes with empty lists and
    // each child is deleted once, by its unique_ptr.
    ~KeptChildren()
    {
        for (ItemType kind : landtest::HeldKinds())
            land.GetItemArrayForItem(kind)->clear();
    }
    CItem* Make(ItemType kind, RectF r)
    {
        // A child dropped from a list lives on here until the test ends. Pointers in older
        // listings therefore stay valid, and a new child can't get the address of a dropped one
        // and make an outdated listing match by chance.
        made.push_back(std::unique_ptr<CItem>(MakeChild(kind, r)));
        return made.back().get();
    }
    // Declared before the landmass and so destroyed after it: the children outlive the item whose
    // lists named them.
    std::vector<std::unique_ptr<CItem>> made;
    CLandmassItem land;
};

} // namespace

// ChildrenAre has to give the same answer as gathering the children into a vector and comparing
// it, order included, after whatever was done to the lists directly.
TEST(LandmassLists, ChildrenAreAnswersAsGatheringTheChildrenDoes)
{
    // Seeded changes to the lists (additions, removals, reorders, a child moved to the next
    // kind's list, which leaves the gathered order as it was, a child replaced, all lists
    // emptied), each asked against what the lists were before, what they are now, and the two
    // with a child more or less.
    const ItemType kinds[] = {ITEM_LIGHT_SOURCE, ITEM_REGION, ITEM_ROAD, ITEM_FEATURE, ITEM_LABEL, ITEM_WINDROSE};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The generator is seeded with the loop's number, so a failing seed and step can be run
        // again with the same changes.
        std::mt19937 random(seed);
        KeptChildren kept;
        CLandmassItem& land = kept.land;
        const auto make = [&](ItemType kind) { return kept.Make(kind, RectF(10, 10, 5, 5)); };
        std::vector<CItem*> all;
        for (int step = 0; step < 200; ++step) {
            // The listing before the change is asked about afterwards, which catches an answer
            // remembered from an earlier state of the lists.
            std::vector<CItem*> before;
            land.GetAllChildrenVector(&before);
            const size_t k = random() % std::size(kinds);
            std::vector<CItem*>& list = *land.GetItemArrayForItem(kinds[k]);
            switch (random() % 7) {
            case 0:
            case 1:
                // The + 1 lets the new child go in at the end too, and keeps the modulus from
                // being zero: an empty list gives random() % 1, which is 0.
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(random() % (list.size() + 1)), make(kinds[k]));
                break;
            case 2:
                if (!list.empty())
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(random() % list.size()));
                break;
            case 3:
                // Both indexes may come out equal, in which case nothing changes and the earlier
                // listing must still match.
                if (list.size() > 1)
                    std::swap(list[random() % list.size()], list[random() % list.size()]);
                break;
            case 4:  // the last child of one kind first in the next kind's list
                if (!list.empty() && k + 1 < std::size(kinds)) {
                    // With regions a, b and a road c, the move leaves region a and roads b, c.
                    // Both states gather as a, b, c, so the listing from before must still be
                    // accepted although two lists changed.
                    std::vector<CItem*>& next = *land.GetItemArrayForItem(kinds[k + 1]);
                    next.insert(next.begin(), list.back());
                    list.pop_back();
                }
                break;
            case 5:
                if (!list.empty())
                    list[random() % list.size()] = make(kinds[k]);
                break;
            default:
                // One in ten of these draws empties the lists, about one step in seventy, so they
                // have time to grow between clearings.
                if (random() % 10 == 0)
                    for (ItemType kind : kinds)
                        land.GetItemArrayForItem(kind)->clear();
                break;
            }
            // Gathering appends, so the previous step's children have to go first.
            all.clear();
            land.GetAllChildrenVector(&all);
            std::vector<CItem*> longer = all, shorter = all;
            // The extra label is in no list of the landmass, only in the asked vector, so a
            // comparison that stops at the landmass's last child would wrongly accept it.
            longer.push_back(make(ITEM_LABEL));
            // With no children at all, the shorter vector is empty like the gathered one, and the
            // expected answer is yes.
            if (!shorter.empty())
                shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(random() % shorter.size()));
            // The expected answer is worked out by comparing vectors, not fixed per case, since
            // the earlier listing can equal the present one.
            for (const std::vector<CItem*>* asked : {&before, &all, &longer, &shorter})
                ASSERT_EQ(land.ChildrenAre(*asked), *asked == all) << "step " << step;
        }
    }
}

TEST(LandmassLists, AHandDownReachesAChildThatCameInSinceTheLast)
{
    KeptChildren kept;
    CLandmassItem& land = kept.land;
    for (ItemType kind : {ITEM_REGION, ITEM_ROAD, ITEM_LABEL})
        land.GetItemArrayForItem(kind)->push_back(kept.Make(kind, RectF(10, 10, 5, 5)));
    // made before the hand-down (making them writes their copies), listed after it
    CItem* added = kept.Make(ITEM_ROAD, RectF(20, 20, 5, 5));
    CItem* swapped = kept.Make(ITEM_REGION, RectF(30, 30, 5, 5));
    CAppData data;
    data.m_ptMouse = PointF(7, 8);
    // The first hand-down reaches only the three children listed so far. The second passes the
    // same data, so it must not be skipped merely because the data is unchanged.
    land.SetAppData(data);
    // a child added since, and one swapped in for another: the same context reaches both
    land.GetItemArrayForItem(ITEM_ROAD)->push_back(added);
    // The region list still has one entry after this, so a check of list sizes alone would miss
    // the new child.
    land.GetItemArrayForItem(ITEM_REGION)->front() = swapped;
    land.SetAppData(data);
    std::vector<CItem*> all;
    land.GetAllChildrenVector(&all);
    for (CItem* child : all)
        EXPECT_EQ(child->appData.m_ptMouse.X, 7.0f) << child->GetItemType();
}

// Legends are children like any other (the layers tree, clicks and the walks to an item's parent
// reach them through this list), listed last as they are drawn over everything.
TEST(LandmassLists, ListOfADirectChildHoldsLegendsLast)
{
    CLandmassItem land;
    CItem* legend = MakeChild(ITEM_LEGEND, RectF(0, 0, 10, 10));
    // The legend goes in first, yet is expected last: the order comes from the kinds, not from
    // when a child was added.
    land.lists[ITEM_LEGEND].push_back(legend);
    CItem* road = MakeChild(ITEM_ROAD, RectF(0, 0, 10, 10));
    land.lists[ITEM_ROAD].push_back(road);
    CItem* windrose = MakeChild(ITEM_WINDROSE, RectF(0, 0, 10, 10));
    land.lists[ITEM_WINDROSE].push_back(windrose);
    std::vector<CItem*> all;
    land.GetAllChildrenVector(&all);
    EXPECT_EQ(all, (std::vector<CItem*>{road, windrose, legend}));
    EXPECT_TRUE(land.ChildrenAre(all));
    EXPECT_EQ(land.GetItemArray(legend, ITEM_LEGEND), &land.lists[ITEM_LEGEND]);
    // The list of the kind asked, not the child's own.
    EXPECT_EQ(land.GetItemArray(road, ITEM_LABEL), &land.lists[ITEM_LABEL]);
    // This item is of a held kind but is in none of the lists. Membership decides, so the answer
    // is null even though a road list exists.
    CKindStandInItem stranger(ITEM_ROAD);
    EXPECT_EQ(land.GetItemArray(&stranger, ITEM_ROAD), nullptr);
}

// A starting point alone counts as one point and a rectangular coast as four. Reset takes away the
// outline, the base state and the bitmap slot, but not the children.
TEST(LandmassLists, PointCountAndReset)
{
    CLandmassItem land;
    EXPECT_EQ(land.GetNumberPoints(), 0);
    land.SetStartingPoint(PointF(5, 5));
    EXPECT_EQ(land.GetNumberPoints(), 1);
    landtest::SetRectCoast(land, RectF(0, 0, 10, 10));
    EXPECT_EQ(land.GetNumberPoints(), 4);
    land.lists[ITEM_REGION].push_back(MakeChild(ITEM_REGION, RectF(1, 1, 2, 2)));
    Bitmap* bitmap = nullptr;
    land.AssignRenderBitmap(&bitmap, wxSize(100, 100));
    EXPECT_TRUE(land.IsBaseLandmass());
    land.Reset();
    EXPECT_EQ(land.GetNumberPoints(), 0);
    EXPECT_FALSE(land.IsBaseLandmass());
    EXPECT_EQ(land.GetCombinedBitmapSlot(), nullptr);
    EXPECT_EQ(land.lists[ITEM_REGION].size(), 1u);  // the children stay
}

// Each assignment gives the item a new, higher number, even when the same slot is passed again.
// The form taking a size also makes the landmass a base whose bounds are that size.
TEST(LandmassLists, AssigningSlotsRenumbers)
{
    CLandmassItem land;
    Bitmap* combined = nullptr;
    Bitmap* own = nullptr;
    const int first = land.AssignRenderBitmap(&combined, &own);
    EXPECT_EQ(land.GetCombinedBitmapSlot(), &combined);
    EXPECT_EQ(land.GetRenderBitmapSlot(), &own);
    const int second = land.AssignRenderBitmap(&combined, wxSize(40, 30));
    EXPECT_GT(second, first);
    EXPECT_EQ(land.GetItemID(), second);
    EXPECT_TRUE(land.IsBaseLandmass());
    ExpectRect(land.GetBounds(false), 0, 0, 40, 30);
}

TEST(LandmassCopy, ChildrenAreIndependentClonesAndTheShorelineFlagStays)
{
    CLandmassItem source;
    landtest::SetFractalCoast(source, 0, 0, 200);
    // Set to the opposite of what the copy is expected to report, so an assignment that carried
    // the flag over would show.
    source.SetShorelineVisibility(false);
    source.properties.m_opacity = 40;
    source.toolSettings.PenType = PEN_BEZIER;
    CItem* room = MakeChild(ITEM_CLOSED_AREA, RectF(10, 10, 50, 50));
    std::unique_ptr<CItem> pool(MakeChild(ITEM_POOL, RectF(20, 20, 5, 5)));
    static_cast<CParentItem*>(room)->AddPool(pool.get(), CAppData(), nullptr);
    source.lists[ITEM_CLOSED_AREA].push_back(room);
    CItem* road = MakeChild(ITEM_ROAD, RectF(0, 0, 30, 30));
    road->selected = true;
    source.lists[ITEM_ROAD].push_back(road);
    // The flag on the road was set directly, so the selection list has to be brought up to date
    // before the copy is taken.
    source.UpdateSelectionList();

    CLandmassItem copy;
    copy = source;
    EXPECT_TRUE(copy.GetShorelineVisibility());
    EXPECT_EQ(copy.properties.m_opacity, 40);
    EXPECT_EQ(copy.toolSettings.PenType, PEN_BEZIER);
    EXPECT_EQ(copy.GetItemID(), source.GetItemID());
    EXPECT_EQ(copy.outline->GetPointCount(), source.outline->GetPointCount());
    EXPECT_NE(copy.outline, source.outline);
    ASSERT_EQ(copy.lists[ITEM_ROAD].size(), 1u);
    // The clone has the same item ID as its source, so only the pointers tell the two apart.
    EXPECT_NE(copy.lists[ITEM_ROAD][0], road);
    EXPECT_EQ(copy.lists[ITEM_ROAD][0]->GetItemID(), road->GetItemID());
    // The copy's selection names its own children.
    ASSERT_EQ(copy.selectedChildren.size(), 1u);
    EXPECT_EQ(copy.selectedChildren.front(), copy.lists[ITEM_ROAD][0]);
    // Nested children are cloned too.
    auto* copiedRoom = static_cast<CParentItem*>(copy.lists[ITEM_CLOSED_AREA][0]);
    ASSERT_EQ(copiedRoom->GetItemArrayForItem(ITEM_POOL)->size(), 1u);
    EXPECT_NE((*copiedRoom->GetItemArrayForItem(ITEM_POOL))[0],
              (*static_cast<CParentItem*>(room)->GetItemArrayForItem(ITEM_POOL))[0]);
    // Editing the copy leaves the source alone.
    static_cast<CRoadItem*>(copy.lists[ITEM_ROAD][0])->SetPolyline({{100, 100}, {120, 120}});
    // The copy's road now starts at 100, while the source's left edge is still 2 to the left of
    // its rectangle.
    EXPECT_FLOAT_EQ(road->GetBounds(false).X, -2.0f);
}

// ---------------------------------------------------------------- bounds

TEST(LandmassBounds, OutlineWidthAndWholePixels)
{
    CLandmassItem land;
    land.properties.m_outline.SetShow(true);
    land.properties.m_outline.SetSize(3);
    landtest::SetRectCoast(land, RectF(10, 10, 10, 10));
    // The box spans 10 to 20. An outline of 3 on each side makes it 7 to 23, so 16 across.
    ExpectRect(land.GetBounds(false), 7, 7, 16, 16);
    // The cache answers without the path.
    land.outline->Reset();
    ExpectRect(land.GetBounds(false), 7, 7, 16, 16);

    // Left and top go down, right and bottom up: every part stays inside.
    CLandmassItem fractional;
    fractional.outline->AddRectangle(RectF(-3.7f, 2.2f, 10.1f, 5.0f));
    fractional.properties.m_outline.SetShow(false);
    const RectF b = fractional.GetBounds(false);
    // The left edge -3.7 goes down to -4 and the right edge 6.4 up to 7, giving a width of 11. Top
    // 2.2 becomes 2 and bottom 7.2 becomes 8, giving a height of 6.
    ExpectRect(b, -4, 2, 11, 6);
    EXPECT_LE(b.X, -3.7f);
    EXPECT_GE(b.X + b.Width, 6.4f);
    EXPECT_GE(b.Y + b.Height, 7.2f);
}

TEST(LandmassBounds, DangleAndShorelineTakeOutlyingChildrenOnly)
{
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 100, 100));
    land.properties.m_outline.SetShow(false);
    landtest::SetRectCoast(land, RectF(0, 0, 100, 100));  // the box again, without the outline width
    land.lists[ITEM_WATER].push_back(MakeChild(ITEM_WATER, RectF(300, 300, 10, 10)));
    // The water lies far outside the coast but doesn't widen the bounds, whereas the label added
    // next does: its right edge is 150 + 30 = 180.
    ExpectRect(land.GetBoundsWithDangle(), 0, 0, 100, 100);
    CItem* label = MakeChild(ITEM_LABEL, RectF(150, 20, 30, 10));
    land.lists[ITEM_LABEL].push_back(label);
    const RectF dangle = land.GetBoundsWithDangle();
    EXPECT_FLOAT_EQ(dangle.X + dangle.Width, 180.0f);
    const RectF withShore = land.GetBoundsWithShoreline(10);
    EXPECT_LE(withShore.X, -10.0f);
    // The shoreline alone would reach only 110, so the right edge shows that the label is still
    // counted.
    EXPECT_GE(withShore.X + withShore.Width, 180.0f);

    const RectF box = land.boundingBox.GetBounds(0.0);
    // The width is cut to whole pixels, 2.9 to 2, and added on both sides, hence 4 more across. A
    // width of 0 still grows the box by 1.
    const RectF grown = land.GetRotatedBoundsWithShoreline(2.9);
    EXPECT_FLOAT_EQ(grown.X, box.X - 2);
    EXPECT_FLOAT_EQ(grown.Width, box.Width + 4);
    EXPECT_FLOAT_EQ(land.GetRotatedBoundsWithShoreline(0).X, box.X - 1);

    // Nothing is selected, so the rectangle stays empty and the shoreline width isn't added to it.
    ExpectRect(land.GetSelectionRectWithShoreline(5), 0, 0, 0, 0);

    CLandmassItem base;
    base.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(64, 48));
    base.lists[ITEM_LABEL].push_back(MakeChild(ITEM_LABEL, RectF(500, 500, 10, 10)));
    // A base landmass answers with its assigned size, even with a null slot, and the label at 500
    // doesn't stretch it.
    ExpectRect(base.GetBoundsWithDangle(), 0, 0, 64, 48);
}
