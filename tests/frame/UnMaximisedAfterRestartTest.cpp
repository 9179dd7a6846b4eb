// The main window un-maximised after a start that came back maximised: it takes the place and size
// it had on the screen before the user maximised it, in every later session too. The toolkit
// learns the size of the window manager's decorations once per process, so each start is a
// process of its own here (this test program run again for the session below), as it is for the
// user.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "FrameDriving.h"
#include "WindowManager.h"

namespace {

// The client area of the frame on the screen: what the user sees of the window.
wxRect ClientOnScreen(const wxWindow* frame)
{
    return wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
}

std::string Describe(const wxRect& r)
{
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return text.str();
}

// The window manager has told the frame its decorations (the title bar's height at least).
bool DecorationsKnown(const wxTopLevelWindow* frame)
{
#ifdef __WXGTK__
    return frame->m_decorSize.top > 0;
#else
    (void)frame;
    return true;
#endif
}

const char* const kStore = "VLT_SESSION_STORE";
const char* const kReport = "VLT_SESSION_REPORT";
const char* const kSteps = "VLT_SESSION_STEPS";

// What a later session does, after the frame has come up.
enum class Steps {
    Quit,                  // quit as it came up
    MaximiseAndQuit,       // the frame's client area reported, then maximised and quit
    UnMaximiseAndQuitMax,  // un-maximised, its client area reported, maximised again and quit
};

class UnMaximisedAfterRestart : public MapFrameFixture
{
protected:
    // Quits as the frame's close button does; the store is written as the program ends.
    void Quit(CMainFrameWx* frame)
    {
        wxWeakRef<wxWindow> alive(frame);
        frame->Close();
        ASSERT_TRUE(PumpUntil([&] { return !alive; }, 5000));
        std::erase(m_frames, frame);
        wxConfigBase::Get()->Flush();
    }

    // The program started again on the store, in a process of its own, as the user starts it:
    // the frame's client area it reported, empty when it reported none.
    wxRect NextSession(Steps steps)
    {
        const wxString report = m_folder + "/session.txt";
        wxRemoveFile(report);
        setenv(kStore, (m_folder + "/settings.ini").utf8_str(), 1);
        setenv(kReport, report.utf8_str(), 1);
        setenv(kSteps, std::to_string(int(steps)).c_str(), 1);
        char self[4096] = {};
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        EXPECT_GT(length, 0);
        const std::string command = std::string("'") + self +
                                    "' --gtest_also_run_disabled_tests"
                                    " --gtest_filter=UnMaximisedAfterRestart.DISABLED_OneLaterSession > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the later session failed";
        unsetenv(kStore);
        unsetenv(kReport);
        unsetenv(kSteps);
        std::ifstream in(report.utf8_str());
        wxRect shown;
        in >> shown.x >> shown.y >> shown.width >> shown.height;
        return in ? shown : wxRect();
    }
};

TEST_F(UnMaximisedAfterRestart, TheFrameComesBackToItsPlaceAndSizeSessionAfterSession)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    // a normal window of 900 x 600 stored by an earlier run
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/Persistent_Options/Window/VLTMainFrame");
    for (const auto& [key, value] : {std::pair<const char*, long> {"x", 40}, {"y", 30}, {"w", 900}, {"h", 600},
                                     {"Maximized", 0}, {"Iconized", 0}})
        config->Write(key, value);
    config->SetPath("/");
    config->Flush();

    // quit normal once, so that the store holds the place as the program writes it (with the
    // window manager's decorations); then normal, maximised by the user and quit
    EXPECT_TRUE(NextSession(Steps::Quit).IsEmpty());
    const wxRect normal = NextSession(Steps::MaximiseAndQuit);
    ASSERT_FALSE(normal.IsEmpty());
    ASSERT_LT(normal.width, wxGetDisplaySize().x - 100);

    // each later start comes back maximised, the first one quit so; un-maximised it is where it was
    EXPECT_TRUE(NextSession(Steps::Quit).IsEmpty());
    for (int session = 2; session <= 3; ++session) {
        const wxRect shown = NextSession(Steps::UnMaximiseAndQuitMax);
        ASSERT_FALSE(shown.IsEmpty()) << "session " << session << " reported nothing";
        EXPECT_TRUE(shown == normal) << "session " << session << ": un-maximised at " << Describe(shown)
                                     << ", before maximising it was at " << Describe(normal);
    }
}

// One later start of the program (run by the test above in a process of its own), on the store
// and with the steps it names.
TEST_F(UnMaximisedAfterRestart, DISABLED_OneLaterSession)
{
    const char* store = std::getenv(kStore);
    const char* report = std::getenv(kReport);
    const char* steps = std::getenv(kSteps);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(steps, nullptr);
    const Steps what = Steps(std::atoi(steps));
    delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software", wxString::FromUTF8(store),
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    const auto tell = [report](const wxRect& shown) {
        std::ofstream out(report);
        out << shown.x << " " << shown.y << " " << shown.width << " " << shown.height << "\n";
    };
    const int screen = wxGetDisplaySize().x;
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen() && DecorationsKnown(frame); }, 5000));
    Settle(300);
    if (what == Steps::MaximiseAndQuit) {
        ASSERT_FALSE(frame->IsMaximized());
        tell(ClientOnScreen(frame));
        frame->Maximize();
        ASSERT_TRUE(PumpUntil([frame, screen] { return frame->IsMaximized() && frame->GetClientSize().x > screen - 100; },
                              5000));
        Settle(300);
    } else if (what == Steps::UnMaximiseAndQuitMax) {
        ASSERT_TRUE(frame->IsMaximized());
        frame->Maximize(false);
        ASSERT_TRUE(PumpUntil([frame, screen] { return !frame->IsMaximized() && frame->GetClientSize().x < screen - 100; },
                              5000));
        Settle(500);
        tell(ClientOnScreen(frame));
        frame->Maximize();
        ASSERT_TRUE(PumpUntil([frame] { return frame->IsMaximized(); }, 5000));
        Settle(300);
    }
    Quit(frame);
}

} // namespace
