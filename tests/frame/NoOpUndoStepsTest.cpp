// Commands that change nothing an undo gives back leave the undo history alone: Edit > Undo still
// names the edit before them, one Undo takes that edit back, and what could be redone stays
// redoable. Guidelines are the document's and not part of the undo snapshots, so adding or
// restyling them is no step (the map still shows itself changed: they are saved with it, also
// when pulled from the ruler); an option dialog confirmed without a change is no step either.
// Driven through the frame's menus and the mouse, dialogs answered as a user answers them.
#include <functional>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include "DocumentBytes.h"
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/ComboSlider.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "geometry/BoundingMagic.h"
#include "items/dungeon/RoomItem.h"

using Gdiplus::PointF;

namespace {

// The button among the window's descendants that shows the label.
wxButton* ButtonLabelled(wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabelText() == label)
            return button;
        if (wxButton* found = ButtonLabelled(child, label))
            return found;
    }
    return nullptr;
}

struct MenuState {
    std::string label;
    bool enabled = false;
};

class NoOpUndoSteps : public layersrows::TreeClicks<stale::Fixture>
{
protected:
    // The Edit menu entry as the user sees it once the menu has been brought up to date.
    MenuState Entry(int id)
    {
        wxMenu* menu = nullptr;
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id, &menu);
        if (item == nullptr || menu == nullptr)
            return {};
        menu->UpdateUI(frame);
        return {item->GetItemLabelText().ToStdString(), item->IsEnabled()};
    }
    std::vector<std::uint8_t> Bytes() { return DocumentBytes(doc->DocVarsGetPointer()); }
    // The Map menu command's dialog confirmed with its own OK button as it opened (a message box
    // after it answered OK); how many windows came.
    std::size_t ConfirmAsOpened(int command)
    {
        std::size_t opened = 0;
        DialogScript script([&](wxDialog* dialog) {
            if (opened++ > 0)
                return int(wxID_OK);
            dialog->CallAfter([dialog] {
                wxButton* ok = ButtonLabelled(dialog, "OK");
                if (ok == nullptr) {
                    ADD_FAILURE() << "no OK button";
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                wxCommandEvent press(wxEVT_BUTTON, ok->GetId());
                press.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(press);
            });
            return int(wxID_NONE);
        });
        Menu(command);
        return opened;
    }
    // A rectangular room drawn with its tool: an ordinary undoable edit.
    void DrawRoom(PointF from, PointF to)
    {
        const std::size_t rooms = List(ITEM_CLOSED_AREA).size();
        Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;
        Drag(from, to);
        Choose(TOOL_ROOM, PEN_SHAPE);   // chosen again, which ends the room
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), rooms + 1);
    }
    // View > Add Guideline..., a vertical guideline typed at the position and OK.
    void AddGuideline(const wxString& position)
    {
        DialogScript script([position](wxDialog* dialog) {
            auto* add = dynamic_cast<CAddGuidelineDlg*>(dialog);
            if (add == nullptr)
                return int(wxID_CANCEL);
            add->CallAfter([add, position] {
                add->GetVerticalButton()->SetValue(true);
                wxCommandEvent turn(wxEVT_RADIOBUTTON, CAddGuidelineDlg::ID_VERTICAL);
                add->GetVerticalButton()->GetEventHandler()->ProcessEvent(turn);
                add->GetPositionField()->SetValue(position);
                add->EndModal(wxID_OK);
            });
            return int(wxID_NONE);
        });
        Menu(8094);
        EXPECT_EQ(script.seen.size(), 1u);
    }
    // View > Guideline Options..., the width typed and OK.
    void RestyleGuidelines(const wxString& width)
    {
        DialogScript script([width](wxDialog* dialog) {
            auto* options = dynamic_cast<CGuidelineOptionsDlg*>(dialog);
            if (options == nullptr)
                return int(wxID_CANCEL);
            options->CallAfter([options, width] {
                options->GetWidthField()->SetValue(width);
                options->EndModal(wxID_OK);
            });
            return int(wxID_NONE);
        });
        Menu(8096);
        EXPECT_EQ(script.seen.size(), 1u);
    }
};

} // namespace

// A room, then a guideline added and all guidelines restyled: Undo still names the room, one
// Undo takes the room away and keeps the guideline as restyled, and the map shows itself changed.
// After that Undo, adding a guideline keeps the room's redo.
TEST_F(NoOpUndoSteps, GuidelinesAddedOrRestyledLeaveTheUndoHistoryAlone)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> empty = Bytes();
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> withRoom = Bytes();
    const MenuState roomUndo = Entry(8023);
    ASSERT_TRUE(roomUndo.enabled);
    ASSERT_EQ(roomUndo.label, "Undo Add Closed Area");
    doc->Modify(false);

    AddGuideline("123");
    ASSERT_EQ(doc->m_guidelines.size(), 1u);
    EXPECT_TRUE(doc->IsModified()) << "a guideline is saved with the map";
    EXPECT_EQ(Entry(8023).label, roomUndo.label) << "after Add Guideline";
    doc->Modify(false);
    RestyleGuidelines("5");
    ASSERT_EQ(doc->m_guidelineOptions.GetLineProperties().GetSize(), 5);
    EXPECT_TRUE(doc->IsModified()) << "the guidelines' look is saved with the map";
    EXPECT_EQ(Entry(8023).label, roomUndo.label) << "after Guideline Options";
    doc->Modify(false);
    RestyleGuidelines("5");
    EXPECT_FALSE(doc->IsModified()) << "the look confirmed as it was";
    EXPECT_TRUE(Bytes() == withRoom);

    Menu(8023);
    EXPECT_TRUE(List(ITEM_CLOSED_AREA).empty()) << "one Undo takes the room away";
    EXPECT_TRUE(Bytes() == empty);
    ASSERT_EQ(doc->m_guidelines.size(), 1u);
    EXPECT_EQ(doc->m_guidelines[0].GetPosition(), 123.0);
    EXPECT_EQ(doc->m_guidelines[0].properties.GetLineProperties().GetSize(), 5);
    EXPECT_FALSE(Entry(8023).enabled);

    AddGuideline("456");
    ASSERT_EQ(doc->m_guidelines.size(), 2u);
    const MenuState redo = Entry(8024);
    EXPECT_TRUE(redo.enabled) << "the room's redo is kept";
    EXPECT_EQ(redo.label, "Redo Add Closed Area");
    Menu(8024);
    EXPECT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
    EXPECT_TRUE(Bytes() == withRoom);
}

// Each option dialog of the Map menu opened on a map with a room and confirmed with OK as it
// opened, twice: the first OK may show its overlay; the second changes nothing, so the map's
// bytes and the Undo entry are as they were and that Undo takes back an edit made before.
TEST_F(NoOpUndoSteps, AnOptionDialogConfirmedUnchangedIsNoStep)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* what;
        int command;
    } cases[] = {
        {"Grid Options", 8073},       {"Projection Options", 8080}, {"Border Options", 8082},
        {"Shoreline Options", 8084},  {"Metadata", 8085},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // the first confirmation may show the overlay
        ASSERT_GE(ConfirmAsOpened(c.command), 1u);
        const std::vector<std::uint8_t> shown = Bytes();
        const MenuState before = Entry(8023);
        EXPECT_EQ(ConfirmAsOpened(c.command), 1u) << "a message box came";
        EXPECT_EQ(Entry(8023).label, before.label) << "after a second OK";
        EXPECT_TRUE(Bytes() == shown);
        // the Undo named takes back an edit made before, and its Redo gives it again
        Menu(8023);
        EXPECT_FALSE(Bytes() == shown) << "an Undo after the second OK changed nothing";
        Menu(8024);
        EXPECT_TRUE(Bytes() == shown);
    }
}

// On a new map, whose grid, graticule and border are hidden, each option dialog confirmed as it
// opened shows its overlay in the window at once, though it records no step.
TEST_F(NoOpUndoSteps, AnOptionDialogConfirmedAsItOpenedShowsItsOverlayAtOnce)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* what;
        int command;
    } cases[] = {{"Grid Options", 8073}, {"Projection Options", 8080}, {"Border Options", 8082}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxImage before = MapOnScreen();
        ASSERT_GE(ConfirmAsOpened(c.command), 1u);
        const wxImage shown = MapOnScreen();
        EXPECT_GT(viewtest::DifferingPixels(shown, before), 0) << "the window shows no overlay";
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
        EXPECT_EQ(viewtest::DifferingPixels(MapOnScreen(), shown), 0) << "the window changed on a full redraw";
    }
}

// On a selected room, edits that leave it as it is: its own record sent back by its properties
// panel, a click on it with the transform tool that does not move it, Edit > Rename... confirmed
// with the name it has. None is a step: Undo still takes the room away.
TEST_F(NoOpUndoSteps, AnEditThatLeavesTheItemAsItIsIsNoStep)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> empty = Bytes();
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    auto* room = dynamic_cast<CRoomItem*>(List(ITEM_CLOSED_AREA).front());
    ASSERT_NE(room, nullptr);
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(PointF(200, 175));
    ASSERT_TRUE(room->IsSelected());
    const std::vector<std::uint8_t> withRoom = Bytes();
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"the record sent back",
         [&] {
             CRoomProperties record = room->properties;
             SendRecord(record);
             PumpFor(100);
             Settle();
         }},
        {"a click that does not move it", [&] { Click(PointF(210, 180)); }},
        {"renamed to its name",
         [&] {
             DialogScript script([](wxDialog*) { return int(wxID_OK); });
             Menu(8067);
             EXPECT_EQ(script.seen.size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        ASSERT_TRUE(room->IsSelected());
        EXPECT_EQ(Entry(8023).label, "Undo Add Closed Area");
        EXPECT_TRUE(Bytes() == withRoom);
    }
    Menu(8023);
    EXPECT_TRUE(List(ITEM_CLOSED_AREA).empty()) << "one Undo takes the room away";
    EXPECT_TRUE(Bytes() == empty);
}

// A room locked in place with Edit > Lock In Place, then arrow keys pressed with the transform
// tool: the room stays, and the presses are no step (Undo still names the lock, and takes it
// back).
TEST_F(NoOpUndoSteps, ArrowsOnALockedItemAreNoStep)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    CItem* room = List(ITEM_CLOSED_AREA).front();
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(PointF(200, 175));
    ASSERT_TRUE(room->IsSelected());
    Menu(8063);
    ASSERT_TRUE(room->GetLockStatus()) << "Lock In Place locked nothing";
    EXPECT_EQ(Entry(8023).label, "Undo Lock Closed Area");
    const std::vector<std::uint8_t> locked = Bytes();
    window->SetFocus();
    Nudge(WXK_RIGHT, 3);
    EXPECT_TRUE(Bytes() == locked) << "the locked room moved";
    EXPECT_EQ(Entry(8023).label, "Undo Lock Closed Area");
    Menu(8023);
    EXPECT_FALSE(List(ITEM_CLOSED_AREA).front()->GetLockStatus()) << "one Undo takes the lock back";
}

// Three rooms drawn, then the row of the second dragged in the layers window onto the row of the
// first, after which it already lies: the rooms keep their order and the drop is no step (Undo
// still names the last room, and takes it away). Dropped onto the third's row, it moves there
// and that is a step Undo takes back.
TEST_F(NoOpUndoSteps, ARowDroppedWhereItLiesIsNoStep)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);
    for (float x : {100.0f, 300.0f, 500.0f}) {
        DrawRoom(PointF(x, 100), PointF(x + 150, 250));
        ASSERT_FALSE(HasFatalFailure());
    }
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Settle();
    const std::vector<CItem*> rooms = List(ITEM_CLOSED_AREA);
    ASSERT_EQ(rooms.size(), 3u);
    const std::vector<std::uint8_t> drawn = Bytes();
    const auto rowOf = [&](size_t i) {
        const wxTreeItemId branch = layersrows::Row(Tree(), {"Canvas", "Closed Areas"});
        EXPECT_TRUE(branch.IsOk()) << "the layers window lists no closed areas";
        wxTreeItemIdValue cookie;
        wxTreeItemId row = Tree()->GetFirstChild(branch, cookie);
        for (size_t k = 0; k < i && row.IsOk(); ++k)
            row = Tree()->GetNextSibling(row);
        return row;
    };
    ASSERT_EQ(Tree()->GetChildrenCount(layersrows::Row(Tree(), {"Canvas", "Closed Areas"}), false), 3u);

    DragBetween(OnPartOfRow(rowOf(1), wxTREE_HITTEST_ONITEMLABEL), OnPartOfRow(rowOf(0), wxTREE_HITTEST_ONITEMLABEL));
    EXPECT_TRUE(List(ITEM_CLOSED_AREA) == rooms) << "the rooms changed order";
    EXPECT_TRUE(Bytes() == drawn) << "the drop changed the map";
    EXPECT_EQ(Entry(8023).label, "Undo Add Closed Area");

    PastTheDoubleClickTime();
    DragBetween(OnPartOfRow(rowOf(1), wxTREE_HITTEST_ONITEMLABEL), OnPartOfRow(rowOf(2), wxTREE_HITTEST_ONITEMLABEL));
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 3u);
    EXPECT_EQ(List(ITEM_CLOSED_AREA)[2], rooms[1]) << "the room dropped onto the last row moved after it";
    EXPECT_EQ(Entry(8023).label, "Undo Layer Order Closed Area");
    Menu(8023);
    EXPECT_TRUE(Bytes() == drawn) << "Undo gives the order back";
    Menu(8023);
    EXPECT_EQ(List(ITEM_CLOSED_AREA).size(), 2u) << "the next Undo takes the last room away";
}

// Guidelines pulled out of the ruler, dragged, dropped back onto it, or deleted all at once are
// saved with the map: each marks it changed (closing asks to save), none is an undo step.
TEST_F(NoOpUndoSteps, GuidelinesMovedFromTheRulerMarkTheMapChanged)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Menu(8086);   // View > Ruler
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    // the middle of the top ruler strip, which lies along the map's top edge, above the point
    const auto fromRuler = [this](PointF to) {
        const wxPoint edge = OnScreen(PointF(to.X, 0));
        return wxPoint(edge.x, edge.y - int(10 * window->GetContentScaleFactor()));
    };
    const auto drag = [this](wxPoint from, wxPoint to) {
        wxUIActionSimulator sim;
        MovePointerUntilReceived(from);
        PumpFor(40);
        sim.MouseDown();
        PumpFor(60);
        for (int i = 1; i <= 6; ++i) {
            const wxPoint at(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
            sim.MouseMove(at);
            PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
            PumpFor(30);
        }
        sim.MouseUp();
        PumpFor(100);
        Settle();
    };
    const struct {
        const char* what;
        std::function<void()> edit;
        std::size_t guidelines;
    } cases[] = {
        {"pulled out of the ruler", [&] { drag(fromRuler(PointF(300, 300)), OnScreen(PointF(300, 300))); }, 1},
        {"dragged along",
         [&] {
             const float at = float(doc->m_guidelines.front().GetPosition());
             drag(OnScreen(PointF(500, at)), OnScreen(PointF(500, 400)));
         },
         1},
        {"dropped back onto the ruler",
         [&] {
             const float at = float(doc->m_guidelines.front().GetPosition());
             drag(OnScreen(PointF(500, at)), fromRuler(PointF(500, at)));
         },
         0},
        {"deleted with the others",
         [&] {
             AddGuideline("200");
             doc->Modify(false);
             Menu(8095);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc->Modify(false);
        c.edit();
        ASSERT_EQ(doc->m_guidelines.size(), c.guidelines);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_FALSE(Entry(8023).enabled) << Entry(8023).label;
    }
}

// A door copied on the dungeon sample and pasted: a paste takes no doors or windows (they live in
// their walls), so nothing is pasted and the paste is no step: Undo still names the edit before it,
// and one Undo takes that edit back.
TEST_F(NoOpUndoSteps, APasteThatPastesNothingIsNoStep)
{
    OpenSample("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> opened = Bytes();
    DrawRoom(PointF(40, 600), PointF(140, 700));
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> withRoom = Bytes();
    const std::string undoRoom = Entry(8023).label;
    // the doors sit in the walls and corridors, among the children of the landmasses' children
    std::vector<CItem*> all;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        land->GetAllChildrenVector(&all);
    CItem* door = nullptr;
    for (size_t i = 0; i < all.size() && door == nullptr; ++i) {
        if (all[i]->GetItemType() == ITEM_DOOR_WINDOW)
            door = all[i];
        else if (all[i]->GetChildrenCount() != 0)
            all[i]->GetAllChildrenVector(&all);
    }
    ASSERT_NE(door, nullptr) << "the sample holds a door";
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    const Gdiplus::RectF box = door->GetBounds(false);
    Click(PointF(box.X + box.Width / 2, box.Y + box.Height / 2));
    ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int>{door->GetItemID()}) << "the click picks the door";
    Menu(wxID_COPY);
    Menu(wxID_PASTE);
    EXPECT_EQ(Entry(8023).label, undoRoom);
    EXPECT_TRUE(Bytes() == withRoom) << "the paste changed the map";
    Menu(8023);
    EXPECT_TRUE(Bytes() == opened) << "one Undo after the paste does not take the room away";
}

// A straight road on the city sample nudged, then pulled sideways by the side handle of its box: a
// straight line has no breadth to scale, so the road stays as it was, and the drag is no step: Undo
// still names the nudge, and one Undo takes the nudge back.
TEST_F(NoOpUndoSteps, AHandleDragThatLeavesTheItemAsItIsIsNoStep)
{
    OpenSample("City - Harrowford.vltx");
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::uint8_t> opened = Bytes();
    // the road that runs straight down the town's middle
    CItem* road = nullptr;
    std::vector<CItem*> all;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        land->GetAllChildrenVector(&all);
    for (CItem* item : all) {
        if (item->GetItemType() != ITEM_ROAD)
            continue;
        const Gdiplus::RectF box = item->GetBounds(false);
        if (box.Width <= 12 && box.Height > 200 && box.Contains(PointF(box.X + box.Width / 2, 785)))
            road = item;
    }
    ASSERT_NE(road, nullptr) << "the sample holds a straight road down to the foot of the window";
    const Gdiplus::RectF box = road->GetBounds(false);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    // the road's middle in the middle of the window
    const wxSize client = window->GetClientSize();
    view->SetScrollPosition(wxPoint(int(box.X + box.Width / 2) - client.x / 2, 785 - client.y / 2));
    PumpFor(100);
    Settle();
    Click(PointF(box.X + box.Width / 2, 785));
    ASSERT_TRUE(road->IsSelected());
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    // nudged a pixel to the right with the arrow key first: an ordinary undoable edit
    window->SetFocus();
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent key(type);
        key.m_keyCode = WXK_RIGHT;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }
    Settle();
    const std::vector<std::uint8_t> nudged = Bytes();
    ASSERT_FALSE(nudged == opened);
    const std::string undoNudge = Entry(8023).label;
    const PointF side = road->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_RIGHT, road->GetRotationAngle());
    Drag(side, PointF(side.X + 20, side.Y - 10));
    EXPECT_TRUE(Bytes() == nudged) << "the road changed";
    EXPECT_EQ(Entry(8023).label, undoNudge);
    Menu(8023);
    EXPECT_TRUE(Bytes() == opened) << "one Undo after the drag does not take the nudge back";
}

// A line's look pasted onto a room (a room takes nothing of a line's record), and a room's look
// pasted back onto itself, with Edit > Copy Properties and Paste Properties: the room stays as it
// was, Undo still names the room's drawing, and one Undo takes the room away.
TEST_F(NoOpUndoSteps, PastedPropertiesThatChangeNothingAreNoStep)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Draw(TOOL_LINE, {PointF(100, 400), PointF(300, 400), PointF(500, 400)});
    ASSERT_EQ(List(ITEM_LINE).size(), 1u);
    const std::vector<std::uint8_t> withLine = Bytes();
    DrawRoom(PointF(100, 100), PointF(300, 250));
    ASSERT_FALSE(HasFatalFailure());
    CItem* room = List(ITEM_CLOSED_AREA).front();
    CItem* line = List(ITEM_LINE).front();
    const std::vector<std::uint8_t> withRoom = Bytes();
    const std::string undoRoom = Entry(8023).label;
    ASSERT_EQ(undoRoom, "Undo Add Closed Area");
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    const struct {
        const char* what;
        CItem* from;
        PointF at;
    } cases[] = {{"a line's look", line, PointF(300, 400)}, {"the room's own look", room, PointF(200, 175)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.at);
        ASSERT_TRUE(c.from->IsSelected());
        Menu(8031);
        Click(PointF(200, 175));
        ASSERT_TRUE(room->IsSelected());
        ASSERT_TRUE(Entry(8032).enabled);
        Menu(8032);
        EXPECT_TRUE(Bytes() == withRoom) << "the paste changed the map";
        EXPECT_EQ(Entry(8023).label, undoRoom);
    }
    Menu(8023);
    EXPECT_TRUE(Bytes() == withLine) << "one Undo after the pastes does not take the room away";
}

// A river of the island picked with the points tool and locked in place with Edit > Lock In
// Place, then one of its nodes dragged: the locked river keeps its nodes, and the drag is no step
// (Undo still names the lock, and takes it back). Let go, the same drag moves the node and is a
// Move Points step.
TEST_F(NoOpUndoSteps, APointsDragOnALockedRiverIsNoStep)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);
    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    CPointEditToolSettings& points = view->GetAppData()->m_pointEditSettings;
    points.NodeAction = POINT_ACTION_SEL_NODE;
    Click(PointF(1000, 460));
    CItem* river = view->GetFirstSelectedItem();
    ASSERT_TRUE(river != nullptr && river->GetItemType() == ITEM_RIVER) << "no river picked";
    Menu(8063);
    ASSERT_TRUE(view->GetFirstSelectedItem()->GetLockStatus()) << "Lock In Place locked nothing";
    ASSERT_EQ(Entry(8023).label, "Undo Lock River");
    const std::vector<std::uint8_t> locked = Bytes();
    points.NodeAction = POINT_ACTION_MOVE_NODE;
    Drag(PointF(1040, 500), PointF(1049, 507));
    EXPECT_TRUE(Bytes() == locked) << "the locked river's node moved";
    EXPECT_EQ(Entry(8023).label, "Undo Lock River");
    Menu(8023);
    // (an undo gives back the map as new items: the river is picked again)
    points.NodeAction = POINT_ACTION_SEL_NODE;
    Click(PointF(1000, 460));
    river = view->GetFirstSelectedItem();
    ASSERT_TRUE(river != nullptr && river->GetItemType() == ITEM_RIVER) << "the river picked again";
    ASSERT_FALSE(river->GetLockStatus()) << "one Undo takes the lock back";
    const std::vector<std::uint8_t> free = Bytes();
    points.NodeAction = POINT_ACTION_MOVE_NODE;
    Drag(PointF(1040, 500), PointF(1049, 507));
    EXPECT_FALSE(Bytes() == free) << "the river's node did not move";
    EXPECT_EQ(Entry(8023).label, "Undo Move Points River");
}

// A straight wall of the dungeon sample at a third of full size, picked with the select tool,
// nudged with the transform tool, then pulled sideways by the side handle of its box: a straight
// line has no breadth to scale, so the wall stays as it was, and the drag is no step. Neither form
// of the map changes and Undo still names the nudge; after a real scale two Undos take back the
// scale and the nudge.
TEST_F(NoOpUndoSteps, AHandleDragAcrossAStraightWallIsNoStep)
{
    OpenSample("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    view->ZoomTo(PointF(0, 0), 0.33);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Settle();
    CDocVars* vars = doc->DocVarsGetPointer();
    const std::vector<std::uint8_t> opened = FileFormBytes(vars);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Click(PointF(520, 310));
    CItem* wall = view->GetFirstSelectedItem();
    ASSERT_TRUE(wall != nullptr && wall->GetItemType() == ITEM_WALL) << "the click picks the wall at x = 520";
    const Gdiplus::RectF box = wall->GetBounds(false);
    ASSERT_TRUE(box.X < 520 && box.X + box.Width > 520 && box.Width <= 24 && box.Height > 100)
        << "the wall runs straight down: " << box.X << ", " << box.Y << ", " << box.Width << " x " << box.Height;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Nudge(WXK_RIGHT, 1);
    const std::vector<std::uint8_t> nudged = Bytes();
    const std::vector<std::uint8_t> nudgedFile = FileFormBytes(vars);
    ASSERT_FALSE(nudgedFile == opened) << "the nudge moved nothing";
    const std::string undoNudge = Entry(8023).label;
    ASSERT_EQ(undoNudge, "Undo Move Wall");
    Drag(PointF(521, 260), PointF(529, 287));
    EXPECT_EQ(Entry(8023).label, undoNudge);
    EXPECT_TRUE(FileFormBytes(vars) == nudgedFile) << "the wall changed";
    EXPECT_TRUE(Bytes() == nudged) << "the drag changed what an undo step holds";
    // pulled down by the corner handle (the bottom edge's handle lies on the wall's end, which the
    // tool drags as a point, as it does the corner at a third), shown at full size, the same wall
    // does scale: that is a step, and an Undo after it takes it back, the next the nudge
    view->ZoomTo(PointF(0, 0), 1.0);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Settle();
    const PointF corner =
        wall->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, wall->GetRotationAngle());
    Drag(corner, PointF(corner.X, corner.Y + 40));
    EXPECT_EQ(Entry(8023).label, "Undo Scale Wall");
    EXPECT_FALSE(FileFormBytes(vars) == nudgedFile) << "the pull along the wall scaled nothing";
    Menu(8023);
    EXPECT_TRUE(FileFormBytes(vars) == nudgedFile) << "one Undo does not take the scale back";
    Menu(8023);
    EXPECT_TRUE(FileFormBytes(vars) == opened) << "the next Undo does not take the nudge back";
}
