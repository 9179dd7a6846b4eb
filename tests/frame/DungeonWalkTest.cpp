// A new user's walk with the dungeon tools on a blank map: a room drawn, openings put on its wall,
// stairs and a light source inside it, a free wall with a door; each moved with the pointer (also
// at 150 %), the room scaled by its corner handle and turned by its rotate handle, the wall that
// holds a door deleted, the Flip and Rotate commands, every step undone and redone; several
// openings, light sources and stairs selected together and one field changed in the properties
// panel; each other dungeon kind drawn with its tool and edited the same way; the map saved in
// either form, closed and opened again. After each step the window shows what drawing the whole document again
// shows, an undo gives back the document the map had and a redo the document after the step.
#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include "UserTyping.h"
#include "ScreenStaleSupport.h"
#include "frame/SettingsChangeEvent.h"
#include "geometry/BoundingMagic.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "windows/PropertiesWndWx.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include <wx/checkbox.h>
#include <wx/choice.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kDelete = 8030;

class DungeonWalk : public stale::Synthesized
{
protected:
    static std::string FileText(const wxString& path)
    {
        wxFFile file(path, "rb");
        std::string bytes(file.IsOpened() ? size_t(file.Length()) : 0, '\0');
        if (!file.IsOpened() || file.Read(bytes.data(), bytes.size()) != bytes.size())
            ADD_FAILURE() << "cannot read " << path.utf8_str();
        return bytes;
    }
    // A new map in a frame that is the program's main frame (the panels send to it), shown at the
    // zoom from the map's corner.
    void OpenMap(double zoom = 1.0) { OpenBlankMap(zoom); }
    // The map as its binary file holds it (what an undo must give back; the snapshots' own caches,
    // made again on use, are left out).
    std::vector<std::uint8_t> Bytes()
    {
        const wxString path = m_folder + "/now.vlt";
        const std::string text = doc->DoSaveDocument(path) ? FileText(path) : std::string();
        EXPECT_FALSE(text.empty()) << "the map is not written";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    void Check(const std::string& step)
    {
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
        // the pictures kept under the step's name (to look at)
        wxString folder;
        if (d.pixels != 0 && wxGetEnv("VLT_SHOT_DIR", &folder) && !folder.empty()) {
            wxString test = ::testing::UnitTest::GetInstance()->current_test_info()->name(), name(step);
            test.Replace("/", "-");
            name.Replace(" ", "-");
            for (const char* which : {"-shown", "-fresh"})
                wxRenameFile(folder + "/" + test + which + ".png", folder + "/" + name + which + ".png");
        }
    }
    // The items of the kind on the map, inside the items that hold them as well.
    std::vector<CItem*> OfKind(ItemType kind)
    {
        std::vector<CItem*> all = AllItems(), out;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->GetItemType() == kind || kind == ItemType(-1))
                out.push_back(all[i]);
            all[i]->GetAllChildrenVector(&all);
        }
        return out;
    }
    // The kinds of the selected items, for a message.
    std::string Picked()
    {
        std::string out;
        for (int id : view->GetVectorSelectedIDs())
            for (CItem* item : OfKind(ItemType(-1)))
                if (item->GetItemID() == id)
                {
                    out += std::to_string(int(item->GetItemType())) + " ";
                    if (auto* light = dynamic_cast<CLightSourceItem*>(item))
                        out += "(spread " + std::to_string(light->GetProperties() ? static_cast<CLightSourceProperties*>(light->GetProperties())->GetSpread() : -1) + " at " + std::to_string(light->GetBounds(false).X) + "," + std::to_string(light->GetBounds(false).Y) + " " + std::to_string(light->GetBounds(false).Width) + ") ";
                }
        return out;
    }
    // A point of the room's floor near its bottom left corner, away from its light's reach.
    PointF OnRoom()
    {
        const RectF box = Room()->GetBounds(false);
        return PointF(std::round(box.X + 40), std::round(box.GetBottom() - 30));
    }
    CItem* Room() { return List(ITEM_CLOSED_AREA).empty() ? nullptr : List(ITEM_CLOSED_AREA).front(); }
    static PointF Centre(const RectF& box)
    {
        return PointF(std::round(box.X + box.Width / 2), std::round(box.Y + box.Height / 2));
    }
    void Tool(ToolSubType tool, ToolType type = TOOL_TYPE_EDIT)
    {
        frame->ToolSelection(tool, type, true, false);
        Settle(200);
        window->SetFocus();
    }
    // The item alone selected by a click of the transform tool.
    void SelectAt(PointF at)
    {
        Tool(TOOL_TRANSFORM);
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(at);
    }
    // Clicks of the select tool, Ctrl held after the first, and the panel shown for them.
    void SelectTogether(const std::vector<PointF>& at)
    {
        Tool(TOOL_SELECT);
        view->ForcedDeselectAllItems(true);
        Settle();
        for (size_t i = 0; i < at.size(); ++i)
            Tap(at[i], i > 0);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
    }
    // Whether the menu command is on, as the menu shows it.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    // Whether the map holds the bytes; when not, both written under $VLT_SHOT_DIR (to look at).
    bool Holds(const std::vector<std::uint8_t>& bytes, std::string name)
    {
        const std::vector<std::uint8_t> now = Bytes();
        if (now == bytes)
            return true;
        wxString folder;
        if (wxGetEnv("VLT_SHOT_DIR", &folder) && !folder.empty()) {
            std::replace(name.begin(), name.end(), ' ', '-');
            wxFFile(folder + "/" + name + "-expected.xml", "wb").Write(bytes.data(), bytes.size());
            wxFFile(folder + "/" + name + "-now.xml", "wb").Write(now.data(), now.size());
        }
        return false;
    }
    // The step, then its undo and redo: each shows as a full re-render, the undo gives the map
    // back as before the step and the redo as the step left it.
    void StepUndoRedo(const std::string& name, const std::function<void()>& step, const std::string& undoName)
    {
        const std::vector<std::uint8_t> before = Bytes();
        step();
        const std::vector<std::uint8_t> made = Bytes();
        EXPECT_TRUE(made != before) << name << " changed nothing";
        if (!undoName.empty()) {
            EXPECT_EQ(doc->GetUndoString(), wxString(undoName)) << name;
        }
        Check(name);
        Step(kUndo);
        EXPECT_TRUE(Holds(before, name + "-undone")) << name << ", undone: the map is not as before the step";
        Check(name + ", undone");
        Step(kRedo);
        EXPECT_TRUE(Holds(made, name + "-redone")) << name << ", redone: the map is not as the step left it";
        Check(name + ", redone");
    }

    // An opening clicked with its tool on the wall line at the point, the pointer come from
    // beside it as a user's does.
    void PlaceOpening(PointF at)
    {
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(at.X + 1, at.Y + 1));
        Click(at);
    }
    // A message box is answered and kept; other dialogs (the new map's) are shown.
    DialogScript dialogs{[](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    }};

    // The room (200, 150) - (600, 450) dragged out with the tool's rectangle, a door on its top
    // wall and a window on its right one, stairs and a light source inside it.
    void FurnishedRoom()
    {
        Use(TOOL_ROOM, kDefaults);
        Pull(PointF(200, 150), PointF(600, 450));
        ASSERT_NE(Room(), nullptr) << "the room is drawn";
        Check("the room drawn");
        PlaceOpening(PointF(330, 150));
        PlaceOpening(PointF(600, 320));
        ASSERT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 2u) << "the openings are on the room's wall";
        Check("the openings placed");
        Use(TOOL_STAIRS, PEN_LINE);
        ClickPath(PointF(280, 260), PointF(330, 260), PointF(380, 260));
        ASSERT_EQ(OfKind(ITEM_STAIRS).size(), 1u) << "the stairs are drawn";
        Check("the stairs drawn");
        Use(TOOL_LIGHT, kDefaults);
        Pull(PointF(540, 190), PointF(550, 200));
        ASSERT_EQ(OfKind(ITEM_LIGHT_SOURCE).size(), 1u) << "the light source is placed";
        Check("the light placed");
    }
};

TEST_F(DungeonWalk, EachFixtureAndTheRoomMovedScaledAndTurnedUndoesAndRedoes)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    struct Move {
        const char* name;
        ItemType kind;
        PointF by;
        std::string shown;  // the kind's name in the undo steps
    };
    const Move moves[] = {{"the door", ITEM_DOOR_WINDOW, PointF(41, 3), "Opening"},
                          {"the stairs", ITEM_STAIRS, PointF(41, 27), "Stairs"},
                          {"the light source", ITEM_LIGHT_SOURCE, PointF(-41, -27), "Light Source"},
                          {"the room", ITEM_CLOSED_AREA, PointF(41, 27), "Closed Area"}};
    for (const Move& move : moves) {
        CItem* item = OfKind(move.kind).front();
        const PointF at = move.kind == ITEM_CLOSED_AREA ? OnRoom() : Centre(item->GetBounds(false));
        SelectAt(at);
        ASSERT_TRUE(item->IsSelected()) << move.name << " picked at " << at.X << ", " << at.Y << "; selected: " << Picked();
        Check(std::string(move.name) + " selected");
        const RectF from = item->GetBounds(false);
        StepUndoRedo(std::string(move.name) + " moved with the pointer",
                     [&] { Pull(at, PointF(at.X + move.by.X, at.Y + move.by.Y)); }, "Undo Move " + move.shown);
        CItem* now = OfKind(move.kind).front();
        if (move.kind != ITEM_DOOR_WINDOW)
            EXPECT_NEAR(now->GetBounds(false).X, from.X + move.by.X, 2.0) << move.name;
        else
            EXPECT_GT(now->GetBounds(false).X, from.X + 20) << move.name << " slid along the wall";
    }

    // each nudged with the arrow keys, copied and pasted, deleted
    for (const Move& move : moves) {
        const auto pick = [&] {
            CItem* item = OfKind(move.kind).front();
            SelectAt(move.kind == ITEM_CLOSED_AREA ? OnRoom() : Centre(item->GetBounds(false)));
            ASSERT_TRUE(item->IsSelected()) << move.name << "; selected: " << Picked();
        };
        pick();
        if (HasFatalFailure())
            return;
        // (the arrow keys and Copy leave an opening alone: it moves only along its wall, with the
        // pointer, and is copied only with what holds it)
        if (move.kind != ITEM_DOOR_WINDOW)
            StepUndoRedo(std::string(move.name) + " nudged", [&] { Nudge(WXK_DOWN, 2); }, "Undo Move " + move.shown);
        pick();
        if (HasFatalFailure())
            return;
        const size_t count = OfKind(move.kind).size();
        if (move.kind == ITEM_DOOR_WINDOW) {
            EXPECT_FALSE(Enabled(wxID_COPY)) << "Copy is on for an opening";
        } else {
            StepUndoRedo(std::string(move.name) + " copied and pasted", [&] {
                Step(wxID_COPY);
                Step(wxID_PASTE);
                EXPECT_EQ(OfKind(move.kind).size(), count + 1) << move.name << " pasted";
            }, "Undo Paste " + move.shown);
            Step(kUndo);
        }
        pick();
        if (HasFatalFailure())
            return;
        StepUndoRedo(std::string(move.name) + " deleted", [&] {
            Step(kDelete);
            EXPECT_EQ(OfKind(move.kind).size(), count - 1) << move.name << " deleted";
        }, "Undo Delete " + move.shown);
        Step(kUndo);
        EXPECT_EQ(OfKind(move.kind).size(), count) << move.name << " back";
    }

    CItem* room = Room();
    SelectAt(OnRoom());
    ASSERT_TRUE(room->IsSelected());
    StepUndoRedo("the room scaled by its corner handle", [&] {
        const PointF corner =
            room->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, room->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 20, corner.Y + 10), PointF(corner.X + 60, corner.Y + 30)});
    }, "Undo Scale Closed Area");
    room = Room();
    SelectAt(OnRoom());
    ASSERT_TRUE(room->IsSelected());
    StepUndoRedo("the room turned by its rotate handle", [&] { TurnByHandle(room, 30); }, "Undo Rotate Closed Area");
    Step(kUndo);

    // the Flip and Rotate commands of the Edit menu on the room with its fixtures, on the stairs
    // and on the light source (an opening only follows its wall: the commands are off for it)
    const struct {
        int id;
        const char* name;
        const char* undo;
    } commands[] = {{8035, "flipped across", "Undo Horizontal Flip "},
                    {8036, "flipped up and down", "Undo Vertical Flip "},
                    {8037, "turned clockwise", "Undo Rotate Clock-Wise "},
                    {8038, "turned counter-clockwise", "Undo Rotate Counter Clock-Wise "}};
    const struct {
        const char* name;
        ItemType kind;
        const char* shown;
    } targets[] = {{"the room", ITEM_CLOSED_AREA, "Closed Area"},
                   {"the stairs", ITEM_STAIRS, "Stairs"},
                   {"the light source", ITEM_LIGHT_SOURCE, "Light Source"}};
    for (const auto& target : targets)
        for (const auto& command : commands) {
            CItem* item = OfKind(target.kind).front();
            const PointF at = target.kind == ITEM_CLOSED_AREA ? OnRoom() : Centre(item->GetBounds(false));
            SelectAt(at);
            ASSERT_TRUE(item->IsSelected()) << target.name << "; selected: " << Picked();
            ASSERT_TRUE(Enabled(command.id)) << command.name << " is off for " << target.name;
            StepUndoRedo(std::string(target.name) + " " + command.name, [&] { Step(command.id); },
                         std::string(command.undo) + target.shown);
            Step(kUndo);
        }
}

// At 150 % a move with the pointer takes an item by a fraction of a map pixel (41 map pixels are
// 61.5 screen pixels): the stairs and the light in a room, and a door on a wall inside the room,
// each moved so, are drawn again where they are, in their own pictures and in the pictures of the
// items that hold them. The room is then scaled and turned by its handles at this zoom.
TEST_F(DungeonWalk, FixturesInARoomMovedByAFractionOfAPixelShowWhereTheyAre)
{
    OpenMap(1.5);
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(250, 400), PointF(350, 400), PointF(450, 400));
    ASSERT_EQ(OfKind(ITEM_WALL).size(), 1u);
    PlaceOpening(PointF(350, 400));
    ASSERT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 3u) << "the door is on the wall in the room";
    Check("the wall and its door");
    struct Move {
        const char* name;
        CItem* item;
        PointF by;
    };
    CItem* wallDoor = nullptr;
    for (CItem* door : OfKind(ITEM_DOOR_WINDOW))
        if (std::abs(door->GetBounds(false).Y + door->GetBounds(false).Height / 2 - 400) < 5)
            wallDoor = door;
    ASSERT_NE(wallDoor, nullptr);
    const Move moves[] = {{"the stairs", OfKind(ITEM_STAIRS).front(), PointF(41, 27)},
                          {"the light source", OfKind(ITEM_LIGHT_SOURCE).front(), PointF(-41, 27)},
                          {"the door on the wall", wallDoor, PointF(41, 0)}};
    for (const Move& move : moves) {
        const PointF at = Centre(move.item->GetBounds(false));
        SelectAt(at);
        ASSERT_TRUE(move.item->IsSelected()) << move.name << "; selected: " << Picked();
        const RectF from = move.item->GetBounds(false);
        Pull(at, PointF(at.X + move.by.X, at.Y + move.by.Y));
        EXPECT_GT(std::abs(move.item->GetBounds(false).X - from.X), 20) << move.name << " not moved";
        Check(std::string(move.name) + " moved with the pointer");
    }
    // the room scaled by its corner handle and turned by its rotate handle at this zoom
    SelectAt(OnRoom());
    ASSERT_TRUE(Room()->IsSelected()) << Picked();
    StepUndoRedo("the room scaled by its corner handle", [&] {
        CItem* room = Room();
        const PointF corner =
            room->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, room->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 20, corner.Y + 10), PointF(corner.X + 60, corner.Y + 30)});
    }, "Undo Scale Closed Area");
    SelectAt(OnRoom());
    ASSERT_TRUE(Room()->IsSelected()) << Picked();
    StepUndoRedo("the room turned by its rotate handle", [&] { TurnByHandle(Room(), 30); }, "Undo Rotate Closed Area");
}

// An undo or redo of a move by a fraction of a map pixel: items whose selection box lies on whole
// pixels (stairs, openings, a building) are drawn again where the step puts them, not left with
// the picture of the other fraction.
TEST_F(DungeonWalk, AMoveByAFractionOfAPixelUndoneAndRedoneShowsWhereTheStairsAre)
{
    OpenMap(1.5);
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    CItem* stairs = OfKind(ITEM_STAIRS).front();
    const PointF at = Centre(stairs->GetBounds(false));
    SelectAt(at);
    ASSERT_TRUE(stairs->IsSelected());
    StepUndoRedo("the stairs moved with the pointer", [&] { Pull(at, PointF(at.X + 41, at.Y + 27)); }, "");
}

// The furnished room and a free wall beside it selected together with the transform tool and
// flipped and turned from the Edit menu about their common centre.
TEST_F(DungeonWalk, ARoomAndAWallSelectedTogetherFlippedAndTurnedShowAsAFullReRender)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(700, 200), PointF(700, 300), PointF(700, 450));
    ASSERT_EQ(OfKind(ITEM_WALL).size(), 1u);
    for (int id : {8035, 8036, 8037, 8038}) {
        Tool(TOOL_TRANSFORM);
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(OnRoom());
        Tap(PointF(700, 350), true);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << Picked();
        StepUndoRedo("the room and the wall flipped or turned by command " + std::to_string(id), [&] { Step(id); }, "");
        Step(kUndo);
    }
}

// A corridor with a door on its wall and a light near it flipped and turned from the Edit menu:
// the door, hanging over the corridor's wall, is drawn where it is and nowhere else.
TEST_F(DungeonWalk, ACorridorWithADoorFlippedAndTurnedShowsAsAFullReRender)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    Use(TOOL_CORRIDOR, PEN_LINE);
    ClickPath(PointF(200, 300), PointF(400, 300), PointF(600, 300));
    ASSERT_EQ(OfKind(ITEM_CORRIDOR).size(), 1u);
    const float half = float(static_cast<CCorridorProperties*>(OfKind(ITEM_CORRIDOR).front()->GetProperties())->m_size) / 2;
    PlaceOpening(PointF(300, 300 - half));
    ASSERT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 1u) << "the door is on the corridor's wall";
    Check("the door placed");
    for (int id : {8035, 8036, 8037, 8038}) {
        SelectAt(PointF(500, 300));
        ASSERT_TRUE(OfKind(ITEM_CORRIDOR).front()->IsSelected()) << Picked();
        StepUndoRedo("the corridor flipped or turned by command " + std::to_string(id), [&] { Step(id); }, "");
        Step(kUndo);
    }
}

// A free wall with a door on it, the wall deleted: the door goes with it, the undo gives both
// back, the redo takes both away.
// The furnished room's wall made 2 px and then 1 px wide in its properties panel (the least the
// panel takes): the stairs and the light inside show as they did with the 2 px wall, on the screen
// and in what an export draws.
TEST_F(DungeonWalk, ARoomWithTheThinnestWallStillShowsWhatIsInIt)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    constexpr int kWallSize = 14107 + 9;  // the room panel's wall "Size"
    const auto wallTo = [&](const char* size) {
        SelectTogether({OnRoom()});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
        auto* field = dynamic_cast<wxComboSlider*>(frame->m_propertiesWnd->GetShownPanel()->FindWindow(kWallSize));
        ASSERT_NE(field, nullptr);
        OpenSectionsHolding(field);
        ASSERT_TRUE(field->IsShownOnScreen());
        user::TypeInto(field, size);
        user::Tab();
        PumpFor(600);
        Settle();
        ASSERT_EQ(static_cast<CRoomProperties*>(Room()->GetProperties())->m_walls.m_size, std::atoi(size));
        view->ForcedDeselectAllItems(true);
        Settle();
        window->Update();
        Settle();
    };
    int width = 0;
    wallTo("2");
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t> two = stale::Pixels(view->GetViewBitmap(), &width);
    wallTo("1");
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t> one = stale::Pixels(view->GetViewBitmap(), &width);
    ASSERT_EQ(one.size(), two.size());
    ASSERT_GT(width, 600);
    // the room's inside, 30 px clear of its walls (map pixels are window pixels here)
    const auto inside = [width](const std::vector<std::uint32_t>& all) {
        std::vector<std::uint32_t> part;
        for (int y = 180; y < 420; ++y)
            for (int x = 230; x < 570; ++x)
                part.push_back(all[size_t(y) * size_t(width) + size_t(x)]);
        return part;
    };
    const stale::Difference d = stale::Compare(inside(one), inside(two), 570 - 230);
    EXPECT_EQ(d.pixels, 0) << "inside the room with a 1 px wall against a 2 px wall: " << d.Text();
    Check("the wall 1 px wide");
    const stale::Difference direct = AgainstDirectRender();
    EXPECT_EQ(direct.pixels, 0) << "the screen against an export's drawing: " << direct.Text();
}

// The furnished room's stairs dragged with the transform tool out of it, into a second room and
// then onto the bare floor of the map: each time they show where they were dropped, held by what
// they lie in, and the drag undoes and redoes.
TEST_F(DungeonWalk, StairsDraggedOutOfTheirRoomShowWhereTheyAreDropped)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(650, 480), PointF(950, 760));
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
    CItem* second = List(ITEM_CLOSED_AREA).back();
    view->ForcedDeselectAllItems(true);
    Settle();
    const auto shown = [this](int* width) {
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    };
    // the pixels of the box, as the window shows them
    const auto box = [](const std::vector<std::uint32_t>& all, int width, const RectF& r) {
        std::vector<std::uint32_t> part;
        for (int y = int(r.Y) + 2; y < int(r.GetBottom()) - 2; ++y)
            for (int x = int(r.X) + 2; x < int(r.GetRight()) - 2; ++x)
                part.push_back(all[size_t(y) * size_t(width) + size_t(x)]);
        return part;
    };
    struct Drop {
        const char* name;
        PointF to;
        std::function<std::vector<CItem*>*()> holder;  // the list that holds the stairs there
    };
    const Drop drops[] = {
        {"into the second room", PointF(800, 620),
         [&] { return static_cast<CRoomItem*>(second)->GetItemArrayForItem(ITEM_STAIRS); }},
        {"onto the map's floor", PointF(800, 330), [&] { return &List(ITEM_STAIRS); }}};
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.name);
        const PointF at = Centre(OfKind(ITEM_STAIRS).front()->GetBounds(false));
        int width = 0;
        const std::vector<std::uint32_t> before = shown(&width);
        SelectAt(at);
        ASSERT_TRUE(OfKind(ITEM_STAIRS).front()->IsSelected()) << "selected: " << Picked();
        StepUndoRedo(std::string("the stairs dragged ") + drop.name, [&] { Pull(at, drop.to); },
                     "Undo Change Parent of Stairs");
        CItem* stairs = OfKind(ITEM_STAIRS).front();
        const RectF now = stairs->GetBounds(false);
        EXPECT_NEAR(now.X + now.Width / 2, drop.to.X, 2.0);
        std::vector<CItem*>* holder = drop.holder();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(std::count(holder->begin(), holder->end(), stairs), 1) << "the stairs are not held where they lie";
        view->ForcedDeselectAllItems(true);
        Settle();
        const std::vector<std::uint32_t> after = shown(&width);
        const stale::Difference d = stale::Compare(box(after, width, now), box(before, width, now),
                                                   int(now.GetRight()) - int(now.X) - 4);
        EXPECT_GT(d.pixels, long(now.Width * now.Height / 4)) << "the dropped stairs do not show: " << d.Text();
    }
}

TEST_F(DungeonWalk, AWallThatHoldsADoorDeletedUndoesAndRedoes)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(150, 300), PointF(300, 300), PointF(450, 300));
    ASSERT_EQ(OfKind(ITEM_WALL).size(), 1u);
    PlaceOpening(PointF(300, 300));
    ASSERT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 1u) << "the door is on the wall";
    Check("the door placed");
    SelectAt(PointF(200, 300));
    ASSERT_TRUE(OfKind(ITEM_WALL).front()->IsSelected());
    StepUndoRedo("the wall deleted", [&] { Step(kDelete); }, "Undo Delete Wall");
    EXPECT_TRUE(OfKind(ITEM_WALL).empty());
    EXPECT_TRUE(OfKind(ITEM_DOOR_WINDOW).empty());
    Step(kUndo);
    EXPECT_EQ(OfKind(ITEM_WALL).size(), 1u);
    EXPECT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 1u);
    Check("the delete undone again");
}

// Two openings, two light sources and two stairs in a room, one of each pair given another value
// of one field in the properties panel; then both selected with Ctrl-clicks and another field
// typed into the panel: both take the typed value, and each keeps its own value of the first.
TEST_F(DungeonWalk, SeveralFixturesSelectedTakeOneFieldAndKeepTheirOthers)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(150, 150), PointF(750, 600));
    ASSERT_NE(Room(), nullptr);
    PlaceOpening(PointF(300, 150));
    PlaceOpening(PointF(500, 150));
    for (float y : {260.0f, 420.0f}) {
        Use(TOOL_STAIRS, PEN_LINE);
        ClickPath(PointF(250, y), PointF(300, y), PointF(350, y));
    }
    for (float y : {260.0f, 460.0f}) {
        Use(TOOL_LIGHT, kDefaults);
        Pull(PointF(600, y), PointF(610, y + 10));
    }
    // (looked up again after each undo and redo: they may read the items back as new ones)
    std::vector<CItem*> doors = OfKind(ITEM_DOOR_WINDOW), stairs = OfKind(ITEM_STAIRS),
                        lights = OfKind(ITEM_LIGHT_SOURCE);
    ASSERT_EQ(doors.size(), 2u);
    ASSERT_EQ(stairs.size(), 2u);
    ASSERT_EQ(lights.size(), 2u);
    Check("furnished");

    const auto panel = [&] { return frame->m_propertiesWnd->GetShownPanel(); };
    // The number typed into the shown panel's field and the field left, as a user does.
    const auto type = [&](int id, const char* text) {
        auto* field = dynamic_cast<wxComboSlider*>(panel()->FindWindow(id));
        ASSERT_NE(field, nullptr) << "field " << id;
        user::TypeInto(field, text);
        user::Tab();
        PumpFor(600);
        Settle();
    };
    const auto pick = [&](int id, int entry) {
        auto* choice = dynamic_cast<wxChoice*>(panel()->FindWindow(id));
        ASSERT_NE(choice, nullptr) << "choice " << id;
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpFor(100);
        Settle();
    };
    const auto on = [](CItem* item) { return Centre(item->GetBounds(false)); };
    const auto door = [](CItem* item) { return *static_cast<CDoorWinProperties*>(item->GetProperties()); };
    const auto light = [](CItem* item) { return *static_cast<CLightSourceProperties*>(item->GetProperties()); };
    const auto stair = [](CItem* item) { return *static_cast<CStairsProperties*>(item->GetProperties()); };

    // the openings: the second given the style Bar, then both the width 40
    const CDoorWinProperties door0 = door(doors[0]);
    SelectTogether({on(doors[1])});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    pick(10405, 4);
    ASSERT_EQ(door(doors[1]).m_doorStyle, DoorWinStyle(4));
    SelectTogether({on(doors[0]), on(doors[1])});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    StepUndoRedo("two openings given one width", [&] { type(10407, "40"); }, "Undo Change Opening");
    doors = OfKind(ITEM_DOOR_WINDOW);
    for (CItem* d : doors)
        EXPECT_EQ(door(d).m_size, 40) << "opening " << d->GetItemID();
    EXPECT_EQ(door(doors[0]).m_doorStyle, door0.m_doorStyle) << "the first opening's style";
    EXPECT_EQ(door(doors[1]).m_doorStyle, DoorWinStyle(4)) << "the second opening's style";
    EXPECT_EQ(door(doors[0]).m_name.GetName(), door0.m_name.GetName());

    // the light sources: the second given the intensity 40, then both the radius 90
    const CLightSourceProperties light0 = light(lights[0]);
    SelectTogether({PointF(600, 460)});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    type(16504, "40");
    ASSERT_NE(light(lights[1]).GetIntensity(), light0.GetIntensity());
    const double intensity1 = light(lights[1]).GetIntensity();
    SelectTogether({PointF(600, 260), PointF(600, 460)});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    StepUndoRedo("two light sources given one radius", [&] { type(16505, "90"); }, "Undo Change Light Source");
    lights = OfKind(ITEM_LIGHT_SOURCE);
    for (CItem* l : lights)
        EXPECT_EQ(light(l).GetSpread(), 90) << "light " << l->GetItemID();
    EXPECT_EQ(light(lights[0]).GetIntensity(), light0.GetIntensity()) << "the first light's intensity";
    EXPECT_EQ(light(lights[1]).GetIntensity(), intensity1) << "the second light's intensity";

    // the stairs: the second given landings, then both the width 70
    const CStairsProperties stair0 = stair(stairs[0]);
    SelectTogether({on(stairs[1])});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    {
        auto* box = dynamic_cast<wxCheckBox*>(panel()->FindWindow(14605));
        ASSERT_NE(box, nullptr);
        user::ClickAt(box, wxPoint(8, box->GetClientSize().y / 2));
        PumpFor(300);
        Settle();
    }
    ASSERT_NE(stair(stairs[1]).m_landing, stair0.m_landing);
    SelectTogether({on(stairs[0]), on(stairs[1])});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u);
    StepUndoRedo("two stairs given one width", [&] { type(14604, "70"); }, "Undo Change Stairs");
    stairs = OfKind(ITEM_STAIRS);
    for (CItem* s : stairs)
        EXPECT_EQ(stair(s).m_size, 70) << "stairs " << s->GetItemID();
    EXPECT_EQ(stair(stairs[0]).m_landing, stair0.m_landing) << "the first stairs' landings";
    EXPECT_NE(stair(stairs[1]).m_landing, stair0.m_landing) << "the second stairs' landings";
}

// The furnished room and a free wall with a door saved in either form, closed and opened again,
// and the dungeon sample the same way: the map shows the same picture and writes the same file.
TEST_F(DungeonWalk, TheMapSavedInEitherFormOpensAgainAsItWasSaved)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    FurnishedRoom();
    if (HasFatalFailure())
        return;
    Use(TOOL_WALL, PEN_LINE);
    ClickPath(PointF(700, 200), PointF(800, 300), PointF(850, 500));
    PlaceOpening(PointF(775, 350));
    ASSERT_EQ(OfKind(ITEM_DOOR_WINDOW).size(), 3u);
    const auto reopen = [this](const wxString& label) {
        view->ForcedDeselectAllItems(true);
        Settle();
        const auto shown = [this](int* width) {
            window->Update();
            Settle();
            window->Update();
            Settle();
            return stale::Pixels(view->GetViewBitmap(), width);
        };
        int width = 0;
        const std::vector<std::uint32_t> before = shown(&width);
        for (const char* form : {"walk.vlt", "walk.vltx"}) {
            SCOPED_TRACE(label + " as " + form);
            const wxString path = m_folder + "/" + form;
            ASSERT_TRUE(doc->DoSaveDocument(path));
            const std::string saved = FileText(path);
            ReopenFrom(path);
            if (HasFatalFailure())
                return;
            const wxString again = m_folder + "/again-" + form;
            ASSERT_TRUE(doc->DoSaveDocument(again));
            EXPECT_TRUE(FileText(again) == saved) << "the map opened again writes another file";
            const std::vector<std::uint32_t> after = shown(&width);
            const stale::Difference d = stale::CompareNear(after, before, width);
            EXPECT_EQ(d.pixels, 0) << "opened again against the map saved: " << d.Text();
            Check("opened again");
        }
    };
    reopen("the walk's map");
    if (HasFatalFailure())
        return;
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Settle();
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    reopen("the dungeon sample");
}

constexpr int kToolsOwnPen = -1;  // (the fixture's kDefaults)

struct Kind {
    const char* name;
    ToolSubType tool;
    ItemType type;
    int pen;                     // the pen, or kDefaults for the tool's own (a shape dragged out)
    // clicked in turn (a closed one ends on its first; no corner lies on its box's, where a press
    // of the transform tool would take the point), or the drag's ends
    std::vector<PointF> points;
};

void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

const Kind kKinds[] = {
    {"Corridor", TOOL_CORRIDOR, ITEM_CORRIDOR, PEN_LINE, {PointF(200, 300), PointF(400, 320), PointF(600, 300)}},
    {"Cave", TOOL_CAVE, ITEM_CAVE, PEN_LINE,
     {PointF(400, 200), PointF(560, 320), PointF(400, 450), PointF(240, 320), PointF(400, 200)}},
    {"Pool", TOOL_POOL, ITEM_POOL, PEN_LINE,
     {PointF(400, 200), PointF(560, 320), PointF(400, 450), PointF(240, 320), PointF(400, 200)}},
    {"Wall", TOOL_WALL, ITEM_WALL, PEN_LINE, {PointF(200, 300), PointF(400, 320), PointF(600, 300)}},
    {"Structure", TOOL_STRUCTURE, ITEM_STRUCTURE, kToolsOwnPen, {PointF(250, 200), PointF(550, 450)}},
    {"Zone", TOOL_ZONE, ITEM_ZONE, PEN_LINE,
     {PointF(400, 200), PointF(560, 320), PointF(400, 450), PointF(240, 320), PointF(400, 200)}},
    {"Path", TOOL_PATH, ITEM_PATH, PEN_LINE, {PointF(200, 300), PointF(400, 320), PointF(600, 300)}},
    {"Stream", TOOL_STREAM, ITEM_STREAM, PEN_LINE, {PointF(200, 300), PointF(400, 320), PointF(600, 300)}},
};

class DungeonKinds : public DungeonWalk, public ::testing::WithParamInterface<Kind>
{
protected:
    void DrawIt(const Kind& k)
    {
        Use(k.tool, k.pen);
        if (k.pen == kToolsOwnPen) {
            Pull(k.points.front(), k.points.back());
            return;
        }
        for (size_t i = 0; i < k.points.size(); ++i) {
            if (i > 0)
                Mouse(wxEVT_MOTION, k.points[i], false);
            Tap(k.points[i]);
        }
        if (!(k.points.size() > 3 && k.points.front().Equals(k.points.back())))
            Finish(k.points.back());
    }
};

// Each kind drawn with its tool on a new map, then moved with the pointer, nudged with the arrow
// keys, scaled by its corner handle, turned by its rotate handle, copied and pasted, deleted: each
// step undone and redone.
TEST_P(DungeonKinds, EachStepShowsAsAFullReRenderAndUndoesAndRedoes)
{
    const Kind& k = GetParam();
    OpenMap();
    if (HasFatalFailure())
        return;
    DrawIt(k);
    ASSERT_EQ(OfKind(k.type).size(), 1u) << k.name << " drawn";
    Check("drawn");
    // a point on the item: the middle of its first stretch for a line, its box's middle otherwise
    // a point on the item: the middle of its first stretch for a line, its box's middle otherwise
    const auto on = [&]() {
        CItem* item = OfKind(k.type).front();
        GraphicsPath* path = item->GetItemPath();
        const INT count = path != nullptr ? path->GetPointCount() : 0;
        if (k.points.size() != 3 || count < 2)
            return Centre(item->GetBounds(false));
        std::vector<PointF> points(static_cast<size_t>(count));
        path->GetPathPoints(points.data(), count);
        return PointF(std::round((points[0].X + points[1].X) / 2), std::round((points[0].Y + points[1].Y) / 2));
    };
    const auto pick = [&]() {
        SelectAt(on());
        ASSERT_TRUE(OfKind(k.type).front()->IsSelected()) << k.name << " picked; selected: " << Picked();
    };
    pick();
    if (HasFatalFailure())
        return;
    const std::string kind = k.name;
    StepUndoRedo("moved with the pointer", [&] {
        const PointF at = on();
        Pull(at, PointF(at.X + 41, at.Y + 27));
    }, "Undo Move " + kind);
    pick();
    if (HasFatalFailure())
        return;
    StepUndoRedo("nudged", [&] { Nudge(WXK_RIGHT, 3); }, "Undo Move " + kind);
    pick();
    if (HasFatalFailure())
        return;
    StepUndoRedo("scaled by the corner handle", [&] {
        CItem* item = OfKind(k.type).front();
        const PointF corner =
            item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 10, corner.Y + 8), PointF(corner.X + 24, corner.Y + 16)});
    }, "Undo Scale " + kind);
    pick();
    if (HasFatalFailure())
        return;
    StepUndoRedo("turned by the rotate handle", [&] { TurnByHandle(OfKind(k.type).front(), 30); },
                 "Undo Rotate " + kind);
    pick();
    if (HasFatalFailure())
        return;
    StepUndoRedo("copied and pasted", [&] {
        Step(wxID_COPY);
        Step(wxID_PASTE);
        EXPECT_EQ(OfKind(k.type).size(), 2u) << "pasted";
    }, "Undo Paste " + kind);
    Step(kUndo);
    pick();
    if (HasFatalFailure())
        return;
    StepUndoRedo("deleted", [&] {
        Step(kDelete);
        EXPECT_TRUE(OfKind(k.type).empty()) << "deleted";
    }, "Undo Delete " + kind);
}

INSTANTIATE_TEST_SUITE_P(DungeonTools, DungeonKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
