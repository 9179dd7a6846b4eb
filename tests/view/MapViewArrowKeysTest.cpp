// The arrow keys on the map window: a creation tool's width stepped within its range with the
// property and tool events posted (an owned copy of the record), the transform tool's move by the
// advanced settings' step with one undo step per held run and the shoreline recomputed only at
// steps 1 and 10, and the selection handles' margin.
#include <wx/uiaction.h>
#include "ViewTestSupport.h"
#include "archive/files/KindRecord.h"
#include "frame/EventRecord.h"
#include "items/core/Item.h"
#include "items/landmass/Shoreline.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// One posted event of the kinds these tests watch (property change, tool selection, status): its type, integer, extra long and the owned record it carried (taken).
struct Posted {
    wxEventType type;
    int value;
    long extra;
    // Null when the event carried no CEventRecord.
    std::unique_ptr<wxObject> record;
};

// Takes the place of the main frame: OpenFocused installs it as the view host's frame, and what
// the view posts arrives here once the event loop is pumped. Every event is reported as handled,
// including those it does not keep.
class PostRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        const wxEventType type = event.GetEventType();
        if (command == nullptr ||
            (type != UWM_PROPERTIES_CHANGE && type != UWM_TOOL_SELECTION && type != UWM_UPDATE_STATUS))
            return true;
        Posted posted{event.GetEventType(), command->GetInt(), command->GetExtraLong(), nullptr};
        // The event holds a bare pointer to its record. The recorder takes ownership and clears
        // the pointer, so nobody reaches the record through the event afterwards. Objects of other
        // types are left in place, since an event object may be something the event does not own,
        // such as a window.
        if (dynamic_cast<CEventRecord*>(event.GetEventObject()) != nullptr) {
            posted.record.reset(event.GetEventObject());
            event.SetEventObject(nullptr);
        }
        events.push_back(std::move(posted));
        return true;
    }
    int Count(wxEventType type, int value) const
    {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const Posted& p) { return p.type == type && p.value == value; }));
    }
    std::vector<Posted> events;
};

// The document's width values of a kind: size and (rivers, streams) end size; -1 when none.
std::pair<int, int> Widths(CKindRecords& records, ItemType kind)
{
    // VisitKindRecord passes the lambda a record whose type depends on the kind. The requires
    // checks are settled at compile time, so the same lambda compiles for records lacking either
    // member, and a missing value stays -1.
    std::pair<int, int> widths(-1, -1);
    VisitKindRecord(records, kind, [&](auto& record) {
        if constexpr (requires { record.m_size; })
            widths.first = record.m_size;
        if constexpr (requires { record.m_endSize; })
            widths.second = record.m_endSize;
    });
    return widths;
}

// Writes the values without any range check, which lets a test place a record at an end of its
// range or beyond it.
void SetWidths(CKindRecords& records, ItemType kind, int size, int endSize)
{
    VisitKindRecord(records, kind, [&](auto& record) {
        if constexpr (requires { record.m_size; })
            record.m_size = size;
        if constexpr (requires { record.m_endSize; })
            record.m_endSize = endSize;
    });
}

struct ArrowKeys : MapViewFixture {
    void OpenFocused()
    {
        mapSize = wxSize(800, 600);
        Open();
        // The recorder is installed before the window gets focus and the pointer. Simulated keys
        // go to the focused window, so the focus must be settled, with the events pumped, before a
        // test presses anything.
        GetViewHost().frame = &posts;
        window->SetFocus();
        sim.MouseMove(window->ClientToScreen(wxPoint(200, 150)));
        Pump(60);
    }
    void Press(int key)
    {
        sim.Char(key);
        Pump(40);
    }
    CKindRecords& Records() { return doc->m_defaultRecords; }
    CAppData* GetAppData() { return view->GetAppData(); }
    void UseTool(ToolSubType tool, ToolType type)
    {
        view->SetTool(tool, type, false, false, false);
        // Switching the tool may post events of its own. They are pumped through first and then
        // dropped, so that a test counts the posts of its key presses alone.
        Pump(20);
        posts.events.clear();
    }
    // An island with a shown shoreline ring, selected itself.
    CLandmassItem* SelectedIsland(RectF rect)
    {
        auto* island = new CLandmassItem();
        landtest::SetRectCoast(*island, rect);
        island->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        // The options are changed in a local list and reach the shoreline when the list is set
        // back. A shown ring gives an island's move something to recompute, which the status
        // events then reveal.
        auto shores = view->GetAllShorelineOptions();
        EXPECT_FALSE(shores.empty());
        shores[0].m_edge.SetShow(true);
        doc->DocVarsGetPointer()->m_shoreline->SetAllShorelineOptions(shores);
        island->SetSelected(true, PointF(rect.X + 5, rect.Y + 5), *view->GetAppData());
        // the history starts with the island on the map
        doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), 50);
        return island;
    }
    // A held key: the first press from the display, the auto-repeat's further presses sent to
    // the window, then the release.
    void HoldKey(int key, int presses)
    {
        sim.KeyDown(key);
        Pump(40);
        // Starts at 1 because the simulated key down was the first press. With no release in
        // between, all presses belong to one run, and the key up ends it.
        for (int i = 1; i < presses; ++i) {
            wxKeyEvent repeat(wxEVT_KEY_DOWN);
            repeat.m_keyCode = key;
            repeat.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(repeat);
        }
        sim.KeyUp(key);
        Pump(60);
    }

    wxUIActionSimulator sim;
    PostRecorder posts;
};

TEST_F(ArrowKeys, RoadWidthHoldsAtItsEndsAndOnlyLeftAndRightPost)
{
    OpenFocused();
    UseTool(TOOL_ROAD, TOOL_TYPE_CREATE);
    // 200 is the upper end of the road's range, so Right must leave the value alone and still post
    // the property event followed by the tool event.
    Records().m_road.m_size = 200;
    Press(WXK_RIGHT);
    EXPECT_EQ(200, Records().m_road.m_size);
    ASSERT_EQ(2u, posts.events.size()) << "both events, even at the end of the range";
    const Posted& change = posts.events[0];
    EXPECT_EQ(UWM_PROPERTIES_CHANGE, change.type);
    EXPECT_EQ(int(ITEM_ROAD), change.value);
    // an owned copy of the record, not the document's own
    auto* copy = dynamic_cast<TEventRecord<CRoadProperties>*>(change.record.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(&Records().m_road, &copy->Get());
    EXPECT_EQ(200, copy->Get().m_size);
    EXPECT_EQ(UWM_TOOL_SELECTION, posts.events[1].type);
    EXPECT_EQ(int(TOOL_ROAD), posts.events[1].value);
    EXPECT_EQ(1, posts.events[1].extra);

    posts.events.clear();
    Press(WXK_LEFT);
    EXPECT_EQ(199, Records().m_road.m_size);
    EXPECT_EQ(2u, posts.events.size());
    // 1 is the lower end, so Left holds there just as Right held at 200.
    Records().m_road.m_size = 1;
    Press(WXK_LEFT);
    EXPECT_EQ(1, Records().m_road.m_size);

    posts.events.clear();
    Press(WXK_UP);
    Press(WXK_DOWN);
    EXPECT_EQ(1, Records().m_road.m_size);
    EXPECT_TRUE(posts.events.empty()) << "up and down change nothing and post nothing";
}

TEST_F(ArrowKeys, RiverUpAndRightRaiseTheEndSizeAndTheSizeUpTo40)
{
    OpenFocused();
    UseTool(TOOL_RIVER, TOOL_TYPE_CREATE);
    // Left and Right step m_size, Up and Down step m_endSize. From 10 and 39 the presses give end
    // size 40, then 40 again at the limit, then size 11, then end size 39. The second Up changes
    // nothing but posts all the same, hence four events of each type.
    Records().m_river.m_size = 10;
    Records().m_river.m_endSize = 39;
    Press(WXK_UP);
    EXPECT_EQ(10, Records().m_river.m_size);
    EXPECT_EQ(40, Records().m_river.m_endSize);
    Press(WXK_UP);
    EXPECT_EQ(40, Records().m_river.m_endSize);
    Press(WXK_RIGHT);
    EXPECT_EQ(11, Records().m_river.m_size);
    Press(WXK_DOWN);
    EXPECT_EQ(39, Records().m_river.m_endSize);
    EXPECT_EQ(4, posts.Count(UWM_PROPERTIES_CHANGE, int(ITEM_RIVER)));
    EXPECT_EQ(4, posts.Count(UWM_TOOL_SELECTION, int(TOOL_RIVER)));
}

TEST_F(ArrowKeys, EachWidthToolStepsItsOwnRecordWithinItsRange)
{
    OpenFocused();
    // One row for each tool with a width: the record kind it steps, the range of its values, and
    // whether Up and Down step an end size as well. A new width tool needs a row here.
    struct Row {
        ToolSubType tool;
        ItemType kind;
        int lowest, highest;
        bool twoValues;
    };
    const Row rows[] = {
        {TOOL_RIVER, ITEM_RIVER, 1, 40, true},          {TOOL_ROAD, ITEM_ROAD, 1, 200, false},
        {TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, 1, 20, false}, {TOOL_LINE, ITEM_LINE, 1, 20, false},
        {TOOL_CORRIDOR, ITEM_CORRIDOR, 10, 600, false}, {TOOL_WALL, ITEM_WALL, 1, 300, false},
        {TOOL_STAIRS, ITEM_STAIRS, 10, 600, false},     {TOOL_PATH, ITEM_PATH, 20, 800, false},
        {TOOL_STREAM, ITEM_STREAM, 20, 800, true},      {TOOL_RAILROAD, ITEM_RAILROAD, 6, 40, false},
        {TOOL_CITY_WALL, ITEM_CITY_WALL, 20, 200, false}, {TOOL_BRIDGE, ITEM_BRIDGE, 10, 200, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.tool));
        // The tool is set in the application data and the handler called directly, so no tool
        // switch or real key press adds events to the counts.
        GetAppData()->m_nToolSubType = row.tool;
        posts.events.clear();
        SetWidths(Records(), row.kind, row.lowest, row.lowest);
        view->ProcessArrowsDrawingTool(WXK_LEFT);
        EXPECT_EQ(row.lowest, Widths(Records(), row.kind).first);
        view->ProcessArrowsDrawingTool(WXK_RIGHT);
        EXPECT_EQ(row.lowest + 1, Widths(Records(), row.kind).first);
        SetWidths(Records(), row.kind, row.highest, row.highest);
        view->ProcessArrowsDrawingTool(WXK_RIGHT);
        EXPECT_EQ(row.highest, Widths(Records(), row.kind).first);
        view->ProcessArrowsDrawingTool(WXK_DOWN);
        Pump();
        // The presses are Left, Right, Right and Down. Down posts for the kinds with an end size
        // alone, so the others reach three.
        const int presses = row.twoValues ? 4 : 3;
        EXPECT_EQ(presses, posts.Count(UWM_PROPERTIES_CHANGE, int(row.kind)));
        EXPECT_EQ(presses, posts.Count(UWM_TOOL_SELECTION, int(row.tool)));
        if (row.twoValues) {
            EXPECT_EQ(row.highest - 1, Widths(Records(), row.kind).second);
        }
        // values out of range come back into it on any press
        SetWidths(Records(), row.kind, row.highest + 50, row.highest + 50);
        view->ProcessArrowsDrawingTool(WXK_UP);
        EXPECT_EQ(row.highest, Widths(Records(), row.kind).first);
    }

    // tools without a width are left alone
    posts.events.clear();
    const CKindRecords before = Records();
    for (ToolSubType tool : {TOOL_LANDMASS, TOOL_REGION, TOOL_ROOM, TOOL_SHAPE}) {
        GetAppData()->m_nToolSubType = tool;
        view->ProcessArrowsDrawingTool(WXK_RIGHT);
    }
    Pump();
    EXPECT_TRUE(posts.events.empty());
    EXPECT_EQ(before.m_region.m_fill.GetShow(), Records().m_region.m_fill.GetShow());
}

TEST_F(ArrowKeys, MoveStepIsAtLeastOneAndControlAddsTenOrDoubles)
{
    OpenFocused();
    CItem* feature = AddChild(ITEM_FEATURE, RectF(300, 300, 30, 30));
    base->SelectChildren(RectF(290, 290, 50, 50), PointF(-1, -1), true);
    ASSERT_TRUE(view->IsItemSelected());
    UseTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT);

    struct Row {
        int speed;
        bool control;
        float moved;
    };
    // A speed below 1 counts as 1. Control adds 10 to a speed under 10 and doubles a larger one: 5
    // gives 15, 9 gives 19 and 12 gives 24. At 10 both rules give 20, so there is no jump between
    // them.
    const Row rows[] = {{0, false, 1}, {-4, false, 1}, {5, false, 5}, {5, true, 15},
                        {9, true, 19}, {10, true, 20}, {12, true, 24}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed * 10 + row.control);
        GetViewHost().advancedSettings.arrowMoveSpeed = row.speed;
        GetAppData()->m_bCtrlDown = row.control;
        // The bounds are read afresh before each move because the feature keeps its place from row
        // to row.
        RectF at = feature->GetBounds(false);
        view->ProcessArrowMove(WXK_RIGHT);
        EXPECT_FLOAT_EQ(at.X + row.moved, feature->GetBounds(false).X);
        EXPECT_FLOAT_EQ(at.Y, feature->GetBounds(false).Y);
        at = feature->GetBounds(false);
        view->ProcessArrowMove(WXK_UP);
        EXPECT_FLOAT_EQ(at.Y - row.moved, feature->GetBounds(false).Y);
    }
    // Released by hand, so that the real key press below starts without Control.
    GetAppData()->m_bCtrlDown = false;

    // through the key itself: speed 0 moves by 1
    GetViewHost().advancedSettings.arrowMoveSpeed = 0;
    const RectF at = feature->GetBounds(false);
    Press(WXK_DOWN);
    EXPECT_FLOAT_EQ(at.Y + 1.0f, feature->GetBounds(false).Y);
    EXPECT_FLOAT_EQ(at.X, feature->GetBounds(false).X);
}

TEST_F(ArrowKeys, HeldRunOfAnIslandIsOneStepAndRecomputesTheShorelineOnlyAtStepOne)
{
    OpenFocused();
    CLandmassItem* island = SelectedIsland(RectF(300, 200, 200, 150));
    UseTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT);
    const RectF start = island->GetBounds(false);

    GetViewHost().advancedSettings.arrowMoveSpeed = 1;
    // Three presses of 1 move the island from start to start + 3, and each recomputes the
    // shoreline, seen as a status event with value 1.
    HoldKey(WXK_RIGHT, 3);
    EXPECT_FLOAT_EQ(start.X + 3.0f, island->GetBounds(false).X);
    EXPECT_EQ(3, posts.Count(UWM_UPDATE_STATUS, 1)) << "the shoreline on every press";

    posts.events.clear();
    GetViewHost().advancedSettings.arrowMoveSpeed = 3;
    // Three presses of 3 to the left lead from start + 3 through start and start - 3 to start - 6.
    HoldKey(WXK_LEFT, 3);
    EXPECT_FLOAT_EQ(start.X - 6.0f, island->GetBounds(false).X);
    EXPECT_EQ(0, posts.Count(UWM_UPDATE_STATUS, 1)) << "no shoreline at step 3";
    // The run counts as a drag while the key is held. The release must end it, or the next run
    // would have no step of its own.
    EXPECT_FALSE(view->GetAppData()->m_bDragging);

    // one step per run: two undos go back to the start, and no further
    ASSERT_TRUE(doc->GetUpdateMgr()->CanUndo());
    const RectF undone = doc->DocVarsUndo();
    // the run's step covers the areas of all three presses
    EXPECT_LE(undone.X, start.X - 6.0f);
    EXPECT_GE(undone.GetRight(), start.GetRight() - 3.0f);
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    // The island is looked up in the document again instead of through the earlier pointer, as an
    // undo can put other item objects into the list.
    EXPECT_FLOAT_EQ(start.X, doc->DocVarsGetPointer()->m_landmasses.back()->GetBounds(false).X);
}

TEST_F(ArrowKeys, LockedIslandDoesNotMoveWhole)
{
    OpenFocused();
    CLandmassItem* island = SelectedIsland(RectF(300, 200, 200, 150));
    island->SetLockStatus(true);
    UseTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT);
    const RectF start = island->GetBounds(false);
    // The lock has to stop both the move and what follows from it: without a move there is no
    // shoreline to recompute and no status event.
    view->ProcessArrowMove(WXK_RIGHT);
    EXPECT_FLOAT_EQ(start.X, island->GetBounds(false).X);
    Pump();
    EXPECT_EQ(0, posts.Count(UWM_UPDATE_STATUS, 1));
}

// The window's content scale comes from the display: the case at scale 2 runs in a child process
// of this test program with the toolkit's scale set to 2.
TEST_F(ArrowKeys, SelectionHandlesWidenByTheZoomedScaledHandleSize)
{
    // The variable marks the child process and keeps it from starting another. The path names this
    // process's id because /proc/self would mean the shell that runs the command. The exit code is
    // 0 when the child's case passes, and its output is dropped.
    if (std::getenv("VLT_SCALE_TWO_CHILD") == nullptr) {
        const std::string command = "VLT_SCALE_TWO_CHILD=1 GDK_SCALE=2 /proc/" + std::to_string(::getpid()) +
                                    "/exe --gtest_filter=ArrowKeys.SelectionHandlesWidenByTheZoomedScaledHandleSize"
                                    " >/dev/null 2>&1";
        EXPECT_EQ(0, std::system(command.c_str())) << "the case at content scale 2";
    }
    OpenFocused();
    const double scale = window->GetContentScaleFactor();
    if (std::getenv("VLT_SCALE_TWO_CHILD") != nullptr) {
        // Confirms that the toolkit took the scale, since otherwise the child would skip its rows
        // and check nothing.
        ASSERT_EQ(2.0, scale);
    }
    struct Row {
        double zoom, scale;
        float by;
    };
    // The margin is 57 * scale / zoom in whole map units: 57 * 2 / 0.5 = 228, and 57 / 2 = 28.5
    // becomes 29. Each process checks the rows of its own content scale and skips the rest.
    for (const Row& row : {Row{0.5, 2.0, 228.0f}, Row{1.0, 2.0, 114.0f}, Row{1.0, 1.0, 57.0f}, Row{2.0, 1.0, 29.0f},
                           Row{0.5, 1.0, 114.0f}}) {
        if (row.scale != scale)
            continue;
        SCOPED_TRACE(row.by);
        view->ZoomTo(PointF(0, 0), row.zoom);
        // The rectangle grows on all four sides, so its size gains twice the margin. With 57 it
        // becomes (43, -7, 124, 134).
        RectF rect(100, 50, 10, 20);
        view->AddSelectionHandleToRect(&rect);
        EXPECT_FLOAT_EQ(100.0f - row.by, rect.X);
        EXPECT_FLOAT_EQ(50.0f - row.by, rect.Y);
        EXPECT_FLOAT_EQ(10.0f + 2 * row.by, rect.Width);
        EXPECT_FLOAT_EQ(20.0f + 2 * row.by, rect.Height);
    }
}

TEST_F(ArrowKeys, AdvancedSettingsAreTheFramesOrTheDefaults)
{
    OpenFocused();
    GetViewHost().advancedSettings.arrowMoveSpeed = 7;
    GetViewHost().advancedSettings.undoRedoDepth = 12;
    EXPECT_EQ(7, view->GetAdvAppSettings().arrowMoveSpeed);
    EXPECT_EQ(12, view->GetAdvAppSettings().undoRedoDepth);
    // The host's settings still hold 7 and 12 here. Without a frame they must not be used, and the
    // defaults 1 and 50 come back.
    GetViewHost().frame = nullptr;
    EXPECT_EQ(1, view->GetAdvAppSettings().arrowMoveSpeed);
    EXPECT_EQ(50, view->GetAdvAppSettings().undoRedoDepth);
}

TEST_F(ArrowKeys, PanReleaseRestoresTheOpenHand)
{
    OpenFocused();
    // The cursor type is put at 13 by hand instead of through a press, so the release alone has to
    // bring it to 12.
    GetAppData()->m_nCursorType = CursorType(13);
    view->ProcessPanToolLUp(PointF(10, 10));
    EXPECT_EQ(12, int(GetAppData()->m_nCursorType));
}

} // namespace
