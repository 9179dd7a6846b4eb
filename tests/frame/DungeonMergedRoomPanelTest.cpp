// Two overlapping rooms drawn with the room tool, both picked with Ctrl held and joined with
// "Edit" > "Merge Paths" > "Union": the room that is left is the one selected, and the windows
// say so, as after a click on it: the properties panel shows its name and takes a new one typed
// into it, and the layers window marks its row.
#include <wx/textctrl.h>
#include "LayersRows.h"
#include "items/dungeon/RoomItem.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

// The first shown, editable single-line text field under the window.
wxTextCtrl* FirstTextField(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            if (text->IsShownOnScreen() && text->IsEnabled() && text->IsEditable())
                return text;
        if (wxTextCtrl* found = FirstTextField(child))
            return found;
    }
    return nullptr;
}

// (the walls' fixture for its rows of the layers window)
class DungeonMergedRoom : public layersrows::Walls
{
protected:
    CRoomItem* Room(const RectF& box) { return static_cast<CRoomItem*>(DrawSquareRoom(box)); }
};

TEST_F(DungeonMergedRoom, TheRoomLeftAfterAUnionIsShownSelectedAndTakesANewName)
{
    Open(800, 600);
    ASSERT_FALSE(HasFatalFailure());
    BecomeMainFrame(frame);  // the frame the view's selection notices go to
    CRoomItem* first = Room(RectF(100, 100, 200, 150));
    CRoomItem* second = Room(RectF(220, 160, 200, 150));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
    const std::string kept = Name(first);

    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Click(PointF(140, 140));
    Click(PointF(380, 280), wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
    Settle();
    ASSERT_TRUE(first->IsSelected());
    ASSERT_TRUE(second->IsSelected());

    Menu(8052);  // "Edit" > "Merge Paths" > "Union"
    PumpFor(200);
    Settle();
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u) << "one room is left";
    CItem* merged = List(ITEM_CLOSED_AREA).front();
    ASSERT_TRUE(merged->IsSelected());

    CPropertiesWndWx* properties = frame->m_propertiesWnd;
    ASSERT_EQ(properties->GetShownPanel(), properties->GetPanel(ITEM_CLOSED_AREA));
    wxTextCtrl* name = FirstTextField(properties->GetShownPanel());
    ASSERT_NE(name, nullptr) << "the room panel offers its name to edit";
    ASSERT_EQ(name->GetValue().ToStdString(), kept) << "the panel shows the room that is left";
    const wxTreeItemId row = layersrows::Row(Tree(), {"Canvas", "Closed Areas", kept});
    ASSERT_TRUE(row.IsOk());
    EXPECT_TRUE(Tree()->IsSelected(row)) << "the layers window marks the room that is left";

    // a new name typed into the field, as a user renames the room
    const wxRect field = name->GetScreenRect();
    MovePointerUntilReceived(wxPoint(field.x + field.width / 2, field.y + field.height / 2));
    LeftClickAndSettle();
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(60);
    sim.Text("Hall");
    sim.Char(WXK_RETURN);
    PumpFor(200);
    Settle();
    EXPECT_EQ(Name(merged), "Hall");
}

} // namespace
