// The real program on the shipped sample maps, as a user works: open one, select everything,
// delete it, undo and save. Every feature comes back with the size and place its file records,
// also those whose art has another size of its own than the one recorded, and the wind rose with
// the circle its file records.
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include "AppTestSupport.h"
#include "ProgramCopy.h"
#include "ShownWindows.h"
#include "VltPaths.h"

extern char** environ;

namespace {
using namespace program_copy;

// Each feature of a map file as its text records it: its name, "Dimensions" and "Position".
std::vector<std::string> RecordedFeatures(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const auto element = [&text](const std::string& open, std::size_t from, const char* close) {
        const std::size_t at = text.find(open, from);
        if (at == std::string::npos)
            return std::string("none");
        return text.substr(at, text.find(close, at) - at);
    };
    std::vector<std::string> features;
    for (std::size_t at = text.find("<Feature>"); at != std::string::npos; at = text.find("<Feature>", at + 1))
        features.push_back(element("<Text0>", text.find("<NameProp>", at), "</Text0>") + " " +
                           element("<Dimensions ", at, "/>") + " " + element("<Position ", at, "/>"));
    return features;
}

// Each wind rose of a map file as its text records it.
std::vector<std::string> RecordedRoses(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> roses;
    for (std::size_t at = text.find("<Windrose>"); at != std::string::npos; at = text.find("<Windrose>", at + 1))
        roses.push_back(text.substr(at, text.find("</Windrose>", at) - at));
    return roses;
}

class FeatureSizeKept : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int run = 0;
        m_home = TestHome() + wxString::Format("/feature-size-%d", ++run);
        wxFileName::Mkdir(m_home + "/.config", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_home + "/run", 0700, wxPATH_MKDIR_FULL);
        std::ofstream((m_home + "/.config/Veltrana.conf").fn_str())
            << "[Settings]\nAuto Update=0\nShow Startup=0\n";
        for (char** e = environ; *e; ++e) {
            const std::string v(*e);
            if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0)
                m_env.push_back(v);
        }
        const std::string home = m_home.ToStdString();
        m_env.push_back("HOME=" + home);
        m_env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
        m_env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
        m_env.push_back("XDG_RUNTIME_DIR=" + home + "/run");
    }
    void TearDown() override { wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE); }

    // The copy's frame with this title and no dialog over it; why not, in a failure's words.
    static ::testing::AssertionResult Shows(CProgramCopy& copy, const std::string& title)
    {
        std::vector<ShownWindow> windows;
        const bool up = WaitFor(60, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || (Has(windows, "normal", title.c_str()) && !Has(windows, "dialog"));
        });
        if (up && !copy.Ended())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no \"" << title << "\": " << copy.Describe() << ", "
                                             << Listing(windows);
    }
    // The keys go to the copy's frame, as a user's do.
    static void Press(CProgramCopy& copy, int key, int modifiers)
    {
        for (const ShownWindow& w : ShownWindows(copy.Pid()))
            if (w.type == "normal")
                FocusShownWindow(w);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        wxUIActionSimulator().Char(key, modifiers);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }

    wxString m_home;
    std::vector<std::string> m_env;
};
}

TEST_F(FeatureSizeKept, FeaturesKeepTheirRecordedSizeThroughOpenDeleteUndoAndSave)
{
    for (const char* sample : {"City - Harrowford", "Dungeon - The Drowned Crypt", "Overland - The Saltmere Isle"}) {
        SCOPED_TRACE(sample);
        const wxString shipped = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample + ".vltx";
        const wxString map = m_home + "/edited.vltx";
        ASSERT_TRUE(wxCopyFile(shipped, map));
        const std::vector<std::string> recorded = RecordedFeatures(shipped);
        ASSERT_FALSE(recorded.empty());

        CProgramCopy copy(VLT_APP_EXE, {map.ToStdString()}, m_env);
        ASSERT_TRUE(copy.Started());
        ASSERT_TRUE(Shows(copy, "edited.vltx - Veltrana"));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        Press(copy, 'a', wxMOD_CONTROL);
        Press(copy, WXK_DELETE, wxMOD_NONE);
        ASSERT_TRUE(Shows(copy, "edited.vltx* - Veltrana")) << "the deletion shows no change";
        Press(copy, 'z', wxMOD_CONTROL);
        Press(copy, 's', wxMOD_CONTROL);
        ASSERT_TRUE(Shows(copy, "edited.vltx - Veltrana")) << "the save did not end";

        const std::vector<std::string> saved = RecordedFeatures(map);
        ASSERT_EQ(saved.size(), recorded.size());
        for (std::size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(saved[i], recorded[i]) << "feature " << i;
        EXPECT_EQ(RecordedRoses(map), RecordedRoses(shipped));
        kill(copy.Pid(), SIGTERM);
        EXPECT_TRUE(copy.WaitEnd(60)) << copy.Describe();
        wxRemoveFile(map);
    }
}
