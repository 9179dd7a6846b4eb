// Hit tests, selection, transforms, merges and property records of a landmass.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "archive/settings/AppTheme.h"
#include "items/annotation/LegendItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StreamProperties.h"

using namespace Gdiplus;
using landtest::MakeChild;

namespace {

// The coast is a square from 100 to 300 on both axes, so a coordinate below 100 or above 300 in
// the tests below lies at sea.
struct Island {
    Island() { landtest::SetRectCoast(land, RectF(100, 100, 200, 200)); }
    // Pushes the child straight into the list of its kind, past AddItem and the services. A
    // selected child needs both its own flag and a place in selectedChildren. Both are set here,
    // so these tests need no UpdateSelectionList call.
    CItem* Add(ItemType kind, RectF rect, bool select = false)
    {
        CItem* child = MakeChild(kind, rect);
        child->selected = select;
        land.lists[kind].push_back(child);
        // Children enter the selection in the order they are added, and the merge tests build on
        // that order.
        if (select)
            land.selectedChildren.push_back(child);
        return child;
    }
    CLandmassItem land;
};

// A region whose merge leaves it empty, as an intersection of disjoint areas would.
class CVanishingRegion : public CKindStandInItem
{
public:
    CVanishingRegion() : CKindStandInItem(ITEM_REGION) {}
    // Reports success although the path is now empty. The caller can't learn from the result that
    // nothing is left and has to look at the geometry itself.
    bool Merge(CItem*, BooleanPathOperation, wxProgressDialog*) override
    {
        GetItemPath()->Reset();
        return true;
    }
};

// Bounds of the bare path, without matrix or pen, so the width of an outline does not enter. The
// landmass's own GetBounds does include the outline, as the property test below shows.
RectF BoundsOf(CItem* item)
{
    RectF b;
    item->GetItemPath()->GetBounds(&b);
    return b;
}

} // namespace

// Both forms of a landmass are tested: one with a coast, hit by its shape and by some children
// beyond it, and the base, which has no coast and takes in the whole plane.
TEST(LandmassHitTest, TheLandmassItsOutlyingChildrenAndTheBase)
{
    Island island;
    EXPECT_TRUE(island.land.ContainsPoint(PointF(150, 150), CAppData()));
    EXPECT_FALSE(island.land.ContainsPoint(PointF(350, 150), CAppData()));
    // The lake spans 340 to 360, wholly outside the coast, and covers the probed point. The label
    // added next has the same rectangle, so the kind of the child alone accounts for the different
    // answer.
    island.Add(ITEM_WATER, RectF(340, 140, 20, 20));
    EXPECT_FALSE(island.land.ContainsPoint(PointF(350, 150), CAppData()));  // a lake is not outlying
    island.Add(ITEM_LABEL, RectF(340, 140, 20, 20));
    EXPECT_TRUE(island.land.ContainsPoint(PointF(350, 150), CAppData()));
    // The coast's top edge runs along y = 100, so this point is one unit inside it and still
    // counts as on the outline. The point at y = 150 is 50 units from the nearest edge.
    EXPECT_TRUE(island.land.OutlineContainsPoint(PointF(150, 101)));
    EXPECT_FALSE(island.land.OutlineContainsPoint(PointF(150, 150)));

    CLandmassItem base;
    // Giving a size and a null bitmap slot is what makes this landmass the base in these tests.
    // The size does not limit its hit tests: the points and the rectangle below lie outside 50 by
    // 50 and are still contained.
    base.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(50, 50));
    EXPECT_TRUE(base.ContainsPoint(PointF(5000, -3), CAppData()));
    EXPECT_TRUE(base.Contains(RectF(900, 900, 1, 1)));
    // The point is on the left edge of the 50 by 50 area, where an outline would be if the base
    // had one.
    EXPECT_FALSE(base.OutlineContainsPoint(PointF(0, 25)));
}

// The region covers 120 to 170 on both axes and the road runs along y = 140, so the point (140,
// 140) hits both and the order of the kinds decides.
TEST(LandmassHitTest, TopmostVisibleSelectableChild)
{
    Island island;
    island.Add(ITEM_REGION, RectF(120, 120, 50, 50));
    CItem* road = island.Add(ITEM_ROAD, RectF(110, 140, 80, 0));
    ItemType kind = ITEM_NONE;
    EXPECT_TRUE(island.land.ChildContainsPoint(PointF(140, 140), CAppData(), &kind, false));
    EXPECT_EQ(kind, ITEM_ROAD);  // roads come after regions in the listing
    // A hidden child is passed over and the search goes on to the region beneath it.
    road->SetVisibility(false);
    EXPECT_TRUE(island.land.ChildContainsPoint(PointF(140, 140), CAppData(), &kind, false));
    EXPECT_EQ(kind, ITEM_REGION);
    // The road is shown again so that the next result comes from the kind filter and not from
    // visibility.
    road->SetVisibility(true);
    CAppData filter;
    filter.m_scaleToolSettings.ItemSelection = true;
    filter.m_scaleToolSettings.SelectionItemTypes = 0x2;  // regions only
    // The last argument is true here and false in the calls above; the filter in the application
    // data goes with it.
    EXPECT_TRUE(island.land.ChildContainsPoint(PointF(140, 140), filter, &kind, true));
    EXPECT_EQ(kind, ITEM_REGION);
    // Reset first, so that the check after the miss shows the kind is left as the caller set it.
    kind = ITEM_NONE;
    EXPECT_FALSE(island.land.ChildContainsPoint(PointF(250, 250), CAppData(), &kind, false));
    EXPECT_EQ(kind, ITEM_NONE);

    // A room under the point may hold pools, not regions.
    island.Add(ITEM_CLOSED_AREA, RectF(200, 200, 50, 50));
    EXPECT_TRUE(island.land.ParentContainsPoint(PointF(220, 220), CAppData(), ITEM_POOL));
    EXPECT_FALSE(island.land.ParentContainsPoint(PointF(220, 220), CAppData(), ITEM_REGION));
}

// The search for a river goes through the landmass's own rivers and then into the samples of the
// legends it holds. A hit on another sample, or on the legend's own area, must not count as a
// river.
TEST(LandmassHitTest, RiversOfTheLandmassAndOfItsLegends)
{
    Island island;
    island.Add(ITEM_RIVER, RectF(110, 120, 80, 0));
    EXPECT_TRUE(island.land.RiverContainsPoint(PointF(150, 120), CAppData(), nullptr));
    EXPECT_FALSE(island.land.RiverContainsPoint(PointF(150, 250), CAppData(), nullptr));
    // A river sample of a legend the landmass holds answers too; a legend's other samples do not.
    auto* legend = static_cast<CLegendItem*>(island.Add(ITEM_LEGEND, RectF(120, 200, 160, 90)));
    // The road sample is tested before there is a river sample, so a hit at this stage could only
    // come from the wrong list.
    legend->roadSamples.push_back(MakeChild(ITEM_ROAD, RectF(130, 220, 60, 0)));
    EXPECT_FALSE(island.land.RiverContainsPoint(PointF(160, 220), CAppData(), nullptr));
    legend->riverSamples.push_back(MakeChild(ITEM_RIVER, RectF(130, 250, 60, 0)));
    EXPECT_TRUE(island.land.RiverContainsPoint(PointF(160, 250), CAppData(), nullptr));
    // The point is inside the legend's rectangle, which reaches down to y = 290, but 25 below the
    // river sample. The legend's area by itself is no answer.
    EXPECT_FALSE(island.land.RiverContainsPoint(PointF(160, 275), CAppData(), nullptr));
}

// The keys are released one after the other to show their rank: Ctrl wins over Shift, and the
// chosen node action counts once neither is down.
TEST(LandmassHitTest, PointsEditCursorFollowsKeysThenAction)
{
    Island island;
    island.land.WriteAppData().m_bCtrlDown = true;
    island.land.WriteAppData().m_bShiftDown = true;
    EXPECT_EQ(island.land.ProcessPointsEditMouseOver(PointF()), CURSOR_ARROW_16);
    island.land.WriteAppData().m_bCtrlDown = false;
    EXPECT_EQ(island.land.ProcessPointsEditMouseOver(PointF()), CURSOR_ARROW_18);
    island.land.WriteAppData().m_bShiftDown = false;
    island.land.WriteAppData().m_pointEditSettings.NodeAction = POINT_ACTION_JOIN_BRANCH;
    EXPECT_EQ(island.land.ProcessPointsEditMouseOver(PointF()), CURSOR_ARROW_17);
    // Adding a curve has no cursor of its own here and falls back to the plain arrow.
    island.land.WriteAppData().m_pointEditSettings.NodeAction = POINT_ACTION_ADD_CURVE;
    EXPECT_EQ(island.land.ProcessPointsEditMouseOver(PointF()), CURSOR_ARROW);
    EXPECT_EQ(island.land.ProcessSegmentEditMouseOver(PointF()), 0);
}

// The squares span 110 to 150, 140 to 180 and 170 to 210. Neighbours overlap by 10, so the union
// is one piece from 110 to 210, which gives the width of 100 checked below.
TEST(LandmassEdit, MergingThreeRegionsLeavesOneSelected)
{
    // Declared before the island so that it is destroyed after it, and is still there while the
    // landmass and its children are torn down.
    landtest::CRecordingServices services;
    Island island;
    island.Add(ITEM_REGION, RectF(110, 110, 40, 40), true);
    island.Add(ITEM_REGION, RectF(140, 110, 40, 40), true);
    island.Add(ITEM_REGION, RectF(170, 110, 40, 40), true);
    // The first region is the one the others are merged into. Its group number must be gone
    // afterwards, which is the -1 checked below.
    island.land.lists[ITEM_REGION][0]->SetGroupNumber(3);
    RectF dirty;
    EXPECT_EQ(island.land.EditMerge(&dirty, BooleanPathUnion, 4, nullptr), ITEM_REGION);
    ASSERT_EQ(island.land.lists[ITEM_REGION].size(), 1u);
    CItem* merged = island.land.lists[ITEM_REGION][0];
    EXPECT_EQ(merged->GetGroupNumber(), -1);
    EXPECT_EQ(island.land.selectedChildren, std::list<CItem*>{merged});
    EXPECT_NEAR(BoundsOf(merged).Width, 100.0f, 0.5f);
    // The two regions merged into the first are recorded as deleted, but not the surviving one.
    // The 4 given to EditMerge comes back as the landmass position in the record.
    EXPECT_EQ(services.deleted.size(), 2u);
    EXPECT_EQ(services.deleted[0].GetLandmassPosition(), 4);
}

// Traced through: the first region takes in the one at 200 and becomes empty, so both go. The
// unselected region is skipped, k becomes the new target and takes in the last one. That makes
// three deletions and leaves two regions.
TEST(LandmassEdit, AnEmptiedTargetHandsOverToTheNextSelectedItem)
{
    landtest::CRecordingServices services;
    Island island;
    auto* vanishing = new CVanishingRegion();
    vanishing->SetRect(RectF(110, 110, 20, 20));
    vanishing->selected = true;
    island.land.lists[ITEM_REGION].push_back(vanishing);
    island.land.selectedChildren.push_back(vanishing);
    island.Add(ITEM_REGION, RectF(200, 200, 20, 20), true);
    // Placed between the emptied pair and the next selected item, so that a pass that simply went
    // on to the next list entry would pick it up and change its width.
    CItem* unselected = island.Add(ITEM_REGION, RectF(150, 150, 30, 30));
    CItem* k = island.Add(ITEM_REGION, RectF(160, 250, 20, 20), true);
    // Overlaps k from 170 to 180, so the intersection of these two is not empty and k stays.
    island.Add(ITEM_REGION, RectF(170, 250, 20, 20), true);
    RectF dirty;
    island.land.EditMerge(&dirty, BooleanPathIntersection, 0, nullptr);
    // The target and the item merged into it went; the pass went on with the next selected item.
    ASSERT_EQ(island.land.lists[ITEM_REGION].size(), 2u);
    EXPECT_EQ(island.land.lists[ITEM_REGION][0], unselected);
    EXPECT_EQ(island.land.lists[ITEM_REGION][1], k);
    EXPECT_FLOAT_EQ(BoundsOf(unselected).Width, 30.0f);
    EXPECT_FALSE(unselected->IsSelected());
    EXPECT_EQ(services.deleted.size(), 3u);
}

// Scaling works about the origin: the left edge goes from 100 to 200 while the width goes from 200
// to 400. It also leaves the landmass unselected.
TEST(LandmassEdit, ScaleAndBaseDragSteps)
{
    Island island;
    island.land.LandmassScaleByFactor(2.0);
    EXPECT_FALSE(island.land.IsSelected());
    EXPECT_FLOAT_EQ(BoundsOf(&island.land).X, 200.0f);
    EXPECT_FLOAT_EQ(BoundsOf(&island.land).Width, 400.0f);

    CLandmassItem base;
    base.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(1000, 1000));
    const float xs[] = {10, 300, 600};
    for (float x : xs) {
        CItem* child = MakeChild(ITEM_REGION, RectF(x, 10, 20, 20));
        child->selected = true;
        base.lists[ITEM_REGION].push_back(child);
    }
    // The children were flagged and listed by hand, so the selection list has to be rebuilt before
    // Transform can find them there.
    base.UpdateSelectionList();
    Matrix step;
    // The matrix is one increment, not a running total: each call moves the children 5 further
    // from where the last one left them.
    step.Translate(5, 0);
    base.Transform(&step, true, false, false);
    base.Transform(&step, true, false, false);
    // The third argument ends the gathering: the result covers all three steps. The leftmost child
    // began at 10, and the rightmost ended at 600 + 3 * 5 + 20 = 635.
    const RectF last = base.Transform(&step, true, true, false);
    EXPECT_LE(last.X, 10.0f);
    EXPECT_GE(last.X + last.Width, 635.0f);
    // Nothing gathered any more: a single re-rendering step returns only its own rectangle.
    const RectF alone = base.Transform(&step, true, true, false);
    // The leftmost child stood at 10 + 3 * 5 = 25 before this step. A left edge below 20 would
    // mean that the area of the earlier steps was still held.
    EXPECT_GE(alone.X, 20.0f);
}

// The result of SetProperties says whether anything was taken over. It is false for an equal
// record, for a locked landmass and for a boundary's record, and true for a real change, including
// one taken from a room's record.
TEST(LandmassProperties, TheLandmassRecordAndOtherKindsLooks)
{
    landtest::Slots slots;
    Island island;
    island.land.AssignRenderBitmap(slots.Make(), slots.Make());
    CLandmassProperties same = island.land.properties;
    EXPECT_FALSE(island.land.SetProperties(&same));
    // Fills the landmass's own bitmap slot, so that the check after the renaming has a bitmap
    // whose pointer can be compared.
    island.land.PreRenderItem(false, wxString(), RectF());
    Bitmap* own = *island.land.GetRenderBitmapSlot();
    ASSERT_NE(own, nullptr);

    CLandmassProperties renamed = island.land.properties;
    renamed.m_name.Set(wxS("Northland"));
    EXPECT_TRUE(island.land.SetProperties(&renamed));
    EXPECT_EQ(*island.land.GetRenderBitmapSlot(), own);  // a new name alone keeps the own bitmap

    CLandmassProperties wider = island.land.properties;
    wider.m_outline.SetShow(true);
    wider.m_outline.SetSize(island.land.properties.m_outline.GetSize() + 6);
    EXPECT_TRUE(island.land.SetProperties(&wider));
    // The bounds move out by the full outline size, not by half of it, and they are up to date
    // straight after the record is taken.
    EXPECT_FLOAT_EQ(island.land.GetBounds(false).X, 100.0f - wider.m_outline.GetSize());

    island.land.propertiesLocked = true;
    CLandmassProperties locked = island.land.properties;
    // The opacity is changed so that the refusal comes from the lock and not from the two records
    // being equal.
    locked.m_opacity = 10;
    EXPECT_FALSE(island.land.SetProperties(&locked));
    island.land.propertiesLocked = false;

    CRoomProperties room;
    // From a room's record the landmass takes the outline of the walls. The check masks off the
    // alpha byte and compares the colour channels alone.
    room.m_walls.m_outline.SetColor(Color(0xFF123456));
    EXPECT_TRUE(island.land.SetProperties(&room));
    EXPECT_EQ(island.land.properties.m_outline.GetColor().GetValue() & 0xFFFFFF, 0x123456u);
    CBoundaryProperties boundary;
    EXPECT_FALSE(island.land.SetProperties(&boundary));
}

TEST(LandmassProperties, SelectedChildrenTakeAndMergeRecords)
{
    Island island;
    CItem* a = island.Add(ITEM_REGION, RectF(110, 110, 20, 20), true);
    CItem* b = island.Add(ITEM_REGION, RectF(150, 110, 20, 20), true);
    // A selected child of another kind: its number must not turn up among the ids, nor its record
    // in the merge.
    island.Add(ITEM_WATER, RectF(200, 200, 20, 20), true);
    // GetProperties hands out the item's own record, not a copy, so the sizes set here change the
    // regions and a later SetChildProperties can be read through the same pointers.
    auto* ra = static_cast<CRegionProperties*>(a->GetProperties());
    auto* rb = static_cast<CRegionProperties*>(b->GetProperties());
    ra->m_outline.SetSize(2);
    rb->m_outline.SetSize(5);
    std::vector<int> ids;
    auto* merged = dynamic_cast<CRegionProperties*>(island.land.GetSelectedItemProperties(&ids));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(ids, (std::vector<int>{a->GetItemID(), b->GetItemID()}));
    // The fills agree, so the colour may be edited. The outline sizes 2 and 5 differ, so the merge
    // withdraws the size flag.
    EXPECT_TRUE(merged->m_fill.IsEditingAllowed(CPropertySolidFill::FLAG_COLOR));
    EXPECT_FALSE(merged->m_outline.IsEditingAllowed(CPropertyOutline::FLAG_SIZE));

    // Only listed, selected children take a record.
    CRegionProperties red;
    red.m_fill.SetColor(Color(0xFFFF0000));
    red.m_outline.SetShow(false);  // nothing reaches beyond the region's rectangle
    red.m_softEdge.SetShow(false);
    // Both regions are selected but only the first is listed, so the second must keep its colour.
    std::vector<int> onlyA{a->GetItemID()};
    RectF dirty;
    bool onlyName = false;
    EXPECT_TRUE(island.land.SetChildProperties(&red, ITEM_REGION, &dirty, &onlyName, &onlyA));
    EXPECT_EQ(ra->m_fill.GetColor().GetValue(), 0xFFFF0000u);
    EXPECT_NE(rb->m_fill.GetColor().GetValue(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(dirty.X, 110.0f);
    std::vector<int> none;
    // An empty list means no child at all; it is not read as a missing filter.
    EXPECT_FALSE(island.land.SetChildProperties(&red, ITEM_REGION, &dirty, &onlyName, &none));
}

TEST(LandmassProperties, RiversAndStreamsMergeTheWidthsTheyShow)
{
    // Single-segment rivers and streams show their segment's widths, whatever their stored
    // record says: the merge marks a width mixed where those differ.
    struct Case {
        ItemType kind;
        std::vector<int> startsA, startsB;
        int endA, endB;
    };
    // The first two cases differ at the start (14 against 22) and agree at the end; the last two
    // agree at the start and differ at the end (9 against 5). A mix-up of the two flags therefore
    // shows up.
    const Case cases[] = {{ITEM_RIVER, {14}, {22}, 9, 9}, {ITEM_STREAM, {14}, {22}, 9, 9},
                          {ITEM_RIVER, {14}, {14}, 9, 5}, {ITEM_STREAM, {14}, {14}, 9, 5}};
    for (const Case& c : cases) {
        Island island;
        CItem* a = island.Add(c.kind, RectF(110, 110, 80, 0), true);
        CItem* b = island.Add(c.kind, RectF(110, 160, 80, 0), true);
        // The widths go to the path, and the property records are left alone. A merge that read
        // the stored records would miss the differences.
        a->SetPathStartWidths(c.startsA);
        a->SetPathEndWidths({c.endA});
        b->SetPathStartWidths(c.startsB);
        b->SetPathEndWidths({c.endB});
        std::vector<int> ids;
        CItemProperties* merged = island.land.GetSelectedItemProperties(&ids);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(ids, (std::vector<int>{a->GetItemID(), b->GetItemID()}));
        const bool sameStart = c.startsA == c.startsB, sameEnd = c.endA == c.endB;
        int size = 0, endSize = 0;
        bool sizeFlag = false, endFlag = false;
        // Rivers and streams have separate record types with the same pair of fields, so the
        // values are copied out here and checked once below for both.
        if (auto* river = dynamic_cast<CRiverProperties*>(merged)) {
            size = river->m_size;
            endSize = river->m_endSize;
            sizeFlag = river->IsEditingAllowed(CRiverProperties::FLAG_SIZE);
            endFlag = river->IsEditingAllowed(CRiverProperties::FLAG_END_SIZE);
        } else {
            auto* stream = dynamic_cast<CStreamProperties*>(merged);
            ASSERT_NE(stream, nullptr);
            size = stream->m_size;
            endSize = stream->m_endSize;
            sizeFlag = stream->IsEditingAllowed(CStreamProperties::FLAG_SIZE);
            endFlag = stream->IsEditingAllowed(CStreamProperties::FLAG_END_SIZE);
        }
        const std::string which = c.kind == ITEM_RIVER ? "river" : "stream";
        EXPECT_EQ(sizeFlag, sameStart) << which;
        EXPECT_EQ(endFlag, sameEnd) << which;
        // The values are the first item's shown widths, not its stored record's.
        EXPECT_EQ(size, c.startsA.front()) << which;
        EXPECT_EQ(endSize, c.endA) << which;
    }
}

TEST(LandmassEdit, DraggingAPointOfTheCoast)
{
    Island island;
    island.land.selected = true;
    // The drag takes hold of the coast's lower right corner, which is the point that moves in both
    // steps.
    island.land.selectedPoint = PointF(300, 300);
    CPointEditToolSettings settings;
    settings.PointDisplay = POINT_EDIT_ALL_POINTS;
    // The first step (no drag yet): the outline's bounds before and after.
    const RectF first = island.land.ProcessPointsEditDrag(PointF(300, 300), PointF(320, 330), settings, true);
    EXPECT_FLOAT_EQ(first.X, 100.0f);
    EXPECT_FLOAT_EQ(first.X + first.Width, 320.0f);
    EXPECT_FLOAT_EQ(first.Y + first.Height, 330.0f);
    // While dragging: the area that changed (with the moved points grown by 2.5), grown by 10.
    const RectF next = island.land.ProcessPointsEditDrag(PointF(320, 330), PointF(330, 340), settings, true);
    // The corner has reached (330, 340), so with both margins the area ends at 342.5 and 352.5.
    EXPECT_NEAR(next.X + next.Width, 330.0f + 2.5f + 10.0f, 0.5f);
    EXPECT_NEAR(next.Y + next.Height, 340.0f + 2.5f + 10.0f, 0.5f);
    // Nothing selected: nothing moves.
    island.land.selected = false;
    const RectF none = island.land.ProcessPointsEditDrag(PointF(0, 0), PointF(5, 5), settings, false);
    EXPECT_EQ(none.Width, 0.0f);
}

TEST(LandmassEdit, EndOfADragRerendersAndHandsOverLabelsThatLeft)
{
    Island island;
    // A leftover rectangle from a drag. It has to be cleared even by a tool that re-renders
    // nothing, or the next drag would start with an old area.
    island.land.dragRenderRect[0] = 1;
    island.land.dragRenderRect[2] = 5;
    island.land.dragRenderRect[3] = 5;
    unsigned char action = 1;
    std::vector<CItem*> moved;
    EXPECT_EQ(island.land.FinishDragging(TOOL_ZOOM, &action, &moved, nullptr, 0, false).Width, 0.0f);
    EXPECT_EQ(island.land.dragRenderRect[2], 0);  // cleared whatever the tool

    CItem* label = island.Add(ITEM_LABEL, RectF(500, 500, 20, 10), true);
    CItem* stays = island.Add(ITEM_LABEL, RectF(150, 150, 20, 10), true);
    const RectF dirty = island.land.FinishDragging(TOOL_TRANSFORM, &action, &moved, nullptr, 0, false);
    // The label at 500 is beyond the coast and is handed over; the one at 150 is inside and stays
    // listed, although it was selected as well.
    EXPECT_EQ(moved, std::vector<CItem*>{label});
    EXPECT_EQ(island.land.lists[ITEM_LABEL], std::vector<CItem*>{stays});
    EXPECT_GE(dirty.X + dirty.Width, 520.0f);
    // The landmass no longer lists this label, so the test has to free it.
    delete label;
}

// Seeded selections of labels and features inside and outside the coast, some locked, named in
// the selection in a shuffled order: the end of a drag hands over the selected ones that left,
// labels then features, each in the order of its list, and the lists keep the rest in order.
TEST(LandmassEdit, TheEndOfADragHandsOverTheSelectedLabelsAndFeaturesInListOrder)
{
    // Fixed seeds, so a failure can be repeated. The order of the rng() calls in the loop is part
    // of that: moving one changes the whole layout.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        Island island;
        std::vector<CItem*> selection;
        for (int i = 0; i < 80; ++i) {
            const ItemType kind = rng() % 3 == 0 ? ITEM_FEATURE : ITEM_LABEL;
            const bool out = rng() % 2 == 0;
            // Outside children start at 400 or beyond. Inside ones start at 259 at most and end at
            // 271 with their width of 12, so none straddles the coast at 300.
            const float x = float(out ? 400 + rng() % 200 : 110 + rng() % 150), y = float(110 + rng() % 150);
            CItem* child = island.Add(kind, RectF(x, y, 12, 8));
            if (rng() % 2 == 0) {
                child->selected = true;
                // About one selected child in eight is locked. The expected lists below pay no
                // heed to that, so a locked child that left is handed over too.
                child->locked = rng() % 8 == 0;
                selection.push_back(child);
            }
        }
        // Shuffled so that a result in selection order would differ from the list order that is
        // expected.
        std::shuffle(selection.begin(), selection.end(), rng);
        island.land.selectedChildren.assign(selection.begin(), selection.end());
        // what leaves, and what stays, by walking every list
        std::vector<CItem*> leaving, labels, features;
        for (ItemType kind : {ITEM_LABEL, ITEM_FEATURE})
            for (CItem* child : island.land.lists[kind]) {
                const RectF b = child->GetRotatedBounds();
                (child->selected && b.X > 300 ? leaving : kind == ITEM_LABEL ? labels : features).push_back(child);
            }
        // Makes sure the seed gave enough leaving children for the order to mean something.
        ASSERT_GT(leaving.size(), 5u);
        unsigned char action = 1;
        std::vector<CItem*> moved;
        island.land.FinishDragging(TOOL_TRANSFORM, &action, &moved, nullptr, 0, false);
        EXPECT_EQ(moved, leaving);
        EXPECT_EQ(island.land.lists[ITEM_LABEL], labels);
        EXPECT_EQ(island.land.lists[ITEM_FEATURE], features);
        for (CItem* item : moved)
            delete item;
    }
}

// AddItem finds the label being edited among those already listed and writes the new content into
// that object. Pointers to it stay valid, and nothing is appended.
TEST(LandmassAdd, AnEditedLabelIsWrittenBackInPlace)
{
    CLandmassItem land;
    landtest::SetRectCoast(land, RectF(0, 0, 400, 400));
    CItem* first = MakeChild(ITEM_LABEL, RectF(10, 10, 20, 5));
    CItem* second = MakeChild(ITEM_LABEL, RectF(50, 10, 20, 5));
    first->selected = second->selected = true;
    land.lists[ITEM_LABEL] = {first, second};
    land.UpdateSelectionList();
    std::unique_ptr<CItem> edited(MakeChild(ITEM_LABEL, RectF(10, 10, 40, 5)));
    static_cast<CLabelItem*>(edited.get())->SetText(wxS("Harbour"));
    RectF dirty;
    // Null because no new child was made. The edited label remains the test's own and is freed
    // with its unique_ptr.
    EXPECT_EQ(land.AddItem(edited.get(), CAppData(), &dirty, 0), nullptr);
    ASSERT_EQ(land.lists[ITEM_LABEL].size(), 2u);
    EXPECT_EQ(land.lists[ITEM_LABEL][0], first);  // same object, new content
    EXPECT_EQ(static_cast<CLabelItem*>(first)->GetText(), wxS("Harbour"));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // The written-back label drops out of the selection, in its flag and in the list alike, while
    // the other selected label keeps its place.
    EXPECT_EQ(land.selectedChildren, std::list<CItem*>{second});
    // The written-back label's place, measured with its new text.
    EXPECT_TRUE(dirty.Equals(first->GetRotatedBounds()));
}

namespace {

// A road with a width per sub-path.
class CWideRoad : public CKindStandInItem
{
public:
    explicit CWideRoad(std::vector<int> widths) : CKindStandInItem(ITEM_ROAD), widths(std::move(widths)) {}
    // Returns the given list whatever path the road has, so a two-width road can be tested with a
    // single line as its polyline.
    std::vector<int> GetPathStartWidths() override { return widths; }
    std::vector<int> widths;
};

} // namespace

// A selected sub-path speaks for its whole road: with widths 3 and 7 and index 1 the road counts
// as 7. Without one, a road of unequal widths has no common width, and the merge keeps the size of
// the stored record.
TEST(LandmassProperties, PathLikeRecordsShowTheSubpathWidth)
{
    // The first road's widths and selected sub-path, a second road's widths; what the merge shows:
    // the width is common only when every road has one width and it is the same for all.
    struct Case {
        std::vector<int> widths;
        int selectedSubpath;
        std::vector<int> otherWidths;
        // Whether each road has one width in itself, which is less than what sizeBit asks. With 9
        // against 20 and 20 it is true, but the size may not be edited because the two roads
        // differ.
        bool uniform;
        int size;  // -1: the record's own
        bool sizeBit;
    };
    const Case cases[] = {
        {{3, 7}, 1, {1}, true, 7, false},     {{9}, -1, {9}, true, 9, true},
        {{3, 7}, -1, {1}, false, -1, false},  {{5, 5}, -1, {5}, true, 5, true},
        {{9}, -1, {9, 20}, false, 9, false},  {{9}, -1, {20, 20}, true, 9, false},
        {{9, 9}, -1, {9, 9}, true, 9, true},
    };
    for (const Case& c : cases) {
        Island island;
        auto* road = new CWideRoad(c.widths);
        road->SetPolyline({{110, 110}, {200, 110}});
        road->selected = true;
        road->selectedSegment = c.selectedSubpath;
        auto* other = new CWideRoad(c.otherWidths);
        other->SetPolyline({{110, 150}, {200, 150}});
        other->selected = true;
        island.land.lists[ITEM_ROAD] = {road, other};
        island.land.selectedChildren = {road, other};
        // Read from the first road's record before the merge, as the value expected where its
        // widths give no common one.
        const int own = static_cast<CRoadProperties*>(road->GetProperties())->m_size;
        // The list of ids is optional: null is passed where they are not wanted.
        auto* merged = dynamic_cast<CRoadProperties*>(island.land.GetSelectedItemProperties(nullptr));
        ASSERT_NE(merged, nullptr);
        SCOPED_TRACE(testing::Message() << c.widths.size() << " widths, " << c.otherWidths.size() << " other");
        EXPECT_EQ(merged->m_uniformSize, c.uniform);
        EXPECT_EQ(merged->m_size, c.size == -1 ? own : c.size);
        EXPECT_EQ(merged->IsEditingAllowed(CRoadProperties::FLAG_SIZE), c.sizeBit);
    }
}
