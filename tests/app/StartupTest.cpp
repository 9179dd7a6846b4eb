// Start-up pieces of the application object: "/Settings" with its range rules, the data path,
// data folders made parents first, excluded artwork folders, the configuration's XDG place and
// the recovery object made once.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include "AppTestSupport.h"
#include "app/DataRecovery.h"
#include "app/WxMyApp.h"
#include "archive/GlobalFunctions.h"

namespace {
CWxMyApp& App()
{
    // The tests share one application object, which must exist before the first of them runs, so
    // what one test changes in it is seen by the next unless it is put back.
    return *GetVltApp();
}

struct SettingsCase {
    const char* key;
    long stored;
    // Turns the setting to long, so that whole numbers, flags and scaled fractions all fit the one
    // comparison.
    std::function<long(CWxMyApp&)> read;
    long expected;
};

class StartupSettings : public ::testing::Test
{
protected:
    void SetUp() override { wxConfigBase::Get()->DeleteGroup("/Settings"); }
    // Deleting the group alone would leave the last case's values in the shared application;
    // reading the emptied group again brings the defaults back for later tests.
    void TearDown() override
    {
        wxConfigBase::Get()->DeleteGroup("/Settings");
        App().ReadSettings(*wxConfigBase::Get());
    }
};
}

TEST_F(StartupSettings, StoredValuesFollowTheRangeRules)
{
    // The pairs sit on either side of a limit: quality 3 is kept and 4 is refused. The refused 4
    // comes right after a case that left 3 in the application and still expects 2, so a refused
    // value gives the default, not the value before it. Points range is stored in tenths: 15 is
    // read as 1.5, and 1.5 * 10 + 0.5 is cut to 15, the half guarding against a product just under
    // the whole number. Auto save 10 becomes 10 * 60000 = 600000.
    const std::vector<SettingsCase> cases = {
        {"Preview Quality", 3, [](CWxMyApp& a) { return long(a.GetAppSettings().previewQuality); }, 3},
        {"Preview Quality", 4, [](CWxMyApp& a) { return long(a.GetAppSettings().previewQuality); }, 2},
        {"Feature UI Size", 2, [](CWxMyApp& a) { return long(a.GetAppSettings().featureUISize); }, 2},
        {"Feature UI Size", 3, [](CWxMyApp& a) { return long(a.GetAppSettings().featureUISize); }, 1},
        {"App Language", 4, [](CWxMyApp& a) { return long(a.GetAppSettings().appLanguage); }, 0},
        {"App Language", -1, [](CWxMyApp& a) { return long(a.GetAppSettings().appLanguage); }, 0},
        {"App Language", 3, [](CWxMyApp& a) { return long(a.GetAppSettings().appLanguage); }, 3},
        {"Show Startup", 0, [](CWxMyApp& a) { return long(a.GetAppSettings().showStartup); }, 0},
        {"Reduce Points Range", 15,
         [](CWxMyApp& a) { return long(a.GetAdvancedSettings().reducePointsRange * 10 + 0.5); }, 15},
        {"Auto Save Time", 10, [](CWxMyApp& a) { return long(a.GetAutosaveInterval()); }, 600000},
        {"Undo Redo Depth", 20, [](CWxMyApp& a) { return long(a.GetAdvancedSettings().undoRedoDepth); }, 20},
    };
    for (const SettingsCase& c : cases) {
        wxConfigBase* config = wxConfigBase::Get();
        // Each case starts from an empty group, so only its own key can shape the result.
        config->DeleteGroup("/Settings");
        config->Write(wxString("/Settings/") + c.key, c.stored);
        App().ReadSettings(*config);
        EXPECT_EQ(c.read(App()), c.expected) << c.key << " stored as " << c.stored;
        EXPECT_TRUE(config->GetPath().empty()) << "the path goes back to the root";
    }
}

TEST_F(StartupSettings, AbsentKeysKeepTheDefaults)
{
    App().ReadSettings(*wxConfigBase::Get());
    EXPECT_EQ(App().GetAppSettings().previewQuality, 2);
    EXPECT_DOUBLE_EQ(App().GetAdvancedSettings().reducePointsRange, 0.6);
    EXPECT_EQ(App().GetAutosaveInterval(), 4 * 60000);
    EXPECT_EQ(App().GetAdvancedSettings().undoRedoDepth, 50);
}

TEST(Startup, ConfigurationLivesInTheXdgPlace)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Settings/Zoom Mode", 1L);
    // Written values can stay in memory until a flush, and the next check looks for the file on
    // disk.
    config->Flush();
    EXPECT_TRUE(wxFileExists(TestHome() + "/.config/Veltrana.conf"));
    // the data folder is the toolkit's own and no longer collides with the configuration file
    EXPECT_EQ(wxStandardPaths::Get().GetUserDataDir(), TestHome() + "/.Veltrana");
    config->DeleteGroup("/Settings");
}

TEST(Startup, DataPathIsCutAtLibrary)
{
    // What stands before "/Library" is dropped, here "/Users/x"; a path without that part comes
    // back whole.
    EXPECT_EQ(CWxMyApp::CutDataPath("/Users/x/Library/Application Support/Veltrana"),
              "/Library/Application Support/Veltrana");
    EXPECT_EQ(CWxMyApp::CutDataPath("/home/x/.Veltrana"), "/home/x/.Veltrana");
}

TEST(Startup, DataFoldersAreMadeWithTheirParents)
{
    // Both paths are global state, so they are kept here and set back at the end; the checks
    // between are EXPECTs, which let the test run on to that point after a failure.
    const wxString saved = GetDataPath(), savedUser = GetUserDataPath();
    // a fresh account: not even the data folder exists
    const wxString base = TestHome() + "/fresh/deep/Veltrana";
    SetDataPath(base);
    SetUserDataPath(base);
    CWxMyApp::CreateDataFolders();
    for (VLTFolders f : {VLT_FOLDER_THEMES, VLT_FOLDER_BACKGROUNDS, VLT_FOLDER_TEXTURES, VLT_FOLDER_FEATURES,
                         VLT_FOLDER_TEMPLATES, VLT_FOLDER_FEATURE_LISTS, VLT_FOLDER_COLOR_PALETTES})
        EXPECT_TRUE(wxDirExists(GetVLTFolder(f))) << GetVLTFolder(f);
    // The name is added with no slash, so this relies on the folder's path ending in one.
    EXPECT_TRUE(wxDirExists(GetVLTFolder(VLT_FOLDER_THEMES) + "My Theme"));
    EXPECT_FALSE(wxDirExists(GetVLTFolder(VLT_FOLDER_SAMPLE_MAPS)));
    EXPECT_FALSE(wxDirExists(GetVLTFolder(VLT_FOLDER_BORDERS)));
    SetDataPath(saved);
    SetUserDataPath(savedUser);
}

TEST(Startup, ExcludedArtworkFolders)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->DeleteGroup("/ArtSettings");
    config->Write("/ArtSettings/Folder1", "A");
    config->Write("/ArtSettings/Folder3", "C");
    // Folder2 is absent, so reading stops at the gap and "C" under Folder3 is not returned.
    EXPECT_EQ(App().ReadExcludedFolderNames(), std::vector<wxString>{"A"});

    App().AddExcludedFolderNameToRegistry({"A", "B"});
    // Entries are counted in the current group only. Two of them show that the new list replaced
    // the old: Folder3 is gone and "A" is not stored twice.
    config->SetPath("/ArtSettings");
    EXPECT_EQ(config->GetNumberOfEntries(), 2u);
    config->SetPath("/");
    EXPECT_EQ(App().ReadExcludedFolderNames(), (std::vector<wxString>{"A", "B"}));
    config->DeleteGroup("/ArtSettings");
}

TEST(Startup, RecoveryObjectIsMadeOnce)
{
    CDataRecovery* first = App().GetDataRecovery();
    // Stops the test on null, since the pointer is dereferenced below.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(App().GetDataRecovery(), first);
    EXPECT_EQ(first->GetAutosavePath(), wxStandardPaths::Get().GetUserLocalDataDir() + "/Autosave");
}

TEST(Startup, EnglishSetsNoLocale)
{
    EXPECT_TRUE(App().ApplyLanguage(0, VLT_RESOURCES_DIR));
    // 4 lies outside the stored languages' range, and is accepted just as 0 is.
    EXPECT_TRUE(App().ApplyLanguage(4, VLT_RESOURCES_DIR));
}

TEST(Startup, ResourcesFolderOfTheBuildTreeAndAMissingOne)
{
    // the test main points the toolkit at the source tree's resources, as `make run` does
    EXPECT_EQ(wxStandardPaths::Get().GetResourcesDir(), VLT_RESOURCES_DIR);
    EXPECT_TRUE(wxFileExists(wxStandardPaths::Get().GetResourcesDir() + "/etc/fonts/fonts.conf"));
    CDialogAnswerer answers;
    EXPECT_TRUE(CWxMyApp::CheckResourcesFolder(VLT_RESOURCES_DIR));
    EXPECT_TRUE(answers.messages.empty());
    // The list was still empty after the good folder, so the one message counted next comes from
    // this call.
    EXPECT_FALSE(CWxMyApp::CheckResourcesFolder(TestHome() + "/no-resources"));
    EXPECT_EQ(answers.messages.size(), 1u);
}

TEST(Startup, CommandLineTakesFilesAndTheRestartOption)
{
    wxCmdLineParser parser;
    App().OnInitCmdLine(parser);
    parser.SetCmdLine("first.vlt \"second map.vltx\" /maps/third.vlt --RestartByRestartManager=1");
    ASSERT_EQ(parser.Parse(false), 0);
    // The application may already hold files, so the new ones are counted and indexed from here.
    // Four arguments add three files: the quoted name with a space is one, and the option adds
    // none.
    const size_t before = App().GetInputFiles().size();
    ASSERT_TRUE(App().OnCmdLineParsed(parser));
    ASSERT_EQ(App().GetInputFiles().size(), before + 3);
    // kept by their full names, against the working folder at the start
    const std::string folder = wxGetCwd().ToStdString();
    EXPECT_EQ(App().GetInputFiles()[before].ToStdString(), folder + "/first.vlt");
    EXPECT_EQ(App().GetInputFiles()[before + 1].ToStdString(), folder + "/second map.vltx");
    EXPECT_EQ(App().GetInputFiles()[before + 2].ToStdString(), "/maps/third.vlt");
}
