// What a click of the select tool picks where a light's core lies under a door or a room on a new
// map: within the parent that holds the light, its core comes before every other child drawn over
// it; a door of a room drawn later, over a light of another room, is that room's and comes first.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class ClickOverALight : public stale::Synthesized
{
protected:
    // A light set down with its tool: its centre half a pixel past the point.
    void PlaceLight(PointF at)
    {
        Use(TOOL_LIGHT, kDefaults);
        Pull(at, PointF(at.X + 1, at.Y + 1));
    }
    // An opening clicked with its tool on a wall line, the pointer come from beside it.
    void PlaceDoor(PointF at)
    {
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(at.X + 1, at.Y + 1));
        Click(at);
    }
    // Every item of the map, nested ones after their parents.
    std::vector<CItem*> Everything()
    {
        std::vector<CItem*> all = AllItems();
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->GetAllChildrenVector(&all);
        return all;
    }
    std::vector<CItem*> OfKind(ItemType kind)
    {
        std::vector<CItem*> out;
        for (CItem* item : Everything())
            if (item->GetItemType() == kind)
                out.push_back(item);
        return out;
    }
    // The kind and id of each selected item, for a message.
    std::string Picked()
    {
        std::string out;
        for (int id : view->GetVectorSelectedIDs())
            if (CItem* item = view->GetItemFromID(id))
                out += "kind " + std::to_string(int(item->GetItemType())) + " id " + std::to_string(id) + "; ";
        return out.empty() ? "nothing" : out;
    }
};

TEST_F(ClickOverALight, TheCoreOfALightComesFirstInTheParentThatHoldsIt)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    DialogScript answers([](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    });
    // A light on the floor, a room drawn over it afterwards.
    PlaceLight(PointF(150, 600));
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(100, 550), PointF(300, 700));
    // Room A with a light by its right wall; room B, drawn later beside it, whose door on its
    // left wall lies over that light's core.
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(400, 100), PointF(600, 300));
    PlaceLight(PointF(590, 200));
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(610, 100), PointF(800, 300));
    PlaceDoor(PointF(610, 200));
    // Room C with a door on its top wall and a light of its own just inside, under the door.
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(200, 400), PointF(400, 500));
    PlaceDoor(PointF(300, 400));
    PlaceLight(PointF(300, 405));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);

    const std::vector<CItem*> rooms = OfKind(ITEM_CLOSED_AREA), lights = OfKind(ITEM_LIGHT_SOURCE),
                              doors = OfKind(ITEM_DOOR_WINDOW);
    ASSERT_EQ(4u, rooms.size());
    ASSERT_EQ(3u, lights.size());
    ASSERT_EQ(2u, doors.size());
    // (the items as the map files them: the floor's light, then each room's own)
    CItem* floorLight = List(ITEM_LIGHT_SOURCE).size() == 1 ? List(ITEM_LIGHT_SOURCE).front() : nullptr;
    ASSERT_NE(floorLight, nullptr) << "the first light is the floor's";
    CItem *lightA = nullptr, *lightC = nullptr, *doorB = nullptr, *doorC = nullptr;
    for (CItem* light : lights)
        if (light != floorLight)
            (light->GetBounds(false).GetLeft() + light->GetBounds(false).Width / 2 > 450 ? lightA : lightC) = light;
    for (CItem* door : doors)
        (door->GetBounds(false).X > 500 ? doorB : doorC) = door;
    ASSERT_TRUE(lightA != nullptr && lightC != nullptr && doorB != nullptr && doorC != nullptr);
    ASSERT_EQ(rooms[1], view->GetItemParent(lightA)) << "the light by A's wall is A's";
    ASSERT_EQ(rooms[2], view->GetItemParent(doorB)) << "the door is on B's wall";
    ASSERT_EQ(rooms[3], view->GetItemParent(lightC)) << "the light under C's door is C's";
    ASSERT_EQ(rooms[3], view->GetItemParent(doorC));

    const struct {
        const char* where;
        PointF at;
        int picked;  // the id of the item the click picks
    } clicks[] = {
        {"the floor's light under a room drawn over it", PointF(160, 600), floorLight->GetItemID()},
        {"the room over the floor's light, outside the core", PointF(250, 680), rooms[0]->GetItemID()},
        {"room B's door over room A's light", PointF(610, 200), doorB->GetItemID()},
        {"room C's door over room C's light", PointF(300, 400), lightC->GetItemID()},
        {"room C's light, off its door", PointF(300, 430), lightC->GetItemID()},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.where);
        view->ForcedDeselectAllItems(true);
        Settle(200);
        Click(click.at);
        const std::vector<int> ids = view->GetVectorSelectedIDs();
        EXPECT_TRUE(ids.size() == 1 && ids[0] == click.picked) << "picked: " << Picked();
    }
}

} // namespace
