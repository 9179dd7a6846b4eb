// Where the keyboard is when a dialog opens, before the user clicks anything: in the text field
// of a dialog that asks for a value, else on the button that accepts or closes it, so that typing
// or Enter does what the user expects at once.
#include <functional>
#include <memory>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "WindowManager.h"
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "dialogs/app/AboutDlg.h"
#include "dialogs/edit/ZoomToDlg.h"
#include "dialogs/io/ExportLayersDlg.h"

namespace {

using FirstFocusTest = DialogTest;

wxComboSlider* ZoomField(wxDialog* dialog)
{
    for (wxWindow* child : dialog->GetChildren())
        if (auto* combo = dynamic_cast<wxComboSlider*>(child))
            return combo;
    return nullptr;
}

wxString Describe(wxWindow* window)
{
    if (window == nullptr)
        return "nothing";
    return window->GetClassInfo()->GetClassName() + wxString::Format(" %d \"", window->GetId()) +
           window->GetLabel() + "\"";
}

TEST_F(FirstFocusTest, EachDialogOpensWithTheKeyboardInItsFieldOrOnItsDefaultButton)
{
    WindowManager manager;   // the dialog takes the keyboard focus as on a user's desktop
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    struct Case
    {
        const char* what;
        std::function<wxDialog*()> make;
        // the window that should hold the keyboard, in the dialog made
        std::function<wxWindow*(wxDialog*)> expected;
        // what the keyboard then does, before the dialog is closed
        std::function<void(wxDialog*)> then = nullptr;
    };
    const Case cases[] = {
        {"about box", [] { return new CAboutDlg(APP_THEME_LIGHT, nullptr, 8999, "About Veltrana"); },
         [](wxDialog* dialog) { return dialog->FindWindow(wxID_CANCEL); }},
        {"zoom to",
         [style] {
             auto* dialog = new CZoomToDlg(APP_THEME_LIGHT, nullptr, 8999, "Zoom To", wxDefaultPosition, wxSize(400, 300),
                                           style);
             dialog->SetZoomStatus(100.0f);
             return dialog;
         },
         // the toolkit reports the combo for its field
         [](wxDialog* dialog) { return ZoomField(dialog); },
         // what the user types replaces the percentage shown
         [](wxDialog* dialog) {
             TestInput().Text("150");
             SettleEvents();
             EXPECT_EQ(ZoomField(dialog)->GetValue(), "150");
         }},
        {"export layers",
         [style] { return new CExportLayersDlg(APP_THEME_LIGHT, nullptr, 8999, "Export Layers", wxDefaultPosition,
                                               wxSize(400, 300), style); },
         [](wxDialog* dialog) { return dialog->GetDefaultItem(); }},
        {"print layers",
         [style] {
             auto* dialog = new CExportLayersDlg(APP_THEME_LIGHT, nullptr, 8999, "Export Layers", wxDefaultPosition,
                                                 wxSize(400, 300), style);
             dialog->SetPrintMode(true);
             return dialog;
         },
         [](wxDialog* dialog) { return dialog->GetDefaultItem(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<wxDialog> dialog(c.make());
        wxWindow* expected = c.expected(dialog.get());
        ASSERT_NE(expected, nullptr);
        wxWindow* focus = nullptr;
        RunModal(dialog.get(), [&] {
            PumpUntil([&] { return wxGetActiveWindow() == dialog.get() && wxWindow::FindFocus() != nullptr; });
            Pump(100);
            focus = wxWindow::FindFocus();
            MaybeScreenshot(wxString("first-focus-") + c.what);
            if (focus == expected && c.then)
                c.then(dialog.get());
            dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(focus, expected) << "the keyboard is in " << Describe(focus) << ", not in " << Describe(expected);
    }
}

} // namespace
