// The program itself, started under Xvfb with the temporary HOME: the stored preferences are read
// with their range rules (and written back as taken when the program is closed), the data folders
// and the private socket are made, and a normal end leaves no auto-save list behind.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include "AppTestSupport.h"
#include "app/CrossProcess.h"

extern char** environ;

TEST(Program, StartsReadsSettingsAndEndsCleanly)
{
    // its own HOME, apart from this process's
    const wxString home = TestHome() + "/program-home";
    const wxString configFolder = home + "/.config";
    wxFileName::Mkdir(configFolder, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home + "/run", 0700, wxPATH_MKDIR_FULL);
    {
        std::ofstream conf((configFolder + "/Veltrana.conf").fn_str());
        conf << "[Settings]\nPreview Quality=4\nFeature UI Size=2\nApp Language=-1\nScroll Rate=12\n";
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0)
            env.push_back(v);
    }
    env.push_back("HOME=" + home.ToStdString());
    env.push_back("XDG_CONFIG_HOME=" + configFolder.ToStdString());
    env.push_back("XDG_DATA_HOME=" + home.ToStdString() + "/.local/share");
    env.push_back("XDG_RUNTIME_DIR=" + home.ToStdString() + "/run");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // the restart option is accepted (and has no effect)
    std::string exe = VLT_APP_EXE, restart = "--RestartByRestartManager=1";
    char* argv[] = {exe.data(), restart.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, VLT_APP_EXE, nullptr, nullptr, argv, envp.data()), 0);

    const wxString socket = home + "/run/Veltrana.socket";
    bool started = false;
    for (int i = 0; i < 300 && !started; ++i) {
        started = access(socket.fn_str(), F_OK) == 0 && wxDirExists(home + "/.Veltrana/Themes/My Theme");
        if (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(child, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(started) << "the program did not start";
    ASSERT_TRUE(ended) << "the program did not end when asked";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* folder : {"Textures", "Features", "Backgrounds", "Templates", "ColorPalettes", "FeatureLists"})
        EXPECT_TRUE(wxDirExists(home + "/.Veltrana/" + folder)) << folder;
    EXPECT_NE(access(socket.fn_str(), F_OK), 0) << "the server's socket is removed at exit";

    // the preferences as the program took them, written back when it closed
    wxFileInputStream in(configFolder + "/Veltrana.conf");
    ASSERT_TRUE(in.IsOk());
    wxFileConfig stored(in);
    EXPECT_EQ(stored.ReadLong("/Settings/Preview Quality", -9), 2);
    EXPECT_EQ(stored.ReadLong("/Settings/Feature UI Size", -9), 2);
    EXPECT_EQ(stored.ReadLong("/Settings/App Language", -9), 0);
    EXPECT_EQ(stored.ReadLong("/Settings/Scroll Rate", -9), 12);
    EXPECT_FALSE(stored.HasGroup("/Autosave"));
}
