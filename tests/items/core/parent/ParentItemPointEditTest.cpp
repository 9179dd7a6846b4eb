// Point editing through a parent: which selected child a command reaches, when the parent's
// combined bitmap is rendered again and with what area; locks and the lock queries.
#include <gtest/gtest.h>

#include "items/ParentPropsTestSupport.h"

using namespace propstest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Serves two purposes: as a returned area it means nothing was changed, while as the rectangle of
// a recorded render it means the whole bitmap. A check on the rectangle alone can't tell "no
// render" from "whole render", so the tests also check how many renders were recorded.
const RectF kNone(0, 0, 0, 0);
const RectF kBox(10, 10, 20, 20);

} // namespace

// The first child is listed, added and picked ahead of the second, so these orders all agree on
// which one is first. This test therefore says nothing about which of them decides.
TEST(ParentPointEditTest, EditableQueriesLookAtTheFirstSelectedChild)
{
    // The two answers come from different places. segmentEditable is copied into the fake child
    // and must come back unchanged, whereas pointEditable is only an expectation and has to follow
    // from the child's type and path kind. Kind alone isn't enough: the region and the light
    // source are both closed, yet only the region is point editable.
    struct Case {
        ItemType type;
        PathKind kind;
        bool segmentEditable;
        bool pointEditable;
    };
    const Case cases[] = {
        {ITEM_ROAD, PATH_KIND_OPEN, true, true},
        {ITEM_REGION, PATH_KIND_CLOSED, false, true},
        {ITEM_LABEL, PATH_KIND_POINT, false, false},
        {ITEM_LIGHT_SOURCE, PATH_KIND_CLOSED, false, false},
    };
    for (const Case& c : cases) {
        CNode parent(ITEM_LANDMASS, kBox, {c.type, ITEM_RIVER});
        CLeaf* first = parent.Add(new CLeaf(c.type, kBox, c.kind));
        first->segmentEditable = c.segmentEditable;
        // A second child that would answer the other way does not count.
        CLeaf* second = parent.Add(new CLeaf(ITEM_RIVER, kBox, PATH_KIND_OPEN));
        second->segmentEditable = !c.segmentEditable;
        parent.Pick(first);
        parent.Pick(second);
        EXPECT_EQ(c.pointEditable, parent.IsPointEditableItemSelected()) << c.type;
        EXPECT_EQ(c.segmentEditable, parent.IsSegmentEditableItemSelected()) << c.type;
    }

    // With no children at all the queries must answer false instead of reaching for a first child.
    CNode empty(ITEM_LANDMASS, kBox, {ITEM_ROAD});
    EXPECT_FALSE(empty.IsPointEditableItemSelected());
    EXPECT_FALSE(empty.IsSegmentEditableItemSelected());
    EXPECT_FALSE(empty.IsChildSelected());
    EXPECT_FALSE(empty.IsGrandchildSelected());
    // One picked leaf is enough for a selected child. It isn't a selected grandchild, because the
    // leaf holds no selection of its own.
    empty.Pick(empty.Add(new CLeaf(ITEM_ROAD, kBox, PATH_KIND_OPEN)));
    EXPECT_TRUE(empty.IsChildSelected());
    EXPECT_FALSE(empty.IsGrandchildSelected());
}

// Unlike the queries above, which ask the first selected child, a point edit goes to the one
// picked last. Both children are picked, and only the last one takes its state from the row.
TEST(ParentPointEditTest, ChildPointsEditMovesTheLastSelectedChildUnlessLockedOrAPointItem)
{
    const RectF moved(5, 6, 7, 8);
    struct Case {
        const char* name;
        PathKind kind;
        bool selected;
        bool pointSelected;
        bool segmentSelected;
        bool locked;
        int points;    // MovePoints calls expected
        int segments;  // MoveSegment calls expected
    };
    const Case cases[] = {
        {"point", PATH_KIND_OPEN, true, true, false, false, 1, 0},
        {"point, locked", PATH_KIND_OPEN, true, true, false, true, 0, 0},
        {"segment", PATH_KIND_CLOSED, true, false, true, false, 0, 1},
        {"segment, locked", PATH_KIND_CLOSED, true, false, true, true, 0, 0},
        {"point and segment, locked", PATH_KIND_CLOSED, true, true, true, true, 0, 0},
        {"point item", PATH_KIND_POINT, true, true, false, false, 0, 0},
        {"not selected", PATH_KIND_OPEN, false, true, true, false, 0, 0},
        {"nothing chosen", PATH_KIND_OPEN, true, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        CNode parent(ITEM_LANDMASS, kBox, {ITEM_ROAD});
        CLeaf* other = parent.Add(new CLeaf(ITEM_ROAD, kBox, PATH_KIND_OPEN));
        // The first child has a chosen point as well, so a command sent to the wrong child would
        // show up in its movePointsCalls.
        other->selectedPoint = PointF(1, 1);
        CLeaf* last = parent.Add(new CLeaf(ITEM_ROAD, kBox, c.kind));
        // The area the fake child reports for a move. It differs from kBox, so the checks below
        // show that the parent passes on the result of the move and not the child's bounds.
        last->moveResult = moved;
        parent.Pick(other);
        parent.Pick(last);
        // Written after Pick so that the row's value is the one that stands. In the "not selected"
        // row the child is still picked in the parent while its own flag is off, and the edit must
        // then leave it alone.
        last->selected = c.selected;
        if (c.pointSelected)
            last->selectedPoint = PointF(3, 4);
        // A segment counts as chosen through its start and end together. Rows without one leave
        // both at the defaults of the fake child.
        if (c.segmentSelected) {
            last->subpathSegmentStart = 0;
            last->subpathSegmentEnd = 1;
        }
        last->locked = c.locked;

        // The last argument says that a drag is in progress. It must arrive in the child's
        // appData, which is checked only for the rows where something moves.
        const RectF dirty = parent.ChildPointsEdit(PointF(0, 0), PointF(5, 5), true);
        EXPECT_EQ(c.points, last->movePointsCalls) << c.name;
        EXPECT_EQ(c.segments, last->moveSegmentCalls) << c.name;
        EXPECT_EQ(0, other->movePointsCalls) << c.name;
        // No row expects both kinds of move, so the sum is 1 when an edit goes through and 0 when
        // it is refused.
        if (c.points + c.segments > 0) {
            EXPECT_RECT(dirty, moved);
            // ASSERT leaves the test on failure, which keeps the reads of renders[0] below from
            // running on an empty vector.
            ASSERT_EQ(1u, parent.renders.size()) << c.name;
            EXPECT_EQ("combined", parent.renders[0].what);
            EXPECT_RECT(parent.renders[0].rect, moved);
            EXPECT_TRUE(last->appData.m_bDragging) << c.name;
        } else {
            // A refused edit gives the empty rectangle and must not cost a render.
            EXPECT_RECT(dirty, kNone);
            EXPECT_TRUE(parent.renders.empty()) << c.name;
        }
    }
}

TEST(ParentPointEditTest, ChildPointsEditWithoutAreaOrSelectionRendersNothing)
{
    CNode parent(ITEM_LANDMASS, kBox, {ITEM_ROAD});
    // The parent has no children yet, so the edit has no target and must return the empty
    // rectangle.
    EXPECT_RECT(parent.ChildPointsEdit(PointF(0, 0), PointF(1, 1), false), kNone);

    CLeaf* road = parent.Add(new CLeaf(ITEM_ROAD, kBox, PATH_KIND_OPEN));
    parent.Pick(road);
    road->selectedPoint = PointF(2, 2);
    // A rectangle with a height alone is still an area to draw again.
    road->moveResult = RectF(0, 0, 0, 9);
    // The width is 0 and the height 9, and a render is still expected. The parent therefore can't
    // use a test such as RectF::IsEmptyArea, which calls a rectangle empty as soon as one side is
    // zero.
    EXPECT_RECT(parent.ChildPointsEdit(PointF(0, 0), PointF(1, 1), false), RectF(0, 0, 0, 9));
    EXPECT_EQ(1u, parent.renders.size());

    // Recorded renders pile up over the calls, so they are cleared before the check that the next
    // edit adds none.
    parent.renders.clear();
    road->moveResult = kNone;
    EXPECT_RECT(parent.ChildPointsEdit(PointF(0, 0), PointF(1, 1), false), kNone);
    EXPECT_TRUE(parent.renders.empty());
    // Both edits reached the child. The second one skipped only the render, because its area was
    // empty in both directions.
    EXPECT_EQ(2, road->movePointsCalls);
}

// Here the parent moves its own points and has no children. It asks for a whole render because the
// recorded rectangle is empty, not because nothing was drawn.
TEST(ParentPointEditTest, MovePointsOnTheParentRendersItsCombinedBitmapWhole)
{
    CNode parent(ITEM_CLOSED_AREA, kBox, {});
    parent.MovePoints(PointF(0, 0), PointF(3, 3), true);
    EXPECT_TRUE(parent.appData.m_bDragging);
    ASSERT_EQ(1u, parent.renders.size());
    EXPECT_EQ("combined", parent.renders[0].what);
    EXPECT_RECT(parent.renders[0].rect, kNone);
}

// These commands go to the first picked child, while ChildPointsEdit goes to the last. Keep that
// difference in mind when selection handling is shared between them.
TEST(ParentPointEditTest, NodeAndBranchCommandsReachTheFirstSelectedChild)
{
    using Command = bool (*)(CNode&, RectF*);
    // Describes one command and the render it causes. At most one of the three render flags is
    // true in a row, and a row with none expects no render even on success.
    struct Case {
        // Also the exact text the fake child records in calls, so it has to match that string and
        // not merely describe the row.
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything. All of
        // them share one signature, and commands that take no rectangle ignore the second
        // argument.
        Command run;
        bool rendersWithChildArea;  // on success: combined over the child's area
        bool rendersWhole;          // always: combined with the empty rectangle
        // The default lets most rows leave this field out, which works only while it stays last in
        // the struct.
        bool rendersOverChild = false;  // on success: combined over the child's bounds
    };
    const Case cases[] = {
        {"DeleteNode", [](CNode& p, RectF* d) { return p.DeleteNode(PointF(1, 1), d); }, true, false},
        // (a city wall draws a new joint of its band: its picture is made again)
        {"AddNode", [](CNode& p, RectF*) { return p.AddNode(PointF(1, 1)); }, false, false, true},
        {"MakeLine", [](CNode& p, RectF* d) { return p.MakeLine(PointF(1, 1), d); }, false, true},
        {"MakeCurve", [](CNode& p, RectF*) { return p.MakeCurve(PointF(1, 1)); }, false, false},
        {"CreateBranch", [](CNode& p, RectF*) { return p.CreateBranch(PointF(1, 1)); }, false, false},
        {"JoinBranch", [](CNode& p, RectF*) { return p.JoinBranch(PointF(1, 1)); }, false, false},
        {"DeleteBranch", [](CNode& p, RectF*) { return p.DeleteBranch(PointF(1, 1)); }, true, false},
    };
    const RectF childArea(4, 4, 6, 6);
    for (const Case& c : cases) {
        // Each command runs once with a child that succeeds and once with one that fails. The
        // parent must return the child's answer in both runs, and the child must be asked exactly
        // once.
        for (bool done : {true, false}) {
            CNode parent(ITEM_LANDMASS, kBox, {ITEM_RIVER});
            CLeaf* first = parent.Add(new CLeaf(ITEM_RIVER, kBox, PATH_KIND_OPEN));
            CLeaf* second = parent.Add(new CLeaf(ITEM_RIVER, kBox, PATH_KIND_OPEN));
            parent.Pick(first);
            parent.Pick(second);
            first->editResult = done;
            first->editDirty = childArea;
            RectF out(99, 99, 99, 99);

            EXPECT_EQ(done, c.run(parent, &out)) << c.name;
            ASSERT_EQ(1u, first->calls.size()) << c.name;
            EXPECT_EQ(c.name, first->calls[0]);
            EXPECT_TRUE(second->calls.empty()) << c.name;

            // For DeleteNode this gives one render over childArea when done and none otherwise.
            // MakeLine gives one whole render in both runs, and AddNode gives kBox when done.
            std::vector<CNode::Render> expected;
            if (c.rendersWhole)
                expected.push_back({"combined", kNone});
            else if (c.rendersWithChildArea && done)
                expected.push_back({"combined", childArea});
            else if (c.rendersOverChild && done)
                expected.push_back({"combined", kBox});
            // The sizes must agree before the loop, which indexes both vectors with the same
            // counter.
            ASSERT_EQ(expected.size(), parent.renders.size()) << c.name << " done " << done;
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_RECT(parent.renders[i].rect, expected[i].rect);
        }
    }
}

TEST(ParentPointEditTest, DeleteNodeAndMakeLineHandOnTheirAreas)
{
    CNode parent(ITEM_LANDMASS, kBox, {ITEM_RIVER});
    CLeaf* river = parent.Add(new CLeaf(ITEM_RIVER, kBox, PATH_KIND_OPEN));
    parent.Pick(river);
    river->editDirty = RectF(1, 2, 3, 4);

    // DeleteNode writes the child's area to the caller also when nothing was done.
    river->editResult = false;
    RectF out(99, 99, 99, 99);
    parent.DeleteNode(PointF(0, 0), &out);
    EXPECT_RECT(out, RectF(1, 2, 3, 4));

    // MakeLine gives the caller's own rectangle to the child.
    RectF line(0, 0, 0, 0);
    parent.MakeLine(PointF(0, 0), &line);
    // Compares addresses, not values: the child must receive the caller's pointer itself, not a
    // local rectangle copied back later. The child still reports failure here, and the area is
    // filled in all the same.
    EXPECT_EQ(&line, river->lastDirtyArg);
    EXPECT_RECT(line, RectF(1, 2, 3, 4));
}

TEST(ParentPointEditTest, NodeCommandsOnASelectedParentOrWithNothingSelected)
{
    // A selected parent edits its own points: no child is asked.
    CNode parent(ITEM_CLOSED_AREA, kBox, {ITEM_PATH});
    CLeaf* path = parent.Add(new CLeaf(ITEM_PATH, kBox, PATH_KIND_OPEN));
    parent.Pick(path);
    // The path stays picked, so the parent has two possible targets. Its own selected flag takes
    // precedence.
    parent.selected = true;
    RectF out(99, 99, 99, 99);
    EXPECT_FALSE(parent.AddNode(PointF(1, 1)));
    EXPECT_FALSE(parent.DeleteNode(PointF(1, 1), &out));
    EXPECT_RECT(out, kBox);   // the item's deletion fills its extent even when it deletes nothing
    EXPECT_TRUE(parent.renders.empty());  // nothing deleted
    parent.MakeLine(PointF(1, 1), &out);
    // AddNode and DeleteNode rendered nothing above, so this single render belongs to MakeLine.
    ASSERT_EQ(1u, parent.renders.size());  // MakeLine renders in every case
    EXPECT_RECT(parent.renders[0].rect, kNone);
    EXPECT_TRUE(path->calls.empty());

    // Nothing selected: nothing happens.
    CNode idle(ITEM_LANDMASS, kBox, {ITEM_PATH});
    idle.Add(new CLeaf(ITEM_PATH, kBox, PATH_KIND_OPEN));
    EXPECT_FALSE(idle.AddNode(PointF(1, 1)));
    EXPECT_FALSE(idle.MakeLine(PointF(1, 1), &out));
    EXPECT_FALSE(idle.DeleteBranch(PointF(1, 1)));
    EXPECT_TRUE(idle.renders.empty());
}

TEST(ParentPointEditTest, CommandsPassThroughANestedParent)
{
    CNode landmass(ITEM_LANDMASS, RectF(0, 0, 500, 500), {ITEM_CLOSED_AREA});
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, RectF(10, 10, 100, 100), {ITEM_PATH}));
    CLeaf* path = room->Add(new CLeaf(ITEM_PATH, kBox, PATH_KIND_OPEN));
    room->Pick(path);
    // Lists the room in the landmass without selecting the room itself. The command can therefore
    // pass through it to the path instead of stopping at the room's own points.
    landmass.PickNested(room);
    path->editDirty = RectF(2, 2, 5, 5);

    RectF out;
    EXPECT_TRUE(landmass.DeleteNode(PointF(1, 1), &out));
    EXPECT_RECT(out, RectF(2, 2, 5, 5));
    // Both levels render once over the same rectangle. The area goes up unshifted although the
    // room starts at 10,10, so all levels use one coordinate system.
    ASSERT_EQ(1u, room->renders.size());
    EXPECT_RECT(room->renders[0].rect, RectF(2, 2, 5, 5));
    ASSERT_EQ(1u, landmass.renders.size());
    EXPECT_RECT(landmass.renders[0].rect, RectF(2, 2, 5, 5));

    EXPECT_TRUE(landmass.DeleteBranch(PointF(1, 1)));
    // The child records its calls in order, which shows that each command arrived once and that
    // neither level repeated it.
    EXPECT_EQ((std::vector<std::string>{"DeleteNode", "DeleteBranch"}), path->calls);
    EXPECT_TRUE(landmass.JoinBranch(PointF(1, 1)));
    EXPECT_EQ("JoinBranch", path->calls.back());
}

TEST(ParentPointEditTest, LockActsOnTheSelectedParentOrElseOnEverySelectedChild)
{
    CNode landmass(ITEM_LANDMASS, RectF(0, 0, 500, 500), {ITEM_REGION, ITEM_CLOSED_AREA});
    CLeaf* a = landmass.Add(new CLeaf(ITEM_REGION, kBox));
    CLeaf* b = landmass.Add(new CLeaf(ITEM_REGION, kBox));
    CLeaf* unlisted = landmass.Add(new CLeaf(ITEM_REGION, kBox));
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kBox, {ITEM_WALL}));
    CLeaf* wall = room->Add(new CLeaf(ITEM_WALL, kBox, PATH_KIND_OPEN));
    landmass.Pick(a);
    landmass.Pick(b);
    room->Pick(wall);
    landmass.PickNested(room);

    // The lock follows the picked lists downwards: a and b are reached directly, the wall through
    // the room.
    landmass.Lock(true);
    EXPECT_TRUE(a->locked);
    EXPECT_TRUE(b->locked);
    EXPECT_TRUE(wall->locked);
    EXPECT_FALSE(room->locked);  // not selected itself: it passed the lock on
    EXPECT_FALSE(unlisted->locked);
    EXPECT_FALSE(landmass.locked);

    // Property locks take the same path as plain locks but set a separate flag.
    landmass.LockProperties(true);
    EXPECT_TRUE(a->propertiesLocked);
    EXPECT_TRUE(wall->propertiesLocked);
    EXPECT_FALSE(landmass.propertiesLocked);

    // Unlocking has to reach children that are locked already, so the selection decides who is
    // reached and not the lock state.
    landmass.Lock(false);
    EXPECT_FALSE(a->locked);
    EXPECT_FALSE(wall->locked);

    // A selected landmass locks only itself.
    landmass.selected = true;
    landmass.Lock(true);
    landmass.LockProperties(true);
    EXPECT_TRUE(landmass.locked);
    EXPECT_TRUE(landmass.propertiesLocked);
    EXPECT_FALSE(a->locked);
    EXPECT_FALSE(b->locked);
}

// The rows fix how the walk goes. A locked leaf gives true at once, an unlocked leaf passes the
// question on, and a nested parent holding a selection answers for what it holds. In "room holding
// an unlocked wall" the room's own lock is therefore ignored, while a room without a selection is
// judged by its own flag.
TEST(ParentPointEditTest, LockStatusIsDecidedByTheFirstChildHoldingASelection)
{
    // landmass -> [region?] room -> wall
    struct Case {
        const char* name;
        bool regionFirst;
        bool regionLocked;
        bool wallSelected;
        bool wallLocked;
        bool roomLocked;
        bool expected;
    };
    const Case cases[] = {
        {"room holding a locked wall", false, false, true, true, false, true},
        {"unlocked region, then the room", true, false, true, true, false, true},
        {"room holding an unlocked wall", false, false, true, false, true, false},
        {"locked region before the room", true, true, true, false, false, true},
        {"room without a selection, unlocked", false, false, false, false, false, false},
        {"room without a selection, locked", false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // Each run sets only one of the two kinds of lock. A query that read the wrong flag would
        // find it unset and fail the rows expecting true.
        for (bool properties : {false, true}) {
            CNode landmass(ITEM_LANDMASS, RectF(0, 0, 500, 500), {ITEM_REGION, ITEM_CLOSED_AREA});
            CLeaf* region = landmass.Add(new CLeaf(ITEM_REGION, kBox));
            CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kBox, {ITEM_WALL}));
            CLeaf* wall = room->Add(new CLeaf(ITEM_WALL, kBox, PATH_KIND_OPEN));
            (properties ? region->propertiesLocked : region->locked) = c.regionLocked;
            (properties ? wall->propertiesLocked : wall->locked) = c.wallLocked;
            (properties ? room->propertiesLocked : room->locked) = c.roomLocked;
            // The region must be picked before the room, because the rows depend on it being
            // looked at first.
            if (c.regionFirst)
                landmass.Pick(region);
            if (c.wallSelected) {
                room->Pick(wall);
                landmass.PickNested(room);
            } else {
                // Without a chosen wall the room is picked as an item in its own right, so its own
                // lock flag is what counts.
                landmass.Pick(room);
            }
            const bool status =
                properties ? landmass.GetChildLockPropertiesStatus() : landmass.GetChildLockStatus();
            EXPECT_EQ(c.expected, status) << c.name << (properties ? " (properties)" : "");
        }
    }

    CNode empty(ITEM_LANDMASS, kBox, {});
    // The parent's own lock must not leak into the answer, which is about its children only.
    empty.locked = true;
    EXPECT_FALSE(empty.GetChildLockStatus());
    EXPECT_FALSE(empty.GetChildLockPropertiesStatus());
}
