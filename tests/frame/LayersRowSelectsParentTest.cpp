// A row of the layers tree selects the item it names, whatever the last click on the map hit:
// after a click on a door in a wall, a light in a room or a tower on a city wall, the click on
// the parent's row selects the parent, the properties window shows the parent's panel and a
// property edit goes to the parent; rows picked with Ctrl add their items and keep the others.
// The map is drawn with the creation tools, the map and the tree clicked with the pointer.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "properties/ItemProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "windows/LayersWnd.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace layersrow {

class LayersRowSelectsParent : public layersrows::Fixture
{
protected:

    // The row reached by labels from the tree's root, e.g. {"Canvas", "Walls", "Wall 1"}.
    wxTreeItemId Row(const std::vector<std::string>& labels) { return layersrows::Row(Tree(), labels); }
    std::string Rows(wxTreeItemId node = wxTreeItemId(), int depth = 0)
    {
        CCustomTreeCtrl* tree = Tree();
        if (!node.IsOk())
            node = tree->GetRootItem();
        std::string out;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(node, cookie); c.IsOk(); c = tree->GetNextSibling(c))
            out += std::string(size_t(depth) * 2, ' ') + tree->GetItemText(c).ToStdString() + "\n" + Rows(c, depth + 1);
        return out;
    }
    // A click on the row's label, as a user picks it, with Ctrl held when asked.
    void ClickRow(const std::vector<std::string>& labels, bool control = false)
    {
        const wxTreeItemId row = Row(labels);
        ASSERT_TRUE(row.IsOk()) << labels.back() << " not in the tree:\n" << Rows();
        CCustomTreeCtrl* tree = Tree();
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(row, rect, true)) << labels.back() << " not shown:\n" << Rows();
        const wxPoint label(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2);
        ClickTreeAt(tree->ClientToScreen(label), control);
    }
    // The select tool, and a click on the map point.
    void ClickOnMap(PointF at)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Click(at);
    }
    std::vector<int> Selected() { return view->GetVectorSelectedIDs(); }
    static PointF Centre(CItem* item)
    {
        const RectF box = item->GetBounds(false);
        return PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
    }
    static CItem* Only(CItem* parent, ItemType kind)
    {
        std::vector<CItem*>* list = static_cast<CParentItem*>(parent)->GetItemArrayForItem(kind);
        return list != nullptr && list->size() == 1 ? list->front() : nullptr;
    }
    static std::string Name(CItem* item) { return item->GetProperties()->m_name.GetName().ToStdString(); }

    // A wall with a door; two rooms with a light each, the first with a door in its own wall; a
    // city wall with a tower: each drawn with its tool.
    void DrawMap()
    {
        Open();
        if (HasFatalFailure())
            return;
        Draw(TOOL_WALL, {PointF(100, 120), PointF(400, 120)});
        ASSERT_EQ(List(ITEM_WALL).size(), 1u);
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(250, 123));
        Click(PointF(250, 120));
        for (float top : {250.0f, 520.0f}) {
            Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;  // a rectangle
            Drag(PointF(100, top), PointF(300, top + 200));
            Choose(TOOL_LIGHT, kDefaults);
            Drag(PointF(180, top + 80), PointF(200, top + 100));
        }
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(103, 300));
        Click(PointF(100, 300));
        Choose(TOOL_CITY_WALL, PEN_SHAPE)->ShapeKind = 0;
        Drag(PointF(500, 250), PointF(800, 550));
        Choose(TOOL_WALL_TOWER, kDefaults);  // which ends the wall
        ASSERT_EQ(List(ITEM_CITY_WALL).size(), 1u);
        MoveTo(PointF(500, 403));
        Click(PointF(500, 400));
        Settle();

        wall = List(ITEM_WALL)[0];
        door = Only(wall, ITEM_DOOR_WINDOW);
        rooms = {List(ITEM_CLOSED_AREA)[0], List(ITEM_CLOSED_AREA)[1]};
        lights = {Only(rooms[0], ITEM_LIGHT_SOURCE), Only(rooms[1], ITEM_LIGHT_SOURCE)};
        roomDoor = Only(rooms[0], ITEM_DOOR_WINDOW);
        cityWall = List(ITEM_CITY_WALL)[0];
        tower = Only(cityWall, ITEM_WALL_TOWER);
        for (CItem* item : {door, lights[0], lights[1], roomDoor, tower})
            ASSERT_NE(item, nullptr) << "the map as drawn:\n" << Rows();
    }

    CItem* wall = nullptr;
    CItem* door = nullptr;
    std::vector<CItem*> rooms, lights;
    CItem* roomDoor = nullptr;
    CItem* cityWall = nullptr;
    CItem* tower = nullptr;
};

// The parent's row after a map click on its child: the parent alone is selected, its panel is
// shown, and a changed name sent from that panel renames the parent and not the child. The door
// also with a door of a room picked in the tree between the two clicks.
TEST_F(LayersRowSelectsParent, AParentsRowSelectsTheParentAfterAMapClickOnItsChild)
{
    DrawMap();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        CItem* child;
        PointF click;
        CItem* parent;
        const char* branch;   // the parent's row below it, by the parent's name
        bool throughRoomDoor; // the room's door picked in the tree first
    };
    const Case cases[] = {
        {"a door on a wall", door, Centre(door), wall, "Walls", false},
        {"a door, a room's door in the tree, the wall", door, Centre(door), wall, "Walls", true},
        {"a light in a room", lights[0], lights[0]->GetStartingPoint(), rooms[0], "Closed Areas", false},
        {"a tower on a city wall", tower, Centre(tower), cityWall, "City Walls", false},
    };
    int edit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickOnMap(c.click);
        ASSERT_EQ(Selected(), std::vector<int> {c.child->GetItemID()}) << "the map click selects the child";
        if (c.throughRoomDoor) {
            ClickRow({"Canvas", "Closed Areas", Name(rooms[0]), "Openings", Name(roomDoor)});
            ASSERT_EQ(Selected(), std::vector<int> {roomDoor->GetItemID()});
        }
        ClickRow({"Canvas", c.branch, Name(c.parent)});
        EXPECT_EQ(Selected(), std::vector<int> {c.parent->GetItemID()});
        EXPECT_TRUE(c.parent->IsSelected());
        EXPECT_FALSE(c.child->IsSelected());
        EXPECT_EQ(frame->m_propertiesWnd->GetShownKind(), int(c.parent->GetItemType())) << "the panel shown";

        const std::string childName = Name(c.child);
        const std::string name = "Edited " + std::to_string(++edit);
        std::unique_ptr<CItemProperties> record(c.parent->GetProperties()->Clone());
        record->m_name.SetName(name);
        SendRecord(*record);
        Settle();
        EXPECT_EQ(Name(c.parent), name);
        EXPECT_EQ(Name(c.child), childName);
    }
}

// Rooms picked in the tree with Ctrl after a map click on the second room's light: both rooms are
// selected, neither light, and an opacity edit reaches both.
TEST_F(LayersRowSelectsParent, RoomsPickedInTheTreeTakeAnEditTogether)
{
    DrawMap();
    if (HasFatalFailure())
        return;
    ClickOnMap(lights[1]->GetStartingPoint());
    ASSERT_EQ(Selected(), std::vector<int> {lights[1]->GetItemID()});
    ClickRow({"Canvas", "Closed Areas", Name(rooms[0])});
    ClickRow({"Canvas", "Closed Areas", Name(rooms[1])}, true);
    std::vector<int> selected = Selected();
    std::sort(selected.begin(), selected.end());
    std::vector<int> both {rooms[0]->GetItemID(), rooms[1]->GetItemID()};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(selected, both);
    EXPECT_FALSE(lights[0]->IsSelected());
    EXPECT_FALSE(lights[1]->IsSelected());
    EXPECT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_CLOSED_AREA));

    std::unique_ptr<CItemProperties> record(rooms[0]->GetProperties()->Clone());
    static_cast<CRoomProperties&>(*record).m_opacity = 40;
    SendRecord(*record);
    Settle();
    MaybeScreenshot("layers-rooms-edited");
    for (CItem* room : rooms)
        EXPECT_EQ(static_cast<CRoomProperties*>(room->GetProperties())->m_opacity, 40);
}

// Two doors of a wall picked in the tree, the second with Ctrl, after a map click on the first:
// both stay selected, for a wall on the landmass and for a wall inside a room (the walls and the
// room, listed again for the second door, neither take the last map click as a Ctrl click on the
// first door nor drop it).
TEST_F(LayersRowSelectsParent, TwoDoorsOfAWallPickedInTheTreeStaySelected)
{
    Open();
    if (HasFatalFailure())
        return;
    Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;
    Drag(PointF(100, 100), PointF(500, 400));
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    auto* room = static_cast<CParentItem*>(List(ITEM_CLOSED_AREA)[0]);
    Draw(TOOL_WALL, {PointF(150, 250), PointF(450, 250)});
    Draw(TOOL_WALL, {PointF(150, 550), PointF(450, 550)});
    CItem* inner = Only(room, ITEM_WALL);
    ASSERT_NE(inner, nullptr) << "the first wall is the room's:\n" << Rows();
    ASSERT_EQ(List(ITEM_WALL).size(), 1u) << Rows();
    CItem* outer = List(ITEM_WALL)[0];
    Choose(TOOL_DOOR_WINDOW, kDefaults);
    for (float y : {250.0f, 550.0f})
        for (float x : {230.0f, 370.0f}) {
            MoveTo(PointF(x, y + 3));
            Click(PointF(x, y));
        }

    struct Case {
        const char* what;
        CItem* wall;
        std::vector<std::string> branch;  // the wall's row's place
    };
    const Case cases[] = {
        {"a wall on the landmass", outer, {"Canvas", "Walls"}},
        {"a wall in a room", inner, {"Canvas", "Closed Areas", Name(room), "Walls"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CItem*>* doors = static_cast<CParentItem*>(c.wall)->GetItemArrayForItem(ITEM_DOOR_WINDOW);
        ASSERT_EQ(doors->size(), 2u) << Rows();
        ClickOnMap(Centre((*doors)[0]));
        ASSERT_EQ(Selected(), std::vector<int> {(*doors)[0]->GetItemID()});
        for (CItem* picked : {(*doors)[1], (*doors)[0]}) {
            std::vector<std::string> row = c.branch;
            for (const std::string& label : {Name(c.wall), std::string("Openings"), Name(picked)})
                row.push_back(label);
            ClickRow(row, picked == (*doors)[0]);
        }
        std::vector<int> selected = Selected();
        std::sort(selected.begin(), selected.end());
        std::vector<int> both {(*doors)[0]->GetItemID(), (*doors)[1]->GetItemID()};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(selected, both);
        EXPECT_TRUE((*doors)[0]->IsSelected());
        EXPECT_TRUE((*doors)[1]->IsSelected());
        EXPECT_FALSE(c.wall->IsSelected());
    }
}

} // namespace layersrow
