// A door put on a corridor's wall with its tool, then the corridor narrowed in its properties or
// one of its points deleted with the points edit tool: the door sits on the changed wall at once,
// and the view shows what drawing the whole document again shows, after undo and redo as well.
#include <cmath>
#include <limits>
#include "OutlineDistance.h"
#include "ScreenStaleSupport.h"
#include "items/core/AppData.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"

using namespace Gdiplus;

namespace {

class CorridorDoor : public stale::Fixture
{
protected:
    // (looked up each time: an undo may read the corridor back as a new item)
    CCorridorItem* Corridor()
    {
        return List(ITEM_CORRIDOR).empty() ? nullptr : dynamic_cast<CCorridorItem*>(List(ITEM_CORRIDOR)[0]);
    }
    int size = 0;

    // A message box is answered and kept (a click beside the wall would show one); other dialogs
    // (the new map's) are shown.
    DialogScript dialogs{[](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    }};

    // A corridor along the points, drawn with its tool, and a door clicked on its wall (the band
    // about the floor's edge): from the point on the centre line, along the unit normal, half the
    // width out.
    void CorridorWithDoor(const std::vector<PointF>& points, PointF on, PointF normal)
    {
        Open();
        if (HasFatalFailure())
            return;
        Draw(TOOL_CORRIDOR, points);
        ASSERT_EQ(List(ITEM_CORRIDOR).size(), 1u);
        ASSERT_NE(Corridor(), nullptr);
        size = Corridor()->GetItemProperties().m_size;
        ASSERT_GT(size, 20);
        const float out = float(size) / 2;
        const PointF at(on.X + normal.X * out, on.Y + normal.Y * out);
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(at.X + 1, at.Y + 1));
        Click(at);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().utf8_str();
        ASSERT_EQ(Doors().size(), 1u) << "the door is on the corridor's wall";
        ExpectOnTheWall("placed");
        ExpectAsAFullReRender("placed");
    }
    std::vector<CItem*>& Doors() { return *Corridor()->GetItemArrayForItem(ITEM_DOOR_WINDOW); }
    CDoorWinItem* Door() { return Doors().empty() ? nullptr : dynamic_cast<CDoorWinItem*>(Doors()[0]); }

    // The door's position lies on the corridor's floor outline as it is now (the line it is
    // placed on).
    void ExpectOnTheWall(const char* step)
    {
        ASSERT_NE(Door(), nullptr) << step;
        GraphicsPath floor;
        Corridor()->GetWallCorePath(nullptr, &floor, nullptr, 1.0);
        ASSERT_GT(floor.GetPointCount(), 2) << step;
        const PointF p = Door()->GetPosition();
        const double nearest = DistanceToOutline(floor, p);
        EXPECT_LT(nearest, 0.5) << step << ": the door at (" << p.X << ", " << p.Y << ") is " << nearest
                                << " px from the corridor's wall";
    }
    void ExpectAsAFullReRender(const char* step)
    {
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    void UndoRedo(const char* step)
    {
        const PointF after = Door()->GetPosition();
        Menu(8023);
        ASSERT_NE(Door(), nullptr);
        ExpectOnTheWall((std::string(step) + ", undone").c_str());
        ExpectAsAFullReRender((std::string(step) + ", undone").c_str());
        Menu(8024);
        ASSERT_NE(Door(), nullptr);
        EXPECT_NEAR(Door()->GetPosition().X, after.X, 0.5) << step << ", redone";
        EXPECT_NEAR(Door()->GetPosition().Y, after.Y, 0.5) << step << ", redone";
        ExpectOnTheWall((std::string(step) + ", redone").c_str());
        ExpectAsAFullReRender((std::string(step) + ", redone").c_str());
    }
    // The door on the top wall of the corridor's first segment, running along y 400 from x 100.
    void NarrowWithDoor(const std::vector<PointF>& points)
    {
        CorridorWithDoor(points, PointF(350, 400), PointF(0, -1));
        if (HasFatalFailure())
            return;
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Click(PointF(200, 400));
        ASSERT_TRUE(Corridor()->IsSelected());
        std::unique_ptr<CItemProperties> record(Corridor()->GetProperties()->Clone());
        auto& narrowed = static_cast<CCorridorProperties&>(*record);
        narrowed.m_size = size / 3;
        narrowed.m_flags |= CCorridorProperties::FLAG_SIZE;
        SendRecord(*record);
        PumpFor(100);
        Settle();
        ASSERT_EQ(Corridor()->GetItemProperties().m_size, size / 3);
        ExpectOnTheWall("narrowed");
        EXPECT_NEAR(Door()->GetPosition().Y, 400 - float(size / 3) / 2, 1.0) << "on the narrowed corridor's top wall";
        ExpectAsAFullReRender("narrowed");
        UndoRedo("narrowed");
    }
};

// The corridor selected with a click and its Size lowered as its properties panel sends it: a
// straight corridor (its one width) and a corridor with a corner (every width, the Size flag set).
TEST_F(CorridorDoor, ANarrowedCorridorTakesItsDoorToTheNewWall)
{
    NarrowWithDoor({PointF(100, 400), PointF(600, 400)});
}

TEST_F(CorridorDoor, ANarrowedCorridorWithACornerTakesItsDoorToTheNewWall)
{
    NarrowWithDoor({PointF(100, 400), PointF(600, 400), PointF(600, 150)});
}

// The corridor picked with the points edit tool and its last point deleted: the door on the
// segment that went away sits on what is left.
TEST_F(CorridorDoor, ADeletedPointTakesItsDoorToTheWallLeft)
{
    CorridorWithDoor({PointF(100, 450), PointF(500, 450), PointF(500, 150)}, PointF(500, 250), PointF(1, 0));
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(PointF(300, 450));
    ASSERT_TRUE(Corridor()->IsSelected());
    ExpectAsAFullReRender("picked");
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_DELETE_NODE;
    Click(PointF(500, 150));
    ASSERT_EQ(Corridor()->GetNumberPoints(), 2) << "the point is deleted";
    ExpectOnTheWall("point deleted");
    ExpectAsAFullReRender("point deleted");
    UndoRedo("point deleted");
}

} // namespace
