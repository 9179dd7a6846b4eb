// Property records, themes and renames passed by a parent to its selected children, and the
// feature, stairs and building type queries of the selection.
#include <gtest/gtest.h>

#include "items/ParentPropsTestSupport.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/RoomProperties.h"

using namespace propstest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// As a dirty area this means nothing changed; as the rectangle of a recorded render it means the
// whole bitmap.
const RectF kNone(0, 0, 0, 0);
const RectF kArea(0, 0, 400, 400);

// Returns the item's own record, not a copy, so writing through it changes the item without going
// through its setter and without counting in setCalls. The cast is unchecked: pass only items
// whose record is a CPathProperties.
CPathProperties& PathRecord(CItem* item)
{
    return *static_cast<CPathProperties*>(item->GetProperties());
}

// An edited path record: the size changed, only the size bit set (a panel's output).
CPathProperties SizeEdit(int size)
{
    CPathProperties edit;
    edit.m_size = size;
    edit.m_flags = CPathProperties::FLAG_SIZE;
    // The name keeps flags of its own beside those of the record. They must be cleared too, or the
    // edit would carry a name along with the size.
    edit.m_name.m_flags = 0;
    return edit;
}

} // namespace

// ---------------------------------------------------------------- SetChildProperties

TEST(ParentPropertiesTest, RecordReachesSelectedChildrenOfTheKindWhoseIdsWereGiven)
{
    CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
    CLeaf* a = room.Add(new CLeaf(ITEM_PATH, RectF(10, 10, 20, 20), PATH_KIND_OPEN));
    // The bounds the fake child takes on once it accepts a record, here 10 wider than before. This
    // lets the test have a change that also alters the item's extent.
    a->boundsAfterChange = RectF(10, 10, 30, 20);
    CLeaf* b = room.Add(new CLeaf(ITEM_PATH, RectF(100, 100, 10, 10), PATH_KIND_OPEN));
    CLeaf* notInIds = room.Add(new CLeaf(ITEM_PATH, RectF(200, 200, 10, 10), PATH_KIND_OPEN));
    CLeaf* notSelected = room.Add(new CLeaf(ITEM_PATH, RectF(300, 300, 10, 10), PATH_KIND_OPEN));
    room.Pick(a);
    room.Pick(b);
    room.Pick(notInIds);
    // The order differs from the picking order and the list includes a child that isn't selected.
    // A child must be both picked and named here: notInIds fails one condition, notSelected the
    // other.
    std::vector<int> ids = {notSelected->itemID, b->itemID, a->itemID};

    CPathProperties edit = SizeEdit(9);
    // The preset values must be overwritten, not joined. Child a covers 10,10 to 30,30 before and
    // 10,10 to 40,30 after, and b covers 100,100 to 110,110. The union runs from 10,10 to 110,110,
    // which is 100 by 100.
    RectF dirty(99, 99, 99, 99);
    bool nameOnly = false;
    EXPECT_TRUE(room.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &ids));
    EXPECT_EQ(9, PathRecord(a).m_size);
    EXPECT_EQ(9, PathRecord(b).m_size);
    EXPECT_NE(9, PathRecord(notInIds).m_size);
    EXPECT_NE(9, PathRecord(notSelected).m_size);
    // The child was not even offered the record, which is stricter than finding its size
    // unchanged.
    EXPECT_EQ(0, notSelected->setCalls);
    EXPECT_FALSE(nameOnly);

    // Bounds before and after of both changed children.
    EXPECT_RECT(dirty, RectF(10, 10, 100, 100));
    // Two children changed, but the parent renders once, over the joined area, after all of them
    // are done.
    ASSERT_EQ(1u, room.renders.size());
    EXPECT_EQ("combined", room.renders[0].what);
    EXPECT_RECT(room.renders[0].rect, dirty);
}

TEST(ParentPropertiesTest, NothingChangedGivesFalseAndAnEmptyRectangle)
{
    CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
    CLeaf* a = room.Add(new CLeaf(ITEM_PATH, RectF(10, 10, 20, 20), PATH_KIND_OPEN));
    room.Pick(a);
    CPathProperties edit = SizeEdit(9);

    // An empty list of ids selects no child, and the null pointer passed further down must behave
    // the same way.
    std::vector<int> none;
    RectF dirty(99, 99, 99, 99);
    bool nameOnly = false;
    EXPECT_FALSE(room.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &none));
    // The caller's rectangle is reset even when no child was offered the record, so an old value
    // can't be mistaken for an area to redraw.
    EXPECT_RECT(dirty, kNone);
    EXPECT_FALSE(room.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, nullptr));
    EXPECT_EQ(0, a->setCalls);

    // A child that refuses the record (for example with locked properties) changes nothing.
    std::vector<int> ids = {a->itemID};
    a->propertiesLocked = true;
    dirty = RectF(99, 99, 99, 99);
    EXPECT_FALSE(room.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &ids));
    // One call means the parent offered the record and the child refused it. The parent relies on
    // the child's answer here and doesn't filter out locked children beforehand.
    EXPECT_EQ(1, a->setCalls);
    EXPECT_RECT(dirty, kNone);
    // Covers all three calls above, since the renders were not cleared between them.
    EXPECT_TRUE(room.renders.empty());
}

TEST(ParentPropertiesTest, NestedParentsAreVisitedOnlyWhenNoOwnChildChanged)
{
    CNode landmass(ITEM_LANDMASS, RectF(0, 0, 1000, 1000), {ITEM_REGION, ITEM_CLOSED_AREA});
    CNode* room1 = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_PATH}));
    CNode* room2 = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_PATH}));
    CLeaf* inRoom1 = room1->Add(new CLeaf(ITEM_PATH, RectF(5, 5, 10, 10), PATH_KIND_OPEN));
    CLeaf* inRoom2 = room2->Add(new CLeaf(ITEM_PATH, RectF(50, 50, 10, 10), PATH_KIND_OPEN));
    room1->Pick(inRoom1);
    inRoom2->selected = true;  // selected, but room2 does not list it: room2 holds no selection
    landmass.PickNested(room1);
    // Both paths are named, so the ids don't tell the rooms apart. Only the missing entry in
    // room2's own selection keeps its path unchanged.
    std::vector<int> ids = {inRoom1->itemID, inRoom2->itemID};

    // The landmass has no list of paths: the record goes down to the room holding a selection.
    CPathProperties edit = SizeEdit(4);
    RectF dirty;
    bool nameOnly = false;
    EXPECT_TRUE(landmass.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &ids));
    EXPECT_EQ(4, PathRecord(inRoom1).m_size);
    EXPECT_NE(4, PathRecord(inRoom2).m_size);
    // The path's bounds stay the same, so the joined area is just its own rectangle. It comes up
    // from the room to the landmass without being shifted.
    EXPECT_RECT(dirty, RectF(5, 5, 10, 10));
    // Each level on the way renders its combined bitmap once, over the area that changed below it.
    ASSERT_EQ(1u, landmass.renders.size());
    EXPECT_RECT(landmass.renders[0].rect, RectF(5, 5, 10, 10));
    EXPECT_EQ(1, room1->CountRenders("combined"));

    // With a changed child of its own, the landmass visits no nested parent.
    CNode outer(ITEM_LANDMASS, RectF(0, 0, 1000, 1000), {ITEM_PATH, ITEM_CLOSED_AREA});
    CLeaf* own = outer.Add(new CLeaf(ITEM_PATH, RectF(500, 500, 10, 10), PATH_KIND_OPEN));
    CNode* room = outer.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_PATH}));
    CLeaf* nested = room->Add(new CLeaf(ITEM_PATH, RectF(5, 5, 10, 10), PATH_KIND_OPEN));
    outer.Pick(own);
    room->Pick(nested);
    outer.PickNested(room);
    // The nested path is named as well. It is left out because a child of the outer parent already
    // changed, not because its id is absent.
    ids = {own->itemID, nested->itemID};
    EXPECT_TRUE(outer.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &ids));
    EXPECT_EQ(4, PathRecord(own).m_size);
    EXPECT_EQ(0, nested->setCalls);
    // dirty still holds 5,5,10,10 from the first half. Joining to it would give 5,5,505,505, so
    // this also checks that each call starts afresh.
    EXPECT_RECT(dirty, RectF(500, 500, 10, 10));
}

// A door changes more than its own rectangle: the dirty area becomes the bounds of the whole wall
// that holds it, here 200 by 12 for a door of 10 by 10.
TEST(ParentPropertiesTest, DoorsDirtyTheirWholeParentAndRenderItsOwnBitmapFirst)
{
    const RectF wallBounds(0, 0, 200, 12);
    CNode wall(ITEM_WALL, wallBounds, {ITEM_DOOR_WINDOW});
    CLeaf* door = wall.Add(new CLeaf(ITEM_DOOR_WINDOW, RectF(50, 1, 10, 10), PATH_KIND_POINT));
    wall.Pick(door);
    std::vector<int> ids = {door->itemID};
    CDoorWinProperties edit;
    edit.m_size = 33;

    RectF dirty;
    bool nameOnly = false;
    EXPECT_TRUE(wall.SetChildProperties(&edit, ITEM_DOOR_WINDOW, &dirty, &nameOnly, &ids));
    EXPECT_EQ(33, static_cast<CDoorWinProperties*>(door->GetProperties())->m_size);
    EXPECT_RECT(dirty, wallBounds);
    // The order of the two renders is part of the check. The wall's own bitmap comes first, over
    // its full bounds, and the combined one follows.
    ASSERT_EQ(2u, wall.renders.size());
    EXPECT_EQ("item", wall.renders[0].what);
    EXPECT_RECT(wall.renders[0].rect, wallBounds);
    EXPECT_EQ("combined", wall.renders[1].what);

    // A wall tower dirties its whole city wall, whose own bitmap is not rendered again.
    const RectF cityBounds(0, 0, 300, 300);
    CNode city(ITEM_CITY_WALL, cityBounds, {ITEM_WALL_TOWER});
    CLeaf* tower = city.Add(new CLeaf(ITEM_WALL_TOWER, RectF(100, 100, 20, 20), PATH_KIND_POINT));
    city.Pick(tower);
    ids = {tower->itemID};
    // The record is owned here and only lent to the call through get(), so the pointer has to live
    // until the call returns.
    std::unique_ptr<CItemProperties> towerEdit = DefaultRecord(ITEM_WALL_TOWER);
    EXPECT_TRUE(city.SetChildProperties(towerEdit.get(), ITEM_WALL_TOWER, &dirty, &nameOnly, &ids));
    EXPECT_RECT(dirty, cityBounds);
    // The single render separates towers from doors: both dirty the whole parent, but only doors
    // cause an "item" render.
    ASSERT_EQ(1u, city.renders.size());
    EXPECT_EQ("combined", city.renders[0].what);
}

TEST(ParentPropertiesTest, NestedDoorsAndLightBlockersWidenTheAreaByTheLightsTheyMeet)
{
    // room -> wall -> door, with two lights in the room: one beside the wall, one far away.
    CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_WALL, ITEM_LIGHT_SOURCE});
    CNode* wall = room.Add(new CNode(ITEM_WALL, RectF(0, 0, 200, 12), {ITEM_DOOR_WINDOW}));
    CLeaf* door = wall->Add(new CLeaf(ITEM_DOOR_WINDOW, RectF(50, 1, 10, 10), PATH_KIND_POINT));
    // Spans 190 to 240 across and 5 to 55 down, so it meets the wall in a strip from 190 to 200.
    // Joined with the wall's 0,0,200,12 this gives 0,0,240,55. The lights are not picked; lying
    // across the wall is enough.
    room.Add(new CLeaf(ITEM_LIGHT_SOURCE, RectF(190, 5, 50, 50)));
    // Lies clear of the wall. If it were counted, the area would stretch to 360,360.
    room.Add(new CLeaf(ITEM_LIGHT_SOURCE, RectF(350, 350, 10, 10)));
    wall->Pick(door);
    room.PickNested(wall);
    std::vector<int> ids = {door->itemID};
    CDoorWinProperties edit;

    RectF dirty;
    bool nameOnly = false;
    EXPECT_TRUE(room.SetChildProperties(&edit, ITEM_DOOR_WINDOW, &dirty, &nameOnly, &ids));
    EXPECT_RECT(dirty, RectF(0, 0, 240, 55));  // the wall joined with the near light
    EXPECT_EQ(1, room.CountRenders("item"));    // the room draws its doors' walls itself
    EXPECT_EQ(1, room.CountRenders("combined"));

    // A visible light-blocking child does the same in its own parent; a hidden light does not
    // count, nor does a child that cannot block light.
    for (bool blocking : {true, false}) {
        // With blocking on, the structure covers 10 to 20 and the visible light 15 to 25 in both
        // directions, so the union is 10,10,15,15. With blocking off, the structure's own
        // rectangle is all that remains.
        CNode cave(ITEM_CAVE, kArea, {ITEM_STRUCTURE, ITEM_LIGHT_SOURCE});
        CLeaf* block = cave.Add(new CLeaf(ITEM_STRUCTURE, RectF(10, 10, 10, 10)));
        block->lightBlockingCapable = blocking;
        cave.Add(new CLeaf(ITEM_LIGHT_SOURCE, RectF(15, 15, 10, 10)));
        CLeaf* hidden = cave.Add(new CLeaf(ITEM_LIGHT_SOURCE, RectF(5, 5, 10, 10)));
        // This light covers 5 to 15 and does overlap the structure. Were it counted, the union
        // would begin at 5,5 and measure 20 by 20, so the expected rectangle would show the
        // mistake.
        hidden->visible = false;
        cave.Pick(block);
        std::vector<int> blockIds = {block->itemID};
        std::unique_ptr<CItemProperties> structure = DefaultRecord(ITEM_STRUCTURE);
        EXPECT_TRUE(cave.SetChildProperties(structure.get(), ITEM_STRUCTURE, &dirty, &nameOnly, &blockIds));
        EXPECT_RECT(dirty, blocking ? RectF(10, 10, 15, 15) : RectF(10, 10, 10, 10));
    }
}

// One child that differs only in its name is enough to set the flag for the whole call, whichever
// position it has. The flag therefore doesn't mean that every changed child was merely renamed.
TEST(ParentPropertiesTest, NameOnlyFlagIsAskedUntilOneChildSetsIt)
{
    struct Case {
        const char* name;
        bool firstOnlyName;  // the first child's record differs from the edit in its name only
        bool secondOnlyName;
        bool expected;
    };
    const Case cases[] = {
        {"first child differs in the name only", true, false, true},
        {"second child differs in the name only", false, true, true},
        {"neither", false, false, false},
    };
    for (const Case& c : cases) {
        CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
        CLeaf* first = room.Add(new CLeaf(ITEM_PATH, RectF(1, 1, 2, 2), PATH_KIND_OPEN));
        CLeaf* second = room.Add(new CLeaf(ITEM_PATH, RectF(3, 3, 2, 2), PATH_KIND_OPEN));
        room.Pick(first);
        room.Pick(second);
        PathRecord(first).m_name.Set("Old");
        PathRecord(second).m_name.Set("Old");
        // The copy must be taken before the sizes are altered below. Taken afterwards, it would
        // carry the altered size, and the first child would differ in its name only even in the
        // rows that say otherwise.
        CPathProperties edit(PathRecord(first));
        edit.m_name.Set("New");
        // A child whose size differs from the edit is more than a rename.
        if (!c.firstOnlyName)
            PathRecord(first).m_size = edit.m_size + 1;
        // The added 2 differs from the 1 used for the first child, so in the "neither" row the two
        // children differ from the edit and from each other.
        if (!c.secondOnlyName)
            PathRecord(second).m_size = edit.m_size + 2;
        std::vector<int> ids = {first->itemID, second->itemID};
        RectF dirty;
        bool nameOnly = false;
        room.SetChildProperties(&edit, ITEM_PATH, &dirty, &nameOnly, &ids);
        EXPECT_EQ(c.expected, nameOnly) << c.name;
    }

    // A flag already set stays set; a record of another kind than the one given is not asked.
    CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
    CLeaf* path = room.Add(new CLeaf(ITEM_PATH, RectF(1, 1, 2, 2), PATH_KIND_OPEN));
    room.Pick(path);
    std::vector<int> ids = {path->itemID};
    CPathProperties different = SizeEdit(70);
    RectF dirty;
    // The edit changes the size, so this call would not set the flag itself. That it stays true
    // shows the function only sets the flag and doesn't clear it; callers must start it at false
    // for each question.
    bool nameOnly = true;
    room.SetChildProperties(&different, ITEM_PATH, &dirty, &nameOnly, &ids);
    EXPECT_TRUE(nameOnly);

    PathRecord(path).m_name.Set("Old");
    CPathProperties renamed(PathRecord(path));
    renamed.m_name.Set("New");
    // A fresh parent whose path gets a copy of the first path's record. The renamed record then
    // differs from the child's in its name alone, just what the flag is meant to find.
    CNode other(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
    CLeaf* listed = other.Add(new CLeaf(ITEM_PATH, RectF(1, 1, 2, 2), PATH_KIND_OPEN));
    *static_cast<CPathProperties*>(listed->GetProperties()) = PathRecord(path);
    other.Pick(listed);
    ids = {listed->itemID};
    // Reset by hand, since the flag would otherwise still be true from the call above.
    nameOnly = false;
    // The list asked for is the path list, but the record says door: the flag is not asked.
    CDoorWinProperties door;
    other.SetChildProperties(&door, ITEM_PATH, &dirty, &nameOnly, &ids);
    EXPECT_FALSE(nameOnly);
    // The counterpart of the door call: same child, same list and same ids, but a matching kind of
    // record. The flag now comes out true, so the record's kind was what held it back before.
    other.SetChildProperties(&renamed, ITEM_PATH, &dirty, &nameOnly, &ids);
    EXPECT_TRUE(nameOnly);
}

// ---------------------------------------------------------------- themes

TEST(ParentPropertiesTest, ItemThemeReplacesTheRecordButKeepsTheName)
{
    CTheme theme;
    theme.m_path.m_size = 42;

    // A leaf without any parent: applying a theme to a single item works on its own and needs no
    // selection.
    CLeaf path(ITEM_PATH, RectF(0, 0, 1, 1), PATH_KIND_OPEN);
    PathRecord(&path).m_name.Set("Trail");
    // The name's editing flag is switched off first so that the last check means something.
    // Applying the theme must keep the text and leave the flag switched on.
    PathRecord(&path).m_name.m_flags = 0;
    path.ApplyTheme(&theme);
    EXPECT_EQ(42, PathRecord(&path).m_size);
    EXPECT_EQ("Trail", PathRecord(&path).m_name.GetName());
    EXPECT_TRUE(PathRecord(&path).m_name.IsEditingAllowed(CPropertyName::FLAG_NAME));

    // Locked properties refuse the theme; the name stays too.
    CLeaf locked(ITEM_PATH, RectF(0, 0, 1, 1), PATH_KIND_OPEN);
    // The refusal has to leave the whole record as it was. Saving the name and putting it back
    // must not get round the lock either.
    locked.propertiesLocked = true;
    PathRecord(&locked).m_name.Set("Kept");
    locked.ApplyTheme(&theme);
    EXPECT_NE(42, PathRecord(&locked).m_size);
    EXPECT_EQ("Kept", PathRecord(&locked).m_name.GetName());

    // Features, links and guidelines have no theme record; a missing theme changes nothing.
    for (ItemType type : {ITEM_FEATURE, ITEM_LINK, ITEM_GUIDELINE}) {
        CLeaf leaf(type, RectF(0, 0, 1, 1), PATH_KIND_POINT);
        leaf.ApplyTheme(&theme);
        // Counts setter calls instead of comparing values, so even handing over an unchanged
        // record would fail.
        EXPECT_EQ(0, leaf.setCalls) << type;
    }
    CLeaf untouched(ITEM_PATH, RectF(0, 0, 1, 1), PATH_KIND_OPEN);
    // A null theme must return before any record is looked up in it.
    untouched.ApplyTheme(nullptr);
    EXPECT_EQ(0, untouched.setCalls);
}

// No item is picked anywhere in this tree, so a theme goes by descent and not by selection. It
// passes from landmass to room to wall to door, and items of a kind without a theme record are
// left alone.
TEST(ParentPropertiesTest, ParentThemeReachesItselfAndEveryDescendantButFeatures)
{
    CTheme theme;
    // Each kind of record gets a different number, so an item given the wrong part of the theme is
    // noticed.
    theme.m_path.m_size = 42;
    theme.m_room.m_opacity = 55;
    theme.m_doorWin.m_size = 7;
    theme.m_landmass.m_opacity = 12;

    for (bool base : {false, true}) {
        CNode landmass(ITEM_LANDMASS, RectF(0, 0, 1000, 1000), {ITEM_CLOSED_AREA, ITEM_FEATURE, ITEM_PATH});
        // A base landmass ends with opacity 100 instead of the theme's 12. The rest of the walk is
        // the same for both values, so the checks on its descendants are repeated unchanged.
        landmass.baseLandmass = base;
        landmass.record->m_name.Set("Mainland");
        CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_WALL}));
        room->record->m_name.Set("Hall");
        CNode* wall = room->Add(new CNode(ITEM_WALL, RectF(0, 0, 100, 10), {ITEM_DOOR_WINDOW}));
        CLeaf* door = wall->Add(new CLeaf(ITEM_DOOR_WINDOW, RectF(5, 0, 5, 5), PATH_KIND_POINT));
        CLeaf* path = landmass.Add(new CLeaf(ITEM_PATH, RectF(0, 0, 5, 5), PATH_KIND_OPEN));
        PathRecord(path).m_name.Set("Trail");
        CLeaf* feature = landmass.Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));

        landmass.ApplyTheme(&theme);

        auto* own = static_cast<CLandmassProperties*>(landmass.record.get());
        EXPECT_EQ(base ? 100 : 12, own->m_opacity) << base;
        // The theme's landmass record has a name of its own, which must not replace the item's.
        // The same holds for the room and the path further down.
        EXPECT_EQ("Mainland", own->m_name.GetName());
        auto* roomRecord = static_cast<CRoomProperties*>(room->record.get());
        EXPECT_EQ(55, roomRecord->m_opacity);
        EXPECT_EQ("Hall", roomRecord->m_name.GetName());
        EXPECT_EQ(7, static_cast<CDoorWinProperties*>(door->GetProperties())->m_size);
        EXPECT_EQ(42, PathRecord(path).m_size);
        EXPECT_EQ("Trail", PathRecord(path).m_name.GetName());
        EXPECT_EQ(0, feature->setCalls);

        // Each parent renders its whole combined bitmap again.
        for (CNode* node : {&landmass, room, wall}) {
            // Exactly one render per parent: a change further down must not make the parents above
            // it render again for each descendant. The empty rectangle stands for the whole
            // bitmap, so no areas are joined here.
            ASSERT_EQ(1u, node->renders.size());
            EXPECT_EQ("combined", node->renders[0].what);
            EXPECT_RECT(node->renders[0].rect, kNone);
        }
    }
}

// ---------------------------------------------------------------- renaming features

TEST(ParentPropertiesTest, ChangeChildNameRenamesTheSelectedFeaturesOnly)
{
    CNode room(ITEM_CLOSED_AREA, kArea, {ITEM_PATH, ITEM_FEATURE});
    CLeaf* path = room.Add(new CLeaf(ITEM_PATH, RectF(0, 0, 5, 5), PATH_KIND_OPEN));
    CLeaf* oak = room.Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    CLeaf* elm = room.Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    CLeaf* unlisted = room.Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    room.Pick(path);
    room.Pick(oak);
    room.Pick(elm);
    // Only oak starts with name editing switched off. Both features must allow it afterwards, so
    // the rename switches the flag on and doesn't just rely on how it stood.
    oak->GetProperties()->m_name.m_flags = 0;

    CFeatureProperties named;
    named.m_name.Set("Grove");
    EXPECT_TRUE(room.ChangeChildName(named));
    for (CLeaf* feature : {oak, elm}) {
        EXPECT_EQ("Grove", feature->GetProperties()->m_name.GetName());
        EXPECT_TRUE(feature->GetProperties()->m_name.IsEditingAllowed(CPropertyName::FLAG_NAME));
        EXPECT_EQ(1, feature->setCalls);
        // Compares pointers: the new name is written into the feature's own record, and that same
        // record is then handed to its setter. The setter must therefore cope with source and
        // target being one object.
        EXPECT_EQ(feature->GetProperties(), feature->lastGiven);  // its own record, renamed
    }
    EXPECT_EQ("", unlisted->GetProperties()->m_name.GetName());
    EXPECT_EQ("", path->GetProperties()->m_name.GetName());
    EXPECT_EQ(0, path->setCalls);

    // A picked child of another kind doesn't count as a rename, so the answer is false although
    // the selection isn't empty.
    CNode paths(ITEM_CLOSED_AREA, kArea, {ITEM_PATH});
    paths.Pick(paths.Add(new CLeaf(ITEM_PATH, RectF(0, 0, 5, 5), PATH_KIND_OPEN)));
    EXPECT_FALSE(paths.ChangeChildName(named));
}

TEST(ParentPropertiesTest, ChangeChildNameGoesDownToTheFirstNestedParentThatRenames)
{
    CNode landmass(ITEM_LANDMASS, RectF(0, 0, 1000, 1000), {ITEM_REGION, ITEM_CAVE, ITEM_CLOSED_AREA});
    // The picked region is a leaf that is no feature and has nothing below it. It must not end the
    // search before the nested parents are tried.
    landmass.Pick(landmass.Add(new CLeaf(ITEM_REGION, RectF(0, 0, 5, 5))));
    CNode* idle = landmass.Add(new CNode(ITEM_CAVE, kArea, {ITEM_FEATURE}));
    CLeaf* idleFeature = idle->Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    idleFeature->selected = true;  // not listed: the cave holds no selection
    // Neither this room nor the next is picked in the landmass; only their features are picked
    // inside them. The search therefore goes by which nested parents hold a selection, not by the
    // landmass's own list.
    CNode* first = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_FEATURE}));
    CNode* second = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_FEATURE}));
    CLeaf* a = first->Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    CLeaf* b = second->Add(new CLeaf(ITEM_FEATURE, RectF(0, 0, 5, 5), PATH_KIND_POINT));
    first->Pick(a);
    second->Pick(b);

    CFeatureProperties named;
    named.m_name.Set("Well");
    // True already after the first room. The second also holds a picked feature, so only one
    // nested parent is changed per call even when several could be.
    EXPECT_TRUE(landmass.ChangeChildName(named));
    EXPECT_EQ("Well", a->GetProperties()->m_name.GetName());
    EXPECT_EQ("", b->GetProperties()->m_name.GetName());  // the walk stopped at the first
    EXPECT_EQ("", idleFeature->GetProperties()->m_name.GetName());
}

// ---------------------------------------------------------------- type queries

TEST(ParentPropertiesTest, SelectedTypeQueriesGiveTheCommonTypeOrTheMixedAnswer)
{
    // types lists the picked items in order. Unequal features give 4 and unequal stairs 3, and one
    // equal item later doesn't undo that, as in 1, 1, 0, 1. Buildings give 9 unless some types
    // win: 7 beats 3, 3 beats 6, 6 beats 8, and 5 beats 6 and 0. In 1, 2, 3 the 3 even replaces
    // the mixed answer of the first two. An empty selection gives 0, a number other rows use as a
    // type.
    struct Case {
        ItemType kind;
        std::vector<int> types;
        int expected;
    };
    const Case cases[] = {
        {ITEM_FEATURE, {}, 0},
        {ITEM_FEATURE, {3}, 3},
        {ITEM_FEATURE, {3, 0}, 4},
        {ITEM_FEATURE, {2, 2, 2}, 2},
        {ITEM_FEATURE, {1, 1, 0, 1}, 4},
        {ITEM_STAIRS, {2}, 2},
        {ITEM_STAIRS, {0, 1}, 3},
        {ITEM_BUILDING, {0, 8}, 9},
        {ITEM_BUILDING, {8, 6}, 6},
        {ITEM_BUILDING, {6, 5}, 5},
        {ITEM_BUILDING, {5, 0}, 5},
        {ITEM_BUILDING, {3, 7}, 7},
        {ITEM_BUILDING, {3, 6}, 3},
        {ITEM_BUILDING, {1, 2, 4}, 9},
        {ITEM_BUILDING, {1, 2, 3}, 3},
        {ITEM_BUILDING, {4, 4}, 4},
    };
    for (const Case& c : cases) {
        CNode parent(ITEM_LANDMASS, kArea, {c.kind, ITEM_REGION});
        CLeaf* region = parent.Add(new CLeaf(ITEM_REGION, RectF(0, 0, 5, 5)));
        // Picks the items in the order of the row, which matters for the building rows where a
        // winning type comes first in some and last in others.
        for (int type : c.types) {
            parent.Pick(parent.Add(NewTypedLeaf(c.kind, type)));
        }
        parent.Pick(region);  // another kind without a selection of its own does not count
        // Any kind other than features and stairs falls through to the building query, so a row of
        // a new kind needs its own branch here.
        const int answer = c.kind == ITEM_FEATURE ? parent.GetSelectedFeatureType()
                           : c.kind == ITEM_STAIRS ? parent.GetSelectedStairsType()
                                                   : parent.GetSelectedBuildingType();
        std::string types;
        for (int t : c.types)
            types += std::to_string(t) + " ";
        EXPECT_EQ(c.expected, answer) << "kind " << c.kind << " types " << types;
    }
}

TEST(ParentPropertiesTest, SelectedTypeQueriesAskANestedParentHoldingTheSelection)
{
    CNode landmass(ITEM_LANDMASS, RectF(0, 0, 1000, 1000), {ITEM_CLOSED_AREA, ITEM_STAIRS});
    CNode* room = landmass.Add(new CNode(ITEM_CLOSED_AREA, kArea, {ITEM_STAIRS}));
    CItem* spiral = room->Add(NewTypedLeaf(ITEM_STAIRS, STAIR_TYPE_SPIRAL));
    room->Pick(spiral);
    landmass.PickNested(room);
    // The landmass has no stairs of its own yet, so the answer is the room's, passed up unchanged.
    EXPECT_EQ(1, landmass.GetSelectedStairsType());

    // A stairs item listed after the room compares with the room's answer.
    CItem* platform = landmass.Add(NewTypedLeaf(ITEM_STAIRS, STAIR_TYPE_PLATFORM));
    landmass.Pick(platform);
    // The room gives 1 first, then the platform differs from it, which makes the answer 3, the
    // mixed one.
    EXPECT_EQ(3, landmass.GetSelectedStairsType());

    // The room's answer replaces what was gathered before it.
    landmass.selectedChildren.clear();
    landmass.Pick(platform);
    landmass.PickNested(room);
    // The same two items gave 3 in the other order. The room's 1 overwrites the platform's type
    // instead of being compared with it, so the answer depends on the order of selectedChildren.
    EXPECT_EQ(1, landmass.GetSelectedStairsType());
}
