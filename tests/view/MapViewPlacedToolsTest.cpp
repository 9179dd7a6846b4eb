// The stamped and point-placed creation tools driven as a user drives them, on the map window of
// a shown frame (under Xvfb, through the toolkit's simulator): doors refused over bare ground
// and placed on a room's wall, wind roses going straight into the base landmass, spiral stairs
// finished by their fourth point, and the fixed-size stamp that previews the look of the item it
// would merge with, or the item it would add to.
#include "ViewTestSupport.h"
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>
#include "frame/EventRecord.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// The layers entries the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        if (auto one = TakeEventRecord<CLayersItem>(event))
            entries.push_back(one->Get());
        else
            FreeEventRecord(event);
        return true;
    }
    std::vector<CLayersItem> entries;
};

// Answers every message box with OK and keeps its text and caption.
class MessageAnswer : public wxModalDialogHook
{
public:
    MessageAnswer() { Register(); }
    ~MessageAnswer() override { Unregister(); }
    std::vector<wxString> messages, captions;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetTitle());
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct PlacedTools : MapViewFixture {
    void SetUp() override
    {
        previousAssert = wxSetAssertHandler(&FailOnAssert);
        mapSize = wxSize(1000, 800);
        Open();  // the window shows the map's top-left 480 x 360
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;  // map point = window point
    }
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
        wxSetAssertHandler(previousAssert);
    }
    void Baseline()
    {
        doc->CreateDocVarsBaseline(50);
        Pump(30);
        events.entries.clear();
        events.types.clear();
    }
    void Redraw()
    {
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(30);
    }
    void MoveTo(wxPoint at)
    {
        wxUIActionSimulator sim;
        frame->Raise();
        sim.MouseMove(window->ClientToScreen(at));
        Pump(60);
    }
    void ClickAt(wxPoint at)
    {
        MoveTo(at);
        wxUIActionSimulator sim;
        sim.MouseClick();
        Pump(100);
    }
    int UndoSteps()
    {
        int steps = 0;
        while (doc->GetUpdateMgr()->CanUndo() && steps < 100) {
            doc->DocVarsUndo();
            ++steps;
        }
        return steps;
    }
    CursorType Cursor() { return view->GetAppData()->m_nCursorType; }
    ActionHintType Hint() { return view->GetActionHint().GetHintType(); }

    LayersEvents events;
    wxAssertHandler_t previousAssert = nullptr;
};

} // namespace

TEST_F(PlacedTools, ADoorIsRefusedOverBareGroundAndPlacedOnARoomsWall)
{
    auto* room = static_cast<CParentItem*>(AddChild(ITEM_CLOSED_AREA, RectF(60, 60, 200, 150)));
    Redraw();
    view->SetTool(TOOL_DOOR_WINDOW, TOOL_TYPE_CREATE, false, false, false);
    auto* door = dynamic_cast<CDoorWinItem*>(view->GetToolItemOf(TOOL_DOOR_WINDOW));
    ASSERT_NE(door, nullptr);
    Baseline();
    MessageAnswer answers;

    // bare ground: the no-entry cursor, and a click adds nothing but the message
    MoveTo(wxPoint(400, 300));
    EXPECT_EQ(Cursor(), CursorType(19));
    EXPECT_EQ(door->GetParentItem(), nullptr);
    ClickAt(wxPoint(400, 300));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "This item can only be placed on a wall.");
    EXPECT_EQ(answers.captions[0], "Veltrana");
    EXPECT_TRUE(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->empty());
    EXPECT_TRUE(base->lists[ITEM_DOOR_WINDOW].empty());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(door->GetStartingPoint().X, -1.0f) << "the temporary door is reset";
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 1) << "the tool is announced again";
    EXPECT_EQ(view->GetAppData()->m_nToolSubType, TOOL_DOOR_WINDOW);

    // inside the room, away from its wall, there is still no wall
    MoveTo(wxPoint(160, 135));
    EXPECT_EQ(Cursor(), CursorType(19));
    EXPECT_EQ(door->GetParentItem(), nullptr);

    // the room's top wall: the normal cursor, the room as parent, and the click places the door
    MoveTo(wxPoint(160, 61));
    EXPECT_EQ(Cursor(), CursorType(0));
    EXPECT_EQ(door->GetParentItem(), static_cast<CItem*>(room));
    ClickAt(wxPoint(160, 61));
    EXPECT_EQ(answers.messages.size(), 1u) << "no refusal on a wall";
    EXPECT_EQ(room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->size(), 1u);
    EXPECT_TRUE(base->lists[ITEM_DOOR_WINDOW].empty());
    EXPECT_EQ(door->GetParentItem(), nullptr) << "the temporary door starts afresh";
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 2);
}

TEST_F(PlacedTools, AWallTowerGoesOnACityWallAndNowhereElse)
{
    auto* wall = static_cast<CParentItem*>(AddChild(ITEM_CITY_WALL, RectF(60, 60, 200, 200)));
    Redraw();
    view->SetTool(TOOL_WALL_TOWER, TOOL_TYPE_CREATE, false, false, false);
    auto* tower = dynamic_cast<CWallTowerItem*>(view->GetToolItemOf(TOOL_WALL_TOWER));
    ASSERT_NE(tower, nullptr);
    Baseline();
    MessageAnswer answers;

    ClickAt(wxPoint(300, 100));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "This item can only be placed on a city wall item.");
    EXPECT_TRUE(wall->GetItemArrayForItem(ITEM_WALL_TOWER)->empty());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());

    MoveTo(wxPoint(160, 160));  // on the wall's line
    EXPECT_EQ(Cursor(), CursorType(0));
    EXPECT_EQ(tower->GetParentItem(), static_cast<CItem*>(wall));
    MoveTo(wxPoint(200, 100));
    EXPECT_EQ(Cursor(), CursorType(19));
    EXPECT_EQ(tower->GetParentItem(), nullptr);
    ClickAt(wxPoint(160, 160));
    EXPECT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(wall->GetItemArrayForItem(ITEM_WALL_TOWER)->size(), 1u);
}

TEST_F(PlacedTools, EachWindroseClickAddsOneWindroseOneStepAndOneEntry)
{
    view->SetTool(TOOL_WINDROSE, TOOL_TYPE_CREATE, false, false, false);
    Baseline();
    const std::vector<wxPoint> clicks{wxPoint(150, 100), wxPoint(350, 250)};
    for (size_t n = 0; n < clicks.size(); ++n) {
        ClickAt(clicks[n]);
        ASSERT_EQ(base->lists[ITEM_WINDROSE].size(), n + 1);
        EXPECT_EQ(events.entries.size(), n + 1);
        EXPECT_EQ(doc->GetUndoString(), "Undo Add Windrose");
    }
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_WINDROSE), 2);
    for (size_t n = 0; n < clicks.size(); ++n) {
        auto* rose = dynamic_cast<CWindroseItem*>(base->lists[ITEM_WINDROSE][n]);
        ASSERT_NE(rose, nullptr);
        const PointF centre = rose->FindCentroid(nullptr);
        EXPECT_NEAR(centre.X, clicks[n].x, 1.0);
        EXPECT_NEAR(centre.Y, clicks[n].y, 1.0);
        // the rose knows the map it stands on (its lines reach the map's edge)
        EXPECT_EQ(rose->mapProperties.m_size, mapSize);
        const CLayersItem& entry = events.entries[n];
        EXPECT_EQ(entry.GetItemType(), ITEM_WINDROSE);
        EXPECT_EQ(entry.GetLandmassPosition(), 0);
        EXPECT_EQ(entry.GetParentPosition(), -1);
        EXPECT_EQ(entry.GetItemName(), rose->GetProperties()->m_name.GetName());
    }
    // on the window: each rose's horizontal line runs out to the map's edge through its centre
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage image = WindowPixels();
    for (const wxPoint& at : {wxPoint(20, 100), wxPoint(460, 250)})
        EXPECT_TRUE(Near(image, at.x, at.y, 0x000000, 80)) << Describe(image, at.x, at.y);
    EXPECT_FALSE(Near(image, 20, 175, 0x000000, 80)) << Describe(image, 20, 175);
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_TRUE(base->lists[ITEM_WINDROSE].empty());
}

TEST_F(PlacedTools, SpiralStairsAreFinishedByTheirFourthPoint)
{
    GetViewHost().tools.stairs.StairKind = STAIR_TYPE_SPIRAL;
    view->SetTool(TOOL_STAIRS, TOOL_TYPE_CREATE, false, false, false);
    auto* stairs = dynamic_cast<CStairsItem*>(view->GetToolItemOf(TOOL_STAIRS));
    ASSERT_NE(stairs, nullptr);
    Baseline();
    // the centre by the press, the radius by the release of a drag
    MoveTo(wxPoint(200, 150));
    wxUIActionSimulator sim;
    sim.MouseDown();
    Pump(60);
    EXPECT_EQ(stairs->GetSpiralState(), 1);
    sim.MouseMove(window->ClientToScreen(wxPoint(260, 180)));
    Pump(60);
    sim.MouseUp();
    Pump(60);
    EXPECT_EQ(stairs->GetSpiralState(), 2);
    // the start angle
    ClickAt(wxPoint(200, 80));
    EXPECT_EQ(stairs->GetSpiralState(), 3);
    EXPECT_TRUE(base->lists[ITEM_STAIRS].empty()) << "three points make no stairs";
    // the sweep: the stairs are made and the tool starts afresh
    ClickAt(wxPoint(130, 150));
    EXPECT_EQ(base->lists[ITEM_STAIRS].size(), 1u);
    EXPECT_EQ(stairs->GetSpiralState(), 0);
    EXPECT_EQ(view->GetAppData()->m_nToolSubType, TOOL_STAIRS);
    // and the next stairs begin with the next click (centre and radius at once)
    ClickAt(wxPoint(300, 150));
    EXPECT_EQ(stairs->GetSpiralState(), 2);
    EXPECT_EQ(base->lists[ITEM_STAIRS].size(), 1u);
}

// Merge on, over a road on an island: the stamp shows that road's colour but keeps its own width;
// off it, the panel's record comes back.
TEST_F(PlacedTools, FixedSizeStampPreviewsTheLookOfTheItemItWouldMergeWithNotItsSize)
{
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(250, 100, 200, 200));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    auto* road = dynamic_cast<CRoadItem*>(landtest::MakeChild(ITEM_ROAD, RectF(270, 120, 160, 160)));
    ASSERT_NE(road, nullptr);
    road->AssignRenderBitmap(doc->NewBitmapHolder());
    road->properties.m_size = 8;
    road->properties.m_fill.Set(true, 100, Color(255, 10, 120, 30), OUTLINE_STYLE_SOLID);
    island->lists[ITEM_ROAD].push_back(road);
    Redraw();

    CRoadToolSettings& settings = GetViewHost().tools.road;
    settings.PenType = PEN_SHAPE;
    settings.FixedSize = true;
    settings.Merge = true;
    view->SetTool(TOOL_ROAD, TOOL_TYPE_CREATE, false, false, false);
    auto* stamp = dynamic_cast<CRoadItem*>(view->GetToolItemOf(TOOL_ROAD));
    ASSERT_NE(stamp, nullptr);
    CRoadProperties& panel = doc->m_defaultRecords.m_road;
    panel.m_size = 30;
    panel.m_fill.Set(true, 100, Color(255, 200, 200, 200), OUTLINE_STYLE_SOLID);
    stamp->SetProperties(&panel);
    ASSERT_EQ(stamp->properties.m_size, 30);

    MoveTo(wxPoint(350, 200));  // on the road's diagonal
    EXPECT_EQ(Hint(), ActionHintType(10));
    EXPECT_EQ(stamp->properties.m_fill.GetColor().GetValue(), Color(255, 10, 120, 30).GetValue());
    EXPECT_EQ(stamp->properties.m_size, 30) << "the road's width is not taken";
    EXPECT_FLOAT_EQ(stamp->GetPreviewPoint().X, 350.0f);
    EXPECT_EQ(Cursor(), CursorType(0));

    MoveTo(wxPoint(420, 130));  // on the island, off the road
    EXPECT_EQ(stamp->properties.m_fill.GetColor().GetValue(), Color(255, 200, 200, 200).GetValue());
    EXPECT_EQ(stamp->properties.m_size, 30);
}

// Add mode: over a room the stamp offers to add to it; over ground with no room it is refused.
TEST_F(PlacedTools, FixedSizeRoomInAddModeHintsAddOverARoomAndRefusesElsewhere)
{
    AddChild(ITEM_CLOSED_AREA, RectF(60, 60, 200, 150));
    Redraw();
    CToolSettings& settings = GetViewHost().tools.room;
    settings.PenType = PEN_SHAPE;
    settings.FixedSize = true;
    settings.DrawMode = 1;
    view->SetTool(TOOL_ROOM, TOOL_TYPE_CREATE, false, false, false);
    MoveTo(wxPoint(160, 135));
    EXPECT_EQ(Hint(), ActionHintType(15));
    MoveTo(wxPoint(400, 300));
    EXPECT_EQ(Hint(), ACTION_HINT_REFUSED);
    settings.DrawMode = 2;
    MoveTo(wxPoint(170, 140));
    EXPECT_EQ(Hint(), ActionHintType(18));
}
