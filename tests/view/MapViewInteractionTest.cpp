// The map view's interaction core driven as a user drives it: coordinates, selection queries,
// tool switching, the mouse dispatch with panning, the status line and the window glue. A shown
// frame under Xvfb with one 1,000 x 800 map (base landmass, an island, a region and a river),
// real pointer and key input through the toolkit's simulator, exact sequences as made-up mouse
// events, and a toolkit assert that fails the test.
#include "ViewTestSupport.h"
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "app/AppMessages.h"
#include "archive/AppServices.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/landmass/NestedParentStandIn.h"
#include "items/overland/RiverItem.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Records what the view sends and posts to the main frame, with strings and extra longs.
class FrameEvents : public EventRecorder
{
public:
    // Adds one entry to strings, extras and ids for every event, whatever its class. LastString
    // and the tests look up an index in the recorder's types and read the same index here, so
    // skipping an event would shift every later lookup.
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        // An event that is not a command event carries no text or extra long, so it leaves an
        // empty string and 0 to hold its place.
        strings.push_back(command != nullptr ? command->GetString() : wxString());
        extras.push_back(command != nullptr ? command->GetExtraLong() : 0);
        ids.push_back(event.GetId());
        // Reports every event as handled, whatever the base recorder returned.
        return true;
    }
    // Gives the text of the newest event of this type, or an empty string when there is none, so a
    // comparison with an expected text fails instead of reading out of range.
    wxString LastString(wxEventType type) const
    {
        // Counts down with an unsigned index: the test comes before the decrement, so three events
        // are visited as 2, 1, 0 and an empty list not at all.
        for (size_t i = types.size(); i-- > 0;)
            if (types[i] == type)
                return strings[i];
        return wxString();
    }
    // Empties all five lists together. Leaving one filled would put its indices out of step with
    // types.
    void Clear()
    {
        types.clear();
        ints.clear();
        strings.clear();
        extras.clear();
        ids.clear();
    }
    std::vector<int> ids;
    std::vector<wxString> strings;
    std::vector<long> extras;
};

// Answers every modal dialog with OK and keeps the message boxes' texts and captions.
class AnswerDialogs : public wxModalDialogHook
{
public:
    // Any answer but wxID_NONE makes the toolkit skip showing the dialog and return that answer
    // from ShowModal, so a test never waits for a click. This holds between Register and
    // Unregister.
    int Enter(wxDialog* dialog) override
    {
        // the toolkit may ask twice for one dialog
        if (std::find(seen.begin(), seen.end(), dialog) != seen.end())
            return wxID_OK;
        seen.push_back(dialog);
        // Other dialogs are answered too but leave no text. messages and captions grow together,
        // so the same index in both belongs to one box.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetTitle());
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages, captions;
    std::vector<wxDialog*> seen;
};

// A point record that tells when it is freed.
class WatchedRecord : public CPointRecord
{
public:
    // The flag belongs to the test and must outlive the record, which writes to it from its
    // destructor.
    WatchedRecord(PointF at, bool* freed) : CPointRecord(at), m_freed(freed) {}
    // Only ever sets the flag to true, so a test that watches a second record has to set it back
    // to false itself.
    ~WatchedRecord() override { *m_freed = true; }

private:
    bool* m_freed;
};

// Turns a toolkit assert into a non-fatal test failure: the test body goes on after it, so one run
// can report several asserts along with its own failed checks.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// SetUp installs just the assert handler. A test must call OpenMap before anything else, since
// island, region and river are null until then.
struct MapInteraction : MapViewFixture {
    void SetUp() override { previousAssert = wxSetAssertHandler(&FailOnAssert); }
    // A test that stops between a press and its release can leave the mouse captured, and a window
    // must not be destroyed while it holds the capture, so that is released first. The old assert
    // handler comes back last, so asserts raised while the fixture closes the view still fail the
    // test.
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
        wxSetAssertHandler(previousAssert);
    }

    // The map of these tests at zoom 1, no scroll, no rulers, no centring.
    void OpenMap()
    {
        // the fixture's client size: the frames of parallel test runs sit side by side
        mapSize = wxSize(1000, 800);
        Open();
        // The recorder stands in for the main frame, so status texts and tool announcements end up
        // in events.
        GetViewHost().frame = &events;
        // With centring off at zoom 1, unscrolled and without rulers, a window point and its map
        // point have the same numbers. Most tests rely on this when they send a mouse position and
        // check a map coordinate.
        GetViewHost().advancedSettings.centerZoomedOut = false;
        GetViewHost().tools.river.PenType = PEN_FRACTAL;
        // The island spans x 600 to 800 and y 420 to 570, apart from the region (60 to 180 by 60
        // to 140) and the river (300 to 500 by 60 to 160), so a box around either of those does
        // not reach it.
        island = new CLandmassItem();
        landtest::SetRectCoast(*island, RectF(600, 420, 200, 150));
        island->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        region = AddChild(ITEM_REGION, RectF(60, 60, 120, 80));
        river = AddChild(ITEM_RIVER, RectF(300, 60, 200, 100));
        // Rendered after all three items are in place, so that the first full screen update
        // already shows them.
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(30);
        // Opening the map may send events of its own. They are dropped after the queue has run, so
        // a test counts from zero.
        events.Clear();
    }

    // Runs the base landmass's box selection with the child's own bounds, so it serves children of
    // the base. The tests select the island, which is a landmass itself, with SetSelected.
    void Select(CItem* child) { base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true); }

    // The temporary river drawn along the points (two or more), or started at one point.
    CRiverItem* DrawTempRiver(const std::vector<PointF>& points)
    {
        // Works on the river tool's own temporary item, the one a tool change finishes or drops,
        // not on a new river.
        auto* temp = dynamic_cast<CRiverItem*>(view->GetToolItemOf(TOOL_RIVER));
        // The model gives the temporary river a full set of river properties by assignment. Reset
        // has to come after it, or the model's own state would remain under the points set next.
        std::unique_ptr<CItem> model(landtest::MakeChild(ITEM_RIVER, RectF(0, 0, 10, 10)));
        *temp = *static_cast<CRiverItem*>(model.get());
        temp->Reset();
        // One point goes into startingPoint and leaves the path without points, which is the state
        // after a first press. Two or more become the path itself.
        if (points.size() == 1)
            temp->startingPoint = points[0];
        else
            temp->SetPolyline(points);
        return temp;
    }

    // A made-up mouse event of the map window at the window point.
    wxMouseEvent MouseAt(wxEventType type, wxPoint at, bool left = false)
    {
        // The position is in window pixels, not map units. The left flag says whether the button
        // is held during the event, so a motion with it is a drag and a motion without it a hover.
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        return event;
    }
    // Handled before the call returns, so direct effects can be checked at once. What the view
    // posts to a queue needs a Pump first. The event is taken by value because ProcessEvent needs
    // one it may change.
    void Send(wxMouseEvent event) { window->GetEventHandler()->ProcessEvent(event); }

    // The input simulator moves the pointer in screen coordinates, while the tests think in window
    // points.
    wxPoint OnScreen(wxPoint client) { return window->ClientToScreen(client); }

    FrameEvents events;
    CLandmassItem* island = nullptr;
    CItem* region = nullptr;
    CItem* river = nullptr;
    wxAssertHandler_t previousAssert = nullptr;
};

// ---------------------------------------------------------------- coordinates

TEST_F(MapInteraction, WindowAndMapCoordinatesFollowZoomRulersAndCentring)
{
    OpenMap();
    view->ZoomTo(PointF(0, 0), 2.0);
    ASSERT_EQ(wxPoint(0, 0), view->GetScrollPosition());
    // At zoom 2 the window point is halved: 100 / 2 = 50 and 50 / 2 = 25.
    const PointF p = view->ViewToMapCoordinates(PointF(100, 50));
    EXPECT_FLOAT_EQ(50.0f, p.X);
    EXPECT_FLOAT_EQ(25.0f, p.Y);
    view->GetRulerOverlay()->SetVisible(true);
    // The ruler strips take 20 pixels at the left and top, which come off before the division:
    // (100 - 20) / 2 = 40 and (50 - 20) / 2 = 15.
    const PointF r = view->ViewToMapCoordinates(PointF(100, 50));
    EXPECT_FLOAT_EQ(40.0f, r.X);
    EXPECT_FLOAT_EQ(15.0f, r.Y);
    view->GetRulerOverlay()->SetVisible(false);

    // a rectangle wholly left of the map: clipped away for the previews, kept for a map change
    const RectF left(-50, 10, 20, 20);
    // At zoom 2 the rectangle becomes x -100, y 20 and 40 by 40, ending at x -60. For the
    // box-select kind it comes back empty, while for the dirty kind it keeps its place off the
    // map.
    EXPECT_EQ(wxRect(0, 0, 0, 0), view->MapToViewRectangle(left, SCREEN_UPDATE_BOX_SELECT));
    EXPECT_EQ(wxRect(-100, 20, 40, 40), view->MapToViewRectangle(left, SCREEN_UPDATE_DIRTY));

    // zoomed out below the window: centred while "Center Zoomed Out" is on
    view->ZoomTo(PointF(0, 0), 0.25);
    // At zoom 0.25 the 1000 by 800 map measures 250 by 200 pixels, the size handed to the centring
    // below.
    const wxSize client = window->GetClientSize();
    const PointF offset = view->GetViewCenteringOffset(client, wxSize(250, 200));
    EXPECT_EQ(0.0f, offset.X);
    GetViewHost().advancedSettings.centerZoomedOut = true;
    const PointF centred = view->GetViewCenteringOffset(client, wxSize(250, 200));
    // Half of the free width, rounded down to a whole pixel: a client 801 wide would give (801 -
    // 250) / 2 = 275.5 and so 275.
    EXPECT_FLOAT_EQ(std::floor((client.x - 250) * 0.5f), centred.X);
    EXPECT_FLOAT_EQ(0.0f, view->ViewToMapCoordinates(PointF(centred.X, centred.Y)).X);
    GetViewHost().advancedSettings.centerZoomedOut = false;
    // With centring off the map starts at the window's left edge again, so the point that was map
    // x 0 a moment ago now lies to the right of it.
    EXPECT_GT(view->ViewToMapCoordinates(PointF(centred.X, centred.Y)).X, 0.0f);
}

TEST_F(MapInteraction, BoxRectangleIsTheSameFromEitherCorner)
{
    OpenMap();
    CAppData* data = view->GetAppData();
    // The press at (300, 200) with the pointer at (100, 50) must give the smaller x and y as the
    // corner and the distances 200 and 150 as the size, never a negative width.
    data->m_ptDown = PointF(300, 200);
    const RectF a = view->GetBoxSelectRect(PointF(100, 50));
    data->m_ptDown = PointF(100, 50);
    const RectF b = view->GetBoxSelectRect(PointF(300, 200));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(RectF(100, 50, 200, 150)));
    // straight down: width 0 at the press x
    const RectF down = view->GetBoxSelectRect(PointF(100, 400));
    // The press point is still the (100, 50) set for the second box, so the pointer at (100, 400)
    // differs from it in y alone.
    EXPECT_EQ(100.0f, down.X);
    EXPECT_EQ(0.0f, down.Width);
}

// ---------------------------------------------------------------- selection queries

TEST_F(MapInteraction, SelectionQueriesCountBaseIslandAndNestedChildren)
{
    OpenMap();
    // the base flagged alone is no selection, but counts once in the multi-selection count
    base->selected = true;
    EXPECT_FALSE(view->IsItemSelected());
    EXPECT_EQ(nullptr, view->GetSelectionParent());
    // The island is the second selected thing beside the flagged base, which makes the count two.
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_TRUE(view->IsMultiSelection());
    view->ForcedDeselectAllItems(false);

    // one selected room holding two selected fixtures counts twice
    CItem* roomChild = AddChild(ITEM_CLOSED_AREA, RectF(100, 300, 200, 200));
    auto* room = dynamic_cast<CParentItem*>(roomChild);
    ASSERT_NE(nullptr, room);
    std::unique_ptr<CItem> poolModel(landtest::MakeChild(ITEM_POOL, RectF(120, 320, 30, 30)));
    // Both pools come from one model, which the test keeps owning. The second pool's id is then
    // set by hand so that the two are sure to differ in the id list checked below.
    CItem* pool1 = room->AddPool(poolModel.get(), *view->GetAppData(), nullptr);
    CItem* pool2 = room->AddPool(poolModel.get(), *view->GetAppData(), nullptr);
    ASSERT_NE(nullptr, pool2);
    pool2->SetItemID(pool1->GetItemID() + 1000);
    pool1->SetSelected(true, PointF(0, 0), *view->GetAppData());
    pool2->SetSelected(true, PointF(0, 0), *view->GetAppData());
    // The two lists form the path to the selection: the base names the room, the room names the
    // pools. The room itself is not flagged as selected here.
    room->selectedChildren = {pool1, pool2};
    base->selectedChildren = {roomChild};
    EXPECT_TRUE(view->IsItemSelected());
    EXPECT_TRUE(view->IsMultiSelection());
    EXPECT_EQ(base, view->GetSelectionParent());
    // The ids are those of the two pools in the room's order. The room through which they are
    // reached adds none of its own.
    const std::vector<int> ids = view->GetVectorSelectedIDs();
    EXPECT_EQ((std::vector<int>{pool1->GetItemID(), pool2->GetItemID()}), ids);

    // a lock found at the base: the island selected and unlocked, a locked selected child below
    room->selectedChildren.clear();
    base->selectedChildren.clear();
    Select(region);
    region->SetLockStatus(true);
    // The island carries no lock, so a true answer can only come from the locked region selected
    // under the base. Unlocking the region alone turns the answer to false.
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_TRUE(view->IsGroupLocked());
    EXPECT_EQ(island, view->GetSelectionParent());
    region->SetLockStatus(false);
    EXPECT_FALSE(view->IsGroupLocked());

    // the parents, down to great-grandchildren
    std::unique_ptr<CItem> wallModel(landtest::MakeChild(ITEM_WALL, RectF(110, 310, 100, 10)));
    // With the wall in the room and a door in the wall, the chain is base, room, wall, door.
    // GetItemParent gives the nearest holder, GetItemTopParent the landmass at the head of the
    // chain.
    auto* wall = dynamic_cast<CParentItem*>(room->AddWall(wallModel.get(), *view->GetAppData(), nullptr, 0, 0));
    ASSERT_NE(nullptr, wall);
    std::unique_ptr<CItem> doorModel(landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(130, 305, 10, 10)));
    CItem* door = wall->AddDoorWin(doorModel.get(), *view->GetAppData(), nullptr);
    ASSERT_NE(nullptr, door);
    EXPECT_EQ(base, view->GetItemParent(region));
    EXPECT_EQ(roomChild, view->GetItemParent(pool1));
    EXPECT_EQ(wall, view->GetItemParent(door));
    EXPECT_EQ(base, view->GetItemTopParent(door));
    // The island is a landmass and has no holder, and the pool model was never put into the map,
    // so both answer null.
    EXPECT_EQ(nullptr, view->GetItemParent(island));
    EXPECT_EQ(nullptr, view->GetItemParent(poolModel.get()));
    EXPECT_EQ(nullptr, view->GetItemTopParent(nullptr));

    // the model asks the current view through its services
    InstallAppServices();
    // The services ask whichever view is stored as active, so the test stores its own. Both this
    // pointer and the services are shared beyond the test and are cleared afterwards, so that
    // nothing later reaches a view that is gone.
    CVLTView::m_pActiveView = view.get();
    EXPECT_EQ(wall, AppServices().GetItemParent(door));
    CVLTView::m_pActiveView = nullptr;
    SetAppServices(nullptr);
}

// ---------------------------------------------------------------- tool switching

TEST_F(MapInteraction, SwitchingToolsDropsAOnePointRiverAndFinishesATwoPointOne)
{
    OpenMap();
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    const size_t rivers = base->lists[ITEM_RIVER].size();
    // A start point alone already counts as adding an item. The tool change must end that state
    // without leaving a river behind.
    DrawTempRiver({PointF(500, 400)});
    EXPECT_TRUE(view->IsAddingItems());
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_EQ(rivers, base->lists[ITEM_RIVER].size());
    EXPECT_FALSE(view->IsAddingItems());

    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    DrawTempRiver({PointF(100, 300), PointF(400, 300)});
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    ASSERT_EQ(rivers + 1, base->lists[ITEM_RIVER].size());
    // The finished river went into the map and the tool's temporary item is empty again, ready for
    // the next drawing.
    EXPECT_EQ(0, view->GetToolItemOf(TOOL_RIVER)->GetItemPath()->GetPointCount());
    // the finished river shows in the map
    const wxImage image = WindowPixels();
    // The river runs along y 300 from x 100 to 400, so (250, 300) is its middle. The point 30
    // pixels below must not have its colour, which rules out a painted area that would pass the
    // first check by chance.
    EXPECT_TRUE(Near(image, 250, 300, CKindStandInItem::ColourOf(ITEM_RIVER), 12)) << Describe(image, 250, 300);
    EXPECT_FALSE(Near(image, 250, 330, CKindStandInItem::ColourOf(ITEM_RIVER), 12)) << Describe(image, 250, 330);
    EXPECT_EQ(CursorType(0), view->GetAppData()->m_nCursorType);
}

// Which temporary items a tool change finishes: each row's own pen, the thresholds, stamps.
TEST_F(MapInteraction, FinishingTableFollowsEachRowsPenAndPointCount)
{
    OpenMap();
    struct Row {
        ToolSubType tool;
        ItemType kind;
        MapPenType pen;
        int points;       // drawn points (2 or more); -1: only the start point set
        bool finished;
    };
    // With the line pen the area kinds need three points (a region fails with two and passes with
    // three) and the line kinds two. With the shape pen a start point alone finishes a road, a
    // room or a plot but not a sea route or a bridge, and a road given two path points is dropped.
    // A light and a windrose finish from their start point even with the line pen.
    const Row rows[] = {
        {TOOL_REGION, ITEM_REGION, PEN_LINE, 2, false},   {TOOL_REGION, ITEM_REGION, PEN_LINE, 3, true},
        {TOOL_ROAD, ITEM_ROAD, PEN_LINE, -1, false},      {TOOL_ROAD, ITEM_ROAD, PEN_SHAPE, -1, true},
        {TOOL_ROAD, ITEM_ROAD, PEN_SHAPE, 2, false},      {TOOL_LINE, ITEM_LINE, PEN_LINE, 2, true},
        {TOOL_ROOM, ITEM_CLOSED_AREA, PEN_LINE, 2, false}, {TOOL_ROOM, ITEM_CLOSED_AREA, PEN_SHAPE, -1, true},
        {TOOL_LIGHT, ITEM_LIGHT_SOURCE, PEN_LINE, -1, true}, {TOOL_BUILDING, ITEM_BUILDING, PEN_LINE, -1, false},
        {TOOL_BUILDING, ITEM_BUILDING, PEN_SHAPE, -1, true}, {TOOL_CAVE, ITEM_CAVE, PEN_LINE, 2, false},
        {TOOL_ZONE, ITEM_ZONE, PEN_FREEHAND, 3, true},    {TOOL_CONTOUR, ITEM_CONTOUR_REGION, PEN_LINE, 3, true},
        {TOOL_BOUNDARY, ITEM_BOUNDARY, PEN_LINE, 2, false}, {TOOL_LAKE, ITEM_WATER, PEN_FRACTAL, 3, true},
        {TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, PEN_SHAPE, -1, false}, {TOOL_RAILROAD, ITEM_RAILROAD, PEN_SHAPE, -1, true},
        {TOOL_WALL, ITEM_WALL, PEN_LINE, 2, true},        {TOOL_CORRIDOR, ITEM_CORRIDOR, PEN_LINE, 2, true},
        {TOOL_POOL, ITEM_POOL, PEN_LINE, 3, true},        {TOOL_STRUCTURE, ITEM_STRUCTURE, PEN_SHAPE, 3, false},
        {TOOL_PATH, ITEM_PATH, PEN_LINE, 2, true},        {TOOL_STREAM, ITEM_STREAM, PEN_LINE, -1, false},
        {TOOL_PLOT, ITEM_PLOT, PEN_SHAPE, -1, true},      {TOOL_CITY_WALL, ITEM_CITY_WALL, PEN_LINE, 2, true},
        {TOOL_BRIDGE, ITEM_BRIDGE, PEN_SHAPE, -1, false}, {TOOL_WINDROSE, ITEM_WINDROSE, PEN_LINE, -1, true},
    };
    // a fixture drawn inside a room finished earlier lands in that room, not in the base
    const auto countKind = [&](ItemType kind) {
        // Adds up one kind over the base and every nested parent. The base's own list is counted
        // first and the base is skipped in the loop, so an item directly in it is not counted
        // twice.
        std::vector<CParentItem*> parents;
        base->GetAllParentsVector(&parents);
        size_t count = base->lists[kind].size();
        for (CParentItem* parent : parents) {
            if (parent == base)
                continue;
            // The list can be null for a parent that does not hold this kind. Such a parent adds
            // nothing.
            if (const std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
                count += list->size();
        }
        return count;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "tool " << int(row.tool) << " pen " << int(row.pen) << " points "
                                          << row.points);
        view->SetTool(row.tool, TOOL_TYPE_CREATE, false, false, false);
        // The pen is written to the row's own tool record. Rows follow each other with different
        // pens, so a check that read another tool's pen would give wrong answers in this table.
        GetViewHost().tools.Of(row.tool)->PenType = row.pen;
        CItem* temp = view->GetToolItemOf(row.tool);
        ASSERT_NE(nullptr, temp);
        if (row.points < 0) {
            temp->startingPoint = PointF(200, 500);
        } else {
            GraphicsPath* path = temp->GetItemPath();
            ASSERT_NE(nullptr, path);
            path->Reset();
            // For three points the loop gives (200, 500), (240, 520) and (280, 500): every second
            // point is 20 lower, so an area kind gets a real triangle and not a flat line.
            std::vector<PointF> points;
            for (int i = 0; i < row.points; ++i)
                points.push_back(PointF(200.0f + 40 * i, 500.0f + 20 * (i % 2)));
            path->AddLines(points.data(), int(points.size()));
            temp->startingPoint = PointF(200, 500);
        }
        // a light is stamped at its set size where the pointer is (a smaller drag is dropped)
        CToolSettings lightStamp = GetViewHost().tools.lightSource;
        lightStamp.FixedSize = true;
        if (row.tool == TOOL_LIGHT) {
            // The item is given a pointer, so lightStamp is declared outside this block to live
            // through the tool change that finishes the light. The light tool's own record keeps
            // its size setting, as lightStamp is a copy.
            temp->SetToolSettings(&lightStamp);
            temp->SetPreviewPoint(PointF(200, 500));
        }
        // Counted anew for each row, because items finished by earlier rows stay in the map.
        const size_t before = countKind(row.kind);
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
        // Compares the exact count, so an item finished twice fails as well as one that is
        // missing.
        EXPECT_EQ(before + (row.finished ? 1 : 0), countKind(row.kind));
        EXPECT_FALSE(view->IsAddingItems());
    }
    // the stamped light stands at its press point with its circle
    {
        std::vector<CParentItem*> parents;
        base->GetAllParentsVector(&parents);
        // The base is searched last whether or not the list already names it. Looking at it twice
        // does no harm, since it yields the same light again.
        parents.push_back(base);
        CLightSourceItem* light = nullptr;
        for (CParentItem* parent : parents)
            if (std::vector<CItem*>* list = parent->GetItemArrayForItem(ITEM_LIGHT_SOURCE); list && !list->empty())
                light = dynamic_cast<CLightSourceItem*>(list->back());
        ASSERT_NE(nullptr, light);
        EXPECT_TRUE(light->GetPosition().Equals(PointF(200, 500)));
        EXPECT_GT(light->GetItemPath()->GetPointCount(), 0);
    }
    // stairs: segment stairs need two points, spiral and platform stairs finish when stamped,
    // any further kind never
    for (const auto& [type, finished] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true},
                                         std::pair{3, false}}) {
        view->SetTool(TOOL_STAIRS, TOOL_TYPE_CREATE, false, false, false);
        // The cast lets the table go past the named kinds, so that kind 3 checks what happens to
        // an unknown one.
        GetViewHost().tools.stairs.StairKind = StairType(type);
        view->GetToolItemOf(TOOL_STAIRS)->startingPoint = PointF(300, 500);
        const size_t before = countKind(ITEM_STAIRS);
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
        EXPECT_EQ(before + (finished ? 1 : 0), countKind(ITEM_STAIRS)) << "stairs type " << type;
    }
    // The loop leaves the unknown kind 3 in the record, so a known kind is put back.
    GetViewHost().tools.stairs.StairKind = STAIR_TYPE_SEGMENT;
    // a landmass stamped as an ellipse joins the landmasses on top
    view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false, false);
    GetViewHost().tools.landmass.ShapeKind = 1;
    view->GetToolItemOf(TOOL_LANDMASS)->startingPoint = PointF(400, 300);
    // A landmass is kept in the document's own list and not in the child lists of the base, so
    // countKind cannot be used for it.
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_EQ(landmasses + 1, doc->DocVarsGetPointer()->m_landmasses.size());
}

TEST_F(MapInteraction, SwitchingToolsBringsTheSelectionIntoTheNewToolsState)
{
    OpenMap();
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Select(region);
    // An angle other than zero is set first, so that the 0.0 checked after the change to the
    // transform tool proves a reset.
    view->SetSelectionAngle(30.0);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_TRUE(region->IsSelected());
    EXPECT_EQ(0.0, view->GetSelectionAngle());
    EXPECT_TRUE(view->GetSelectionBox().IsValid());

    // A creation tool drops the selection that the change between the two editing tools kept.
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    EXPECT_FALSE(view->IsItemSelected());
    EXPECT_EQ(CursorType(10), view->GetAppData()->m_nCursorType);

    // points edit: two selected are deselected, one stays and is redrawn with its parents
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Select(region);
    // The box covers x 50 to 550 and y 50 to 200, which takes in the region and the river but not
    // the island.
    base->SelectChildren(RectF(50, 50, 500, 150), PointF(-1, -1), true);
    ASSERT_TRUE(view->IsMultiSelection());
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_FALSE(view->IsItemSelected());

    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Select(region);
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_TRUE(region->IsSelected());
    EXPECT_EQ(region, view->GetFirstSelectedItem());

    // entering and leaving points edit with nothing selected
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    // With nothing selected the two changes have no item to prepare or redraw, and must still end
    // with the transform tool set and no selected item.
    view->ForcedDeselectAllItems(false);
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    EXPECT_EQ(TOOL_TRANSFORM, view->GetAppData()->m_nToolSubType);
    EXPECT_EQ(nullptr, view->GetFirstSelectedItem());
}

TEST_F(MapInteraction, ADoorAwayFromAnyWallIsRefusedWithAMessage)
{
    OpenMap();
    AnswerDialogs answers;
    // The refusal opens a modal message box inside SetTool. Without the registered hook the test
    // would stop there and wait for a click.
    answers.Register();
    view->SetTool(TOOL_DOOR_WINDOW, TOOL_TYPE_CREATE, false, false, false);
    view->GetToolItemOf(TOOL_DOOR_WINDOW)->SetPosition(PointF(500, 500), false);
    // Chooses the same tool again, this time with the first flag on, which makes the view try to
    // place the door waiting at (500, 500). No wall exists anywhere on this map.
    view->SetTool(TOOL_DOOR_WINDOW, TOOL_TYPE_CREATE, true, false, true);
    answers.Unregister();
    ASSERT_EQ(1u, answers.messages.size());
    EXPECT_EQ("This item can only be placed on a wall.", answers.messages[0]);
    EXPECT_EQ("Veltrana", answers.captions[0]);
    // A start x of -1 means that the refused door is no longer being drawn.
    EXPECT_EQ(-1.0f, view->GetToolItemOf(TOOL_DOOR_WINDOW)->GetStartingPoint().X);
}

// ---------------------------------------------------------------- dispatch

TEST_F(MapInteraction, SpaceDragWithTheRiverToolPansInsteadOfDrawing)
{
    OpenMap();
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    // Scrolled away from the corner first, because at (0, 0) a drag to the right would have
    // nothing left to scroll.
    view->SetScrollPosition(wxPoint(100, 100));
    Pump(30);
    ASSERT_EQ(wxPoint(100, 100), view->GetScrollPosition());
    wxUIActionSimulator sim;
    // Key presses go to the focused window, so the map window needs the focus before Space is
    // pressed.
    window->SetFocus();
    sim.MouseMove(OnScreen(wxPoint(300, 250)));
    // Simulated input travels through the display and the event loop, so each step needs a Pump
    // before its effect can be checked.
    Pump(60);
    sim.KeyDown(WXK_SPACE);
    Pump(60);
    // hovering with Space: the open hand
    sim.MouseMove(OnScreen(wxPoint(305, 250)));
    Pump(60);
    EXPECT_TRUE(view->GetAppData()->m_bSpaceDown);
    EXPECT_EQ(CursorType(12), view->GetAppData()->m_nCursorType);
    // the press only captures
    sim.MouseDown();
    Pump(60);
    EXPECT_TRUE(window->HasCapture());
    EXPECT_FALSE(view->IsAddingItems());
    // dragging pans with the closed hand: the map point under the pointer stays
    sim.MouseMove(OnScreen(wxPoint(365, 250)));
    Pump(80);
    EXPECT_EQ(CursorType(13), view->GetAppData()->m_nCursorType);
    // The pointer went from 305 to 365, which is 60 pixels to the right, so the scroll position
    // falls from 100 to 40. The drag is level, so y stays at 100.
    EXPECT_EQ(40, view->GetScrollPosition().x);
    EXPECT_EQ(100, view->GetScrollPosition().y);
    sim.MouseUp();
    Pump(60);
    EXPECT_FALSE(window->HasCapture());
    // Space is still held after the button is released, so the cursor returns to the open hand and
    // not to the river tool's.
    EXPECT_EQ(CursorType(12), view->GetAppData()->m_nCursorType);
    sim.KeyUp(WXK_SPACE);
    Pump(60);
    EXPECT_FALSE(view->IsAddingItems());
    EXPECT_EQ(0, view->GetToolItemOf(TOOL_RIVER)->GetItemPath()->GetPointCount());

    // a motion that reports no button ends the drag state
    CAppData* data = view->GetAppData();
    // Sets the drag flags without a press, as if a release had never reached the window. The next
    // motion carries no held button and has to clear both.
    data->m_bLeftDown = data->m_bDragging = true;
    Send(MouseAt(wxEVT_MOTION, wxPoint(320, 260)));
    EXPECT_FALSE(data->m_bLeftDown);
    EXPECT_FALSE(data->m_bDragging);
}

// The creation press: map-edge push with the line pen for that press only, angle snap from the
// last point with Shift, and the fixed-size stamp that finishes and re-announces the tool.
TEST_F(MapInteraction, CreationPressSnapsPushesAndStampsByItsTable)
{
    OpenMap();
    CViewToolRecords& tools = GetViewHost().tools;

    // edge: a first press beside the left edge lands off the map, the pen comes back
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, false, false, false);
    tools.region.SnapToEdge = true;
    tools.region.PenType = PEN_FRACTAL;
    CItem* region = view->GetToolItemOf(TOOL_REGION);
    // The item's own pen differs from the fractal pen in the tool's record, so the checks after
    // the press can tell which of the two is put back: both end with the record's.
    region->GetToolSettings()->PenType = PEN_BEZIER;
    Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(4, 200), true));
    // The press at x 4 is moved to -100, beyond the left edge. Its y is not near an edge and stays
    // 200.
    EXPECT_FLOAT_EQ(-100.0f, view->GetAppData()->m_ptDown.X);
    EXPECT_FLOAT_EQ(200.0f, view->GetAppData()->m_ptDown.Y);
    EXPECT_EQ(PEN_FRACTAL, tools.region.PenType);
    EXPECT_EQ(PEN_FRACTAL, region->GetToolSettings()->PenType);
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(4, 200)));
    // the press away from the edges is not pushed
    Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(200, 200), true));
    EXPECT_FLOAT_EQ(200.0f, view->GetAppData()->m_ptDown.X);
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(200, 200)));

    // angle: Shift with the line pen snaps to 45-degree steps from the last point; the
    // freehand pen does not
    struct AngleRow {
        MapPenType pen;
        bool shift;
        PointF expected;
    };
    // From (100, 100) to (110, 104) the length is sqrt(100 + 16) = 10.770 and the angle about 21.8
    // degrees. That is under 22.5 and so snaps to 0, giving (110.770, 100). Without Shift, or with
    // the freehand pen, the point stays as pressed.
    for (const AngleRow& row : {AngleRow{PEN_LINE, true, PointF(110.770f, 100.0f)},
                                AngleRow{PEN_LINE, false, PointF(110.0f, 104.0f)},
                                AngleRow{PEN_FREEHAND, true, PointF(110.0f, 104.0f)}}) {
        view->SetTool(TOOL_LINE, TOOL_TYPE_CREATE, false, false, false);
        tools.line.PenType = row.pen;
        // each row's line is finished into the map: the next release must not merge onto it
        tools.line.Merge = false;
        view->GetToolItemOf(TOOL_LINE)->startingPoint = PointF(100, 100);
        wxMouseEvent press = MouseAt(wxEVT_LEFT_DOWN, wxPoint(110, 104), true);
        press.SetShiftDown(row.shift);
        Send(press);
        EXPECT_NEAR(row.expected.X, view->GetAppData()->m_ptDown.X, 1e-3) << int(row.pen) << row.shift;
        EXPECT_NEAR(row.expected.Y, view->GetAppData()->m_ptDown.Y, 1e-3) << int(row.pen) << row.shift;
        Send(MouseAt(wxEVT_LEFT_UP, wxPoint(110, 104)));
        // Leaving the tool ends this row's line, so that the next row measures from its own start
        // point.
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    }

    // fixed size: a shape stamped on the press, the selection dropped, the tool re-announced
    view->SetTool(TOOL_SHAPE, TOOL_TYPE_CREATE, false, false, false);
    tools.shape.PenType = PEN_SHAPE;
    tools.shape.FixedSize = true;
    // The river is selected so that the stamp has a selection to drop.
    Select(river);
    view->GetToolItemOf(TOOL_SHAPE)->startingPoint = PointF(250, 250);
    const size_t shapes = base->lists[ITEM_SHAPE].size();
    // nothing while the path tools' refusal hint shows
    view->GetActionHint().SetHighlightPoint(PointF(250, 250), ACTION_HINT_REFUSED, wxString());
    Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(250, 250), true));
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(250, 250)));
    EXPECT_EQ(shapes, base->lists[ITEM_SHAPE].size());
    // With the hint gone, the same press at the same point stamps the shape, which shows that the
    // hint alone held it back before.
    view->GetActionHint().ClearHint();
    events.Clear();
    Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(250, 250), true));
    EXPECT_EQ(shapes + 1, base->lists[ITEM_SHAPE].size());
    EXPECT_FALSE(view->IsItemSelected());
    // The tool announcement is looked for after the queue has run. Exactly one is expected, as the
    // events were cleared just before the press.
    Pump(20);
    ASSERT_EQ(1, events.Count(UWM_TOOL_SELECTION));
    EXPECT_EQ(int(TOOL_SHAPE), events.ints[size_t(std::find(events.types.begin(), events.types.end(),
                                                             UWM_TOOL_SELECTION) - events.types.begin())]);
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(250, 250)));
}

// The hover and drag tables of the editing tools: cursors, the zoom box, guideline moves.
TEST_F(MapInteraction, MovesFollowTheHoverAndDragTables)
{
    OpenMap();
    struct HoverRow {
        ToolSubType tool;
        ToolType type;
        int cursor;
    };
    for (const HoverRow& row : {HoverRow{TOOL_ZOOM, TOOL_TYPE_EDIT, 11}, HoverRow{TOOL_PAN, TOOL_TYPE_EDIT, 12},
                                HoverRow{TOOL_BOX_SELECT, TOOL_TYPE_EDIT, 0}, HoverRow{TOOL_SELECT, TOOL_TYPE_EDIT, 0},
                                HoverRow{TOOL_LINK, TOOL_TYPE_CREATE, 10}, HoverRow{TOOL_FEATURE, TOOL_TYPE_CREATE, 0}}) {
        view->SetTool(row.tool, row.type, false, false, false);
        // None of the rows expects cursor 5, so a row passes only if the motion itself sets the
        // cursor.
        view->GetAppData()->m_nCursorType = CursorType(5);
        // Adding the tool number gives each row a point of its own, so no motion repeats the place
        // of the one before.
        Send(MouseAt(wxEVT_MOTION, wxPoint(200 + int(row.tool), 150)));
        EXPECT_EQ(CursorType(row.cursor), view->GetAppData()->m_nCursorType) << "tool " << int(row.tool);
    }

    // the zoom tool's drag marks a zoom box
    view->SetTool(TOOL_ZOOM, TOOL_TYPE_EDIT, false, false, false);
    Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(100, 100), true));
    // The press alone marks no box. That begins with the first motion made while the button is
    // held.
    EXPECT_FALSE(view->GetAppData()->m_zoomToolSettings.IsZoomDragging());
    Send(MouseAt(wxEVT_MOTION, wxPoint(160, 140), true));
    EXPECT_TRUE(view->GetAppData()->m_zoomToolSettings.IsZoomDragging());
    // Clears the flag by hand and sends no release. The guideline steps below need window and map
    // points to agree at zoom 1.
    view->GetAppData()->m_bLeftDown = false;

    // a picked vertical guideline follows the pointer's x with the select and transform tools
    CGuidelineItem guideline;
    guideline.SetPositioningData(true, 150.0);
    // The document stores a copy, so the checks read m_guidelines[0] and not the local guideline.
    doc->m_guidelines.push_back(guideline);
    for (ToolSubType tool : {TOOL_SELECT, TOOL_TRANSFORM}) {
        view->SetTool(tool, TOOL_TYPE_EDIT, false, false, false);
        Send(MouseAt(wxEVT_LEFT_DOWN, wxPoint(150, 200), true));
        // Picked by index after the press. In the second round the line stands at 0, where the
        // first round left it, so the press at x 150 would not be on it.
        view->SetSelectedGuideline(0);
        Send(MouseAt(wxEVT_MOTION, wxPoint(210 + int(tool), 260), true));
        EXPECT_DOUBLE_EQ(210.0 + int(tool), doc->m_guidelines[0].GetPosition());
        // the same map point again runs no drag step
        doc->m_guidelines[0].SetPositioningData(true, 0.0);
        // The line was just put at 0 by hand, so it would jump back to the pointer's x if this
        // repeated motion ran the drag step. It stays at 0.
        Send(MouseAt(wxEVT_MOTION, wxPoint(210 + int(tool), 260), true));
        EXPECT_DOUBLE_EQ(0.0, doc->m_guidelines[0].GetPosition());
        Send(MouseAt(wxEVT_LEFT_UP, wxPoint(210 + int(tool), 260)));
        // The release also lets go of the picked guideline, and -1 means none.
        EXPECT_EQ(-1, view->GetSelectedGuideline());
    }
}

TEST_F(MapInteraction, PanStepScrollsByWholeMapPixelsTimesZoom)
{
    OpenMap();
    view->ZoomTo(PointF(500, 400), 2.0);
    view->SetScrollPosition(wxPoint(400, 400));
    Pump(30);
    const wxPoint start = view->GetScrollPosition();
    ASSERT_EQ(wxPoint(400, 400), start);
    CAppData* data = view->GetAppData();
    data->m_ptDown = PointF(300, 300);
    // The pointer is 10.7 map pixels from the press. The fraction is cut to 10 and multiplied by
    // zoom 2, so the view scrolls by 20, from 400 to 380.
    view->ProcessPanDrag(PointF(310.7f, 300));
    EXPECT_EQ(start.x - 20, view->GetScrollPosition().x);
    EXPECT_EQ(start.y, view->GetScrollPosition().y);
    // A move of 0.6 in both directions is cut to 0 whole pixels, so the scroll position stays
    // where the step before left it.
    view->ProcessPanDrag(PointF(300.6f, 300.6f));
    EXPECT_EQ(start.x - 20, view->GetScrollPosition().x);
    EXPECT_EQ(start.y, view->GetScrollPosition().y);
}

TEST_F(MapInteraction, RightReleaseFinishesTheRiverOnlyWithoutASelection)
{
    OpenMap();
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    const size_t rivers = base->lists[ITEM_RIVER].size();
    // Selected after the tool change, because choosing a creation tool drops the selection.
    Select(region);
    DrawTempRiver({PointF(100, 450), PointF(400, 450)});
    Send(MouseAt(wxEVT_RIGHT_DOWN, wxPoint(400, 450)));
    Send(MouseAt(wxEVT_RIGHT_UP, wxPoint(400, 450)));
    Pump(30);
    EXPECT_EQ(rivers, base->lists[ITEM_RIVER].size());
    EXPECT_EQ(0, events.Count(UWM_TOOL_SELECTION));
    EXPECT_TRUE(view->IsAddingItems());

    // The river drawn above is still pending. Dropping the selection is the one thing changed
    // before the same clicks are sent again.
    view->ForcedDeselectAllItems(false);
    Send(MouseAt(wxEVT_RIGHT_DOWN, wxPoint(400, 450)));
    Send(MouseAt(wxEVT_RIGHT_UP, wxPoint(400, 450)));
    // deferred: nothing happens before the queue runs
    EXPECT_EQ(rivers, base->lists[ITEM_RIVER].size());
    Pump(30);
    EXPECT_EQ(rivers + 1, base->lists[ITEM_RIVER].size());
    ASSERT_EQ(1, events.Count(UWM_TOOL_SELECTION));
    // Other events can stand before the announcement, so its index is searched for. The tool is in
    // ints and the tool type in extras at that same index.
    for (size_t i = 0; i < events.types.size(); ++i)
        if (events.types[i] == UWM_TOOL_SELECTION) {
            EXPECT_EQ(int(TOOL_RIVER), events.ints[i]);
            EXPECT_EQ(long(TOOL_TYPE_CREATE), events.extras[i]);
        }
    EXPECT_FALSE(view->GetAppData()->m_bRightDown);
}

TEST_F(MapInteraction, TheFinishRecordIsFreedEvenInADetachedWindow)
{
    OpenMap();
    bool freed = false;
    // QueueEvent takes ownership of the event, which is why it is created on the heap and not
    // deleted here.
    auto* finish = new wxCommandEvent(UWM_FINISH_RUP, 0);
    // The record rides along as the event object, which an event does not own. The handler has to
    // free it, and the watched destructor shows whether it did.
    finish->SetEventObject(new WatchedRecord(PointF(10, 10), &freed));
    window->GetEventHandler()->QueueEvent(finish);
    Pump(20);
    EXPECT_TRUE(freed);

    freed = false;
    finish = new wxCommandEvent(UWM_FINISH_RUP, 0);
    finish->SetEventObject(new WatchedRecord(PointF(10, 10), &freed));
    // A closing window may no longer finish the drawing, but the record in the queued event still
    // has to be freed.
    window->SetClosing();
    window->GetEventHandler()->QueueEvent(finish);
    Pump(20);
    EXPECT_TRUE(freed);
}

TEST_F(MapInteraction, ContextMenuIsTheGuidelinesOnAGuidelineElseTheMaps)
{
    OpenMap();
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    CGuidelineItem guideline;
    guideline.SetPositioningData(true, 200.0);
    doc->m_guidelines.push_back(guideline);
    int shownItems = -1;
    window->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        // Counts the entries of popup menus only. Skip then lets the toolkit carry on with the
        // event as usual.
        if (event.GetMenu() != nullptr && event.IsPopup())
            shownItems = int(event.GetMenu()->GetMenuItemCount());
        event.Skip();
    });
    auto openMenuAt = [&](wxPoint at) {
        wxUIActionSimulator sim;
        sim.MouseMove(OnScreen(at));
        Pump(60);
        // Back to -1 before each request, so that -1 afterwards means no menu was opened at all.
        shownItems = -1;
        // Sets the flag as a right press would, so the test can see that opening the menu clears
        // it.
        view->GetAppData()->m_bRightDown = true;
        // Escape closes the menu; sent again in case the first came before the menu took the keys
        wxTimer escape;
        escape.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            wxUIActionSimulator keys;
            keys.Char(WXK_ESCAPE);
        });
        // A popup menu runs its own event loop and returns when it is closed, so ProcessEvent
        // below does not come back until then. The timer must be running beforehand and repeats
        // every 300 ms.
        escape.Start(300);
        wxContextMenuEvent request(wxEVT_CONTEXT_MENU, window->GetId(), OnScreen(at));
        request.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(request);
        escape.Stop();
        Pump(30);
    };
    // The guideline stands at x 200, so this request falls on it and the one at x 450 well away
    // from it.
    openMenuAt(wxPoint(200, 300));
    EXPECT_EQ(2, shownItems);
    EXPECT_FALSE(view->GetAppData()->m_bRightDown);
    openMenuAt(wxPoint(450, 300));
    EXPECT_GT(shownItems, 10);
    // nothing while an item is being drawn
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    DrawTempRiver({PointF(100, 450), PointF(400, 450)});
    openMenuAt(wxPoint(450, 300));
    EXPECT_EQ(-1, shownItems);
}

TEST_F(MapInteraction, HoverHighlightRepaintsOnlyItsRectangle)
{
    OpenMap();
    CItem* label = AddChild(ITEM_LABEL, RectF(420, 300, 60, 40));
    label->PreRenderItem(false, wxString(), label->GetBounds(false));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Pump(30);
    // Starts off the label, so that the next motion to (450, 320), the label's centre, is the one
    // that enters it and changes the highlight.
    Send(MouseAt(wxEVT_MOTION, wxPoint(100, 500)));
    Pump(10);
    Send(MouseAt(wxEVT_MOTION, wxPoint(450, 320)));
    // Read straight after the motion without a Pump, so the highlight has to be painted while the
    // motion is handled.
    const wxRect painted = view->GetLastPaintRect();
    const wxRect box = view->MapToViewRectangle(label->GetBounds(false), SCREEN_UPDATE_DIRTY);
    EXPECT_TRUE(painted.Intersects(box)) << painted.x << "," << painted.y << " " << painted.width;
    // The label is 60 by 40 pixels at zoom 1. The limit of 200 leaves room for a margin around it
    // but not for a repaint of the whole window.
    EXPECT_LT(painted.width, 200);
    EXPECT_LT(painted.height, 200);
}

// ---------------------------------------------------------------- status line

TEST_F(MapInteraction, StatusLineShowsCoordinatesAnglesLengthsAndBoxes)
{
    OpenMap();
    Send(MouseAt(wxEVT_MOTION, wxPoint(12, 34)));
    EXPECT_EQ("x: 12.00  y: 34.00", events.LastString(UWM_UPDATE_POSITION_INFO));
    EXPECT_EQ(2, events.ids.back());

    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_worldUnit = "mi";
    // Two miles for each map unit of one pixel: the 50 pixel line below shows as 100.00 mi.
    vars->m_mapProperties.m_worldUnitValue = 2.0;
    vars->m_mapProperties.m_mapUnitValue = 1.0;
    view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
    DrawTempRiver({PointF(100, 100), PointF(150, 100)});
    const wxString sep = wxString(' ', 7) + wxUniChar(0x2502) + wxString(' ', 6);
    const PointF A(100, 100);
    view->UpdateWindowStatusBar(PointF(150, 100), A);
    // A line straight to the right reads 360.00 and not 0.00.
    EXPECT_EQ("x: 150.00  y: 100.00" + sep + "Angle: 360.00" + wxUniChar(0x00B0) + sep +
                  "Line Length: 50.00 px (100.00 mi)",
              events.LastString(UWM_UPDATE_POSITION_INFO));
    struct Direction {
        PointF to;
        const char* angle;
    };
    // Map y grows downward while angles grow counterclockwise, so a line up to (100, 50) reads 90
    // and one down to (100, 150) reads 270.
    for (const Direction& d : {Direction{PointF(100, 50), "Angle: 90.00"}, Direction{PointF(50, 100), "Angle: 180.00"},
                               Direction{PointF(100, 150), "Angle: 270.00"}}) {
        view->UpdateWindowStatusBar(d.to, A);
        EXPECT_TRUE(events.LastString(UWM_UPDATE_POSITION_INFO).Contains(wxString(d.angle) + wxUniChar(0x00B0)))
            << events.LastString(UWM_UPDATE_POSITION_INFO);
    }
    // no anchor: the coordinates only
    view->UpdateWindowStatusBar(PointF(150, 100), PointF(-1, -1));
    EXPECT_EQ("x: 150.00  y: 100.00", events.LastString(UWM_UPDATE_POSITION_INFO));
    // a zero map unit and a zero resolution: the figures show 0.00, never inf or nan
    vars->m_mapProperties.m_mapUnitValue = 0.0;
    vars->m_mapProperties.m_resolution = 0.0;
    wxCommandEvent inches(wxEVT_NULL);
    // The command's number picks the unit: 1 gives inches here and 4, further below, the world
    // unit.
    inches.SetInt(1);
    view->SetRulerUnits(inches);
    view->UpdateWindowStatusBar(PointF(150, 100), A);
    EXPECT_TRUE(events.LastString(UWM_UPDATE_POSITION_INFO).EndsWith("Line Length: 0.00 in (0.00 mi)"))
        << events.LastString(UWM_UPDATE_POSITION_INFO);

    // a 2:1 box dragged 100 x 100 shows 100 by 50, in world units
    wxCommandEvent world(wxEVT_NULL);
    world.SetInt(4);
    view->SetRulerUnits(world);
    vars->m_mapProperties.m_mapUnitValue = 1.0;
    vars->m_mapProperties.m_worldUnitValue = 1.0;
    view->SetTool(TOOL_SHAPE, TOOL_TYPE_CREATE, false, false, false);
    CToolSettings& shape = GetViewHost().tools.shape;
    shape.PenType = PEN_SHAPE;
    shape.KeepProportions = true;
    shape.ProportionWidth = 2;
    shape.ProportionHeight = 1;
    view->GetToolItemOf(TOOL_SHAPE)->startingPoint = A;
    // The drag is 100 by 100. The 2:1 proportion keeps the width at 100 and halves the height to
    // 50, and at one mile for each pixel the figures carry over unchanged.
    view->UpdateWindowStatusBar(PointF(200, 200), A);
    EXPECT_EQ("x: 200.00  y: 200.00" + sep + "Width: 100.00 mi" + sep + "Height: 50.00 mi",
              events.LastString(UWM_UPDATE_POSITION_INFO));

    // with the rulers shown every move updates both strips: the top one takes the pointer's
    // place, the left one, last, keeps the ticks it drew
    view->GetRulerOverlay()->SetVisible(true);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Pump(30);
    wxUIActionSimulator sim;
    // Two different places, so a ruler position left over from the first move fails at the second.
    for (const wxPoint at : {wxPoint(333, 222), wxPoint(180, 260)}) {
        sim.MouseMove(OnScreen(at));
        Pump(60);
        // The overlay keeps the pointer's place in screen coordinates, hence the conversion.
        EXPECT_EQ(OnScreen(at), view->GetRulerOverlay()->GetCursorPosition());
        EXPECT_NE(-1.0f, view->GetRulerOverlay()->GetLastCursorTicks()[0]);
    }
}

// ---------------------------------------------------------------- window glue

TEST_F(MapInteraction, SizeKeepsTheVirtualAreaAndTitlesCarryTheModifiedMark)
{
    OpenMap();
    wxSizeEvent size(window->GetSize());
    // Calls the handler directly with the size the window already has, so each change in the
    // virtual area comes from the ruler and zooming states.
    view->OnSize(size);
    EXPECT_EQ(wxSize(1000, 800), window->GetVirtualSize());
    view->GetRulerOverlay()->SetVisible(true);
    // While zooming is on, a size event leaves the virtual area alone, so the newly shown rulers
    // are not counted yet. With it off, the two 20 pixel strips are added: 1020 by 820.
    view->SetZooming(true);
    view->OnSize(size);
    EXPECT_EQ(wxSize(1000, 800), window->GetVirtualSize());
    view->SetZooming(false);
    view->OnSize(size);
    EXPECT_EQ(wxSize(1020, 820), window->GetVirtualSize());
    Pump(10);
    // Each of the three OnSize calls above has to send at least one notice.
    EXPECT_GE(events.Count(UWM_VIEW_SIZE_CHANGE), 3);

    wxFrame* child = new wxFrame(nullptr, wxID_ANY, "child");
    wxFrame* main = new wxFrame(nullptr, wxID_ANY, "main");
    view->SetFrame(child);
    // A real frame takes the recorder's place for this step, because the title is read back from
    // it.
    GetViewHost().frame = main;
    doc->SetTitle("Atlas");
    doc->Modify(true);
    view->OnChangeFilename();
    EXPECT_EQ("Atlas*", child->GetTitle());
    EXPECT_EQ("Atlas*", window->GetLabel());
    EXPECT_EQ("Atlas* - Veltrana", main->GetTitle());
    // The view and its host let go of both frames before these are destroyed, so nothing points at
    // a dead window. The last Pump gives the toolkit its chance to delete them, as Destroy on a
    // frame is delayed.
    view->SetFrame(nullptr);
    GetViewHost().frame = &events;
    child->Destroy();
    main->Destroy();
    Pump(10);
}

} // namespace
