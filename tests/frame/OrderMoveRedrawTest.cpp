// A group picked with a click and moved in the drawing order from the Arrange menu: the member
// that moves need not be the one clicked, and the window must show it in its new place in the
// order wherever it covers or lights another item, as a full re-render does; Undo the same.
#include <memory>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "items/dungeon/fixtures/LightSourceItem.h"

using namespace Gdiplus;

namespace {

constexpr int kForward = 8056, kBackward = 8057, kToFront = 8058, kToBack = 8059, kGroup = 8061, kUndo = 8023,
              kRedo = 8024;

class OrderMoveRedraw : public stale::Synthesized
{
protected:
    void SetUp() override
    {
        stale::Synthesized::SetUp();
        OpenSample("Dungeon - The Drowned Crypt.vltx");
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    static PointF Centre(CItem* item)
    {
        const RectF b = item->GetBounds(false);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    }
    // The light under the point copied, pasted (it lands at the window's corner), dragged with
    // the transform tool until its centre lies at the point given and given the colour in its
    // panel: the new light.
    CItem* CopyLightTo(PointF from, PointF to, Color colour)
    {
        Tap(from);
        Step(wxID_COPY);
        Step(wxID_PASTE);
        CItem* copy = List(ITEM_LIGHT_SOURCE).back();
        Tap(Centre(copy));
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        const PointF at = Centre(copy);
        DragThrough({at, PointF((at.X + to.X) / 2, (at.Y + to.Y) / 2), to});
        std::unique_ptr<CItemProperties> record(copy->GetProperties()->Clone());
        static_cast<CLightSourceProperties&>(*record).SetColor(colour);
        Send(*record);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        return copy;
    }
};

// The sample's lights, the Guard Hall's L1 first; B, a green copy of L1, and C, a blue one,
// set on the open floor between the four rooms, far from L1, where they overlap each other.
// The lights' list is then L1 L2 L3 L4 B C. Each case groups L1 with another item, clicks L1
// (the group is picked, L1 first) and moves it: the member nearest the end of its list moves,
// over or under the other copy.
TEST_F(OrderMoveRedraw, AGroupMovedInTheOrderIsDrawnAgainWhereverItsMovedMemberLies)
{
    const PointF l1(270.5f, 260.5f);
    CItem* b = CopyLightTo(l1, PointF(520, 490), Color(255, 40, 200, 60));
    CItem* c = CopyLightTo(l1, PointF(520, 430), Color(255, 50, 70, 230));
    ASSERT_FALSE(HasFailure());
    CItem* light1 = List(ITEM_LIGHT_SOURCE)[0];
    ASSERT_EQ(6u, List(ITEM_LIGHT_SOURCE).size());
    ASSERT_TRUE(RectF(light1->GetBounds(false)).Contains(l1));
    Check("the copies placed");
    const std::string before = Bytes();

    CItem* label = nullptr;
    for (CItem* item : List(ITEM_LABEL))
        if (!item->GetRotatedBounds().IntersectsWith(light1->GetRotatedBounds()) && label == nullptr)
            label = item;
    ASSERT_NE(label, nullptr);
    CItem* room = List(ITEM_CLOSED_AREA).back();  // the room of L4, picked by its corner
    const PointF roomCorner(room->GetBounds(false).X + 15, room->GetBounds(false).Y + 15);

    // (the items by their ids: an undo gives back new items)
    struct Case {
        const char* name;
        int command;
        int other;   // the member grouped with L1
        PointF at;   // where it is clicked
        bool moves;
    };
    const int light1Id = light1->GetItemID();
    const Case cases[] = {
        {"two lights sent to the back", kToBack, c->GetItemID(), Centre(c), true},
        {"two lights moved backward", kBackward, c->GetItemID(), Centre(c), true},
        {"two lights moved forward", kForward, b->GetItemID(), Centre(b), true},
        {"two lights brought to the front", kToFront, b->GetItemID(), Centre(b), true},
        {"a light and a label sent to the back", kToBack, label->GetItemID(), Centre(label), false},
        {"a light and a room brought to the front", kToFront, room->GetItemID(), roomCorner, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Tap(l1);
        Tap(k.at, true);
        CItem* other = view->GetItemFromID(k.other);
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->IsSelected());
        ASSERT_EQ(2u, view->GetVectorSelectedIDs().size());
        Step(kGroup);
        view->ForcedDeselectAllItems(true);
        Settle(200);
        Tap(l1);
        ASSERT_EQ(2u, view->GetVectorSelectedIDs().size()) << "the click picks the group";
        ASSERT_NE(view->GetFirstSelectedItem(), nullptr);
        ASSERT_EQ(light1Id, view->GetFirstSelectedItem()->GetItemID());
        const std::vector<CItem*> order = List(ITEM_LIGHT_SOURCE);
        const std::string grouped = Bytes();
        const wxString groupStep = doc->GetUndoString();
        Step(k.command);
        EXPECT_EQ(k.moves, order != List(ITEM_LIGHT_SOURCE));
        // (two kinds in the selection have no list in common: nothing moves, and no step is
        // recorded that the next Undo would take back in place of the grouping)
        EXPECT_EQ(!k.moves, grouped == Bytes());
        EXPECT_EQ(!k.moves, doc->GetUndoString() == groupStep) << doc->GetUndoString().utf8_str();
        Check(std::string(k.name) + ", the move");
        if (doc->GetUndoString() != groupStep) {
            // (the undo gives back new items in the old order: the file shows it)
            Step(kUndo);
            EXPECT_EQ(grouped, Bytes()) << "the map as grouped";
            Check(std::string(k.name) + ", its undo");
        }
        Step(kUndo);  // the grouping
        EXPECT_EQ(before, Bytes()) << "the map before the grouping";
    }
}

// A line, a room, and a door on the room's wall with a light inside the room, on a new map. A
// group of two kinds, picked by a click on one member, is offered none of the four moves, and
// each move sent all the same (as a shortcut or a script sends it) changes nothing and records
// no step: the next Undo takes back the grouping.
// Whether the menu offers a command, and what Edit > Undo says it takes back.
template <class Fixture>
class OrderCommands : public Fixture
{
protected:
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(this->frame);
        this->frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    std::string Named() { return std::string(this->doc->GetUndoString().utf8_str()); }
};

class OrderMoveOnANewMap : public OrderCommands<stale::Synthesized>
{};

TEST_F(OrderMoveOnANewMap, AGroupOfTwoKindsMovesNothingAndRecordsNoStep)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    DialogScript answers([](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    });
    Use(TOOL_LINE, PEN_LINE);
    ClickPath(PointF(100, 650), PointF(200, 670), PointF(300, 690));
    Use(TOOL_ROOM, kDefaults);
    Pull(PointF(200, 150), PointF(700, 550));
    // (the light far enough from the door and the room's corner that its glow takes neither)
    Use(TOOL_LIGHT, kDefaults);
    Pull(PointF(620, 480), PointF(621, 481));
    Choose(TOOL_DOOR_WINDOW, kDefaults);
    MoveTo(PointF(331, 151));
    Click(PointF(330, 150));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    ASSERT_EQ(1u, List(ITEM_LINE).size());
    ASSERT_EQ(1u, List(ITEM_CLOSED_AREA).size());
    CParentItem* room = dynamic_cast<CParentItem*>(List(ITEM_CLOSED_AREA).front());
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->GetItemArrayForItem(ITEM_DOOR_WINDOW), nullptr);
    ASSERT_EQ(1u, room->GetItemArrayForItem(ITEM_DOOR_WINDOW)->size()) << "the door is on the room's wall";
    ASSERT_EQ(1u, room->GetItemArrayForItem(ITEM_LIGHT_SOURCE)->size()) << "the light is in the room";
    const std::string before = Bytes();

    struct Case {
        const char* name;
        PointF first, second;  // the members clicked
    };
    const Case cases[] = {
        {"a line and a room", PointF(200, 670), PointF(230, 180)},
        {"a door and a light in a room", PointF(330, 150), PointF(621, 481)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        view->ForcedDeselectAllItems(true);
        Settle(200);
        Tap(k.first);
        Tap(k.second, true);
        ASSERT_EQ(2u, view->GetVectorSelectedIDs().size());
        Step(kGroup);
        const std::string groupStep = Named();
        ASSERT_EQ("Undo Group Selection", groupStep);
        view->ForcedDeselectAllItems(true);
        Settle(200);
        Tap(k.first);
        ASSERT_EQ(2u, view->GetVectorSelectedIDs().size()) << "the click picks the group";
        const std::string grouped = Bytes();
        for (int command : {kForward, kBackward, kToFront, kToBack}) {
            SCOPED_TRACE(command);
            EXPECT_FALSE(Enabled(command)) << "the menu offers a move of two items";
            Step(command);
            EXPECT_EQ(groupStep, Named()) << "a move that moved nothing made a step";
            EXPECT_TRUE(grouped == Bytes()) << "the move changed the map";
        }
        Check(std::string(k.name) + ", the moves");
        Step(kUndo);
        EXPECT_TRUE(before == Bytes()) << "the Undo after the moves did not take back the grouping";
        Check(std::string(k.name) + ", the grouping undone");
    }
}

// The sample's legend copied and pasted where it was clicked, onto itself: two twins that store
// the same bytes. The copy sent to the back behind the one it was copied from is a step all the
// same (the layers window shows the two swapped): its Undo puts the copy in front again, the next
// Undo takes the paste away, and Redo gives back each in turn.
class TwinSentToBack : public OrderCommands<stale::SampleNodes>
{
protected:
    // The ids of the legends, from the back to the front (an undo gives back new items).
    std::vector<int> Legends()
    {
        std::vector<int> ids;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* legend : land->lists[ITEM_LEGEND])
                ids.push_back(legend->GetItemID());
        return ids;
    }
};

TEST_F(TwinSentToBack, IsAStepItsUndoAndRedoGiveBack)
{
    OpenSampleAsMain("Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, Legends().size());
    const int original = Legends()[0];
    CItem* legend = view->GetItemFromID(original);
    ASSERT_NE(legend, nullptr);
    const RectF box = legend->GetBounds(false);
    const PointF at(box.X + box.Width / 2, box.Y + box.Height / 2);
    const std::string opened = Bytes();
    Tool(TOOL_SELECT);
    Tap(at);
    ASSERT_EQ(original, view->GetFirstSelectedItem() != nullptr ? view->GetFirstSelectedItem()->GetItemID() : 0);
    Step(wxID_COPY);
    Step(wxID_PASTE);
    ASSERT_EQ("Undo Paste Legend", Named());
    const std::vector<int> pasted = Legends();
    ASSERT_EQ(2u, pasted.size());
    ASSERT_EQ(original, pasted[0]);
    const std::string twins = Bytes();
    // the copy lands on the one it was copied from, where the paste point was
    ASSERT_EQ(box.X, view->GetItemFromID(pasted[1])->GetBounds(false).X);

    view->ForcedDeselectAllItems(true);
    Tap(at);
    ASSERT_EQ(pasted[1], view->GetFirstSelectedItem() != nullptr ? view->GetFirstSelectedItem()->GetItemID() : 0)
        << "the click picks the copy, in front";
    ASSERT_TRUE(Enabled(kToBack));
    Step(kToBack);
    EXPECT_EQ("Undo Layer Order Legend", Named());
    EXPECT_EQ((std::vector<int>{pasted[1], pasted[0]}), Legends()) << "the copy sent behind";
    EXPECT_TRUE(twins == Bytes()) << "twins swapped store the same bytes";
    Check("the copy sent to the back");

    Step(kUndo);
    EXPECT_EQ(pasted, Legends()) << "the order undone";
    EXPECT_EQ("Undo Paste Legend", Named());
    Step(kUndo);
    EXPECT_EQ(std::vector<int>{original}, Legends()) << "the paste undone";
    EXPECT_TRUE(opened == Bytes()) << "the map as opened";
    Check("both undone");
    Step(kRedo);
    EXPECT_EQ(pasted, Legends()) << "the paste redone";
    Step(kRedo);
    EXPECT_EQ((std::vector<int>{pasted[1], pasted[0]}), Legends()) << "the order redone";
    EXPECT_EQ("Undo Layer Order Legend", Named());
    Check("both redone");
}

} // namespace
