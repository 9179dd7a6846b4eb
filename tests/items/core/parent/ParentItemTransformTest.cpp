// Transforms through a parent: the transform tool's dispatch of a drag (the parent itself, or
// its selected children under the lock rule), matrix transforms with and without children,
// rotations with Shift snapping and angle normalisation, flips, the lakes a river touches,
// clearing angles and the selection rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "items/TransformTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using namespace transformtest;

namespace {

// Converts the sweep cases, given in degrees, to the radians that std::cos and std::sin take.
constexpr double kPi = 3.14159265358979323846;

// A parent (0, 0, 1000, 1000) of the kind, taking every kind the tests use.
std::unique_ptr<CHolder> MakeParent(ItemType kind = ITEM_CAVE)
{
    // The vector lists the kinds this holder takes as children, so a test that adds a child of
    // another kind has to extend it.
    return std::make_unique<CHolder>(kind, R(0, 0, 1000, 1000),
                                     std::vector<ItemType>{ITEM_REGION, ITEM_WATER, ITEM_RIVER, ITEM_CLOSED_AREA,
                                                           ITEM_CORRIDOR, ITEM_DOOR_WINDOW, ITEM_LABEL,
                                                           ITEM_FEATURE, ITEM_LINK, ITEM_LIGHT_SOURCE});
}

} // namespace

// ---------------------------------------------------------------- the drag on a selected parent

class SelectedParentDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = MakeParent();
        child = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
        // The parent alone is selected and the child is not, so whatever happens to the child in
        // these tests reaches it through the parent.
        parent->selected = true;
    }
    std::unique_ptr<CHolder> parent;
    CTestLeaf* child = nullptr;
};

TEST_F(SelectedParentDrag, ASelectedSubpathGivesAnEmptyRectangleAndChangesNothing)
{
    // Index 0 is already a selected subpath, so a guard that merely tested the index for non-zero
    // would let this drag through.
    parent->selectedSegment = 0;
    // The same drag moves the parent by (30, 40) in
    // AMoveTranslatesParentAndChildrenWithoutRendering, so the empty result here is due to the
    // subpath and not to the points.
    const RectF r = parent->ProcessTransformTool(PointF(10, 10), PointF(40, 50), false, true, false, true, nullptr);
    EXPECT_TRUE(SameRect(r, R(0, 0, 0, 0)));
    EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(0, 0, 1000, 1000)));
    EXPECT_TRUE(SameRect(PathBounds(child), R(100, 100, 50, 50)));
}

TEST_F(SelectedParentDrag, AHeldScaleHandleGoesToScale)
{
    parent->scaleType = SCALE_RIGHT;
    // Cleared first so that the true value checked below can only have been set by the call.
    parent->WriteAppData().m_bDragging = false;
    parent->ProcessTransformTool(PointF(1000, 500), PointF(1100, 500), false, true, false, true, nullptr);
    // Scaling records the drag in the context (a move does not), and neither turns nor
    // translates the parent: the left edge stays.
    EXPECT_TRUE(parent->appData.m_bDragging);
    EXPECT_EQ(parent->rotationAngle, 0.0);
    // The drag runs 100 to the right from the middle of the right edge. Had it been taken as a
    // move, X would be 100.
    EXPECT_FLOAT_EQ(PathBounds(parent.get()).X, 0.0f);
}

TEST_F(SelectedParentDrag, AHeldRotateHandleTurnsTheParentWithItsChildren)
{
    parent->rotateHandleHeld = true;
    const PointF c = Centre(parent.get());
    // About the centre (500, 500) the pointer goes from (600, 500) to (500, 600). With y pointing
    // down that is a turn of +90 degrees.
    parent->ProcessTransformTool(PointF(c.X + 100, c.Y), PointF(c.X, c.Y + 100), false, true, false, true, nullptr);
    // The angle is worked out from float points, hence a tolerance instead of an exact comparison.
    EXPECT_NEAR(parent->rotationAngle, 90.0, 1e-3);
    // The child at (100..150, 100..150) turned a quarter about (500, 500).
    EXPECT_TRUE(SameRect(PathBounds(child), R(850, 100, 50, 50), 0.05f));
    EXPECT_TRUE(parent->appData.m_bDragging);
}

TEST_F(SelectedParentDrag, AMoveTranslatesParentAndChildrenWithoutRendering)
{
    // The offset is the difference of the two points, (40 - 10, 50 - 10) = (30, 40), and parent
    // and child must both shift by it exactly once.
    const RectF r = parent->ProcessTransformTool(PointF(10, 10), PointF(40, 50), false, true, false, true, nullptr);
    EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(30, 40, 1000, 1000)));
    EXPECT_TRUE(SameRect(PathBounds(child), R(130, 140, 50, 50)));
    // The result has to hold the old and the new place, or the area left behind would not be
    // repainted: (0, 0, 1000, 1000) joined with (30, 40, 1000, 1000) reaches to (1030, 1040).
    EXPECT_TRUE(Covers(r, R(0, 0, 1030, 1040)));
    EXPECT_EQ(parent->log.preRenderItems, 0);
    EXPECT_EQ(parent->preRenderCombined, 0);
    EXPECT_EQ(child->log.preRenderItems, 0);
}

// ---------------------------------------------------------------- the drag passed to children

TEST(ParentDragToChildren, LockedChildrenMoveOnlyWhenTheirLockStatusAllows)
{
    auto parent = MakeParent();
    // A selected but locked parent passes the drag on as an unselected one does.
    parent->selected = true;
    parent->locked = true;
    CTestLeaf* free = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CTestLeaf* locked = parent->Add(new CTestLeaf(ITEM_REGION, R(300, 100, 50, 50)));
    CTestLeaf* trimmed = parent->Add(new CTestLeaf(ITEM_REGION, R(500, 100, 50, 50)));
    locked->locked = true;
    // This child is unlocked, so what keeps it in place is its selected subpath and not a lock.
    trimmed->selectedSegment = 0;
    // A locked room whose selected child is free, and one whose selected child is locked.
    auto* openRoom = parent->Add(new CHolder(ITEM_CLOSED_AREA, R(100, 400, 200, 200), {ITEM_REGION}));
    auto* closedRoom = parent->Add(new CHolder(ITEM_CLOSED_AREA, R(500, 400, 200, 200), {ITEM_REGION}));
    openRoom->locked = closedRoom->locked = true;
    CTestLeaf* inOpen = openRoom->Add(new CTestLeaf(ITEM_REGION, R(150, 450, 20, 20)));
    CTestLeaf* inClosed = closedRoom->Add(new CTestLeaf(ITEM_REGION, R(550, 450, 20, 20)));
    inClosed->locked = true;
    openRoom->Select(inOpen);
    closedRoom->Select(inClosed);
    for (CItem* c : {static_cast<CItem*>(free), static_cast<CItem*>(locked), static_cast<CItem*>(trimmed)})
        parent->Select(c);
    // The rooms are listed with the parent but not selected there. The drag must therefore pass
    // through them to the child selected inside, and must not move the rooms themselves.
    parent->ListHolder(openRoom);
    parent->ListHolder(closedRoom);

    // Five children are selected, three in the parent and one in each room, but just two of them
    // may move: the free one and the one in the open room.
    const RectF r = parent->ProcessTransformTool(PointF(0, 0), PointF(10, 5), false, true, false, true, nullptr);

    EXPECT_TRUE(SameRect(PathBounds(free), R(110, 105, 50, 50)));
    EXPECT_TRUE(SameRect(PathBounds(locked), R(300, 100, 50, 50)));
    EXPECT_TRUE(SameRect(PathBounds(trimmed), R(500, 100, 50, 50)));
    // The room's own lock does not hold back an unlocked child selected inside it. It moves by
    // (10, 5) from (150, 450) to (160, 455).
    EXPECT_TRUE(SameRect(PathBounds(inOpen), R(160, 455, 20, 20)));
    EXPECT_TRUE(SameRect(PathBounds(openRoom), R(100, 400, 200, 200)));  // the room itself stays
    EXPECT_TRUE(SameRect(PathBounds(inClosed), R(550, 450, 20, 20)));
    EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(0, 0, 1000, 1000)));
    // Old and new place joined: 100..150 and 110..160 across, 100..150 and 105..155 down, which
    // gives a width of 60 and a height of 55.
    EXPECT_TRUE(Covers(r, R(100, 100, 60, 55)));
    EXPECT_TRUE(Covers(r, R(150, 450, 30, 25)));
    // The two moved children span x 100 to 180, so a result that reached the locked child at x 300
    // would have taken in something that did not move.
    EXPECT_FALSE(Covers(r, R(300, 100, 50, 50)));
    // Two children moved, yet the combined bitmap is rendered once, for the joined rectangle, and
    // not once per child.
    EXPECT_EQ(parent->preRenderCombined, 1);
    EXPECT_TRUE(SameRect(parent->lastCombinedRect, r));
    EXPECT_FALSE(parent->lastCombinedFlag);
}

TEST(ParentDragToChildren, LinksAskTheirLockStatusAndLabelsAskForALabelRender)
{
    struct Case {
        const char* name;
        ItemType kind;
        // Set on the parent, not on the child: it is the parent being the base landmass that turns
        // the label render off.
        bool baseLandmass;
        // The flag the parent is expected to pass to its combined render. It is true for a label
        // or a feature, and false for a link or when the parent is the base landmass.
        bool flag;
    } cases[] = {
        {"label", ITEM_LABEL, false, true},
        {"feature", ITEM_FEATURE, false, true},
        {"label of the base landmass", ITEM_LABEL, true, false},
        {"link", ITEM_LINK, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = MakeParent();
        parent->baseLandmass = c.baseLandmass;
        CTestLeaf* child = parent->Add(new CTestLeaf(c.kind, R(100, 100, 50, 20), PATH_KIND_POINT));
        parent->Select(child);
        parent->ProcessTransformTool(PointF(0, 0), PointF(5, 5), false, true, false, true, nullptr);
        EXPECT_TRUE(SameRect(PathBounds(child), R(105, 105, 50, 20)));
        // Read between the two drags, so that it tells of the drag that moved the child.
        EXPECT_EQ(parent->lastCombinedFlag, c.flag);

        // A locked child (a link among them) stays.
        child->locked = true;
        parent->ProcessTransformTool(PointF(0, 0), PointF(5, 5), false, true, false, true, nullptr);
        // The second drag would have brought an unlocked child to (110, 110). It stays where the
        // first one left it.
        EXPECT_TRUE(SameRect(PathBounds(child), R(105, 105, 50, 20)));
    }
}

TEST(ParentDragToChildren, ALegendJoinsItsSampleLabelsIntoTheResult)
{
    CLegend legend(R(0, 0, 400, 400));
    CItem* sample = legend.AddRegionSample(R(10, 10, 20, 20), wxS("Marsh"), true);
    // Taken before the drag because the label's bounds follow the sample. Afterwards the old place
    // could no longer be asked for.
    const RectF before = legend.GetItemLabelBounds(sample);
    // An empty label rectangle would make the checks on the old and new text area meaningless, so
    // the test stops here in that case.
    ASSERT_GT(before.Width, 0.0f);
    const RectF r = legend.ProcessTransformTool(PointF(0, 0), PointF(5, 0), false, true, false, true, nullptr);
    // The sample at its new place, and its text both where it was and where it went.
    EXPECT_TRUE(Covers(r, sample->GetBounds(false)));
    EXPECT_TRUE(Covers(r, before));
    EXPECT_TRUE(Covers(r, legend.GetItemLabelBounds(sample)));
    EXPECT_GT(legend.GetItemLabelBounds(sample).X, before.X);
}

TEST(ParentDragToChildren, AMovedRiverRefreshesTheLakesItTouches)
{
    for (bool skipWater : {false, true}) {
        SCOPED_TRACE(skipWater ? "skip water" : "with water");
        auto parent = MakeParent();
        // Set before the drag so that the test can see the flag taken away during the refreshes
        // and put back afterwards.
        parent->WriteAppData().m_bDragging = true;
        // The river spans x 100 to 300 and ends up at 120 to 320, so it overlaps the lake that
        // starts at x 290 both before and after the move. The second lake is far from both places.
        CTestLeaf* river = parent->Add(new CTestLeaf(ITEM_RIVER, R(100, 100, 200, 10), PATH_KIND_OPEN));
        CLake* touched = parent->Add(new CLake(R(290, 90, 60, 60)));
        CLake* apart = parent->Add(new CLake(R(700, 700, 60, 60)));
        parent->Select(river);

        const RectF r = parent->ProcessTransformTool(PointF(0, 0), PointF(20, 0), false, true, skipWater, true,
                                                     nullptr);
        if (skipWater) {
            // The list gains an entry for a pre-render, holding the drag flag as it was at that
            // moment. An empty list therefore means that no refresh took place.
            EXPECT_TRUE(touched->draggingAtPreRender.empty());
            EXPECT_TRUE(parent->draggingAtPreRender.empty());
            continue;
        }
        // The lake re-rendered once, with its river flag set and the drag flag cleared.
        EXPECT_EQ(touched->flaggedPreRenders, 1);
        // Must be an ASSERT, as the next line reads element 0.
        ASSERT_EQ(touched->draggingAtPreRender.size(), 1u);
        EXPECT_FALSE(touched->draggingAtPreRender[0]);
        // The river flag holds for the refresh alone. Left set, it would also affect later renders
        // of the lake.
        EXPECT_FALSE(touched->riverUpdate);
        EXPECT_TRUE(apart->draggingAtPreRender.empty());
        EXPECT_TRUE(Covers(r, R(290, 90, 60, 60)));
        // The parent re-rendered its own bitmap without the drag flag and got it back.
        ASSERT_EQ(parent->draggingAtPreRender.size(), 1u);
        EXPECT_FALSE(parent->draggingAtPreRender[0]);
        // The flag is off just while the parent renders. The drag is still going on, so it has to
        // be on again when the call returns.
        EXPECT_TRUE(parent->appData.m_bDragging);
    }
}

TEST(ParentDragToChildren, AMovedLakeRefreshesItselfWithTheRiverFlag)
{
    auto parent = MakeParent();
    CLake* lake = parent->Add(new CLake(R(100, 100, 60, 60)));
    parent->Select(lake);
    parent->ProcessTransformTool(PointF(0, 0), PointF(20, 0), false, true, false, true, nullptr);
    // No river is involved here, yet the moved lake takes the same route as one touched by a
    // river: one render with the flag set.
    EXPECT_EQ(lake->flaggedPreRenders, 1);
    EXPECT_TRUE(SameRect(PathBounds(lake), R(120, 100, 60, 60)));
}

// ---------------------------------------------------------------- matrix transforms

TEST(ParentTransform, ASelectedSubpathBlocksTheTransform)
{
    auto parent = MakeParent();
    CTestLeaf* child = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    parent->Select(child);
    // The subpath is selected on the parent while the child is an ordinary selected one. The
    // parent's own subpath is enough to keep the matrix from its children too.
    parent->selectedSegment = 1;
    Matrix move;
    move.Translate(10, 0);
    EXPECT_TRUE(SameRect(parent->Transform(&move, true, true, false), R(0, 0, 0, 0)));
    EXPECT_TRUE(SameRect(PathBounds(child), R(100, 100, 50, 50)));
}

TEST(ParentTransform, UnlockedSelectedChildrenFollowWithTheParentsContext)
{
    for (bool render : {false, true}) {
        SCOPED_TRACE(render ? "render" : "no render");
        auto parent = MakeParent();
        // An unusual value, so that finding it in the child's context further down shows it was
        // handed on by the parent.
        parent->WriteAppData().m_dScaleFactor = 2.5;
        CTestLeaf* free = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
        CTestLeaf* locked = parent->Add(new CTestLeaf(ITEM_REGION, R(300, 100, 50, 50)));
        locked->locked = true;
        parent->Select(free);
        parent->Select(locked);
        Matrix move;
        move.Translate(10, 20);
        const RectF r = parent->Transform(&move, true, render, false);
        EXPECT_TRUE(SameRect(PathBounds(free), R(110, 120, 50, 50)));
        // Unlike a turn by an angle or a flip, a matrix transform respects the lock of a selected
        // child.
        EXPECT_TRUE(SameRect(PathBounds(locked), R(300, 100, 50, 50)));
        EXPECT_EQ(free->appData.m_dScaleFactor, 2.5);
        // A leaf moved by its parent renders only when asked.
        EXPECT_EQ(free->log.preRenderItems, render ? 1 : 0);
        // The places (100, 100) and (110, 120), both 50 by 50, join to a width of 60 and a height
        // of 70.
        EXPECT_TRUE(Covers(r, R(100, 100, 60, 70)));
        // The combined render takes place with and without the render flag. That flag decides
        // about the child's own bitmap.
        EXPECT_EQ(parent->preRenderCombined, 1);
    }
}

TEST(ParentTransform, DoorsAndWindowsFollowTheirWallWhenChildrenAreLeftOut)
{
    CHolder wall(ITEM_WALL, R(0, 0, 400, 20), {ITEM_DOOR_WINDOW, ITEM_REGION});
    CTestLeaf* door = wall.Add(new CTestLeaf(ITEM_DOOR_WINDOW, R(100, 0, 20, 20), PATH_KIND_POINT));
    CTestLeaf* other = wall.Add(new CTestLeaf(ITEM_REGION, R(200, 0, 20, 20)));
    wall.selected = true;
    Matrix move;
    move.Translate(0, 50);
    // The first false leaves the children out. A door or window sits in its wall and has to move
    // with it all the same, or the opening would stay behind at y 0.
    wall.Transform(&move, false, false, false);
    EXPECT_TRUE(SameRect(PathBounds(&wall), R(0, 50, 400, 20)));
    EXPECT_TRUE(SameRect(PathBounds(door), R(100, 50, 20, 20)));
    EXPECT_EQ(door->preRenderCombined, 1);
    // The door renders over its old and new place together: y 0 to 20 joined with 50 to 70 gives a
    // height of 70.
    EXPECT_TRUE(SameRect(door->lastCombinedRect, R(100, 0, 20, 70), 0.5f));
    EXPECT_TRUE(SameRect(PathBounds(other), R(200, 0, 20, 20)));
}

TEST(ParentTransform, CorridorsRoomsWallsAndCityWallsUseTheirOwnRoutineWithoutRendering)
{
    // Caves use their own routine too (it keeps their bounds in whole pixels), with the render flag.
    struct Case {
        ItemType kind;
        // The render flags received by the kind's own routine, one entry per call. An empty list
        // means the kind does not go through such a routine.
        std::vector<bool> own;
    } cases[] = {{ITEM_CORRIDOR, {false}}, {ITEM_CLOSED_AREA, {false}}, {ITEM_WALL, {false}},
                 {ITEM_CITY_WALL, {false}}, {ITEM_LANDMASS, {}},     {ITEM_CAVE, {true}},
                 {ITEM_LEGEND, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto parent = MakeParent(c.kind);
        parent->selected = true;
        Matrix move;
        move.Translate(5, 0);
        // Rendering is asked for here, so the false expected for corridors, rooms, walls and city
        // walls shows that the request is held back from their routine, while a cave gets it
        // unchanged.
        parent->Transform(&move, true, true, false);
        // Whichever routine is used, the geometry must come out the same.
        EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(5, 0, 1000, 1000)));
        EXPECT_EQ(parent->ownTransformRenders, c.own);
    }
}

TEST(ParentTransform, TransformChildrenReachesEveryDescendant)
{
    auto parent = MakeParent(ITEM_LANDMASS);
    auto* corridor = parent->Add(new CHolder(ITEM_CORRIDOR, R(100, 100, 300, 50), {ITEM_REGION}));
    CTestLeaf* inside = corridor->Add(new CTestLeaf(ITEM_REGION, R(150, 110, 20, 20)));
    CTestLeaf* region = parent->Add(new CTestLeaf(ITEM_REGION, R(600, 600, 20, 20)));
    Matrix move;
    move.Translate(0, 10);
    // Nothing is selected in this test, so the children are reached by walking down the tree and
    // not through the selection.
    parent->TransformChildren(&move, true, false);
    EXPECT_TRUE(SameRect(PathBounds(corridor), R(100, 110, 300, 50)));
    // The inner region moves from y 110 to 120. A value of 130 would mean it was moved twice, once
    // with the corridor and once on its own.
    EXPECT_TRUE(SameRect(PathBounds(inside), R(150, 120, 20, 20)));
    EXPECT_TRUE(SameRect(PathBounds(region), R(600, 610, 20, 20)));
    // The corridor moved by its own routine without rendering, then re-rendered both bitmaps.
    EXPECT_EQ(corridor->ownTransformRenders, std::vector<bool>{false});
    EXPECT_EQ(corridor->log.preRenderItems, 1);
    EXPECT_EQ(corridor->preRenderCombined, 1);
    EXPECT_TRUE(corridor->lastCombinedFlag);
    EXPECT_EQ(region->log.preRenderItems, 1);
    EXPECT_EQ(region->preRenderCombined, 1);
}

// ---------------------------------------------------------------- rotations

TEST(ParentRotate, ShiftSnapsTheSweepToWholeFifteenDegreeSteps)
{
    struct Case {
        double sweep;
        // The sweep is cut towards zero and not rounded: 44 gives 30 and -44 gives -30, where
        // rounding would give 45 and -45. The table expects no turn for 15 either.
        double turned;  // 0: no rotation at all
    } cases[] = {{14, 0}, {15, 0}, {44, 30}, {-44, -30}, {45, 45}, {100, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        auto parent = MakeParent();
        parent->selected = true;
        parent->WriteAppData().m_bShiftDown = true;
        CTestLeaf* child = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
        const PointF centre = Centre(parent.get());
        const double a = c.sweep * kPi / 180.0;
        // The drag starts 100 to the right of the centre, at angle 0, so the end point's own angle
        // is the sweep.
        const PointF to(centre.X + static_cast<REAL>(100 * std::cos(a)), centre.Y + static_cast<REAL>(100 * std::sin(a)));
        const RectF r = parent->Rotate(PointF(centre.X + 100, centre.Y), to, true);
        if (c.turned == 0) {
            // When the snapped sweep is zero the call must do nothing at all: an empty rectangle,
            // the same angle and the child in place.
            EXPECT_TRUE(SameRect(r, R(0, 0, 0, 0)));
            EXPECT_EQ(parent->rotationAngle, 0.0);
            EXPECT_TRUE(SameRect(PathBounds(child), R(100, 100, 50, 50)));
            continue;
        }
        // The stored angle lies in [0, 360), so a turn of -30 is kept as 330: (-30 + 360) mod 360.
        // Adding 360 leaves the positive cases as they are.
        EXPECT_NEAR(parent->rotationAngle, std::fmod(c.turned + 360.0, 360.0), 1e-3);
        const PointF after = Centre(parent.get());
        EXPECT_NEAR(after.X, centre.X, 0.5);
        EXPECT_NEAR(after.Y, centre.Y, 0.5);
        EXPECT_FALSE(IsEmptyRect(r));
    }
}

TEST(ParentRotate, TheSweepAnswersTheOldAndNewBoxesEachGrownByTheAutomaticLabel)
{
    auto parent = MakeParent();
    parent->selected = true;
    // An automatic label off to the right: each box is united with it and grown by a pixel.
    parent->autoLabelBounds = R(2000, 0, 100, 100);
    // Has to be taken before the turn, as both the box and the angle it is read with belong to the
    // parent and change with the call.
    RectF old = parent->boundingBox.GetBounds(parent->rotationAngle);
    parent->AddAutoLabelRect(&old);
    const PointF centre = Centre(parent.get());
    const RectF r = parent->Rotate(PointF(centre.X + 100, centre.Y), PointF(centre.X, centre.Y + 100), false);
    EXPECT_NEAR(parent->rotationAngle, 90.0, 1e-3);
    RectF now = parent->boundingBox.GetBounds(parent->rotationAngle);
    parent->AddAutoLabelRect(&now);
    // Grown once, not a second time after the join.
    EXPECT_TRUE(SameRect(r, JoinRects(old, now), 0.05f));
    // A quarter turn leaves the square in place, so both boxes are (0, 0, 1000, 1000) joined with
    // the label up to x 2100, then grown by one on each side. A second growth would give (-2, -2,
    // 2104, 1004), which the tolerance of 0.5 rejects.
    EXPECT_TRUE(SameRect(r, R(-1, -1, 2102, 1002), 0.5f));
}

TEST(ParentRotate, TheAngleIsKeptInRangeAndNeverLoops)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double start;
        double by;
        // The sum is wrapped into the range: 350 + 20 = 370 gives 10, and 0 - 370 gives 350.
        // Wrapping by repeated subtraction of 360 would never end for 1e300, as a double that
        // large does not change when 360 is taken from it. An infinite or NaN turn leaves the old
        // angle.
        double expected;  // -1: any angle in [0, 360)
    } cases[] = {{350, 20, 10}, {10, -30, 340}, {0, -370, 350}, {0, 1e300, -1}, {20, inf, 20},
                 {20, std::numeric_limits<double>::quiet_NaN(), 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        auto parent = MakeParent();
        parent->selected = true;
        parent->rotationAngle = c.start;
        parent->Rotate(c.by, PointF(0, 0), false, false);
        if (c.expected >= 0) {
            EXPECT_NEAR(parent->rotationAngle, c.expected, 1e-6);
        }
        // These two checks also catch NaN, for which both comparisons are false.
        EXPECT_GE(parent->rotationAngle, 0.0);
        EXPECT_LT(parent->rotationAngle, 360.0);
        const RectF b = PathBounds(parent.get());
        // A bad angle must not reach the points either. Once in the path, infinity or NaN could
        // not be turned back.
        EXPECT_TRUE(std::isfinite(b.X) && std::isfinite(b.Y) && std::isfinite(b.Width));
    }
}

TEST(ParentRotate, TheAngleRotatesAboutTheCentreOrTheCentroid)
{
    auto parent = MakeParent();
    parent->selected = true;
    parent->Rotate(90, PointF(0, 0), false, true);
    // With true as the last argument the turn is about the given point: (x, y) goes to (-y, x),
    // which puts the square at x -1000 to 0.
    EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(-1000, 0, 1000, 1000), 0.05f));
    parent->Rotate(90, PointF(0, 0), false, false);
    // With false the given point is ignored and the square turns about its own centroid (-500,
    // 500), so its bounds stay while the angle adds up to 180.
    EXPECT_TRUE(SameRect(PathBounds(parent.get()), R(-1000, 0, 1000, 1000), 0.05f));
    EXPECT_NEAR(parent->rotationAngle, 180.0, 1e-6);
}

TEST(ParentRotate, ChildrenTurnAndFlipAsTheirLocksAllow)
{
    auto parent = MakeParent();
    CTestLeaf* free = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CTestLeaf* locked = parent->Add(new CTestLeaf(ITEM_REGION, R(300, 100, 50, 50)));
    CTestLeaf* link = parent->Add(new CTestLeaf(ITEM_LINK, R(500, 100, 50, 50)));
    locked->locked = true;
    for (CItem* c : {static_cast<CItem*>(free), static_cast<CItem*>(locked), static_cast<CItem*>(link)})
        parent->Select(c);

    // Turning by two points leaves locked children and links alone.
    const PointF c = Centre(free);
    // A quarter turn about the free child's centre, (125, 125), made by a drag from the right of
    // it to below it.
    parent->Rotate(PointF(c.X + 10, c.Y), PointF(c.X, c.Y + 10), false);
    EXPECT_NEAR(free->rotationAngle, 90.0, 1e-3);
    EXPECT_EQ(locked->rotationAngle, 0.0);
    EXPECT_EQ(link->rotationAngle, 0.0);
    EXPECT_EQ(parent->preRenderCombined, 1);

    // Turning by an angle and both flips reach every selected child.
    parent->Rotate(30, PointF(0, 0), false, false);
    // The two turns add up: 90 from the drag and 30 from the angle. The locked child and the link
    // start from 0 and show the 30 alone.
    EXPECT_NEAR(free->rotationAngle, 120.0, 1e-3);
    EXPECT_NEAR(locked->rotationAngle, 30.0, 1e-6);
    EXPECT_NEAR(link->rotationAngle, 30.0, 1e-6);

    // A rectangle looks the same after a mirroring. All three leaves get the same triangle, so its
    // first corner shows the flip and one centroid serves for them all.
    for (CTestLeaf* p : {free, locked, link})
        p->MakeTriangle(R(600, 600, 40, 20));
    const float centroidX = Centre(free).X;
    parent->Flip(true, false);
    for (CTestLeaf* p : {free, locked, link}) {
        // Mirrored about its own centroid: the first corner (x 600) went to the other side.
        const std::vector<PointF> pts = itemtest::Points(p->GetItemPath());
        // Mirroring about x = c takes x to 2c - x, here with the centroid measured before the
        // flip.
        EXPECT_NEAR(pts[0].X, 2 * centroidX - 600.0f, 0.1f);
        // The triangle's box spans x 600 to 640, so a corner past 620 has crossed to the other
        // half.
        EXPECT_GT(pts[0].X, 620.0f);
    }
    std::vector<float> before;
    for (CTestLeaf* p : {free, locked, link})
        before.push_back(Centre(p).X);
    // The axis now passes through x = 0, so a centroid at x goes to -x. The values are kept in the
    // order of the list, which the loop below repeats.
    parent->Flip(true, false, PointF(0, 0));
    int i = 0;
    for (CTestLeaf* p : {free, locked, link})
        EXPECT_NEAR(Centre(p).X, -before[static_cast<size_t>(i++)], 1.5f);  // centroids from scan lines
}

TEST(ParentRotate, ARiverMeetingTheParentRefreshesItAndTheLakesItTurnsInto)
{
    struct Case {
        const char* name;
        RectF river;
        bool meets;
    } cases[] = {
        {"inside the parent", R(400, 480, 200, 40), true},
        {"beyond the parent", R(2000, 2000, 200, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = MakeParent();
        CTestLeaf* river = parent->Add(new CTestLeaf(ITEM_RIVER, c.river, PATH_KIND_OPEN));
        // A lake across the river's turned area.
        const PointF rc = Centre(river);
        // Inside the parent the river covers y 480 to 520 and the lake y 410 to 450, so they do
        // not touch at first. Turned about its centroid, the river covers y 400 to 600 at x 480 to
        // 520 and crosses the lake.
        CLake* lake = parent->Add(new CLake(R(rc.X - 10, rc.Y - 90, 20, 40)));
        CLake* apart = parent->Add(new CLake(R(rc.X + 300, rc.Y + 300, 20, 20)));
        parent->Select(river);
        parent->Rotate(90, PointF(0, 0), true, false);
        // The lake re-renders without the river flag and without the drag flag.
        ASSERT_EQ(lake->draggingAtPreRender.size(), 1u);
        EXPECT_FALSE(lake->draggingAtPreRender[0]);
        EXPECT_EQ(lake->flaggedPreRenders, 0);
        EXPECT_TRUE(apart->draggingAtPreRender.empty());
        // The flag follows whether the river meets the parent's area. The lake is refreshed in
        // both cases.
        EXPECT_EQ(parent->lastCombinedFlag, c.meets);
        if (c.meets) {
            ASSERT_EQ(parent->draggingAtPreRender.size(), 1u);
            EXPECT_FALSE(parent->draggingAtPreRender[0]);
            EXPECT_TRUE(parent->appData.m_bDragging);
        } else {
            // A river outside the parent's area leaves nothing to redraw in the parent's own
            // bitmap.
            EXPECT_TRUE(parent->draggingAtPreRender.empty());
        }
    }
}

// ---------------------------------------------------------------- flips of a selected parent

TEST(ParentFlip, TwiceRestoresThePointsAndTheCentroidStays)
{
    auto parent = MakeParent();
    parent->selected = true;
    CTestLeaf* child = parent->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 1, 1)));
    // Replaces the one-unit rectangle with an uneven shape, whose first corner (100, 100) can be
    // followed through the flips.
    child->MakeTriangle(R(100, 100, 80, 40));
    const std::vector<PointF> start = itemtest::Points(child->GetItemPath());
    const PointF c0 = Centre(parent.get());

    parent->Flip(true, false);
    const std::vector<PointF> once = itemtest::Points(child->GetItemPath());
    // Mirrored left to right about the parent's centroid (x = 500).
    EXPECT_NEAR(once[0].X, 900.0f, 0.1f);
    // A flip from left to right leaves y alone, while x goes from 100 to 2 * 500 - 100 = 900.
    EXPECT_NEAR(once[0].Y, 100.0f, 0.1f);
    parent->Flip(true, false);
    const std::vector<PointF> twice = itemtest::Points(child->GetItemPath());
    ASSERT_EQ(twice.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        EXPECT_NEAR(twice[i].X, start[i].X, 0.05f);
        EXPECT_NEAR(twice[i].Y, start[i].Y, 0.05f);
    }
    EXPECT_NEAR(Centre(parent.get()).X, c0.X, 0.5f);
    EXPECT_NEAR(Centre(parent.get()).Y, c0.Y, 0.5f);
}

TEST(ParentFlip, AboutAnAxisPointTheCentroidGoesToItsMirrorImage)
{
    auto parent = MakeParent();
    parent->selected = true;
    CTestLeaf* child = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    // The axis lies outside the parent, at x = 1500. The centroid goes from 500 to 2 * 1500 - 500
    // = 2500, and the y of the axis point plays no part in a horizontal flip.
    const RectF r = parent->Flip(true, false, PointF(1500, 0));
    EXPECT_NEAR(Centre(parent.get()).X, 2500.0f, 0.5f);
    EXPECT_NEAR(Centre(parent.get()).Y, 500.0f, 0.5f);
    // The child went along, mirrored: 100..150 about 1500 becomes 2850..2900.
    EXPECT_TRUE(SameRect(PathBounds(child), R(2850, 100, 50, 50), 0.5f));
    // The parent leaves x 0 to 1000 for 2000 to 3000, and the result must hold both.
    EXPECT_TRUE(Covers(r, R(0, 0, 3000, 1000)));
    // The box was rebuilt about the new outline.
    EXPECT_TRUE(SameRect(parent->boundingBox.GetBounds(0.0), PathBounds(parent.get()), 1.0f)
                || Covers(parent->boundingBox.GetBounds(0.0), PathBounds(parent.get())));
}

// ---------------------------------------------------------------- clearing angles

TEST(ParentResetAngle, ClearsTheAnglesTheRulesAllowAndKeepsTheGeometry)
{
    auto parent = MakeParent();
    struct Case {
        const char* name;
        CItem* item;
        // A region is cleared unless locked. Features along a path or scattered are cleared, the
        // former even when locked, while a single feature and a label keep their angle.
        bool cleared;
    };
    CTestLeaf* region = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CTestLeaf* lockedRegion = parent->Add(new CTestLeaf(ITEM_REGION, R(200, 100, 50, 50)));
    CFeature* lockedPathFeature = parent->Add(new CFeature(R(300, 100, 50, 50), FEATURE_TYPE_PATH));
    CFeature* fillFeature = parent->Add(new CFeature(R(400, 100, 50, 50), FEATURE_TYPE_FILL));
    CFeature* singleFeature = parent->Add(new CFeature(R(500, 100, 50, 50), FEATURE_TYPE_SINGLE));
    CTestLeaf* label = parent->Add(new CTestLeaf(ITEM_LABEL, R(600, 100, 50, 20), PATH_KIND_POINT));
    lockedRegion->locked = true;
    lockedPathFeature->locked = true;
    auto* room = parent->Add(new CHolder(ITEM_CLOSED_AREA, R(100, 400, 300, 300), {ITEM_REGION}));
    CTestLeaf* inRoom = room->Add(new CTestLeaf(ITEM_REGION, R(150, 450, 50, 50)));
    room->Select(inRoom);
    const Case cases[] = {{"region", region, true},
                          {"locked region", lockedRegion, false},
                          {"locked feature along a path", lockedPathFeature, true},
                          {"scattered feature", fillFeature, true},
                          {"single feature", singleFeature, false},
                          {"label", label, false},
                          {"region inside a room", inRoom, true}};
    for (const Case& c : cases) {
        // The items are turned directly and not through the parent, so the locked ones start at 30
        // degrees too.
        c.item->Rotate(30, PointF(0, 0), false, false);
        if (c.item != inRoom)
            parent->Select(c.item);
    }
    parent->ListHolder(room);
    // Taken after the turn by 30 degrees. Equal points afterwards show that the reset clears the
    // number and does not turn the shape back.
    const std::vector<PointF> regionPoints = itemtest::Points(region->GetItemPath());

    const RectF r = parent->ResetAngle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.item->rotationAngle, c.cleared ? 0.0 : 30.0, 1e-6);
    }
    EXPECT_EQ(room->rotationAngle, 0.0);
    EXPECT_EQ(itemtest::Points(region->GetItemPath()), regionPoints);
    // Read after the reset, so this is the box at angle 0, which the result has to hold.
    EXPECT_TRUE(Covers(r, region->GetRotatedBounds()));
    EXPECT_TRUE(Covers(r, inRoom->GetRotatedBounds()));
    // The reset does not render the combined bitmap. It hands back the area and leaves the
    // rendering to the caller.
    EXPECT_EQ(parent->preRenderCombined, 0);
}

TEST(ParentResetAngle, ASelectedParentClearsItsOwnAngle)
{
    auto parent = MakeParent();
    parent->selected = true;
    parent->Rotate(30, PointF(0, 0), false, false);
    const RectF r = parent->ResetAngle();
    EXPECT_EQ(parent->rotationAngle, 0.0);
    // The box is measured at angle 0, the angle the parent has after the reset.
    EXPECT_TRUE(SameRect(r, parent->boundingBox.GetBounds(0.0)));
}

// ---------------------------------------------------------------- selection rectangle and boxes

TEST(ParentSelectionRect, LabelsAndFeaturesCountByTheirTurnedBoxOthersWithTheirDangle)
{
    auto parent = MakeParent();
    // With nothing selected the answer is an empty rectangle and not the parent's bounds.
    EXPECT_TRUE(SameRect(parent->GetSelectionRect(false), R(0, 0, 0, 0)));

    CTestLeaf* region = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CTestLeaf* label = parent->Add(new CTestLeaf(ITEM_LABEL, R(300, 100, 50, 20), PATH_KIND_POINT));
    region->dangle = 10;
    label->dangle = 200;  // not counted for a label
    parent->Select(region);
    parent->Select(label);
    // The region grows by 10 on each side to 90..160 both ways and the label counts as 300..350,
    // so the union is 260 wide and 70 high. With its 200 counted, the label would pull the left
    // edge to -100.
    EXPECT_TRUE(SameRect(parent->GetSelectionRect(false), R(90, 90, 260, 70)));

    parent->selected = true;
    // The children are still selected here, but once the parent is selected its own bounds are the
    // answer.
    EXPECT_TRUE(SameRect(parent->GetSelectionRect(false), parent->GetBoundsWithDangle()));
}

TEST(ParentSelectionBox, EachSelectedChildDrawsItsOwnBoxUnlessTheParentIsSelected)
{
    auto parent = MakeParent();
    CTestLeaf* a = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CTestLeaf* b = parent->Add(new CTestLeaf(ITEM_REGION, R(300, 100, 50, 50)));
    parent->Select(a);
    parent->Select(b);
    // The bitmap merely gives the Graphics something to draw on. The test reads the scales
    // recorded by the leaves, not the pixels.
    Bitmap bitmap(10, 10, PixelFormat32bppARGB);
    Graphics graphics(&bitmap);
    parent->DrawSelectionBox(&graphics, POINT_EDIT_ALL_POINTS, 2.0);
    EXPECT_EQ(a->boxScales, std::vector<double>{2.0});
    EXPECT_EQ(b->boxScales, std::vector<double>{2.0});
    parent->selected = true;
    parent->DrawSelectionBox(&graphics, POINT_EDIT_ALL_POINTS, 2.0);
    // Still the one entry from the first call: the selected parent did not pass the second one on.
    EXPECT_EQ(a->boxScales.size(), 1u);
}

TEST(ParentRotate, ALightBlockingChildBringsInTheLightsItsTurnMeets)
{
    for (bool blocking : {true, false}) {
        SCOPED_TRACE(blocking ? "light-blocking" : "not light-blocking");
        auto parent = MakeParent();
        // The wall covers y 100 to 120 and the light starts at y 140, so they meet only through
        // the turn: about (150, 110) the wall becomes x 140 to 160, y 60 to 160.
        CTestLeaf* wall = parent->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 100, 20)));
        wall->lightBlockingCapable = blocking;
        CTestLeaf* light = parent->Add(new CTestLeaf(ITEM_LIGHT_SOURCE, R(140, 140, 200, 200), PATH_KIND_POINT));
        parent->Select(wall);
        // The elements of a braced list are evaluated from left to right, so the flip works on the
        // turned wall. Its axis x = 150 runs through the wall's middle, so the wall stays where it
        // meets the light.
        for (const RectF& r : {parent->Rotate(90, PointF(0, 0), false, false), parent->Flip(true, false, PointF(150, 0))})
            EXPECT_EQ(Covers(r, light->GetBounds(false)), blocking);
    }
}
