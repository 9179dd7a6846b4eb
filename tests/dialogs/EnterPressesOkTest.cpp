// Enter accepts the dialogs a user meets first, as in every desktop program: pressed while a text
// field has the focus it presses OK (the startup dialog: "New map").
#include <functional>
#include <memory>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "dialogs/app/StartupDlg.h"
#include "dialogs/newmap/NewAreaMapSettings.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"

namespace {

using EnterPressesOkTest = DialogTest;

void PressEnter()
{
    TestInput().Char(WXK_RETURN);
}

TEST_F(EnterPressesOkTest, EnterInTheSizeFieldsMakesTheMapOrAppliesTheSetup)
{
    enum { WIDTH = 9002, HEIGHT = 9004 };
    for (const NewMapDlgStyle mode : {NEW_MAP_DLG_NEW, NEW_MAP_DLG_SETUP}) {
        SCOPED_TRACE(mode == NEW_MAP_DLG_NEW ? "new map" : "map setup");
        CNewMapDlg dialog(APP_THEME_LIGHT, APP_COLOR_COOL, nullptr, 8999, "New Map");
        dialog.SetDlgMode(mode);
        if (mode == NEW_MAP_DLG_SETUP) {
            dialog.SetMapName("Harbour.vlt");
            CMapProperties properties;
            properties.m_size = wxSize(1000, 800);
            dialog.SetMapProperties(properties);
        }
        MessageBoxes boxes;
        const int result = RunModal(&dialog, [&] {
            TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(WIDTH)), "2400");
            TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(HEIGHT)), "1600");
            PressEnter();
            PumpUntil([&] { return !dialog.IsModal(); });
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog.GetMapProperties().m_size, wxSize(2400, 1600));
        EXPECT_TRUE(boxes.texts.empty());
    }
}

TEST_F(EnterPressesOkTest, EnterInTheAreaDialogMakesTheMap)
{
    enum { SCALE = 9006 };
    CNewAreaMapSettings settings;
    settings.SetXOffset(500);
    settings.SetYOffset(400);
    settings.SetSelWidth(1000);
    settings.SetSelHeight(800);
    settings.SetScale(100);
    settings.SetMapWidth(2000);
    settings.SetMapHeight(1600);
    CNewMapFromAreaDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "New Map From Area");
    dialog.SetUntitledNumber(3);
    dialog.SetNewMapSettings(settings);
    MessageBoxes boxes;
    const int result = RunModal(&dialog, [&] {
        TypeInto(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(SCALE)), "200");
        PressEnter();
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetNewMapSettings().GetScale(), 200.0f);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(EnterPressesOkTest, EnterOnTheStartupDialogMakesANewMap)
{
    CStartupDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Startup");
    const int result = RunModal(&dialog, [&] {
        // the keys go to the window under the pointer: over the logo, away from every button
        wxWindow* logo = dialog.FindWindow(9000);
        ASSERT_NE(logo, nullptr);
        const wxPoint over = logo->GetScreenRect().GetPosition() + wxPoint(20, 20);
        TestInput().MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; });
        Pump(50);
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(9002)) << "New map has the focus";
        PressEnter();
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetStartupOption(), std::uint8_t(STARTUP_NEW_MAP));
    EXPECT_TRUE(dialog.GetShowStartup()) << "Enter leaves the check box alone";
}

} // namespace
