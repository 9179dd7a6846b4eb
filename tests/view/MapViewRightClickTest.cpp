// The right click's selection before the context menu (the simulator's button, the menu closed
// by Escape), grouped selection, the scale mode of the selection, box selection, Select All and
// the alignment reference.
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Opens a map that fits wholly in the client area, with centring off and the select tool active,
// so each test can point at any map position without scrolling. Both sizes are set before Open.
struct MapViewRightClick : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        clientSize = wxSize(900, 700);
        Open();
        GetViewHost().advancedSettings.centerZoomedOut = false;
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
        Pump(30);
    }

    // The default group of -1 leaves the island ungrouped. Islands join the list behind the base
    // landmass, in the order they are added.
    CLandmassItem* AddIsland(RectF rect, int group = -1)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        landmass->SetGroupNumber(group);
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }

    // The window point that shows the map point.
    wxPoint At(PointF map)
    {
        // The map position of the window's corner is subtracted and the rest scaled by the zoom.
        // With the corner at map x = -50 and zoom 1, map x = 140 lies at window x = 190.
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const double z = view->GetZoom();
        return wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z)));
    }

    // A right click by the simulator at the map point; the context menu closed by Escape.
    void RightClick(PointF map)
    {
        // The simulator moves the real pointer, so it needs screen coordinates and not the
        // window's.
        const wxPoint screen = window->ClientToScreen(At(map));
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        // The move takes effect only some time later. Clicking before the pointer has arrived
        // would right click whatever lay under its old position.
        PumpUntil([&] { return wxGetMousePosition() == screen; });
        wxTimer escape;
        // Bound before the click because the context menu runs a loop of its own until it closes.
        // Timer events still arrive in that loop, so the Escape can be sent from there.
        escape.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            wxUIActionSimulator keys;
            keys.Char(WXK_ESCAPE);
        });
        // The timer repeats every 300 ms until it is stopped, so a menu that opens after the first
        // Escape is closed by a later one.
        escape.Start(300);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        Pump(500);
        escape.Stop();
        Pump(30);
    }
    static void PumpUntil(const std::function<bool()>& done)
    {
        // Gives up after 200 rounds without reporting a failure, so a condition that is never met
        // shows up in the checks that follow and not as a hang.
        for (int i = 0; i < 200 && !done(); ++i)
            Pump(10);
    }

    std::vector<int> Selected() { return view->GetVectorSelectedIDs(); }
};

TEST_F(MapViewRightClick, TheZoomToolSelectsNothingButKeepsThePoint)
{
    // The region lies under the click point, so an empty selection is due to the zoom tool and not
    // to a miss.
    AddChild(ITEM_REGION, RectF(100, 100, 80, 60));
    view->SetTool(TOOL_ZOOM, TOOL_TYPE_EDIT, false, false, false);
    RightClick(PointF(140, 130));
    EXPECT_TRUE(Selected().empty());
    // The tolerance of one map unit covers the rounding of the click to whole window pixels.
    EXPECT_NEAR(view->GetAppData()->m_ptMouse.X, 140, 1.0);
    EXPECT_NEAR(view->GetAppData()->m_ptMouse.Y, 130, 1.0);
}

TEST_F(MapViewRightClick, AGroupedIslandBringsItsGroupAndTheBaseChildrenOfIt)
{
    CLandmassItem* a = AddIsland(RectF(100, 100, 150, 120), 7);
    CLandmassItem* b = AddIsland(RectF(500, 100, 150, 120), 7);
    CLandmassItem* c = AddIsland(RectF(300, 350, 150, 120));
    // A child of the base landmass with the same group number as the two islands. It is neither
    // clicked nor near them, so only the group can bring it in.
    CItem* member = AddChild(ITEM_REGION, RectF(40, 400, 60, 40));
    member->SetGroupNumber(7);
    CItem* stranger = AddChild(ITEM_REGION, RectF(40, 500, 60, 40));
    // Lands inside the first island alone. The second island and the child must follow through
    // group 7, while the ungrouped island and the child without that number stay out.
    RightClick(PointF(170, 160));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_TRUE(member->IsSelected());
    EXPECT_FALSE(stranger->IsSelected());
    EXPECT_TRUE(view->IsGroupSelected());
}

TEST_F(MapViewRightClick, BareBaseGroundLeavesNothingSelectedAndAChildIsPicked)
{
    CItem* child = AddChild(ITEM_REGION, RectF(100, 100, 80, 60));
    RightClick(PointF(140, 130));
    EXPECT_TRUE(child->IsSelected());
    // The child is still selected from the first click, so this also shows that a click on bare
    // ground clears an earlier selection.
    RightClick(PointF(600, 450));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(child->IsSelected());
}

TEST_F(MapViewRightClick, ScaleModeFollowsTheSelectedKinds)
{
    EXPECT_EQ(view->GetSelectionTransformScaleMode(), TRANSFORM_SCALE_FREE) << "nothing selected";
    // Each case selects one item of every listed kind and expects the strictest mode among them.
    // Stairs alone scale proportionally, but together with a door or window the whole selection
    // cannot be scaled.
    struct Case {
        std::vector<ItemType> kinds;
        TransformScaleMode mode;
    } cases[] = {
        {{ITEM_REGION}, TRANSFORM_SCALE_FREE},
        {{ITEM_STAIRS}, TRANSFORM_SCALE_PROPORTIONAL},
        {{ITEM_LIGHT_SOURCE, ITEM_REGION}, TRANSFORM_SCALE_PROPORTIONAL},
        {{ITEM_DOOR_WINDOW, ITEM_STAIRS}, TRANSFORM_SCALE_NONE},
        {{ITEM_LABEL}, TRANSFORM_SCALE_PROPORTIONAL},  // point labels
    };
    for (const Case& c : cases) {
        // Items of earlier cases stay on the map. Only their selection is cleared, or their kinds
        // would count towards this case as well.
        view->DeselectAllItems(false, false, nullptr);
        float x = 20;
        for (ItemType kind : c.kinds) {
            CItem* item = AddChild(kind, RectF(x, 20, 40, 40));
            // The point is the item's centre: for x = 20 the item spans 20 to 60, so it is (40,
            // 40). The step of 60 keeps the items 20 apart.
            base->AddItemToSelection(item, PointF(x + 20, 40), *view->GetAppData(), true);
            x += 60;
        }
        EXPECT_EQ(view->GetSelectionTransformScaleMode(), c.mode) << int(c.kinds.front());
        // Indexed by item type and cleared for each case, so a slot that is true was set by this
        // call.
        bool kinds[64] = {};
        view->GetMultiSelectionTypes(kinds);
        for (ItemType kind : c.kinds)
            EXPECT_TRUE(kinds[kind]) << int(kind);
    }

    // labels along a path scale freely
    view->DeselectAllItems(false, false, nullptr);
    // The same item type gave the proportional mode as a point label above, so the mode has to
    // depend on the kind of label and not on the item type alone.
    auto* path = static_cast<CLabelItem*>(AddChild(ITEM_LABEL, RectF(500, 300, 60, 30)));
    CLabelToolSettings alongPath;
    alongPath.LabelKind = LABEL_TYPE_PATH;
    path->SetToolSettings(&alongPath);
    base->AddItemToSelection(path, PointF(530, 315), *view->GetAppData(), true);
    ASSERT_TRUE(path->IsSelected());
    ASSERT_EQ(path->GetLabelType(), LABEL_TYPE_PATH);
    EXPECT_EQ(view->GetSelectionTransformScaleMode(), TRANSFORM_SCALE_FREE);
}

TEST_F(MapViewRightClick, ABoxFromInsideAnIslandSelectsTheChildrenItEncloses)
{
    CLandmassItem* island = AddIsland(RectF(100, 100, 400, 300));
    CLandmassItem* other = AddIsland(RectF(600, 100, 150, 150));
    // AddChild puts items into the base landmass, so children of an island need a helper of their
    // own.
    auto add = [&](CLandmassItem* to, RectF r) {
        CItem* child = landtest::MakeChild(ITEM_REGION, r);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        to->lists[ITEM_REGION].push_back(child);
        return child;
    };
    CItem* inside = add(island, RectF(150, 150, 40, 40));
    CItem* outside = add(island, RectF(400, 300, 40, 40));
    CItem* onBase = AddChild(ITEM_REGION, RectF(20, 500, 40, 40));
    // An island and a base child are selected beforehand, so the test also shows that a box drawn
    // without Ctrl replaces the selection and does not add to it.
    other->SetSelected(true, PointF(0, 0), *view->GetAppData());
    base->AddItemToSelection(onBase, PointF(40, 520), *view->GetAppData(), true);

    // The press point picks the landmass whose children the box searches, so it is set by hand to
    // match the rectangle's corner. The box spans 120 to 240 both ways: it encloses the child at
    // 150 to 190 but not the one at 400.
    view->GetAppData()->m_ptDown = PointF(120, 120);
    view->GetAppData()->m_bCtrlDown = false;
    view->SelectInRect(RectF(120, 120, 120, 120));
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_FALSE(island->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_FALSE(onBase->IsSelected());

    // a box that begins inside the island and encloses none of its children takes the island
    view->GetAppData()->m_ptDown = PointF(300, 200);
    view->SelectInRect(RectF(300, 200, 20, 20));
    EXPECT_TRUE(island->IsSelected());
    EXPECT_FALSE(inside->IsSelected());
}

TEST_F(MapViewRightClick, SelectAllTakesTheVisibleIslandsAndEveryBaseItemInTheArea)
{
    CLandmassItem* shown = AddIsland(RectF(100, 100, 150, 150));
    CLandmassItem* hidden = AddIsland(RectF(400, 100, 150, 150));
    hidden->SetVisibility(false);
    CItem* a = AddChild(ITEM_REGION, RectF(20, 400, 40, 40));
    CItem* b = AddChild(ITEM_ROAD, RectF(300, 420, 100, 40));
    view->SelectAll(RectF(0, 0, 800, 600));
    EXPECT_TRUE(shown->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_TRUE(a->IsSelected()) << "the base landmass's items stay selected";
    EXPECT_TRUE(b->IsSelected());
    // The children of the base landmass are selected on their own. The base itself must stay out,
    // although it lies in the area too.
    EXPECT_FALSE(base->IsSelected());
    EXPECT_EQ(view->GetSelectionAngle(), 0.0);
}

TEST_F(MapViewRightClick, SelectAllWhileALabelIsTypedSelectsOnlyItsText)
{
    CItem* a = AddChild(ITEM_REGION, RectF(20, 400, 40, 40));
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, false, false, false);
    // The label still belongs to the tool and is not an item on the map yet, so it is positioned
    // and filled through the tool's own item.
    CLabelItem* label = view->GetLabelToolItem();
    label->SetPosition(PointF(100, 100), false);
    label->SetText("Harbour");
    ASSERT_TRUE(label->IsValid());
    view->SelectAll(RectF(0, 0, 800, 600));
    EXPECT_FALSE(a->IsSelected());
    // The selection runs from before the first letter to behind the last: "Harbour" has 7 letters,
    // so anchor 0 and position 7 cover it all.
    EXPECT_EQ(label->GetSelectionAnchor(), 0);
    EXPECT_EQ(label->GetSelectionPosition(), 7);
}

TEST_F(MapViewRightClick, FirstSelectedItemIsTheAlignmentReference)
{
    // An empty rectangle is the answer for no reference, so its width of 0 is what callers can
    // test.
    EXPECT_EQ(view->GetFirstLandmassBounds().Width, 0.0f) << "only the base landmass";
    CLandmassItem* a = AddIsland(RectF(100, 100, 150, 150));
    CLandmassItem* b = AddIsland(RectF(400, 100, 100, 100));
    EXPECT_EQ(view->GetFirstLandmassBounds().Width, 0.0f) << "nothing selected";
    b->SetSelected(true, PointF(0, 0), *view->GetAppData());
    // Keeps the two selections apart in time. The second island is selected first although it
    // comes later in the list, so list order alone would pick the wrong one.
    wxMilliSleep(5);
    a->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_EQ(view->GetFirstLandmassBounds().X, b->GetBounds(false).X);
    // a base child selected before both wins
    view->DeselectAllItems(false, false, nullptr);
    // Selected ahead of the island this time, to show that base children and landmasses are
    // compared with each other and that neither kind takes precedence.
    CItem* child = AddChild(ITEM_REGION, RectF(20, 400, 40, 40));
    base->AddItemToSelection(child, PointF(40, 420), *view->GetAppData(), true);
    wxMilliSleep(5);
    a->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_EQ(view->GetFirstLandmassBounds().X, child->GetBounds(false).X);
}

TEST_F(MapViewRightClick, ItemsAreFoundByIdThreeLevelsDown)
{
    CItem* region = AddChild(ITEM_REGION, RectF(20, 400, 40, 40));
    // Set by hand to a known number, so that the next one up can serve as an ID that no item has
    // and must give null.
    region->SetItemID(90001);
    EXPECT_EQ(view->GetItemFromID(90001), region);
    EXPECT_EQ(view->GetItemFromID(90002), nullptr);
    EXPECT_EQ(view->GetItemFromID(base->GetItemID()), base);
}

} // namespace

