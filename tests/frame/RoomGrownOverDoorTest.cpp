// A room drawn with its tool and a door put on its left wall, then the room tool's Add mode
// dragging a rectangle from inside it across that wall (the wall the door stood on is now floor),
// or its Subtract mode cutting a notch through it: the door goes to the room's new wall instead of
// staying in mid-floor or out in the cut. Undo gives back the room and the
// door as they were, redo the edited room with the door moved, in both file forms, and the view
// shows what drawing the whole document again shows.
#include <cmath>
#include <limits>
#include <string>
#include "OutlineDistance.h"
#include "ScreenStaleSupport.h"
#include "items/core/AppData.h"
#include "items/core/parent/ParentItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"

using namespace Gdiplus;

namespace {

class RoomGrownOverDoor : public stale::Synthesized
{
protected:
    DialogScript dialogs{[](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    }};

    // (looked up each time: an undo may read the room back as a new item)
    CParentItem* Room()
    {
        return List(ITEM_CLOSED_AREA).empty() ? nullptr : dynamic_cast<CParentItem*>(List(ITEM_CLOSED_AREA)[0]);
    }
    CDoorWinItem* Door()
    {
        std::vector<CItem*>* doors = Room() != nullptr ? Room()->GetItemArrayForItem(ITEM_DOOR_WINDOW) : nullptr;
        return doors == nullptr || doors->size() != 1 ? nullptr : dynamic_cast<CDoorWinItem*>(doors->front());
    }
    // How far the point lies from the room's outline (its wall line).
    double FromTheWall(PointF p) { return DistanceToOutline(*Room()->GetItemPath(), p); }
    void ExpectDoorAt(PointF at, const std::string& step)
    {
        ASSERT_NE(Room(), nullptr) << step;
        ASSERT_NE(Door(), nullptr) << step << ": the room holds its one door";
        const PointF p = Door()->GetPosition();
        EXPECT_NEAR(p.X, at.X, 1.0) << step;
        EXPECT_NEAR(p.Y, at.Y, 1.0) << step;
        EXPECT_LT(FromTheWall(p), 0.5) << step << ": the door at (" << p.X << ", " << p.Y << ") is off the wall";
        Check(step);
    }
    std::string Both() { return Saved(m_folder + "/now.vlt") + Saved(m_folder + "/now.vltx"); }
};

// A rectangle dragged with the room tool in Add or Subtract mode across the door's wall; probe is
// a point that the edit turns to floor or cuts away, door where the door then stands.
struct Case {
    const char* name;
    int drawMode;
    PointF from, to;
    PointF probe;
    bool probeIsFloor;
    PointF door;
};

const Case kCases[] = {
    // from the floor across the left wall to x = 260: the wall moves out to there
    {"Grown", 1, PointF(400, 250), PointF(260, 450), PointF(280, 350), true, PointF(260, 350)},
    // a notch cut from the floor through the left wall: the wall runs round it at x = 340
    {"Notched", 2, PointF(340, 300), PointF(250, 400), PointF(320, 350), false, PointF(340, 350)},
};

class RoomEditedOverDoor : public RoomGrownOverDoor, public ::testing::WithParamInterface<Case>
{
};

TEST_P(RoomEditedOverDoor, TheDoorGoesToTheNewWallAndUndoBringsBothBack)
{
    const Case& c = GetParam();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(DrawSquareRoom(RectF(300, 200, 300, 300)), nullptr);
    const PointF onLeftWall(300, 350);
    Choose(TOOL_DOOR_WINDOW, kDefaults);
    MoveTo(PointF(onLeftWall.X + 1, onLeftWall.Y + 1));
    Click(onLeftWall);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().utf8_str();
    ExpectDoorAt(onLeftWall, "door placed");
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = Both();

    CToolSettings* room = Choose(TOOL_ROOM, PEN_SHAPE);
    room->ShapeKind = 0;  // a rectangle
    room->DrawMode = c.drawMode;
    Drag(c.from, c.to);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u) << "the rectangle went into the room";
    ASSERT_EQ(Room()->GetItemPath()->IsVisible(c.probe) != FALSE, c.probeIsFloor) << "the room's outline changed";
    ExpectDoorAt(c.door, "room edited");
    const std::string after = Both();

    Menu(8023);
    ExpectDoorAt(onLeftWall, "undone");
    EXPECT_TRUE(Both() == before) << "the undo gives back the map as it was";
    Menu(8024);
    ExpectDoorAt(c.door, "redone");
    EXPECT_TRUE(Both() == after) << "the redo gives back the edited room and its moved door";
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().utf8_str();
}

INSTANTIATE_TEST_SUITE_P(Edits, RoomEditedOverDoor, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
