// Escape pressed while a drop-down of a dialog is open (the slider of a number field, the list of
// line styles or of fonts) closes the drop-down only; the dialog stays open with what the user set
// in it, and a second Escape cancels the dialog.
#include <functional>
#include <memory>
#include <wx/combo.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"

namespace {

using EscapeClosesTheDropDownFirstTest = DialogTest;

TEST_F(EscapeClosesTheDropDownFirstTest, TheFirstEscapeClosesTheDropDownAndTheSecondCancelsTheDialog)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
        int comboId;
        std::function<bool(wxWindow*)> open;          // the combo's drop-down is shown
        std::function<wxWindow*(wxWindow*)> dropDown;   // the window of the open drop-down
    };
    const auto grid = [] {
        auto d = std::make_unique<CGridOptionsDlg>(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "Grid Options",
                                                   wxDefaultPosition, wxSize(800, 450));
        d->SetMapSize(wxSize(2000, 1500));
        return std::unique_ptr<wxDialog>(std::move(d));
    };
    const auto listOpen = [](wxWindow* c) { return dynamic_cast<wxComboCtrl*>(c)->IsPopupShown(); };
    const auto listWindow = [](wxWindow* c) -> wxWindow* { return dynamic_cast<wxComboCtrl*>(c)->GetPopupWindow(); };
    const Case cases[] = {
        {"slider of the line width", grid, CGridOptionsDlg::ID_LINE_WIDTH,
         [](wxWindow* c) {
             auto* slider = dynamic_cast<wxComboSlider*>(c);
             return slider->IsSliderPopupMade() && slider->GetSliderPopup()->IsShown();
         },
         [](wxWindow* c) -> wxWindow* { return dynamic_cast<wxComboSlider*>(c)->GetSliderPopup(); }},
        {"list of line styles", grid, CGridOptionsDlg::ID_LINE_STYLE, listOpen, listWindow},
        {"list of fonts",
         [] {
             return std::unique_ptr<wxDialog>(
                 std::make_unique<CItemAutoLabelDlg>(APP_THEME_LIGHT, APP_COLOR_WARM, nullptr, 8999, "Item Labels"));
         },
         CItemAutoLabelDlg::ID_FONT, listOpen, listWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog = c.make();
        bool openedBeforeEscape = false;
        bool closedByEscape = false;
        bool dialogStayed = false;
        const int result = RunModal(dialog.get(), [&] {
            wxWindow* combo = dialog->FindWindow(c.comboId);
            ASSERT_NE(combo, nullptr);
            ClickDropButton(combo);
            openedBeforeEscape = PumpUntil([&] { return c.open(combo); }, 2000);
            // the drop-down has the keyboard (without a window manager: the pointer is over it)
            const wxRect dropDown = c.dropDown(combo)->GetScreenRect();
            const wxPoint inside(dropDown.x + dropDown.width / 2, dropDown.y + dropDown.height - 3);
            TestInput().MouseMove(inside);
            PumpUntil([&] { return wxGetMousePosition() == inside; });
            Pump(150);
            TestInput().Char(WXK_ESCAPE);
            closedByEscape = PumpUntil([&] { return !c.open(combo); }, 2000);
            Pump(300);
            dialogStayed = dialog->IsModal();
            if (dialogStayed) {
                // the keyboard is back in the dialog: the next Escape cancels it
                const wxPoint over = combo->GetScreenRect().GetTopLeft() + wxPoint(4, 4);
                TestInput().MouseMove(over);
                PumpUntil([&] { return wxGetMousePosition() == over; });
                Pump(100);
                TestInput().Char(WXK_ESCAPE);
                PumpUntil([&] { return !dialog->IsModal(); }, 2000);
            }
        });
        EXPECT_TRUE(openedBeforeEscape);
        EXPECT_TRUE(closedByEscape);
        EXPECT_TRUE(dialogStayed) << "Escape over the open drop-down ended the dialog";
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

} // namespace
