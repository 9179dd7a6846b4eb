// Centring the selected children on their parent (the canvas for the base landmass) and
// aligning them on a reference rectangle, with the river rule for lakes and the parent's bitmap.
#include <gtest/gtest.h>

#include "items/TransformTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using namespace transformtest;

namespace {

// Every parent gets the same list of kinds whatever its own kind, so a cave here takes the same
// children as a landmass. The tests keep the raw pointers that Add returns and never delete them,
// so those pointers are for use only while the returned parent lives.
std::unique_ptr<CHolder> MakeParent(ItemType kind, RectF rect)
{
    return std::make_unique<CHolder>(
        kind, rect, std::vector<ItemType>{ITEM_REGION, ITEM_WATER, ITEM_RIVER, ITEM_CLOSED_AREA, ITEM_LABEL});
}

// An L-shaped region: its centroid lies off the middle of its bounds.
void MakeL(CTestLeaf* leaf)
{
    // The outline is replaced through the leaf's own path pointer, so Refresh has to come last,
    // once the new figure is closed.
    GraphicsPath* path = leaf->GetItemPath();
    path->Reset();
    // A bar of 100 by 20 with its middle at x 50 and one of 20 by 80 with its middle at x 10: the
    // area's centroid is at (2000 * 50 + 1600 * 10) / 3600, about 32, while the bounds have their
    // middle at 50. The shape is the same in X and Y.
    PointF p[7] = {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}, {0, 0}};
    path->AddLines(p, 7);
    path->CloseFigure();
    leaf->Refresh();
}

} // namespace

// ---------------------------------------------------------------- centring

TEST(CenterChildren, ASingleChildOfTheBaseLandmassGoesToTheCanvasCentre)
{
    auto base = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 800));
    base->baseLandmass = true;
    CTestLeaf* region = base->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    base->Select(region);
    // The flag picks the axis: with true only X changes, so the middle goes from 125 to 500 while
    // the top stays at 100.
    base->CenterChildren(PointF(-1, -1), true);
    EXPECT_NEAR(Centre(region).X, 500.0f, 1.0f);
    EXPECT_NEAR(PathBounds(region).Y, 100.0f, 0.01f);
    EXPECT_EQ(base->preRenderCombined, 1);
}

TEST(CenterChildren, AMultipleSelectionMovesByTheOffsetOfTheCallersPoint)
{
    // The cave is no base landmass, so the target is its own centre and not the canvas.
    auto cave = MakeParent(ITEM_CAVE, R(0, 0, 600, 600));
    CTestLeaf* a = cave->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 50, 50)));
    CLake* lake = cave->Add(new CLake(R(400, 100, 50, 50)));
    cave->Select(a);
    cave->Select(lake);
    const PointF target = Centre(cave.get());
    cave->CenterChildren(PointF(200, 200), false);
    // The square cave has its centre at y 300, so dy is 100 and both tops go from 100 to 200.
    // Centring each child by itself would put a 50 high child at 275 instead, so the expectation
    // tells a common offset from separate centring.
    const float dy = target.Y - 200.0f;
    EXPECT_NEAR(PathBounds(a).Y, 100.0f + dy, 0.01f);
    EXPECT_NEAR(PathBounds(lake).Y, 100.0f + dy, 0.01f);
    // With false as the flag the move is along Y alone.
    EXPECT_NEAR(PathBounds(a).X, 100.0f, 0.01f);
    // A moved lake re-renders its whole bitmap.
    EXPECT_EQ(lake->log.preRenderItems, 1);
}

TEST(CenterChildren, ByBoundsAndByCentroidDifferForAnLShape)
{
    float xByCentroid = 0, xByBounds = 0;
    for (bool byBounds : {false, true}) {
        // Centring moves the leaf, so each way of measuring starts from a new cave.
        auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
        // The 1 by 1 rectangle is only a placeholder that MakeL replaces.
        CTestLeaf* l = cave->Add(new CTestLeaf(ITEM_REGION, R(0, 0, 1, 1)));
        MakeL(l);
        cave->Select(l);
        if (byBounds)
            cave->CenterChildrenByBounds(PointF(-1, -1), true);
        else
            cave->CenterChildren(PointF(-1, -1), true);
        (byBounds ? xByBounds : xByCentroid) = PathBounds(l).X;
    }
    // The middle of the bounds (x 50) goes to 500; the centroid (x about 33) goes to 500.
    EXPECT_NEAR(xByBounds, 450.0f, 0.5f);
    // With the centroid on 500 the left edge lands near 468, about 18 right of the 450 that the
    // bounds give, so a margin of 10 tells the two apart without fixing the exact centroid.
    EXPECT_GT(xByCentroid, xByBounds + 10.0f);
}

TEST(CenterChildren, ASelectionInsideARoomIsCentredByTheRoom)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    auto* room = landmass->Add(new CHolder(ITEM_CLOSED_AREA, R(600, 600, 200, 200), {ITEM_REGION}));
    CTestLeaf* inRoom = room->Add(new CTestLeaf(ITEM_REGION, R(610, 610, 20, 20)));
    room->Select(inRoom);
    // The selection lives in the room and the landmass has no selected child of its own, so
    // listing the room is what links the landmass's call to it.
    landmass->ListHolder(room);
    landmass->CenterChildren(PointF(-1, -1), true);
    // The room spans 600 to 800, so 700 is its centre. The landmass's centre would have given 500.
    EXPECT_NEAR(Centre(inRoom).X, 700.0f, 1.0f);
    EXPECT_TRUE(SameRect(PathBounds(room), R(600, 600, 200, 200)));
    // One call redraws both levels once: the room that holds the moved item and the landmass
    // around it.
    EXPECT_EQ(room->preRenderCombined, 1);
    EXPECT_EQ(landmass->preRenderCombined, 1);
}

// ---------------------------------------------------------------- aligning

TEST(AlignChildren, EachOperationLinesUpItsEdgeWithTheRectangle)
{
    using Op = RectF (CItem::*)(RectF);
    // Each row pairs an operation with the edge or middle it should line up. For the rectangle at
    // (10, 20), 400 wide and 300 high, that is 10, 10 + 200 = 210 and 10 + 400 = 410 across, and
    // 20, 20 + 150 = 170 and 20 + 300 = 320 down.
    struct Case {
        const char* name;
        Op op;
        float (*measure)(const RectF&);
        float expected;
    } cases[] = {
        {"left", &CItem::AlignChildrenLeft, [](const RectF& b) { return b.X; }, 10},
        {"centre", &CItem::AlignChildrenHCenter, [](const RectF& b) { return b.X + b.Width / 2; }, 210},
        {"right", &CItem::AlignChildrenRight, [](const RectF& b) { return b.X + b.Width; }, 410},
        {"top", &CItem::AlignChildrenTop, [](const RectF& b) { return b.Y; }, 20},
        {"middle", &CItem::AlignChildrenVCenter, [](const RectF& b) { return b.Y + b.Height / 2; }, 170},
        {"bottom", &CItem::AlignChildrenBottom, [](const RectF& b) { return b.Y + b.Height; }, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
        // The two children differ in size, so lining up the wrong edge cannot satisfy the check
        // for both.
        CTestLeaf* a = cave->Add(new CTestLeaf(ITEM_REGION, R(100, 50, 40, 20)));
        CTestLeaf* b = cave->Add(new CTestLeaf(ITEM_REGION, R(500, 600, 60, 30)));
        cave->Select(a);
        cave->Select(b);
        // Taken before the move, because the returned area must cover the places the children left
        // as well as their new ones.
        const RectF before = JoinRects(PathBounds(a), PathBounds(b));
        // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
        const RectF r = (cave.get()->*c.op)(R(10, 20, 400, 300));
        EXPECT_NEAR(c.measure(PathBounds(a)), c.expected, 0.01f);
        EXPECT_NEAR(c.measure(PathBounds(b)), c.expected, 0.01f);
        EXPECT_TRUE(Covers(r, JoinRects(PathBounds(a), PathBounds(b))));
        EXPECT_TRUE(Covers(r, before));
        EXPECT_TRUE(SameRect(cave->lastCombinedRect, r));
        // No river is in the selection. The river test below shows when this flag is set.
        EXPECT_FALSE(cave->lastCombinedFlag);
    }
}

TEST(AlignChildren, AnEmptyRectangleStandsForTheFirstSelectedChild)
{
    auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
    CTestLeaf* first = cave->Add(new CTestLeaf(ITEM_REGION, R(300, 50, 40, 20)));
    CTestLeaf* second = cave->Add(new CTestLeaf(ITEM_REGION, R(100, 600, 60, 30)));
    cave->Select(first);
    cave->Select(second);
    // The child selected first stays at 300 and the other moves from 100 to it.
    cave->AlignChildrenLeft(R(0, 0, 0, 0));
    EXPECT_TRUE(SameRect(PathBounds(first), R(300, 50, 40, 20)));
    EXPECT_NEAR(PathBounds(second).X, first->GetRotatedBounds().X, 0.01f);
}

TEST(AlignChildren, LeftUsesTheTurnedBoxAndTheOthersTheBounds)
{
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
        CTestLeaf* a = cave->Add(new CTestLeaf(ITEM_REGION, R(100, 100, 40, 40)));
        // The box stands 10 beyond the outline on every side, as a turned item's box can.
        a->boundingBox.Set(R(90, 90, 60, 60), R(90, 90, 60, 60), 0.0, Centre(a), 0.0);
        // The outline spans 100 to 140 and the box 90 to 150, so a result shows which of the two
        // was used.
        cave->Select(a);
        if (left) {
            cave->AlignChildrenLeft(R(500, 0, 100, 100));
            EXPECT_NEAR(a->GetRotatedBounds().X, 500.0f, 0.01f);
            // The box's left edge is put on 500, which leaves the outline 10 further right.
            EXPECT_NEAR(PathBounds(a).X, 510.0f, 0.01f);
        } else {
            cave->AlignChildrenRight(R(500, 0, 100, 100));
            // Here the outline's own right edge meets 600. Aligning by the box would leave it at
            // 590.
            EXPECT_NEAR(PathBounds(a).X + PathBounds(a).Width, 600.0f, 0.01f);
        }
    }
}

TEST(AlignChildren, ASelectionInsideARoomLinesUpOnTheRoomsFirstSelectedChild)
{
    auto landmass = MakeParent(ITEM_LANDMASS, R(0, 0, 1000, 1000));
    auto* room = landmass->Add(new CHolder(ITEM_CLOSED_AREA, R(100, 100, 500, 500), {ITEM_REGION}));
    CTestLeaf* n1 = room->Add(new CTestLeaf(ITEM_REGION, R(150, 200, 40, 40)));
    CTestLeaf* n2 = room->Add(new CTestLeaf(ITEM_REGION, R(300, 350, 40, 40)));
    room->Select(n1);
    room->Select(n2);
    landmass->ListHolder(room);
    // The rectangle at y 900 is not used for items inside a room: n1, selected first, stays at 200
    // and n2 comes up from 350 to it.
    const RectF r = landmass->AlignChildrenTop(R(0, 900, 50, 50));
    EXPECT_NEAR(PathBounds(n1).Y, 200.0f, 0.01f);
    EXPECT_NEAR(PathBounds(n2).Y, 200.0f, 0.01f);
    EXPECT_TRUE(SameRect(PathBounds(room), R(100, 100, 500, 500)));
    // This strip is n2's whole way, from its new top at 200 to its old bottom at 350 + 40 = 390.
    EXPECT_TRUE(Covers(r, R(300, 200, 40, 190)));
}

TEST(AlignChildren, RiversRefreshTheLakesTheyMeetAndTheParentWhenTheyMeetIt)
{
    // The river's left edge goes to the reference's X: from 100 to 400, still inside the parent's
    // 0 to 1000, or from 2000 to 3000, outside it at both ends of the move.
    struct Case {
        const char* name;
        RectF river;
        RectF reference;
        bool meetsParent;
    } cases[] = {
        {"inside the parent", R(100, 100, 200, 10), R(400, 0, 100, 100), true},
        {"outside before and after", R(2000, 100, 200, 10), R(3000, 0, 100, 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
        CTestLeaf* river = cave->Add(new CTestLeaf(ITEM_RIVER, c.river, PATH_KIND_OPEN));
        // A lake on the river's new place and one far off.
        CLake* met = cave->Add(new CLake(R(c.reference.X + 50, 90, 40, 40)));
        // Far from the river's old and new places in both cases, so it shows that only lakes the
        // river meets are refreshed.
        CLake* apart = cave->Add(new CLake(R(5000, 5000, 40, 40)));
        cave->Select(river);
        cave->AlignChildrenLeft(c.reference);
        // This lake is not selected; the river ending up on it is enough to render it again.
        EXPECT_EQ(met->log.preRenderItems, 1);
        EXPECT_EQ(apart->log.preRenderItems, 0);
        // The parent renders its own items again only when the river meets it, and the flag of the
        // combined redraw follows the same condition.
        EXPECT_EQ(cave->log.preRenderItems, c.meetsParent ? 1 : 0);
        EXPECT_EQ(cave->lastCombinedFlag, c.meetsParent);
    }
}

TEST(AlignChildren, AnAlignedLakeIsMovedWithoutRenderingAndNothingSelectedAlignsNothing)
{
    auto cave = MakeParent(ITEM_CAVE, R(0, 0, 1000, 1000));
    // Checked before any child is selected: the reference has a size, yet the result is an empty
    // rectangle and the parent is not redrawn.
    EXPECT_TRUE(SameRect(cave->AlignChildrenBottom(R(0, 0, 100, 100)), R(0, 0, 0, 0)));
    EXPECT_EQ(cave->preRenderCombined, 0);

    CLake* lake = cave->Add(new CLake(R(100, 100, 40, 40)));
    cave->Select(lake);
    cave->AlignChildrenBottom(R(0, 0, 100, 500));
    EXPECT_NEAR(PathBounds(lake).Y + PathBounds(lake).Height, 500.0f, 0.01f);
    // Centring renders a moved lake again, but aligning leaves that out although the lake's bottom
    // went from 140 to 500.
    EXPECT_EQ(lake->log.preRenderItems, 0);
}
