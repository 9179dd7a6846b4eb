// The menus' editing shortcuts while the keyboard focus is in a text field of a docked pane: the
// keys belong to the field, the map is left as it was; on the map window they act on the map.
#include <wx/textctrl.h>
#include "FrameDriving.h"
#include "app/UpdateMgr.h"
#include "items/landmass/LandmassTestSupport.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

// The first shown, editable single-line text field under the window.
wxTextCtrl* FindTextField(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            if (text->IsShownOnScreen() && text->IsEnabled() && text->IsEditable())
                return text;
        if (wxTextCtrl* found = FindTextField(child))
            return found;
    }
    return nullptr;
}

// A click into the window, as a user gives it the keyboard.
void ClickInto(wxWindow* window)
{
    const wxRect shown = window->GetScreenRect();
    MovePointerAndSettle(wxPoint(shown.x + std::min(shown.width / 2, 40), shown.y + shown.height / 2));
    LeftClickAndSettle();
    // a field inside a combined control gives the keyboard to that control
    auto holds = [window] { return wxWindow::FindFocus() == window || wxWindow::FindFocus() == window->GetParent(); };
    PumpUntil(holds, 2000);
    ASSERT_TRUE(holds()) << "the click gave the window the keyboard";
}

TEST_F(MapFrameFixture, UndoAndRedoKeysInAPaneTextFieldLeaveTheMapAlone)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CItem* river = landtest::MakeChild(ITEM_RIVER, RectF(100, 100, 200, 100));
    river->AssignRenderBitmap(doc->NewBitmapHolder());
    base->lists[ITEM_RIVER].push_back(river);
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 800, 600), {});
    Settle();
    CUpdateMgr* undo = doc->GetUpdateMgr();
    ASSERT_TRUE(undo->CanUndo());
    ASSERT_FALSE(undo->CanRedo());

    wxTextCtrl* field = FindTextField(frame->m_propertiesWnd);
    ASSERT_NE(field, nullptr) << "the canvas panel shows a text field";
    const wxString typed = field->GetValue();
    wxUIActionSimulator sim;

    ClickInto(field);
    sim.Char('z', wxMOD_CONTROL);
    PumpFor(300);
    Settle(500);
    EXPECT_TRUE(undo->CanUndo()) << "Ctrl+Z in the field undid a map step";
    EXPECT_FALSE(undo->CanRedo()) << "Ctrl+Z in the field undid a map step";
    EXPECT_EQ(field->GetValue(), typed);
    EXPECT_TRUE(wxWindow::FindFocus() == field || wxWindow::FindFocus() == field->GetParent())
        << "the field keeps the keyboard";

    // the same keys on the map window act on the map
    ClickInto(view->GetScrolledWindow());
    sim.Char('z', wxMOD_CONTROL);
    PumpUntil([&] { return undo->CanRedo(); }, 2000);
    ASSERT_TRUE(undo->CanRedo()) << "Ctrl+Z on the map window undoes";

    ClickInto(field);
    sim.Char('z', wxMOD_CONTROL | wxMOD_SHIFT);
    PumpFor(300);
    Settle(500);
    EXPECT_TRUE(undo->CanRedo()) << "Ctrl+Shift+Z in the field redid a map step";

    ClickInto(view->GetScrolledWindow());
    sim.Char('z', wxMOD_CONTROL | wxMOD_SHIFT);
    PumpUntil([&] { return !undo->CanRedo(); }, 2000);
    EXPECT_FALSE(undo->CanRedo()) << "Ctrl+Shift+Z on the map window redoes";
}

TEST_F(MapFrameFixture, SelectAllKeyInAPaneNumberFieldSelectsTheFieldsText)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CItem* river = landtest::MakeChild(ITEM_RIVER, RectF(100, 100, 200, 100));
    river->AssignRenderBitmap(doc->NewBitmapHolder());
    base->lists[ITEM_RIVER].push_back(river);
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 800, 600), {});
    Settle();
    ASSERT_FALSE(river->IsSelected());

    wxTextCtrl* field = FindTextField(frame->m_propertiesWnd);
    ASSERT_NE(field, nullptr) << "the canvas panel shows a number field";
    const wxString typed = field->GetValue();
    ASSERT_FALSE(typed.empty());
    wxUIActionSimulator sim;

    ClickInto(field);
    field->SetInsertionPointEnd();
    field->SelectNone();
    sim.Char('a', wxMOD_CONTROL);
    PumpFor(300);
    Settle(500);
    EXPECT_FALSE(river->IsSelected()) << "Ctrl+A in the field selected the map's items";
    long from = -1, to = -1;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0) << "Ctrl+A selects the field's whole text";
    EXPECT_EQ(to, long(typed.length())) << "Ctrl+A selects the field's whole text";
    EXPECT_EQ(field->GetValue(), typed);
    EXPECT_TRUE(wxWindow::FindFocus() == field || wxWindow::FindFocus() == field->GetParent())
        << "the field keeps the keyboard";

    // the same key on the map window selects the map's items
    ClickInto(view->GetScrolledWindow());
    sim.Char('a', wxMOD_CONTROL);
    PumpUntil([&] { return river->IsSelected(); }, 2000);
    EXPECT_TRUE(river->IsSelected()) << "Ctrl+A on the map window selects all";
}

} // namespace
