// The shape edits on rooms, corridors, buildings and landmasses of a blank map, as a user makes
// them: several items merged, grouped and ungrouped, flipped, aligned; a room and a corridor cut
// with the partition tool; a room's point moved with the points edit tool at 150 %. Each edit is
// undone, redone and undone again, then done again and the map saved in both file forms, closed
// and opened again. After each step the window shows what drawing the whole document again shows,
// an undo gives back the file the map had before the edit and a redo the file after it (the
// items' widths and styles with them), and the reopened map writes the file it was read from and
// shows the picture shown before.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/tglbtn.h>
#include "ScreenStaleSupport.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "properties/dungeon/CorridorProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kFlipAcross = 8035, kAlignLeft = 8040, kAlignTop = 8042, kUnion = 8052,
              kIntersection = 8053, kDifference = 8054, kGroup = 8061, kUngroup = 8062,
              kSetup = 8070, kShowGrid = 8072;
// Map Setup's nine anchor buttons, row by row
constexpr int kFirstAnchorButton = 9010;

class ShapeEdits : public stale::Synthesized
{
protected:
    void OpenMap(double zoom = 1.0) { OpenBlankMap(zoom); }
    // Where two files part, for a message.
    static std::string FirstDifference(const std::string& a, const std::string& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               ", first difference at byte " + std::to_string(i);
    }
    // What the window shows once the shoreline's rings, drawn again on their own thread after a
    // step, are back in it.
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Update();
        Settle();
        SettleShoreline();
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
    void Tool(ToolSubType tool)
    {
        frame->ToolSelection(tool, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
    }
    // Clicks of the select tool, Ctrl held after the first.
    void SelectTogether(const std::vector<PointF>& at)
    {
        Tool(TOOL_SELECT);
        view->ForcedDeselectAllItems(true);
        Settle();
        for (size_t i = 0; i < at.size(); ++i)
            Tap(at[i], i > 0);
    }
    void Room(const RectF& box)
    {
        Use(TOOL_ROOM, kDefaults);
        Pull(PointF(box.X, box.Y), PointF(box.GetRight(), box.GetBottom()));
    }
    // The edit, undone, redone, undone and done again: each step shows as a full re-render, the
    // undos give back the file before the edit and the redos the file after it. Then, with
    // reopen, the map saved in both forms, closed and opened again.
    void RoundTrip(const std::string& name, const std::function<void()>& edit, bool reopen = true)
    {
        SCOPED_TRACE(name);
        const std::string before = Bytes();
        edit();
        if (HasFatalFailure())
            return;
        const std::string made = Bytes();
        ASSERT_TRUE(made != before) << "the edit changed nothing";
        Check("edited");
        Step(kUndo);
        EXPECT_TRUE(Bytes() == before) << "undone: the file is not the one before the edit";
        Check("undone");
        Step(kRedo);
        EXPECT_TRUE(Bytes() == made) << "redone: the file is not the one the edit left";
        Check("redone");
        Step(kUndo);
        EXPECT_TRUE(Bytes() == before) << "undone again: the file is not the one before the edit";
        Check("undone again");
        Step(kRedo);
        EXPECT_TRUE(Bytes() == made) << "redone again";
        Check("redone again");
        if (reopen)
            ExpectReopened(name);
    }
    // Map > Setup... with the amount added to the map's width and height and the anchor pressed.
    void Resize(int by, ResizeDirection anchor)
    {
        CMapProperties resized = doc->DocVarsGetPointer()->m_mapProperties;
        resized.m_size.x += by;
        resized.m_size.y += by;
        DialogScript setup([&](wxDialog* dialog) {
            if (auto* map = dynamic_cast<CNewMapDlg*>(dialog)) {
                map->SetMapProperties(resized);
                // the anchor's button, as a click on it tells the dialog
                wxCommandEvent press(wxEVT_TOGGLEBUTTON, kFirstAnchorButton + int(anchor));
                press.SetInt(1);
                map->ProcessWindowEvent(press);
                EXPECT_EQ(map->GetResizeDirection(), anchor) << "the anchor taken";
            }
            return int(wxID_OK);
        });
        Step(kSetup);
        EXPECT_EQ(view->GetMapSize(), resized.m_size) << "the map resized";
    }
    // The map deselected, saved in both forms, closed and opened again from each: the reopened
    // map writes the file it was read from and shows the picture shown before.
    void ExpectReopened(const std::string& stem)
    {
        view->ForcedDeselectAllItems(true);
        Settle();
        int width = 0;
        const std::vector<std::uint32_t> shown = Shown(&width);
        for (const std::string& name : {stem + ".vlt", stem + ".vltx"}) {
            SCOPED_TRACE(name);
            const wxString path = m_folder + "/" + name;
            const std::string saved = Saved(path);
            ReopenFrom(path);
            if (HasFatalFailure())
                return;
            const std::string again = Saved(m_folder + "/again-" + name);
            EXPECT_TRUE(again == saved) << "the reopened map writes another file: " << FirstDifference(saved, again);
            wxString folder;
            if (again != saved && wxGetEnv("VLT_SHOT_DIR", &folder) && !folder.empty()) {
                wxCopyFile(path, folder + "/saved-" + name);
                wxCopyFile(m_folder + "/again-" + name, folder + "/again-" + name);
            }
            const std::vector<std::uint32_t> reopened = Shown(&width);
            const stale::Difference d = stale::CompareNear(reopened, shown, width);
            EXPECT_EQ(d.pixels, 0) << "reopened against the picture before: " << d.Text();
            if (d.pixels != 0) {
                stale::MaybeSave(shown, width, wxString("reopen-before-") + name);
                stale::MaybeSave(reopened, width, wxString("reopen-after-") + name);
            }
            Check("reopened");
        }
    }
};

struct Edit {
    const char* name;
    std::function<void(ShapeEdits&)> make;  // draws the items and selects what the edit takes
    int command;                            // the menu command, or 0 for act
    std::function<void(ShapeEdits&)> act = {};
    double zoom = 1.0;
};

class ShapeEditCases : public ShapeEdits, public ::testing::WithParamInterface<int>
{
public:
    static const Edit& Get(int i);
    void TwoRooms()
    {
        Room(RectF(200, 150, 200, 200));
        Room(RectF(330, 260, 230, 170));
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u) << "two rooms drawn";
        SelectTogether({PointF(230, 180), PointF(530, 400)});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "both rooms picked";
    }
    void TwoBuildings()
    {
        Use(TOOL_BUILDING, kDefaults);
        Pull(PointF(200, 200), PointF(320, 280));
        Use(TOOL_BUILDING, kDefaults);
        Pull(PointF(450, 330), PointF(600, 420));
        ASSERT_EQ(List(ITEM_BUILDING).size(), 2u) << "two buildings drawn";
        SelectTogether({PointF(260, 240), PointF(525, 375)});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "both buildings picked";
    }
    void Corridor()
    {
        Use(TOOL_CORRIDOR, PEN_LINE);
        Tap(PointF(150, 500));
        Mouse(wxEVT_MOTION, PointF(350, 500), false);
        Tap(PointF(550, 500));
        Mouse(wxEVT_MOTION, PointF(600, 600), false);
        Tap(PointF(650, 700));
        Finish(PointF(650, 700));
        ASSERT_EQ(List(ITEM_CORRIDOR).size(), 1u) << "the corridor drawn";
    }
    // A landmass of the four corners, clicked with the line pen and closed on the first.
    void Landmass(const RectF& box)
    {
        const size_t had = doc->DocVarsGetPointer()->m_landmasses.size();
        Use(TOOL_LANDMASS, PEN_LINE);
        const PointF corners[] = {PointF(box.X, box.Y), PointF(box.GetRight(), box.Y),
                                  PointF(box.GetRight(), box.GetBottom()), PointF(box.X, box.GetBottom())};
        for (const PointF& p : corners) {
            Mouse(wxEVT_MOTION, p, false);
            Tap(p);
        }
        Mouse(wxEVT_MOTION, corners[0], false);
        Tap(corners[0]);
        Settle(300);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), had + 1) << "the landmass drawn";
    }
    // The points edit tool with the action, the room picked by a click on its floor.
    void PointsOf(PointF floor, PointEditAction action)
    {
        Tool(TOOL_POINTS_EDIT);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(floor);
        ASSERT_FALSE(view->GetVectorSelectedIDs().empty()) << "picked for its points";
        view->GetAppData()->m_pointEditSettings.NodeAction = action;
    }
    // A corridor of two clicks with Merge on: drawn onto another it joins it.
    void JoinedCorridor(PointF from, PointF to)
    {
        CToolSettings* settings = Use(TOOL_CORRIDOR, PEN_LINE);
        settings->Merge = true;
        Tap(from);
        Mouse(wxEVT_MOTION, PointF((from.X + to.X) / 2, (from.Y + to.Y) / 2), false);
        Tap(to);
        Finish(to);
    }
    // The first corridor picked and made wider in its panel.
    void Widened()
    {
        SelectTogether({PointF(200, 400)});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u) << "the corridor picked";
        CItem* corridor = List(ITEM_CORRIDOR).front();
        std::unique_ptr<CItemProperties> record(corridor->GetProperties()->Clone());
        auto& wider = static_cast<CCorridorProperties&>(*record);
        wider.m_size += 12;
        wider.m_flags |= CCorridorProperties::FLAG_SIZE;
        Send(*record);
    }
    // Presses of the partition tool with the line pen.
    void Cut(const std::vector<PointF>& presses)
    {
        Tool(TOOL_PARTITION);
        frame->m_partitionToolSettings.PenType = PEN_LINE;
        frame->m_partitionToolSettings.Following = false;
        for (const PointF& p : presses)
            Tap(p);
    }
};

const Edit& ShapeEditCases::Get(int i)
{
    static const Edit edits[] = {
        {"RoomsUnion", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kUnion},
        {"RoomsIntersection", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kIntersection},
        {"RoomsDifference", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kDifference},
        {"RoomsGrouped", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kGroup},
        {"RoomsFlipped", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kFlipAcross},
        {"RoomsAligned", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoRooms(); }, kAlignLeft},
        {"BuildingsAligned", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoBuildings(); }, kAlignTop},
        {"BuildingsFlipped", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoBuildings(); }, kFlipAcross},
        {"BuildingsGrouped", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).TwoBuildings(); }, kGroup},
        {"RoomsWithDoorsUnion",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Room(RectF(200, 150, 200, 200));
             c.Room(RectF(330, 260, 230, 170));
             for (const PointF at : {PointF(260, 150), PointF(560, 330)}) {
                 c.Use(TOOL_DOOR_WINDOW, kDefaults);
                 c.Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
                 c.Tap(at);
             }
             c.SelectTogether({PointF(230, 180), PointF(530, 400)});
             ASSERT_EQ(c.view->GetVectorSelectedIDs().size(), 2u) << "both rooms picked";
         },
         kUnion},
        {"CorridorsCrossingWidened",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.JoinedCorridor(PointF(150, 400), PointF(650, 400));
             c.JoinedCorridor(PointF(400, 200), PointF(400, 600));
         },
         0, [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Widened(); }},
        {"CorridorsTeeWidened",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.JoinedCorridor(PointF(150, 400), PointF(650, 400));
             c.JoinedCorridor(PointF(400, 200), PointF(400, 400));
         },
         0, [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Widened(); }},
        {"CorridorsCrossingCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.JoinedCorridor(PointF(150, 400), PointF(650, 400));
             c.JoinedCorridor(PointF(400, 200), PointF(400, 600));
         },
         0, [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Cut({PointF(250, 400)}); }},
        {"RoomsUngrouped",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.TwoRooms();
             c.Step(kGroup);
         },
         kUngroup},
        {"LandmassesUnion",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Landmass(RectF(150, 150, 300, 250));
             c.Landmass(RectF(350, 300, 300, 250));
             c.SelectTogether({PointF(200, 200), PointF(600, 500)});
             ASSERT_EQ(c.view->GetVectorSelectedIDs().size(), 2u) << "both landmasses picked";
         },
         kUnion},
        {"LandmassCut", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Landmass(RectF(150, 150, 400, 300)); }, 0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             const size_t had = c.doc->DocVarsGetPointer()->m_landmasses.size();
             c.Cut({PointF(300, 150), PointF(320, 300), PointF(340, 450)});
             EXPECT_EQ(c.doc->DocVarsGetPointer()->m_landmasses.size(), had + 1) << "the landmass cut in two";
         }},
        {"RoomPointMovedAt150", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Room(RectF(200, 150, 300, 200)); },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.PointsOf(PointF(350, 250), POINT_ACTION_MOVE_NODE);
             c.DragThrough({PointF(500, 350), PointF(510, 356), PointF(527, 371)});
         },
         1.5},
        {"RoomPointAddedAt150", [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Room(RectF(200, 150, 300, 200)); },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.PointsOf(PointF(350, 250), POINT_ACTION_ADD_NODE);
             c.Tap(PointF(350, 150));
         },
         1.5},
        {"RoomPointDeletedAt150",
         [](ShapeEdits& s) { static_cast<ShapeEditCases&>(s).Room(RectF(200, 150, 300, 200)); },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.PointsOf(PointF(350, 250), POINT_ACTION_DELETE_NODE);
             c.Tap(PointF(500, 350));
         },
         1.5},
        {"BuildingsUngrouped",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.TwoBuildings();
             c.Step(kGroup);
         },
         kUngroup},
        {"RoomCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Room(RectF(200, 150, 300, 200));
         },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Cut({PointF(300, 150), PointF(320, 250), PointF(340, 350)});
             EXPECT_EQ(c.List(ITEM_CLOSED_AREA).size(), 2u) << "the room cut in two";
         }},
        {"FurnishedRoomCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Room(RectF(200, 150, 400, 250));
             // a door on the top wall and stairs in the left half, a window on the right wall
             for (const PointF at : {PointF(260, 150), PointF(600, 300)}) {
                 c.Use(TOOL_DOOR_WINDOW, kDefaults);
                 c.Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
                 c.Tap(at);
             }
             c.Use(TOOL_STAIRS, PEN_LINE);
             c.ClickPath(PointF(240, 260), PointF(270, 260), PointF(300, 260));
         },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Cut({PointF(275, 150), PointF(285, 275), PointF(295, 400)});
             EXPECT_EQ(c.List(ITEM_CLOSED_AREA).size(), 2u) << "the room cut in two";
         }},
        {"CorridorWithDoorCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Corridor();
             if (c.HasFatalFailure())
                 return;
             // a door on the top wall of the first stretch, across the point of the cut
             CItem* corridor = c.List(ITEM_CORRIDOR).front();
             const float half = float(static_cast<CCorridorProperties*>(corridor->GetProperties())->m_size) / 2;
             const PointF at(340, 500 - half);
             c.Use(TOOL_DOOR_WINDOW, kDefaults);
             c.Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
             c.Tap(at);
             auto* doors = dynamic_cast<CParentItem*>(corridor)->GetItemArrayForItem(ITEM_DOOR_WINDOW);
             ASSERT_TRUE(doors != nullptr && doors->size() == 1u) << "the door is on the corridor's wall";
         },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Cut({PointF(350, 500)});
             EXPECT_EQ(c.List(ITEM_CORRIDOR).size(), 2u) << "the corridor cut in two";
         }},
        {"WallWithDoorCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Use(TOOL_WALL, PEN_LINE);
             c.ClickPath(PointF(250, 400), PointF(450, 400), PointF(650, 400));
             ASSERT_EQ(c.List(ITEM_WALL).size(), 1u) << "the wall drawn";
             c.Use(TOOL_DOOR_WINDOW, kDefaults);
             c.Mouse(wxEVT_MOTION, PointF(431, 401), false);
             c.Tap(PointF(430, 400));
             auto* doors = dynamic_cast<CParentItem*>(c.List(ITEM_WALL).front())->GetItemArrayForItem(ITEM_DOOR_WINDOW);
             ASSERT_TRUE(doors != nullptr && doors->size() == 1u) << "the door is on the wall";
         },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Cut({PointF(450, 400)});
             EXPECT_EQ(c.List(ITEM_WALL).size(), 2u) << "the wall cut in two";
         }},
        {"CorridorCut",
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Corridor();
         },
         0,
         [](ShapeEdits& s) {
             auto& c = static_cast<ShapeEditCases&>(s);
             c.Cut({PointF(350, 500)});
             EXPECT_EQ(c.List(ITEM_CORRIDOR).size(), 2u) << "the corridor cut in two";
         }},
    };
    return edits[i];
}

TEST_P(ShapeEditCases, UndoneRedoneAndReopenedTheMapIsAsEachStepLeftIt)
{
    const Edit& edit = Get(GetParam());
    OpenMap(edit.zoom);
    if (HasFatalFailure())
        return;
    edit.make(*this);
    if (HasFatalFailure())
        return;
    RoundTrip(edit.name, [&] {
        if (edit.command != 0)
            Step(edit.command);
        else
            edit.act(*this);
    });
}

INSTANTIATE_TEST_SUITE_P(Edits, ShapeEditCases, ::testing::Range(0, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(ShapeEditCases::Get(info.param).name);
                         });

// The shipped samples: rooms, corridors, buildings, plots, the city wall and a road picked with
// the pointer and edited as above.
struct SampleEdit {
    const char* name;
    const char* file;
    std::vector<PointF> picks;    // clicks of the select tool, Ctrl held after the first
    size_t picked;                // how many items they pick
    int command;                  // the menu command, or 0 for the cut
    std::vector<PointF> cut = {}; // presses of the partition tool
    ItemType kind = ITEM_NONE;    // the kind that the cut makes one more of
    double zoom = 1.0;
    int resize = 0;               // with kSetup: what Map > Setup... adds to the map's width and height
    ResizeDirection anchor = RESIZE_CENTER;  // with kSetup: the anchor button pressed in it
};

const char* const kDungeon = "Dungeon - The Drowned Crypt.vltx";
const char* const kCity = "City - Harrowford.vltx";
const char* const kOverland = "Overland - The Saltmere Isle.vltx";

const std::vector<SampleEdit>& SampleEdits()
{
    // floors of the guard hall, the ossuary, the chapel and the crypt, away from their fixtures
    const PointF hall(400, 360), ossuary(400, 760), chapel(650, 400), crypt(960, 780);
    // the first two houses of the top row, two of the bottom row
    const PointF house1(380, 240), house2(490, 240), house3(375, 790), house4(495, 790);
    static const std::vector<SampleEdit> edits = {
        {"DungeonRoomsUnion", kDungeon, {hall, ossuary}, 2, kUnion},
        {"DungeonRoomsAligned", kDungeon, {hall, ossuary, crypt}, 3, kAlignLeft},
        {"DungeonRoomsFlipped", kDungeon, {hall, chapel}, 2, kFlipAcross},
        {"DungeonRoomsGrouped", kDungeon, {hall, ossuary, chapel}, 3, kGroup},
        {"DungeonRoomCut", kDungeon, {}, 0, 0, {PointF(350, 140), PointF(352, 260), PointF(354, 380)},
         ITEM_CLOSED_AREA},
        {"DungeonRoomCutAt150", kDungeon, {}, 0, 0, {PointF(300, 560), PointF(330, 660), PointF(360, 780)},
         ITEM_CLOSED_AREA, 1.5},
        {"DungeonCorridorCut", kDungeon, {}, 0, 0, {PointF(270, 420)}, ITEM_CORRIDOR},
        {"CityBuildingsAligned", kCity, {house1, house2, house3}, 3, kAlignLeft},
        {"CityBuildingsFlipped", kCity, {house1, house2}, 2, kFlipAcross},
        {"CityBuildingsGrouped", kCity, {house1, house2, house4}, 3, kGroup},
        {"CityRoadCut", kCity, {}, 0, 0, {PointF(400, 320)}, ITEM_ROAD},
        {"CityPathLabelFlipped", kCity, {PointF(1010, 486)}, 1, kFlipAcross},
        {"CityPathLabelAndHouseAligned", kCity, {PointF(1010, 486), house1}, 2, kAlignTop},
        {"DungeonCroppedBySetup", kDungeon, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -160},
        {"CityCroppedBySetup", kCity, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -120},
        {"DungeonEnlargedBySetup", kDungeon, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 120},
        {"CityEnlargedBySetup", kCity, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 120},
        {"CityPlotCut", kCity, {}, 0, 0, {PointF(1100, 640), PointF(1110, 700), PointF(1120, 760)}, ITEM_PLOT},
        {"CityWallCut", kCity, {}, 0, 0, {PointF(600, 150)}, ITEM_CITY_WALL},
        // by odd amounts from each anchor: the items near the left and top edges cross them
        {"OverlandEnlargedBy121FromTopLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_TOP_LEFT},
        {"OverlandCroppedBy57FromTopLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_TOP_LEFT},
        {"OverlandEnlargedBy121FromTop", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_TOP_MIDDLE},
        {"OverlandCroppedBy57FromTop", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_TOP_MIDDLE},
        {"OverlandEnlargedBy121FromTopRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_TOP_RIGHT},
        {"OverlandCroppedBy57FromTopRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_TOP_RIGHT},
        {"OverlandEnlargedBy121FromLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_MIDDLE_LEFT},
        {"OverlandCroppedBy57FromLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_MIDDLE_LEFT},
        {"OverlandEnlargedBy121", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121},
        {"OverlandCroppedBy57", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57},
        {"OverlandEnlargedBy57", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 57},
        {"OverlandCroppedBy121", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -121},
        {"OverlandEnlargedBy121FromRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_MIDDLE_RIGHT},
        {"OverlandCroppedBy57FromRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_MIDDLE_RIGHT},
        {"OverlandEnlargedBy121FromBottomLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_BOTTOM_LEFT},
        {"OverlandCroppedBy57FromBottomLeft", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_BOTTOM_LEFT},
        {"OverlandEnlargedBy121FromBottom", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121, RESIZE_BOTTOM_MIDDLE},
        {"OverlandCroppedBy57FromBottom", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_BOTTOM_MIDDLE},
        {"OverlandEnlargedBy121FromBottomRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 121,
         RESIZE_BOTTOM_RIGHT},
        {"OverlandCroppedBy57FromBottomRight", kOverland, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -57, RESIZE_BOTTOM_RIGHT},
        {"CityEnlargedBy57FromBottomRight", kCity, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 57, RESIZE_BOTTOM_RIGHT},
        {"CityCroppedBy121", kCity, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -121},
        {"DungeonEnlargedBy57FromBottomRight", kDungeon, {}, 0, kSetup, {}, ITEM_NONE, 1.0, 57, RESIZE_BOTTOM_RIGHT},
        {"DungeonCroppedBy121", kDungeon, {}, 0, kSetup, {}, ITEM_NONE, 1.0, -121},
    };
    return edits;
}

class SampleEditCases : public ShapeEditCases
{
protected:
    size_t CountOf(ItemType kind)
    {
        std::vector<CItem*> all = AllItems();
        size_t n = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            n += all[i]->GetItemType() == kind ? 1 : 0;
            all[i]->GetAllChildrenVector(&all);
        }
        return n;
    }
};

TEST_P(SampleEditCases, UndoneRedoneAndReopenedTheSampleIsAsEachStepLeftIt)
{
    const SampleEdit& edit = SampleEdits()[size_t(GetParam())];
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    BecomeMainFrame(frame);
    PumpFor(100);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + edit.file);
    if (HasFatalFailure())
        return;
    view->ZoomTo(PointF(0, 0), edit.zoom);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    if (!edit.picks.empty()) {
        SelectTogether(edit.picks);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), edit.picked) << "the items picked";
    }
    const size_t had = edit.kind == ITEM_NONE ? 0 : CountOf(edit.kind);
    RoundTrip(edit.name, [&] {
        if (edit.command == kSetup) {
            Resize(edit.resize, edit.anchor);
            return;
        }
        if (edit.command != 0) {
            Step(edit.command);
            return;
        }
        Cut(edit.cut);
        EXPECT_EQ(CountOf(edit.kind), had + 1) << "the item cut in two";
    });
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleEditCases, ::testing::Range(0, int(SampleEdits().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(SampleEdits()[size_t(info.param)].name);
                         });

// One item of each kind that keeps a picture in a box, drawn on a blank map near its top left
// corner; moved with the pointer so that its box's corner crosses the map's left and top edges,
// then taken back and forth across them by Map > Setup... from several anchors, each by odd
// amounts. Each step undone, redone and undone again shows what drawing the whole map again shows.
struct EdgeKind {
    const char* name;
    ToolSubType tool;
    ItemType kind;
    // Closed: the first corner clicked again; ClosedFinished: then a right click on it
    enum Shape { Open, Closed, ClosedFinished, Pulled, Clicked, Typed } shape;
};

const EdgeKind kEdgeKinds[] = {
    {"Road", TOOL_ROAD, ITEM_ROAD, EdgeKind::Open},
    {"Railroad", TOOL_RAILROAD, ITEM_RAILROAD, EdgeKind::Open},
    {"SeaRoute", TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, EdgeKind::Open},
    {"Boundary", TOOL_BOUNDARY, ITEM_BOUNDARY, EdgeKind::ClosedFinished},
    {"River", TOOL_RIVER, ITEM_RIVER, EdgeKind::Open},
    {"Region", TOOL_REGION, ITEM_REGION, EdgeKind::Closed},
    {"Contour", TOOL_CONTOUR, ITEM_CONTOUR_REGION, EdgeKind::Closed},
    {"Lake", TOOL_LAKE, ITEM_WATER, EdgeKind::Closed},
    {"Plot", TOOL_PLOT, ITEM_PLOT, EdgeKind::Closed},
    {"Building", TOOL_BUILDING, ITEM_BUILDING, EdgeKind::Pulled},
    {"Feature", TOOL_FEATURE, ITEM_FEATURE, EdgeKind::Clicked},
    {"Label", TOOL_LABEL, ITEM_LABEL, EdgeKind::Typed},
};

class EdgeItemCases : public SampleEditCases
{
protected:
    // The item drawn; where a click takes it.
    PointF Draw(const EdgeKind& kind)
    {
        switch (kind.shape) {
        case EdgeKind::Open:
            Use(kind.tool, PEN_LINE);
            ClickPath(PointF(40, 36), PointF(110, 42), PointF(180, 48));
            return PointF(110, 42);
        case EdgeKind::Closed:
        case EdgeKind::ClosedFinished: {
            Use(kind.tool, PEN_LINE);
            const PointF corners[] = {PointF(30, 30), PointF(170, 30), PointF(170, 120), PointF(30, 120)};
            for (const PointF& p : corners) {
                Mouse(wxEVT_MOTION, p, false);
                Tap(p);
            }
            Mouse(wxEVT_MOTION, corners[0], false);
            Tap(corners[0]);
            Settle(300);
            if (kind.shape != EdgeKind::ClosedFinished)
                return PointF(100, 75);
            // (a boundary is its line: taken by a click on it)
            Finish(corners[0]);
            return PointF(100, 30);
        }
        case EdgeKind::Pulled:
            Use(kind.tool, kDefaults);
            Pull(PointF(30, 30), PointF(150, 110));
            return PointF(90, 70);
        case EdgeKind::Clicked: {
            // the library holds the folder of the artwork a new map's feature record names
            CTileImageList* library = frame->GetFeatureImageList();
            if (library->GetCount() == 0)
                library->AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Features/Zovud Uzudazo Dediz/Other Symbols");
            Use(kind.tool, kDefaults);
            GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_SINGLE;
            Mouse(wxEVT_MOTION, PointF(59, 54), false);
            Tap(PointF(60, 55));
            return PointF(60, 55);
        }
        case EdgeKind::Typed: {
            // typed at a click, finished by a click on the empty map; taken in its middle
            Use(kind.tool, kDefaults);
            Tap(PointF(60, 40));
            window->SetFocus();
            wxUIActionSimulator().Text("Harbour");
            PumpFor(150);
            Tap(PointF(700, 560));
            const std::vector<CItem*>& labels = List(ITEM_LABEL);
            if (labels.empty())
                return PointF();
            const RectF b = labels.back()->GetBounds(false);
            return PointF(std::round(b.X + b.Width / 2), std::round(b.Y + b.Height / 2));
        }
        }
        return PointF();
    }
};

TEST_P(EdgeItemCases, TakenAcrossTheMapsEdgesTheItemShowsAsAFullReRender)
{
    const EdgeKind& kind = kEdgeKinds[GetParam()];
    OpenMap();
    if (HasFatalFailure())
        return;
    // the grid shown (an undo of a resize shows every grid, whatever the map's step held)
    Step(kShowGrid);
    const PointF at = Draw(kind);
    ASSERT_EQ(CountOf(kind.kind), 1u) << "the item drawn";
    Check("drawn");
    RoundTrip(std::string(kind.name) + "MovedAcross", [&] {
        Tool(TOOL_TRANSFORM);
        view->ForcedDeselectAllItems(true);
        Tap(at);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u) << "the item picked";
        Pull(at, PointF(at.X - 45, at.Y - 41));
    }, false);
    struct Resized {
        const char* name;
        int by;
        ResizeDirection anchor;
    };
    // the item's box from (-13, -11) or so: each step takes it across both edges or one
    const Resized resizes[] = {{"EnlargedBy121FromBottomRight", 121, RESIZE_BOTTOM_RIGHT},
                               {"CroppedBy121FromBottomRight", -121, RESIZE_BOTTOM_RIGHT},
                               {"EnlargedBy57", 57, RESIZE_CENTER},
                               {"CroppedBy57FromTop", -57, RESIZE_TOP_MIDDLE},
                               {"EnlargedBy121FromLeft", 121, RESIZE_MIDDLE_LEFT},
                               {"CroppedBy57FromLeft", -57, RESIZE_MIDDLE_LEFT}};
    for (const Resized& r : resizes) {
        if (HasFatalFailure())
            return;
        // (the map saved and opened again after the last)
        RoundTrip(std::string(kind.name) + r.name, [&] { Resize(r.by, r.anchor); }, &r == std::end(resizes) - 1);
        EXPECT_EQ(CountOf(kind.kind), 1u) << "the item kept";
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeItems, EdgeItemCases, ::testing::Range(0, int(std::size(kEdgeKinds))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kEdgeKinds[info.param].name);
                         });

} // namespace
