// A number typed into the properties pane reaches the item it was typed for, also when the user
// goes on to another item before the typing pause has sent it.
#include <wx/textctrl.h>
#include "BarsOnAMap.h"
#include "controls/ComboSlider.h"
#include "items/landmass/LandmassTestSupport.h"
#include "panels/overland/RiverPropPanel.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

class PendingPanelEdit : public BarsOnAMap
{
protected:
    void SetUp() override
    {
        BarsOnAMap::SetUp();
        Open();
        BecomeMainFrame(frame);   // the view's selection reaches the properties pane
        for (const RectF& at : {RectF(100, 100, 200, 100), RectF(500, 400, 200, 100)}) {
            CItem* river = landtest::MakeChild(ITEM_RIVER, at);
            river->AssignRenderBitmap(doc->NewBitmapHolder());
            Items(ITEM_RIVER).push_back(river);
        }
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 1000, 800), {});
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        Settle();
    }
    CRiverItem* River(size_t i) { return static_cast<CRiverItem*>(Items(ITEM_RIVER)[i]); }

    // The river panel's start-size field: its first shown number field (blank for a drawn river).
    wxComboSlider* StartSizeField()
    {
        CRiverPropPanel* panel = frame->m_propertiesWnd->GetRiverPanel();
        if (panel == nullptr || !panel->IsShownOnScreen())
            return nullptr;
        for (PanelNumberField& field : panel->GetCore().numbers)
            if (field.control->IsShownOnScreen())
                return field.control;
        return nullptr;
    }

    // Selects the first river with a click, types the size into its start-size field and, at
    // once, does what `leave` does (no pause for the typing to be sent).
    void TypeThenLeave(const wxString& size, const std::function<void()>& leave)
    {
        ClickMap(PointF(200, 150));
        ASSERT_TRUE(River(0)->IsSelected());
        wxComboSlider* field = nullptr;
        PumpUntil([&] { return (field = StartSizeField()) != nullptr; }, 3000);
        ASSERT_NE(field, nullptr) << "the river panel shows the start size";
        const wxRect shown = field->GetTextCtrl()->GetScreenRect();
        barsonamap::ClickScreen(wxPoint(shown.x + 10, shown.y + shown.height / 2));
        ASSERT_TRUE(PumpUntil([field] { return wxWindow::FindFocus() == field->GetTextCtrl() || wxWindow::FindFocus() == field; },
                              2000))
            << "the click gave the field the keyboard";
        field->GetTextCtrl()->SelectAll();
        wxUIActionSimulator sim;
        sim.Text(size.utf8_str());
        leave();
        PumpFor(1200);
        Settle();
    }
};

// Typing 25 and clicking the second river at once: the first river takes 25 and the second
// keeps its 10; one undo gives the first its 10 again.
TEST_F(PendingPanelEdit, ASizeTypedThenAClickOnAnotherItemChangesTheItemItWasTypedFor)
{
    ASSERT_NO_FATAL_FAILURE(TypeThenLeave("25", [this] {
        wxUIActionSimulator sim;
        sim.MouseMove(OnScreen(PointF(600, 450)));
        sim.MouseClick();
    }));
    EXPECT_TRUE(River(1)->IsSelected()) << "the click selected the second river";
    EXPECT_EQ(River(0)->properties.m_size, 25) << "the typed size was lost";
    EXPECT_EQ(River(1)->properties.m_size, 10) << "the typed size went to the item clicked next";
    Menu(8023);   // Edit > Undo
    ASSERT_EQ(Items(ITEM_RIVER).size(), 2u) << "the undo took back the edit, not the rivers";
    EXPECT_EQ(River(0)->properties.m_size, 10);
    EXPECT_EQ(River(1)->properties.m_size, 10);
}

} // namespace
