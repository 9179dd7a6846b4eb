// Commands that change nothing an undo gives back leave the undo history alone: Edit > Undo still
// names the edit before them, one Undo takes that edit back, and what could be redone stays
// redoable. Guidelines are the document's and not part of the undo snapshots, so adding or
// restyling them is no step (the map still shows itself changed: they are saved with it); an
// option dialog confirmed without a change is no step either. Driven through the frame's menus,
// its dialogs answered as a user answers them.
#include <string>
#include <vector>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "controls/ComboSlider.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"

using Gdiplus::PointF;

namespace {

struct MenuState {
    std::string label;
    bool enabled = false;
};

class NoOpUndoSteps : public stale::Fixture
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
