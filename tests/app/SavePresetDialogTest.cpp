// Saving a preset through the interface tier: the save preset dialog is what answers the model's
// request for a theme and a name, with the presets palette's theme preselected; the preset file
// is written where the dialog asked, and the main frame hears of it. The move dialog, opened
// meanwhile, preselects "My Theme" whatever the palette shows.
#include <gtest/gtest.h>
#include <functional>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "../UserTyping.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "dialogs/presets/MovePresetDlg.h"
#include "dialogs/presets/SavePresetDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "properties/overland/LandmassProperties.h"
#include "windows/PresetPaletteWnd.h"

namespace {

void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    }
}

// Runs the driver inside the save preset dialog once it is up; other dialogs are cancelled.
class SaveDialogDriver : public wxModalDialogHook
{
public:
    explicit SaveDialogDriver(std::function<void(CSavePresetDlg&)> driver) : m_driver(std::move(driver))
    {
        Register();
    }
    ~SaveDialogDriver() override { Unregister(); }
    int opened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* save = dynamic_cast<CSavePresetDlg*>(dialog);
        if (save == nullptr)
            return wxID_CANCEL;
        ++opened;
        // a lost key fails the test instead of hanging it
        m_watchdog.Bind(wxEVT_TIMER, [save](wxTimerEvent&) {
            if (save->IsModal()) {
                ADD_FAILURE() << "the save preset dialog was still open";
                save->EndModal(wxID_CANCEL);
            }
        });
        m_watchdog.StartOnce(20000);
        save->CallAfter([save, this] {
            for (int i = 0; i < 300 && !save->IsShownOnScreen(); ++i)
                Pump(1);
            Pump(10);
            m_driver(*save);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(CSavePresetDlg&)> m_driver;
    wxTimer m_watchdog;
};

TEST(SavePresetDialog, AnswersSavePresetWithThePalettesThemeAndTheFrameHearsOfIt)
{
    const wxString previousData = GetDataPath();
    wxString data = wxFileName::CreateTempFileName("vlt-save");
    wxRemoveFile(data);
    for (const char* theme : {"Alpine", "Coast", "My Theme"})
        wxFileName::Mkdir(data + "/Themes/" + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    SetDataPath(data);

    auto* frame = new CMainFrameWx();
    frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
    CWxMyApp* app = GetVltApp();
    ASSERT_NE(app, nullptr);
    app->SetMainFrameForTesting(frame);
    CPresetPaletteWnd* palette = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (auto* found = dynamic_cast<CPresetPaletteWnd*>(child))
            palette = found;
    ASSERT_NE(palette, nullptr);
    palette->ReLoadAllPresets();
    frame->SetPresetTheme("Coast");
    ASSERT_EQ(palette->GetTheme(), "Coast");

    std::pair<wxString, wxString> names;
    long kind = -1;
    frame->Bind(UWM_PRESET_SAVED, [&](wxCommandEvent& event) {
        if (auto record = TakeEventRecord<std::pair<wxString, wxString>>(event))
            names = record->Get();
        kind = event.GetExtraLong();
    });

    {
        CMovePresetDlg move(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Preset");
        EXPECT_EQ(move.GetThemeChoice()->GetStringSelection(), "My Theme");
    }

    SaveDialogDriver driver([](CSavePresetDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "New Preset");
        EXPECT_EQ(dialog.GetThemeChoice()->GetStringSelection(), "Coast");
        user::TypeInto(dialog.GetNameField(), "Hills");
        for (int i = 0; i < 100 && dialog.GetNameField()->GetValue() != "Hills"; ++i)
            Pump(1);
        // Enter presses the default button, OK
        wxUIActionSimulator().Char(WXK_RETURN);
        Pump(10);
    });
    CLandmassProperties record;
    SavePreset(ITEM_LANDMASS, &record);
    EXPECT_EQ(driver.opened, 1);
    EXPECT_TRUE(wxFileName::FileExists(data + "/Themes/Coast/Hills.vttlm"));
    Pump(20);
    EXPECT_EQ(names.first, "Coast");
    EXPECT_EQ(names.second, "Hills");
    EXPECT_EQ(kind, long(ITEM_LANDMASS));

    app->SetMainFrameForTesting(nullptr);
    frame->Destroy();
    Pump(5);
    SetDataPath(previousData);
    wxFileName::Rmdir(data, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
