// The map view's keyboard driven through real key presses on the focused map window: tool
// letters, arrow moves with their undo step, scrolling, the space bar, zoom shortcuts, leaving
// full screen, and the fractal keys of the item being drawn.
#include <algorithm>
#include <wx/uiaction.h>
#include "ViewTestSupport.h"
#include "items/core/Item.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Records the tool selections (tool and tool type) the view posts to the frame.
class ToolRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == UWM_ADVANCE_FEATURE_LIST)
            advances.push_back(static_cast<wxCommandEvent&>(event).GetInt());
        if (event.GetEventType() == UWM_TOOL_SELECTION) {
            auto& command = static_cast<wxCommandEvent&>(event);
            tools.emplace_back(command.GetInt(), int(command.GetExtraLong()));
        }
        return true;
    }
    std::vector<std::pair<int, int>> tools;
    std::vector<int> advances;
};

struct MapKeys : MapViewFixture {
    void OpenFocused()
    {
        mapSize = wxSize(800, 600);
        Open();
        GetViewHost().frame = &tools;
        window->SetFocus();
        sim.MouseMove(window->ClientToScreen(wxPoint(200, 150)));
        Pump(60);
    }
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        sim.Char(key, modifiers);
        Pump(40);
    }
    // Selects the children inside the rectangle as a box selection does.
    void SelectIn(RectF box) { base->SelectChildren(box, PointF(-1, -1), true); }

    wxUIActionSimulator sim;
    ToolRecorder tools;
};

TEST_F(MapKeys, LettersPostTheirToolsAndModifiedLettersPassOn)
{
    OpenFocused();
    struct Row {
        char letter;
        int tool;
        int type;
    };
    const Row rows[] = {{'m', 0, 0},  {'v', 1, 0},  {'t', 2, 0},  {'o', 3, 0},  {'z', 4, 0},  {'h', 5, 0},
                        {'e', 6, 0},  {'p', 7, 0},  {'n', 15, 1}, {'l', 16, 1}, {'k', 17, 1}, {'f', 18, 1},
                        {'b', 30, 1}, {'i', 37, 1}, {'r', 39, 1}, {'g', 40, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.letter);
        tools.tools.clear();
        Press(row.letter);
        ASSERT_EQ(1u, tools.tools.size());
        EXPECT_EQ(std::make_pair(row.tool, row.type), tools.tools.front());
    }
    tools.tools.clear();
    Press('v', wxMOD_SHIFT);
    Press('v', wxMOD_CONTROL);
    Press('q');  // outside the table
    EXPECT_TRUE(tools.tools.empty());

    // a label being typed takes the letter: no tool change
    view->GetLabelToolItem()->SetPosition(PointF(100, 100), false);
    ASSERT_TRUE(view->GetLabelToolItem()->IsValid());
    Press('v');
    EXPECT_TRUE(tools.tools.empty());
}

TEST_F(MapKeys, ControlArrowScrollsAndKeypadZeroFitsOnlyWithControl)
{
    OpenFocused();
    view->SetScrollPosition(wxPoint(200, 150));
    Pump(30);
    Press(WXK_LEFT, wxMOD_CONTROL);
    EXPECT_EQ(wxPoint(100, 150), view->GetScrollPosition());
    Press(WXK_DOWN, wxMOD_CONTROL);
    // 100 down, held at the end of the range (600 map rows in a 360-row window)
    EXPECT_EQ(wxPoint(100, 240), view->GetScrollPosition());

    const double before = view->GetZoom();
    Press(WXK_NUMPAD0);
    EXPECT_DOUBLE_EQ(before, view->GetZoom());
    // fit to screen: the client less 2 pixels, with the room the scroll bars shown take from it
    // added back (none for scroll bars drawn over the window)
    const wxSize client = window->GetClientSize();
    const wxSize room = window->GetSize() - window->GetWindowBorderSize() - client;
    const int aw = client.x - 2 + (window->HasScrollbar(wxVERTICAL) ? std::max(0, room.x) : 0);
    const int ah = client.y - 2 + (window->HasScrollbar(wxHORIZONTAL) ? std::max(0, room.y) : 0);
    Press(WXK_NUMPAD0, wxMOD_CONTROL);
    EXPECT_EQ(double(std::min(float(aw) / 800.0f, float(ah) / 600.0f)), view->GetZoom());
    Press(WXK_NUMPAD1, wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
}

TEST_F(MapKeys, TransformArrowsMoveTheSelectionWithOneStepOnRelease)
{
    OpenFocused();
    GetViewHost().advancedSettings.arrowMoveSpeed = 3;
    CItem* a = AddChild(ITEM_FEATURE, RectF(100, 100, 30, 30));
    CItem* b = AddChild(ITEM_FEATURE, RectF(200, 100, 30, 30));
    SelectIn(RectF(90, 90, 160, 50));
    ASSERT_TRUE(view->IsMultiSelection());
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    const RectF a0 = a->GetBounds(false), b0 = b->GetBounds(false);
    // a held key: the first press from the display, then the auto-repeat's presses (the
    // display repeats a held simulated key only after more than half a second)
    sim.KeyDown(WXK_RIGHT);
    Pump(40);
    for (int i = 0; i < 3; ++i) {
        wxKeyEvent repeat(wxEVT_KEY_DOWN);
        repeat.m_keyCode = WXK_RIGHT;
        repeat.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(repeat);
    }
    EXPECT_TRUE(view->GetAppData()->m_bDragging);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "nothing recorded before the release";
    sim.KeyUp(WXK_RIGHT);
    Pump(60);
    EXPECT_FLOAT_EQ(a0.X + 12.0f, a->GetBounds(false).X);
    EXPECT_FLOAT_EQ(b0.X + 12.0f, b->GetBounds(false).X);
    EXPECT_FLOAT_EQ(a0.Y, a->GetBounds(false).Y);
    EXPECT_EQ("Undo Move Selection", doc->GetUndoString());
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step for the four presses";
}

TEST_F(MapKeys, DeleteKeyDeletesTheSelection)
{
    OpenFocused();
    AddChild(ITEM_FEATURE, RectF(100, 100, 30, 30));
    CItem* kept = AddChild(ITEM_FEATURE, RectF(300, 100, 30, 30));
    SelectIn(RectF(90, 90, 50, 50));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Press(WXK_DELETE);
    ASSERT_EQ(1u, base->lists[ITEM_FEATURE].size());
    EXPECT_EQ(kept, base->lists[ITEM_FEATURE].front());
    EXPECT_EQ("Undo Delete Feature", doc->GetUndoString());
}

TEST_F(MapKeys, DoorsAndTheSelectToolMoveNothingAndRecordNothing)
{
    OpenFocused();
    CItem* door = AddChild(ITEM_DOOR_WINDOW, RectF(100, 100, 20, 20));
    base->AddItemToSelection(door, PointF(-1, -1), *view->GetAppData(), true);
    ASSERT_TRUE(view->IsItemSelected());
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    const RectF d0 = door->GetBounds(false);
    Press(WXK_RIGHT);
    EXPECT_FLOAT_EQ(d0.X, door->GetBounds(false).X);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());

    CItem* feature = AddChild(ITEM_FEATURE, RectF(300, 100, 20, 20));
    SelectIn(RectF(290, 90, 40, 40));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    const RectF f0 = feature->GetBounds(false);
    Press(WXK_RIGHT);
    Press(WXK_UP);
    EXPECT_FLOAT_EQ(f0.X, feature->GetBounds(false).X);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

TEST_F(MapKeys, SpaceShowsTheOpenHandAndEscapeLeavesFullScreen)
{
    OpenFocused();
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    sim.KeyDown(WXK_SPACE);
    Pump(60);
    EXPECT_EQ(CursorType(12), view->GetAppData()->m_nCursorType);
    sim.KeyUp(WXK_SPACE);
    Pump(60);

    int restored = 0;
    GetViewHost().restoreLayout = [&restored] { ++restored; };
    // outside full screen Escape is passed on: the character step switches to select
    tools.tools.clear();
    Press(WXK_ESCAPE);
    EXPECT_EQ(0, restored);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{TOOL_SELECT, TOOL_TYPE_EDIT}}), tools.tools);
    frame->ShowFullScreen(true, wxFULLSCREEN_ALL);
    Pump(100);
    ASSERT_TRUE(frame->IsFullScreen());
    window->SetFocus();
    tools.tools.clear();
    Press('v');
    EXPECT_TRUE(tools.tools.empty()) << "letters pass on in full screen";
    Press(WXK_ESCAPE);
    Pump(100);
    EXPECT_EQ(1, restored);
    EXPECT_FALSE(frame->IsFullScreen());
}

// Fractal keys: the item being drawn is found in its table order; the level stays within its
// kind's range; the bar of the current tool is refreshed.
TEST_F(MapKeys, FractalKeysChangeTheLevelWithinItsRangeAndStepTheRolls)
{
    OpenFocused();
    std::vector<std::pair<int, int>> bars;
    GetViewHost().updateToolBarOptions = [&bars](ToolType type, ToolSubType tool) { bars.emplace_back(type, tool); };
    struct Row {
        ToolSubType tool;
        int level;
        char key;
        int expected;
    };
    const Row rows[] = {
        {TOOL_RIVER, 6, 'd', 6}, {TOOL_LANDMASS, 8, 'd', 8}, {TOOL_REGION, 1, 'a', 1},
        {TOOL_REGION, 5, 'd', 6}, {TOOL_RIVER, 5, 'a', 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.tool) << " " << row.key);
        view->SetTool(row.tool, TOOL_TYPE_CREATE, false, false, false);
        CItem* item = view->GetToolItemOf(row.tool);
        ASSERT_NE(nullptr, item);
        item->startingPoint = PointF(100, 100);
        GetViewHost().tools.Of(row.tool)->FractalFactor = row.level;
        bars.clear();
        Press(row.key);
        EXPECT_EQ(row.expected, GetViewHost().tools.Of(row.tool)->FractalFactor);
        if (row.expected != row.level)
            EXPECT_EQ((std::vector<std::pair<int, int>>{{TOOL_TYPE_CREATE, int(row.tool)}}), bars);
        else
            EXPECT_TRUE(bars.empty());
        item->startingPoint = PointF(-1, -1);
    }

    // W rolls anew, S steps back to the roll before
    view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false, false);
    CItem* landmass = view->GetToolItemOf(TOOL_LANDMASS);
    landmass->startingPoint = PointF(100, 100);
    landmass->ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    const auto first = landmass->fractalSets[size_t(landmass->fractalSetIndex)];
    Press('w');
    EXPECT_NE(first, landmass->fractalSets[size_t(landmass->fractalSetIndex)]);
    Press('s');
    EXPECT_EQ(first, landmass->fractalSets[size_t(landmass->fractalSetIndex)]);

    // nothing drawn: no change
    landmass->startingPoint = PointF(-1, -1);
    GetViewHost().tools.landmass.FractalFactor = 5;
    Press('d');
    EXPECT_EQ(5, GetViewHost().tools.landmass.FractalFactor);
}

// S and W with the feature tool stamping: the feature list advances when one is in use.
TEST_F(MapKeys, FeatureToolAdvancesItsListOnlyWithAListMode)
{
    OpenFocused();
    view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_TILE;
    Press('s');
    EXPECT_TRUE(tools.advances.empty());
    GetViewHost().tools.feature.ListMode = FEATURE_LIST_MODE_RANDOM;
    Press('w');
    Press('s');
    EXPECT_EQ((std::vector<int>{2, 2}), tools.advances);
    // along a path the keys roll fractals instead
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_ALONG_PATH;
    Press('s');
    EXPECT_EQ(2u, tools.advances.size());
}

} // namespace
