// Flip and Rotate by their menu ids, the area-weighted centre of the selection, and one matrix
// applied to the whole selection.
#include "ViewTestSupport.h"

#include <random>

#include "items/core/CentroidMemo.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Sends the commands to the view by id, as a menu does: 8035 flips horizontally, 8036 vertically,
// and 8037 and 8038 rotate.
struct MapViewFlip : MapViewFixture {
    void SetUp() override { Open(); }

    // The landmass goes to the document's list as a raw pointer, behind the base landmass and
    // without an undo step.
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }
    void SelectChildrenIn(CLandmassItem* landmass, RectF box)
    {
        landmass->SelectChildren(box, PointF(-1, -1), true);
    }
    // The handler has run by the time this returns, so a test can check the result on the next
    // line without pumping events.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }
    // Writes the tool straight into the view's context and does not go through SetTool, so the
    // selection made before it stays as it is.
    void UseTool(ToolSubType tool) { view->GetAppData()->m_nToolSubType = tool; }
};

TEST_F(MapViewFlip, CentroidWeighsThePixelScansOfTheSelectionOutlines)
{
    // nothing to outline
    EXPECT_EQ(view->GetSelectionCentroid().X, -1.0f);
    // (-1, -1) is the answer when nothing is selected, so a caller has to test for it before using
    // it as a pivot.
    EXPECT_EQ(view->GetSelectionCentroid().Y, -1.0f);

    // Two equal squares centred at x 5 and 25 give 15. The L has 6,000,000 px around (3000, 500)
    // and 5,000,000 around (500, 3500): x is 20,500,000,000 / 11,000,000 = 1863, and y comes to
    // the same.
    struct Case {
        std::vector<RectF> rects;
        PointF expected;
    } cases[] = {
        {{RectF(0, 0, 10, 10), RectF(20, 0, 10, 10)}, PointF(15, 5)},
        // integer division of the weighted sums: not (1.5, 1.5)
        {{RectF(0, 0, 3, 3)}, PointF(1, 1)},
        // an L of 6,000 px: its area centroid, far from the centre of its bounds (3000, 3000)
        {{RectF(0, 0, 6000, 1000), RectF(0, 1000, 1000, 5000)}, PointF(1863, 1863)},
    };
    for (const Case& c : cases) {
        // The selection is emptied before its items are deleted, so that it never refers to freed
        // ones.
        view->DeselectAllItems(false, false, nullptr);
        for (CItem* child : base->lists[ITEM_REGION])
            delete child;
        base->lists[ITEM_REGION].clear();
        for (const RectF& r : c.rects)
            AddChild(ITEM_REGION, r);
        SelectChildrenIn(base, RectF(-1, -1, 6002, 6002));
        const PointF centre = view->GetSelectionCentroid();
        EXPECT_NEAR(centre.X, c.expected.X, 1.0) << c.rects.size() << " rectangles from x " << c.rects[0].X;
        EXPECT_NEAR(centre.Y, c.expected.Y, 1.0) << c.rects.size() << " rectangles from x " << c.rects[0].X;
        // The small cases have to match exactly. The tolerance of 1 above would accept 1.5 for the
        // 3 x 3 square, where the integer division has to give 1. The width leaves out the L.
        if (c.rects.size() < 3 && c.rects[0].Width < 100) {
            EXPECT_EQ(centre.X, c.expected.X);
            EXPECT_EQ(centre.Y, c.expected.Y);
        }
    }
}

// The centre is kept for the outlines it was measured from: after every change of the selection
// or of a selected item's place, it is the one measured afresh with nothing kept.
TEST_F(MapViewFlip, CentroidAfterEachChangeIsTheOneMeasuredAfresh)
{
    // The fixed seed repeats the same places and moves from run to run, so a failing step can be
    // looked at again.
    std::mt19937 random(29);
    const auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    for (int i = 0; i < 40; ++i)
        AddChild(ITEM_REGION, RectF(any(0, 700), any(0, 500), any(2, 90), any(2, 90)));
    for (int step = 0; step < 24; ++step) {
        SCOPED_TRACE(step);
        // The steps take turns: a new selection, a moved region, a region added. If the box takes
        // in nothing, the move finds no region and the centres still have to agree.
        if (step % 3 == 0) {
            view->DeselectAllItems(false, false, nullptr);
            SelectChildrenIn(base, RectF(any(0, 400), any(0, 300), any(50, 500), any(50, 400)));
        } else if (step % 3 == 1) {
            // one selected region moved: the selection's outlines change, not what is selected
            for (CItem* child : base->lists[ITEM_REGION])
                if (child->IsSelected()) {
                    Matrix move;
                    move.Translate(any(-30, 30), any(-30, 30));
                    child->Transform(&move, false);
                    break;
                }
        } else {
            // one more region taken in
            for (CItem* child : base->lists[ITEM_REGION])
                if (!child->IsSelected()) {
                    base->AddItemToSelection(child, PointF(-1, -1), *view->GetAppData(), true);
                    break;
                }
        }
        const PointF kept = view->GetSelectionCentroid();
        const PointF again = view->GetSelectionCentroid();
        // Cleared only after both readings, so those could use what was kept. The fresh reading
        // may be kept in turn, and the next step's change has to make it invalid.
        centroidmemo::Clear();
        const PointF fresh = view->GetSelectionCentroid();
        EXPECT_EQ(kept.X, fresh.X);
        EXPECT_EQ(kept.Y, fresh.Y);
        EXPECT_EQ(again.X, fresh.X);
        EXPECT_EQ(again.Y, fresh.Y);
    }
}

TEST_F(MapViewFlip, CentroidOfAnOutlineWithoutAreaIsTheMidpointOfItsFirstTwoPoints)
{
    CItem* flat = AddChild(ITEM_REGION, RectF(10, 10, 20, 20));
    // Selected while it still has an area. Its outline is replaced afterwards by a line from (10,
    // 10) to (30, 10), whose midpoint is (20, 10).
    SelectChildrenIn(base, RectF(0, 0, 40, 40));
    GraphicsPath line;
    line.AddLine(10.0f, 10.0f, 30.0f, 10.0f);
    line.CloseFigure();
    flat->SetBothItemPaths(&line, &line);
    const PointF centre = view->GetSelectionCentroid();
    EXPECT_EQ(centre.X, 20.0f);
    EXPECT_EQ(centre.Y, 10.0f);
}

TEST_F(MapViewFlip, OneIslandFlipsWholeAboutItsCentroidAsALandmassStep)
{
    CLandmassItem* island = AddIsland(RectF(100, 60, 200, 150));
    CItem* inside = landtest::MakeChild(ITEM_REGION, RectF(110, 100, 30, 20));
    inside->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_REGION].push_back(inside);
    // Only the island is selected and not the region on it, so the region can move only along with
    // its landmass.
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    ASSERT_TRUE(Enabled(8035));

    Command(8035);
    EXPECT_EQ(doc->GetUndoString(), "Undo Horizontal Flip Landmass");
    // the island's child mirrors across x = 200 with it; its y stays
    const RectF moved = inside->GetBounds(false);
    // The island's centre is x = 200, so the region's span from 110 to 140 becomes 260 to 290.
    EXPECT_NEAR(moved.X, 260, 1.5);
    EXPECT_NEAR(moved.Y, 100, 0.5);
}

TEST_F(MapViewFlip, ChildrenFlipInPlaceWithTheSelectToolAndAboutTheirCentroidWithTheTransformTool)
{
    CItem* small = AddChild(ITEM_REGION, RectF(100, 100, 20, 20));
    CItem* wide = AddChild(ITEM_REGION, RectF(200, 100, 40, 20));
    SelectChildrenIn(base, RectF(90, 90, 200, 50));
    ASSERT_TRUE(view->IsMultiSelection());

    UseTool(TOOL_SELECT);
    Command(8036);
    EXPECT_EQ(doc->GetUndoString(), "Undo Vertical Flip Region") << "one landmass: the kind of its children";
    EXPECT_NEAR(small->GetBounds(false).X, 100, 0.5);
    EXPECT_NEAR(wide->GetBounds(false).X, 200, 0.5);

    UseTool(TOOL_TRANSFORM);
    Command(8035);
    // weights 400 at x 110 and 800 at x 220: the pivot is x 183; [100, 120] becomes [246, 266]
    EXPECT_NEAR(small->GetBounds(false).X, 246, 1.5);
    // The same pivot takes [200, 240] to [126, 166], so the two regions change sides. Flipped in
    // place, each would have kept its own x.
    EXPECT_NEAR(wide->GetBounds(false).X, 126, 1.5);
    EXPECT_NEAR(small->GetBounds(false).Y, 100, 0.5);
}

TEST_F(MapViewFlip, ChildrenOfTwoLandmassesAreOneSelectionStep)
{
    CLandmassItem* island = AddIsland(RectF(200, 50, 150, 150));
    CItem* onIsland = landtest::MakeChild(ITEM_REGION, RectF(220, 80, 30, 30));
    onIsland->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_REGION].push_back(onIsland);
    AddChild(ITEM_REGION, RectF(20, 220, 30, 30));
    // Both children are regions, but they lie on two landmasses. The undo text therefore says
    // Selection, where children of one landmass are named by their kind.
    SelectChildrenIn(island, RectF(210, 70, 50, 50));
    SelectChildrenIn(base, RectF(10, 210, 50, 50));
    Command(8035);
    EXPECT_EQ(doc->GetUndoString(), "Undo Horizontal Flip Selection");
}

TEST_F(MapViewFlip, ADoorOrWallTowerAnywhereDisablesAllFourAndBaseChildrenEnableThem)
{
    const int ids[] = {8035, 8036, 8037, 8038};
    for (int id : ids)
        EXPECT_FALSE(Enabled(id)) << "nothing selected: " << id;
    AddChild(ITEM_REGION, RectF(100, 100, 20, 20));
    SelectChildrenIn(base, RectF(90, 90, 40, 40));
    for (int id : ids)
        EXPECT_TRUE(Enabled(id)) << "a child of the base landmass: " << id;
    for (ItemType blocker : {ITEM_DOOR_WINDOW, ITEM_WALL_TOWER}) {
        CItem* extra = AddChild(blocker, RectF(200, 100, 20, 20));
        // Added to a selection that already holds the region, so the result shows that one door or
        // tower is enough to disable the commands.
        base->AddItemToSelection(extra, PointF(210, 110), *view->GetAppData(), true);
        ASSERT_TRUE(extra->IsSelected());
        for (int id : ids)
            EXPECT_FALSE(Enabled(id)) << int(blocker) << " in the selection: " << id;
        // Deselected before it is erased and deleted, so that no pointer to it stays in the
        // selection. The region is then selected again for the next kind.
        view->DeselectAllItems(false, false, nullptr);
        auto& list = base->lists[blocker];
        list.erase(std::find(list.begin(), list.end(), extra));
        delete extra;
        SelectChildrenIn(base, RectF(90, 90, 40, 40));
    }
}

// A main frame as the model's services see it: the selection notices it was sent.
struct SelectionNotices : CAppServices {
    // Registers itself for as long as it lives. As a local in the test it is gone again before the
    // fixture is torn down.
    SelectionNotices() { SetAppServices(this); }
    ~SelectionNotices() override { SetAppServices(nullptr); }
    bool HasMainFrame() const override { return true; }
    void PostItemSelection(bool layersUpdated) override { notices.push_back(layersUpdated); }
    std::vector<bool> notices;
};

TEST_F(MapViewFlip, RotateQuarterTurnsAddUpAndOnlyTheTransformToolHearsOfThem)
{
    SelectionNotices frameSide;
    CItem* a = AddChild(ITEM_REGION, RectF(100, 100, 40, 20));
    SelectChildrenIn(base, RectF(90, 90, 60, 40));
    UseTool(TOOL_SELECT);
    Command(8037);
    EXPECT_NEAR(a->GetRotationAngle(), 90.0, 1e-6);
    // The turn made with the select tool changed the angle but sent no notice. The two made with
    // the transform tool below send one each, with the flag true.
    EXPECT_TRUE(frameSide.notices.empty());
    UseTool(TOOL_TRANSFORM);
    Command(8038);
    Command(8038);
    EXPECT_NEAR(a->GetRotationAngle(), 270.0, 1e-6);
    EXPECT_EQ(frameSide.notices, (std::vector<bool> {true, true}));
}

TEST_F(MapViewFlip, TransformSelectionLeavesALockedLandmassButMovesTheBox)
{
    CLandmassItem* island = AddIsland(RectF(100, 100, 100, 100));
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    island->SetLockStatus(true);
    // The box is set by hand to the island's bounds. The move by 50 takes its left edge from 100
    // to 150, while the locked island keeps its x.
    view->GetSelectionBox().Set(RectF(100, 100, 100, 100), RectF(100, 100, 100, 100), 0.0, PointF(1, 1), 0.0);
    const RectF before = island->GetBounds(false);
    Matrix move;
    move.Translate(50, 0);
    view->TransformSelection(&move, false, false);
    EXPECT_EQ(island->GetBounds(false).X, before.X);
    EXPECT_NEAR(view->GetSelectionBox().GetBounds(0.0).X, 150, 0.5);
}

} // namespace
