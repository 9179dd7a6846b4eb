// The align and centre commands on the dungeon sample, on the whole map and on a few items picked
// with the pointer, each undone and redone: the map window and the back buffer show what a full
// re-render shows, the undo gives the map back as it was before the step and the redo as the step
// left it.
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "DocumentBytes.h"
#include "items/dungeon/WallItem.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
}

using namespace Gdiplus;

namespace {

const char* const kCrypt = "Dungeon - The Drowned Crypt.vltx";

struct Command {
    int id;
    const char* name;
};
// The Edit menu's Align and Center submenus.
const Command kCommands[] = {{8040, "Align Left"},
                             {8041, "Align Right"},
                             {8042, "Align Top"},
                             {8043, "Align Bottom"},
                             {8044, "Align Vertical Centers"},
                             {8045, "Align Horizontal Centers"},
                             {8047, "Center Horizontally"},
                             {8048, "Center Vertically"},
                             {8049, "Center Bounds Horizontally"},
                             {8050, "Center Bounds Vertically"}};

class DungeonAlign : public stale::Fixture
{
protected:
    std::vector<std::uint8_t> Bytes() { return DocumentBytes(doc->DocVarsGetPointer()); }
    std::vector<CWallItem*> Walls()
    {
        std::vector<CWallItem*> walls;
        for (CItem* item : List(ITEM_WALL))
            if (auto* wall = dynamic_cast<CWallItem*>(item))
                walls.push_back(wall);
        return walls;
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // The chapel's name, the chapel, the free wall across the corridor east of the hall and that
    // corridor, clicked with the select tool, Ctrl held after the first. (The name, selected
    // first, sits half a pixel off the grid: the others move by fractions of a pixel.)
    void PickARoomAWallAndACorridor()
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        const PointF at[] = {PointF(810, 150), PointF(630, 400), PointF(520, 210), PointF(450, 260)};
        for (size_t i = 0; i < std::size(at); ++i)
            Click(at[i], wxMOUSE_BTN_LEFT, i == 0 ? 0 : wxMOD_CONTROL);
    }
    // What the map window shows on the screen, as opaque pixels.
    std::vector<std::uint32_t> Window(int* width)
    {
        viewtest::FocusTopLevel(frame);
        Settle();
        PumpFor(50);
        const wxImage image =
            viewtest::ReadScreen(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
        *width = image.GetWidth();
        std::vector<std::uint32_t> out;
        const unsigned char* rgb = image.GetData();
        for (long i = 0; i < long(image.GetWidth()) * image.GetHeight(); ++i)
            out.push_back(0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                          rgb[3 * i + 2]);
        return out;
    }
    // The window and the back buffer against every cached bitmap drawn again and composed whole
    // (a line a fraction of a pixel apart allowed).
    void ExpectAsAFullReRender(const std::string& when)
    {
        int width = 0;
        const std::vector<std::uint32_t> before = Window(&width);
        const stale::Difference buffer = AgainstFullRender(true);
        EXPECT_EQ(buffer.pixels, 0) << when << ", the back buffer: " << buffer.Text();
        const std::vector<std::uint32_t> after = Window(&width);
        const stale::Difference shown = stale::CompareNear(before, after, width);
        EXPECT_EQ(shown.pixels, 0) << when << ", the map window: " << shown.Text();
        if (shown.pixels != 0) {
            stale::MaybeSave(before, width, "DungeonAlign-window");
            stale::MaybeSave(after, width, "DungeonAlign-window-fresh");
        }
    }
    // The command, its undo and its redo, each checked; the map left as before the command.
    void StepUndoRedo(const Command& command, const std::string& on)
    {
        const std::string step = std::string(command.name) + " on " + on;
        ASSERT_TRUE(Enabled(command.id)) << step;
        const std::vector<std::uint8_t> before = Bytes();
        Menu(command.id);
        const std::vector<std::uint8_t> made = Bytes();
        EXPECT_TRUE(made != before) << step << " moved nothing";
        ExpectAsAFullReRender(step);
        Menu(8023);
        EXPECT_TRUE(Bytes() == before) << step << ", undone: the map is not as before the step";
        ExpectAsAFullReRender(step + ", undone");
        Menu(8024);
        EXPECT_TRUE(Bytes() == made) << step << ", redone: the map is not as the step left it";
        ExpectAsAFullReRender(step + ", redone");
        Menu(8023);
    }
};

// Select All, Align Left: the walls move half a pixel off the grid with their perimeters; the
// redo gives them back as wide as the step left them.
TEST_F(DungeonAlign, RedoGivesTheWallsBackAsTheAlignLeftThem)
{
    OpenSample(kCrypt);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Walls().size(), 3u);
    Menu(wxID_SELECTALL);
    Menu(8040);
    std::vector<RectF> made;
    for (CWallItem* wall : Walls())
        made.push_back(wall->GetBounds(false));
    const std::vector<std::uint8_t> bytes = Bytes();
    Menu(8023);
    Menu(8024);
    const std::vector<CWallItem*> walls = Walls();
    ASSERT_EQ(walls.size(), made.size());
    for (size_t i = 0; i < walls.size(); ++i) {
        const RectF b = walls[i]->GetBounds(false);
        EXPECT_TRUE(b.Equals(made[i])) << "wall " << walls[i]->GetItemID() << ": " << b.Width << " x " << b.Height
                                       << " at (" << b.X << ", " << b.Y << ") after the redo, " << made[i].Width
                                       << " x " << made[i].Height << " at (" << made[i].X << ", " << made[i].Y
                                       << ") after the step";
    }
    EXPECT_TRUE(Bytes() == bytes) << "the redo gives back another map than the step made";
}

TEST_F(DungeonAlign, EachAlignAndCentreOfTheWholeMapShowsAsAFullReRenderAndUndoes)
{
    OpenSample(kCrypt);
    if (HasFatalFailure())
        return;
    ExpectAsAFullReRender("opened");
    for (const Command& command : kCommands) {
        Menu(wxID_SELECTALL);
        StepUndoRedo(command, "the whole map");
        if (HasFatalFailure())
            return;
    }
}

TEST_F(DungeonAlign, EachAlignAndCentreOfARoomAWallAndACorridorShowsAsAFullReRenderAndUndoes)
{
    OpenSample(kCrypt);
    if (HasFatalFailure())
        return;
    ExpectAsAFullReRender("opened");
    for (const Command& command : kCommands) {
        PickARoomAWallAndACorridor();
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 4u);
        StepUndoRedo(command, "a room, a wall and a corridor");
        if (HasFatalFailure())
            return;
    }
}

} // namespace
