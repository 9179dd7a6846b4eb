// Two copies of the real program for one user, the second started through a link of another
// name: it hands its file to the first and ends with status 0; while the first waits in its
// startup dialog the second says the first does not answer, opens nothing and a SIGTERM ends it;
// the first is not held up by it and ends on SIGTERM as well. Windows are found on the X display
// by their process id, as the user sees them. A copy ended before the user answers whether to
// recover the maps of a crash keeps their auto-saves for the next start.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include "AppTestSupport.h"
#include "ProgramCopy.h"
#include "ShownWindows.h"
#include "app/VizOdirazaDoc.h"
#include "archive/GlobalFunctions.h"

extern char** environ;

namespace {
using namespace program_copy;

// The private world of one user: a HOME with its XDG folders, a link to the program under
// another name, two maps, and the settings that keep the update reminder away.
class TwoCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int run = 0;
        m_folder = TestHome() + wxString::Format("/two-copies-%d", ++run);
        m_home = m_folder + "/home";
        wxFileName::Mkdir(m_home + "/.config", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_home + "/run", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_folder + "/bin", 0700, wxPATH_MKDIR_FULL);
        m_link = (m_folder + "/bin/vlt-other-name").ToStdString();
        ASSERT_EQ(symlink(VLT_APP_EXE, m_link.c_str()), 0);
        std::ofstream((m_home + "/.config/Veltrana.conf").fn_str()) << "[Settings]\nAuto Update=0\n";
        for (const char* name : {"alpha.vlt", "beta.vlt"}) {
            CVizOdirazaDoc* doc = MakeNewMap();
            ASSERT_NE(doc, nullptr);
            ASSERT_TRUE(doc->OnSaveDocument(m_home + "/" + name));
            CloseAllDocuments();
        }
        m_env = program_copy::PrivateHomeEnvironment(m_home.ToStdString());
    }
    void TearDown() override { wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE); }

    std::unique_ptr<CProgramCopy> Start(const std::string& exe, const std::vector<std::string>& args,
                                        const wxString& folder = wxString())
    {
        return std::make_unique<CProgramCopy>(exe, args, m_env, folder.ToStdString());
    }
    std::string Map(const char* name) const { return (m_home + "/" + name).ToStdString(); }
    // Whether the copy came up on the map: its frame shows the map (its title names the active
    // map) with no dialog or splash over it; why not, in a failure's words.
    ::testing::AssertionResult UpOnMap(CProgramCopy& copy, const char* map) const
    {
        std::vector<ShownWindow> windows;
        const wxString title = wxString(map) + " - Veltrana";
        const bool up = WaitFor(120, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || (Has(windows, "normal", title) && !Has(windows, "dialog") && !Has(windows, "splash"));
        });
        if (up && !copy.Ended())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the copy did not come up: " << copy.Describe() << ", "
                                             << Listing(windows);
    }
    // The recent files the first copy stored as it ended.
    std::vector<std::string> StoredRecentFiles() const
    {
        std::vector<std::string> files;
        wxFileInputStream in(m_home + "/.config/Veltrana.conf");
        if (!in.IsOk())
            return files;
        wxFileConfig stored(in);
        stored.SetPath("/Recent Files");
        wxString key, value;
        long index = 0;
        for (bool more = stored.GetFirstEntry(key, index); more; more = stored.GetNextEntry(key, index))
            if (stored.Read(key, &value))
                files.push_back(value.ToStdString());
        return files;
    }

    wxString m_folder, m_home;
    std::string m_link;
    std::vector<std::string> m_env;
};

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
}

TEST_F(TwoCopies, SecondHandsItsFileToTheFirstAndEndsWithZero)
{
    auto first = Start(VLT_APP_EXE, {Map("alpha.vlt")});
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(UpOnMap(*first, "alpha.vlt"));
    std::vector<ShownWindow> windows;

    // through the link, another executable name: the same user's one instance takes the file
    auto second = Start(m_link, {Map("beta.vlt")});
    ASSERT_TRUE(second->Started());
    const bool ended = WaitFor(120, [&] {
        windows = ShownWindows(second->Pid());
        return second->Ended() || Has(windows, "normal");
    });
    ASSERT_TRUE(ended && second->Ended()) << "the second copy runs beside the first: " << Listing(windows);
    EXPECT_TRUE(second->ExitedWith(0)) << second->Describe();
    const bool opened = WaitFor(60, [&] {
        windows = ShownWindows(first->Pid());
        return Has(windows, "normal", "beta.vlt - Veltrana");
    });
    EXPECT_TRUE(opened) << "the first copy did not open the handed-over map: " << Listing(windows);
    // without a file the first is only brought to the front
    auto third = Start(m_link, {});
    ASSERT_TRUE(third->WaitEnd(120)) << Listing(ShownWindows(third->Pid()));
    EXPECT_TRUE(third->ExitedWith(0)) << third->Describe();
    EXPECT_FALSE(first->Ended()) << first->Describe();

    kill(first->Pid(), SIGTERM);
    ASSERT_TRUE(first->WaitEnd(60)) << "the first copy did not end on SIGTERM: " << Listing(ShownWindows(first->Pid()));
    EXPECT_TRUE(first->ExitedWith(0)) << first->Describe();
    const std::vector<std::string> recent = StoredRecentFiles();
    EXPECT_TRUE(Contains(recent, Map("alpha.vlt")));
    EXPECT_TRUE(Contains(recent, Map("beta.vlt"))) << "the handed-over map was not opened by the first copy";
}

TEST_F(TwoCopies, SecondSaysTheFirstIsBusyWhileItsStartupDialogShows)
{
    auto first = Start(VLT_APP_EXE, {});
    ASSERT_TRUE(first->Started());
    std::vector<ShownWindow> windows;
    const bool asking = WaitFor(120, [&] {
        windows = ShownWindows(first->Pid());
        return first->Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog"));
    });
    ASSERT_TRUE(asking && !first->Ended()) << "no startup dialog: " << first->Describe() << ", " << Listing(windows);

    // a second copy shows the message box, captioned "Veltrana", and nothing else
    const auto waitForMessage = [&](CProgramCopy& copy) {
        const bool shown = WaitFor(120, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || Has(windows, "normal") || Has(windows, "dialog", "Veltrana");
        });
        const bool message = shown && !copy.Ended() && !Has(windows, "normal");
        EXPECT_TRUE(message) << "no message alone: " << copy.Describe() << ", " << Listing(windows);
        return message;
    };

    // answered with OK: it ends, with a status that says the file was not handed over
    {
        auto second = Start(m_link, {Map("alpha.vlt")});
        ASSERT_TRUE(second->Started());
        if (waitForMessage(*second)) {
            for (const ShownWindow& w : ShownWindows(second->Pid()))
                if (w.type == "dialog")
                    FocusShownWindow(w);
            wxUIActionSimulator().Char(WXK_RETURN);
            EXPECT_TRUE(second->WaitEnd(60)) << "the message was not answered";
            EXPECT_TRUE(second->ExitedWith(1)) << second->Describe();
        }
    }
    // ended by SIGTERM while its message shows
    {
        auto second = Start(m_link, {Map("beta.vlt")});
        ASSERT_TRUE(second->Started());
        if (waitForMessage(*second)) {
            kill(second->Pid(), SIGTERM);
            EXPECT_TRUE(second->WaitEnd(30)) << "SIGTERM did not end the second copy";
            EXPECT_TRUE(second->EndedBySignal(SIGTERM)) << second->Describe();
        }
    }

    // the first copy was not held up: it still waits in its startup dialog and ends when asked
    EXPECT_FALSE(first->Ended()) << first->Describe();
    windows = ShownWindows(first->Pid());
    EXPECT_TRUE(Has(windows, "dialog")) << Listing(windows);
    kill(first->Pid(), SIGTERM);
    ASSERT_TRUE(first->WaitEnd(60)) << "the first copy did not end on SIGTERM: " << Listing(ShownWindows(first->Pid()));
    EXPECT_TRUE(first->ExitedWith(0)) << first->Describe();
    const std::vector<std::string> recent = StoredRecentFiles();
    EXPECT_FALSE(Contains(recent, Map("alpha.vlt")));
    EXPECT_FALSE(Contains(recent, Map("beta.vlt")));
}

// The recent maps are stored as they change: a copy killed outright still leaves File > Recent
// Maps as it showed it.
TEST_F(TwoCopies, RecentMapsOutliveAKill)
{
    auto first = Start(VLT_APP_EXE, {Map("alpha.vlt")});
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(UpOnMap(*first, "alpha.vlt"));
    // The window's title can show before the open has ended and listed the map (a slow first
    // drawing on a loaded machine): the list is looked for while the copy runs, then again after
    // the kill. A list written only when the program ends is never found while it runs.
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(StoredRecentFiles(), Map("alpha.vlt")); }))
        << "the running copy stored no recent map";
    EXPECT_FALSE(first->Ended()) << first->Describe();
    kill(first->Pid(), SIGKILL);
    ASSERT_TRUE(first->WaitEnd(60)) << first->Describe();
    EXPECT_TRUE(first->EndedBySignal(SIGKILL)) << first->Describe();
    EXPECT_TRUE(Contains(StoredRecentFiles(), Map("alpha.vlt")));
}

// Maps named relative to the working folder, as from a terminal in another folder, are kept by
// their full names: the first copy's against the folder it started in, the second's against its
// own before it hands the map over. The recent maps then open from wherever the program starts.
TEST_F(TwoCopies, MapsNamedRelativeToTheWorkingFolderAreKeptByTheirFullNames)
{
    auto first = Start(VLT_APP_EXE, {"home/alpha.vlt"}, m_folder);
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(UpOnMap(*first, "alpha.vlt"));
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(StoredRecentFiles(), Map("alpha.vlt")); }))
        << "the recent maps hold no full name for the first copy's map";
    auto second = Start(m_link, {"beta.vlt"}, m_home);
    ASSERT_TRUE(second->Started());
    ASSERT_TRUE(second->WaitEnd(120)) << Listing(ShownWindows(second->Pid()));
    EXPECT_TRUE(second->ExitedWith(0)) << second->Describe();
    EXPECT_TRUE(WaitFor(60, [&] { return Contains(StoredRecentFiles(), Map("beta.vlt")); }))
        << "the recent maps hold no full name for the handed-over map";
    const std::vector<std::string> recent = StoredRecentFiles();
    std::string stored;
    for (const std::string& name : recent)
        stored += " [" + name + "]";
    EXPECT_TRUE(std::all_of(recent.begin(), recent.end(),
                            [](const std::string& name) { return name.empty() || name[0] == '/'; }))
        << "recent maps:" << stored;
    kill(first->Pid(), SIGTERM);
    ASSERT_TRUE(first->WaitEnd(60)) << first->Describe();
    EXPECT_TRUE(first->ExitedWith(0)) << first->Describe();
}

// A copy told to end (SIGTERM) before the user has answered whether to recover the maps of a
// crash (while it asks, while the update reminder or the message about a lost copy shown before
// that question waits) ends cleanly, and the auto-saved map stays listed for the next start.
TEST_F(TwoCopies, EndedBeforeTheRecoveryAnswerKeepsTheAutoSaves)
{
    const wxString folder = m_home + "/.Veltrana/Autosave";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString autosave = folder + "/0b5e6c1d-2f3a-4b5c-8d9e-0f1a2b3c4d5e.alpha.vlt";
    struct Case {
        const char* waiting;
        const char* settings;
        const char* alsoListed;   // a second entry, whose auto-save file is missing
    } cases[] = {
        {"the recovery question", "Auto Update=0\n", ""},
        {"the update reminder", "Auto Update=1\nLast Update Day=1\nLast Update Month=0\nLast Update Year=2000\n", ""},
        {"the message about a missing copy", "Auto Update=0\n",
         "Name2=/nowhere/beta.vlt\nFile2=/nowhere/Autosave/beta.vlt\nSaved2=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        ASSERT_TRUE(wxCopyFile(Map("alpha.vlt"), autosave));
        std::ofstream((m_home + "/.config/Veltrana.conf").fn_str())
            << "[Settings]\n" << c.settings << "[Autosave]\nName1=" << Map("alpha.vlt") << "\nFile1=" << autosave
            << "\nSaved1=1\n" << c.alsoListed;
        auto copy = Start(VLT_APP_EXE, {});
        ASSERT_TRUE(copy->Started());
        std::vector<ShownWindow> windows;
        const bool asking = WaitFor(120, [&] {
            windows = ShownWindows(copy->Pid());
            return copy->Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog", "Veltrana"));
        });
        ASSERT_TRUE(asking && !copy->Ended()) << "no question: " << copy->Describe() << ", " << Listing(windows);
        kill(copy->Pid(), SIGTERM);
        ASSERT_TRUE(copy->WaitEnd(60)) << "SIGTERM did not end the copy: " << Listing(ShownWindows(copy->Pid()));
        EXPECT_TRUE(copy->ExitedWith(0)) << copy->Describe();
        EXPECT_TRUE(wxFileExists(autosave)) << "the auto-saved map is gone";
        wxFileInputStream in(m_home + "/.config/Veltrana.conf");
        ASSERT_TRUE(in.IsOk());
        wxFileConfig stored(in);
        wxString listed;   // the file stored beside the map's name
        for (int i = 1; stored.HasEntry(wxString::Format("/Autosave/Name%d", i)); ++i)
            if (stored.Read(wxString::Format("/Autosave/Name%d", i), wxString()) == Map("alpha.vlt"))
                listed = stored.Read(wxString::Format("/Autosave/File%d", i), wxString());
        EXPECT_EQ(listed, autosave) << "the map is no longer listed";
    }
}

// A copy told to end (SIGTERM, as the session ends) while a map holds unsaved edits does not wait
// for an answer about saving: it ends, and the edited map's auto-save stays listed for the next
// start.
TEST_F(TwoCopies, EndedWithAnEditedMapKeepsItsAutoSave)
{
    // a shipped map with items to select
    ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx", Map("gamma.vlt")));

    auto copy = Start(VLT_APP_EXE, {Map("gamma.vlt")});
    ASSERT_TRUE(copy->Started());
    ASSERT_TRUE(UpOnMap(*copy, "gamma.vlt"));
    // the user selects everything on the map and deletes it
    for (const ShownWindow& w : ShownWindows(copy->Pid()))
        if (w.type == "normal")
            FocusShownWindow(w);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sim.Char(WXK_DELETE);
    std::vector<ShownWindow> windows;
    const bool edited = WaitFor(30, [&] {
        windows = ShownWindows(copy->Pid());
        return Has(windows, "normal", "gamma.vlt* - Veltrana");
    });
    ASSERT_TRUE(edited) << "the map shows no unsaved edit: " << Listing(windows);

    kill(copy->Pid(), SIGTERM);
    ASSERT_TRUE(copy->WaitEnd(60)) << "SIGTERM did not end the copy: " << Listing(ShownWindows(copy->Pid()));
    EXPECT_TRUE(copy->ExitedWith(0)) << copy->Describe();
    wxFileInputStream in(m_home + "/.config/Veltrana.conf");
    ASSERT_TRUE(in.IsOk());
    wxFileConfig stored(in);
    wxString listed;
    for (int i = 1; stored.HasEntry(wxString::Format("/Autosave/Name%d", i)); ++i)
        if (stored.Read(wxString::Format("/Autosave/Name%d", i), wxString()) == Map("gamma.vlt"))
            listed = stored.Read(wxString::Format("/Autosave/File%d", i), wxString());
    ASSERT_FALSE(listed.empty()) << "the edited map is not listed for recovery";
    EXPECT_TRUE(wxFileExists(listed)) << "the edited map's auto-save is gone";
}

// Started again right after the running copy was killed outright, while that copy is not yet
// reaped (a zombie, its lock file and socket left behind): the new copy does not take it for a
// running one that fails to answer; it comes up and asks whether to recover the auto-saved map.
TEST_F(TwoCopies, StartedRightAfterAKillComesUpAndOffersRecovery)
{
    const wxString folder = m_home + "/.Veltrana/Autosave";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString autosave = folder + "/6c1d0b5e-2f3a-4b5c-8d9e-0f1a2b3c4d5e.alpha.vlt";
    ASSERT_TRUE(wxCopyFile(Map("alpha.vlt"), autosave));
    std::ofstream((m_home + "/.config/Veltrana.conf").fn_str())
        << "[Settings]\nAuto Update=0\n[Autosave]\nName1=" << Map("alpha.vlt") << "\nFile1=" << autosave
        << "\nSaved1=1\n";
    const auto asksAboutRecovery = [](CProgramCopy& copy, std::vector<ShownWindow>& windows) {
        return WaitFor(120, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog", "Veltrana"));
        }) && !copy.Ended();
    };
    std::vector<ShownWindow> windows;
    auto first = Start(VLT_APP_EXE, {});
    ASSERT_TRUE(first->Started());
    ASSERT_TRUE(asksAboutRecovery(*first, windows)) << "no question: " << first->Describe() << ", " << Listing(windows);

    kill(first->Pid(), SIGKILL);
    // ended, and left unreaped
    siginfo_t info{};
    ASSERT_EQ(0, waitid(P_PID, id_t(first->Pid()), &info, WEXITED | WNOWAIT));
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(first->Pid()) + "/stat"), stat);
    ASSERT_NE(stat.rfind(") Z "), std::string::npos) << stat;
    ASSERT_TRUE(wxFileExists(m_home + "/Veltrana-" + wxGetUserId())) << "no lock file left behind";

    auto second = Start(VLT_APP_EXE, {});
    ASSERT_TRUE(second->Started());
    EXPECT_TRUE(asksAboutRecovery(*second, windows))
        << "the second copy did not come up: " << second->Describe() << ", " << Listing(windows);
    kill(second->Pid(), SIGTERM);
    EXPECT_TRUE(second->WaitEnd(60)) << "SIGTERM did not end the second copy";
}

namespace {

// The hidden temporary files of saves in the folder (native names).
std::vector<std::string> SaveTemporaries(const wxString& folder)
{
    std::vector<std::string> found;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, ".vlt-*", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        found.push_back(name.ToStdString());
    return found;
}

} // namespace

// A first Save As into a folder where no recent map lies, killed while it writes (here a child of
// the test saving with this user's data folder), leaves its hidden temporary file there; the next
// start of the program takes it away, as it does beside recent maps. It stayed until the next
// save into that folder.
TEST_F(TwoCopies, TheNextStartTidiesWhatASaveKilledInANewFolderLeft)
{
    const wxString folder = m_home + "/Maps of the north";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(m_home + "/.Veltrana", 0700, wxPATH_MKDIR_FULL));
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    // a map whose save lasts long enough to be caught writing
    wxString notes;
    for (int i = 0; notes.length() < 3000000; ++i)
        notes += wxString::Format("Shoal %d, depth %d fathoms. ", i, i % 97);
    doc->DocVarsGetPointer()->m_metadata.SetDescription(notes);
    bool left = false;
    for (int round = 0; round < 10 && !left; ++round) {
        std::fflush(nullptr);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            SetUserDataPath(m_home + "/.Veltrana");
            for (int n = 0;; ++n)
                doc->DoSaveDocument(folder + wxString::Format("/north %d.vlt", n));
        }
        // killed as soon as a save is seen writing
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (SaveTemporaries(folder).empty() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        left = !SaveTemporaries(folder).empty();
    }
    CloseAllDocuments();
    ASSERT_TRUE(left) << "no save was killed while it wrote";

    auto next = Start(VLT_APP_EXE, {});
    ASSERT_TRUE(next->Started());
    EXPECT_TRUE(WaitFor(60, [&] { return SaveTemporaries(folder).empty() || next->Ended(); }))
        << "the next start left " << SaveTemporaries(folder).front();
    EXPECT_TRUE(SaveTemporaries(folder).empty()) << next->Describe();
    // and the marks that named the saves go with what they left
    EXPECT_TRUE(WaitFor(60, [&] { return !wxDir(m_home + "/.Veltrana/Saves under way").HasFiles(); }));
    EXPECT_FALSE(next->Ended()) << next->Describe();
}
