// Selecting children through their parent: the decision at a click (light sources first,
// Control and Alt toggles, the topmost child, self-selection with subpath cycling, nested
// parents, groups, the river and lake rule of the points edit tool) and the bulk operations.
#include <gtest/gtest.h>

#include "items/SelectTestSupport.h"
#include "items/core/DirtyRect.h"
#include "items/dungeon/fixtures/LightSourceItem.h"

using namespace Gdiplus;
using seltest::Box;
using seltest::Click;
using seltest::CSelParent;
using seltest::Line;
using seltest::Listed;
using itemtest::CFakeItem;

namespace {

class ParentSelect : public ::testing::Test
{
protected:
    void SetUp() override { CParentItem::ResetPreviousSelection(); }
    void TearDown() override { CParentItem::ResetPreviousSelection(); }
};

// A room (0, 0, 200, 200) holding structures and light sources.
std::unique_ptr<CSelParent> Room()
{
    return std::make_unique<CSelParent>(ITEM_CLOSED_AREA, std::vector<ItemType>{ITEM_STRUCTURE, ITEM_LIGHT_SOURCE,
                                                                                 ITEM_POOL, ITEM_STAIRS},
                                        std::vector<RectF>{RectF(0, 0, 200, 200)});
}

} // namespace

TEST_F(ParentSelect, LightSourceUnderChildrenDrawnAboveIsPicked)
{
    auto room = Room();
    CFakeItem* light = room->Add(Box(ITEM_LIGHT_SOURCE, 40, 40, 20, 20));
    CFakeItem* above = room->Add(Box(ITEM_STRUCTURE, 0, 0, 100, 100));
    room->SetSelected(true, PointF(50, 50), Click(TOOL_SELECT, PointF(50, 50)));
    EXPECT_TRUE(light->IsSelected());
    EXPECT_FALSE(above->IsSelected());
    EXPECT_FALSE(room->IsSelected());
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{light});

    // Without the light source under the click the structure drawn above is the hit.
    room->SetSelected(true, PointF(80, 80), Click(TOOL_SELECT, PointF(80, 80)));
    EXPECT_FALSE(light->IsSelected());
    EXPECT_TRUE(above->IsSelected());
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{above});

    // Select by type without light sources: the structure above is the hit.
    CAppData filtered = Click(TOOL_SELECT, PointF(50, 50));
    filtered.m_scaleToolSettings.ItemSelection = true;
    filtered.m_scaleToolSettings.SelectionItemTypes = ~0ULL & ~(1ULL << 33);  // light sources are bit 33
    room->SetSelected(true, PointF(50, 50), filtered);
    EXPECT_FALSE(light->IsSelected());
    EXPECT_TRUE(above->IsSelected());
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{above});
}

TEST_F(ParentSelect, ALightIsPickedFirstOnlyWithinAFifthOfItsRadius)
{
    auto room = Room();
    auto* light = new CLightSourceItem();
    CLightSourceProperties record;
    record.SetSpread(50);
    light->SetProperties(&record);
    light->SetPreviewPoint(PointF(100, 100));
    light->Create(nullptr);
    room->Add(light);
    CFakeItem* above = room->Add(Box(ITEM_STRUCTURE, 0, 0, 200, 200));
    room->SetSelected(true, PointF(108, 100), Click(TOOL_SELECT, PointF(108, 100)));
    EXPECT_TRUE(light->IsSelected()) << "within 10 of the centre";
    EXPECT_FALSE(above->IsSelected());
    // Inside the glow but outside its core: the child drawn above is the hit.
    room->SetSelected(true, PointF(130, 100), Click(TOOL_SELECT, PointF(130, 100)));
    EXPECT_FALSE(light->IsSelected());
    EXPECT_TRUE(above->IsSelected());
}

TEST_F(ParentSelect, PointsEditPicksNeitherLightSourcesNorPointItems)
{
    auto room = Room();
    CFakeItem* light = room->Add(Box(ITEM_LIGHT_SOURCE, 40, 40, 20, 20));
    CFakeItem* stairs = room->Add(Box(ITEM_STAIRS, 30, 30, 40, 40, PATH_KIND_POINT));
    room->SetSelected(true, PointF(50, 50), Click(TOOL_POINTS_EDIT, PointF(50, 50)));
    EXPECT_FALSE(light->IsSelected());
    EXPECT_FALSE(stairs->IsSelected());
    EXPECT_TRUE(room->IsSelected());  // nothing hit: the room selects itself
    EXPECT_TRUE(room->selectedChildren.empty());
    // Entering the points edit tool draws the room and its combined bitmap again.
    ASSERT_EQ(room->ownRenders.size(), 1u);
    ASSERT_EQ(room->combinedRenders.size(), 1u);
    EXPECT_TRUE(room->combinedFlags[0]);

    // An open child takes part.
    CFakeItem* pool = room->Add(Box(ITEM_POOL, 45, 45, 10, 10));
    room->SetSelected(true, PointF(50, 50), Click(TOOL_POINTS_EDIT, PointF(50, 50)));
    EXPECT_TRUE(pool->IsSelected());
    EXPECT_FALSE(room->IsSelected());
}

TEST_F(ParentSelect, ControlOrAltClickTogglesOneSelectedChildOff)
{
    for (bool alt : {false, true}) {
        auto room = Room();
        CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
        CFakeItem* b = room->Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
        room->SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
        room->SetSelected(true, PointF(110, 110), Click(TOOL_SELECT, PointF(110, 110), true));
        ASSERT_TRUE(a->IsSelected());
        ASSERT_TRUE(b->IsSelected());
        ASSERT_EQ(Listed(*room), (std::vector<CItem*>{a, b}));

        room->SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20), !alt, alt));
        EXPECT_FALSE(a->IsSelected()) << "alt " << alt;
        EXPECT_TRUE(b->IsSelected());
        EXPECT_EQ(Listed(*room), std::vector<CItem*>{b});
    }
}

TEST_F(ParentSelect, PlainClickReplacesSelectionAndPressOnSelectedKeepsIt)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* b = room->Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
    CFakeItem* c = room->Add(Box(ITEM_STRUCTURE, 150, 10, 20, 20));
    room->SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    room->SetSelected(true, PointF(110, 110), Click(TOOL_SELECT, PointF(110, 110), true));

    // A press with the left button on a selected child keeps the whole multiple selection.
    room->SetSelected(true, PointF(110, 110), Click(TOOL_TRANSFORM, PointF(110, 110), false, false, true));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(Listed(*room), (std::vector<CItem*>{a, b}));

    // A plain click on an unselected child deselects every other listed child.
    room->SetSelected(true, PointF(160, 20), Click(TOOL_SELECT, PointF(160, 20)));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{c});
}

TEST_F(ParentSelect, EmptySpaceSelectsTheRoomButNotTheBaseLandmass)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    room->SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    room->SetSelected(true, PointF(150, 150), Click(TOOL_SELECT, PointF(150, 150)));
    EXPECT_TRUE(room->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(room->selectedChildren.empty());

    CSelParent land(ITEM_LANDMASS, {ITEM_STRUCTURE}, {RectF(0, 0, 500, 500)});
    land.baseLandmass = true;
    CFakeItem* s = land.Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    land.SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    ASSERT_TRUE(s->IsSelected());
    EXPECT_NE(s->selectedTickCount, 0);  // the base landmass stamps its child
    land.SetSelected(true, PointF(300, 300), Click(TOOL_SELECT, PointF(300, 300)));
    EXPECT_FALSE(land.IsSelected());
    EXPECT_FALSE(s->IsSelected());
    EXPECT_TRUE(land.selectedChildren.empty());

    // With Alt down an empty click changes nothing.
    land.SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    land.SetSelected(true, PointF(300, 300), Click(TOOL_SELECT, PointF(300, 300), false, true));
    EXPECT_TRUE(s->IsSelected());
}

TEST_F(ParentSelect, RepeatedClicksOnASelectedRoomCycleItsParts)
{
    CSelParent room(ITEM_CLOSED_AREA, {ITEM_STRUCTURE}, {RectF(0, 0, 100, 100), RectF(200, 0, 100, 100)});
    const CAppData click = Click(TOOL_SELECT, PointF(250, 50));
    room.SetSelected(true, PointF(250, 50), click);  // selects the room; the flag is still false
    EXPECT_TRUE(room.IsSelected());
    EXPECT_FALSE(CParentItem::GetParentPreviousSelection());
    room.SetSelected(true, PointF(250, 50), click);  // the flag was false: whole room
    EXPECT_EQ(room.selectedSegment, -1);
    EXPECT_TRUE(CParentItem::GetParentPreviousSelection());
    room.SetSelected(true, PointF(250, 50), click);  // picks the part under the click
    EXPECT_EQ(room.selectedSegment, 1);
    room.SetSelected(true, PointF(250, 50), click);  // the same part once more: whole room again
    EXPECT_EQ(room.selectedSegment, -1);

    // With a mouse button flag set the part is left alone.
    room.SetSelected(true, PointF(250, 50), click);
    ASSERT_EQ(room.selectedSegment, 1);
    room.SetSelected(true, PointF(50, 50), Click(TOOL_SELECT, PointF(50, 50), false, false, true));
    EXPECT_EQ(room.selectedSegment, 1);

    // Tests start from a known state.
    CParentItem::ResetPreviousSelection();
    EXPECT_FALSE(CParentItem::GetParentPreviousSelection());
    room.SetSelected(true, PointF(50, 50), Click(TOOL_SELECT, PointF(50, 50)));
    EXPECT_EQ(room.selectedSegment, -1);
}

TEST_F(ParentSelect, ClickingAGroupedChildSelectsTheGroup)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* b = room->Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
    CFakeItem* c = room->Add(Box(ITEM_STRUCTURE, 150, 10, 20, 20));
    a->groupNumber = 3;
    b->groupNumber = 3;
    c->groupNumber = 4;
    room->SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(room->selectedChildren.size(), 2u);
}

TEST_F(ParentSelect, ClickIntoANestedParentListsOnlyThatParent)
{
    CSelParent land(ITEM_LANDMASS, {ITEM_CLOSED_AREA, ITEM_STRUCTURE}, {RectF(0, 0, 1000, 1000)});
    land.baseLandmass = true;
    CSelParent* room = land.Add(Room().release());
    CFakeItem* inner = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* outside = land.Add(Box(ITEM_STRUCTURE, 500, 500, 20, 20));

    land.SetSelected(true, PointF(510, 510), Click(TOOL_SELECT, PointF(510, 510)));
    ASSERT_TRUE(outside->IsSelected());
    land.SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    EXPECT_TRUE(inner->IsSelected());
    EXPECT_FALSE(room->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_EQ(Listed(land), std::vector<CItem*>{room});
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{inner});
    EXPECT_TRUE(land.IsChildSelected());

    // A click elsewhere takes the selection out of the room.
    land.SetSelected(true, PointF(510, 510), Click(TOOL_SELECT, PointF(510, 510)));
    EXPECT_FALSE(inner->IsSelected());
    EXPECT_TRUE(room->selectedChildren.empty());
    EXPECT_EQ(Listed(land), std::vector<CItem*>{outside});

    // Deselecting the landmass clears everything under it.
    land.SetSelected(true, PointF(20, 20), Click(TOOL_SELECT, PointF(20, 20)));
    land.SetSelected(false, PointF(0, 0), Click(TOOL_SELECT, PointF(0, 0)));
    EXPECT_FALSE(inner->IsSelected());
    EXPECT_TRUE(land.selectedChildren.empty());
    EXPECT_TRUE(room->selectedChildren.empty());
}

TEST_F(ParentSelect, PointsEditRiverRedrawsTheLakesItMeets)
{
    CSelParent land(ITEM_LANDMASS, {ITEM_WATER, ITEM_RIVER}, {RectF(0, 0, 1000, 1000)});
    land.baseLandmass = true;
    CFakeItem* lake = land.Add(Box(ITEM_WATER, 90, 0, 100, 100));
    CFakeItem* far = land.Add(Box(ITEM_WATER, 600, 600, 50, 50));
    CFakeItem* river = land.Add(Line(ITEM_RIVER, {PointF(10, 45), PointF(100, 55)}));
    land.SetSelected(true, PointF(50, 50), Click(TOOL_POINTS_EDIT, PointF(50, 50)));
    ASSERT_TRUE(river->IsSelected());
    EXPECT_EQ(lake->preRenders, 1);
    EXPECT_EQ(far->preRenders, 0);
    EXPECT_EQ(lake->appData.GetTool(), TOOL_POINTS_EDIT);  // the lake received the context
    ASSERT_EQ(land.combinedRenders.size(), 1u);
    EXPECT_TRUE(land.combinedFlags[0]);
    const RectF area = land.combinedRenders[0];
    EXPECT_LE(area.X, 10.0f);
    EXPECT_GE(area.X + area.Width, 190.0f);  // the lake's bounds were taken in
    ASSERT_EQ(land.ownRenders.size(), 1u);

    // Deselecting every child with the points edit tool redraws the lake again.
    land.DeselectAllChildren(nullptr);
    EXPECT_FALSE(river->IsSelected());
    EXPECT_EQ(lake->preRenders, 2);
    EXPECT_EQ(far->preRenders, 0);
    EXPECT_FALSE(river->appData.m_bLeftDown);
    ASSERT_EQ(land.combinedRenders.size(), 2u);
    EXPECT_TRUE(land.combinedFlags[1]);
    EXPECT_GE(land.combinedRenders[1].X + land.combinedRenders[1].Width, 190.0f);
}

TEST_F(ParentSelect, PointsEditClickInANestedParentRedrawsItsHolder)
{
    seltest::CRecordingServices services;
    CSelParent land(ITEM_LANDMASS, {ITEM_STRUCTURE}, {RectF(0, 0, 1000, 1000)});
    services.holder = &land;
    auto room = Room();
    CFakeItem* pool = room->Add(Box(ITEM_POOL, 10, 10, 20, 20));
    room->SetSelected(true, PointF(20, 20), Click(TOOL_POINTS_EDIT, PointF(20, 20)));
    ASSERT_TRUE(pool->IsSelected());
    ASSERT_EQ(room->combinedRenders.size(), 1u);
    ASSERT_EQ(land.combinedRenders.size(), 1u);
    EXPECT_EQ(land.combinedRenders[0].X, room->combinedRenders[0].X);
    EXPECT_EQ(land.combinedRenders[0].Width, room->combinedRenders[0].Width);
    EXPECT_FALSE(land.combinedFlags[0]);
}

TEST_F(ParentSelect, DeselectAllButOneKeepsThatOne)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* b = room->Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
    room->SelectAllChildren(false);
    ASSERT_TRUE(a->IsSelected());
    room->DeselectAllChildren(b);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(Listed(*room), std::vector<CItem*>{b});

    // A spare that was not listed is not added.
    room->DeselectAllChildren(a);
    EXPECT_TRUE(room->selectedChildren.empty());
}

TEST_F(ParentSelect, SelectAllListsVisibleOrEveryChild)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* hidden = room->Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
    CFakeItem* light = room->Add(Box(ITEM_LIGHT_SOURCE, 150, 150, 20, 20));
    hidden->visible = false;
    room->SelectAllChildren(false);
    EXPECT_EQ(Listed(*room), (std::vector<CItem*>{light, a}));
    room->SelectAllChildren(true);
    EXPECT_EQ(Listed(*room), (std::vector<CItem*>{light, a, hidden}));
    EXPECT_FALSE(hidden->IsSelected());  // listed although it refused

    // The list rebuilt from the children's own flags.
    room->UpdateSelectionList();
    EXPECT_EQ(Listed(*room), (std::vector<CItem*>{light, a}));
    room->ClearSelectionList();
    EXPECT_TRUE(room->selectedChildren.empty());
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(ParentSelect, RectangleSelectionAddsVisibleChildrenItMeets)
{
    auto room = Room();
    CFakeItem* a = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    CFakeItem* b = room->Add(Box(ITEM_STRUCTURE, 40, 10, 20, 20));
    CFakeItem* hidden = room->Add(Box(ITEM_STRUCTURE, 70, 10, 20, 20));
    CFakeItem* c = room->Add(Box(ITEM_STRUCTURE, 150, 150, 20, 20));
    CFakeItem* member = room->Add(Box(ITEM_STRUCTURE, 180, 10, 10, 10));
    hidden->visible = false;
    b->groupNumber = 2;
    member->groupNumber = 2;
    room->selected = true;

    EXPECT_TRUE(room->SelectChildren(RectF(0, 0, 100, 40), PointF(0, 0), true));
    EXPECT_FALSE(room->IsSelected());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_TRUE(member->IsSelected());  // b's group came along
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(Listed(*room), (std::vector<CItem*>{b, member, a}));

    // A rectangle meeting no visible child leaves the list and answers for what was there.
    EXPECT_TRUE(room->SelectChildren(RectF(300, 300, 10, 10), PointF(0, 0), true));
    EXPECT_EQ(room->selectedChildren.size(), 3u);
    room->DeselectAllChildren(nullptr);
    EXPECT_FALSE(room->SelectChildren(RectF(300, 300, 10, 10), PointF(0, 0), true));
}

TEST_F(ParentSelect, RectangleSelectionMakesANestedParentSelectItself)
{
    CSelParent land(ITEM_LANDMASS, {ITEM_CLOSED_AREA}, {RectF(0, 0, 1000, 1000)});
    CSelParent* room = land.Add(Room().release());
    CFakeItem* inner = room->Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    land.WriteAppData().m_ptDown = PointF(20, 20);  // the last click lay on the room's child
    EXPECT_TRUE(land.SelectChildren(RectF(0, 0, 50, 50), PointF(0, 0), true));
    EXPECT_TRUE(room->IsSelected());
    EXPECT_FALSE(inner->IsSelected());
}

TEST_F(ParentSelect, OpenPathParentSelectsItselfOrAChild)
{
    CSelParent wall(ITEM_WALL, {ITEM_DOOR_WINDOW}, {});
    wall.pathType = PATH_KIND_OPEN;
    itemtest::AddLine(*wall.path, {PointF(0, 50), PointF(300, 50)});
    CFakeItem* door = wall.Add(Box(ITEM_DOOR_WINDOW, 100, 40, 20, 20, PATH_KIND_POINT));

    wall.SetSelectedOpenPath(true, PointF(110, 50), Click(TOOL_SELECT, PointF(110, 50)));
    EXPECT_TRUE(door->IsSelected());
    EXPECT_FALSE(wall.IsSelected());
    EXPECT_EQ(Listed(wall), std::vector<CItem*>{door});

    // An Alt-click on the selected child toggles it off and goes no further.
    wall.SetSelectedOpenPath(true, PointF(110, 50), Click(TOOL_SELECT, PointF(110, 50), false, true));
    EXPECT_FALSE(door->IsSelected());
    EXPECT_FALSE(wall.IsSelected());
    EXPECT_TRUE(wall.selectedChildren.empty());

    // Nothing hit: the children go and the wall itself is selected.
    wall.SetSelectedOpenPath(true, PointF(250, 50), Click(TOOL_SELECT, PointF(250, 50)));
    EXPECT_FALSE(door->IsSelected());
    EXPECT_TRUE(wall.IsSelected());
    EXPECT_TRUE(wall.selectedChildren.empty());

    // Deselection clears the wall and its children.
    wall.SetSelectedOpenPath(true, PointF(110, 50), Click(TOOL_SELECT, PointF(110, 50)));
    wall.SetSelectedOpenPath(false, PointF(0, 0), Click(TOOL_SELECT, PointF(0, 0)));
    EXPECT_FALSE(wall.IsSelected());
    EXPECT_FALSE(door->IsSelected());
    EXPECT_TRUE(wall.selectedChildren.empty());
}

TEST_F(ParentSelect, AddItemToSelectionDropsAChildThatRefusesUnlessKept)
{
    CSelParent land(ITEM_LANDMASS, {ITEM_STRUCTURE}, {RectF(0, 0, 1000, 1000)});
    CFakeItem* hidden = land.Add(Box(ITEM_STRUCTURE, 10, 10, 20, 20));
    hidden->visible = false;
    land.AddItemToSelection(hidden, PointF(0, 0), land.appData, false);
    EXPECT_TRUE(land.selectedChildren.empty());
    land.AddItemToSelection(hidden, PointF(0, 0), land.appData, true);
    EXPECT_EQ(Listed(land), std::vector<CItem*>{hidden});

    // A landmass that is not the base stamps itself from its own flag.
    land.selectedTickCount = 12345;
    CFakeItem* shown = land.Add(Box(ITEM_STRUCTURE, 100, 100, 20, 20));
    land.AddItemToSelection(shown, PointF(0, 0), land.appData, false);
    EXPECT_TRUE(shown->IsSelected());
    EXPECT_EQ(land.selectedTickCount, 0);
    EXPECT_EQ(shown->selectedTickCount, 0);
}

TEST_F(ParentSelect, DeselectionRedrawsByHowThePointsEditToolIsLeft)
{
    CSelParent land(ITEM_LANDMASS, {ITEM_WATER, ITEM_RIVER}, {RectF(0, 0, 1000, 1000)});
    CFakeItem* lake = land.Add(Box(ITEM_WATER, 90, 0, 100, 100));
    CFakeItem* river = land.Add(Line(ITEM_RIVER, {PointF(10, 45), PointF(100, 55)}));

    // Leaving the points edit tool with a river selected: its lakes and the parent draw again.
    land.SetSelected(true, PointF(50, 50), Click(TOOL_POINTS_EDIT, PointF(50, 50)));
    ASSERT_TRUE(river->IsSelected());
    const int lakeBefore = lake->preRenders;
    land.ownRenders.clear();
    land.combinedRenders.clear();
    land.combinedFlags.clear();
    land.SetSelected(false, PointF(0, 0), Click(TOOL_SELECT, PointF(0, 0)));
    EXPECT_FALSE(river->IsSelected());
    EXPECT_EQ(lake->preRenders, lakeBefore + 1);
    EXPECT_EQ(land.ownRenders.size(), 1u);
    ASSERT_EQ(land.combinedRenders.size(), 1u);
    EXPECT_TRUE(land.combinedFlags[0]);
    EXPECT_EQ(land.combinedRenders[0].Width, 1000.0f);

    // Nothing selected at all: nothing happens.
    land.SetSelected(false, PointF(0, 0), Click(TOOL_POINTS_EDIT, PointF(0, 0)));
    EXPECT_EQ(land.combinedRenders.size(), 1u);
    EXPECT_EQ(land.appData.GetTool(), TOOL_SELECT);

    // A parent selected in the points edit tool and deselected with another tool draws itself.
    land.SetSelected(true, PointF(500, 500), Click(TOOL_POINTS_EDIT, PointF(500, 500)));
    ASSERT_TRUE(land.IsSelected());
    land.ownRenders.clear();
    land.combinedRenders.clear();
    land.SetSelected(false, PointF(0, 0), Click(TOOL_SELECT, PointF(0, 0)));
    EXPECT_FALSE(land.IsSelected());
    EXPECT_EQ(land.ownRenders.size(), 1u);
    EXPECT_EQ(land.combinedRenders.size(), 1u);
    EXPECT_EQ(land.selectedTickCount, 0);
}
