// A room of the Dungeon sample that holds a label reaching past its walls, copied and pasted
// with the Edit menu: the paste, its Undo and its Redo each show what a full re-render shows
// where the label reaches (a step of the map elsewhere lies under the paste, so the paste's own
// step alone names the area its Undo and Redo draw again).
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class PastedRoomLabel : public stale::SampleNodes
{
protected:
    // A label typed with the label tool where the click falls.
    void TypeLabel(PointF at, const char* text)
    {
        view->ForcedDeselectAllItems(true);
        frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        window->SetFocus();
        Tap(at);
        for (const char* c = text; *c != 0; ++c) {
            wxKeyEvent event(wxEVT_CHAR);
            event.m_uniChar = wxChar(*c);
            event.m_keyCode = *c;
            event.SetEventObject(window);
            window->GetEventHandler()->ProcessEvent(event);
        }
        Settle(200);
        Tool(TOOL_SELECT);
    }
};

TEST_F(PastedRoomLabel, ItsUndoAndRedoRedrawTheLabelPastTheWalls)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    // (the south-west room spans 150 to 430 across: the label runs on some 70 pixels past its wall)
    TypeLabel(PointF(382, 732), "Old Ford");
    Check("the label typed in the room");
    TypeLabel(PointF(40, 820), "Well");
    const std::string before = Bytes();
    Tap(PointF(340, 640));
    ASSERT_NE(view->GetFirstSelectedItem(), nullptr);
    ASSERT_EQ(view->GetFirstSelectedItem()->GetItemType(), ITEM_CLOSED_AREA) << "the click picked the room";
    Step(wxID_COPY);
    Step(wxID_PASTE);
    Check("pasted");
    const std::string pasted = Bytes();
    ASSERT_NE(pasted, before) << "the paste added nothing";
    Step(8023);
    EXPECT_EQ(Bytes(), before) << "the Undo of the paste";
    Check("the paste undone");
    Step(8024);
    EXPECT_EQ(Bytes(), pasted) << "the Redo of the paste";
    Check("the paste redone");
}

} // namespace
