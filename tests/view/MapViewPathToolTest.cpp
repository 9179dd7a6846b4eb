// The path and area tools driven by presses, moves and releases on the map window of a shown
// frame (under Xvfb) at zoom 1, on a 1,000 x 800 map with one island: the snaps a press goes
// through, following a coast, starting a branch on an item of the kind, the Add and Subtract
// hints and the Add outline that finishes by itself, the grid rubber band, and an outline closed
// on its start point ending by re-selecting the tool.
#include "ViewTestSupport.h"
#include <cstdlib>
#include <cmath>
#include <wx/uiaction.h>
#include "frame/EventRecord.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Takes the main frame's place as the receiver of the view's messages. A request to select a tool
// is noted but not carried out, so a test that needs the selection to happen calls SetTool()
// itself.
class FrameEvents : public EventRecorder
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        // The record is made first and the event's payload freed last, after both readers are done
        // with it. The base's return value is ignored, and the event counts as handled whatever it
        // was.
        EventRecorder::ProcessEvent(event);
        if (event.GetEventType() == UWM_TOOL_SELECTION)
            if (auto* command = dynamic_cast<wxCommandEvent*>(&event))
                reselected.emplace_back(command->GetInt(), command->GetExtraLong());
        FreeEventRecord(event);
        return true;
    }
    // The tool and the tool type of each request, in order of arrival; the region tool asked for
    // again gives {TOOL_REGION, TOOL_TYPE_CREATE}.
    std::vector<std::pair<int, long>> reselected;
};

// A null path and an empty one both give an empty list. GetPathPoints() is not called for them, as
// there is no buffer to fill.
std::vector<PointF> PathPoints(GraphicsPath* path)
{
    std::vector<PointF> points(size_t(path != nullptr ? path->GetPointCount() : 0));
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// The tolerance holds for each axis by itself, so (400.5, 300.5) still matches (400, 300) although
// it is about 0.7 away.
bool HasPoint(const std::vector<PointF>& points, PointF p, float tolerance = 0.5f)
{
    for (const PointF& q : points)
        if (std::fabs(q.X - p.X) <= tolerance && std::fabs(q.Y - p.Y) <= tolerance)
            return true;
    return false;
}

struct PathTool : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(1000, 800);
        // The window is as large as the map, so at zoom 1 a window position and a map position are
        // the same numbers, and the tests can use one set of coordinates for both.
        clientSize = wxSize(1000, 800);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        // The four tools most tests use start with straight lines and with merging, following and
        // snapping off. A test then switches on just the setting it is about.
        for (CToolSettings* settings : {static_cast<CToolSettings*>(&GetViewHost().tools.region),
                                        static_cast<CToolSettings*>(&GetViewHost().tools.road),
                                        static_cast<CToolSettings*>(&GetViewHost().tools.landmass),
                                        static_cast<CToolSettings*>(&GetViewHost().tools.river)}) {
            settings->PenType = PEN_LINE;
            settings->DrawMode = 0;
            settings->Merge = false;
            settings->Following = false;
            settings->SnapToEdge = false;
        }
        GetViewHost().tools.river.m_Delta = false;
        island = new CLandmassItem();
        // The coast runs from x = 300 to 700 and from y = 200 to 500. In the tests (650, 450) is
        // therefore on the island and (100, 100) is in the sea.
        landtest::SetRectCoast(*island, RectF(300, 200, 400, 300));
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        island->SetName("Isle");
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        // Taken after the island is in the document, so undo goes back to a map that has the
        // island.
        doc->CreateDocVarsBaseline(50);
        Pump(30);
    }
    void TearDown() override
    {
        // A test that stops between a press and its release leaves the mouse captured, and
        // wxWidgets does not allow a window to be destroyed while it holds the capture.
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
    // Selects the tool, then clears the recorded events, so the counts a test checks start from
    // zero at each call. The returned item is the view's temporary one, which is reset when a
    // drawing is finished.
    CItem* Tool(ToolSubType tool)
    {
        view->SetTool(tool, TOOL_TYPE_CREATE, true, true, false);
        Pump();
        events.reselected.clear();
        events.types.clear();
        return view->GetToolItemOf(tool);
    }
    // Puts a finished item on the island without going through a tool, with a slot and an id of
    // its own. It makes no undo step.
    CItem* OnIsland(ItemType kind, RectF rect, const wxString& name = wxString())
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        child->SetItemID(CItem::GetNewUniqueID());
        if (!name.empty())
            child->GetProperties()->m_name.SetName(name);
        island->lists[kind].push_back(child);
        return child;
    }
    void Send(wxEventType type, PointF at, bool left, bool alt = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(int(std::lround(at.X)), int(std::lround(at.Y))));
        // A mouse event built by hand knows nothing of the real buttons, so a motion during a drag
        // has to be told that the left one is down.
        event.SetLeftDown(left);
        event.SetAltDown(alt);
        // The handlers have run when this returns. What they post is not delivered yet, which is
        // why tests call Pump() before they count such events.
        window->GetEventHandler()->ProcessEvent(event);
    }
    // The motion comes first, as with a real mouse, so the view has handled a hover at the place
    // before the press arrives.
    void Click(PointF at)
    {
        Send(wxEVT_MOTION, at, false);
        Send(wxEVT_LEFT_DOWN, at, true);
        Send(wxEVT_LEFT_UP, at, false);
    }
    // Gives the hint as a plain number, to be compared with the values in the tests. The button is
    // up, so between two clicks this also moves the rubber band.
    int Hover(PointF at, bool alt = false)
    {
        Send(wxEVT_MOTION, at, false, alt);
        return int(view->GetActionHint().GetHintType());
    }
    int Regions()
    {
        int count = 0;
        // Counts over all landmasses, so a region that landed on the wrong one is counted as well.
        // Tests that care which island it is look at the island's own list.
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            count += int(landmass->lists[ITEM_REGION].size());
        return count;
    }

    // The frame moved to the screen's corner and raised; back where it was when this goes.
    struct FrameOnScreen {
        wxFrame* frame;
        wxPoint at;
        // Runs when the variable holding the struct goes out of scope. The result of
        // MoveFrameOnScreen() must be kept in a named variable, since a discarded one would move
        // the frame back at once.
        ~FrameOnScreen() { frame->Move(at); }
    };
    FrameOnScreen MoveFrameOnScreen()
    {
        const wxPoint kept = frame->GetPosition();
        frame->Move(0, 0);
        frame->Raise();
        // The move and the raising go through the window system, so they need some time before
        // pixels are read or the pointer is aimed.
        Pump(100);
        return FrameOnScreen{frame, kept};
    }

    FrameEvents events;
    CLandmassItem* island = nullptr;
};

// ---------------------------------------------------------------- snaps

TEST_F(PathTool, SnapsTurnToTheAngleStepAndPushOffTheMapEdgeAtZoomOne)
{
    GetViewHost().appSettings.angleSnapStep = 45;
    struct AngleRow {
        PointF p, from, expected;
    };
    // The length is kept and the direction turned to the nearest step: (10, 3) lies at about 17
    // degrees and becomes (10.440, 0), while (10, 5) lies at about 27 and becomes 7.906 on both
    // axes. In the last row the same rule would give about (10.70, 7), but a start at (-1, 7) is
    // expected to leave the point alone.
    for (const AngleRow& row : {AngleRow{{10, 3}, {0, 0}, {10.440f, 0}}, AngleRow{{-10, 4}, {0, 0}, {-10.770f, 0}},
                                AngleRow{{10, 5}, {0, 0}, {7.906f, 7.906f}},
                                AngleRow{{-10, -5}, {0, 0}, {-7.906f, -7.906f}},
                                AngleRow{{10, 3}, {-1, 7}, {10, 3}}}) {
        const PointF q = view->SnapToAngle(row.p, row.from);
        EXPECT_NEAR(q.X, row.expected.X, 0.001f) << row.p.X << ", " << row.p.Y;
        EXPECT_NEAR(q.Y, row.expected.Y, 0.001f) << row.p.X << ", " << row.p.Y;
    }
    struct EdgeRow {
        double zoom;
        PointF p, expected;
        bool snapped;
    };
    // Near an edge the point goes 100 pixels outside the map: (995, 795) is near two edges and
    // becomes (1100, 900). The reach shrinks in map pixels as the zoom grows: at zoom 2, x = 8
    // stays where it is and x = 4 still snaps.
    for (const EdgeRow& row : {EdgeRow{1.0, {995, 795}, {1100, 900}, true}, EdgeRow{1.0, {8, 400}, {-100, 400}, true},
                               EdgeRow{1.0, {500, 400}, {500, 400}, false}, EdgeRow{2.0, {8, 400}, {8, 400}, false},
                               EdgeRow{2.0, {4, 400}, {-100, 400}, true}}) {
        view->ZoomTo(PointF(0, 0), row.zoom);
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // writes the flag in both the snapped and the unsnapped case.
        bool snapped = !row.snapped;
        const PointF q = view->SnapToMapEdge(row.p, wxSize(1000, 800), &snapped);
        EXPECT_FLOAT_EQ(q.X, row.expected.X) << "zoom " << row.zoom << " at " << row.p.X;
        EXPECT_FLOAT_EQ(q.Y, row.expected.Y) << "zoom " << row.zoom << " at " << row.p.Y;
        EXPECT_EQ(snapped, row.snapped);
    }
    // a region press beside the left edge with "Snap to Edge" starts 100 pixels outside the map
    view->ZoomTo(PointF(0, 0), 1.0);
    GetViewHost().tools.region.SnapToEdge = true;
    CItem* region = Tool(TOOL_REGION);
    Send(wxEVT_LEFT_DOWN, PointF(8, 400), true);
    Send(wxEVT_LEFT_UP, PointF(8, 400), false);
    // Only x is moved; y = 400 is far from the top and the bottom edge and stays.
    EXPECT_FLOAT_EQ(region->GetStartingPoint().X, -100.0f);
    EXPECT_FLOAT_EQ(region->GetStartingPoint().Y, 400.0f);
}

// ---------------------------------------------------------------- closing and ending

TEST_F(PathTool, ARegionClosedOnItsStartPointEndsByReselectingTheTool)
{
    // Follows one region from the first click to redo: three corners, the snap onto the start, the
    // finish, the new item in the island's list, and a single undo step.
    CItem* region = Tool(TOOL_REGION);
    // the document's record of new regions, handed to the tool's item as the properties window does
    doc->m_defaultRecords.m_region.m_fill.SetColor(Color(255, 40, 160, 90));
    // The tool's item is given the document's own record, so the colour set just above must turn
    // up in the finished region.
    region->SetProperties(&doc->m_defaultRecords.m_region);
    const int before = Regions();
    // real pointer input, as a user clicks, on a frame wholly on the screen
    const FrameOnScreen onScreen = MoveFrameOnScreen();
    wxUIActionSimulator user;
    // The simulator's input comes in through the window system and the event loop, unlike Send().
    // Without pumping after the move and after the click, the checks would run before the view had
    // seen them.
    auto click = [&](PointF p) {
        user.MouseMove(window->ClientToScreen(wxPoint(int(p.X), int(p.Y))));
        Pump(30);
        user.MouseClick();
        Pump(30);
    };
    const std::vector<PointF> clicks{{400, 300}, {600, 300}, {600, 450}};
    for (const PointF& p : clicks)
        click(p);
    // Still open at this point: three clicks give three points, and no closing point has been
    // added.
    EXPECT_EQ(region->GetNumberPoints(), 3);
    const std::vector<PointF> drawn = PathPoints(region->GetItemPath());
    ASSERT_EQ(drawn.size(), clicks.size());
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn[i].X, clicks[i].X) << i;
        EXPECT_FLOAT_EQ(drawn[i].Y, clicks[i].Y) << i;
    }
    EXPECT_TRUE(events.reselected.empty());
    // over the start point the hint says so and the rubber band snaps onto it
    user.MouseMove(window->ClientToScreen(wxPoint(402, 301)));
    Pump(30);
    // (402, 301) is two pixels right of the start and one below it, so a preview x of exactly 400
    // can come only from the snap.
    EXPECT_EQ(int(view->GetActionHint().GetHintType()), 11);
    EXPECT_EQ(region->GetPreviewPoint().X, 400.0f);

    // Takes an id of its own, so an id above it must have been given out after this line.
    const int lastId = CItem::GetNewUniqueID();
    // The window is brought up to date before the first picture, so that a pending repaint does
    // not pass for the finished region.
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage unfinished = WindowPixels();
    click(PointF(402, 301));
    Pump(30);
    // the region shows inside its outline, filled with its record's colour over the island
    {
        const wxImage after = WindowPixels();
        // Inside the triangle: at x = 560 its slanted side is at y = 300 + 160 * 0.75 = 420, and y
        // = 330 lies between the top side and that.
        const int x = 560, y = 330;
        const int change = std::abs(after.GetRed(x, y) - unfinished.GetRed(x, y)) +
                           std::abs(after.GetGreen(x, y) - unfinished.GetGreen(x, y)) +
                           std::abs(after.GetBlue(x, y) - unfinished.GetBlue(x, y));
        EXPECT_GT(change, 30) << "the finished region is drawn";
    }
    EXPECT_EQ(region->GetNumberPoints(), 0) << "finished, and the temporary item reset";
    EXPECT_EQ(Regions(), before + 1);
    // One request and not two: a second one would mean that the closing click ended the outline
    // twice.
    ASSERT_EQ(events.reselected.size(), 1u);
    EXPECT_EQ(events.reselected[0], std::make_pair(int(TOOL_REGION), long(TOOL_TYPE_CREATE)));

    // the finished region: in the island's list, with the clicked points, the document's record
    // and a fresh id, as one Add step that undo removes and redo restores
    ASSERT_EQ(island->lists[ITEM_REGION].size(), 1u);
    CItem* made = island->lists[ITEM_REGION][0];
    const std::vector<PointF> outline = PathPoints(made->GetItemPath());
    // Looks for the points in any order and lets the outline hold more than three, as closing it
    // may add some.
    for (const PointF& p : clicks)
        EXPECT_TRUE(HasPoint(outline, p)) << p.X << ", " << p.Y;
    auto* madeRegion = dynamic_cast<CRegionItem*>(made);
    ASSERT_NE(madeRegion, nullptr);
    EXPECT_EQ(madeRegion->GetRegionProperties().m_fill.GetColor().GetValue(), Color(255, 40, 160, 90).GetValue())
        << "the document's region record";
    // Copied out before the undo, which takes the region off the island. After the redo the item
    // is fetched from the list again instead of through the old pointer.
    const int id = made->GetItemID();
    EXPECT_GT(id, lastId);
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Region");
    doc->DocVarsUndo();
    EXPECT_TRUE(island->lists[ITEM_REGION].empty());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step";
    doc->DocVarsRedo();
    ASSERT_EQ(island->lists[ITEM_REGION].size(), 1u);
    EXPECT_EQ(island->lists[ITEM_REGION][0]->GetItemID(), id);
}

TEST_F(PathTool, AShapeIsDrawnByOneDragAndEndsAtTheRelease)
{
    CItem* region = Tool(TOOL_REGION);
    // Set after the tool is selected, so the pen in force at the press is the one that counts.
    GetViewHost().tools.region.PenType = PEN_SHAPE;
    GetViewHost().tools.region.ShapeKind = 0;
    Send(wxEVT_LEFT_DOWN, PointF(400, 300), true);
    // With the mouse captured, the drag goes on and its release arrives even when the pointer
    // leaves the window.
    EXPECT_TRUE(window->HasCapture());
    Send(wxEVT_MOTION, PointF(500, 380), true);
    EXPECT_EQ(region->GetPreviewPoint().X, 500.0f);
    // A motion with the button down moves the preview but must not end the shape; that is left to
    // the release.
    EXPECT_TRUE(events.reselected.empty());
    Send(wxEVT_LEFT_UP, PointF(500, 380), false);
    Pump();
    EXPECT_EQ(events.reselected.size(), 1u);
}

// ---------------------------------------------------------------- following and branches

TEST_F(PathTool, TwoClicksOnOneCoastAppendTheStretchBetweenThem)
{
    // Expected path: from (300, 300) up the west coast to the corner (300, 200) and along the
    // north coast to (400, 200), 200 pixels in all. The other way round is 1,200 pixels and passes
    // (700, 500).
    GetViewHost().tools.region.Following = true;
    CItem* region = Tool(TOOL_REGION);
    Click(PointF(302, 300));  // beside the west coast: the press lands on it
    EXPECT_FLOAT_EQ(region->GetStartingPoint().X, 300.0f);
    // along the coast, round the north-west corner
    EXPECT_EQ(Hover(PointF(400, 202)), 1);
    // The stretch along the coast is already there as a preview while hovering, before the second
    // click adds it to the path.
    EXPECT_GT(region->GetPreviewSegment()->GetPointCount(), 0);
    Click(PointF(400, 202));
    const std::vector<PointF> drawn = PathPoints(region->GetItemPath());
    EXPECT_TRUE(HasPoint(drawn, PointF(300, 200))) << "the corner between the clicks";
    EXPECT_FALSE(HasPoint(drawn, PointF(700, 500))) << "not the long way round";
    EXPECT_TRUE(HasPoint(drawn, PointF(400, 200)));
    EXPECT_EQ(view->GetFollowItem(), island);
    EXPECT_TRUE(events.reselected.empty());
}

TEST_F(PathTool, ARoadStartedOnARoadTakesItsLookNotItsSizesAndStaysOnItsIsland)
{
    CItem* existing = OnIsland(ITEM_ROAD, RectF(350, 250, 200, 100));
    auto* look = dynamic_cast<CRoadProperties*>(existing->GetProperties());
    ASSERT_NE(look, nullptr);
    look->m_fill.SetColor(Color(255, 12, 200, 34));
    look->m_size = 40;
    // Kept to show that taking over the look does not write to the record of the road it came
    // from.
    const unsigned long long flags = look->m_flags;
    GetViewHost().tools.road.Merge = true;
    CItem* road = Tool(TOOL_ROAD);

    EXPECT_EQ(Hover(PointF(450, 300)), 9);
    Click(PointF(450, 300));  // on the existing road
    EXPECT_TRUE(road->IsBranchStart());
    EXPECT_EQ(road->GetBranchItem(), existing);
    auto* taken = dynamic_cast<CRoadProperties*>(road->GetProperties());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_fill.GetColor().GetValue(), Color(255, 12, 200, 34).GetValue());
    // The colour is taken over, the size is not: the new road keeps a size of its own, different
    // from the 40 set above.
    EXPECT_NE(taken->m_size, 40);
    EXPECT_EQ(look->m_flags, flags) << "the existing road's record is left as it was";

    Click(PointF(600, 420));
    const int placed = road->GetNumberPoints();
    EXPECT_EQ(placed, 2);
    Click(PointF(100, 100));  // the sea
    // The click in the sea is refused without ending the road, and the next click on the island
    // adds a point as usual.
    EXPECT_EQ(road->GetNumberPoints(), placed);
    Click(PointF(650, 450));
    EXPECT_EQ(road->GetNumberPoints(), placed + 1);
    EXPECT_TRUE(events.reselected.empty());
}

TEST_F(PathTool, AMergingRoadReleasedOnAnotherRoadOfItsIslandFinishes)
{
    OnIsland(ITEM_ROAD, RectF(350, 250, 200, 100));
    GetViewHost().tools.road.Merge = true;
    CItem* road = Tool(TOOL_ROAD);
    Click(PointF(600, 440));
    Click(PointF(620, 460));
    EXPECT_TRUE(events.reselected.empty());
    // the hint, and the preview taking the look of the road it will join
    EXPECT_EQ(Hover(PointF(450, 300)), 10);
    Click(PointF(450, 300));
    Pump();
    // Zero points means that the temporary item was reset, so the road has been finished and not
    // just extended by the joining click.
    EXPECT_EQ(road->GetNumberPoints(), 0);
    EXPECT_EQ(events.reselected.size(), 1u);
}

TEST_F(PathTool, ARiverBranchJoinedOntoItsRiverAddsABranch)
{
    CItem* existing = OnIsland(ITEM_RIVER, RectF(350, 250, 200, 100));
    GetViewHost().tools.river.Merge = true;
    CItem* river = Tool(TOOL_RIVER);
    // Both places on the river lie on the diagonal of its rectangle: x = 450 is halfway, so y =
    // 300, and x = 500 is three quarters along, so y = 325.
    Click(PointF(450, 300));
    ASSERT_EQ(river->GetBranchItem(), existing);
    Click(PointF(600, 420));
    // the press on the river adds the joining point; its release asks for the finish
    Send(wxEVT_LEFT_DOWN, PointF(500, 325), true);
    // Counted after the press and before the finish, so a slot or a river added by finishing would
    // show up in the checks below.
    const size_t slots = doc->GetBitmapHolderCount();
    const size_t rivers = island->lists[ITEM_RIVER].size();
    // Called by hand between the press and the release to see its return value: null, as the
    // branch became part of the existing river and there is no new item to hand back.
    EXPECT_EQ(view->FinishItem(river, nullptr, false, nullptr), nullptr) << "joined onto the existing river";
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Branch River");
    EXPECT_EQ(island->lists[ITEM_RIVER].size(), rivers);
    EXPECT_EQ(doc->GetBitmapHolderCount(), slots);
    Send(wxEVT_LEFT_UP, PointF(500, 325), false);
    Pump();
    EXPECT_EQ(events.reselected.size(), 1u);
}

// ---------------------------------------------------------------- Add and Subtract

TEST_F(PathTool, AddAndSubtractHintsNameTheItemUnderTheCursorOrRefuse)
{
    OnIsland(ITEM_REGION, RectF(350, 250, 200, 150), "Moor");
    CToolSettings& settings = GetViewHost().tools.region;
    Tool(TOOL_REGION);
    struct Row {
        int mode;
        PointF at;
        int hint;
        int cursor;
    };
    // With mode 1 or 2 over the region the hint names it. Mode 1 on bare island has nothing to add
    // to and is refused, which also changes the cursor. Mode 0 gives the ordinary hint over the
    // same region.
    for (const Row& row : {Row{1, {400, 300}, 13, 10}, Row{2, {400, 300}, 16, 10}, Row{1, {650, 450}, 26, 19},
                           Row{0, {400, 300}, 27, 10}}) {
        // Changed without selecting the tool again, so the mode must be read afresh at each hover.
        settings.DrawMode = row.mode;
        EXPECT_EQ(Hover(row.at), row.hint) << "mode " << row.mode << " at " << row.at.X;
        EXPECT_EQ(int(view->GetAppData()->m_nCursorType), row.cursor) << "mode " << row.mode;
        if (row.hint == 13 || row.hint == 16) {
            EXPECT_TRUE(view->GetActionHint().GetName().Contains("Moor"));
        }
    }
    // a refused press adds nothing
    settings.DrawMode = 1;
    EXPECT_EQ(Hover(PointF(650, 450)), 26);
    Send(wxEVT_LEFT_DOWN, PointF(650, 450), true);
    Send(wxEVT_LEFT_UP, PointF(650, 450), false);
    EXPECT_EQ(view->GetToolItemOf(TOOL_REGION)->GetNumberPoints(), 0);

    // the landmass tool: the sea refuses, an island is named
    GetViewHost().tools.landmass.DrawMode = 1;
    Tool(TOOL_LANDMASS);
    EXPECT_EQ(Hover(PointF(100, 100)), 26);
    // The place where the region tool was refused is accepted here, because the landmass tool
    // looks for an island under the cursor and not for a region.
    EXPECT_EQ(Hover(PointF(650, 450)), 13);
    EXPECT_TRUE(view->GetActionHint().GetName().Contains("Isle"));

    // an open path shows no Add hint whatever the mode
    OnIsland(ITEM_ROAD, RectF(350, 250, 200, 100));
    GetViewHost().tools.road.DrawMode = 1;
    Tool(TOOL_ROAD);
    EXPECT_EQ(Hover(PointF(650, 450)), 27);
}

// The region covers x 350 to 550 and y 250 to 400. The outline starts inside it and leaves it with
// the second click; it ends at the first click back inside once two points are set, be that the
// third click or a later one.
TEST_F(PathTool, AnAddOutlineFinishesOnTheThirdClickBackInside)
{
    OnIsland(ITEM_REGION, RectF(350, 250, 200, 150), "Moor");
    GetViewHost().tools.region.DrawMode = 1;
    CItem* region = Tool(TOOL_REGION);
    Click(PointF(400, 300));
    Click(PointF(620, 300));
    // Two points are set and the pointer is back inside, so the hint already announces the finish
    // that a click here would bring.
    EXPECT_EQ(Hover(PointF(450, 350)), 14);
    Click(PointF(640, 460));  // outside the region: goes on
    EXPECT_EQ(region->GetNumberPoints(), 3);
    EXPECT_TRUE(events.reselected.empty());
    Click(PointF(450, 350));  // back inside
    Pump();
    EXPECT_EQ(region->GetNumberPoints(), 0);
    EXPECT_EQ(events.reselected.size(), 1u);

    // a third click back inside finishes at once
    Tool(TOOL_REGION);
    // Tool() has emptied the record, so the single request expected at the end belongs to this
    // second outline.
    Click(PointF(400, 300));
    Click(PointF(620, 300));
    Click(PointF(450, 350));
    Pump();
    EXPECT_EQ(view->GetToolItemOf(TOOL_REGION)->GetNumberPoints(), 0);
    EXPECT_EQ(events.reselected.size(), 1u);
}

// ---------------------------------------------------------------- rubber band

TEST_F(PathTool, TheRubberBandRunsAlongTheGridTilesUnlessAltIsHeld)
{
    CGridOptions grid;
    grid.width = 1000;
    grid.height = 800;
    // With tiles of 100 the hover point is three columns and two rows from the clicked one, so a
    // way along the tiles needs more than one preview point.
    grid.horSpace = grid.vertSpace = grid.unitHeight = 100;
    grid.lineSize = 4;
    grid.gridType = GRID_TYPE_RECTANGLE;
    grid.show = true;
    view->GetGridOverlay()->SetGridOverlayOptions(grid, 0);
    view->GetGridOverlay()->SetVisible(true, 0);
    view->SetGridSnap(1);
    CItem* region = Tool(TOOL_REGION);
    Click(PointF(350, 250));
    Hover(PointF(650, 450));
    EXPECT_GT(region->previewPoints.size(), 1u) << "the tiles from the last point";
    // The same place as before, so the difference in the preview comes from the Alt key alone.
    Hover(PointF(650, 450), true);
    EXPECT_TRUE(region->previewPoints.empty()) << "alt: straight";
}

// ---------------------------------------------------------------- every tool draws

TEST_F(PathTool, EveryPathAndAreaToolDrawsIntoItsTemporaryItem)
{
    // Tools outside SetUp()'s four still have their default settings, so each one is put on
    // straight lines, with merging, following and snapping off, before it is used.
    for (int tool : {9, 10, 11, 13, 14, 15, 19, 20, 21, 22, 23, 25, 27, 28, 29, 30, 31, 32, 33, 34, 36, 37, 38, 40}) {
        CToolSettings* settings = view->GetToolSettingsOf(ToolSubType(tool));
        ASSERT_NE(settings, nullptr) << tool;
        settings->PenType = PEN_LINE;
        settings->DrawMode = 0;
        settings->FixedSize = false;
        settings->Merge = false;
        settings->Following = false;
        settings->SnapToEdge = false;
        CItem* item = Tool(ToolSubType(tool));
        ASSERT_NE(item, nullptr) << tool;
        Click(PointF(420, 310));
        EXPECT_EQ(item->GetNumberPoints(), 1) << tool;
        // Items of the point kind are complete with one click; the others must take a second
        // point.
        if (item->GetPathType() != PATH_KIND_POINT) {
            Click(PointF(560, 330));
            EXPECT_EQ(item->GetNumberPoints(), 2) << tool;
        }
        // Leaves the drawing tool with its path unfinished, so the next round starts from the
        // select tool.
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    }
}

} // namespace

TEST_F(PathTool, ARegionOnAnIslandDrawnByTheLandmassToolShowsOnScreen)
{
    // the island as a user makes it: clicked with the landmass tool's own fractal pen and closed
    // on its start; the region with its fractal pen too
    GetViewHost().tools.landmass.PenType = PEN_FRACTAL;
    GetViewHost().tools.region.PenType = PEN_FRACTAL;
    Tool(TOOL_LANDMASS);
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    // The fifth point is one pixel off the first on both axes, near enough to close the outline.
    for (const PointF& p : {PointF(100, 450), PointF(280, 450), PointF(280, 700), PointF(100, 700), PointF(101, 451)})
        Click(p);
    // FrameEvents records the request to select the tool again but does not act on it, so the
    // selection is made here in the frame's place.
    view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, false, false);
    Pump(30);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), landmasses + 1);
    CLandmassItem* drawnIsland = doc->DocVarsGetPointer()->m_landmasses.back();

    Tool(TOOL_REGION);
    // the frame wholly on the screen, so its pixels can be read back
    const FrameOnScreen onScreen = MoveFrameOnScreen();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // Taken with the new island already drawn, so a later change at the tested pixel comes from
    // the region.
    const wxImage before = WindowPixels();
    for (const PointF& p : {PointF(140, 500), PointF(240, 500), PointF(240, 650), PointF(140, 650), PointF(141, 501)})
        Click(p);
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, true, false, false);
    Pump(30);
    ASSERT_EQ(drawnIsland->lists[ITEM_REGION].size(), 1u);
    const wxImage after = WindowPixels();
    // The middle of the region, which spans 140 to 240 and 500 to 650, so the fractal pen's uneven
    // outline stays well away from the pixel.
    const int x = 190, y = 575;
    const int change = std::abs(after.GetRed(x, y) - before.GetRed(x, y)) +
                       std::abs(after.GetGreen(x, y) - before.GetGreen(x, y)) +
                       std::abs(after.GetBlue(x, y) - before.GetBlue(x, y));
    EXPECT_GT(change, 30) << "the finished region is drawn over the island";
}

// ---------------------------------------------------------------- quick drags

// A quick drag reaches the view as its press and its release with few or none of its motions
// between (the toolkit folds them into the release): a Bezier handle pulled out ends at the
// release as the same drag with every motion does.
TEST_F(PathTool, AQuickPenDragEndsWhereTheButtonComesUp)
{
    // One tool and pen to try; the same two drags are made with it twice, once with the motions
    // and once without.
    struct Case {
        const char* what;
        ToolSubType tool;
        MapPenType pen;
    };
    // two drags: the first sets a point and its handle, the second the next
    const std::vector<std::vector<PointF>> drags = {{PointF(400, 300), PointF(430, 290), PointF(470, 260)},
                                                    {PointF(560, 380), PointF(590, 400), PointF(620, 430)}};
    auto path = [&](const Case& c, bool everyMotion) {
        // Selecting the tool anew gives each pass an empty temporary item. The pen is set after
        // that and before the first press.
        CItem* item = Tool(c.tool);
        view->GetToolSettingsOf(c.tool)->PenType = c.pen;
        // Seeded on every pass, so the random part of the outline is alike and a difference can
        // come only from the motions left out.
        std::srand(5);  // the fractal pen's wiggles
        for (const std::vector<PointF>& drag : drags) {
            Send(wxEVT_MOTION, drag.front(), false);
            Send(wxEVT_LEFT_DOWN, drag.front(), true);
            if (everyMotion)
                for (size_t i = 1; i < drag.size(); ++i)
                    Send(wxEVT_MOTION, drag[i], true);
            // Both passes release at the drag's last point. In the quick one this is the first the
            // view hears of that place, so the handle has to be taken from the release itself.
            Send(wxEVT_LEFT_UP, drag.back(), false);
        }
        Pump();
        // A negative count would turn into a huge size_t, so it is raised to 0 and gives an empty
        // list.
        std::vector<PointF> points(size_t(std::max(0, int(item->GetItemPath()->GetPointCount()))));
        if (!points.empty())
            item->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
        // Plain floats, which EXPECT_EQ can both compare and print.
        std::vector<float> flat;
        for (PointF p : points)
            flat.insert(flat.end(), {p.X, p.Y});
        return flat;
    };
    for (const Case& c : {Case{"road, Bezier", TOOL_ROAD, PEN_BEZIER}, Case{"region, Bezier", TOOL_REGION, PEN_BEZIER},
                          Case{"road, fractal Bezier", TOOL_ROAD, PEN_BEZIER_FRACTAL}}) {
        SCOPED_TRACE(c.what);
        const std::vector<float> slow = path(c, true);
        // Four floats are two points. Without this check, two passes that drew nothing would count
        // as equal.
        EXPECT_GE(slow.size(), 4u);
        EXPECT_EQ(slow, path(c, false));
    }
}
