// The end of a drag through a parent (what is re-rendered, and which labels and features leave
// the parent for the caller to add again, with the layers tree told), and the boolean edits of
// children: merging the selection, adding to and subtracting from a child.
#include <gtest/gtest.h>

#include <algorithm>

#include "items/TransformTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using namespace transformtest;

namespace {

std::unique_ptr<CHolder> MakeParent(ItemType kind, RectF rect)
{
    return std::make_unique<CHolder>(kind, rect,
                                     std::vector<ItemType>{ITEM_REGION, ITEM_BOUNDARY, ITEM_CAVE, ITEM_CLOSED_AREA,
                                                           ITEM_DOOR_WINDOW, ITEM_LABEL, ITEM_FEATURE,
                                                           ITEM_LIGHT_SOURCE});
}

// Deletes what a drag handed back to the caller.
struct MovedItems {
    // Items handed back have left the parent's lists, so nobody else deletes them. Were one still
    // listed there, it would be deleted twice.
    ~MovedItems()
    {
        for (CItem* item : items)
            delete item;
    }
    std::vector<CItem*> items;
};

} // namespace

// ---------------------------------------------------------------- the parent itself dragged

TEST(FinishDragging, TheParentItselfReRendersOnlyForTurnsScalesAndPointDrags)
{
    // With the transform tool, kinds 2, 4 and 8 re-render and 1 does not. The two selection tools
    // are expected to do so for 8, and the points-edit tool not even for that.
    struct Case {
        ToolSubType tool;
        unsigned char kind;
        bool renders;
    } cases[] = {{TOOL_TRANSFORM, 1, false}, {TOOL_TRANSFORM, 2, true},   {TOOL_TRANSFORM, 4, true},
                 {TOOL_TRANSFORM, 8, true},  {TOOL_SELECT, 8, true},      {TOOL_BOX_SELECT, 8, true},
                 {TOOL_SELECT, 2, false},    {TOOL_SELECT, 1, false},     {TOOL_POINTS_EDIT, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " kind " << int(c.kind));
        auto parent = MakeParent(ITEM_CAVE, R(0, 0, 500, 500));
        parent->selected = true;
        parent->WriteAppData().m_bDragging = true;
        // Set in every case so that the last check can tell the outcomes apart: the selected point
        // is dropped where the parent re-renders and survives where it does not.
        parent->selectedPoint = PointF(10, 10);
        unsigned char kind = c.kind;
        const RectF r = parent->FinishDragging(c.tool, &kind, nullptr, nullptr, 0, false);
        EXPECT_EQ(parent->moving, c.kind);
        EXPECT_EQ(parent->appData.GetTool(), c.tool);
        EXPECT_FALSE(parent->appData.m_bDragging);
        EXPECT_EQ(parent->log.reRenders, c.renders ? 1 : 0);
        EXPECT_EQ(parent->preRenderCombined, c.renders ? 2 : 0);  // the refresh's and its own
        EXPECT_EQ(IsEmptyRect(r), !c.renders);
        EXPECT_EQ(parent->IsPointSelected(), !c.renders);
    }
}

TEST(FinishDragging, ADragKindOfZeroReportsTheParentsOwn)
{
    auto parent = MakeParent(ITEM_CAVE, R(0, 0, 500, 500));
    parent->moving = 4;
    // Zero asks the parent to use its own drag kind. The 4 is written back to the caller and also
    // acted on: with the transform tool it leads to one re-render, as in the table above.
    unsigned char kind = 0;
    parent->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(parent->log.reRenders, 1);
}

// ---------------------------------------------------------------- labels and features leaving

TEST(FinishDragging, LabelsDraggedWhollyOutLeaveAndTheLayersTreeIsTold)
{
    CRecordingServices services;
    // The entries for the deleted labels take their parent fields from here and their landmass
    // position from the fifth argument of the call, 2.
    services.parentage.SetParentPosition(3);
    services.parentage.SetParentItemType(ITEM_CAVE);
    auto cave = MakeParent(ITEM_CAVE, R(0, 0, 500, 500));
    CTestLeaf* out1 = cave->Add(new CTestLeaf(ITEM_LABEL, R(600, 600, 50, 20), PATH_KIND_POINT));
    CTestLeaf* out2 = cave->Add(new CTestLeaf(ITEM_LABEL, R(700, 600, 50, 20), PATH_KIND_POINT));
    // Spans 480 to 530 across, so the part up to 500 is still in the cave: overlapping is enough
    // to stay. The next label lies wholly outside but is not selected, so it is no part of the
    // drag and stays too.
    CTestLeaf* overlapping = cave->Add(new CTestLeaf(ITEM_LABEL, R(480, 480, 50, 20), PATH_KIND_POINT));
    CTestLeaf* unselected = cave->Add(new CTestLeaf(ITEM_LABEL, R(900, 900, 50, 20), PATH_KIND_POINT));
    for (CTestLeaf* p : {out1, out2, overlapping})
        cave->Select(p);

    MovedItems moved;
    unsigned char kind = 1;
    const RectF r = cave->FinishDragging(TOOL_TRANSFORM, &kind, &moved.items, nullptr, 2, false);

    EXPECT_EQ(moved.items, (std::vector<CItem*>{out1, out2}));
    EXPECT_EQ(cave->lists[ITEM_LABEL], (std::vector<CItem*>{overlapping, unselected}));
    EXPECT_EQ(std::vector<CItem*>(cave->selectedChildren.begin(), cave->selectedChildren.end()),
              std::vector<CItem*>{overlapping});
    // Both left from position 0: the list closed up behind the first.
    ASSERT_EQ(services.deleted.size(), 2u);
    for (const CLayersItem& e : services.deleted) {
        EXPECT_EQ(e.GetLandmassPosition(), 2);
        EXPECT_EQ(e.GetParentPosition(), 3);
        EXPECT_EQ(e.GetParentItemType(), ITEM_CAVE);
        EXPECT_EQ(e.GetItemPosition(), 0);
        EXPECT_EQ(e.GetItemType(), ITEM_LABEL);
    }
    // The two labels end at 600 to 650 and 700 to 750, so the area has to span 150 across to draw
    // both, although neither belongs to the cave any more.
    EXPECT_TRUE(Covers(r, R(600, 600, 150, 20)));
    EXPECT_EQ(cave->preRenderCombined, 1);
}

TEST(FinishDragging, WithShiftAFeatureOnAVisibleRoomLeavesTheLandmass)
{
    struct Case {
        const char* name;
        bool reparent;
        bool roomVisible;
        bool leaves;
    } cases[] = {{"shift", true, true, true}, {"no shift", false, true, false}, {"hidden room", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
        auto* room = landmass->Add(new CHolder(ITEM_CLOSED_AREA, R(100, 100, 300, 300), {ITEM_FEATURE}));
        room->visible = c.roomVisible;
        // The feature still belongs to the landmass but lies at 200 to 240, inside the room from
        // 100 to 400. It leaves only if the last argument is true and the room is visible; either
        // one missing keeps it where it is.
        CTestLeaf* feature = landmass->Add(new CTestLeaf(ITEM_FEATURE, R(200, 200, 40, 40), PATH_KIND_POINT));
        landmass->Select(feature);
        MovedItems moved;
        unsigned char kind = 1;
        landmass->FinishDragging(TOOL_TRANSFORM, &kind, &moved.items, nullptr, 0, c.reparent);
        EXPECT_EQ(moved.items.size(), c.leaves ? 1u : 0u);
        EXPECT_EQ(landmass->lists[ITEM_FEATURE].size(), c.leaves ? 0u : 1u);
    }
}

TEST(FinishDragging, OnTheBaseLandmassALabelEndingInAFurtherLandmassLeaves)
{
    struct Case {
        const char* name;
        RectF label;
        bool lastVisible;
        bool leaves;
    } cases[] = {
        {"inside the last landmass", R(820, 820, 40, 20), true, true},
        {"inside a hidden landmass", R(820, 820, 40, 20), false, false},
        {"inside the base landmass only", R(100, 100, 40, 20), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The base holds every label used here, so none leaves for being outside its parent. What
        // counts is a further visible landmass under the label: 820 to 860 lies in the last one,
        // 800 to 950.
        auto base = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
        base->baseLandmass = true;
        // This one does not hold the label. It stands in front of the last landmass, so a search
        // that stopped at the first further entry would miss the match.
        auto island = MakeParent(ITEM_LANDMASS, R(300, 300, 100, 100));
        auto last = MakeParent(ITEM_LANDMASS, R(800, 800, 150, 150));
        last->visible = c.lastVisible;
        std::vector<CItem*> landmasses{base.get(), island.get(), last.get()};
        CTestLeaf* label = base->Add(new CTestLeaf(ITEM_LABEL, c.label, PATH_KIND_POINT));
        base->Select(label);
        MovedItems moved;
        unsigned char kind = 1;
        base->FinishDragging(TOOL_TRANSFORM, &kind, &moved.items, &landmasses, 0, true);
        EXPECT_EQ(moved.items.size(), c.leaves ? 1u : 0u);
    }
}

TEST(FinishDragging, AMovedOpeningReRendersItsWallAndAnswersItsBounds)
{
    auto wall = MakeParent(ITEM_WALL, R(0, 0, 400, 20));
    CTestLeaf* door = wall->Add(new CTestLeaf(ITEM_DOOR_WINDOW, R(100, 0, 20, 20), PATH_KIND_POINT));
    wall->Select(door);
    unsigned char kind = 1;
    const RectF r = wall->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    // The redraw goes through the wall and not the door, and the area returned is the wall's whole
    // bounds, far more than the door's 100 to 120.
    EXPECT_TRUE(SameRect(r, wall->GetBoundsWithDangle()));
    EXPECT_EQ(wall->draggingAtPreRender.size(), 1u);
    EXPECT_EQ(wall->preRenderCombined, 1);
    EXPECT_TRUE(door->draggingAtPreRender.empty());
}

TEST(FinishDragging, TheQuickDrawingAreaBringsInTheLightsItPassedAndIsConsumed)
{
    auto room = MakeParent(ITEM_CLOSED_AREA, R(0, 0, 1000, 1000));
    CTestLeaf* touched = room->Add(new CTestLeaf(ITEM_LIGHT_SOURCE, R(150, 150, 40, 40), PATH_KIND_POINT));
    CTestLeaf* hidden = room->Add(new CTestLeaf(ITEM_LIGHT_SOURCE, R(160, 160, 40, 40), PATH_KIND_POINT));
    room->Add(new CTestLeaf(ITEM_LIGHT_SOURCE, R(800, 800, 40, 40), PATH_KIND_POINT));
    hidden->visible = false;
    CTestLeaf* region = room->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    room->Select(region);
    // The lights at 150 and 160 lie in the way of this area, the one at 800 does not. The hidden
    // one reaches to 200, so it would widen the result if it were counted.
    room->dragRenderRect[0] = 100;
    room->dragRenderRect[1] = 100;
    room->dragRenderRect[2] = 100;
    room->dragRenderRect[3] = 100;
    unsigned char kind = 1;
    const RectF r = room->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    EXPECT_TRUE(SameRect(r, touched->GetBounds(false)));
    EXPECT_TRUE(SameRect(room->lastCombinedRect, r));
    // The area belongs to one drag. Left in place, it would bring these lights into the redraw of
    // the next one.
    for (int v : room->dragRenderRect)
        EXPECT_EQ(v, 0);
}

TEST(FinishDragging, ALockedChildEndsOnlyAPointDrag)
{
    for (unsigned char dragKind : {2, 8}) {
        SCOPED_TRACE(int(dragKind));
        auto cave = MakeParent(ITEM_CAVE, R(0, 0, 500, 500));
        CTestLeaf* region = cave->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
        // The child is both locked and selected. With kind 2 the lock keeps its end of the drag
        // from running; with 8 it runs all the same and re-renders the leaf once.
        region->locked = true;
        cave->Select(region);
        unsigned char kind = dragKind;
        cave->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
        // The leaf's own end of a drag re-renders it whole.
        EXPECT_EQ(region->log.preRenderItems, dragKind == 8 ? 1 : 0);
    }
}

// ---------------------------------------------------------------- merging the selection

TEST(EditMerge, UnionOfThreeRegionsKeepsTheFirstAndAnnouncesTwoDeletions)
{
    CRecordingServices services;
    services.parentage.SetParentPosition(-1);
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    // Starts with a non-empty value so that the reset shows: with nothing selected the merge
    // answers ITEM_NONE and still clears the caller's rectangle.
    RectF dirty(1, 1, 1, 1);
    EXPECT_EQ(landmass->EditMerge(&dirty, BooleanPathUnion, 0, nullptr), ITEM_NONE);
    EXPECT_TRUE(SameRect(dirty, R(0, 0, 0, 0)));

    CTestLeaf* a = landmass->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 100, 100)));
    CTestLeaf* untouched = landmass->Add(new CTestLeaf(ITEM_REGION, R(500, 500, 10, 10)));
    CTestLeaf* b = landmass->Add(new CTestLeaf(ITEM_REGION, R(50, 0, 100, 100)));
    // The third region starts at 120 and does not reach the base, which ends at 100. It connects
    // only once the second has extended the base to 150, giving 0 to 220 in the end.
    CTestLeaf* c = landmass->Add(new CTestLeaf(ITEM_REGION, R(120, 0, 100, 100)));
    // Selected in another order than the list's: the base is the first in list order.
    landmass->Select(c);
    landmass->Select(a);
    landmass->Select(b);
    const int destroyedBefore = itemtest::CFakeItem::destroyed;

    EXPECT_EQ(landmass->EditMerge(&dirty, BooleanPathUnion, 4, nullptr), ITEM_REGION);

    EXPECT_EQ(landmass->lists[ITEM_REGION], (std::vector<CItem*>{a, untouched}));
    EXPECT_EQ(itemtest::CFakeItem::destroyed - destroyedBefore, 2);
    EXPECT_TRUE(SameRect(PathBounds(a), R(0, 0, 220, 100), 0.05f));
    EXPECT_EQ(std::vector<CItem*>(landmass->selectedChildren.begin(), landmass->selectedChildren.end()),
              std::vector<CItem*>{a});
    ASSERT_EQ(services.deleted.size(), 2u);
    // Both entries carry index 2: the region at 2 goes first, the list closes up, and the last one
    // moves from 3 to 2 before its turn. The 4 is the argument passed in.
    for (const CLayersItem& e : services.deleted) {
        EXPECT_EQ(e.GetLandmassPosition(), 4);
        EXPECT_EQ(e.GetItemPosition(), 2);
        EXPECT_EQ(e.GetItemType(), ITEM_REGION);
    }
    // The last pair: the base as it was before (0..150) and the third region (120..220).
    EXPECT_TRUE(SameRect(dirty, R(0, 0, 220, 100), 0.05f));
    EXPECT_TRUE(SameRect(landmass->lastCombinedRect, dirty));
    EXPECT_TRUE(services.added.empty());
}

TEST(EditMerge, APairThatCannotMergeIsSkippedAndStaysSelected)
{
    CRecordingServices services;
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    CTestLeaf* a = landmass->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 100, 100)));
    CTestLeaf* apart = landmass->Add(new CTestLeaf(ITEM_REGION, R(500, 500, 100, 100)));
    CTestLeaf* c = landmass->Add(new CTestLeaf(ITEM_REGION, R(50, 50, 100, 100)));
    for (CTestLeaf* p : {a, apart, c})
        landmass->Select(p);
    RectF dirty;
    // The intersection with the region at 500 would be empty, so that pair is tried, counted in
    // merges and left alone. The base then meets the third region, 0 to 100 against 50 to 150,
    // which leaves 50 to 100.
    EXPECT_EQ(landmass->EditMerge(&dirty, BooleanPathIntersection, 0, nullptr), ITEM_REGION);
    EXPECT_EQ(a->merges, 2);
    EXPECT_EQ(landmass->lists[ITEM_REGION], (std::vector<CItem*>{a, apart}));
    EXPECT_TRUE(SameRect(PathBounds(a), R(50, 50, 50, 50), 0.05f));
    EXPECT_TRUE(apart->IsSelected());
    EXPECT_NE(std::find(landmass->selectedChildren.begin(), landmass->selectedChildren.end(), apart),
              landmass->selectedChildren.end());
    ASSERT_EQ(services.deleted.size(), 1u);
    EXPECT_EQ(services.deleted[0].GetItemPosition(), 2);
}

TEST(EditMerge, ABaseMergedIntoNothingGoesAndTheNextSelectedItemTakesOver)
{
    CRecordingServices services;
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    CTestLeaf* a = landmass->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 100, 100)));
    CTestLeaf* b = landmass->Add(new CTestLeaf(ITEM_REGION, R(50, 0, 100, 100)));
    CTestLeaf* c = landmass->Add(new CTestLeaf(ITEM_REGION, R(300, 0, 100, 100)));
    CTestLeaf* d = landmass->Add(new CTestLeaf(ITEM_REGION, R(350, 0, 100, 100)));
    // Makes the merge with b leave a with no outline. The merge itself still counts, so b is used
    // up and a goes as well; c becomes the base and takes in d, 300 to 400 with 350 to 450.
    a->emptyOnMerge = true;
    for (CTestLeaf* p : {a, b, c, d})
        landmass->Select(p);
    RectF dirty;
    landmass->EditMerge(&dirty, BooleanPathUnion, 0, nullptr);

    EXPECT_EQ(landmass->lists[ITEM_REGION], std::vector<CItem*>{c});
    EXPECT_TRUE(SameRect(PathBounds(c), R(300, 0, 150, 100), 0.05f));
    EXPECT_EQ(std::vector<CItem*>(landmass->selectedChildren.begin(), landmass->selectedChildren.end()),
              std::vector<CItem*>{c});
    // b at 1, the emptied base at 0, then d at 1 behind the new base.
    ASSERT_EQ(services.deleted.size(), 3u);
    EXPECT_EQ(services.deleted[0].GetItemPosition(), 1);
    EXPECT_EQ(services.deleted[1].GetItemPosition(), 0);
    EXPECT_EQ(services.deleted[2].GetItemPosition(), 1);
}

TEST(EditMerge, ABaseWithChildrenHasThemAddedToTheTree)
{
    CRecordingServices services;
    services.parentage.SetParentPosition(7);
    services.parentage.SetParentItemType(ITEM_LANDMASS);
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    // An unselected cave comes first, so the base is at index 1 and the second parent position
    // checked below cannot be a default zero.
    landmass->Add(new CHolder(ITEM_CAVE, R(600, 600, 50, 50), {ITEM_REGION}));
    auto* base = landmass->Add(new CHolder(ITEM_CAVE, R(0, 0, 100, 100), {ITEM_REGION}));
    auto* other = landmass->Add(new CHolder(ITEM_CAVE, R(50, 0, 100, 100), {ITEM_REGION}));
    // A child in the base is what calls for an added entry; the union of plain regions above
    // expects none. The fields checked below place the base as second parent under the landmass.
    base->Add(new CTestLeaf(ITEM_REGION, R(10, 10, 10, 10)));
    landmass->Select(base);
    landmass->Select(other);
    RectF dirty;
    EXPECT_EQ(landmass->EditMerge(&dirty, BooleanPathUnion, 1, nullptr), ITEM_CAVE);
    ASSERT_EQ(services.added.size(), 1u);
    const CLayersItem& e = services.added[0];
    EXPECT_EQ(e.GetLandmassPosition(), 1);
    EXPECT_EQ(e.GetParentPosition(), 7);
    EXPECT_EQ(e.GetParentItemType(), ITEM_LANDMASS);
    EXPECT_EQ(e.GetSecondParentPosition(), 1);
    EXPECT_EQ(e.GetSecondParentItemType(), ITEM_CAVE);
}

// ---------------------------------------------------------------- add to and subtract from

TEST(AddToChild, TheChildUnderTheStartingPointTakesTheNewOutline)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    CTestLeaf* first = landmass->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 100, 100)));
    CTestLeaf* second = landmass->Add(new CTestLeaf(ITEM_REGION, R(200, 0, 100, 100)));
    CTestLeaf drawn(ITEM_REGION, R(80, 20, 60, 50));
    drawn.SetStartingPoint(PointF(90, 30));
    // A value no child is expected to have as itemID, so that a target left alone can be told from
    // one that was set.
    int target = -5;
    const RectF r = landmass->AddToChild(&drawn, target);
    EXPECT_EQ(target, first->itemID);
    EXPECT_TRUE(SameRect(PathBounds(first), R(0, 0, 140, 100), 0.05f));
    EXPECT_TRUE(SameRect(r, first->GetBounds(false)));
    EXPECT_TRUE(SameRect(landmass->lastCombinedRect, r));
    EXPECT_TRUE(SameRect(PathBounds(&drawn), R(80, 20, 60, 50)));  // the caller's item is not changed

    // Sticks out above and below the region, so the cut goes through its full height and takes 250
    // to 300. The area returned must still reach to 300, or the removed half would stay on screen.
    CTestLeaf cut(ITEM_REGION, R(250, -10, 100, 120));
    cut.SetStartingPoint(PointF(260, 50));
    const RectF s = landmass->SubtractFromChild(&cut, target);
    EXPECT_EQ(target, second->itemID);
    EXPECT_TRUE(SameRect(PathBounds(second), R(200, 0, 50, 100), 0.05f));
    EXPECT_TRUE(SameRect(s, R(200, 0, 100, 100), 0.05f));  // before and after
}

TEST(AddToChild, NoChildOrNestedParentUnderThePointChangesNothing)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    landmass->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 100, 100)));
    CTestLeaf drawn(ITEM_REGION, R(500, 500, 60, 50));
    // Inside the landmass but over none of its children: the parent's own outline does not count
    // as a hit. The empty area and the untouched target tell the caller that nothing happened.
    drawn.SetStartingPoint(PointF(510, 510));
    int target = -5;
    EXPECT_TRUE(SameRect(landmass->AddToChild(&drawn, target), R(0, 0, 0, 0)));
    EXPECT_EQ(target, -5);
}

TEST(AddToChild, HiddenBoundariesAreHitByBoundariesHiddenRegionsAreNot)
{
    for (ItemType kind : {ITEM_BOUNDARY, ITEM_REGION}) {
        SCOPED_TRACE(kind);
        auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
        CTestLeaf* hidden = landmass->Add(new CTestLeaf(kind, R(0, 0, 100, 100)));
        hidden->visible = false;
        CTestLeaf drawn(kind, R(80, 20, 60, 50));
        drawn.SetStartingPoint(PointF(90, 30));
        int target = -5;
        landmass->AddToChild(&drawn, target);
        // Both kinds run with the same overlap and starting point, so the kind alone makes the
        // difference. The boundary is found while hidden and sets the target; the region is passed
        // over and leaves it at -5.
        EXPECT_EQ(target, kind == ITEM_BOUNDARY ? hidden->itemID : -5);
    }
}

TEST(AddToChild, ANestedParentUnderThePointTakesTheEdit)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    auto* room = landmass->Add(new CHolder(ITEM_CLOSED_AREA, R(300, 300, 300, 300), {ITEM_REGION}));
    CTestLeaf* inRoom = room->Add(new CTestLeaf(ITEM_REGION, R(350, 350, 100, 100)));
    CTestLeaf drawn(ITEM_REGION, R(420, 350, 100, 100));
    // The landmass has no region of its own here. The starting point lies in the room and in its
    // region, 350 to 450, which the new outline extends to 520.
    drawn.SetStartingPoint(PointF(430, 360));
    int target = -5;
    const RectF r = landmass->AddToChild(&drawn, target);
    EXPECT_EQ(target, inRoom->itemID);
    EXPECT_TRUE(SameRect(PathBounds(inRoom), R(350, 350, 170, 100), 0.05f));
    // The edit is made in the room, and both levels combine again over the same area, so the
    // landmass follows the change below it.
    EXPECT_TRUE(SameRect(room->lastCombinedRect, r));
    EXPECT_TRUE(SameRect(landmass->lastCombinedRect, r));

}

TEST(AddToChild, TheFirstNestedParentUnderThePointEndsTheSearch)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    // Both hold the point; the cave comes later among the nested parents and is asked first.
    auto* room = landmass->Add(new CHolder(ITEM_CLOSED_AREA, R(300, 300, 300, 300), {ITEM_REGION}));
    auto* cave = landmass->Add(new CHolder(ITEM_CAVE, R(300, 300, 300, 300), {ITEM_REGION}));
    CTestLeaf* inRoom = room->Add(new CTestLeaf(ITEM_REGION, R(350, 350, 50, 50)));
    cave->Add(new CTestLeaf(ITEM_REGION, R(500, 500, 50, 50)));
    CTestLeaf drawn(ITEM_REGION, R(355, 355, 100, 20));
    drawn.SetStartingPoint(PointF(360, 360));
    int target = -5;
    // The cave's outline holds 360, 360 but its region begins at 500, so it finds nothing to add
    // to. The room, whose region from 350 to 400 does hold the point, is not asked after that.
    EXPECT_TRUE(SameRect(landmass->AddToChild(&drawn, target), R(0, 0, 0, 0)));
    EXPECT_EQ(target, -5);
    EXPECT_TRUE(SameRect(PathBounds(inRoom), R(350, 350, 50, 50)));
}
